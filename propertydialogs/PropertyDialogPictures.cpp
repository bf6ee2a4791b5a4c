/*
 * Holds the picture and file helpers of the dialogs, plus their flat text button. Loading and
 * exporting both report a failure to the user in a message box and return false, so a caller only
 * has to stop, without a message of its own.
 */
#include "platform/Application.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "propertydialogs/PropertyDialog.h"

#include <QDir>
#include <QFile>
#include <QToolButton>

QToolButton* TPropertyDialog::newFlatButton(const QString& name, const QString& caption) {
    auto* button = new QToolButton(body());
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

bool TPropertyDialog::loadPictureFile(TPicture& picture, const QString& file) {
    if (picture.LoadFromFile(file))
        return true;
    // The message joins the path, in the platform's separators, with a second line giving the
    // reason.
    reportUnreadablePicture(file);
    return false;
}

bool TPropertyDialog::loadPictureFile(TJPEGImage& picture, const QString& file) {
    if (picture.LoadFromFile(file))
        return true;
    reportUnreadablePicture(file);
    return false;
}

void TPropertyDialog::reportUnreadablePicture(const QString& file) {
    Dialogs::MessageBox(Messages::PictureFileUnreadableAt(QDir::toNativeSeparators(file)) + '\n' +
                            PictureLimits::unreadableFileReason(file),
                        Application::Title(), Dialogs::MB_ICONERROR);
}

bool TPropertyDialog::exportBytes(TSaveDialog& dialog, const QByteArray& bytes, const QString& defaultExt,
                                  const QString& filter) {
    dialog.SetDefaultExt(defaultExt);
    dialog.SetFilter(filter);
    // Cancelling also returns false but shows no message, so the result alone does not tell a
    // cancel from a failed write.
    if (!dialog.Execute())
        return false;
    QString failure;
    // The failure text filled in here is shown to the user as it stands.
    if (!SaveFileWhole(dialog.FileName(), bytes, &failure)) {
        Dialogs::MessageBox(failure, Application::Title(), Dialogs::MB_ICONERROR);
        return false;
    }
    return true;
}
