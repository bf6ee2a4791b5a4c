/*
 * Turns table layouts into lines of text and back, and fills bound cells with data. Read takes
 * counts and sizes first through ReadHeader, because ReadCell holds cell positions to them, then
 * passes each block found by CellBlocks to ReadCell. Bind works on the lines themselves and builds
 * no Layout, so it relies on the order Write produces: StartCol and StartRow ahead of Hint, and
 * Text directly after it. Unreadable or out-of-range numbers end reading with a FormatError,
 * except for a few cell values that fall back or are clamped.
 */
#include "elements/TableLayoutText.h"

#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <algorithm>
#include <climits>

namespace TableLayoutText {

namespace {

const QString CellStart = QStringLiteral("<Cell>");
const QString CellEnd = QStringLiteral("</Cell>");

[[noreturn]] void invalidInteger(const QString& text) {
    throw FormatError{Messages::NotAnInteger(text)};
}

int decimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        invalidInteger(text);
    return value;
}

// toUInt accepts a 0x prefix in base 16, so the prefix is refused separately: "FF" gives 255,
// while "0xFF", "-1" and an empty text give none.
std::optional<quint32> hexadecimal(const QString& text) {
    bool ok = false;
    const quint32 value = text.trimmed().toUInt(&ok, 16);
    if (!ok || text.trimmed().startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return std::nullopt;
    return value;
}

// For values that must be readable: whatever hexadecimal turns down becomes a FormatError, its
// text shown with a leading $.
quint32 requiredHexadecimal(const QString& text) {
    const std::optional<quint32> value = hexadecimal(text);
    if (!value)
        invalidInteger("$" + text);
    return *value;
}

// A decimal value within limits, or the default when the name is missing.
int bounded(const QStringList& lines, const QString& name, int fallback, int low, int high) {
    // Only a missing line yields the fallback, which is returned without a range check. A line
    // that is present but empty, such as "FontSize=", reaches decimal and throws.
    const std::optional<QString> text = Value(lines, name);
    if (!text)
        return fallback;
    const int value = decimal(*text);
    if (value < low || value > high)
        throw FormatError{GetLangStr("ValueOutOfRange", QStringLiteral("%1=%2 超出了范围")).arg(name, *text)};
    return value;
}

QString hex8(TColor color) {
    return QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Unpadded, so 10 becomes "A". The cast writes a negative value as its 32-bit pattern, because
// hexadecimal refuses a minus sign.
QString hex1(int value) {
    return QString::number(quint32(value), 16).toUpper();
}

// The whole line must match, so a marker with spaces around it counts as ordinary content.
bool isMarker(const QString& line, const QString& marker) {
    return line.compare(marker, Qt::CaseInsensitive) == 0;
}

QString cellLine(const QString& name, const QString& value) {
    return name + "=" + value;
}

} // namespace

QStringList DefaultLines() {
    Layout layout;
    layout.cols = layout.rows = 2;
    layout.colWidths = {DefaultColWidth, DefaultColWidth};
    layout.rowHeights = {DefaultRowHeight, DefaultRowHeight};
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 2; ++col) {
            Cell cell;
            cell.startCol = cell.endCol = col;
            cell.startRow = cell.endRow = row;
            cell.bgColor = 0x00FFFFFF;
            cell.fontColor = 0;
            layout.cells.append(cell);
        }
    return Write(layout);
}

QStringList Write(const Layout& layout) {
    QStringList lines;
    lines << cellLine("Cols", QString::number(layout.cols)) << cellLine("Rows", QString::number(layout.rows));
    for (int j = 0; j < layout.rowHeights.size(); ++j)
        lines << QStringLiteral("Row%1_Height=%2").arg(j + 1).arg(layout.rowHeights[j]);
    for (int i = 0; i < layout.colWidths.size(); ++i)
        lines << QStringLiteral("Col%1_Width=%2").arg(i + 1).arg(layout.colWidths[i]);
    for (const Cell& cell : layout.cells) {
        // Keep Text directly behind Hint and the start position ahead of both, since Bind depends
        // on it. A colour that is none is written as white or black, so it reads back as a set
        // colour.
        lines << CellStart << cellLine("StartCol", QString::number(cell.startCol))
              << cellLine("EndCol", QString::number(cell.endCol))
              << cellLine("StartRow", QString::number(cell.startRow))
              << cellLine("EndRow", QString::number(cell.endRow)) << cellLine("Hint", cell.hint)
              << cellLine("Text", cell.text) << cellLine("BGColor", hex8(cell.bgColor.value_or(0x00FFFFFF)))
              << cellLine("FontName", cell.fontName)
              << cellLine("FontColor", hex8(cell.fontColor.value_or(0)))
              << cellLine("FontSize", QString::number(cell.fontSize))
              << cellLine("PixelsPerInch", QString::number(cell.pixelsPerInch))
              << cellLine("FontStyle", hex1(cell.fontStyle))
              << cellLine("FontCharset", hex1(cell.fontCharset))
              << cellLine("Align", QString::number(cell.align))
              << cellLine("VAlign", QString::number(cell.vAlign)) << CellEnd;
    }
    return lines;
}

std::optional<QString> Value(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        // Splits at the first equals sign, so "Text=a=b" yields "a=b". An empty value is still a
        // result, distinct from none.
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

std::optional<Layout> ReadHeader(const QStringList& lines, int defaultColWidth, int defaultRowHeight) {
    const std::optional<QString> cols = Value(lines, "Cols");
    const std::optional<QString> rows = Value(lines, "Rows");
    if (!cols || !rows || cols->isEmpty() || rows->isEmpty())
        return std::nullopt;
    Layout layout;
    // The fallback 0 lies outside the range but is not reached, as both names were found above.
    layout.cols = bounded(lines, "Cols", 0, 1, MaxCount);
    layout.rows = bounded(lines, "Rows", 0, 1, MaxCount);
    for (int j = 1; j <= layout.rows; ++j)
        layout.rowHeights << bounded(lines, QStringLiteral("Row%1_Height").arg(j), defaultRowHeight, 0,
                                     MaxExtent);
    for (int i = 1; i <= layout.cols; ++i)
        layout.colWidths << bounded(lines, QStringLiteral("Col%1_Width").arg(i), defaultColWidth, 0,
                                    MaxExtent);
    return layout;
}

QList<QStringList> CellBlocks(const QStringList& lines) {
    QList<QStringList> blocks;
    // Holds a list only while a block is open. A second start marker discards the lines gathered
    // so far, and a block still open at the last line is dropped.
    std::optional<QStringList> block;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (isMarker(line, CellStart))
            block = QStringList();
        else if (isMarker(line, CellEnd) && block)
            blocks.append(*std::exchange(block, std::nullopt));
        else if (block)
            block->append(line);
    }
    return blocks;
}

Cell ReadCell(const QStringList& block, const Layout& header) {
    Cell cell;
    cell.startCol = bounded(block, "StartCol", 1, 1, header.cols);
    // With 4 columns and StartCol 2, an EndCol of 9 becomes 4 and a missing one rises from 1 to 2.
    // The start is checked first because clamp needs its lower limit not to exceed the upper.
    cell.endCol = std::clamp(bounded(block, "EndCol", 1, INT_MIN, INT_MAX), cell.startCol, header.cols);
    cell.startRow = bounded(block, "StartRow", 1, 1, header.rows);
    cell.endRow = std::clamp(bounded(block, "EndRow", 1, INT_MIN, INT_MAX), cell.startRow, header.rows);
    cell.hint = Value(block, "Hint").value_or(QString());
    cell.text = Value(block, "Text").value_or(QString());
    // An unreadable background leaves the colour at none, whereas an unreadable font colour below
    // throws.
    if (const std::optional<QString> bg = Value(block, "BGColor"))
        if (const std::optional<quint32> color = hexadecimal(*bg))
            cell.bgColor = TColor(*color);
    const QString fontName = Value(block, "FontName").value_or(QString());
    if (!fontName.isEmpty())
        cell.fontName = fontName;
    if (const std::optional<QString> color = Value(block, "FontColor"))
        cell.fontColor = TColor(requiredHexadecimal(*color));
    cell.fontSize = bounded(block, "FontSize", 9, 1, 1638);
    cell.pixelsPerInch = bounded(block, "PixelsPerInch", 96, 1, 10000);
    // The mask keeps the four style bits, so "1F" is read as 15.
    if (const std::optional<QString> style = Value(block, "FontStyle"))
        cell.fontStyle = int(requiredHexadecimal(*style) & 0xF);
    // An unreadable charset counts as 1, and only the low byte of a larger number is kept.
    if (const std::optional<QString> charset = Value(block, "FontCharset"))
        cell.fontCharset = int(hexadecimal(*charset).value_or(1) & 0xFF);
    cell.align = bounded(block, "Align", 0, INT_MIN, INT_MAX);
    cell.vAlign = bounded(block, "VAlign", 0, INT_MIN, INT_MAX);
    return cell;
}

std::optional<Layout> Read(const QStringList& lines) {
    std::optional<Layout> layout = ReadHeader(lines);
    if (!layout)
        return std::nullopt;
    for (const QStringList& block : CellBlocks(lines))
        layout->cells.append(ReadCell(block, *layout));
    return layout;
}

QStringList Bind(const QStringList& lines, const Binding& binding) {
    QStringList result;
    QString startRow = "1", startCol;
    // The row the current record belongs to, kept as text to compare with startRow. Cells must
    // arrive row by row, or records would advance at the wrong cells.
    QString recordRow = "1";
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const QString upper = line.toUpper();
        if (upper.startsWith("STARTROW="))
            startRow = line.mid(9);
        else if (upper.startsWith("STARTCOL="))
            startCol = line.mid(9);
        if (!upper.startsWith("HINT=")) {
            result << line;
            continue;
        }
        QString key = line.mid(5);
        if (binding.continuous) {
            bool ok = false;
            // StartCol 3 picks linkFields entry 2. A column beyond the list gives an empty key,
            // and the cell is then copied unchanged.
            const int index = startCol.toInt(&ok) - 1;
            key = ok ? binding.linkFields.value(index) : QString();
            if (startRow == "1" && binding.firstRowTitle) {
                result << "Hint="
                       << "Text=" + (binding.caption ? binding.caption(key) : QString());
                // The title row uses up no record: after title row 1 this becomes "2", so row 2
                // shows the current record and row 3 is the first to move on.
                recordRow = QString::number(startRow.toInt() + 1);
                if (n + 1 < lines.size())
                    ++n;
                continue;
            }
        }
        if (key.isEmpty()) {
            result << line;
            continue;
        }
        result << "Hint=" + key;
        std::optional<QString> value;
        const QString upperKey = key.toUpper();
        if (upperKey == "CURRTIME")
            value = binding.dateText;
        else if (binding.noDatabase && upperKey == "SERIALNO")
            value = binding.serialText;
        else if (!binding.noDatabase && upperKey != "SERIALNO" && binding.isField && binding.isField(key)) {
            if (binding.atEnd())
                value = QString();
            else {
                // Only the first bound field cell of a new row advances the source; its neighbours
                // share that record. A row without such a cell advances nothing.
                if (binding.continuous && startRow != recordRow) {
                    binding.nextRecord();
                    recordRow = startRow;
                }
                // Asked again because nextRecord may just have passed the last record, which
                // leaves the cell empty.
                value = binding.atEnd() ? QString() : binding.fieldValue(key);
            }
        }
        // Skips the old Text line that the new one replaces. Without a value nothing is skipped,
        // and the next pass copies the old text.
        if (value && n + 1 < lines.size()) {
            result << "Text=" + *value;
            ++n;
        }
    }
    return result;
}

} // namespace TableLayoutText
