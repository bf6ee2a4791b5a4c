#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The composite image of a Photoshop file (PSD, version 1): greyscale, RGB and
// CMYK, 8 or 16 bits a channel, raw or RLE-compressed. Extra channels (alpha,
// spot colours) are left out. Other kinds and damaged files are refused with a
// reason; no file makes the reader take more than one image within the picture
// size limit.
namespace PsdImage {

// The picture in the bytes of a PSD file; a null image and the reason (when
// asked) when it cannot be read.
QImage read(const QByteArray& bytes, QString* error = nullptr);
// The same for a file, which must be a regular file; it is mapped, not read whole.
QImage readFile(const QString& path, QString* error = nullptr);

} // namespace PsdImage
