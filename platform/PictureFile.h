#pragma once

#include "platform/Graphics.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace PictureLimits {
// The largest picture file read: a bitmap of the most pixels at 64 bits each (4 channels of
// 16 bits), with its headers.
constexpr qint64 MaxFileBytes = MaxPixels * 8 + (qint64(1) << 20);
// The bytes of a picture file: a regular file of at most MaxFileBytes; nullopt with the
// reason otherwise.
std::optional<QByteArray> readFile(const QString& fileName, QString* reason = nullptr);
// The picture in a file, read and decoded within the limits; null with the reason otherwise.
QImage decodeFile(const QString& fileName, QString* reason = nullptr, DecodeOptions options = {});
} // namespace PictureLimits
