#include "platform/GdiPlus.h"
#include "platform/BoundedCache.h"

#include "platform/FileSave.h"
#include "platform/FontSubstitutes.h"
#include "platform/GlyphBatch.h"
#include "platform/GridRects.h"
#include "platform/PdfPainter.h"
#include "platform/PictureFile.h"
#include "platform/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <cmath>
#include <optional>

namespace Gdiplus {

namespace {

// Text is laid out at this many times its size, so fractional em sizes keep their width.
constexpr int TextScale = 8;

// GDI+ leaves a sixth of the em size free at both ends of each line.
REAL linePadding(const Font& font) {
    return font.emSize() / 6.0f;
}

int qtTextFlags(const StringFormat& format, bool bounded) {
    int flags = 0;
    switch (format.alignment()) {
    case StringAlignmentNear:
        flags |= (format.flags() & StringFormatFlagsDirectionRightToLeft) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case StringAlignmentCenter:
        flags |= Qt::AlignHCenter;
        break;
    case StringAlignmentFar:
        flags |= (format.flags() & StringFormatFlagsDirectionRightToLeft) ? Qt::AlignLeft : Qt::AlignRight;
        break;
    }
    switch (format.lineAlignment()) {
    case StringAlignmentNear:
        flags |= Qt::AlignTop;
        break;
    case StringAlignmentCenter:
        flags |= Qt::AlignVCenter;
        break;
    case StringAlignmentFar:
        flags |= Qt::AlignBottom;
        break;
    }
    // Lines break at word boundaries and between CJK characters.
    if (bounded && !(format.flags() & StringFormatFlagsNoWrap))
        flags |= Qt::TextWordWrap;
    return flags;
}

// Where the glyphs go in a (scaled) frame: a bounded line keeps the padding free at both
// ends; text at an origin point starts one padding after it (ends one before it when
// aligned far).
QRectF glyphArea(const QRectF& frame, qreal pad, const StringFormat& format, bool bounded) {
    if (bounded)
        return frame.adjusted(pad, 0, -pad, 0);
    const int horizontal = qtTextFlags(format, false) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignLeft)
        return frame.translated(pad, 0);
    if (horizontal & Qt::AlignRight)
        return frame.translated(-pad, 0);
    return frame;
}

// Qt lays a text out on the ascent of the faces of its own characters; texts drawn together
// share the baseline of all their faces. How far a one-line text moves from its own baseline
// to the shared one, by its vertical alignment.
qreal baselineShift(const TextLineMetrics& own, const TextLineMetrics& shared, int flags) {
    if (flags & Qt::AlignVCenter)
        return shared.ascent - own.ascent - (shared.height() - own.height()) / 2;
    if (flags & Qt::AlignBottom)
        return own.descent - shared.descent;
    return shared.ascent - own.ascent;
}

bool isVertical(const StringFormat& format) {
    return format.flags() & StringFormatFlagsDirectionVertical;
}

// The rectangle in which horizontal text is laid out: vertical text is laid out
// in a frame turned a quarter clockwise about the layout rectangle's top-right corner.
QRectF textFrame(const RectF& layout, const StringFormat& format) {
    if (!isVertical(format))
        return layout;
    return QRectF(0, 0, layout.height(), layout.width());
}

// The painter's transform for a text: it is laid out scaled up, vertical text in its turned frame.
QTransform textTransform(QTransform layoutTransform, const PlacedString& piece) {
    if (isVertical(piece.format)) {
        layoutTransform.translate(piece.layout.right(), piece.layout.top());
        layoutTransform.rotate(90);
    }
    return layoutTransform.scale(1.0 / TextScale, 1.0 / TextScale);
}

QRectF scaled(const QRectF& r, qreal k) {
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

QPainterPath insetOutline(const QPainterPath& path, const Pen& pen, bool closedShape) {
    if (pen.alignment() != PenAlignmentInset || !closedShape)
        return path;
    const QRectF bounds = path.boundingRect();
    const qreal half = pen.GetWidth() / 2.0;
    if (bounds.width() <= pen.GetWidth() || bounds.height() <= pen.GetWidth())
        return path;
    QTransform shrink;
    shrink.translate(bounds.center().x(), bounds.center().y());
    shrink.scale((bounds.width() - 2 * half) / bounds.width(),
                 (bounds.height() - 2 * half) / bounds.height());
    shrink.translate(-bounds.center().x(), -bounds.center().y());
    return shrink.map(path);
}

} // namespace

QStringList dashStyleNames() {
    return {"DashStyleSolid",   "DashStyleDash",       "DashStyleDot",
            "DashStyleDashDot", "DashStyleDashDotDot", "DashStyleCustom"};
}

QStringList textRenderingHintNames() {
    return {"TextRenderingHintSystemDefault",     "TextRenderingHintSingleBitPerPixelGridFit",
            "TextRenderingHintSingleBitPerPixel", "TextRenderingHintAntiAliasGridFit",
            "TextRenderingHintAntiAlias",         "TextRenderingHintClearTypeGridFit"};
}

// ---------------------------------------------------------------- fonts

Font::Font(const FontFamily& family, REAL emSize, int style, Unit)
    : family_(family.name()), emSize_(emSize), style_(style) {}

Font Font::fromTFont(const TFont& font) {
    int style = 0;
    if (font.hasStyle(fsBold))
        style |= FontStyleBold;
    if (font.hasStyle(fsItalic))
        style |= FontStyleItalic;
    if (font.hasStyle(fsUnderline))
        style |= FontStyleUnderline;
    if (font.hasStyle(fsStrikeOut))
        style |= FontStyleStrikeout;
    return Font(FontFamily(font.Name()), REAL(font.Size()) * font.PixelsPerInch() / 72.0f, style, UnitPixel);
}

namespace {

// The font made before that equals this one: it shares the font engines that one has loaded
// instead of looking them up again for every text drawn or measured.
QFont sharedFont(const QFont& font) {
    thread_local BoundedCache<QFont, QFont> fonts(256);
    return fonts.valueOf(font, [&] { return font; });
}

} // namespace

QFont Font::qfont(int scale) const {
    QFont font = FontSubstitutes::cardFont(family_, style_ & FontStyleBold, style_ & FontStyleItalic);
    font.setPixelSize(qMax(1, qRound(emSize_ * scale)));
    font.setUnderline(style_ & FontStyleUnderline);
    font.setStrikeOut(style_ & FontStyleStrikeout);
    return sharedFont(font);
}

const QFont& Font::textFont() const {
    if (!textFont_)
        textFont_ = qfont(TextScale);
    return *textFont_;
}

const QFontMetricsF& Font::metrics() const {
    if (!metrics_)
        metrics_.emplace(textFont());
    return *metrics_;
}

REAL Font::GetHeight(const QString& text) const {
    return REAL(LineMetricsOf(textFont(), text).lineSpacing() / TextScale);
}

REAL Font::CharacterAdvances(const QString& text) const {
    // Each font's characters are measured once.
    thread_local BoundedCache<QFont, QHash<QChar, qreal>> advancesOfFonts(64);
    QHash<QChar, qreal>& advances = advancesOfFonts.valueOf(textFont(), [] { return QHash<QChar, qreal>(); });
    qreal width = 0;
    for (QChar c : text) {
        auto known = advances.constFind(c);
        if (known == advances.constEnd())
            known = advances.insert(c, metrics().horizontalAdvance(c));
        width += *known;
    }
    return REAL(width / TextScale);
}

REAL Font::LineHeight(const QString& text) const {
    return REAL(LineMetricsOf(textFont(), text).height() / TextScale);
}

// ---------------------------------------------------------------- brushes

void Brush::fill(QPainter& painter, const QPainterPath& area) const {
    painter.fillPath(area, qbrush(painter.transform()));
}

HatchBrush::HatchBrush(int hatchStyle, const QColor& fore, const QColor& back)
    : tile_(8, 8, QImage::Format_ARGB32) {
    if (hatchStyle < 0 || hatchStyle >= HatchStyleTotal) {
        // GDI+ makes no brush for an unknown style, so nothing is painted.
        tile_.fill(Qt::transparent);
        return;
    }
    const std::array<quint8, 8> rows = hatchPattern(hatchStyle);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile_.setPixelColor(x, y, (rows[size_t(y)] & (0x80 >> x)) ? fore : back);
}

QBrush HatchBrush::qbrush(const QTransform& deviceTransform) const {
    QBrush brush(tile_);
    // Hatches are device-pixel patterns: undo the painter's transform.
    brush.setTransform(deviceTransform.inverted());
    return brush;
}

LinearGradientBrush::LinearGradientBrush(const RectF& r, const QColor& c1, const QColor& c2,
                                         LinearGradientMode mode)
    : c1_(c1), c2_(c2) {
    switch (mode) {
    case LinearGradientModeHorizontal:
        start_ = r.topLeft();
        end_ = r.topRight();
        break;
    case LinearGradientModeVertical:
        start_ = r.topLeft();
        end_ = r.bottomLeft();
        break;
    case LinearGradientModeForwardDiagonal:
    case LinearGradientModeBackwardDiagonal: {
        // The gradient line runs through the centre, perpendicular colour bands pass the corners.
        const bool forward = mode == LinearGradientModeForwardDiagonal;
        const QPointF from = forward ? r.topLeft() : r.topRight();
        const QPointF to = forward ? r.bottomRight() : r.bottomLeft();
        const QPointF c = r.center();
        QPointF dir(forward ? r.height() : -r.height(), r.width());
        const qreal len = std::hypot(dir.x(), dir.y());
        if (len > 0)
            dir /= len;
        const qreal a = QPointF::dotProduct(from - c, dir);
        const qreal b = QPointF::dotProduct(to - c, dir);
        start_ = c + dir * a;
        end_ = c + dir * b;
        break;
    }
    }
}

LinearGradientBrush::LinearGradientBrush(const RectF& r, const QColor& c1, const QColor& c2, REAL angle)
    : c1_(c1), c2_(c2) {
    const qreal radians = qDegreesToRadians(qreal(angle));
    const QPointF dir(std::cos(radians), std::sin(radians));
    const QPointF c = r.center();
    const qreal half = std::abs(dir.x()) * r.width() / 2 + std::abs(dir.y()) * r.height() / 2;
    start_ = c - dir * half;
    end_ = c + dir * half;
}

QBrush LinearGradientBrush::qbrush(const QTransform&) const {
    QLinearGradient gradient(start_, end_);
    gradient.setColorAt(0, c1_);
    gradient.setColorAt(1, c2_);
    gradient.setSpread(QGradient::RepeatSpread);
    return QBrush(gradient);
}

namespace {

// The centroid of the area of closed polygons; the mean of their points when they enclose none.
QPointF centroid(const QList<QPolygonF>& polygons) {
    qreal area = 0, cx = 0, cy = 0, sx = 0, sy = 0;
    qsizetype count = 0;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[i + 1];
            const qreal cross = a.x() * b.y() - b.x() * a.y();
            area += cross;
            cx += (a.x() + b.x()) * cross;
            cy += (a.y() + b.y()) * cross;
            sx += a.x();
            sy += a.y();
            ++count;
        }
    }
    if (std::abs(area) > 1e-9)
        return QPointF(cx / (3 * area), cy / (3 * area));
    return count ? QPointF(sx / count, sy / count) : QPointF();
}

} // namespace

PathGradientBrush::PathGradientBrush(const GraphicsPath& path)
    : boundary_(path.path()), outline_(path.path().toFillPolygons()), centre_(centroid(outline_)),
      bounds_(path.GetBounds()) {}

void PathGradientBrush::fill(QPainter& painter, const QPainterPath& area) const {
    painter.save();
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setClipPath(boundary_, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    for (const QPolygonF& polygon : outline_)
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
            fillSector(painter, polygon[i], polygon[i + 1]);
    painter.restore();
}

// The triangle from the centre to one boundary edge: the colour is constant along lines
// parallel to the edge, so it is a linear gradient from the centre to the edge's line.
void PathGradientBrush::fillSector(QPainter& painter, const QPointF& from, const QPointF& to) const {
    const QPointF edge = to - from;
    const qreal lengthSquared = QPointF::dotProduct(edge, edge);
    if (lengthSquared <= 0)
        return;
    const QPointF foot = from + edge * (QPointF::dotProduct(centre_ - from, edge) / lengthSquared);
    if (QLineF(centre_, foot).length() < 1e-9)
        return;
    QLinearGradient gradient(centre_, foot);
    gradient.setColorAt(0, center_);
    gradient.setColorAt(1, surround_);
    painter.setBrush(gradient);
    painter.drawPolygon(QPolygonF({centre_, from, to}));
}

QBrush PathGradientBrush::qbrush(const QTransform&) const {
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setColorAt(0, center_);
    gradient.setColorAt(1, surround_);
    QBrush brush(gradient);
    QTransform transform;
    transform.translate(bounds_.center().x(), bounds_.center().y());
    transform.scale(qMax(bounds_.width() / 2, 1e-6), qMax(bounds_.height() / 2, 1e-6));
    brush.setTransform(transform);
    return brush;
}

// ---------------------------------------------------------------- pens

QPen Pen::qpen() const {
    QPen pen(color_);
    pen.setWidthF(width_ < 1.0f ? 1.0 : width_);
    switch (dash_) {
    case DashStyleDash:
        pen.setDashPattern({3, 1});
        break;
    case DashStyleDot:
        pen.setDashPattern({1, 1});
        break;
    case DashStyleDashDot:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case DashStyleDashDotDot:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    case DashStyleSolid:
    case DashStyleCustom:
        break;
    }
    static constexpr Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin};
    static constexpr Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
    pen.setJoinStyle(joins[join_]);
    // Start and end caps close a line's ends; the dashes between keep the flat dash cap.
    pen.setCapStyle(dash_ == DashStyleSolid ? caps[qMax(startCap_, endCap_)] : Qt::FlatCap);
    return pen;
}

// ---------------------------------------------------------------- paths

GraphicsPath::GraphicsPath(FillMode mode) {
    path_.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

void GraphicsPath::AddPolygon(const QList<Point>& points) {
    QList<PointF> real;
    for (const Point& p : points)
        real << PointF(p);
    AddPolygon(real);
}

void GraphicsPath::AddPolygon(const QList<PointF>& points) {
    if (points.isEmpty())
        return;
    path_.addPolygon(QPolygonF(points));
    path_.closeSubpath();
    newFigure_ = true;
}

void GraphicsPath::AddRectangle(const RectF& rect) {
    path_.addRect(rect);
    newFigure_ = true;
}

void GraphicsPath::AddEllipse(const RectF& rect) {
    path_.addEllipse(rect);
    newFigure_ = true;
}

void GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle) {
    QPainterPath arc;
    arc.arcMoveTo(rect, -startAngle);
    arc.arcTo(rect, -startAngle, -sweepAngle);
    if (newFigure_)
        path_.moveTo(arc.elementAt(0));
    path_.connectPath(arc);
    newFigure_ = false;
}

void GraphicsPath::AddLine(const PointF& from, const PointF& to) {
    if (newFigure_)
        path_.moveTo(from);
    else
        path_.lineTo(from);
    path_.lineTo(to);
    newFigure_ = false;
}

void GraphicsPath::AddString(const QString& text, const FontFamily& family, int style, REAL emSize,
                             const RectF& layout, const StringFormat& format) {
    const Font font(family, emSize, style);
    const QFont qfont = font.textFont();
    const QFontMetricsF metrics(qfont);
    const bool bounded = layout.width() > 0 && layout.height() > 0;
    const QRectF frame = scaled(textFrame(layout, format), TextScale);
    const QRectF inner = glyphArea(frame, linePadding(font) * TextScale, format, bounded);
    const QRectF box = metrics.boundingRect(inner, qtTextFlags(format, bounded), text);
    const TextLineMetrics lines = LineMetricsOf(qfont, text);
    QPainterPath textPath;
    qreal y = box.top() + lines.ascent;
    for (const QString& line : text.split('\n')) {
        const qreal width = metrics.horizontalAdvance(line);
        qreal x = box.left();
        if (format.alignment() == StringAlignmentCenter)
            x = box.center().x() - width / 2;
        else if (format.alignment() == StringAlignmentFar)
            x = box.right() - width;
        textPath.addText(QPointF(x, y), qfont, line);
        y += lines.lineSpacing();
    }
    QTransform toLayout;
    if (isVertical(format)) {
        toLayout.translate(layout.right(), layout.top());
        toLayout.rotate(90);
    }
    toLayout.scale(1.0 / TextScale, 1.0 / TextScale);
    path_.addPath(toLayout.map(textPath));
    newFigure_ = true;
}

void GraphicsPath::StartFigure() {
    newFigure_ = true;
}

void GraphicsPath::CloseFigure() {
    path_.closeSubpath();
    newFigure_ = true;
}

// ---------------------------------------------------------------- images

Image Image::FromFile(const QString& fileName) {
    return Image(PictureLimits::decodeFile(fileName));
}

bool Image::SaveBmp(const QString& fileName) const {
    return SavePictureWhole(fileName, image_, "BMP");
}

QImage ImageAttributes::apply(const QImage& source) const {
    if (!transparent_)
        return source;
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent_->rgb() & 0xFFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return result;
}

// ---------------------------------------------------------------- graphics

Graphics::Graphics(TCanvas& canvas) : Graphics(canvas.painter()) {}

Graphics::Graphics(QPainter* painter) : painter_(painter) {
    if (!painter_)
        return;
    base_ = painter_->transform();
    hints_ = painter_->renderHints();
    pen_ = painter_->pen();
    brush_ = painter_->brush();
    if (painter_->hasClipping())
        deviceClip_ = base_.map(painter_->clipPath());
    setRenderHint(QPainter::Antialiasing, false);
    // GDI+ interpolates scaled images by default.
    setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The painter's state is put back by hand, only what was changed: on a printer save() would
// first send the state still pending, and restore() every clip of the painter again.
Graphics::~Graphics() {
    if (!painter_)
        return;
    if (painter_->transform() != base_)
        painter_->setTransform(base_);
    if (painterClip_ != PainterClip::Device)
        restoreDeviceClip();
    if (painter_->pen() != pen_)
        painter_->setPen(pen_);
    if (painter_->brush() != brush_)
        painter_->setBrush(brush_);
    painter_->setRenderHints(painter_->renderHints() & ~hints_, false);
    painter_->setRenderHints(hints_ & ~painter_->renderHints(), true);
}

void Graphics::setRenderHint(QPainter::RenderHint hint, bool on) {
    // A printer is sent the brush again after every change of a hint.
    if (painter_ && painter_->testRenderHint(hint) != on)
        painter_->setRenderHint(hint, on);
}

void Graphics::apply() {
    if (painter_)
        painter_->setTransform(world_ * QTransform::fromScale(pageScale_, pageScale_) * base_);
}

void Graphics::SetPageScale(REAL scale) {
    pageScale_ = scale;
    apply();
}

void Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    world_ = order == MatrixOrderPrepend ? QTransform::fromTranslate(dx, dy) * world_
                                         : world_ * QTransform::fromTranslate(dx, dy);
    apply();
}

void Graphics::RotateTransform(REAL degrees, MatrixOrder order) {
    QTransform rotation;
    rotation.rotate(degrees);
    world_ = order == MatrixOrderPrepend ? rotation * world_ : world_ * rotation;
    apply();
}

void Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    world_ = order == MatrixOrderPrepend ? QTransform::fromScale(sx, sy) * world_
                                         : world_ * QTransform::fromScale(sx, sy);
    apply();
}

void Graphics::ResetTransform() {
    world_.reset();
    apply();
}

void Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    setRenderHint(QPainter::TextAntialiasing, hint >= TextRenderingHintAntiAliasGridFit);
}

void Graphics::SetSmoothingMode(SmoothingMode mode) {
    setRenderHint(QPainter::Antialiasing, mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality);
}

void Graphics::SetInterpolationMode(InterpolationMode mode) {
    setRenderHint(QPainter::SmoothPixmapTransform, mode != InterpolationModeNearestNeighbor);
}

// A clip reaches the painter only when something is drawn that it could cut: a printer is
// sent every clip of the painter again with each change, and a clip around all that is drawn
// changes nothing on the page.
void Graphics::SetClip(const Region& region) {
    if (!painter_)
        return;
    clip_ = painter_->transform().map(region.path());
    if (painterClip_ == PainterClip::Own)
        painterClip_ = PainterClip::Stale;
}

void Graphics::ResetClip() {
    clip_.reset();
    if (painterClip_ == PainterClip::Own)
        painterClip_ = PainterClip::Stale;
}

void Graphics::clipFor(const std::optional<QRectF>& deviceBounds) {
    // Drawing within a dot of the clip's edge is cut as if it crossed it.
    const bool cuts = clip_ && !(deviceBounds && clip_->contains(deviceBounds->adjusted(-1, -1, 1, 1)));
    if (cuts && painterClip_ != PainterClip::Own) {
        // The device's own clip (the painter's when this graphics was made) stays in force.
        if (painterClip_ == PainterClip::Stale)
            restoreDeviceClip();
        painter_->setClipPath(painter_->transform().inverted().map(*clip_), Qt::IntersectClip);
        painterClip_ = PainterClip::Own;
    } else if (!cuts && painterClip_ == PainterClip::Stale) {
        restoreDeviceClip();
    }
}

QRectF Graphics::deviceBounds(const QRectF& bounds) const {
    return painter_->transform().mapRect(bounds);
}

void Graphics::restoreDeviceClip() {
    painterClip_ = PainterClip::Device;
    if (deviceClip_)
        painter_->setClipPath(painter_->transform().inverted().map(*deviceClip_), Qt::ReplaceClip);
    else
        painter_->setClipping(false);
}

void Graphics::FillRectangle(const Brush& brush, const RectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    fill(brush, path);
}

namespace {

// The rectangles a path is made of, each added as QPainterPath::addRect adds it (so that
// filled with the winding rule they make their union); nothing for any other path.
std::optional<QList<QRectF>> rectanglesOf(const QPainterPath& path) {
    constexpr int Corners = 5; // from the top left corner clockwise, and back to it
    // One rectangle fills alike by either rule.
    if ((path.fillRule() != Qt::WindingFill && path.elementCount() != Corners) ||
        path.elementCount() % Corners != 0)
        return std::nullopt;
    QList<QRectF> rects;
    for (int i = 0; i < path.elementCount(); i += Corners) {
        const QPainterPath::Element e[Corners] = {path.elementAt(i), path.elementAt(i + 1),
                                                  path.elementAt(i + 2), path.elementAt(i + 3),
                                                  path.elementAt(i + 4)};
        const bool drawn =
            e[0].isMoveTo() && e[1].isLineTo() && e[2].isLineTo() && e[3].isLineTo() && e[4].isLineTo();
        const bool clockwise = e[1].y == e[0].y && e[1].x >= e[0].x && e[2].x == e[1].x && e[2].y >= e[1].y &&
                               e[3].y == e[2].y && e[3].x == e[0].x && e[4].x == e[0].x && e[4].y == e[0].y;
        if (!drawn || !clockwise)
            return std::nullopt;
        rects.append(QRectF(QPointF(e[0].x, e[0].y), QPointF(e[2].x, e[2].y)));
    }
    return rects;
}

} // namespace

void Graphics::fill(const Brush& brush, const QPainterPath& area) {
    if (!painter_)
        return;
    // A PDF gets a plain colour's rectangles as rectangle operators.
    if (WritesPdf(*painter_) && dynamic_cast<const SolidBrush*>(&brush))
        if (const std::optional<QList<QRectF>> rects = rectanglesOf(area)) {
            FillRectangles(brush, *rects);
            return;
        }
    // A clip reaches a printer with the pen in force: the pen of the fill goes first.
    const QPen pen = painter_->pen();
    painter_->setPen(Qt::NoPen);
    clipFor(deviceBounds(area.controlPointRect()));
    brush.fill(*painter_, area);
    painter_->setPen(pen);
}

void Graphics::FillRectangles(const Brush& brush, const QList<RectF>& rects) {
    if (!painter_ || rects.isEmpty())
        return;
    // A plain colour fills the rectangles themselves: a PDF gets one short rectangle operator
    // each, in grid steps where the edges allow, instead of a path. Pen and brush are put back by hand, as
    // QPainter::fillPath does: on a printer save() would first send the state still pending.
    if (dynamic_cast<const SolidBrush*>(&brush)) {
        QRectF bounds;
        for (const RectF& rect : rects)
            bounds |= rect;
        const QPen pen = painter_->pen();
        const QBrush previous = painter_->brush();
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(brush.qbrush(painter_->transform()));
        clipFor(deviceBounds(bounds));
        DrawGridRects(*painter_, rects.constData(), int(rects.size()));
        painter_->setPen(pen);
        painter_->setBrush(previous);
        return;
    }
    QPainterPath area;
    for (const RectF& rect : rects)
        area.addRect(rect);
    fill(brush, area);
}

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
    fill(brush, path.path());
}

void Graphics::drawOutline(const Pen& pen, const QPainterPath& path) {
    if (!painter_)
        return;
    const QPen outline = pen.qpen();
    // Joins and caps reach at most the miter limit times the pen's width beyond the path.
    const qreal reach = outline.widthF() * std::max<qreal>(1, outline.miterLimit());
    painter_->setBrush(Qt::NoBrush);
    painter_->setPen(outline);
    clipFor(deviceBounds(path.controlPointRect().adjusted(-reach, -reach, reach, reach)));
    painter_->drawPath(path);
}

void Graphics::DrawRectangle(const Pen& pen, const RectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    drawOutline(pen, insetOutline(path, pen, true));
}

void Graphics::DrawEllipse(const Pen& pen, const RectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    drawOutline(pen, insetOutline(path, pen, true));
}

void Graphics::DrawArc(const Pen& pen, const RectF& rect, REAL startAngle, REAL sweepAngle) {
    GraphicsPath path;
    path.AddArc(rect, startAngle, sweepAngle);
    drawOutline(pen, path.path());
}

void Graphics::DrawLine(const Pen& pen, const PointF& from, const PointF& to) {
    QPainterPath path(from);
    path.lineTo(to);
    drawOutline(pen, path);
}

void Graphics::DrawLines(const Pen& pen, const QList<PointF>& points) {
    if (points.isEmpty())
        return;
    QPainterPath path(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    drawOutline(pen, path);
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
    drawOutline(pen, path.path());
}

RectF Graphics::MeasureString(const QString& text, const Font& font, const RectF& layout,
                              const StringFormat& format) const {
    if (text.isEmpty())
        return RectF(layout.topLeft(), QSizeF(0, 0));
    const QFontMetricsF metrics(font.textFont());
    const QRectF frame = textFrame(layout, format);
    const bool bounded = frame.width() > 0;
    const qreal pad = linePadding(font);
    const qreal available = bounded ? qMax<qreal>(0, frame.width() - 2 * pad) * TextScale : 1e7;
    const QRectF box = metrics.boundingRect(QRectF(0, 0, available, 1e7),
                                            qtTextFlags(format, bounded) & ~Qt::AlignVertical_Mask, text);
    qreal width = box.width() / TextScale + 2 * pad;
    qreal height = box.height() / TextScale;
    if (bounded)
        width = qMin<qreal>(width, frame.width());
    if (frame.height() > 0)
        height = qMin<qreal>(height, frame.height());
    if (isVertical(format))
        return RectF(layout.x(), layout.y(), height, width);
    return RectF(layout.x(), layout.y(), width, height);
}

void Graphics::DrawString(const QString& text, const Font& font, const RectF& layout,
                          const StringFormat& format, const Brush& brush) {
    if (!text.isEmpty())
        DrawStrings({{text, layout, format}}, font, brush);
}

void Graphics::DrawStrings(const QList<PlacedString>& texts, const Font& font, const Brush& brush) {
    if (!painter_)
        return;
    // Font, transform and pen are put back by hand: on a printer save() and restore() would
    // each send the state still pending.
    const QFont previousFont = painter_->font();
    const QPen previousPen = painter_->pen();
    const QTransform layoutTransform = painter_->transform();
    const QFont qfont = font.textFont();
    painter_->setFont(qfont);
    // A PDF gets the texts under one transform as one text object, and no clip for a text
    // whose glyphs lie well inside its frame.
    std::optional<GlyphBatch> batch;
    if (GlyphBatch::Pays(*painter_))
        batch.emplace(*painter_);
    const QList<PlacedText> placed = placeTexts(texts, font, qfont, batch);
    // Where glyphs go is known when they are laid out here or clipped to their frames.
    std::optional<QRectF> bounds = QRectF();
    for (const PlacedText& text : placed)
        if (bounds && text.ink)
            *bounds |= text.transform.mapRect(*text.ink);
        else
            bounds.reset();
    const auto useTransformOf = [&](const PlacedText& text) {
        painter_->setTransform(text.transform);
        painter_->setPen(QPen(brush.qbrush(text.transform), 1));
    };
    // A clip reaches a printer with the transform and pen in force: the first text's go first.
    if (!placed.isEmpty() && painter_->transform() != placed.front().transform)
        useTransformOf(placed.front());
    if (!bounds || !bounds->isNull())
        clipFor(bounds);
    const auto drawBatch = [&batch] {
        if (batch)
            batch->Draw();
    };
    for (const PlacedText& text : placed) {
        if (text.clipped || painter_->transform() != text.transform)
            drawBatch();
        if (text.clipped)
            painter_->save();
        if (painter_->transform() != text.transform)
            useTransformOf(text);
        if (text.clipped)
            painter_->setClipRect(text.frame, Qt::IntersectClip);
        if (text.glyphs) {
            batch->Add(*text.glyphs);
            continue;
        }
        drawBatch();
        // Glyphs may overhang the padded area; only the layout frame clips (above).
        painter_->drawText(text.inner, text.flags | Qt::TextDontClip, *text.text);
        if (text.clipped)
            painter_->restore();
    }
    drawBatch();
    if (painter_->transform() != layoutTransform)
        painter_->setTransform(layoutTransform);
    painter_->setPen(previousPen);
    painter_->setFont(previousFont);
}

QList<Graphics::PlacedText> Graphics::placeTexts(const QList<PlacedString>& texts, const Font& font,
                                                 const QFont& qfont,
                                                 const std::optional<GlyphBatch>& batch) const {
    const qreal pad = linePadding(font) * TextScale;
    QString allTexts;
    for (const PlacedString& piece : texts)
        allTexts += piece.text;
    const TextLineMetrics shared = LineMetricsOf(qfont, allTexts);
    const TextLineMetrics own = LineMetricsOf(qfont, {});
    const bool oneFace = shared.ascent == own.ascent && shared.descent == own.descent;
    QList<PlacedText> placed;
    for (const PlacedString& piece : texts) {
        if (piece.text.isEmpty())
            continue;
        PlacedText text{.text = &piece.text,
                        .frame = scaled(textFrame(piece.layout, piece.format), TextScale),
                        .transform = textTransform(painter_->transform(), piece)};
        const bool bounded = text.frame.width() > 0 && text.frame.height() > 0;
        text.flags = qtTextFlags(piece.format, bounded);
        text.inner = glyphArea(text.frame, pad, piece.format, bounded);
        if (!oneFace && !(text.flags & Qt::TextWordWrap) && !piece.text.contains('\n'))
            text.inner.translate(0, baselineShift(LineMetricsOf(qfont, piece.text), shared, text.flags));
        const std::optional<QList<QGlyphRun>> glyphs =
            batch ? batch->LaidOut(text.inner, text.flags, piece.text) : std::nullopt;
        // Glyphs inside their frame with room to spare lose nothing to a clip to the frame.
        const QRectF ink = glyphs ? GlyphBatch::InkBounds(*glyphs) : text.frame;
        const bool inside =
            glyphs && (ink.isEmpty() ||
                       text.frame.adjusted(TextScale, TextScale, -TextScale, -TextScale).contains(ink));
        // A clip holds for its one text.
        text.clipped = bounded && !(piece.format.flags() & StringFormatFlagsNoClip) && !inside;
        if (glyphs || text.clipped)
            text.ink = text.clipped ? text.frame : ink;
        if (!text.clipped)
            text.glyphs = glyphs;
        placed.append(std::move(text));
    }
    return placed;
}

void Graphics::DrawString(const QString& text, const Font& font, const PointF& origin,
                          const StringFormat& format, const Brush& brush) {
    DrawString(text, font, RectF(origin, QSizeF(0, 0)), format, brush);
}

void Graphics::DrawImage(const Image& image, const RectF& dest, const RectF& source,
                         const ImageAttributes* attributes) {
    if (!painter_ || image.isNull())
        return;
    clipFor(deviceBounds(dest));
    painter_->save();
    if (attributes)
        painter_->setOpacity(painter_->opacity() * attributes->opacity());
    painter_->drawImage(dest, attributes ? attributes->apply(image.image()) : image.image(), source);
    painter_->restore();
}

void Graphics::DrawImage(const Image& image, const RectF& dest) {
    DrawImage(image, dest, QRectF(0, 0, image.GetWidth(), image.GetHeight()));
}

} // namespace Gdiplus
