// Feeds arbitrary bytes to the component stream reader, as an element list and as a
// single component, and writes out again whatever was read.
#include "designer/ComponentClasses.h"
#include "designer/ComponentStream.h"
#include "platform/DsnStage.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    RegisterElementClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stream(reinterpret_cast<const char*>(data), qsizetype(size));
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
