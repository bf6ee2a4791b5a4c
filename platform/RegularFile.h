#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a file named by data (a picture link, a photo, a card or template file) whole, when
// it is a regular file of at most `maxBytes`: a device, a pipe or a folder is never read
// (reading one could block or never end), nor more than one byte past the limit of a file
// that grows while it is read. Otherwise nullopt, with the reason in `reason`.
std::optional<QByteArray> ReadRegularFile(const QString& fileName, qint64 maxBytes,
                                          QString* reason = nullptr);
