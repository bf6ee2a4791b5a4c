/*
 * Builds a drawable font from a platform font and paints or measures text with it. The constructor
 * settles font, colour and stretch; the measuring methods and TextOut then use them, so a measured
 * width matches the stretch applied in painting.
 */
#include "platform/LogFont.h"

#include "platform/TextMetrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// Characters that a vertical font sets upright in a column (CJK and full-width forms).
bool isWide(QChar c) {
    return c.unicode() >= 0x2E80;
}

} // namespace

TLogFont::TLogFont(const TFont& font, int height, int width, int weight, int escapement)
    : escapement_(escapement) {
    TFont record;
    record.Assign(font);
    QString name = font.Name();
    vertical_ = name.startsWith('@');
    if (vertical_)
        record.SetName(name.mid(1));
    if (height > 0)
        record.SetHeight(height);
    font_ = record.toQFont();
    if (weight > 0)
        font_.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    color_ = Colors::toQColor(font.Color());
    if (width > 0) {
        // A requested width of 12 over a natural average of 8 gives a stretch of 1.5; a zero
        // average leaves it at 1.
        const qreal natural = QFontMetricsF(font_).averageCharWidth();
        if (natural > 0)
            stretch_ = width / natural;
    }
}

int TLogFont::TextWidth(const QString& text) const {
    return int(std::lround(QFontMetricsF(font_).horizontalAdvance(text) * stretch_));
}

int TLogFont::TextHeight(const QString& text) const {
    return int(std::lround(LineMetricsOf(font_, text).height()));
}

void TLogFont::TextOut(QPainter& painter, qreal x, qreal y, const QString& text) const {
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font_);
    const TextLineMetrics line = LineMetricsOf(font_, text);
    painter.save();
    painter.translate(x, y);
    // Qt turns clockwise for positive angles, hence the minus sign. Scaling comes after turning,
    // so the stretch runs along the slanted baseline.
    painter.rotate(-escapement_);
    painter.scale(stretch_, 1);
    painter.setFont(font_);
    painter.setPen(color_);
    if (!vertical_) {
        painter.drawText(QPointF(0, line.ascent), text);
    } else {
        const qreal cellHeight = line.height();
        qreal left = 0;
        for (QChar c : text) {
            const qreal advance = metrics.horizontalAdvance(c);
            if (isWide(c)) {
                painter.save();
                // The origin moves to the middle of the character's cell, so the quarter turn
                // keeps the character centred there and the next one still starts one advance
                // further on.
                painter.translate(left + advance / 2, cellHeight / 2);
                painter.rotate(-90);
                painter.drawText(QPointF(-advance / 2, -cellHeight / 2 + line.ascent), QString(c));
                painter.restore();
            } else {
                painter.drawText(QPointF(left, line.ascent), QString(c));
            }
            left += advance;
        }
    }
    painter.restore();
}
