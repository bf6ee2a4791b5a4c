#pragma once

#include "platform/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// The GDI-style canvas of a control or an output device: a font, pen and brush
// and the drawing calls the older elements make. Without a painter it still
// measures text, so layout can run outside painting.
class TCanvas {
public:
    explicit TCanvas(QPainter* painter = nullptr) : painter_(painter) {}

    QPainter* painter() const { return painter_; }
    void setPainter(QPainter* painter) { painter_ = painter; }

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;

    void TextOut(int x, int y, const QString& text);
    void FillRect(const QRect& rect);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const QList<QPoint>& points);
    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const QRect& rect, const QImage& image);
    // Copies a part of an image onto a rectangle, stretched to it without smoothing; the
    // part of the source rectangle that lies outside the image leaves the canvas as it is.
    void CopyRect(const QRect& dest, const QImage& image, const QRect& source);

private:
    void applyPenAndBrush();

    QPainter* painter_;
    TFont font_;
    TPen pen_;
    TBrush brush_;
    QPoint penPos_;
};
