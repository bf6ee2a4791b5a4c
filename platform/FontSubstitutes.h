#pragma once

#include <QFont>
#include <QString>

// The one place where fonts are chosen. Maps the Windows font names that card files name
// (宋体, 黑体, 楷体, 隶书, MingLiU, ...) to the free faces installed here by kind: Song and
// Ming to a serif CJK face, Hei to a sans one, Kai to a Kai face, Li to a heavier serif.
// Han characters that a font lacks are drawn in their Chinese forms on every desktop.
namespace FontSubstitutes {

// Call before the application object exists: unless the desktop's language is Chinese
// already, the font configuration is asked for Chinese, so that Han characters a font
// lacks come from a Chinese face, never from the Japanese or Korean one.
void preferChineseForms();

// Installs the faces of the Windows names, so every font made from such a name finds them.
void install();

// The face of the Windows default canvas font (8 pt MS Sans Serif): a Latin sans face of
// its height, never the desktop's CJK face. Text sizes that follow no element's font use it.
QString defaultCanvasFamily();

// The font that draws card text in the named family. A Li family is drawn heavier. The
// characters are not shaped: every glyph is the font's glyph of its character, so a
// printed PDF's text layer names every character (shaping swaps the digits of the CJK
// faces for glyphs no character maps to).
QFont cardFont(const QString& family, bool bold, bool italic);

} // namespace FontSubstitutes
