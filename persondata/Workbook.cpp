/*
 * Turns spreadsheet files into cell texts and hands them out as a whole sheet, a used range or a
 * stream of rows. Workbook::read() chooses the format by the file's first bytes and fills a
 * Workbook with the sheet names and a shared reader, to which later calls pass their sheet index.
 * Rows flow from a UsedRows source into SheetRows, which keeps one used row read ahead and puts
 * empty records where the sheet has gaps. A WorkbookError met while SheetRows reads leaves it as a
 * DataTableError.
 */
#include "persondata/Workbook.h"

#include "persondata/BiffWorkbook.h"
#include "persondata/CompoundFile.h"
#include "persondata/SheetBuilder.h"
#include "persondata/XlsxSheets.h"
#include "platform/FormatDateTime.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace WorkbookText {

QString generalNumber(double value) {
    return QString::number(value, 'g', 15);
}

// Only the first ten characters are changed, so a hyphen in what follows the date stays as it is.
QString fromIsoDate(const QString& date) {
    return date.left(10).replace('-', DateSeparator()) + date.mid(10);
}

QString serialDate(double serial) {
    const double day = std::floor(serial);
    // Written as a negated range test so that NaN, which fails every comparison, also takes this
    // way out before the cast to an integer.
    if (!(day >= INT_MIN && day <= INT_MAX))
        return generalNumber(serial);
    // Counting from 1899-12-30 makes serials from 61 (1900-03-01) on agree with Excel, which
    // counts a 29 February 1900. The fraction, the time of day, is dropped: 45356.75 gives day
    // 45356, which is 2024-03-05.
    const QDate date = QDate(1899, 12, 30).addDays(qint64(day));
    const QString separator(DateSeparator());
    return date.toString(QStringLiteral("yyyy")) + separator + date.toString(QStringLiteral("MM")) +
           separator + date.toString(QStringLiteral("dd"));
}

} // namespace WorkbookText

QStringList Worksheet::cells(int row, int first, int count) const {
    QStringList texts(std::max(count, 0));
    const auto used = usedRows.constFind(row);
    if (used == usedRows.constEnd())
        return texts;
    for (const Cell& cell : *used) {
        // Cells outside the requested columns are skipped: with first 2 and count 3, columns 2 to
        // 4 land at 0 to 2.
        if (cell.column >= first && cell.column - first < count)
            texts[cell.column - first] = cell.text;
    }
    return texts;
}

// The first cell must set the first column and row outright, since their initial 0 would win any
// minimum. The tests therefore look at lastColumn and rowCount before these are updated. Adding
// (4, 2) and then (1, 5) gives columns 2 to 5, firstRow 1 and rowCount 5.
void SheetRange::add(int row, int column) {
    if (lastColumn < 0 || column < firstColumn)
        firstColumn = column;
    lastColumn = std::max(lastColumn, column);
    firstRow = rowCount == 0 ? row : std::min(firstRow, row);
    rowCount = std::max(rowCount, row + 1);
}

QList<Worksheet::Cell> Utf8Row::cells() const {
    QList<Worksheet::Cell> cells;
    cells.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        cells.append({column(i), textOf(text(i))});
    return cells;
}

QString Utf8Row::textOf(std::string_view utf8) {
    // Without ConvertInitialBom the decoder would drop a leading byte order mark, and the text
    // would differ from the one that was encoded.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// Goes through next() and encodes each text, for sources that have no UTF-8 of their own. After
// the last row `cells` keeps its former content.
bool UsedRows::nextUtf8(int& row, Utf8Row& cells) {
    QList<Worksheet::Cell> texts;
    if (!next(row, texts))
        return false;
    cells.clear();
    for (const Worksheet::Cell& cell : std::as_const(texts)) {
        const QByteArray utf8 = cell.text.toUtf8();
        cells.append(cell.column, std::string_view(utf8.constData(), size_t(utf8.size())));
    }
    return true;
}

// The iterator points into the const sheet_, whose map cannot detach, so it stays valid between
// calls.
bool HeldRows::next(int& row, QList<Worksheet::Cell>& cells) {
    if (at_ == sheet_.usedRows.constEnd())
        return false;
    row = at_.key();
    cells = *at_++;
    return true;
}

namespace {

SheetRange rangeOf(const Worksheet& sheet) {
    SheetRange range;
    range.firstColumn = sheet.firstColumn;
    range.lastColumn = sheet.lastColumn;
    range.firstRow = sheet.firstRow;
    range.rowCount = sheet.rowCount;
    return range;
}

} // namespace

SheetRows::SheetRows(Worksheet sheet, int headerRow)
    : SheetRows(std::make_unique<HeldRows>(sheet), rangeOf(sheet), headerRow) {}

SheetRows::SheetRows(std::unique_ptr<UsedRows> used, const SheetRange& range, int headerRow)
    : used_(std::move(used)), range_(range), next_(headerRow + 1) {
    readHeader(headerRow);
}

SheetRows::SheetRows(const Workbook& workbook, int sheet, const SheetRange& range, int headerRow)
    : range_(range), next_(headerRow + 1) {
    try {
        used_ = workbook.usedRows(sheet);
    } catch (const WorkbookError& error) {
        throw DataTableError(error.what());
    }
    readHeader(headerRow);
}

// Stops at the first used row past the header, which stays in usedCells_ as the first row read
// ahead. A header row without cells leaves all column names empty. The range must cover the cells
// of the header row, because their columns index the list directly.
void SheetRows::readHeader(int headerRow) {
    columns_ = QStringList(range_.columnCount());
    try {
        while (readUsedRow() && usedRow_ <= headerRow) {
            if (usedRow_ == headerRow) {
                for (const Worksheet::Cell& cell : std::as_const(usedCells_))
                    columns_[cell.column - range_.firstColumn] = cell.text;
            }
        }
    } catch (const WorkbookError& error) {
        throw DataTableError(error.what());
    }
}

bool SheetRows::readUsedRow() {
    // Reset before reading, so that neither the end of the sheet nor an exception leaves an old
    // row number to be matched.
    usedRow_ = -1;
    int row = 0;
    if (!used_->next(row, usedCells_))
        return false;
    usedRow_ = row;
    return true;
}

bool SheetRows::next(QVariantList& values) {
    if (next_ >= range_.rowCount)
        return false;
    values.clear();
    const int row = next_++;
    // The row read ahead lies further down, or there is none: this row is blank and still counts
    // as a record, with no values.
    if (usedRow_ != row)
        return true;
    // A used row must hold at least one cell. With firstColumn 1 and cells in columns 2 and 4, the
    // record has four values, of which the first and third are empty.
    const int last = usedCells_.constLast().column - range_.firstColumn;
    values.fill(QString(), last + 1);
    for (const Worksheet::Cell& cell : std::as_const(usedCells_))
        values[cell.column - range_.firstColumn] = cell.text;
    try {
        // Reading ahead overwrites usedCells_, so it has to wait until the values are copied out.
        readUsedRow();
    } catch (const WorkbookError& error) {
        throw DataTableError(error.what());
    }
    return true;
}

// Workbook names this class as its friend, which lets it fill the private members; it must stay
// outside the unnamed namespace to be that same class.
class WorkbookReading {
public:
    static Workbook readXls(const QString& path);
    static Workbook readXlsx(const QString& path);
};

namespace {

// ---- Excel 5.0-2003: BIFF5 to BIFF8

// The workbook stream of a compound file: "Workbook", or "Book" in older versions.
QByteArray xlsWorkbookStream(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen();
    const CompoundFile compound(file.readAll());
    std::optional<QByteArray> stream = compound.stream(QStringLiteral("Workbook"));
    if (!stream)
        stream = compound.stream(QStringLiteral("Book"));
    if (!stream)
        throw WorkbookError::notExcelWorkbook();
    return *stream;
}

class XlsSheets : public Workbook::SheetReader {
public:
    explicit XlsSheets(QByteArray stream) : biff_(std::move(stream)) {}
    const BiffWorkbook& biff() const { return biff_; }

    Worksheet read(int index, const QString& name) const override {
        SheetBuilder sheet(name);
        biff_.readCells(index,
                        [&](int row, int column, const QString& text) { sheet.set(row, column, text); });
        return sheet.finish();
    }
    // A sheet is read once for its range and its rows: it is small enough to be held.
    SheetRange range(int index) const override { return rangeOf(held(index)); }
    // The rows get their own Worksheet, so they stay valid when held_ is replaced by another
    // sheet.
    std::unique_ptr<UsedRows> usedRows(int index) const override {
        return std::make_unique<HeldRows>(held(index));
    }

private:
    // Keeps the sheet asked for last; the reference holds until another index is requested. The
    // name is left empty because ranges and rows don't use it.
    const Worksheet& held(int index) const {
        if (!held_ || held_->first != index)
            held_ = {index, read(index, {})};
        return held_->second;
    }

    BiffWorkbook biff_;
    mutable std::optional<std::pair<int, Worksheet>> held_;
};

// The used rows of a sheet, with the reader of its workbook kept open while they are read.
class KeptOpenRows : public UsedRows {
public:
    KeptOpenRows(std::shared_ptr<const Workbook::SheetReader> reader, int index)
        : reader_(std::move(reader)), rows_(reader_->usedRows(index)) {}
    bool next(int& row, QList<Worksheet::Cell>& cells) override { return rows_->next(row, cells); }
    // Passed on explicitly, so that a source with its own UTF-8 reading is used instead of the
    // default detour through QString.
    bool nextUtf8(int& row, Utf8Row& cells) override { return rows_->nextUtf8(row, cells); }

private:
    // Declared before rows_, which is created from it and must be destroyed first.
    std::shared_ptr<const Workbook::SheetReader> reader_;
    std::unique_ptr<UsedRows> rows_;
};

// False as well when the file cannot be opened or is shorter than `magic`.
bool startsWith(const QString& path, const QByteArray& magic) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

// Excel 2.1 to 4.0 wrote their records bare, beginning with the opening record of their version.
bool isOlderExcel(const QString& path) {
    for (const char* opening : {"\x09\x00\x04\x00", "\x09\x02\x06\x00", "\x09\x04\x06\x00"}) {
        // The length is given because the openings contain zero bytes; taken as a C string, the
        // first would end after one byte.
        if (startsWith(path, QByteArray(opening, 4)))
            return true;
    }
    return false;
}

} // namespace

Workbook WorkbookReading::readXls(const QString& path) {
    const QByteArray stream = xlsWorkbookStream(path);
    const quint16 version = BiffWorkbook::version(stream);
    if (version != BiffWorkbook::Biff8 && version != BiffWorkbook::Biff5)
        throw WorkbookError::notExcelWorkbook();
    const auto sheets = std::make_shared<XlsSheets>(stream);
    Workbook workbook;
    for (int index = 0; index < sheets->biff().sheetCount(); ++index)
        workbook.names_.append(sheets->biff().sheetName(index));
    workbook.activeSheet_ = sheets->biff().activeSheet();
    workbook.reader_ = sheets;
    return workbook;
}

Workbook WorkbookReading::readXlsx(const QString& path) {
    const auto sheets = std::make_shared<XlsxSheets>(path);
    Workbook workbook;
    for (const auto& part : sheets->parts())
        workbook.names_.append(part.first);
    workbook.activeSheet_ = sheets->activeTab();
    workbook.reader_ = sheets;
    return workbook;
}

Workbook Workbook::read(const QString& path) {
    Workbook workbook;
    if (startsWith(path, QByteArray::fromHex("d0cf11e0a1b11ae1")))
        workbook = WorkbookReading::readXls(path);
    else if (startsWith(path, "PK"))
        workbook = WorkbookReading::readXlsx(path);
    else if (isOlderExcel(path))
        throw WorkbookError::excelTooOld();
    else
        throw WorkbookError::notExcelWorkbook();
    // With at least one sheet assured, the 0 that activeSheet() falls back to is a valid index.
    if (workbook.names_.isEmpty())
        throw WorkbookError::noWorksheet();
    return workbook;
}

Worksheet Workbook::sheet(int index) const {
    return reader_->read(index, names_.at(index));
}

SheetRange Workbook::range(int index) const {
    return reader_->range(index);
}

// The rows share ownership of the reader, so they may outlive this Workbook.
std::unique_ptr<UsedRows> Workbook::usedRows(int index) const {
    return std::make_unique<KeptOpenRows>(reader_, index);
}
