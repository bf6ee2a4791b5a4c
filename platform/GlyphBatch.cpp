/*
 * Turns single lines of text into placed glyphs and merges them by face for drawing. LaidOut takes
 * a line from a shared cache of layouts and moves it into its rectangle, or returns nothing and
 * leaves the text to its caller. Add collects the runs, and Draw paints and forgets them. LaidOut
 * reads the painter's font at once, but pen and transform count only at Draw, so a batch must be
 * drawn before those change.
 */
#include "platform/GlyphBatch.h"
#include "platform/BoundedCache.h"

#include "platform/PdfPainter.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

bool GlyphBatch::Pays(const QPainter& painter) {
    return WritesPdf(painter);
}

namespace {

// A text laid out on a line: its glyphs from the line's top left corner and the line's size.
struct Line {
    QList<QGlyphRun> glyphs;
    qreal advance = 0;
    qreal height = 0;
};

// As drawText lays out a line: trailing spaces counted unless lines wrap; nothing when the
// text takes more than one line.
std::optional<Line> lineOf(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                           std::optional<qreal> wrapWidth) {
    QTextLayout layout(text, font);
    QTextOption option;
    if (!wrapWidth)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A negative wrap width counts as zero; without wrapping, the width is too large for ordinary
    // text to reach.
    line.setLineWidth(wrapWidth ? std::max<qreal>(0, *wrapWidth) : 0x01000000);
    line.setPosition(QPointF(0, 0));
    // A second valid line means text was left over from the first. This must be asked before
    // endLayout.
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return std::nullopt;
    return Line{layout.glyphRuns(), line.horizontalAdvance(), line.ascent() + line.descent()};
}

// Whatever lineOf reads must be part of the key, or different layouts would share an entry. The
// rectangle's place is left out, so a text repeated elsewhere finds its line.
struct LineKey {
    QString text;
    QFont font;
    Qt::LayoutDirection direction;
    std::optional<qreal> wrapWidth;
    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) {
    // An unset width hashes as -1; equality still tells it from a real -1.
    return qHashMulti(seed, key.text, key.font, int(key.direction), key.wrapWidth.value_or(-1));
}

// Cards repeat their texts and characters: each line is laid out once.
const std::optional<Line>& cachedLineOf(const LineKey& key) {
    static BoundedCache<LineKey, std::optional<Line>> lines(4096);
    return lines.valueOf(key, [&] { return lineOf(key.text, key.font, key.direction, key.wrapWidth); });
}

} // namespace

std::optional<QList<QGlyphRun>> GlyphBatch::LaidOut(const QRectF& rect, int flags, QString text) const {
    // These flags break, space or mark a text in ways lineOf does not reproduce.
    constexpr int Unusual = Qt::TextWrapAnywhere | Qt::TextExpandTabs | Qt::TextShowMnemonic |
                            Qt::TextHideMnemonic | Qt::TextJustificationForced | Qt::AlignJustify;
    const QFont font = painter_.font();
    if ((flags & Unusual) || font.underline() || font.overline() || font.strikeOut() ||
        painter_.layoutDirection() == Qt::RightToLeft || text.isRightToLeft() || text.contains(u'\n') ||
        text.contains(QChar(0x9C))) // a length variant's end
        return std::nullopt;
    // drawText shows returns and tabs as spaces.
    text.replace(u'\r', u' ').replace(u'\t', u' ');
    const LineKey key{text, font, painter_.layoutDirection(),
                      flags & Qt::TextWordWrap ? std::optional<qreal>(rect.width()) : std::nullopt};
    // This must be a copy: the loop below moves the glyphs, and moving the cached line would
    // displace the next text that uses it.
    std::optional<Line> line = cachedLineOf(key);
    if (!line)
        return std::nullopt;
    // The line's box aligned in the rectangle.
    QPointF origin = rect.topLeft();
    if (flags & Qt::AlignRight)
        origin.rx() += rect.width() - line->advance;
    else if (flags & Qt::AlignHCenter)
        origin.rx() += (rect.width() - line->advance) / 2;
    if (flags & Qt::AlignBottom)
        origin.ry() += rect.height() - line->height;
    else if (flags & Qt::AlignVCenter)
        origin.ry() += (rect.height() - line->height) / 2;
    for (QGlyphRun& run : line->glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position += origin;
        run.setPositions(positions);
    }
    return line->glyphs;
}

QRectF GlyphBatch::InkBounds(const QList<QGlyphRun>& glyphs) {
    QRectF bounds;
    for (const QGlyphRun& run : glyphs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QRectF ink = run.rawFont().boundingRect(indexes[i]).translated(positions[i]);
            // A box without width or height marks no ink, yet uniting it could stretch the bounds.
            if (!ink.isEmpty())
                bounds |= ink;
        }
    }
    return bounds;
}

void GlyphBatch::Add(const QList<QGlyphRun>& glyphs) {
    for (const QGlyphRun& run : glyphs) {
        // Runs are matched by raw font alone.
        auto face = std::find_if(faces_.begin(), faces_.end(),
                                 [&](const QGlyphRun& f) { return f.rawFont() == run.rawFont(); });
        if (face == faces_.end()) {
            faces_.append(run);
            continue;
        }
        // Indexes and positions pair up by place, so both lists must grow in the same order.
        face->setGlyphIndexes(face->glyphIndexes() + run.glyphIndexes());
        face->setPositions(face->positions() + run.positions());
    }
}

void GlyphBatch::Draw() {
    // The positions already include each text's origin, hence the zero offset.
    for (const QGlyphRun& face : faces_)
        painter_.drawGlyphRun(QPointF(0, 0), face);
    faces_.clear();
}
