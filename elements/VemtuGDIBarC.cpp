/*
 * Draws a barcode inside an element rectangle of given size, on screen or at a print scale, with
 * optional readable text, add-on code and bearer bars. BuildBarList turns the code and settings
 * into bars_ and errorText_ ahead of time; DrawTo only reads them, so a changed code or setting
 * needs a rebuild before it shows. DrawTo computes a Layout and hands it to drawTexts,
 * drawBearerBars and drawBars in that order, because the first two take height away from the bars.
 * The registrations at the end connect the element to printing, data binding and the insertion
 * commands.
 */
#include "elements/VemtuGDIBarC.h"

#include "elements/BarcodeErrorText.h"
#include "elements/CodeErrors.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"
#include "platform/AnsiCodec.h"
#include "platform/FontSubstitutes.h"

#include <QPainter>
#include <cmath>

using namespace Gdiplus;

namespace {

// Rounded to the nearest integer, halves to even.
int nearest(double value) {
    return int(std::nearbyint(value));
}

// Symbologies whose bars and spaces share one module width.
bool hasFixedRatio(TStBarCodeType type) {
    // For these types SetBarToSpaceRatio stores 1 whatever value it is given.
    return type == bcInterleaved2of5 || type == bcCode11 || type == bcCode39 || type == bcCode93 ||
           type == bcCode128;
}

// Drops the first and last character, so "A12B" gives "12"; a text shorter than two characters
// gives an empty one.
QString withoutEnds(const QString& text) {
    return text.size() < 2 ? QString() : text.mid(1, text.size() - 2);
}

// Each control character becomes one blank, so the length does not change.
QString blankControls(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
    return text;
}

// The first characters of a UPC/EAN code, with the check digit when exactly it is missing,
// padded with "0".
QString withCheckDigit(const QString& code, int length, TStBarCodeType type) {
    // With length 12, "03600029145" has 11 digits and gains its check digit 2. "12345" is more
    // than one digit short, so it gets no check digit and is filled up to "123450000000". A longer
    // code is cut.
    QString line = code.left(length);
    if (line.size() == length - 1) {
        TStBarCodeSettings settings;
        settings.Type = type;
        try {
            line +=
                QString::number(StBarCode::ComputeCheckChars(AnsiCodec::fromUnicode(line), settings).first);
        } catch (const BarCodeError&) {
            // Reported when the code was set.
        }
    }
    return line.leftJustified(length, u'0');
}

// Code 128: controls and the backslash switches shown as blanks.
QString code128Line(const QString& code, bool extendedSyntax) {
    // One character goes out for each one read, so the line keeps the length of the code: "12\C34"
    // becomes "12", two blanks and "34".
    QString line;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // A null character marks the end of the code. A backslash in last place therefore matches
        // neither switch and is shown as it is.
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        if (extendedSyntax && c == u'\\' && !next.isNull() && QStringView(u"ABCabc").contains(next)) {
            line += QStringLiteral("  ");
            // The second character of the pair has been dealt with and must not be read again.
            ++i;
        } else if (extendedSyntax && c == u'\\' && next == u'\\') {
            line += QStringLiteral(" \\");
            ++i;
        } else {
            line += c.unicode() < 32 ? QChar(u' ') : c;
        }
    }
    return line;
}

// Measures the human-readable line: the platform's default canvas font (8 pt sans-serif,
// "Yg0" 13 pixels high), whatever the element's Font and the desktop's faces.
struct DefaultFontMetrics : TCanvas {
    DefaultFontMetrics() {
        Font().SetName(FontSubstitutes::defaultCanvasFamily());
        Font().SetSize(8);
    }
};

} // namespace

// Where the parts of the symbol go, in the coordinates of the layout rectangle.
struct TVemtuGDIBarCode::Layout {
    // The margin also leaves room above the bars for tall guards, which reach at most a tenth of
    // the bar height beyond the others.
    QRectF rect; // the element's rectangle (turned) less a tenth of its height at top and bottom
    // Width of one bar module; space is that of one space module. Both are in design pixels.
    double bar = 0;
    double space = 0;
    StBarCode::BarListWidths widths;
    double x0 = 0;
    // Top of the ordinary bars; drawBearerBars moves it down.
    int y0 = 0;
    // Height left for the bars; drawTexts and drawBearerBars reduce it.
    int barsH = 0;
    int textH = 0;
    int ext = 0; // how far tall guard bars reach beyond the others
    int q = 0;   // how far below the others the add-on bars start
};

TVemtuGDIBarCode::TVemtuGDIBarCode(QObject* owner, QWidget* stage) : TGraphicControl(owner, stage) {
    SetColor(Colors::clWhite);
    Font()->SetColor(Colors::clBlack);
    SetBounds(0, 0, 200, 75);
    SetCode(QStringLiteral("123456789012"));
}

const PropertyTable& TVemtuGDIBarCode::Properties() const {
    using C = TVemtuGDIBarCode;
    // BarCodeType stands before Code, so properties set in this order have the symbology in place
    // when SetCode picks the letter case.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .boolean("AddCheckChar", &C::AddCheckChar, &C::SetAddCheckChar)
            .enumeration("BarCodeType", &C::BarCodeType, &C::SetBarCodeType,
                         {"bcUPC_A", "bcUPC_E", "bcEAN_8", "bcEAN_13", "bcInterleaved2of5", "bcCodabar",
                          "bcCode11", "bcCode39", "bcCode93", "bcCode128"})
            .color("BarColor", &C::BarColor, &C::SetBarColor)
            .floating("BarToSpaceRatio", &C::BarToSpaceRatio, &C::SetBarToSpaceRatio)
            .integer("BarNarrowToWideRatio", &C::BarNarrowToWideRatio, &C::SetBarNarrowToWideRatio, 2)
            .floating("BarWidth", &C::BarWidth, &C::SetBarWidth)
            .boolean("BearerBars", &C::BearerBars, &C::SetBearerBars)
            .ansiString("Code", &C::Code, &C::SetCode)
            .enumeration("Code128Subset", &C::Code128Subset, &C::SetCode128Subset,
                         {"csCodeA", "csCodeB", "csCodeC"})
            .boolean("ExtendedSyntax", &C::ExtendedSyntax, &C::SetExtendedSyntax, false)
            .boolean("ShowCode", &C::ShowCode, &C::SetShowCode)
            .boolean("ShowGuardChars", &C::ShowGuardChars, &C::SetShowGuardChars)
            .ansiString("SupplementalCode", &C::SupplementalCode, &C::SetSupplementalCode)
            .boolean("TallGuardBars", &C::TallGuardBars, &C::SetTallGuardBars)
            .enumeration("MirrorType", &C::MirrorType, &C::SetMirrorType,
                         {"mtNone", "mtHorizontal", "mtVertical"}, mtNone)
            .floating("Zoom", &C::Zoom, &C::SetZoom)
            .enumeration("Angle", &C::Angle, &C::SetAngle, {"ba0", "ba90", "ba180", "ba270"}, ba0)
            .boolean("IsBrush", &C::IsBrush, &C::SetIsBrush, true)
            .ansiString("PreRemark", &C::PreRemark, &C::SetPreRemark)
            .add(platformProperties({"Align", "Color", "Enabled", "Font", "ParentColor", "ParentFont",
                                     "ParentShowHint", "ShowHint", "Visible"}))
            .build();
    return table;
}

// Code 39 has capital letters only, and Codabar start and stop letters are kept in lower case
// here. The case is fixed when the code is set, by the symbology of that moment.
void TVemtuGDIBarCode::SetCode(const QString& value) {
    if (barCodeType_ == bcCode39)
        SetCaption(value.toUpper());
    else if (barCodeType_ == bcCodabar)
        SetCaption(value.toLower());
    else
        SetCaption(value);
}

// A ratio of zero or less is ignored, since DrawTo divides by it.
void TVemtuGDIBarCode::SetBarToSpaceRatio(double value) {
    if (value <= 0)
        return;
    changeBars(barToSpaceRatio_, hasFixedRatio(barCodeType_) ? 1.0 : value);
}

// Zoom enlarges modules and text but leaves the element's rectangle alone. Values that are not
// positive are ignored.
void TVemtuGDIBarCode::SetZoom(float value) {
    if (value > 0)
        changeLook(zoom_, value);
}

void TVemtuGDIBarCode::TextChanged() {
    Invalidate();
    BuildBarList();
}

// BuildBarList does nothing while the element is loading, so this is where a loaded element gets
// its bars, from the complete set of properties. The base call comes first for that reason.
void TVemtuGDIBarCode::Loaded() {
    TGraphicControl::Loaded();
    BuildBarList();
    Invalidate();
}

// Collects the properties the encoder needs; BuildBarList adds the handler for invalid characters.
TStBarCodeSettings TVemtuGDIBarCode::settings() const {
    TStBarCodeSettings settings;
    settings.Type = barCodeType_;
    settings.AddCheckChar = addCheckChar_;
    settings.NarrowToWide = narrowToWide_;
    settings.Subset = code128Subset_;
    settings.ExtendedSyntax = extendedSyntax_;
    settings.SupplementalCode = AnsiCodec::fromUnicode(supplementalCode_);
    return settings;
}

// Leaves errorText_ empty when the bars can be drawn. DrawTo looks at that text before it touches
// bars_, so whatever the list holds after a failure is not shown.
void TVemtuGDIBarCode::BuildBarList() {
    if (IsLoading())
        return;
    errorText_.clear();
    if (Code().isEmpty()) {
        bars_.Clear();
        errorText_ = QLatin1String(CodeErrors::Empty);
        return;
    }
    TStBarCodeSettings barSettings = settings();
    // Keeps the first message only, however many characters are invalid. A BarCodeError thrown
    // later still replaces it.
    barSettings.OnInvalidCharacter = [this] {
        if (errorText_.isEmpty())
            errorText_ = QStringLiteral("InvalidCharacter.");
    };
    try {
        StBarCode::BuildBarList(AnsiCodec::fromUnicode(Code()), barSettings, bars_);
    } catch (const BarCodeError& error) {
        errorText_ = QString::fromStdString(error.what());
    }
}

// Gives the text printed under the bars, which can differ from the code by a check digit, padding
// or guard characters. bars_ is not consulted.
QString TVemtuGDIBarCode::ReadableLine() const {
    const QString code = Code();
    switch (barCodeType_) {
    case bcUPC_A:
        return withCheckDigit(code, 12, barCodeType_);
    case bcUPC_E:
        // Shows exactly six digits, cut or filled with zeros, and no check digit.
        return code.left(6).leftJustified(6, u'0');
    case bcEAN_8:
        return withCheckDigit(code, 8, barCodeType_);
    case bcEAN_13:
        return withCheckDigit(code, 13, barCodeType_);
    case bcInterleaved2of5:
        // Digits are encoded in pairs, so an odd count gets a leading zero: "12345" reads
        // "012345".
        return code.size() % 2 ? QLatin1Char('0') + code : code;
    case bcCodabar:
        // The guard characters are part of the code itself here, so hiding them means cutting off
        // both ends.
        return showGuardChars_ ? code : withoutEnds(code);
    case bcCode39: {
        QString line = code;
        // Missing asterisks are added first, so that "ABC" and "*ABC*" both end up as "*ABC*" and
        // cutting the ends cannot remove a real character.
        if (!line.startsWith(u'*'))
            line.prepend(u'*');
        if (!line.endsWith(u'*'))
            line.append(u'*');
        return showGuardChars_ ? line : withoutEnds(line);
    }
    case bcCode93:
        return blankControls(code);
    case bcCode128:
        return code128Line(code, extendedSyntax_);
    case bcCode11:
        break;
    }
    return code;
}

void TVemtuGDIBarCode::Paint() {
    DrawTo(Canvas(), 0, 0, 1.0f);
}

// Takes the position and all measures in design pixels; the page scale turns them into device
// units.
void TVemtuGDIBarCode::DrawTo(TCanvas& canvas, float x, float y, float scale) {
    if (Width() == 0 || Height() == 0)
        return;
    Graphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetPageScale(scale);
    if (isBrush_)
        graphics.FillRectangle(SolidBrush(ColorFrom(Color())), RectF(x, y, Width(), Height()));
    // Checked before the turn and the mirroring, so the message stays upright and readable at any
    // angle.
    if (!errorText_.isEmpty()) {
        drawError(graphics, RectF(x, y, Width(), Height()));
        return;
    }

    // At 90 or 270 degrees the layout swaps its sides: an element of 200 x 75 is laid out 75 wide
    // and 200 high, and the turn brings it back into the rectangle.
    const bool quarterTurn = angle_ == ba90 || angle_ == ba270;
    const int layoutWidth = quarterTurn ? Height() : Width();
    const int layoutHeight = quarterTurn ? Width() : Height();
    // The calls take effect on a point in reverse order: the layout's centre is moved to zero,
    // then mirrored, turned and moved to the element's centre. Changing the order would swing the
    // symbol out of its rectangle.
    graphics.TranslateTransform(x + Width() / 2.0f, y + Height() / 2.0f);
    graphics.RotateTransform(90.0f * int(angle_));
    if (mirrorType_ == mtHorizontal)
        graphics.ScaleTransform(-1, 1);
    else if (mirrorType_ == mtVertical)
        graphics.ScaleTransform(1, -1);
    graphics.TranslateTransform(-layoutWidth / 2.0f, -layoutHeight / 2.0f);

    Layout layout;
    // Whole-number arithmetic: a height of 75 gives a margin of 7 and leaves 61 for the layout.
    const int margin = layoutHeight * 10 / 100;
    layout.rect = QRectF(0, margin, layoutWidth, layoutHeight - 2 * margin);
    const double dpi = DesignPixelsPerInch;
    const double ratio = barToSpaceRatio_;
    // Printed modules are whole device dots, so that every bar of one width prints alike;
    // the screen keeps the design width.
    const auto wholeDots = [scale](double width) {
        // At scale 3 a width of 1.2 is 3.6 dots, rounded to 4, and comes back as 1.333 design
        // pixels. At least one dot remains.
        return scale == 1.0f ? width : std::max(1.0, std::round(width * scale)) / scale;
    };
    // BarWidth counts thousandths of an inch. The lower limits are a hundredth of an inch, one
    // pixel, and the ratio itself, which keeps the space, bar / ratio, at one pixel or more before
    // rounding.
    layout.bar = wholeDots(std::max({barWidth_ * zoom_ / 1000 * dpi, ratio, dpi * 0.01, 1.0}));
    layout.space = wholeDots(layout.bar / ratio);
    layout.widths = StBarCode::MeasureBarList(bars_, layout.bar, layout.space);
    const double total = layout.widths.total();
    // Centred when it fits: a total of 114 in 200 starts at 43. A wider symbol starts at the left
    // edge and runs over on the right.
    layout.x0 = layout.rect.width() > total ? (layout.rect.width() - total) / 2 : 0;
    layout.y0 = margin;
    layout.barsH = int(layout.rect.height());
    layout.textH = nearest(DefaultFontMetrics().TextHeight(QStringLiteral("Yg0")) * zoom_);
    // With text below, tall guards may use no more than the gap of a quarter text height, so they
    // do not run into the line.
    layout.ext = showCode_ ? std::min(layout.barsH * 10 / 100, layout.textH / 4) : layout.barsH * 10 / 100;
    layout.q = layout.barsH / 4;

    // The texts come first because they shorten the bars, then the bearer bars, which shorten them
    // again; drawBars needs the final values.
    if (showCode_)
        drawTexts(graphics, layout);
    if (barCodeType_ == bcInterleaved2of5 && bearerBars_)
        drawBearerBars(graphics, layout);
    drawBars(graphics, layout);
}

// A code that cannot be encoded shows as red text in place of the bars, saying why in the
// interface language.
void TVemtuGDIBarCode::drawError(Graphics& graphics, const RectF& box) const {
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    graphics.DrawString(BarcodeErrorText(errorText_), Gdiplus::Font::fromTFont(*Font()), box, format,
                        SolidBrush(ColorFrom(Colors::clRed)));
}

// Draws the readable line, the digits beside a UPC-A symbol and the add-on text, and reserves
// their room by changing the layout.
void TVemtuGDIBarCode::drawTexts(Graphics& graphics, Layout& layout) const {
    // Text sizes come from the default font, scaled by Zoom.
    const DefaultFontMetrics metrics;
    const Gdiplus::Font base = Gdiplus::Font::fromTFont(*Font());
    const Gdiplus::Font font(FontFamily(base.family()), base.emSize() * zoom_, base.style());
    const SolidBrush brush(ColorFrom(Font()->Color()));
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    const auto draw = [&](const QString& text, double left, double top, double right, double bottom) {
        graphics.DrawString(text, font, RectF(QPointF(left, top), QPointF(right, bottom)), format, brush);
    };

    QString line = ReadableLine();
    // A height of 61 with text 13 high loses 13 + 3 and leaves 45. ext and q are derived from the
    // bar height and have to be worked out again, here as 3 and 11.
    layout.barsH -= layout.textH + layout.textH / 4;
    layout.ext = std::min(layout.barsH * 10 / 100, layout.textH / 4);
    layout.q = layout.barsH / 4;

    // UPC-A puts its first digit left of the bars and, without an add-on, its last one right of them.
    if (barCodeType_ == bcUPC_A && !line.isEmpty()) {
        // The outer digits stand with their feet level with the ordinary bars, not with the line
        // below.
        const int bottom = layout.y0 + layout.barsH;
        const auto drawBeside = [&](const QString& digit, double left, double right) {
            draw(digit, left, bottom - metrics.TextHeight(digit) * zoom_, right, bottom);
        };
        const QString first = line.left(1);
        // The box is two digits wide and ends where the bars begin, so the centred digit keeps
        // some distance from them.
        drawBeside(first, nearest(layout.x0 - metrics.TextWidth(first) * 2 * zoom_), nearest(layout.x0));
        line.remove(0, 1);
        // "123456789012" is split into "1" on the left, "2345678901" below and "2" on the right.
        // With an add-on the last digit stays in the line, since the add-on takes the room at the
        // right.
        if (supplementalCode_.isEmpty() && !line.isEmpty()) {
            const QString last = line.right(1);
            const double mainEnd = layout.x0 + layout.widths.main;
            drawBeside(last, nearest(mainEnd), nearest(mainEnd + metrics.TextWidth(last) * 2 * zoom_));
            line.chop(1);
        }
    }
    if (!supplementalCode_.isEmpty()) {
        const int left = nearest(layout.x0 + layout.widths.main + layout.widths.blank);
        const int right = nearest(left + layout.widths.addOn);
        // The add-on text ends where the add-on bars begin: with y0 7, q 11 and text 13 high it
        // runs from 5 to 18, and the bars start at 18.
        const int top = layout.q + layout.y0 - layout.textH;
        // Left equals right when the add-on has no width, and then there is no box to draw in.
        if (top != layout.y0 + layout.barsH && left != right)
            draw(supplementalCode_, left, top, right, top + metrics.TextHeight(supplementalCode_) * zoom_);
    }
    // The line fills what drawTexts took from the bars: in a layout from 7 to 68 with bars of 45
    // it starts at 55 and has 13 pixels. The remark is centred together with the code.
    draw(preRemark_ + line, layout.rect.left(), layout.rect.top() + layout.barsH + layout.textH / 4,
         layout.rect.right(), layout.rect.bottom());
}

void TVemtuGDIBarCode::drawBearerBars(Graphics& graphics, Layout& layout) const {
    // Each bearer bar is three bar modules thick. With bar 2 that is 6, so bars of 45 from y = 7
    // shrink to 33 from y = 13; the bearers cover 7 to 13 and 46 to 52, and the outer height stays
    // the same.
    const int a = nearest(layout.bar * 3);
    layout.barsH -= 2 * a;
    const SolidBrush brush(ColorFrom(Font()->Color()));
    const double width = layout.widths.total() + layout.bar;
    graphics.FillRectangle(brush, RectF(layout.x0 - layout.bar, layout.y0, width, a));
    graphics.FillRectangle(brush, RectF(layout.x0 - layout.bar, layout.y0 + layout.barsH + a, width, a));
    layout.y0 += a;
}

// Walks the list from x0 and adds up the same module widths that DrawTo measured. Kind is a set of
// flags, so the order of the tests matters.
void TVemtuGDIBarCode::drawBars(Graphics& graphics, const Layout& layout) const {
    QList<RectF> rects;
    double x = layout.x0;
    for (const TStBarData& bar : bars_.bars()) {
        if (bar.Kind & bkSpace) {
            x += bar.Modules * layout.space;
            continue;
        }
        const double width = bar.Modules * layout.bar;
        // Tested before ordinary bars, which also accept guards: with TallGuardBars off a guard
        // falls through and is drawn at normal height. A tall one reaches ext beyond the others at
        // both ends.
        if ((bar.Kind & bkGuard) && tallGuardBars_)
            rects.append(RectF(x, layout.y0 - layout.ext, width, layout.barsH + 2 * layout.ext));
        else if (bar.Kind & (bkBar | bkGuard))
            rects.append(RectF(x, layout.y0, width, layout.barsH));
        else if (bar.Kind & bkThreeQuarterBar)
            rects.append(RectF(x, layout.y0 + layout.q, width, layout.barsH - layout.q));
        // An entry with none of the tested flags draws nothing but still takes up its width.
        x += width;
    }
    graphics.FillRectangles(SolidBrush(ColorFrom(barColor_)), rects);
}

namespace {

// SetCode, not SetCaption, takes the bound value, so the letter case follows the symbology.
// Without a bound value the designed code is used.
void bindGDIBarCode(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    auto& barCode = static_cast<TVemtuGDIBarCode&>(clone);
    const auto& design = static_cast<const TVemtuGDIBarCode&>(designed);
    barCode.SetCode(ElementPrinting::BoundText(barCode.Hint(), values).value_or(design.Code()));
}

// A code that cannot be encoded leaves its place on the card empty.
void paintGDIBarCode(TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
    // DrawTo would print the background and the red message, so it is not called at all.
    if (static_cast<TVemtuGDIBarCode&>(element).ErrorText().isEmpty())
        ElementPrinting::DrawToHook<TVemtuGDIBarCode>()(element, device, place);
}

// Registers during static initialisation. codeError passes on the text from the last BuildBarList;
// nothing is encoded again.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuGDIBarCode>(
    {.paint = paintGDIBarCode, .bind = bindGDIBarCode, .codeError = [](TGraphicControl& element) {
         return static_cast<TVemtuGDIBarCode&>(element).ErrorText();
     }});

void drawPaletteIcon(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(IconDrawing::ink);
    double x = 1.5;
    // Each bar begins 0.8 after the right edge of the one before: the first at 1.5, the second at
    // 3.3.
    for (const double width : {1.0, 2.0, 1.0, 1.0, 2.5, 1.0, 1.5, 1.0, 2.0, 1.0}) {
        p.drawRect(QRectF(x, 2, width, 12));
        x += width + 0.8;
    }
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuGDIBarCode>({
    .namePrefix = "xBarCode",
    .palettePosition = 9,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsBarCode",
    .hintText = "插入一维条码",
    .freeLayoutCopies = true,
    .freeLayoutRow =
        TFreeLayoutRow{.kindKey = "BarCode", .kindText = "条码", .showsText = true, .typed = true},
    .takesFont = true,
    .insertion = {.command = "MInsertBarCode2",
                  .setUp =
                      [](TGraphicControl& e, const TNewElement& n) {
                          // Unlike TVemtuBarCode, the element keeps the size given here, and the
                          // symbol is centred inside it.
                          static_cast<TVemtuGDIBarCode&>(e).SetCode("12345");
                          e.SetBounds(n.at.x(), n.at.y(), 200, 75);
                      }},
});

} // namespace
