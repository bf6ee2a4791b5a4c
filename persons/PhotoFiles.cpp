/*
 * Lets the user pick a picture file and returns its bytes once they have passed a reading check
 * and a content check. Both checks report through one reason text, which is shown in a single
 * message.
 */
#include "persons/PhotoFiles.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/PictureFile.h"
#include "platform/WaitCursor.h"

#include <QDir>

namespace {

const QString PhotoMasks = QStringLiteral("*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp");

} // namespace

std::optional<QByteArray> ChoosePhotoFile() {
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(), Messages::PictureFilter(PhotoMasks));
    if (file.isEmpty())
        return std::nullopt;
    const WaitCursor wait;
    QString reason;
    const std::optional<QByteArray> bytes = PictureLimits::readFile(file, &reason);
    // The content is judged only if the file could be read, so the reason for a read error is not
    // overwritten. An empty reason means success.
    if (bytes)
        reason = PictureLimits::unreadableReason(*bytes);
    if (!reason.isEmpty()) {
        Dialogs::MessageBox(
            QStringLiteral("无法读取图片文件“%1”。\n%2").arg(QDir::toNativeSeparators(file), reason),
            Application::Title(), Dialogs::MB_ICONERROR);
        return std::nullopt;
    }
    return bytes;
}
