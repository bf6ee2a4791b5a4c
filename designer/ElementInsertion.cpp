#include "designer/ElementInsertion.h"

#include "designer/CharsFrm.h"
#include "elements/ElementKinds.h"
#include "imaging/PsdImage.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/GraphicControl.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/TempFiles.h"
#include "seal/Form_DES.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <algorithm>

namespace ElementInsertion {

namespace {

// The font of the text the Insert commands make.
const QString DefaultFontName = QStringLiteral("宋体");

// Makes, names and places an element of the kind on the target stage, set up as its
// Insert command sets it up, showing the text given.
TGraphicControl* create(const TElementKind& kind, const InsertionTarget& target,
                        const QString& text = Application::Title()) {
    TGraphicControl* element = kind.create(target.owner, nullptr);
    element->SetName(target.uniqueName(kind.namePrefix));
    element->SetParent(target.stage);
    element->SetVisible(true);
    kind.insertion.setUp(*element, {.at = target.insertPoint, .fontName = DefaultFontName, .text = text});
    return element;
}

// Makes the new element the only selection.
TGraphicControl* finish(const InsertionTarget& target, TGraphicControl* element) {
    if (target.select)
        target.select(element);
    return element;
}

void place(TGraphicControl* element, const QPoint& at, int width, int height) {
    element->SetBounds(at.x(), at.y(), width, height);
}

// The first kind that holds what `holds` asks (each of the kinds below is registered once).
const TElementKind& kindThat(bool (*holds)(const TElementKind&)) {
    const QList<const TElementKind*> kinds = ElementKinds::All();
    return **std::find_if(kinds.begin(), kinds.end(),
                          [holds](const TElementKind* kind) { return holds(*kind); });
}

// The kinds that hold the pictures, and the text, that the commands below insert.
const TElementKind& pictureKind() {
    return kindThat([](const TElementKind& kind) { return bool(kind.insertion.showPicture); });
}

const TElementKind& textKind() {
    return kindThat([](const TElementKind& kind) { return kind.insertion.holdsText; });
}

// Shows a picture file in a new element: the file given, else one the user chooses from
// the kind's files; one that cannot be read is reported and the element stays empty.
void showPictureFile(const TElementKind& kind, TGraphicControl& element, const QString& path) {
    const QString file =
        path.isEmpty() ? Dialogs::OpenFile(Messages::OpenTitle(), kind.insertion.pictureFilter()) : path;
    if (file.isEmpty())
        return;
    const QString failure = kind.picture->load(element, file);
    if (!failure.isEmpty())
        Dialogs::MessageBox(failure, WarningTitle(), Dialogs::MB_ICONERROR);
}

// A kind's own Insert command.
TGraphicControl* insertKind(const TElementKind& kind, const InsertionTarget& target) {
    TGraphicControl* element = create(kind, target);
    if (kind.insertion.pictureFilter)
        showPictureFile(kind, *element, {});
    return finish(target, element);
}

const TElementKind* kindInsertedBy(const QString& command) {
    if (command.isEmpty())
        return nullptr;
    for (const TElementKind* kind : ElementKinds::All())
        if (kind->insertion.command == command)
            return kind;
    return nullptr;
}

// A clipboard bitmap goes in as a JPEG file of quality 90, text as a text box.
TGraphicControl* pasteFromClipboard(const InsertionTarget& target) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QString path = TempFiles::path("vemtujxcpt.jpg");
        QString failure;
        if (!SavePictureWhole(path, qvariant_cast<QImage>(data->imageData()), "JPG", 90, &failure)) {
            ShowSaveError(failure);
            return nullptr;
        }
        return InsertImageElement(target, path, nullptr);
    }
    if (data && data->hasText())
        return InsertTextElement(target, data->text());
    return nullptr;
}

TGraphicControl* insertPhotoshopPicture(const InsertionTarget& target) {
    const QString path =
        Dialogs::OpenFile(GetLangStr(QStringLiteral("PsdTitle"), QStringLiteral("导入PSD格式文件")),
                          GetLangStr(QStringLiteral("PsdFilter"), QStringLiteral("Photoshop文件 (*.PSD)")));
    if (path.isEmpty())
        return nullptr;
    QString reason;
    const QImage image = PsdImage::readFile(path, &reason);
    if (image.isNull()) {
        Dialogs::MessageBox(Messages::PictureFileUnreadable(path) + '\n' + reason, WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return nullptr;
    }
    TPicture picture;
    picture.SetImage(image);
    return InsertImageElement(target, {}, &picture);
}

// A stamp from the seal maker, at its own size, keeping its parameters for editing.
TGraphicControl* insertStamp(const InsertionTarget& target) {
    TF_DES maker(target.owner ? target.owner->window() : nullptr);
    if (!maker.Execute())
        return nullptr;
    TGraphicControl* stamp = create(pictureKind(), target);
    maker.ApplyTo(*stamp);
    place(stamp, target.insertPoint, maker.StampPicture().width(), maker.StampPicture().height());
    return finish(target, stamp);
}

TGraphicControl* insertSymbolFromPicker(const InsertionTarget& target) {
    TCharsFrm picker;
    if (Dialogs::ShowModal(&picker) != QDialog::Accepted || picker.Symbol().isEmpty())
        return nullptr;
    return InsertSymbol(target, picker.Symbol());
}

} // namespace

TGraphicControl* InsertTextElement(const InsertionTarget& target, const QString& text) {
    return finish(target, create(textKind(), target, text));
}

TGraphicControl* InsertImageElement(const InsertionTarget& target, const QString& path,
                                    const TPicture* picture) {
    const TElementKind& kind = pictureKind();
    TGraphicControl* element = create(kind, target);
    if (picture) {
        kind.insertion.showPicture(*element, *picture);
        place(element, target.insertPoint, picture->Width(), picture->Height());
    } else {
        showPictureFile(kind, *element, path);
    }
    return finish(target, element);
}

TGraphicControl* InsertSymbol(const InsertionTarget& target, const QString& symbol) {
    TGraphicControl* element = create(textKind(), target, symbol);
    element->Font()->SetSize(24);
    place(element, QPoint(20, 20), 32, 32);
    return finish(target, element);
}

bool Run(const QString& command, const InsertionTarget& target) {
    using Insert = TGraphicControl* (*)(const InsertionTarget&);
    static const QHash<QString, Insert> commands = {
        {"M_InsertDES", insertStamp},
        {"MInsertChar", insertSymbolFromPicker},
        {"acPasterFromClp", pasteFromClipboard},
        {"asInsertPsd", insertPhotoshopPicture},
    };
    if (const Insert insert = commands.value(command))
        return insert(target) != nullptr;
    const TElementKind* kind = kindInsertedBy(command);
    return kind && insertKind(*kind, target) != nullptr;
}

} // namespace ElementInsertion
