// Reads arbitrary bytes as a comma-separated text file, as the text import does: binary
// files are refused, the rest split into rows of values.
#include "FuzzSupport.h"
#include "persondata/CommaFileRows.h"
#include "platform/AnsiCodec.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzzInput(data, size);
    if (!AnsiCodec::isText(bytes))
        return 0;
    CommaFileRows rows(bytes);
    for (QStringList cells; rows.next(cells);) {
    }
    return 0;
}
