#include "persondata/PhotoFiles.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QFile>

namespace {

const QString PhotoMasks = QStringLiteral("*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp");

} // namespace

std::optional<QByteArray> ChoosePhotoFile() {
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(), Messages::PictureFilter(PhotoMasks));
    if (file.isEmpty())
        return std::nullopt;
    const WaitCursor wait;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly)) {
        Dialogs::MessageBox(picture.errorString(), Application::Title(), Dialogs::MB_ICONERROR);
        return std::nullopt;
    }
    return picture.readAll();
}
