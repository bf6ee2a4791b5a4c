/*
 * Measures text and draws text, shapes and images through a QPainter, styled by the canvas's own
 * font, pen and brush. Measuring works from the font alone, while the drawing calls put nothing on
 * screen without a painter. Outlined shapes and lines copy the current pen and brush to the
 * painter just before drawing, so a setting changed between two calls counts from the next one.
 * The pen position links the calls: MoveTo, LineTo and TextOut set it, and LineTo draws from it.
 */
#include "platform/Canvas.h"

#include "platform/TextMetrics.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

// psInsideFrame has no counterpart here and is drawn as a plain solid line, as is a value outside
// the enumeration.
Qt::PenStyle qtPenStyle(TPenStyle style) {
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
    case psInsideFrame:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(TBrushStyle style) {
    switch (style) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    case bsSolid:
        break;
    }
    return Qt::SolidPattern;
}

// The cell of a line of the text in whole pixels, with every face it is drawn in.
struct Cell {
    int ascent;
    int height;
};

// Takes the larger of the font's own metrics and those of this very line, so a line with taller
// glyphs gets a taller cell and no line gets less than the font's height. With a font ascent of 12
// and a line ascent of 13.6, the cell's ascent is 14.
Cell cellOf(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const TextLineMetrics line = LineMetricsOf(font, text);
    return {std::max(metrics.ascent(), qRound(line.ascent)),
            std::max(metrics.height(), qRound(line.height()))};
}

} // namespace

int TCanvas::TextWidth(const QString& text) const {
    return TextExtent(text).width();
}

int TCanvas::TextHeight(const QString& text) const {
    return cellOf(font_.toQFont(), text).height;
}

QSize TCanvas::TextExtent(const QString& text) const {
    const QFont font = font_.toQFont();
    return QSize(QFontMetrics(font).horizontalAdvance(text), cellOf(font, text).height);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_)
        return;
    const QFont font = font_.toQFont();
    const QFontMetrics metrics(font);
    const Cell cell = cellOf(font, text);
    // The background goes down before the glyphs, which it would otherwise cover. It takes the
    // brush's colour alone, so a hatched brush still gives a solid cell here, unlike in FillRect.
    if (brush_.Style() != bsClear)
        painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(text), cell.height),
                           Colors::toQColor(brush_.Color()));
    painter_->setFont(font);
    painter_->setPen(Colors::toQColor(font_.Color()));
    // drawText expects the baseline, so the ascent is added to make y the top of the cell.
    painter_->drawText(QPoint(x, y + cell.ascent), text);
    penPos_ = QPoint(x + metrics.horizontalAdvance(text), y);
}

// Uses the painter unchecked; callers must have tested it first.
void TCanvas::applyPenAndBrush() {
    QPen pen(Colors::toQColor(pen_.Color()));
    pen.setWidth(pen_.Width());
    pen.setStyle(qtPenStyle(pen_.Style()));
    painter_->setPen(pen);
    QBrush brush(Colors::toQColor(brush_.Color()), qtBrushStyle(brush_.Style()));
    painter_->setBrush(brush);
}

void TCanvas::FillRect(const QRect& rect) {
    if (painter_ && brush_.Style() != bsClear)
        painter_->fillRect(rect, QBrush(Colors::toQColor(brush_.Color()), qtBrushStyle(brush_.Style())));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!painter_)
        return;
    applyPenAndBrush();
    // A QRect built from two points contains both, hence the minus one: Rectangle(0, 0, 10, 10)
    // passes the corners (0, 0) and (9, 9), a QRect 10 wide.
    painter_->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!painter_)
        return;
    applyPenAndBrush();
    painter_->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::Polygon(const QList<QPoint>& points) {
    if (!painter_)
        return;
    applyPenAndBrush();
    painter_->drawPolygon(points.constData(), int(points.size()));
}

void TCanvas::LineTo(int x, int y) {
    if (painter_) {
        applyPenAndBrush();
        painter_->drawLine(penPos_, QPoint(x, y));
    }
    // Moves even without a painter, so the position stays in step with the calls.
    penPos_ = QPoint(x, y);
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (painter_)
        painter_->drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(const QRect& rect, const QImage& image) {
    if (painter_)
        painter_->drawImage(rect, image);
}

void TCanvas::CopyRect(const QRect& dest, const QImage& image, const QRect& source) {
    const QRect inside = source & image.rect();
    if (!painter_ || dest.isEmpty() || source.isEmpty() || inside.isEmpty())
        return;
    // The scale comes from the whole source rectangle, not from the part inside the image, so
    // clipping doesn't change the stretch. With a 100 by 100 image, source x -10 and width 20, and
    // destination x 0 and width 40, the scale is 2 and the part inside is 10 wide; it lands at x
    // 20 with width 20.
    const qreal sx = qreal(dest.width()) / source.width();
    const qreal sy = qreal(dest.height()) / source.height();
    const QRectF target(dest.x() + (inside.x() - source.x()) * sx, dest.y() + (inside.y() - source.y()) * sy,
                        inside.width() * sx, inside.height() * sy);
    // Saving and restoring keeps the changed render hint from reaching later drawing.
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(target, image, inside);
    painter_->restore();
}
