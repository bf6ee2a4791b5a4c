// Reads arbitrary bytes as a card file. A file read completely is written and read
// again: the second read must be complete too and write the same bytes.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzCard card;
    if (readCardFile(fuzzInput(data, size), card.content).status != CardReadResult::Complete)
        return 0;
    const QByteArray written = writeCardFile(card.content, CardFileKind::Card);
    FuzzCard again;
    const CardReadResult result = readCardFile(written, again.content);
    if (result.status != CardReadResult::Complete || !result.skipped.isEmpty())
        fuzzFault("a written card file does not read back completely");
    if (writeCardFile(again.content, CardFileKind::Card) != written)
        fuzzFault("a card file read back writes different bytes");
    return 0;
}
