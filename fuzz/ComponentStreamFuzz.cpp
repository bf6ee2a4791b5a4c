// Feeds arbitrary bytes to the component stream reader, as an element list and as a
// single component, and writes out again whatever was read.
#include "FuzzSupport.h"

#include "cardfile/ComponentStream.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stream = fuzzInput(data, size);
    QWidget window;
    TDsnStage stage(&window);
    stage.SetParent(&window);
    try {
        ComponentStream::readElementList(stream, window, stage);
    } catch (const StreamError&) {
    }
    try {
        ComponentStream::readComponent(stream, stage, &window);
    } catch (const StreamError&) {
    }
    ComponentStream::writeElementList(stage, window);
    ComponentStream::writeComponent(stage);
    return 0;
}
