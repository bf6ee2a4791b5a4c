#include "designer/ElementInsertion.h"

#include "designer/CharsFrm.h"
#include "elements/ElementKinds.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMaskImage.h"
#include "elements/VemtuMutiLabel.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuTable.h"
#include "imaging/PsdImage.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/TempFiles.h"
#include "seal/Form_DES.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace ElementInsertion {

namespace {

const QString DefaultFontName = QStringLiteral("宋体");
// A new QR code's content, in the user's language.
QString qrSample() {
    return GetLangStr(QStringLiteral("QRSample"), QStringLiteral("Brevolant-二维条码:Brevolant"));
}
const QString PictureMasks = QStringLiteral("*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp");
const QString MaskPictureFilter = QStringLiteral("All (*.gif *.jpg *.jpeg *.bmp);;CompuServe GIF Image "
                                                 "(*.gif);;JPEG Image File (*.jpg);;JPEG Image File "
                                                 "(*.jpeg);;Bitmaps (*.bmp)");

// A new element's name: its kind's prefix and the smallest free number.
template <class T> QString newName(const InsertionTarget& target) {
    return target.uniqueName(ElementKinds::Of<T>().namePrefix);
}

// Creates, names and places an element of the class on the target stage.
template <class T> T* create(const InsertionTarget& target) {
    auto* element = new T(target.owner);
    element->SetName(newName<T>(target));
    element->SetParent(target.stage);
    element->SetVisible(true);
    return element;
}

void finish(const InsertionTarget& target, TGraphicControl* element) {
    if (target.select)
        target.select(element);
    if (target.takeSnapshot)
        target.takeSnapshot();
}

void place(TGraphicControl* element, const QPoint& at, int width, int height) {
    element->SetBounds(at.x(), at.y(), width, height);
}

void insertRotatedFontLabel(const InsertionTarget& target) {
    auto* label = create<TQZFLabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->SetCaption(Application::Title());
    place(label, target.insertPoint, 72, 12);
    finish(target, label);
}

void insertArcText(const InsertionTarget& target) {
    auto* arc = create<TVemtuArcLabels>(target);
    arc->Font()->SetName(DefaultFontName);
    arc->Font()->SetSize(9);
    arc->SetCaption(Application::Title());
    place(arc, target.insertPoint, 113, 113);
    finish(target, arc);
}

void insertMultiLineLabel(const InsertionTarget& target) {
    auto* label = create<TVemtuMutiLabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(9);
    label->Caption()->Clear();
    label->Caption()->Add(Application::Title());
    label->Caption()->Add(Application::Title());
    place(label, target.insertPoint, 84, 24);
    finish(target, label);
}

void insertEffectLabel(const InsertionTarget& target) {
    auto* label = create<TVemtuGDILabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(13);
    label->SetShadowType(VemtuGDILabel::None);
    label->SetCaption(Application::Title());
    label->SetAuto_Size(true);
    label->SetAngle(360);
    place(label, target.insertPoint, 50, 20);
    label->Invalidate();
    finish(target, label);
}

void insertShape(const InsertionTarget& target) {
    auto* shape = create<TVemtuGDIShape>(target);
    place(shape, target.insertPoint, 100, 60);
    shape->SetVemtuShapeType(qzRectangle);
    finish(target, shape);
}

void insertLine(const InsertionTarget& target) {
    auto* line = create<TVemtuLine>(target);
    place(line, target.insertPoint, 100, 20);
    finish(target, line);
}

// Placed before it is named; a chosen picture file shows through the (still empty) frame.
void insertMaskPicture(const InsertionTarget& target) {
    auto* image = new TVemtuMaskImage(target.owner);
    image->SetParent(target.stage);
    image->SetName(newName<TVemtuMaskImage>(target));
    image->SetVisible(true);
    place(image, target.insertPoint, 120, 120);
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(), MaskPictureFilter);
    if (!file.isEmpty() && !image->Picture()->LoadFromFile(file))
        Dialogs::MessageBox(Messages::PictureFileUnreadable(file) + "\n" +
                                PictureLimits::unreadableFileReason(file),
                            WarningTitle(), Dialogs::MB_ICONERROR);
    finish(target, image);
}

void insertClassicBarCode(const InsertionTarget& target) {
    auto* barcode = create<TVemtuBarCode>(target);
    barcode->SetBarCodeType(ClassicBarcode::bcCode39);
    barcode->SetCaption("12345");
    barcode->SetBarLabel({});
    place(barcode, target.insertPoint, 200, 75);
    finish(target, barcode);
}

void insertBarCode(const InsertionTarget& target) {
    auto* barcode = create<TVemtuGDIBarCode>(target);
    barcode->SetCode("12345");
    place(barcode, target.insertPoint, 200, 75);
    finish(target, barcode);
}

void insertQRCode(const InsertionTarget& target) {
    auto* code = create<TVemtuQRCode>(target);
    code->SetLeft(target.insertPoint.x());
    code->SetTop(target.insertPoint.y());
    code->SetCode(qrSample());
    finish(target, code);
}

void insertTable(const InsertionTarget& target) {
    auto* table = create<TVemtuTable>(target);
    place(table, QPoint(20, 20), 20, 20);
    finish(target, table);
}

// A clipboard bitmap goes in as a JPEG file of quality 90, text as a text box.
void pasteFromClipboard(const InsertionTarget& target) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QString path = TempFiles::path("vemtujxcpt.jpg");
        QString failure;
        if (!SavePictureWhole(path, qvariant_cast<QImage>(data->imageData()), "JPG", 90, &failure)) {
            ShowSaveError(failure);
            return;
        }
        InsertImageElement(target, path, nullptr);
    } else if (data && data->hasText()) {
        InsertTextElement(target, data->text());
    }
}

void insertPhotoshopPicture(const InsertionTarget& target) {
    const QString path =
        Dialogs::OpenFile(GetLangStr(QStringLiteral("PsdTitle"), QStringLiteral("导入PSD格式文件")),
                          GetLangStr(QStringLiteral("PsdFilter"), QStringLiteral("Photoshop文件 (*.PSD)")));
    if (path.isEmpty())
        return;
    QString reason;
    const QImage image = PsdImage::readFile(path, &reason);
    if (image.isNull()) {
        Dialogs::MessageBox(Messages::PictureFileUnreadable(path) + '\n' + reason, WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    TPicture picture;
    picture.SetImage(image);
    InsertImageElement(target, {}, &picture);
}

// Placed before it is named, not stretched.
TVemtuGDIImage* newImageElement(const InsertionTarget& target) {
    auto* image = new TVemtuGDIImage(target.owner);
    image->SetParent(target.stage);
    image->SetName(newName<TVemtuGDIImage>(target));
    image->SetVisible(true);
    place(image, target.insertPoint, 120, 80);
    image->SetStretch(false);
    return image;
}

// A seal from the seal maker, at its own size, keeping its parameters for editing.
void insertStamp(const InsertionTarget& target) {
    TF_DES maker(target.owner ? target.owner->window() : nullptr);
    if (!maker.Execute())
        return;
    TVemtuGDIImage* image = newImageElement(target);
    maker.ApplyTo(*image);
    place(image, target.insertPoint, maker.StampPicture().width(), maker.StampPicture().height());
    finish(target, image);
}

void insertSymbolFromPicker(const InsertionTarget& target) {
    TCharsFrm picker;
    if (Dialogs::ShowModal(&picker) != QDialog::Accepted)
        return;
    if (!picker.Symbol().isEmpty())
        InsertSymbol(target, picker.Symbol());
    if (target.takeSnapshot)
        target.takeSnapshot();
}

} // namespace

TVemtuGDILB* InsertTextElement(const InsertionTarget& target, const QString& text) {
    auto* label = create<TVemtuGDILB>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(9);
    label->SetCaption(text);
    place(label, target.insertPoint, 48, 12);
    finish(target, label);
    return label;
}

TVemtuGDIImage* InsertImageElement(const InsertionTarget& target, const QString& path,
                                   const TPicture* picture) {
    TVemtuGDIImage* image = newImageElement(target);
    if (picture) {
        image->SetPicture(*picture);
        place(image, target.insertPoint, picture->Width(), picture->Height());
    } else {
        const QString file =
            path.isEmpty() ? Dialogs::OpenFile(Messages::OpenTitle(), Messages::PictureFilter(PictureMasks))
                           : path;
        if (!file.isEmpty()) {
            try {
                image->Picture()->Clear();
                image->LoadFromFile(file);
            } catch (const PictureError& error) {
                Dialogs::MessageBox(error.message, WarningTitle(), Dialogs::MB_ICONERROR);
            }
        }
    }
    finish(target, image);
    return image;
}

TVemtuGDILB* InsertSymbol(const InsertionTarget& target, const QString& symbol) {
    auto* label = create<TVemtuGDILB>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(24);
    label->SetCaption(symbol);
    place(label, QPoint(20, 20), 32, 32);
    if (target.select)
        target.select(label);
    return label;
}

bool Run(const QString& command, const InsertionTarget& target) {
    if (command == "MInsertVemtuLabel")
        InsertTextElement(target, Application::Title());
    else if (command == "MInsertQZFLabel")
        insertRotatedFontLabel(target);
    else if (command == "MInsertVemtuArcLabel")
        insertArcText(target);
    else if (command == "MInsertVemtuMutiLabel")
        insertMultiLineLabel(target);
    else if (command == "MInsert3DWord")
        insertEffectLabel(target);
    else if (command == "MInsertVemtuShape")
        insertShape(target);
    else if (command == "MInsertLine")
        insertLine(target);
    else if (command == "MInsertPic")
        InsertImageElement(target, {}, nullptr);
    else if (command == "MInsertMaskPic")
        insertMaskPicture(target);
    else if (command == "MInsertBarCode1")
        insertClassicBarCode(target);
    else if (command == "MInsertBarCode2")
        insertBarCode(target);
    else if (command == "MInsertTable")
        insertTable(target);
    else if (command == "QRCode")
        insertQRCode(target);
    else if (command == "M_InsertDES")
        insertStamp(target);
    else if (command == "MInsertChar")
        insertSymbolFromPicker(target);
    else if (command == "acPasterFromClp")
        pasteFromClipboard(target);
    else if (command == "asInsertPsd")
        insertPhotoshopPicture(target);
    else
        return false;
    return true;
}

} // namespace ElementInsertion
