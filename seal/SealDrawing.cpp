/*
 * Draws a seal from settings held in millimetres onto a square canvas and derives smaller pictures
 * from it. Draw fixes the seal's corner and bounds, then paints the centre box, outline, symbol
 * and glyphs and frosts the result, with every step working on the same canvas. The three text
 * layouts return positioned glyphs and paint nothing themselves, but some of their rows start at
 * the corner left by the last Draw. Reduced shrinks the canvas, Output cuts the seal out of a
 * processed preview, and SizeText reports the bounds of the last Draw.
 */
#include "seal/SealDrawing.h"

#include "platform/Multilanguage.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180;

// Rounds halves to even; far-off values are held at a size the canvas never reaches.
int roundEven(double value) {
    // NaN would pass through clamp unchanged and has no integer value, so it is caught first. In
    // the default rounding mode lrint turns 2.5 into 2 and 3.5 into 4.
    if (std::isnan(value))
        return 0;
    return int(std::lrint(std::clamp(value, -1e8, 1e8)));
}

double sinDegrees(double degrees) {
    return std::sin(degrees * DegreesToRadians);
}

double cosDegrees(double degrees) {
    return std::cos(degrees * DegreesToRadians);
}

QString sealText(const QString& text) {
    // Trimming has to come first: ToFullWidth turns a blank into U+FF00, which trimmed no longer
    // takes for white space. Inner blanks stay and keep their place in the spacing.
    return SealDrawing::ToFullWidth(text.trimmed());
}

// The glyph top sits this far above the baseline, in ems: the ideographic em box.
constexpr double EmAscent = 0.88;

} // namespace

// Fetches the values by name through two callbacks, so the source can be anything that knows the
// names. DrawStyle, Color and Symbol are not fetched here and are left to the caller.
SealSettings SealSettings::Read(const std::function<double(const QString&)>& number,
                                const std::function<QString(const QString&)>& text) {
    SealSettings s;
    // Styles and slider positions arrive as doubles too. Rounding makes 0.9999 select item 1,
    // where a plain cast would give 0.
    const auto index = [&](const char* name) { return roundEven(number(QLatin1String(name))); };
    struct Length {
        const char* name;
        double SealSettings::*field;
    };
    // Pairs each name with the member it fills; a length without a row here is not filled by Read.
    static const Length lengths[] = {
        {"SPE_W", &SealSettings::SPE_W},
        {"PLAN_H", &SealSettings::PLAN_H},
        {"PLAN_W", &SealSettings::PLAN_W},
        {"SPE_STAR", &SealSettings::SPE_STAR},
        {"SPB_H", &SealSettings::SPB_H},
        {"SPB_W", &SealSettings::SPB_W},
        {"SPB_L", &SealSettings::SPB_L},
        {"SPB_T", &SealSettings::SPB_T},
        {"CL_LW", &SealSettings::CL_LW},
        {"CL_JJ", &SealSettings::CL_JJ},
        {"CL_H", &SealSettings::CL_H},
        {"CL_W", &SealSettings::CL_W},
        {"CL_L", &SealSettings::CL_L},
        {"CL_T", &SealSettings::CL_T},
        {"F1_H", &SealSettings::F1_H},
        {"F1_W", &SealSettings::F1_W},
        {"SPE_F_H", &SealSettings::SPE_F_H},
        {"SPE_F_W", &SealSettings::SPE_F_W},
        {"SPE_F_R", &SealSettings::SPE_F_R},
        {"SPE_F_B", &SealSettings::SPE_F_B},
        {"SPE_JD", &SealSettings::SPE_JD},
        {"F1_L", &SealSettings::F1_L},
        {"F1_T", &SealSettings::F1_T},
        {"SPE_F2_XW", &SealSettings::SPE_F2_XW},
        {"SPE_F2_H", &SealSettings::SPE_F2_H},
        {"SPE_F2_W", &SealSettings::SPE_F2_W},
        {"SPE_F2_L", &SealSettings::SPE_F2_L},
        {"SPE_F2_T", &SealSettings::SPE_F2_T},
        {"CODE_HEIGHT", &SealSettings::CODE_HEIGHT},
        {"CODE_WIDTH", &SealSettings::CODE_WIDTH},
        {"CODE_H", &SealSettings::CODE_H},
        {"CODE_W", &SealSettings::CODE_W},
        {"CODE_WT", &SealSettings::CODE_WT},
        {"CODE_R", &SealSettings::CODE_R},
        {"CODE_JD", &SealSettings::CODE_JD},
        {"CODE_L", &SealSettings::CODE_L},
        {"CODE_T", &SealSettings::CODE_T},
    };
    for (const Length& length : lengths)
        s.*length.field = number(QLatin1String(length.name));
    s.CB_Style = index("CB_Style");
    s.CB_F1_Style = index("CB_F1_Style");
    s.Code_Style = index("Code_Style");
    s.TB_MS = index("TB_MS");
    s.TB_Block = index("TB_Block");
    s.LE_TXT = text("LE_TXT");
    s.FontD = text("FontD");
    s.SPE_TXT_2 = text("SPE_TXT_2");
    s.FontD2 = text("FontD2");
    s.TXT_Code = text("TXT_Code");
    s.Font_Code = text("Font_Code");
    return s;
}

// The texture and the later frost offsets come from the same generator, so a seed repeats a
// picture only when the same sequence of draws follows.
SealDrawing::SealDrawing(double k, quint32 seed) : k_(k), random_(seed) {
    canvas_ = QImage(CanvasSize, CanvasSize, QImage::Format_RGB32);
    canvas_.fill(WindowColor);
    texture_ = QImage(PreviewSize, PreviewSize, QImage::Format_RGB32);
    for (int y = 0; y < PreviewSize; ++y)
        for (int x = 0; x < PreviewSize; ++x)
            texture_.setPixel(x, y, random_.bounded(100) < 76 ? 0xFF000000 : 0xFFFFFFFF);
}

int SealDrawing::u(double millimetres) const {
    return roundEven(units(millimetres));
}

// Halves before rounding, so twice h can differ from u by one: 45 units give h = 22 but u = 45.
// Code that needs a far edge therefore adds u to the near edge instead of adding h to the centre.
int SealDrawing::h(double millimetres) const {
    return roundEven(units(millimetres) / 2);
}

// Shifts codes up to 128 by 0xFEE0, so A (U+0041) becomes U+FF21. Other characters, ideographs
// among them, stay as they are, and a second call changes nothing more.
QString SealDrawing::ToFullWidth(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c.unicode() <= 128)
            c = QChar(c.unicode() + 0xFEE0);
    return result;
}

// Returns the ten corners in order round the star, tips and notches alternating, with one tip
// straight up. Only one side is computed and the other mirrored at x, so rounding cannot make the
// star lopsided.
QPolygon SealDrawing::StarPoints(int x, int y, int radius) {
    const double R = radius;
    // Radius of the notches, about 0.382 R, at which the edges of opposite arms lie on one line. R
    // = 100 gives r = 38.2, the left tip at (-95, -31) and the notch beside it at (-22, -31) from
    // the centre.
    const double r = R * sinDegrees(18) / sinDegrees(54);
    const QPoint p1(roundEven(x - R * cosDegrees(18)), roundEven(y - R * sinDegrees(18)));
    const QPoint p2(roundEven(x - r * cosDegrees(54)), p1.y());
    const QPoint p3(x, roundEven(y - R));
    const QPoint p6(roundEven(x + r * cosDegrees(18)), roundEven(y + r * sinDegrees(18)));
    const QPoint p7(roundEven(x + R * cosDegrees(54)), roundEven(y + R * sinDegrees(54)));
    const QPoint p8(x, roundEven(y + r));
    const auto mirror = [x](const QPoint& p) { return QPoint(2 * x - p.x(), p.y()); };
    return QPolygon({p1, p2, p3, mirror(p2), mirror(p1), p6, p7, p8, mirror(p7), mirror(p6)});
}

// The order matters: the centre box blanks out its gap with the background colour and would erase
// anything painted before it, while the frost has to come last to speckle everything.
void SealDrawing::Draw(const SealSettings& s) {
    left0_ = Centre - h(s.PLAN_W);
    top0_ = Centre - h(s.PLAN_H);
    // The pen is centred on the outline, so half its width falls outside; growing by the full
    // width keeps the whole line within the bounds.
    const int grow = u(s.SPE_W);
    output_.setCoords(left0_ - grow, top0_ - grow, left0_ + u(s.PLAN_W) + grow, top0_ + u(s.PLAN_H) + grow);
    canvas_.fill(WindowColor);
    drawCentreBox(s);
    drawOutline(s);
    drawSymbol(s);
    for (const SealGlyph& glyph : Glyphs(s))
        drawGlyph(glyph, s.Color);
    frost(s);
}

void SealDrawing::drawCentreBox(const SealSettings& s) {
    // A gap as wide as the box would leave nothing to see, so such a box is skipped.
    if (s.CL_LW <= 0 || s.CL_W <= s.CL_JJ)
        return;
    const QPoint centre(Centre + u(s.CL_L), Centre + u(s.CL_T));
    QPainter painter(&canvas_);
    painter.setPen(QPen(s.Color, u(s.CL_LW), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRect(QRect(QPoint(centre.x() - h(s.CL_W), centre.y() - h(s.CL_H)),
                           QPoint(centre.x() + h(s.CL_W), centre.y() + h(s.CL_H)))
                         .adjusted(0, 0, -1, -1));
    if (s.CL_JJ > 0) {
        // The blanked strip runs a full line width beyond the top and bottom sides, enough to cut
        // through both of them.
        const int reach = u(s.CL_LW) + h(s.CL_H);
        painter.fillRect(QRect(QPoint(centre.x() - h(s.CL_JJ), centre.y() - reach),
                               QPoint(centre.x() + h(s.CL_JJ), centre.y() + reach))
                             .adjusted(0, 0, -1, -1),
                         QColor::fromRgb(WindowColor));
    }
}

void SealDrawing::drawOutline(const SealSettings& s) {
    if (s.SPE_W <= 0)
        return;
    QPainter painter(&canvas_);
    painter.setPen(QPen(s.Color, u(s.SPE_W), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int right = left0_ + u(s.PLAN_W);
    const int bottom = top0_ + u(s.PLAN_H);
    // QRect counts both corner points as inside, so the 1 is taken off to make the box exactly
    // u(PLAN_W) by u(PLAN_H).
    const QRect box(QPoint(left0_, top0_), QPoint(right - 1, bottom - 1));
    switch (s.DrawStyle) {
    case 0:
    case 1:
        painter.drawEllipse(box);
        break;
    case 2:
    case 3:
        painter.drawRect(box);
        break;
    case 4:
        painter.drawPolygon(QPolygon(
            {QPoint(Centre, top0_), QPoint(left0_, Centre), QPoint(Centre, bottom), QPoint(right, Centre)}));
        break;
    case 5:
        painter.drawPolygon(QPolygon({QPoint(left0_, top0_), QPoint(right, top0_), QPoint(Centre, bottom)}));
        break;
    default:
        break;
    }
}

void SealDrawing::drawSymbol(const SealSettings& s) {
    QPainter painter(&canvas_);
    if (s.CB_Style == 0) {
        // Combines the star with the canvas bit by bit: on white it shows its own colour, and on
        // lines of the same colour it changes nothing.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.setPen(QPen(s.Color, 1));
        painter.setBrush(s.Color);
        painter.drawPolygon(StarPoints(left0_ + h(s.PLAN_W), top0_ + h(s.PLAN_H), h(s.SPE_STAR)));
    } else if (s.CB_Style == 1 && !s.Symbol.isNull()) {
        painter.drawImage(
            QRect(Centre + u(s.SPB_L) - h(s.SPB_W), Centre + u(s.SPB_T) - h(s.SPB_H), u(s.SPB_W), u(s.SPB_H)),
            s.Symbol);
    }
}

void SealDrawing::drawGlyph(const SealGlyph& glyph, const QColor& color) {
    // A blank's full-width form (U+FF00) is no character: fonts would draw a box.
    if (glyph.Height <= 0 || glyph.Char.category() == QChar::Other_NotAssigned)
        return;
    QFont font(glyph.Font);
    font.setPixelSize(glyph.Height);
    // Weights 1 to 9 map to 100 to 900, with larger ones held at 900; 0 keeps the font's own
    // weight.
    if (glyph.Weight > 0)
        font.setWeight(QFont::Weight(std::clamp(glyph.Weight * 100, 100, 900)));
    QPainterPath path;
    // The path is laid out with the top left of its em box at the origin, so At is that corner and
    // the glyph turns about it, not about its middle.
    path.addText(0, EmAscent * glyph.Height, font, QString(glyph.Char));
    QPainter painter(&canvas_);
    painter.translate(glyph.At);
    painter.rotate(glyph.Angle);
    // Width is half the drawn em width, and 0 means natural proportions. With Height 40, Width 20
    // gives scale 1 and Width 15 gives 0.75. As the last transformation set, it stretches the
    // glyph along its own axis even when turned.
    if (glyph.Width > 0)
        painter.scale(2.0 * glyph.Width / glyph.Height, 1);
    painter.fillPath(path, color);
}

QList<SealGlyph> SealDrawing::Glyphs(const SealSettings& s) const {
    return text1(s) + text2(s) + text3(s);
}

QList<SealGlyph> SealDrawing::text1(const SealSettings& s) const {
    const QString text = sealText(s.LE_TXT);
    const int n = int(text.size());
    QList<SealGlyph> glyphs;
    for (int i = 0; i < n; ++i) {
        SealGlyph g{text[i], {}, 0, s.FontD, roundEven(s.SPE_F_B), u(s.SPE_F_W), u(s.SPE_F_H)};
        if (n == 1) {
            g.At = QPoint(Centre + u(s.F1_L) - u(s.SPE_F_W), Centre + u(s.F1_T) - u(s.SPE_F_R));
        } else if (s.CB_F1_Style == 0) {
            // Angle counter-clockwise from the right, falling with i so the text runs clockwise
            // over the top. SPE_JD 180, SPE_F_W 4 and five characters give 196, 151, 106, 61 and
            // 16 degrees. A single character was handled above, so n - 1 is not zero.
            const double theta = 90 + s.SPE_JD / 2 + 5 * s.SPE_F_W - 4 - i * (s.SPE_JD / (n - 1));
            const double rx = s.DrawStyle == 0 ? units(s.SPE_F_R) : units(s.F1_W) / 2;
            const double ry = s.DrawStyle == 0 ? units(s.SPE_F_R) : units(s.F1_H) / 2;
            g.At = QPoint(Centre + roundEven(cosDegrees(theta) * rx),
                          Centre - roundEven(sinDegrees(theta) * ry));
            // The painter turns clockwise, hence the minus sign. A glyph at 95 degrees stands
            // upright; those at 196 and 16 degrees get 259 and 79.
            g.Angle = roundEven(455 - theta) % 360;
        } else {
            const double step = units(s.F1_W) / n;
            g.At = QPoint(u(s.F1_L) + left0_ + roundEven(i * step), u(s.F1_T) + Centre - u(s.SPE_F_R));
            // Crowded characters are narrowed to the step, while roomy ones keep their set width
            // and just stand further apart.
            if (u(s.SPE_F_W) > step)
                g.Width = roundEven(step);
        }
        glyphs << g;
    }
    return glyphs;
}

QList<SealGlyph> SealDrawing::text2(const SealSettings& s) const {
    const QString text = sealText(s.SPE_TXT_2);
    const int n = int(text.size());
    QList<SealGlyph> glyphs;
    for (int i = 0; i < n; ++i) {
        SealGlyph g{text[i], {}, 0, s.FontD2, 0, u(s.SPE_F2_W), u(s.SPE_F2_H)};
        if (n == 1) {
            g.At = QPoint(Centre + u(s.SPE_F2_L) - h(s.SPE_F2_W), Centre + u(s.SPE_F2_T));
        } else {
            // The row is F2_XW wide and starts half of that left of the centre, so it needs no
            // corner from Draw.
            const double step = units(s.SPE_F2_XW) / n;
            g.At =
                QPoint(u(s.SPE_F2_L) + Centre + roundEven(i * step) - h(s.SPE_F2_XW), u(s.SPE_F2_T) + Centre);
            if (u(s.SPE_F2_W) > step)
                g.Width = roundEven(step);
        }
        glyphs << g;
    }
    return glyphs;
}

QList<SealGlyph> SealDrawing::text3(const SealSettings& s) const {
    const QString text = sealText(s.TXT_Code);
    const int n = int(text.size());
    const bool row = s.Code_Style == 1;
    const bool round = s.DrawStyle == 0;
    QList<SealGlyph> glyphs;
    for (int i = 0; i < n; ++i) {
        SealGlyph g{text[i], {}, 0, s.Font_Code, roundEven(s.CODE_WT), u(s.CODE_W), u(s.CODE_H)};
        if (n == 1 && row) {
            g.At = QPoint(Centre + u(s.CODE_L) - h(s.CODE_WIDTH), Centre + u(s.CODE_T));
        } else if (n == 1) {
            g.At = QPoint(Centre - h(s.CODE_W), round ? Centre + u(s.CODE_R) : Centre + h(s.CODE_HEIGHT));
        } else if (row && s.DrawStyle == 5) {
            // In the triangle this style runs downwards, one character below the other, spread
            // over CODE_HEIGHT.
            const double step = units(s.CODE_HEIGHT) / n;
            g.At = QPoint(u(s.CODE_L) + Centre - h(s.CODE_W), Centre + u(s.CODE_T) + roundEven(i * step));
        } else if (row) {
            const double step = units(s.CODE_WIDTH) / n;
            g.At = QPoint(u(s.CODE_L) + left0_ + roundEven(i * step), u(s.CODE_T) + Centre);
        } else {
            const int J = roundEven(s.CODE_JD);
            const double step = double(J) / (n - 1);
            if (round) {
                // Angle clockwise from the top, so 180 is the bottom and falling values read from
                // left to right along it. CODE_JD 90, SPE_F_W 4 and four characters give 237, 207,
                // 177 and 147, turned by 57, 27, 357 and 327 degrees.
                const double theta = roundEven(5 * s.SPE_F_W) + J / 2.0 + 180 - 8 - i * step;
                g.At = QPoint(Centre + roundEven(sinDegrees(theta) * units(s.CODE_R)),
                              Centre - roundEven(cosDegrees(theta) * units(s.CODE_R)));
                g.Angle = (roundEven(theta) + 180) % 360;
            } else {
                // Here the angle runs clockwise from the right, on an ellipse of CODE_WIDTH by
                // CODE_HEIGHT. CODE_JD 90 and four characters give -220, -250, -280 and -310,
                // turned by 45, 15, -15 and -45 degrees; the painter accepts negative angles.
                const double theta = J / 2.0 - 265 - i * step;
                g.At =
                    QPoint(Centre + roundEven(5 * s.CODE_W + cosDegrees(theta) * units(s.CODE_WIDTH) / 2),
                           Centre + roundEven(sinDegrees(theta) * units(s.CODE_HEIGHT) / 2 - 5 * s.CODE_H));
                g.Angle = (roundEven(theta) + 265) % 360;
            }
        }
        glyphs << g;
    }
    return glyphs;
}

// Black speckles of the texture turn the seal white, pass by pass at random offsets.
void SealDrawing::frost(const SealSettings& s) {
    if (s.TB_MS <= 0)
        return;
    const int block = std::max(1, s.TB_Block);
    // Only the top left part of the texture is taken and stretched to a full tile, so each texture
    // pixel becomes a speckle about block pixels wide.
    const QRect source(0, 0, roundEven(double(PreviewSize) / block), roundEven(double(PreviewSize) / block));
    // The offsets p and q stay below 30, so with a line width of zero or more the first tile
    // starts left of and above the bounds. SPE_W 1.2 gives 42, a start 13 to 42 pixels outside.
    const int back = roundEven(10 * s.SPE_W) + 30;
    QPainter painter(&canvas_);
    // Black source pixels set the canvas to white and white ones leave it alone, so a pass can
    // only remove colour and further passes thin the seal out more.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
    for (int pass = 0; pass < s.TB_MS; ++pass) {
        const int p = random_.bounded(30);
        const int q = random_.bounded(30);
        for (int a = 0; a <= (output_.right() - output_.left()) / PreviewSize; ++a)
            for (int b = 0; b <= (output_.bottom() - output_.top()) / PreviewSize; ++b)
                painter.drawImage(QRect(output_.left() + p + PreviewSize * a - back,
                                        output_.top() + q + PreviewSize * b - back, PreviewSize, PreviewSize),
                                  texture_, source);
    }
}

QImage SealDrawing::Reduced(int size) const {
    // Columns first, then rows; each target pixel is the AND of its source pixels.
    const auto span = [size](int i) {
        const int from = i * CanvasSize / size;
        // Neighbouring spans meet without gap or overlap when shrinking: 10 pixels onto 4 give
        // 0-2, 2-5, 5-7 and 7-10, ends excluded. The minimum of one pixel keeps a span from being
        // empty when size exceeds the canvas.
        return std::pair(from, std::max(from + 1, (i + 1) * CanvasSize / size));
    };
    QImage narrow(size, CanvasSize, QImage::Format_RGB32);
    for (int y = 0; y < CanvasSize; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(canvas_.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(narrow.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const auto [from, to] = span(x);
            // White is the neutral start for AND. One red pixel among white ones leaves the target
            // fully red, so thin lines survive where averaging would fade them to pink.
            QRgb value = 0xFFFFFFFF;
            for (int i = from; i < to; ++i)
                value &= source[i];
            target[x] = value;
        }
    }
    QImage result(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const auto [from, to] = span(y);
        auto* target = reinterpret_cast<QRgb*>(result.scanLine(y));
        std::fill(target, target + size, 0xFFFFFFFF);
        for (int row = from; row < to; ++row) {
            const auto* source = reinterpret_cast<const QRgb*>(narrow.constScanLine(row));
            for (int x = 0; x < size; ++x)
                target[x] &= source[x];
        }
    }
    return result;
}

QImage SealDrawing::Output(const QImage& processedPreview, const QRect& output, int previewSize,
                           bool turned) {
    const double z = double(previewSize) / CanvasSize;
    const auto pixels = [previewSize](int length) {
        return roundEven(length * double(previewSize) / PreviewSize / 10);
    };
    QRect source(QPoint(roundEven(output.left() * z), roundEven(output.top() * z)),
                 QPoint(roundEven(output.right() * z), roundEven(output.bottom() * z)));
    const QSize outputSize(pixels(output.right() - output.left()), pixels(output.bottom() - output.top()));
    // The source rectangle includes both its corner points and is thus one pixel larger than their
    // distance; the picture gets the same extra pixel.
    QSize size = outputSize + QSize(1, 1);
    if (turned) {
        // Room is added on each side of the source, and the picture grows by both sides together:
        // at the standard preview size 20 pixels each way, 40 in all.
        const int grow = roundEven(previewSize * 20.0 / PreviewSize);
        const int border = roundEven(previewSize * 40.0 / PreviewSize);
        source.adjust(-grow, -grow, grow, grow);
        size = outputSize + QSize(border, border);
    }
    QImage picture(size, QImage::Format_RGB32);
    // Widening can push the source past the preview's edge; the part of the picture that gets no
    // pixels then shows this background.
    picture.fill(WindowColor);
    QPainter painter(&picture);
    painter.drawImage(QRect(QPoint(0, 0), size), processedPreview, source);
    return picture;
}

// The bounds include the line width on both sides, so the size is larger than PLAN_W by PLAN_H. At
// the standard preview size, 400 canvas units with k_ = 0.1 give 400 / 10 * 0.1 = 4.0.
QString SealDrawing::SizeText(int previewSize) const {
    const auto millimetres = [&](int length) {
        return QString::number(length * double(previewSize) / PreviewSize / 10 * k_, 'f', 1);
    };
    return GetLangStr(QStringLiteral("SealSize"), QStringLiteral("长%1 x 宽%2"))
        .arg(millimetres(output_.right() - output_.left()), millimetres(output_.bottom() - output_.top()));
}
