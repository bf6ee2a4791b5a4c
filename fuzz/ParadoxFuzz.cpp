// Reads arbitrary bytes as a Paradox table file, as the import wizard does.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readTableFile(fuzzInput(data, size), QStringLiteral("input.db"), &DataTables::openParadox);
    return 0;
}
