/*
 * Shows a picture through the white window of a frame image. Paint first derives a mask if there
 * is a frame without one, then asks FitDestRect for the target rectangle, and finally draws either
 * the bare picture or the result of Composite, which merges picture, mask and frame pixel by
 * pixel. Changes to the three owned images report through their OnChange handlers, which is why
 * the mask is swapped in quietly during painting. For printing, bindMaskImage replaces the
 * designed picture in the clone with the one from the record.
 */
#include "elements/VemtuMaskImage.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/PicturePlaceholder.h"
#include "platform/CommonDialogs.h"
#include "platform/Messages.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr QRgb PureWhite = 0xFFFFFF;

// A size that does not fit the client area shrinks to it, keeping its proportions.
QSize fitSize(int w, int h, int cw, int ch) {
    if (w <= cw && h <= ch)
        return QSize(w, h);
    // Reached when one side is zero or negative and the other is too large, such as 300 by 0 in
    // 100 by 100. The whole client area is used, and the division by h below is avoided.
    if (w <= 0 || h <= 0)
        return QSize(cw, ch);
    const double r = double(w) / h;
    // The longer side is fitted first, and the other side is checked afterwards because the client
    // area may have a different shape. For 400 by 300 in 100 by 50, r is 1.33, the width gives 100
    // by 75, which is too high, so the height decides and the result is 66 by 50.
    if (h < w) {
        QSize size(cw, int(std::trunc(cw / r)));
        if (size.height() > ch)
            size = QSize(int(std::trunc(r * ch)), ch);
        return size;
    }
    QSize size(int(std::trunc(r * ch)), ch);
    if (size.width() > cw)
        size = QSize(cw, int(std::trunc(cw / r)));
    return size;
}

// The part (0, 0, frame size) of a bitmap, stretched without smoothing; where the bitmap
// is smaller than that part it counts as white, which leaves the picture as it is.
QImage stretchedPart(const QImage& bitmap, QSize part, QSize size) {
    QImage source(part, QImage::Format_RGB32);
    source.fill(Qt::white);
    QPainter painter(&source);
    painter.drawImage(0, 0, bitmap);
    painter.end();
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

TVemtuMaskImage::TVemtuMaskImage(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), picture_(std::make_unique<TPicture>()),
      frame_(std::make_unique<TBitmap>()), mask_(std::make_unique<TBitmap>()) {
    // The handlers capture this, which holds because the element owns the three images.
    picture_->OnChange = [this] { StyleChanged(); };
    frame_->OnChange = [this] { StyleChanged(); };
    mask_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 105, 105);
}

TVemtuMaskImage::~TVemtuMaskImage() = default;

const PropertyTable& TVemtuMaskImage::Properties() const {
    using C = TVemtuMaskImage;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .object("Picture", &C::Picture)
            .object("FrameBmp", &C::FrameBmp)
            .object("MaskBmp", &C::MaskBmp)
            .boolean("IncrementalDisplay", &C::IncrementalDisplay, &C::SetIncrementalDisplay, false)
            .event("OnProgress", &C::OnProgress, &C::SetOnProgress)
            .enumeration("FixType", &C::FixType, &C::SetFixType, {"fixNone", "fixPic", "fixFrame"}, fixNone)
            .build();
    return table;
}

void TVemtuMaskImage::SetFixType(TFixType value) {
    Store(fixType_, value);
}

QRect TVemtuMaskImage::FitDestRect() const {
    const int cw = Width();
    const int ch = Height();
    QSize size(cw, ch);
    // A picture of width 0 leaves the size at the full client area, just as fixNone does.
    if (fixType_ == fixPic && picture_->Width() != 0)
        size = fitSize(picture_->Width(), picture_->Height(), cw, ch);
    else if (fixType_ == fixFrame && !frame_->Empty())
        size = fitSize(frame_->Width(), frame_->Height(), cw, ch);
    // Integer division puts an odd spare pixel on the right or bottom: 66 wide in 105 leaves 39,
    // giving 19 on the left and 20 on the right.
    return QRect((cw - size.width()) / 2, (ch - size.height()) / 2, size.width(), size.height());
}

void TVemtuMaskImage::BuildMaskFromFrame() {
    // The conversion gives 32-bit pixels, which the cast of the scan line below relies on. Writing
    // to this image leaves the frame itself unchanged.
    QImage mask = frame_->image().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        // The unused top byte is masked off before the comparison. The match is exact, so 0xFEFEFE
        // already becomes black.
        for (int x = 0; x < mask.width(); ++x)
            line[x] = (line[x] & PureWhite) == PureWhite ? 0xFFFFFFFF : 0xFF000000;
    }
    // Paint calls this method, so the handler is taken off while the mask is set; otherwise
    // StyleChanged would be called in the middle of painting.
    const TNotifyEvent onChange = std::exchange(mask_->OnChange, nullptr);
    mask_->SetImage(mask);
    mask_->OnChange = onChange;
}

void TVemtuMaskImage::Paint() {
    // A mask that already holds an image is kept as it is. Composite needs one, so this comes
    // before any drawing.
    if (!frame_->Empty() && mask_->Empty())
        BuildMaskFromFrame();
    QPainter* painter = Canvas().painter();
    if (!painter)
        return;
    // Nothing to show: the screen shows where a picture goes; pages show nothing.
    if (frame_->Empty() && picture_->Empty()) {
        if (PaintingOnScreen())
            DrawPicturePlaceholder(*painter, QRect(0, 0, Width(), Height()));
        return;
    }
    const QRect dest = FitDestRect();
    if (dest.isEmpty())
        return;
    if (frame_->Empty()) {
        painter->drawImage(dest, picture_->image());
        return;
    }
    // Combined at the device's resolution, so a printed photo keeps its detail.
    const QTransform& transform = painter->worldTransform();
    // The lengths of the transform's two axis vectors give the scale even under rotation. With a
    // scale of 3, a 100 wide target gives 300 pixels, whether m11 is 3 or, after a quarter turn,
    // m11 is 0 and m12 is 3. The minimum of 1 keeps the image from being empty.
    const QSize size(qMax(1, int(std::lround(dest.width() * std::hypot(transform.m11(), transform.m12())))),
                     qMax(1, int(std::lround(dest.height() * std::hypot(transform.m21(), transform.m22())))));
    painter->drawImage(dest, Composite(size));
}

QImage TVemtuMaskImage::Composite(QSize size) const {
    // The mask is cut or padded to the frame's size, not its own, so both stretch by the same
    // factors and their pixels stay aligned. Smoothing would blend white edges into greys that no
    // longer count as pure white.
    const QSize framePart(frame_->Width(), frame_->Height());
    const QImage frame = stretchedPart(frame_->image(), framePart, size);
    const QImage mask = stretchedPart(mask_->image(), framePart, size);
    const bool hasPicture = !picture_->Empty();
    QImage picture;
    if (hasPicture)
        picture = picture_->image()
                      .convertToFormat(QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    QImage result(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* frameLine = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The window is open where both mask and frame are pure white; one cleared bit in
            // either closes it.
            const QRgb window = maskLine[x] & frameLine[x] & PureWhite;
            if (!hasPicture) {
                // Nothing to show through the window: the card below shows instead.
                out[x] = window == PureWhite ? 0 : (0xFF000000 | (frameLine[x] & PureWhite));
                continue;
            }
            // With mask and frame white, a picture pixel 0x336699 comes through unchanged. With a
            // black mask, the inverted mask sets all the colour bits, so a frame pixel 0x804020 is
            // what remains. The alpha byte is set separately, because the colour mask clears it.
            const QRgb pictureColor = reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x];
            // Mask: destination OR NOT mask; frame: destination AND frame.
            out[x] = 0xFF000000 | ((pictureColor | ~maskLine[x]) & frameLine[x] & PureWhite);
        }
    }
    return result;
}

namespace {

// A photo or linked picture replaces the designed picture; a missing or unreadable one
// leaves the window empty.
void bindMaskImage(TGraphicControl& clone, const TGraphicControl&, TBindingValues& values) {
    auto& image = static_cast<TVemtuMaskImage&>(clone);
    const std::optional<ElementPrinting::TBoundPicture> picture =
        ElementPrinting::BoundPicture(image.Hint(), values);
    // Without a bound picture the designed one stays in the clone.
    if (!picture)
        return;
    image.Picture()->Clear();
    if (!picture->file.isEmpty())
        image.Picture()->LoadFromFile(picture->file);
    else
        image.Picture()->LoadFromBytes(picture->bytes);
}

[[maybe_unused]] const bool printing =
    ElementPrinting::Register<TVemtuMaskImage>({.paint = {}, .bind = bindMaskImage});

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuMaskImage>({
    .namePrefix = "xMaskImage",
    .hintKey = "InsMaskPic",
    .hintText = "插入蒙版图片",
    .picture = ElementKinds::HeldPicture<TVemtuMaskImage>(),
    .freeLayoutCopies = true,
    .freeLayoutRow =
        TFreeLayoutRow{.kindKey = "MaskPic", .kindText = "蒙版图像", .iconClass = "TVemtuGDIImage"},
    .insertion = {
        .command = "MInsertMaskPic",
        .setUp = [](TGraphicControl& e, const TNewElement& n) { e.SetBounds(n.at.x(), n.at.y(), 120, 120); },
        .pictureFilter =
            [] {
                return TOpenDialog::qtFilter(
                    Messages::PictureKindsFilter({"*.gif", "*.jpg", "*.jpeg", "*.bmp"}));
            }},
});

} // namespace
