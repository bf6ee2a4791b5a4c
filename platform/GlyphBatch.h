#pragma once

#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// Texts placed as QPainter::drawText places them, drawn together: one glyph run for each
// face. A PDF gets one text object for them all instead of one for each text, each with a
// graphics state of its own.
class GlyphBatch {
public:
    explicit GlyphBatch(QPainter& painter) : painter_(painter) {}

    // Whether the painter writes a PDF, where batching pays.
    static bool Pays(const QPainter& painter);

    // The glyphs of drawText(rect, flags | Qt::TextDontClip, text) in the painter's font, at
    // their places; nothing when the text takes more than one line or has lines of its font
    // drawn through it.
    std::optional<QList<QGlyphRun>> LaidOut(const QRectF& rect, int flags, QString text) const;
    // Where the glyphs put ink; empty when none does.
    static QRectF InkBounds(const QList<QGlyphRun>& glyphs);

    void Add(const QList<QGlyphRun>& glyphs);
    // Draws the glyphs added under the painter's present state and empties the batch.
    void Draw();

private:
    QPainter& painter_;
    QList<QGlyphRun> faces_; // one run for each face
};
