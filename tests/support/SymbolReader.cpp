/*
 * Reads barcodes from Qt images with ZXing and takes the results apart for comparison. Both
 * readSymbol forms end in the one that makes a greyscale copy of the image.
 */
#include "SymbolReader.h"

#include <QPainter>

ZXing::Result readSymbol(const QImage& image, const ZXing::DecodeHints& hints) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of grey, which must live until ReadBarcode returns. The row
    // stride is passed because QImage pads rows to 4 bytes: 21 pixels take 24.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    return ZXing::ReadBarcode(view, hints);
}

ZXing::Result readSymbol(const QImage& image, ZXing::BarcodeFormat format) {
    return readSymbol(image, ZXing::DecodeHints().setFormats(format));
}

QByteArray bytesOf(const ZXing::Result& result) {
    const ZXing::ByteArray& bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::string textOf(const ZXing::Result& result) {
    return result.isValid() ? result.text() : std::string();
}

int qrFirstModeIndicator(const ZXing::Result& result) {
    // The reader offers the corrected data codewords only through its deprecated raw bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const ZXing::ByteArray& codewords = result.rawBytes();
#pragma GCC diagnostic pop
    // The mode is the top four bits of the first codeword: 0x41 gives 4.
    return codewords.empty() ? -1 : codewords[0] >> 4;
}

QImage withMargin(const QImage& image, int margin) {
    QImage framed(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(margin, margin, image);
    return framed;
}
