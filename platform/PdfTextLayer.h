#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <vector>

// The text layer of the PDF files Qt writes. Qt names each glyph in a font's ToUnicode map
// by the lowest code point that reaches it. In the CJK faces a radical (U+2E80-U+2FDF)
// shares its glyph with an ideograph, so a printed 门 reads back as the radical ⻔; these
// routines name such glyphs by their ideograph again.
namespace PdfTextLayer {

// The radicals, strokes and extension A ideographs of a face that a PDF's text layer names
// in place of a unified ideograph sharing their glyph, and that ideograph (the basic
// block's first, else the first of any block). The face's glyphs are looked up block by
// block, as far as the code points asked for need.
class SharedGlyphReadings {
public:
    explicit SharedGlyphReadings(const QRawFont& face);
    // The ideograph read for the code point, or 0 when it is read as itself.
    char32_t IdeographOf(char32_t codePoint);

private:
    QRawFont face_;
    std::vector<char32_t> lowestOfGlyph_;    // below the basic block
    std::vector<char32_t> ideographOfGlyph_; // of the blocks looked up so far
    int blocksLookedUp_ = 0;
};

// The PDF with every ToUnicode map mended; unchanged when there is nothing to mend or the
// file is not laid out as Qt writes it.
QByteArray Mended(const QByteArray& pdf);

// Mends a PDF file in place; false when it is no regular file or cannot be read or written.
bool MendFile(const QString& fileName);

} // namespace PdfTextLayer
