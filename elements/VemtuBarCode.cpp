/*
 * Draws a one-dimensional barcode with its label and registers the element for insertion, printing
 * and data binding. Paint and DrawTo share one path: encode turns the caption into a Layout of
 * modules and design-pixel measures, turnedBox finds the box that the turned symbol fills, and
 * drawLayout puts down background, bars and label through a Painter. encode also writes ratio_ and
 * label_ into the element, and the label is drawn from label_, so it must run before drawLayout.
 * Only Paint resizes the element or shows an error text; DrawTo does neither and reports a failure
 * to its caller.
 */
#include "elements/VemtuBarCode.h"

#include "elements/BarcodeErrorText.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "platform/GdiPlus.h"

#include <QPainter>
#include <cmath>

using namespace Gdiplus;
using namespace ClassicBarcode;

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int nearest(double value) {
    return int(std::nearbyint(value));
}

// The three guard patterns of an EAN-13 module string reach below the other bars.
bool isLongGuard(TBarcodeType type, int position) {
    // Positions count from 1. An EAN-13 symbol has 3 + 24 + 5 + 24 + 3 = 59 bars and spaces, so
    // the end guards take 1 to 3 and 57 to 59 and the middle one 28 to 32. The spaces inside a
    // guard match as well.
    return type == bcCodeEAN13 && ((position >= 1 && position <= 3) || (position >= 28 && position <= 32) ||
                                   (position >= 57 && position <= 59));
}

constexpr int LongGuardExtra = 9;

} // namespace

// What one encoding gives: the symbol and its measures in design pixels.
struct TVemtuBarCode::Layout {
    ClassicBarcode::Symbol symbol;
    ClassicBarcode::WidthClasses widths{};
    // Sum of the module widths alone; width adds the 10 pixel margin on either side.
    int barsWidth = 0;
    bool longGuard = false;
    int width = 0;
    int height = 0;
};

// Fills in the element's turned frame, design pixels scaled per axis to device pixels.
struct TVemtuBarCode::Painter {
    // The origin is rounded to a whole device pixel, so that modules of whole width stay on pixel
    // edges when the element is not turned. The shift comes before the turn, which makes the
    // symbol turn about that origin.
    Painter(TCanvas& canvas, QPointF origin, int angle, double scaleX, double scaleY)
        : graphics(canvas), sx(scaleX), sy(scaleY) {
        graphics.SetPageUnit(UnitPixel);
        graphics.TranslateTransform(REAL(std::round(origin.x())), REAL(std::round(origin.y())));
        graphics.RotateTransform(REAL(angle));
    }
    void fillDevice(TColor color, double x, double y, double width, double height) {
        graphics.FillRectangle(SolidBrush(ColorFrom(color)), RectF(x, y, width, height));
    }
    // Scales by hand rather than through the transform, so that drawBars can round widths in
    // device pixels and pass them on unscaled.
    void fill(TColor color, double x, double y, double width, double height) {
        fillDevice(color, x * sx, y * sy, width * sx, height * sy);
    }
    Graphics graphics;
    double sx;
    double sy;
};

TVemtuBarCode::TVemtuBarCode(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), font_(std::make_unique<TFont>()) {
    // This font is separate from the control's own, so its changes have to be passed on here.
    font_->OnChange = [this] { StyleChanged(); };
    TGraphicControl::SetCaption(QStringLiteral("1234567890"));
}

const PropertyTable& TVemtuBarCode::Properties() const {
    using C = TVemtuBarCode;
    // Built once, on the first call, and shared by all elements of the class.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .floating("Ratio", &C::Ratio, &C::SetRatio)
            .integer("Modul", &C::Modul, &C::SetModul)
            .enumeration("LableAlign", &C::LableAlign, &C::SetLableAlign, {"laLeft", "laCenter", "laRight"})
            .object("Font", &C::Font)
            .color("BarColor", &C::BarColor, &C::SetBarColor)
            .color("Color", &C::Color, &C::SetColor, Colors::clWhite)
            .color("LabelBgColor", &C::LabelBgColor, &C::SetLabelBgColor)
            .ansiString("Caption", &C::Caption, &C::SetCaption)
            .enumeration("BarCodeType", &C::BarCodeType, &C::SetBarCodeType,
                         ClassicBarcode::TypeIdentifiers(), bcCode39)
            .boolean("Checksum", &C::Checksum, &C::SetChecksum, false)
            .integer("BarCodeAngle", &C::BarCodeAngle, &C::SetBarCodeAngle)
            .ansiString("BarLabel", &C::BarLabel, &C::SetBarLabel)
            .boolean("BarShowLabel", &C::BarShowLabel, &C::SetBarShowLabel)
            .enumeration("CheckSumMethod", &C::CheckSumMethod, &C::SetCheckSumMethod,
                         {"csmNone", "csmModulo10"}, csmModulo10)
            .integer("BarWidth", &C::BarWidth, &C::SetBarWidth)
            .integer("BarHeight", &C::BarHeight, &C::SetBarHeight)
            .boolean("Transparent", &C::Transparent, &C::SetTransparent)
            .add(platformProperties({"Anchors", "DragCursor", "DragKind", "DragMode", "Constraints",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

// A value out of range is ignored and the old one stays. drawBars and drawLabel divide by modul_,
// so it must not become 0.
void TVemtuBarCode::SetModul(int value) {
    if (value >= 1 && value <= 49)
        Store(modul_, value);
}

// A stream holds the caption before the symbology: it is read back as it was written.
void TVemtuBarCode::SetCaption(const QString& value) {
    // While loading, barCodeType_ may still be the default bcCode39; upper-casing then would turn
    // the "abc" of a Code 128 element into "ABC" for good.
    if (value != Caption())
        TGraphicControl::SetCaption(barCodeType_ == bcCode39 && !IsLoading() ? value.toUpper() : value);
}

// Fills the layout and returns true when there is something to draw. A false result has two
// meanings, told apart by symbol.ok(): the text could not be encoded, or it is a placeholder. On
// failure label_ keeps its earlier value.
bool TVemtuBarCode::encode(Layout& layout) {
    ratio_ = barWidth_ / 16.0;
    // A caption that begins with "[" is a placeholder: nothing is encoded, and the symbol stays
    // without an error.
    if (Caption().startsWith(u'['))
        return false;
    ratio_ = ClassicBarcode::RatioInRange(barCodeType_, ratio_);
    layout.widths = ClassicBarcode::ClassesFor(barCodeType_, modul_, ratio_);
    layout.symbol = ClassicBarcode::Encode(Caption(), barCodeType_, checksum_, checkSumMethod_);
    if (!layout.symbol.ok())
        return false;
    for (int i = 0; i < layout.symbol.modules.size(); ++i) {
        const int code = layout.symbol.modules[i].unicode();
        // A module character holds both kind and width class: from "0" a space, from "5" a bar,
        // from "A" a short bar. "7" is thus a bar of class 2 and "B" a short bar of class 1.
        // drawBars decodes the same way, so the two must change together.
        layout.barsWidth += layout.widths[code >= 'A' ? code - 'A' : code >= '5' ? code - '5' : code - '0'];
        layout.longGuard = layout.longGuard || isLongGuard(barCodeType_, i + 1);
    }
    label_ = barLabel_ + layout.symbol.text;
    layout.width = layout.barsWidth + 20;
    if (barShowLabel_) {
        // The label is measured on the element's own canvas whatever the target is, so the layout
        // stays in design pixels.
        Canvas().Font().Assign(*font_);
        layout.height = Canvas().TextHeight(label_) + barHeight_ + 8;
    } else {
        // Bars of 32 give a height of 40, or 49 with long guards: 4 pixels above, 32 + 9 of guard
        // and 4 below.
        layout.height = barHeight_ + (layout.longGuard ? 8 + LongGuardExtra : 8);
    }
    return true;
}

QString TVemtuBarCode::ErrorText() {
    Layout layout;
    encode(layout);
    return layout.symbol.error;
}

// The box (0, 0, width, height) turned clockwise about its top left corner, corners rounded.
QRect TVemtuBarCode::turnedBox(int width, int height) const {
    if (barCodeAngle_ == 0)
        return QRect(0, 0, width, height);
    QTransform turn;
    turn.rotate(barCodeAngle_);
    // The zeros stand for the top left corner, which the turn leaves in place, so only the three
    // other corners are mapped.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const QPointF corner : {QPointF(width, 0), QPointF(0, height), QPointF(width, height)}) {
        const QPointF p = turn.map(corner);
        left = std::min(left, nearest(p.x()));
        top = std::min(top, nearest(p.y()));
        right = std::max(right, nearest(p.x()));
        bottom = std::max(bottom, nearest(p.y()));
    }
    // QRect takes its last pixel inclusively, hence the - 1. A box of 100 x 50 turned by 90
    // degrees covers x from -50 to 0 and y from 0 to 100, giving left -50, width 50 and height
    // 100.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TVemtuBarCode::Paint() {
    Layout layout;
    if (!encode(layout)) {
        // A placeholder leaves the canvas untouched; an encoding error is shown at the element's
        // present size.
        if (!layout.symbol.ok())
            drawError(layout.symbol.error);
        return;
    }
    const QRect box = turnedBox(layout.width, layout.height);
    // The bounds are set only when the size differs, so repainting an unchanged barcode does not
    // move or resize anything.
    if (box.width() != Width() || box.height() != Height())
        SetBounds(Left(), Top(), box.width(), box.height());
    // Shifting by the negated box corner brings the turned symbol inside the element: a box that
    // starts at -50 puts the origin at x = 50.
    drawLayout(Canvas(), layout, QPointF(-box.left(), -box.top()), 1, 1);
}

bool TVemtuBarCode::DrawTo(TCanvas& canvas, int x, int y, int offsetX, int offsetY, double scaleX,
                           double scaleY) {
    Layout layout;
    // A placeholder counts as success although nothing is drawn.
    if (!encode(layout))
        return layout.symbol.ok();
    const QRect box = turnedBox(layout.width, layout.height);
    // For x = 10, a box starting at -50, scale 2 and offset 5 the origin is (10 + 50) * 2 - 5 =
    // 115 device pixels.
    const QPointF origin((x - box.left()) * scaleX - offsetX, (y - box.top()) * scaleY - offsetY);
    drawLayout(canvas, layout, origin, scaleX, scaleY);
    return true;
}

void TVemtuBarCode::drawLayout(TCanvas& canvas, const Layout& layout, QPointF origin, double scaleX,
                               double scaleY) const {
    Painter painter(canvas, origin, barCodeAngle_, scaleX, scaleY);
    const int barArea = barHeight_ + 8;
    // With a label the background has two parts, the bar area in color_ and the strip below it in
    // labelBgColor_. Both go down before the bars, because long EAN-13 guards reach into the
    // strip.
    if (!transparent_ && barShowLabel_) {
        painter.fill(color_, 0, 0, layout.width, barArea);
        painter.fill(labelBgColor_, 0, barArea, layout.width, layout.height - barArea);
    } else if (!transparent_) {
        painter.fill(color_, 0, 0, layout.width, layout.height);
    }
    drawBars(painter, layout);
    if (barShowLabel_)
        drawLabel(painter, layout);
}

// Each module as a whole number of device pixels, the narrow width the unit of the others so
// that the wide/narrow ratio stays exact; short (POSTNET) bars stand on the baseline. The bars
// are filled as one path, and so are the spaces.
void TVemtuBarCode::drawBars(Painter& painter, const Layout& layout) const {
    // With modul_ 2 and scale 1.3 the narrow width 2.6 becomes 3 and the unit 1.5, so a wide
    // module of 4 becomes 6 and the ratio stays 2. Rounding each by itself would give 3 and 5. The
    // lower limit of 1 keeps narrow bars from vanishing at small scales.
    const double unit = std::max(1.0, std::round(modul_ * painter.sx)) / modul_;
    double x = std::round(10 * painter.sx);
    const double top = 4 * painter.sy;
    GraphicsPath bars(FillModeWinding);
    GraphicsPath spaces(FillModeWinding);
    for (int i = 0; i < layout.symbol.modules.size(); ++i) {
        const int code = layout.symbol.modules[i].unicode();
        const bool shortBar = code >= 'A';
        const bool bar = shortBar || code >= '5';
        const int widthClass = shortBar ? code - 'A' : bar ? code - '5' : code - '0';
        const double width = std::round(layout.widths[widthClass] * unit);
        const int height = (shortBar ? barHeight_ * 2 / 5 : barHeight_) +
                           (isLongGuard(barCodeType_, i + 1) ? LongGuardExtra : 0);
        // With barHeight_ 32 a short bar is 32 * 2 / 5 = 12 high and starts 20 lower, so it ends
        // level with the full bars.
        const double y = shortBar ? top + (barHeight_ - height) * painter.sy : top;
        (bar ? bars : spaces).AddRectangle(RectF(x, y, width, height * painter.sy));
        x += width;
    }
    if (!transparent_)
        painter.graphics.FillPath(SolidBrush(ColorFrom(color_)), spaces);
    painter.graphics.FillPath(SolidBrush(ColorFrom(barColor_)), bars);
}

void TVemtuBarCode::drawLabel(Painter& painter, const Layout& layout) const {
    const Gdiplus::Font base = Gdiplus::Font::fromTFont(*font_);
    const Gdiplus::Font font(FontFamily(base.family()), REAL(base.emSize() * painter.sx), base.style());
    const SolidBrush brush(ColorFrom(font_->Color()));
    const StringFormat format;
    const auto draw = [&](const QString& text, double x, double y) {
        painter.graphics.DrawString(text, font, PointF(x * painter.sx, y * painter.sy), format, brush);
    };
    // Text is measured unscaled, at design size; draw scales the finished positions.
    TCanvas metrics;
    metrics.Font().Assign(*font_);
    const QString text = layout.symbol.text;
    if (barCodeType_ == bcCodeEAN13) {
        const int half = layout.barsWidth / 2;
        const int guard = int(std::floor(double(layout.widths[1]) / modul_ * 3 / 2));
        // Centres six digits in one half of the symbol, less the guard. Bars 95 wide give half 47;
        // with guard 3 and six zeros 36 wide the indent is 4, so the groups start at 17 and 61.
        const int indent = (half - guard - metrics.TextWidth(QStringLiteral("000000"))) / 2;
        // Three pixels higher than other labels, which sets the digits between the long guards.
        // The digits come from the symbol text, so BarLabel is not shown here.
        const int y = barHeight_ + 5;
        draw(text.left(1), 0, y);
        draw(text.mid(1, 6), indent + guard + 10, y);
        draw(text.mid(7, 6), indent + half + 10, y);
        return;
    }
    const int labelWidth = metrics.TextWidth(label_);
    // For a width of 120 and a label of 60 the start is 10, 30 or 50.
    const int x = lableAlign_ == laLeft     ? 10
                  : lableAlign_ == laCenter ? (layout.width - labelWidth) / 2
                                            : layout.width - labelWidth - 10;
    draw(label_, x, barHeight_ + 8);
}

// A text that cannot be encoded shows as red text on white in the element's box, saying why
// in the interface language.
void TVemtuBarCode::drawError(const QString& error) {
    QPainter* painter = Canvas().painter();
    if (!painter)
        return;
    // The canvas painter is shared with later drawing, so the pen and font set here must be
    // undone.
    painter->save();
    painter->fillRect(QRect(0, 0, Width(), Height()), Qt::white);
    painter->setPen(Qt::red);
    painter->setFont(font_->toQFont());
    painter->drawText(QRect(0, 0, Width(), Height()), Qt::AlignCenter | Qt::TextWrapAnywhere,
                      BarcodeErrorText(error));
    painter->restore();
}

namespace {

// The card's place, which may fall between design pixels, goes into the device offsets.
void printBarCode(TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
    const double x = place.x0 + element.Left();
    const double y = place.y0 + element.Top();
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    // The fraction lost by floor returns through the offset. At x = 10.25, scale 4 and ox 0, left
    // is 10 and the offset -1, so DrawTo arrives at 10 * 4 + 1 = 41, the same as 10.25 * 4.
    static_cast<TVemtuBarCode&>(element).DrawTo(
        device, left, top, int(std::lround(place.ox - (x - left) * place.sx)),
        int(std::lround(place.oy - (y - top) * place.sy)), place.sx, place.sy);
}

// The clone's hint selects the bound value; without one the designed caption is used. Going
// through SetCaption keeps Code 39 text in upper case.
void bindBarCode(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    auto& barcode = static_cast<TVemtuBarCode&>(clone);
    barcode.SetCaption(ElementPrinting::BoundText(barcode.Hint(), values).value_or(designed.Caption()));
}

// The initialiser does the registering during static initialisation; the variable itself is not
// read.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuBarCode>(
    {.paint = printBarCode, .bind = bindBarCode, .codeError = [](TGraphicControl& element) {
         return static_cast<TVemtuBarCode&>(element).ErrorText();
     }});

// The symbology is set before the caption, because SetCaption chooses the case by it. The size of
// 200 x 75 lasts until the first successful Paint fits the element to its barcode.
void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    auto& barcode = static_cast<TVemtuBarCode&>(element);
    barcode.SetBarCodeType(ClassicBarcode::bcCode39);
    barcode.SetCaption("12345");
    barcode.SetBarLabel({});
    barcode.SetBounds(n.at.x(), n.at.y(), 200, 75);
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuBarCode>({
    .namePrefix = "xBarCode",
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "BarCode",
                                    .kindText = "条码",
                                    .showsText = true,
                                    .typed = true,
                                    .iconClass = "TVemtuGDIBarCode"},
    .takesFont = true,
    .commandFont = [](TGraphicControl& e) { return static_cast<TVemtuBarCode&>(e).Font(); },
    .insertion = {.command = "MInsertBarCode1", .setUp = setUpInserted},
});

} // namespace
