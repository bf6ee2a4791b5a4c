/*
 * Lets the user pick a picture file and returns its bytes. No value comes back both when the
 * choice is cancelled and when the file is refused; a refusal with a reason has already been shown
 * to the user.
 */
#include "persondata/PhotoFiles.h"

#include "platform/Dialogs.h"
#include "platform/PictureFile.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDir>

namespace {

const QString PhotoFilter =
    QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp);;所有文件 (*)");

} // namespace

std::optional<QByteArray> ChoosePhotoFile() {
    const QString file = Dialogs::OpenFile(QStringLiteral("打开"), PhotoFilter);
    if (file.isEmpty())
        return std::nullopt;
    const WaitCursor wait;
    QString reason;
    const std::optional<QByteArray> bytes = PictureLimits::readFile(file, &reason);
    // Readable bytes may still be refused as a picture, so an empty reason here means they are
    // accepted.
    if (bytes)
        reason = PictureLimits::unreadableReason(*bytes);
    if (!reason.isEmpty()) {
        Dialogs::MessageBox(
            QStringLiteral("无法读取图片文件“%1”。\n%2").arg(QDir::toNativeSeparators(file), reason),
            QApplication::applicationDisplayName(), Dialogs::MB_ICONERROR);
        return std::nullopt;
    }
    return bytes;
}
