#include "platform/PictureFile.h"

#include "platform/RegularFile.h"

namespace PictureLimits {

std::optional<QByteArray> readFile(const QString& fileName, QString* reason) {
    return ReadRegularFile(fileName, MaxFileBytes, reason);
}

} // namespace PictureLimits
