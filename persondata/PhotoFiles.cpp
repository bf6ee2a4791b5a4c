#include "persondata/PhotoFiles.h"

#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QFile>

namespace {

const QString PhotoFilter =
    QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp);;所有文件 (*)");

} // namespace

std::optional<QByteArray> ChoosePhotoFile() {
    const QString file = Dialogs::OpenFile(QStringLiteral("打开"), PhotoFilter);
    if (file.isEmpty())
        return std::nullopt;
    const WaitCursor wait;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly)) {
        Dialogs::MessageBox(picture.errorString(), QApplication::applicationDisplayName(),
                            Dialogs::MB_ICONERROR);
        return std::nullopt;
    }
    return picture.readAll();
}
