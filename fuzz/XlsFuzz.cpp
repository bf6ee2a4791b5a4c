// Reads arbitrary bytes as an Excel workbook file (Excel 95 or 97-2003), as the import windows do.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readWorkbookFile(fuzzInput(data, size), QStringLiteral("input.xls"));
    return 0;
}
