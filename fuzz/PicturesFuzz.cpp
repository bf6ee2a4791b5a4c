// Reads arbitrary bytes as the stored data of a picture inside a card and as a picture
// file a user loads, and draws what was read.
#include "FuzzSupport.h"
#include "platform/Graphics.h"
#include "platform/Properties.h"

#include <QImage>
#include <QPainter>

namespace {

void draw(const QImage& image) {
    QImage canvas(32, 32, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.drawImage(QRect(0, 0, 32, 32), image);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzzInput(data, size);
    TPicture stored;
    try {
        stored.SetDataPayload(bytes);
        draw(stored.image());
    } catch (const PropertyError&) {
    }
    TPicture loaded;
    if (loaded.LoadFromBytes(bytes))
        draw(loaded.image());
    return 0;
}
