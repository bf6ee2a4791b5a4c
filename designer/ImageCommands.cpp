/*
 * Runs the image editor for a selected picture element, a stored photo or a picture object, and
 * opens the batch window. Elements and photos take a detour: the picture is written to a temporary
 * bitmap, read back as a QImage and passed to EditPicture. Picture objects hand their image over
 * directly. Each path changes its target only after the editor returned an image, so a cancel
 * leaves the original as it was. Connect puts the commands into the shared entry points, where the
 * main window's actions find them.
 */
#include "designer/ImageCommands.h"

#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIImage.h"
#include "imaging/ImageBatchDetailFrm.h"
#include "imaging/ImageDealFrm.h"
#include "platform/DCLiteDesigner.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/ProgramFolder.h"
#include "platform/TempFiles.h"

#include <QFile>

namespace ImageCommands {

namespace {

// Does nothing unless a writable document has exactly one element selected and that element is a
// picture. The edit runs inside RunCommand, which receives whether the picture was changed.
void editSelectedPicture() {
    TChildFrm* document = MainFrm ? MainFrm->WritableDocument() : nullptr;
    if (!document)
        return;
    const QList<QWidget*> selection = document->DesignForm->Selection();
    auto* element = selection.size() == 1 ? qobject_cast<TVemtuGDIImage*>(selection.first()) : nullptr;
    if (element)
        document->RunCommand(QStringLiteral("acImageDeal"), [element] {
            return EditElementPicture(*element, QStringLiteral("BrevoTmp.bmp"), MainFrm);
        });
}

void showBatchWindow() {
    TImageBatchDetailFrm window(MainFrm, ProgramFolder::path());
    Dialogs::ShowModal(&window);
}

// The element's picture written to a temporary bitmap file and edited from there; none
// when the element has no picture or the user cancelled.
std::optional<QImage> editThroughBitmap(const TVemtuGDIImage& element, const QString& file, QWidget* owner) {
    if (file.isEmpty())
        return std::nullopt;
    // An older file of this name goes first, so the picture read back can only come from this
    // element.
    QFile::remove(file);
    if (!element.SaveToBmpFile(file))
        return std::nullopt;
    const QImage picture(file);
    if (picture.isNull())
        return std::nullopt;
    return EditPicture(picture, owner);
}

} // namespace

bool EditsPictureOf(const QObject* element) {
    return qobject_cast<const TVemtuGDIImage*>(element) != nullptr;
}

// Loads the bytes into a parentless element that lives only for this call. The temporary file
// serves twice: first for the picture to edit, then for the edited one, whose file bytes are the
// result.
std::optional<QByteArray> EditPhoto(const QByteArray& photo, QWidget* owner) {
    TVemtuGDIImage element(nullptr);
    try {
        element.SetPicStream(photo);
    } catch (const PictureError&) {
        return std::nullopt;
    }
    const QString file = TempFiles::path(QStringLiteral("BrevoTmp2.bmp"));
    const std::optional<QImage> edited = editThroughBitmap(element, file, owner);
    if (!edited || !SavePictureWhole(file, *edited, "BMP"))
        return std::nullopt;
    QFile saved(file);
    if (!saved.open(QIODevice::ReadOnly))
        return std::nullopt;
    return saved.readAll();
}

bool EditElementPicture(TVemtuGDIImage& element, const QString& tempFileName, QWidget* owner) {
    const std::optional<QImage> edited = editThroughBitmap(element, TempFiles::path(tempFileName), owner);
    if (!edited)
        return false;
    TPicture result;
    result.SetImage(*edited);
    element.SetPicture(result);
    return true;
}

// A width of zero or less counts as no picture, and the editor is then not opened.
bool EditPictureOf(TPicture& picture, QWidget* owner) {
    if (picture.Width() <= 0)
        return false;
    const std::optional<QImage> edited = EditPicture(picture.image(), owner);
    if (edited)
        picture.SetImage(*edited);
    return edited.has_value();
}

bool EditPictureOf(TBitmap& picture, QWidget* owner) {
    if (picture.Empty())
        return false;
    const std::optional<QImage> edited = EditPicture(picture.image(), owner);
    if (edited)
        picture.SetImage(*edited);
    return edited.has_value();
}

void Connect() {
    TEntryPoints& e = EntryPoints();
    // The main window's actions read these slots when triggered, so they may be filled after the
    // actions are connected, but before the first use.
    e.EditPicture = EditPicture;
    e.ImageProcessing = editSelectedPicture;
    e.BatchImageProcessing = showBatchWindow;
}

} // namespace ImageCommands
