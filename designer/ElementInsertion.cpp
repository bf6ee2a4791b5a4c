#include "designer/ElementInsertion.h"

#include "designer/CharsFrm.h"
#include "designer/ChildFrm.h"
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
#include "platform/CommonDialogs.h"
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
#include <QHash>
#include <QImage>
#include <QMimeData>

namespace ElementInsertion {

namespace {

const QString DefaultFontName = QStringLiteral("宋体");
const QString PictureMasks = QStringLiteral("*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp");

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

// Makes the new element the only selection.
TGraphicControl* finish(const InsertionTarget& target, TGraphicControl* element) {
    if (target.select)
        target.select(element);
    return element;
}

void place(TGraphicControl* element, const QPoint& at, int width, int height) {
    element->SetBounds(at.x(), at.y(), width, height);
}

TGraphicControl* insertRotatedFontLabel(const InsertionTarget& target) {
    auto* label = create<TQZFLabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->SetCaption(Application::Title());
    place(label, target.insertPoint, 72, 12);
    return finish(target, label);
}

TGraphicControl* insertArcText(const InsertionTarget& target) {
    auto* arc = create<TVemtuArcLabels>(target);
    arc->Font()->SetName(DefaultFontName);
    arc->Font()->SetSize(9);
    arc->SetCaption(Application::Title());
    place(arc, target.insertPoint, 113, 113);
    return finish(target, arc);
}

TGraphicControl* insertMultiLineLabel(const InsertionTarget& target) {
    auto* label = create<TVemtuMutiLabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(9);
    label->Caption()->Clear();
    label->Caption()->Add(Application::Title());
    label->Caption()->Add(Application::Title());
    place(label, target.insertPoint, 84, 24);
    return finish(target, label);
}

TGraphicControl* insertEffectLabel(const InsertionTarget& target) {
    auto* label = create<TVemtuGDILabel>(target);
    label->Font()->SetName(DefaultFontName);
    label->Font()->SetSize(13);
    label->SetShadowType(VemtuGDILabel::None);
    label->SetCaption(Application::Title());
    label->SetAuto_Size(true);
    label->SetAngle(360);
    place(label, target.insertPoint, 50, 20);
    label->Invalidate();
    return finish(target, label);
}

TGraphicControl* insertShape(const InsertionTarget& target) {
    auto* shape = create<TVemtuGDIShape>(target);
    place(shape, target.insertPoint, 100, 60);
    shape->SetVemtuShapeType(qzRectangle);
    return finish(target, shape);
}

TGraphicControl* insertLine(const InsertionTarget& target) {
    auto* line = create<TVemtuLine>(target);
    place(line, target.insertPoint, 100, 20);
    return finish(target, line);
}

// Placed before it is named; a chosen picture file shows through the (still empty) frame.
TGraphicControl* insertMaskPicture(const InsertionTarget& target) {
    auto* image = new TVemtuMaskImage(target.owner);
    image->SetParent(target.stage);
    image->SetName(newName<TVemtuMaskImage>(target));
    image->SetVisible(true);
    place(image, target.insertPoint, 120, 120);
    const QString file = Dialogs::OpenFile(
        Messages::OpenTitle(),
        TOpenDialog::qtFilter(Messages::PictureKindsFilter({"*.gif", "*.jpg", "*.jpeg", "*.bmp"})));
    if (!file.isEmpty() && !image->Picture()->LoadFromFile(file))
        Dialogs::MessageBox(Messages::PictureFileUnreadable(file) + "\n" +
                                PictureLimits::unreadableFileReason(file),
                            WarningTitle(), Dialogs::MB_ICONERROR);
    return finish(target, image);
}

TGraphicControl* insertClassicBarCode(const InsertionTarget& target) {
    auto* barcode = create<TVemtuBarCode>(target);
    barcode->SetBarCodeType(ClassicBarcode::bcCode39);
    barcode->SetCaption("12345");
    barcode->SetBarLabel({});
    place(barcode, target.insertPoint, 200, 75);
    return finish(target, barcode);
}

TGraphicControl* insertBarCode(const InsertionTarget& target) {
    auto* barcode = create<TVemtuGDIBarCode>(target);
    barcode->SetCode("12345");
    place(barcode, target.insertPoint, 200, 75);
    return finish(target, barcode);
}

TGraphicControl* insertQRCode(const InsertionTarget& target) {
    auto* code = create<TVemtuQRCode>(target);
    code->SetLeft(target.insertPoint.x());
    code->SetTop(target.insertPoint.y());
    code->SetCode(QRCodeSampleContent());
    return finish(target, code);
}

TGraphicControl* insertTable(const InsertionTarget& target) {
    auto* table = create<TVemtuTable>(target);
    place(table, QPoint(20, 20), 20, 20);
    return finish(target, table);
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
TGraphicControl* insertStamp(const InsertionTarget& target) {
    TF_DES maker(target.owner ? target.owner->window() : nullptr);
    if (!maker.Execute())
        return nullptr;
    TVemtuGDIImage* image = newImageElement(target);
    maker.ApplyTo(*image);
    place(image, target.insertPoint, maker.StampPicture().width(), maker.StampPicture().height());
    return finish(target, image);
}

TGraphicControl* insertSymbolFromPicker(const InsertionTarget& target) {
    TCharsFrm picker;
    if (Dialogs::ShowModal(&picker) != QDialog::Accepted || picker.Symbol().isEmpty())
        return nullptr;
    return InsertSymbol(target, picker.Symbol());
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
    finish(target, label);
    return label;
}

bool Run(const QString& command, const InsertionTarget& target) {
    using Insert = TGraphicControl* (*)(const InsertionTarget&);
    static const QHash<QString, Insert> commands = {
        {"MInsertVemtuLabel",
         [](const InsertionTarget& t) -> TGraphicControl* {
             return InsertTextElement(t, Application::Title());
         }},
        {"MInsertQZFLabel", insertRotatedFontLabel},
        {"MInsertVemtuArcLabel", insertArcText},
        {"MInsertVemtuMutiLabel", insertMultiLineLabel},
        {"MInsert3DWord", insertEffectLabel},
        {"MInsertVemtuShape", insertShape},
        {"MInsertLine", insertLine},
        {"MInsertPic",
         [](const InsertionTarget& t) -> TGraphicControl* { return InsertImageElement(t, {}, nullptr); }},
        {"MInsertMaskPic", insertMaskPicture},
        {"MInsertBarCode1", insertClassicBarCode},
        {"MInsertBarCode2", insertBarCode},
        {"MInsertTable", insertTable},
        {"QRCode", insertQRCode},
        {"M_InsertDES", insertStamp},
        {"MInsertChar", insertSymbolFromPicker},
        {"acPasterFromClp", pasteFromClipboard},
        {"asInsertPsd", insertPhotoshopPicture},
    };
    const Insert insert = commands.value(command);
    return insert && insert(target) != nullptr;
}

} // namespace ElementInsertion
