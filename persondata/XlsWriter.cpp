/*
 * Builds a one-sheet BIFF8 workbook from cells kept in a map sorted by row and column. file()
 * calls workbookStream(), which first numbers the distinct texts, then joins the globals (fonts,
 * formats, styles, strings) and the sheet's records, and compoundDocument() wraps the result in
 * sectors. Cells refer to strings and styles by index, so the numbering here must match the order
 * in which the records are written.
 */
#include "persondata/XlsWriter.h"

#include <QHash>
#include <QtEndian>
#include <stdexcept>

namespace {

// The first cell style's index: 15 style records and the default cell record come first.
constexpr int FirstCellStyle = 16;
// Lower format numbers belong to Excel's built-in formats.
constexpr int FirstCustomFormat = 164;
// The most data one BIFF8 record may carry, not counting its four-byte header.
constexpr int MaxRecordData = 8224;

// Record data built little-endian.
class Bytes {
public:
    Bytes& u8(int value) {
        data_.append(char(value & 0xFF));
        return *this;
    }
    Bytes& u16(int value) {
        char bytes[2];
        qToLittleEndian<quint16>(quint16(value), bytes);
        data_.append(bytes, 2);
        return *this;
    }
    Bytes& u32(quint32 value) {
        char bytes[4];
        qToLittleEndian<quint32>(value, bytes);
        data_.append(bytes, 4);
        return *this;
    }
    Bytes& f64(double value) {
        char bytes[8];
        qToLittleEndian<double>(value, bytes);
        data_.append(bytes, 8);
        return *this;
    }
    // Writes bare code units without length or terminator; a character outside the basic plane
    // takes two units.
    Bytes& utf16(const QString& text) {
        for (QChar c : text)
            u16(c.unicode());
        return *this;
    }
    // A string with an 8-bit length, stored as UTF-16.
    Bytes& shortString(const QString& text) { return u8(int(text.size())).u8(1).utf16(text); }
    // A string with a 16-bit length, stored as UTF-16.
    Bytes& longString(const QString& text) { return u16(int(text.size())).u8(1).utf16(text); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// The header is the type and the data's length, 16 bits each. Nothing is split here, so the caller
// must keep the data within MaxRecordData.
void appendRecord(QByteArray& stream, int type, const QByteArray& data) {
    stream += Bytes().u16(type).u16(int(data.size())).data();
    stream += data;
}

QByteArray bof(int kind) {
    return Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x41).u32(0x06).data();
}

// A cell format record: font 0, the number format, borders and fill.
QByteArray xf(int format, bool styleRecord, bool centred, int fillColour) {
    Bytes bytes;
    bytes.u16(0).u16(format);
    bytes.u16(styleRecord ? 0xFFF5 : 0x0001);                   // locked; a style record has no parent
    // Horizontal alignment takes the low bits and vertical starts at bit 4: a centred cell gives 2
    // | 1 << 4 = 0x12, a style record 0x20.
    bytes.u8((centred ? 2 : 0) | ((styleRecord ? 2 : 1) << 4)); // horizontal, vertical alignment
    bytes.u8(0).u8(0);
    bytes.u8(styleRecord ? 0 : 0xFC);     // the cell sets every attribute
    const int line = styleRecord ? 0 : 1; // thin
    // One four-bit line style for each side, so thin borders all round give 0x1111.
    bytes.u16(line | line << 4 | line << 8 | line << 12);
    const quint32 automatic = 64;
    bytes.u16(int(automatic | automatic << 7));
    // Colour 0 and above means a solid fill; a negative one means no pattern.
    const quint32 pattern = fillColour >= 0 ? 1 : 0;
    bytes.u32(automatic | automatic << 7 | pattern << 26);
    // Two seven-bit colours, pattern colour first. Fill 43 gives 43 | 65 << 7 = 0x20AB.
    bytes.u16((fillColour >= 0 ? fillColour : 64) | 65 << 7);
    return bytes.data();
}

// The shared string table with CONTINUE records where it passes a record's size.
// A string's length and flags never split; its characters may, and the
// continuation then starts with the flags again.
void appendStrings(QByteArray& stream, const QStringList& strings) {
    QList<QByteArray> records = {Bytes().u32(quint32(strings.size())).u32(quint32(strings.size())).data()};
    for (const QString& text : strings) {
        // Five bytes are the length (2), the flags (1) and one character (2), so a string that has
        // text starts with at least one character beside its header. At 8,219 bytes used it still
        // fits; at 8,220 a new record begins.
        if (records.last().size() + 5 > MaxRecordData)
            records.append(QByteArray());
        records.last() += Bytes().u16(int(text.size())).u8(1).data();
        qsizetype done = 0;
        while (done < text.size()) {
            // Counts whole UTF-16 units, so an odd last byte stays unused. A text of 5,000 units
            // that comes first follows 8 bytes of counts and 3 of header: room is (8224 - 11) / 2
            // = 4106, and the other 894 go into the next record.
            const qsizetype room = (MaxRecordData - records.last().size()) / 2;
            if (room == 0) {
                // The flags byte 1 says that the characters go on as UTF-16; the loop then
                // measures the room again.
                records.append(Bytes().u8(1).data());
                continue;
            }
            const qsizetype part = std::min(room, text.size() - done);
            records.last() += Bytes().utf16(text.mid(done, part)).data();
            done += part;
        }
    }
    // The CONTINUE records must follow the table directly, since they extend the record before
    // them.
    appendRecord(stream, 0x00FC, records.first());
    for (qsizetype i = 1; i < records.size(); ++i)
        appendRecord(stream, 0x003C, records[i]);
}

// ---- The compound document around the workbook stream

constexpr quint32 FreeSector = 0xFFFFFFFF;
// Sector table entries: a sector's entry holds the number of the next sector in its chain, or one
// of these markers.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr int SectorSize = 512;
// The header itself lists this many sectors of the sector table; further ones are listed in DIFAT
// sectors.
constexpr int HeaderDifat = 109;

// Makes a 128-byte entry: 64 for the name, 16 for its length, type and links, 36 zeros, 12 for
// start and size. The name's length counts its terminator, so "Workbook" gives 18.
QByteArray directoryEntry(const QString& name, int type, quint32 child, quint32 start, quint32 size) {
    Bytes bytes;
    bytes.utf16(name);
    QByteArray entry = bytes.data();
    entry.append(64 - entry.size(), '\0');
    const int nameBytes = name.isEmpty() ? 0 : int(name.size() + 1) * 2;
    Bytes rest;
    rest.u16(nameBytes).u8(type).u8(1).u32(FreeSector).u32(FreeSector).u32(child);
    entry += rest.data();
    entry.append(16 + 4 + 16, '\0'); // class, state, times
    entry += Bytes().u32(start).u32(size).u32(0).data();
    return entry;
}

QByteArray compoundDocument(QByteArray stream) {
    // Streams under 4096 bytes would go to the mini stream: pad past that.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    // Taken after the padding to 4096 but before the padding to whole sectors, because the
    // directory entry records this size.
    const quint32 size = quint32(stream.size());
    // The outer remainder keeps a stream that already fills its last sector from gaining an empty
    // one.
    stream.append((SectorSize - stream.size() % SectorSize) % SectorSize, '\0');
    const quint32 streamSectors = quint32(stream.size() / SectorSize);
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    // The table also has entries for its own sectors, so its size is sought until it settles. With
    // 127 stream sectors the first total is 129, which needs two table sectors; the next total,
    // 130, still needs two.
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 neededFat = (total + 127) / 128;
        // A DIFAT sector has 127 positions and a link to the next one. 110 table sectors leave one
        // over the header's 109 and need one DIFAT sector.
        const quint32 neededDifat = neededFat > HeaderDifat ? (neededFat - HeaderDifat + 126) / 127 : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    // Sectors are numbered from the end of the header: stream, directory, sector table, DIFAT. The
    // parts must be appended to the file in this same order.
    const quint32 directory = streamSectors;
    const quint32 firstFat = directory + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    QList<quint32> fat(qsizetype(fatSectors) * 128, FreeSector);
    // The stream lies in consecutive sectors, so each entry names the one after it.
    for (quint32 s = 0; s < streamSectors; ++s)
        fat[s] = s + 1 < streamSectors ? s + 1 : EndOfChain;
    fat[directory] = EndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = FatSector;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = DifatSector;

    Bytes header;
    // The compound document signature, which comes out in the file as D0 CF 11 E0 A1 B1 1A E1.
    header.u32(0xE011CFD0).u32(0xE11AB1A1);
    for (int i = 0; i < 4; ++i)
        header.u32(0);
    // 9 and 6 are powers of two: sectors of 512 bytes and mini sectors of 64.
    header.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6);
    header.u16(0).u32(0).u32(0).u32(fatSectors).u32(directory).u32(0).u32(4096);
    header.u32(EndOfChain).u32(0).u32(difatSectors ? firstDifat : EndOfChain).u32(difatSectors);
    for (quint32 i = 0; i < HeaderDifat; ++i)
        header.u32(i < fatSectors ? firstFat + i : FreeSector);

    QByteArray file = header.data();
    file += stream;
    // The root's child is entry 1, the workbook stream that follows it. The two empty entries fill
    // the 512-byte directory sector.
    file += directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    file += directoryEntry(QStringLiteral("Workbook"), 2, FreeSector, 0, size);
    file += directoryEntry(QString(), 0, FreeSector, 0, 0);
    file += directoryEntry(QString(), 0, FreeSector, 0, 0);
    Bytes fatBytes;
    for (quint32 entry : fat)
        fatBytes.u32(entry);
    file += fatBytes.data();
    for (quint32 d = 0; d < difatSectors; ++d) {
        Bytes difat;
        for (quint32 i = 0; i < 127; ++i) {
            // Carries on after the positions in the header: the first DIFAT sector starts at index
            // 109, the second at 236.
            const quint32 index = HeaderDifat + d * 127 + i;
            difat.u32(index < fatSectors ? firstFat + index : FreeSector);
        }
        difat.u32(d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
        file += difat.data();
    }
    return file;
}

} // namespace

XlsWriter::XlsWriter(const QString& sheetName, const QString& fontName, int fontPoints)
    : sheetName_(sheetName), fontName_(fontName), fontPoints_(fontPoints) {}

// Every call adds a style, even one equal to an earlier one; the index counts from 0 and sheet()
// shifts it by FirstCellStyle.
int XlsWriter::addStyle(const XlsCellStyle& style) {
    styles_.append(style);
    return int(styles_.size()) - 1;
}

// The width is written as 16 bits, so it is clamped here instead of wrapping around.
void XlsWriter::setColumnWidth(int column, int width) {
    columnWidths_[column] = std::clamp(width, 0, 0xFFFF);
}

// Checks the position before touching the map; setting a cell again replaces its value and style.
void XlsWriter::setCell(int row, int column, Cell cell) {
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        throw std::out_of_range("An Excel 97 sheet has 65536 rows and 256 columns");
    cells_[{row, column}] = std::move(cell);
}

void XlsWriter::setText(int row, int column, const QString& text, int style) {
    setCell(row, column, {style, text});
}

void XlsWriter::setNumber(int row, int column, double value, int style) {
    setCell(row, column, {style, value});
}

void XlsWriter::setBlank(int row, int column, int style) {
    setCell(row, column, {style, std::monostate()});
}

// `sheetOffset` is the number of bytes that precede the globals in the stream. The sheet must
// follow the returned bytes directly, as its position is worked out from their length.
QByteArray XlsWriter::globals(const QStringList& strings, int sheetOffset) const {
    QByteArray stream;
    appendRecord(stream, 0x0809, bof(0x0005));
    appendRecord(stream, 0x0042, Bytes().u16(1200).data()); // UTF-16 text
    appendRecord(
        stream, 0x003D,
        Bytes().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x38).u16(0).u16(0).u16(1).u16(600).data());
    // Fonts 0 to 3 and 5 (there is no font 4), all the same.
    for (int i = 0; i < 5; ++i)
        appendRecord(stream, 0x0031,
                     Bytes()
                         .u16(fontPoints_ * 20)
                         .u16(0)
                         .u16(0x7FFF)
                         .u16(400)
                         .u16(0)
                         .u8(0)
                         .u8(0)
                         .u8(134)
                         .u8(0)
                         .shortString(fontName_)
                         .data());
    // Styles with equal formats share one record: the first distinct format gets 164, the next
    // 165.
    QHash<QString, int> formats;
    for (const XlsCellStyle& style : styles_) {
        if (!style.numberFormat.isEmpty() && !formats.contains(style.numberFormat)) {
            const int index = FirstCustomFormat + int(formats.size());
            formats.insert(style.numberFormat, index);
            appendRecord(stream, 0x041E, Bytes().u16(index).longString(style.numberFormat).data());
        }
    }
    // These 15 and the default cell record after them make up FirstCellStyle; a change in their
    // number must change that constant too.
    for (int i = 0; i < 15; ++i)
        appendRecord(stream, 0x00E0, xf(0, true, false, -1));
    appendRecord(stream, 0x00E0, xf(0, false, false, -1));
    // An empty number format is never in the hash, so it falls back to 0, General.
    for (const XlsCellStyle& style : styles_)
        appendRecord(stream, 0x00E0,
                     xf(formats.value(style.numberFormat, 0), false, style.centred, style.fillColour));
    appendRecord(stream, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF).data()); // "Normal"
    const int sheetRecordAt = int(stream.size());
    appendRecord(stream, 0x0085, Bytes().u32(0).u8(0).u8(0).shortString(sheetName_).data());
    appendStrings(stream, strings);
    appendRecord(stream, 0x000A, {});
    // The sheet's position is known once the globals are complete.
    qToLittleEndian<quint32>(quint32(sheetOffset + stream.size()), stream.data() + sheetRecordAt + 4);
    return stream;
}

QByteArray XlsWriter::sheet(const QHash<QString, int>& stringIndex) const {
    QByteArray stream;
    appendRecord(stream, 0x0809, bof(0x0010));
    // The record holds the bounds one past the last cell, so starting at -1 gives 0 and 0 for a
    // sheet without cells.
    int lastRow = -1;
    int lastColumn = -1;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        lastRow = std::max(lastRow, it.key().first);
        lastColumn = std::max(lastColumn, it.key().second);
    }
    appendRecord(stream, 0x0200,
                 Bytes().u32(0).u32(quint32(lastRow + 1)).u16(0).u16(lastColumn + 1).u16(0).data());
    // Each width is a range of one column; 15 is the index of the default cell record.
    for (auto it = columnWidths_.cbegin(); it != columnWidths_.cend(); ++it)
        appendRecord(stream, 0x007D,
                     Bytes().u16(it.key()).u16(it.key()).u16(it.value()).u16(15).u16(0).u16(0).data());
    // The map's order puts the records in ascending rows, and ascending columns within a row.
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const auto [row, column] = it.key();
        const int style = FirstCellStyle + it->style;
        if (const auto* text = std::get_if<QString>(&it->value))
            appendRecord(
                stream, 0x00FD,
                Bytes().u16(row).u16(column).u16(style).u32(quint32(stringIndex.value(*text))).data());
        else if (const auto* number = std::get_if<double>(&it->value))
            appendRecord(stream, 0x0203, Bytes().u16(row).u16(column).u16(style).f64(*number).data());
        else
            appendRecord(stream, 0x0201, Bytes().u16(row).u16(column).u16(style).data());
    }
    appendRecord(stream, 0x023E, Bytes().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).data());
    appendRecord(stream, 0x000A, {});
    return stream;
}

// Gives each distinct text its index on first sight, going by row and then column. globals()
// writes the list and sheet() looks the indexes up, so both must come from this one pass.
QByteArray XlsWriter::workbookStream() const {
    QStringList strings;
    QHash<QString, int> stringIndex;
    for (const Cell& cell : cells_) {
        const auto* text = std::get_if<QString>(&cell.value);
        if (text && !stringIndex.contains(*text)) {
            stringIndex.insert(*text, int(strings.size()));
            strings.append(*text);
        }
    }
    return globals(strings, 0) + sheet(stringIndex);
}

QByteArray XlsWriter::file() const {
    return compoundDocument(workbookStream());
}
