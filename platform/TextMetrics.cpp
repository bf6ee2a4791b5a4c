#include "platform/TextMetrics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

TextLineMetrics LineMetricsOf(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    TextLineMetrics line{metrics.ascent(), metrics.descent(), std::max<qreal>(0, metrics.leading())};
    if (text.isEmpty())
        return line;
    // One line of all the characters meets every face they are drawn in.
    QString oneLine = text;
    oneLine.replace('\n', ' ').replace('\r', ' ');
    QTextLayout layout(oneLine, font);
    layout.beginLayout();
    const QTextLine laidOut = layout.createLine();
    layout.endLayout();
    if (laidOut.isValid()) {
        line.ascent = std::max(line.ascent, laidOut.ascent());
        line.descent = std::max(line.descent, laidOut.descent());
        line.leading = std::max(line.leading, laidOut.leading());
    }
    return line;
}
