#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The largest card or template file read.
constexpr qint64 MaxCardFileBytes = qint64(512) << 20;

// The bytes of a card or template file: a regular file of at most MaxCardFileBytes; nullopt
// with the reason otherwise.
std::optional<QByteArray> ReadCardFileBytes(const QString& path, QString* reason = nullptr);
