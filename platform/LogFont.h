#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// A GDI logical font made from a platform font with its own cell height, average
// character width and weight (0 keeps the font's own) and an escapement in degrees,
// counter-clockwise. A name starting with "@" is the font's vertical variant: wide
// characters lie turned a quarter counter-clockwise on the baseline.
class TLogFont {
public:
    explicit TLogFont(const TFont& font, int height = 0, int width = 0, int weight = 0, int escapement = 0);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Draws the text in the font's colour with its top-left at (x, y), turned by the
    // escapement about that point; the background stays.
    void TextOut(QPainter& painter, qreal x, qreal y, const QString& text) const;

    const QFont& qfont() const { return font_; }
    qreal stretch() const { return stretch_; }
    bool vertical() const { return vertical_; }

private:
    QFont font_;
    QColor color_;
    qreal stretch_ = 1; // horizontal factor for the requested average character width
    int escapement_ = 0;
    bool vertical_ = false;
};
