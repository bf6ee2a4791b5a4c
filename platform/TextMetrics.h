#pragma once

#include <QFont>
#include <QString>

// The vertical extent of the lines of a text: its font's own, grown by every face that
// draws some of its characters. A Latin font's Han characters come from a CJK face whose
// lines are taller; text laid out in a rectangle takes that face's ascent, so measuring
// with the font alone cuts the bottom of those characters off.
struct TextLineMetrics {
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
    qreal height() const { return ascent + descent; }
    qreal lineSpacing() const { return ascent + descent + leading; }
};

TextLineMetrics LineMetricsOf(const QFont& font, const QString& text);
