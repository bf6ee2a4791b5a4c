/*
 * Publishes and draws three graphic controls. Each one hands out a table of named properties,
 * built on top of the base class's table, and paints from its stored fields into the area given by
 * Width and Height. A picture, pen or brush that changes reports back through its OnChange
 * callback, which calls StyleChanged. The label and the picture draw straight through the canvas's
 * QPainter, while the shape uses the canvas's own pen, brush and drawing calls.
 */
#include "platform/StdControls.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QStringList commonControlProperties = {"Align",     "Anchors",  "Constraints", "DragCursor",
                                             "DragKind",  "DragMode", "Enabled",     "ParentShowHint",
                                             "PopupMenu", "ShowHint", "Visible"};

} // namespace

// The corner is a diameter, so half of it becomes the radius. The far edges move in by one because
// a rectangle 65 wide starting at 0 has its last pixel at 64, and the path would otherwise run
// through 65.
QList<QPoint> RoundedRectOutline(const QRect& rect, int corner) {
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(0, 0, -1, -1), corner / 2.0, corner / 2.0);
    const QPolygon polygon = path.toFillPolygon().toPolygon();
    return QList<QPoint>(polygon.begin(), polygon.end());
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QObject* owner, QWidget* stage) : TGraphicControl(owner, stage) {
    SetAutoSize(true);
    SetBounds(0, 0, 32, 13);
}

const PropertyTable& TLabel::Properties() const {
    using C = TLabel;
    // Built on the first call and then shared by all labels. Keep the names of an enumeration in
    // the order of its enum values.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .add(platformProperties(commonControlProperties))
            .add(platformProperties({"AutoSize", "Caption", "Color", "Font", "ParentColor", "ParentFont"}))
            .enumeration("Alignment", &C::Alignment, &C::SetAlignment,
                         {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify)
            .enumeration("Layout", &C::Layout, &C::SetLayout, {"tlTop", "tlCenter", "tlBottom"}, tlTop)
            .boolean("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar, true)
            .boolean("Transparent", &C::Transparent, &C::SetTransparent, false)
            .boolean("WordWrap", &C::WordWrap, &C::SetWordWrap, false)
            .build();
    return table;
}

void TLabel::Paint() {
    QPainter* painter = Canvas().painter();
    if (!painter)
        return;
    const QRect client(0, 0, Width(), Height());
    if (!transparent_)
        painter->fillRect(client, Colors::toQColor(Color()));
    const int horizontal = alignment_ == taCenter         ? Qt::AlignHCenter
                           : alignment_ == taRightJustify ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    const int vertical = layout_ == tlCenter   ? Qt::AlignVCenter
                         : layout_ == tlBottom ? Qt::AlignBottom
                                               : Qt::AlignTop;
    painter->setFont(Font()->toQFont());
    painter->setPen(Colors::toQColor(Font()->Color()));
    // Without word wrap the caption breaks only at its own line breaks; with it, also at the
    // control's width.
    painter->drawText(client, horizontal | vertical | (wordWrap_ ? Qt::TextWordWrap : 0), Caption());
}

// ---------------------------------------------------------------- TImage

TImage::TImage(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), picture_(std::make_unique<TPicture>()) {
    // The control owns the picture, so the captured pointer stays valid for as long as the
    // callback can run.
    picture_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

const PropertyTable& TImage::Properties() const {
    using C = TImage;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .add(platformProperties(commonControlProperties))
            .add(platformProperties({"AutoSize"}))
            .boolean("Center", &C::Center, &C::SetCenter, false)
            .boolean("IncrementalDisplay", &C::IncrementalDisplay, &C::SetIncrementalDisplay, false)
            .object("Picture", &C::Picture)
            .boolean("Proportional", &C::Proportional, &C::SetProportional, false)
            .boolean("Stretch", &C::Stretch, &C::SetStretch, false)
            .boolean("Transparent", &C::Transparent, &C::SetTransparent, false)
            .build();
    return table;
}

void TImage::Paint() {
    QPainter* painter = Canvas().painter();
    const QImage image = picture_->image();
    if (!painter || image.isNull())
        return;
    QSize size = image.size();
    const QSize client(Width(), Height());
    // Proportional alone only shrinks a picture that is too large; together with Stretch it also
    // enlarges a small one. Stretch alone fills the control and may distort. A 200 x 100 picture
    // in a 105 x 105 control becomes 105 x 52 when proportional, and centring then puts it at (0,
    // 26).
    if (stretch_ || (proportional_ && (size.width() > client.width() || size.height() > client.height())))
        size = proportional_ ? size.scaled(client, Qt::KeepAspectRatio) : client;
    const QPoint at = center_
                          ? QPoint((client.width() - size.width()) / 2, (client.height() - size.height()) / 2)
                          : QPoint(0, 0);
    painter->drawImage(QRect(at, size), image);
}

// ---------------------------------------------------------------- TShape

TShape::TShape(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
    pen_->OnChange = [this] { StyleChanged(); };
    brush_->OnChange = [this] { StyleChanged(); };
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() = default;

const PropertyTable& TShape::Properties() const {
    using C = TShape;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .add(platformProperties(commonControlProperties))
            .object("Brush", &C::Brush)
            .object("Pen", &C::Pen)
            .enumeration("Shape", &C::Shape, &C::SetShape,
                         {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"},
                         stRectangle)
            .build();
    return table;
}

void TShape::Paint() {
    TCanvas& canvas = Canvas();
    // The canvas draws with its own pen and brush, so the shape's are assigned to it at every
    // paint.
    canvas.Pen().Assign(*pen_);
    canvas.Brush().Assign(*brush_);
    const int p = pen_->Width();
    // Insets the box by half the pen so that a thick outline stays inside the control. At 65 x 65
    // a pen of 1 gives (0, 0, 65, 65), and a pen of 3 gives (1, 1, 63, 63).
    QRect box(p / 2, p / 2, Width() - p + 1, Height() - p + 1);
    // The equal-sided kinds take the shorter side and are centred along the longer one: a 65 x 41
    // box becomes 41 x 41 at x = 12.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        const int m = qMin(box.width(), box.height());
        box = QRect(box.left() + (box.width() - m) / 2, box.top() + (box.height() - m) / 2, m, m);
    }
    // The corner is a quarter of the shorter side, so 65 gives 16. The other calls take left plus
    // width as the far edge, because QRect::right() is one less.
    if (shape_ == stRoundRect || shape_ == stRoundSquare)
        canvas.Polygon(RoundedRectOutline(box, qMin(box.width(), box.height()) / 4));
    else if (shape_ == stEllipse || shape_ == stCircle)
        canvas.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    else
        canvas.Rectangle(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
}
