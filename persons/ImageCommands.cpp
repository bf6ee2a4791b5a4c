/*
 * Runs the image editor on a picture and puts the result back, and hooks these commands into the
 * designer through Connect. The edits share one rule: EditPicture takes a QImage and returns an
 * optional one, and the target changes only when that holds a value, so a cancelled edit leaves it
 * alone.
 */
#include "persons/ImageCommands.h"

#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIImage.h"
#include "persons/ImageBatchDetailFrm.h"
#include "persons/ImageDealFrm.h"
#include "platform/DCLiteDesigner.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/TempFiles.h"

#include <QFile>

namespace ImageCommands {

namespace {

void editSelectedPicture() {
    TChildFrm* document = MainFrm ? MainFrm->ActiveDocument() : nullptr;
    if (!document)
        return;
    const QList<QWidget*> selection = document->DesignForm->Selection();
    auto* element = selection.size() == 1 ? qobject_cast<TVemtuGDIImage*>(selection.first()) : nullptr;
    // Taken only after an edit has changed the element, so a cancelled one adds no snapshot.
    if (element && EditElementPicture(*element, QStringLiteral("BrevoTmp.bmp"), MainFrm))
        document->TakeSnapshot();
}

void showBatchWindow() {
    TImageBatchDetailFrm window(MainFrm, ProgramFolder::path());
    Dialogs::ShowModal(&window);
}

} // namespace

bool EditElementPicture(TVemtuGDIImage& element, const QString& tempFileName, QWidget* owner) {
    const QString file = TempFiles::path(tempFileName);
    if (file.isEmpty())
        return false;
    // Clears a file left by an earlier edit, so a save that wrote nothing can't bring back the old
    // picture; the isNull test below then ends the edit.
    QFile::remove(file);
    if (!element.SaveToBmpFile(file))
        return false;
    const QImage picture(file);
    if (picture.isNull())
        return false;
    const std::optional<QImage> edited = EditPicture(picture, owner);
    if (!edited)
        return false;
    TPicture result;
    result.SetImage(*edited);
    element.SetPicture(result);
    return true;
}

bool EditPictureOf(TPicture& picture, QWidget* owner) {
    // A picture without width is turned away before the editor opens.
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
    e.EditPicture = EditPicture;
    e.ImageProcessing = editSelectedPicture;
    e.BatchImageProcessing = showBatchWindow;
}

} // namespace ImageCommands
