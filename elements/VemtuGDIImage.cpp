/*
 * Shows one picture in an element, on screen and in print, and lets the editor load, clear or
 * replace it. The picture arrives as file bytes in picStream_ or as a graphic in picture_; the
 * next DrawTo turns the graphic into bytes, so a filled picture_ wins over the stream. DrawTo
 * decodes the bytes through a temporary file, works out the drawn size, then turns, mirrors, clips
 * and draws around the element's centre. The size comes first because clipping and drawing both
 * read drawWidth_ and drawHeight_. Registrations at the end connect the class to printing and to
 * the editor.
 */
#include "elements/VemtuGDIImage.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"
#include "elements/PicturePlaceholder.h"
#include "elements/ShapeOutline.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"
#include "platform/TempFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

using namespace Gdiplus;
using namespace VemtuGDIImage;

namespace {

// Why no image reader can read the bytes; empty when one can.
struct PictureFile {
    QByteArray bytes;
    QString error; // empty when the file holds a readable picture
};

// Callers must test error, not bytes: a file that cannot be opened gives empty bytes, but one that
// opens and holds no readable picture still returns its bytes along with the error.
PictureFile readPictureFile(const QString& fileName) {
    QString reason;
    const std::optional<QByteArray> bytes = PictureLimits::readFile(fileName, &reason);
    if (!bytes)
        return {{},
                GetLangStr(QStringLiteral("PicFileCannotOpen"), QStringLiteral("无法打开图片文件“%1”：%2"))
                    .arg(fileName, reason)};
    PictureFile picture{*bytes, {}};
    reason = PictureLimits::unreadableReason(picture.bytes);
    if (!reason.isEmpty())
        picture.error =
            GetLangStr(QStringLiteral("PicFileUnreadableBecause"), QStringLiteral("无法读取图片文件“%1”：%2"))
                .arg(fileName, reason);
    return picture;
}

// A temporary file name made unique by the current time.
QString timeStampedName(const QString& stem) {
    return stem + QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz") + "temp~~.jpg";
}

} // namespace

TVemtuGDIImage::TVemtuGDIImage(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), picture_(std::make_unique<TPicture>()),
      caption_(std::make_unique<TStrings>()) {
    // Edits made through the pointer from Picture() pass no setter of this class, so the change
    // handler is what tells the element about them.
    picture_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 100, 100);
}

TVemtuGDIImage::~TVemtuGDIImage() = default;

const PropertyTable& TVemtuGDIImage::Properties() const {
    using C = TVemtuGDIImage;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .integer("Angle", &C::Angle, &C::SetAngle, 0)
            .boolean("Stretch", &C::Stretch, &C::SetStretch, false)
            .boolean("Transparent", &C::Transparent, &C::SetTransparent, false)
            .color("TransparentColor", &C::TransparentColor, &C::SetTransparentColor, Colors::clWhite)
            .object("Picture", &C::Picture)
            .object("Caption", &C::Caption)
            .integer("ImageAlpha", &C::ImageAlpha, &C::SetImageAlpha)
            // Reading the name loads a pending file, so writing a card stores the file's bytes.
            .ansiString(
                "FileName", [](const C& image) { return const_cast<C&>(image).FileName(); }, &C::SetFileName)
            .enumeration("VemtuImgShape", &C::VemtuImgShape, &C::SetVemtuImgShape,
                         {"isRectangle", "isSquare", "isRoundRect", "isRoundSquare", "isCircle", "isEllipse"},
                         isRectangle)
            .integer("RoundAngle", &C::RoundAngle, &C::SetRoundAngle, 30)
            .defined(
                "PicData",
                [](const C& image) -> std::optional<StreamValue> {
                    return StreamValue::fromBinary(image.picStream_);
                },
                [](C& image, const StreamValue& value) {
                    // Other types are refused before picStream_ is touched, so a failed read keeps
                    // the old picture.
                    if (value.type != StreamValue::Type::Binary && value.type != StreamValue::Type::Null)
                        throw PropertyError{Messages::InvalidPropertyValue()};
                    // The bytes are stored undecoded; data that is no picture shows up at the next
                    // drawing, where DrawTo returns false.
                    image.picStream_ = value.bytes;
                    image.Invalidate();
                })
            .build();
    return table;
}

void TVemtuGDIImage::SetMirrorType(TMirrorType value) {
    Store(mirrorType_, value);
}

void TVemtuGDIImage::SetAngle(int value) {
    Store(angle_, value);
}

void TVemtuGDIImage::SetStretch(bool value) {
    Store(stretch_, value);
}

void TVemtuGDIImage::SetTransparent(bool value) {
    Store(transparent_, value);
}

void TVemtuGDIImage::SetTransparentColor(TColor value) {
    if (transparentColor_ == value)
        return;
    transparentColor_ = value;
    // DrawPicture uses the colour key only while transparent_ is set, so otherwise storing the
    // colour is enough.
    if (transparent_)
        Invalidate();
}

void TVemtuGDIImage::SetPicture(const TPicture& value) {
    picture_->Assign(value);
    picStream_.clear();
    Invalidate();
}

void TVemtuGDIImage::SetImageAlpha(int value) {
    Store(imageAlpha_, value);
}

void TVemtuGDIImage::SetVemtuImgShape(TVemtuImgShape value) {
    Store(imgShape_, value);
}

void TVemtuGDIImage::SetRoundAngle(int value) {
    Store(roundAngle_, value);
}

void TVemtuGDIImage::StyleChanged() {
    // DrawTo empties picture_ when it moves the graphic into the stream; reacting to that during
    // Paint would request a repaint from inside a repaint.
    if (painting_)
        return;
    picStream_.clear();
    Invalidate();
}

void TVemtuGDIImage::TakePictureBytes(QByteArray bytes) {
    // Clearing comes before storing, because a change reported by picture_ runs StyleChanged,
    // which empties picStream_ and would take the new bytes with it. The parameter is a value so
    // that the bytes survive this even when the caller passes the element's own stream.
    picture_->Clear();
    picStream_ = bytes;
    if (!painting_)
        Invalidate();
}

void TVemtuGDIImage::SetPicStream(const QByteArray& bytes) {
    // Empty bytes skip the check, so SetPicStream({}) can be used inside the error handlers below
    // without raising PictureError again.
    if (!bytes.isEmpty()) {
        const QString reason = PictureLimits::unreadableReason(bytes);
        if (!reason.isEmpty())
            throw PictureError{
                GetLangStr(QStringLiteral("PicUnreadableBecause"), QStringLiteral("无法读取图片：%1"))
                    .arg(reason)};
    }
    TakePictureBytes(bytes);
}

void TVemtuGDIImage::LoadFromFile(const QString& fileName) {
    const PictureFile file = readPictureFile(fileName);
    if (!file.error.isEmpty())
        throw PictureError{file.error};
    TakePictureBytes(file.bytes);
}

QString TVemtuGDIImage::FileName() {
    // The name is copied because a successful load empties fileName_; the next call then returns
    // an empty string. A missing or unreadable file leaves the name in place, so the load is tried
    // again at the next call.
    const QString pending = fileName_;
    if (pending.isEmpty() || !QFileInfo::exists(pending))
        return pending;
    const PictureFile file = readPictureFile(pending);
    if (file.error.isEmpty()) {
        TakePictureBytes(file.bytes);
        fileName_.clear();
    }
    return pending;
}

bool TVemtuGDIImage::SaveToBmpFile(const QString& fileName) const {
    if (picture_->Empty() && picStream_.isEmpty())
        return false;
    // The graphic goes ahead of the stream, as in DrawTo, but here neither is changed.
    const TempFiles::ScopedFile file(timeStampedName("vemtugdiimages"),
                                     picture_->Empty() ? picStream_ : picture_->FileBytes());
    return Image::FromFile(file.path()).SaveBmp(fileName);
}

QRect TVemtuGDIImage::FitPictureRect(int iw, int ih, int cw, int ch) {
    // Sizes are cut to whole pixels. A 300 x 200 picture in 100 x 50 has ratio 1.5: the full width
    // gives 100 x 66, which is too tall, so the height decides and the result is 75 x 50 at (12,
    // 0). A 200 x 400 picture in 100 x 100 starts from the height and gives 50 x 100 at (25, 0).
    int w = iw, h = ih;
    if (iw <= cw && ih <= ch) {
        // keeps its own size
    } else if (iw <= 0 || ih <= 0) {
        // Reached when one side is zero or less and the other does not fit; taking the whole
        // element avoids a division by zero.
        w = cw;
        h = ch;
    } else {
        const double ratio = double(iw) / ih;
        if (ih < iw) {
            w = cw;
            h = int(cw / ratio);
            if (h > ch) {
                w = int(ratio * ch);
                h = ch;
            }
        } else {
            w = int(ratio * ch);
            h = ch;
            if (w > cw) {
                h = int(cw / ratio);
                w = cw;
            }
        }
    }
    return QRect((cw - w) / 2, (ch - h) / 2, w, h);
}

void TVemtuGDIImage::UpdatePictureDrawSize(int iw, int ih) {
    // Stretching counts only for an unturned picture, since any angle other than zero replaces
    // this size. The position is dropped because the picture is drawn centred on the origin.
    QSize size = stretch_ ? QSize(Width(), Height()) : FitPictureRect(iw, ih, Width(), Height()).size();
    if (angle_ != 0)
        size = TurnedFitSize(iw, ih, Width(), Height(), std::hypot(double(Width()), double(Height())) / 2,
                             angle_);
    drawWidth_ = size.width();
    drawHeight_ = size.height();
}

// Without a picture to show, the screen shows where one goes.
void TVemtuGDIImage::Paint() {
    // The guard resets the flag even if drawing throws; a flag left set would make StyleChanged
    // ignore every later change of the graphic.
    painting_ = true;
    const auto restore = qScopeGuard([this] { painting_ = false; });
    if (!DrawTo(Canvas(), 0, 0, 1.0f) && Canvas().painter())
        DrawPicturePlaceholder(*Canvas().painter(), QRect(0, 0, Width(), Height()));
}

bool TVemtuGDIImage::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    if (picture_->Empty() && picStream_.isEmpty())
        return false;
    // This happens once for each graphic: TakePictureBytes empties picture_, and later drawings go
    // straight to the stream.
    if (!picture_->Empty())
        TakePictureBytes(picture_->FileBytes());
    const TempFiles::ScopedFile file(timeStampedName("vemtugdiimage"), picStream_);
    const Image image = Image::FromFile(file.path());
    if (image.isNull())
        return false;
    UpdatePictureDrawSize(image.GetWidth(), image.GetHeight());

    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    // With the origin at the centre, turning and mirroring need no offsets. The transforms act on
    // the picture in reverse order of the calls: it is mirrored, then turned, then moved.
    graphics.TranslateTransform(x + Width() / 2.0f, y + Height() / 2.0f);
    graphics.RotateTransform(REAL(angle_));
    if (mirrorType_ == mtHorizontal)
        graphics.ScaleTransform(-1, 1);
    else if (mirrorType_ == mtVertical)
        graphics.ScaleTransform(1, -1);
    // The clip is set under the same transform as the picture, so the outline turns with it.
    ClipToShape(graphics);
    DrawPicture(graphics, image);
    return true;
}

void TVemtuGDIImage::ClipToShape(Graphics& graphics) const {
    int cw = drawWidth_;
    int ch = drawHeight_;
    // Equal-sided outlines take the shorter drawn side: a picture drawn 80 x 50 is cut to its
    // middle 50 x 50, losing 15 on the left and right.
    if (imgShape_ == isSquare || imgShape_ == isRoundSquare || imgShape_ == isCircle)
        cw = ch = qMin(cw, ch);
    const RectF box = CentredRect(REAL(cw), REAL(ch));
    switch (imgShape_) {
    case isRectangle:
    case isSquare:
        graphics.SetClip(Region(box));
        break;
    case isRoundRect:
    case isRoundSquare:
        graphics.SetClip(Region(RoundRectPath({-cw / 2, -ch / 2}, {cw / 2, ch / 2}, roundAngle_)));
        break;
    case isCircle:
    case isEllipse:
        graphics.SetClip(Region(EllipsePath(box)));
        break;
    }
}

void TVemtuGDIImage::DrawPicture(Graphics& graphics, const Image& image) const {
    const RectF destination = CentredRect(REAL(drawWidth_), REAL(drawHeight_));
    const RectF source(0, 0, image.GetWidth(), image.GetHeight());
    ImageAttributes attributes;
    // Opacity counts in tenths, so 3 gives 0.3 and 10 gives 1.0. Zero means that no opacity is
    // applied, not an invisible picture. A positive value also switches off the colour key.
    if (imageAlpha_ > 0)
        attributes.SetOpacity(imageAlpha_ / 10.0f);
    else if (transparent_)
        attributes.SetTransparentColor(ColorFrom(transparentColor_));
    else {
        graphics.DrawImage(image, destination, source);
        return;
    }
    graphics.DrawImage(image, destination, source, &attributes);
}

namespace {

// A photo or linked picture replaces the designed picture; a missing or unreadable one
// leaves the element empty. A picture named as a side's background is bound alike.
void bindGDIImage(TGraphicControl& clone, const TGraphicControl&, TBindingValues& values) {
    auto& image = static_cast<TVemtuGDIImage&>(clone);
    const std::optional<ElementPrinting::TBoundPicture> picture =
        ElementPrinting::BoundPicture(image.Hint(), values);
    // With nothing bound, the clone keeps the designed picture.
    if (!picture)
        return;
    image.Picture()->Clear();
    try {
        if (!picture->file.isEmpty())
            image.LoadFromFile(picture->file);
        else
            image.SetPicStream(picture->bytes);
    } catch (const PictureError&) {
        // A failed load leaves the stream as it was, so it is emptied here to keep an earlier
        // picture from being printed for this record.
        image.SetPicStream({});
    }
}

// The constant exists so that the registration runs during static initialisation.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuGDIImage>(
    {.paint = ElementPrinting::DrawToHook<TVemtuGDIImage>(), .bind = bindGDIImage});

QImage shownImage(const TGraphicControl& element) {
    // Decodes the stored bytes, so a graphic given to SetPicture is seen here after a drawing has
    // moved it into the stream.
    return PictureLimits::decode(static_cast<const TVemtuGDIImage&>(element).PicStream());
}

void clearPicture(TGraphicControl& element) {
    auto& image = static_cast<TVemtuGDIImage&>(element);
    // Both sources must be emptied, since either one alone would be drawn.
    image.Picture()->Clear();
    image.SetPicStream({});
}

QString loadPicture(TGraphicControl& element, const QString& file) {
    try {
        static_cast<TVemtuGDIImage&>(element).LoadFromFile(file);
        // An empty string reports success to the caller.
        return {};
    } catch (const PictureError& error) {
        return error.message;
    }
}

// A record's picture replaces the element's own, and none leaves it empty.
void takeRecordPicture(TGraphicControl& element, const QByteArray& bytes) {
    auto& image = static_cast<TVemtuGDIImage&>(element);
    image.Picture()->Clear();
    try {
        image.SetPicStream(bytes);
    } catch (const PictureError&) {
        image.SetPicStream({});
    }
}

// A new picture keeps its own size in the element rather than being stretched.
void keepPictureSize(TGraphicControl& element) {
    static_cast<TVemtuGDIImage&>(element).SetStretch(false);
}

void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    element.SetBounds(n.at.x(), n.at.y(), 120, 80);
    keepPictureSize(element);
}

void showPicture(TGraphicControl& element, const TPicture& picture) {
    static_cast<TVemtuGDIImage&>(element).SetPicture(picture);
}

// An element counts as a stamp once its Caption list has a line, whatever the line says. The hooks
// receive the base type and cast it without a check, so they must be called with elements of this
// class.
[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuGDIImage>({
    .namePrefix = "xImage",
    .palettePosition = 8,
    .paletteIcon = IconDrawing::picture,
    .hintKey = "InsImage",
    .hintText = "插入图片",
    .picture = TElementPicture{.image = shownImage,
                               .clear = clearPicture,
                               .load = loadPicture,
                               .takeRecordPicture = takeRecordPicture},
    .isStamp =
        [](const TGraphicControl& e) { return static_cast<const TVemtuGDIImage&>(e).Caption()->Count() > 0; },
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "Pic", .kindText = "图像"},
    .insertion = {.command = "MInsertPic",
                  .setUp = setUpInserted,
                  .pictureFilter =
                      [] {
                          // The extensions only narrow what is offered; whether a file is accepted
                          // depends on its bytes in readPictureFile.
                          return Messages::PictureFilter(
                              "*.bmp *.jpg *.jpeg *.gif *.png *.ico *.tif *.tiff *.webp");
                      },
                  .paletteLook = [](TGraphicControl& e, const QString&) { keepPictureSize(e); },
                  .showPicture = showPicture},
});

} // namespace
