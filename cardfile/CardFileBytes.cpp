/*
 * Applies the card size limit to the general regular-file reader.
 */
#include "cardfile/CardFileBytes.h"

#include "platform/RegularFile.h"

std::optional<QByteArray> ReadCardFileBytes(const QString& path, QString* reason) {
    return ReadRegularFile(path, MaxCardFileBytes, reason);
}
