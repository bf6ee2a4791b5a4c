#include "platform/TextMetrics.h"
#include "platform/BoundedCache.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <algorithm>

namespace {

TextLineMetrics laidOutMetricsOf(const QFont& font, const QString& text) {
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

struct MetricsKey {
    QString text;
    QFont font;
    bool operator==(const MetricsKey&) const = default;
};

size_t qHash(const MetricsKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font);
}

} // namespace

// A text is measured several times as it is laid out and drawn: once is enough.
TextLineMetrics LineMetricsOf(const QFont& font, const QString& text) {
    thread_local BoundedCache<MetricsKey, TextLineMetrics> known(1024);
    return known.valueOf({text, font}, [&] { return laidOutMetricsOf(font, text); });
}
