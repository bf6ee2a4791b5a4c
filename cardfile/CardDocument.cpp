/*
 * Converts print parameters to and from text lines through one table of member pointers, so
 * reading and writing cannot differ in order.
 */
#include "cardfile/CardDocument.h"

#include <algorithm>
#include <array>

namespace {

// An entry's position is its line number in stored cards, so moving one changes what existing
// files mean; paper has to stay at PaperLine.
constexpr std::array<int TPrintParams::*, PrintParamLines::AllCount> lineFields = {
    &TPrintParams::columns,     &TPrintParams::rows,       &TPrintParams::gapX,
    &TPrintParams::gapY,        &TPrintParams::leftMargin, &TPrintParams::topMargin,
    &TPrintParams::markType,    &TPrintParams::portrait,   &TPrintParams::landscape,
    &TPrintParams::paper,       &TPrintParams::pageHeight, &TPrintParams::pageWidth,
    &TPrintParams::cutLineType, &TPrintParams::markX,      &TPrintParams::markY,
    &TPrintParams::cutX,        &TPrintParams::cutY,       &TPrintParams::printerDefaults};

} // namespace

namespace PrintParamLines {

int read(const QStringList& lines, TPrintParams& params) {
    const int count = std::min<int>(int(lines.size()), AllCount);
    for (int line = 0; line < count; ++line) {
        bool number = false;
        const int value = lines[line].trimmed().toInt(&number);
        // The lines "2", "5", "x" set columns and rows and return 2.
        if (!number)
            return line;
        params.*lineFields[size_t(line)] = value;
    }
    return count;
}

QStringList write(const TPrintParams& params) {
    QStringList lines;
    for (int TPrintParams::*field : lineFields)
        lines << QString::number(params.*field);
    return lines;
}

QStringList newCard() {
    // The 13 lines kept end with cutLineType; the mark and cut offsets and printerDefaults are
    // left out.
    return write(TPrintParams{}).mid(0, NewCardCount);
}

} // namespace PrintParamLines
