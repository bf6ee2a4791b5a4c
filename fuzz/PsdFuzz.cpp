// Reads arbitrary bytes as a Photoshop file chosen for 导入PSD格式文件, as the designer
// reads it (from the file), and draws what was read.
#include "FuzzSupport.h"
#include "imaging/PsdImage.h"

#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage image = PsdImage::readFile(fuzzFile(fuzzInput(data, size), QStringLiteral("picture.psd")));
    if (image.isNull())
        return 0;
    QImage canvas(32, 32, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.drawImage(QRect(0, 0, 32, 32), image);
    return 0;
}
