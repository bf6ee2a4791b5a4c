#pragma once

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QByteArray>
#include <QImage>

// Reads the one symbol of an image that holds it with a quiet zone around it.
ZXing::Result readSymbol(const QImage& image, const ZXing::DecodeHints& hints);
ZXing::Result readSymbol(const QImage& image, ZXing::BarcodeFormat format);

QByteArray bytesOf(const ZXing::Result& result);
// The decoded text; empty when nothing was read.
std::string textOf(const ZXing::Result& result);

// The mode indicator at the start of a QR symbol's data: 1 numeric, 2 alphanumeric, 4 8-bit,
// 7 ECI, 0 no data at all.
int qrFirstModeIndicator(const ZXing::Result& result);

// The image on a white ground with a margin on every side.
QImage withMargin(const QImage& image, int margin);
