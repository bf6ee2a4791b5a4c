// Reads arbitrary bytes as an Office Open XML workbook file, as the import windows do.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readWorkbookFile(fuzzInput(data, size), QStringLiteral("input.xlsx"));
    return 0;
}
