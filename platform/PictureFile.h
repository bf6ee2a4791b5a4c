#pragma once

#include "platform/Graphics.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace PictureLimits {
// The largest picture file read: a bitmap of the most pixels at 32 bits each, with its headers.
constexpr qint64 MaxFileBytes = MaxPixels * 4 + (qint64(1) << 20);
// The bytes of a picture file: a regular file of at most MaxFileBytes; nullopt with the
// reason otherwise.
std::optional<QByteArray> readFile(const QString& fileName, QString* reason = nullptr);
} // namespace PictureLimits
