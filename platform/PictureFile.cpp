/*
 * Loads a picture in two stages, reading the bytes under the size limit and then decoding them; a
 * failed read skips decoding and yields a null image.
 */
#include "platform/PictureFile.h"

#include "platform/RegularFile.h"

namespace PictureLimits {

std::optional<QByteArray> readFile(const QString& fileName, QString* reason) {
    return ReadRegularFile(fileName, MaxFileBytes, reason);
}

QImage decodeFile(const QString& fileName, QString* reason, DecodeOptions options) {
    const std::optional<QByteArray> bytes = readFile(fileName, reason);
    return bytes ? decode(*bytes, reason, options) : QImage();
}

} // namespace PictureLimits
