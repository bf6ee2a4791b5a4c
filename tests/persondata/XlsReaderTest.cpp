// The reader of Excel 97-2003 workbooks: the compound file around the workbook stream,
// the shared strings across their continuations, the cell records and their formats.
#include "TestSupport.h"
#include "persondata/Workbook.h"
#include "persondata/XlsWriter.h"
#include "platform/FormatDateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

QByteArray le16(int value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

QByteArray f64(double value) {
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

QByteArray record(int type, const QByteArray& data) {
    return le16(type) + le16(int(data.size())) + data;
}

constexpr int Biff5 = 0x0500, Biff8 = 0x0600;

QByteArray bof(int kind, int version = Biff8) {
    const QByteArray history = version == Biff8 ? le32(0x41) + le32(6) : QByteArray();
    return record(0x0809, le16(version) + le16(kind) + le16(0x0DBB) + le16(0x07CC) + history);
}

QByteArray cell(int row, int column, int xf) {
    return le16(row) + le16(column) + le16(xf);
}

// A workbook stream of one sheet: the globals with these records, then the sheet's records.
// The sheet's name is given as its sheet record holds it.
QByteArray workbookStream(const QByteArray& globals, const QByteArray& sheet, int version = Biff8,
                          const QByteArray& name = QByteArray("\x06\x00Sheet1", 8)) {
    const qsizetype boundSheetSize = 4 + 6 + name.size();
    const QByteArray head = bof(0x0005, version) + globals;
    const qsizetype sheetAt = head.size() + boundSheetSize + 4;
    return head + record(0x0085, le32(quint32(sheetAt)) + QByteArray(2, '\0') + name) + record(0x000A, {}) +
           bof(0x0010, version) + sheet + record(0x000A, {});
}

// The globals of an Excel 95 workbook: its code page when it names one, and a date format
// (number format 164) for cell format 1.
QByteArray excel95Globals(std::optional<int> codePage) {
    const QByteArray xfTail(12, '\0');
    return (codePage ? record(0x0042, le16(*codePage)) : QByteArray()) +
           record(0x041E, le16(164) + '\x0A' + "yyyy-mm-dd") + record(0x00E0, le16(0) + le16(0) + xfTail) +
           record(0x00E0, le16(0) + le16(164) + xfTail);
}

// Where the first record of a type starts in a workbook stream.
qsizetype recordAt(const QByteArray& stream, int type) {
    for (qsizetype at = 0; at + 4 <= stream.size();
         at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        if (qFromLittleEndian<quint16>(stream.constData() + at) == type)
            return at;
    }
    return -1;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A compound file whose workbook stream, under 4096 bytes, lies in the mini stream: after a
// summary stream of 200 bytes, in 64-byte sectors chained from the last to the first.
QByteArray miniStreamFile(const QByteArray& workbook) {
    const quint32 free = 0xFFFFFFFF, end = 0xFFFFFFFE;
    const int summarySectors = 4;
    const int workbookSectors = int((workbook.size() + 63) / 64);
    QByteArray container(qsizetype(summarySectors + workbookSectors) * 64, '\0');
    QList<quint32> miniFat(128, free);
    for (int s = 0; s < summarySectors; ++s)
        miniFat[s] = s + 1 < summarySectors ? s + 1 : end;
    const auto workbookSector = [&](int chunk) { return summarySectors + workbookSectors - 1 - chunk; };
    for (int chunk = 0; chunk < workbookSectors; ++chunk) {
        container.replace(workbookSector(chunk) * 64, 64,
                          workbook.mid(chunk * 64, 64).leftJustified(64, '\0'));
        miniFat[workbookSector(chunk)] = chunk + 1 < workbookSectors ? workbookSector(chunk + 1) : end;
    }
    container.append((512 - container.size() % 512) % 512, '\0');
    const int containerSectors = int(container.size() / 512);

    // Sector 0 holds the allocation table, 1 the directory, 2 the mini table, 3 on the mini stream.
    QList<quint32> fat(128, free);
    fat[0] = 0xFFFFFFFD;
    fat[1] = fat[2] = end;
    for (int s = 0; s < containerSectors; ++s)
        fat[3 + s] = s + 1 < containerSectors ? 3 + s + 1 : end;
    const auto entry = [](const QString& name, int type, quint32 start, quint32 size) {
        QByteArray bytes = utf16(name).leftJustified(64, '\0');
        bytes += le16(name.isEmpty() ? 0 : int(name.size() + 1) * 2) + QByteArray(1, char(type)) + '\x01';
        bytes += le32(free) + le32(free) + le32(type == 5 ? 1 : free) + QByteArray(36, '\0');
        return bytes + le32(start) + le32(size) + le32(0);
    };
    QByteArray header = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, '\0');
    header += le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6) + QByteArray(10, '\0');
    header += le32(1) + le32(1) + le32(0) + le32(4096) + le32(2) + le32(1) + le32(end) + le32(0) + le32(0);
    for (int i = 1; i < 109; ++i)
        header += le32(free);
    QByteArray file = header;
    for (const quint32 next : fat)
        file += le32(next);
    file += entry("Root Entry", 5, 3, quint32(summarySectors + workbookSectors) * 64);
    file += entry("\x05SummaryInformation", 2, 0, 200) +
            entry("Workbook", 2, quint32(workbookSector(0)), quint32(workbook.size()));
    file += entry(QString(), 0, free, 0);
    for (const quint32 next : miniFat)
        file += le32(next);
    return file + container;
}

} // namespace

// Shared strings run on across CONTINUE records: a string may change from 8-bit to 16-bit
// characters where it goes on, its formatting runs and extension may be split anywhere, and
// a string may span three records. Numbers in compact records and formula results are read.
TEST(XlsReader, SharedStringsAcrossContinuationsAndCellsOfEveryKind) {
    const QByteArray strings =
        le32(4) + le32(4) + le16(2) + '\x01' + utf16("张三") + le16(5) + '\x0C' + le16(2) + le32(3) + "Hel";
    const QByteArray globals =
        record(0x00FC, strings) + record(0x003C, '\x01' + utf16("lo") + QByteArray(4, 'r')) +
        record(0x003C, QByteArray(4, 'r') + "ext" + le16(3) + '\0' + "end" + le16(6) + '\0' + "AB") +
        record(0x003C, QByteArray("\0CD", 3)) + record(0x003C, '\x01' + utf16("EF"));
    QByteArray sheet = record(0x0200, le32(0) + le32(3) + le16(0) + le16(8) + le16(0));
    for (int column = 0; column < 4; ++column)
        sheet += record(0x00FD, cell(0, column, 15) + le32(quint32(column)));
    sheet += record(0x027E, cell(1, 0, 15) + le32(123 << 2 | 2)); // integer
    sheet += record(0x00BD,
                    cell(1, 1, 15) + le32(125 << 2 | 3) + le16(15) + le32(0x3FF00000) + le16(2)); // 1.25, 1.0
    sheet += record(0x0006, cell(2, 0, 15) + f64(42) + le16(0) + le32(0) + le16(0)); // number result
    sheet +=
        record(0x0006, cell(2, 1, 15) + QByteArray::fromHex("0000000000000000").replace(6, 2, "\xFF\xFF") +
                           le16(0) + le32(0) + le16(0));
    sheet += record(0x0207, le16(4) + '\0' + "text"); // its text result
    sheet +=
        record(0x0006, cell(2, 2, 15) + QByteArray::fromHex("0100010000000000").replace(6, 2, "\xFF\xFF") +
                           le16(0) + le32(0) + le16(0)); // boolean result
    sheet +=
        record(0x0205, cell(2, 3, 15) + '\x01' + '\0') + record(0x0205, cell(2, 4, 15) + '\x07' + '\x01');
    sheet += record(0x0204, cell(2, 5, 15) + le16(2) + '\x01' + utf16("李四"));

    QTemporaryDir dir;
    const QString path =
        writeFile(dir, "strings.xls", XlsWriter::compoundFile(workbookStream(globals, sheet)));
    const Workbook workbook = Workbook::read(path);
    ASSERT_EQ(workbook.sheetNames(), QStringList({"Sheet1"}));
    const Worksheet& read = workbook.sheet(0);
    EXPECT_EQ(read.usedCells(0), QStringList({"张三", "Hello", "end", "ABCDEF", "", ""}));
    EXPECT_EQ(read.usedCells(1), QStringList({"123", "1.25", "1", "", "", ""}));
    EXPECT_EQ(read.usedCells(2), QStringList({"42", "text", "1", "1", "", "李四"}));
}

// A small workbook lies in the mini stream, after another stream and in sectors out of order.
TEST(XlsReader, AWorkbookInTheMiniStreamIsReadThroughItsChain) {
    XlsWriter writer("人员", "宋体", 9);
    writer.setText(0, 0, "姓名", 0);
    writer.setText(1, 0, "王五", 0);
    writer.setNumber(1, 1, 30, 0);
    const QByteArray stream = writer.workbookStream();
    ASSERT_LT(stream.size(), 4096);
    QTemporaryDir dir;
    const Workbook workbook = Workbook::read(writeFile(dir, "mini.xls", miniStreamFile(stream)));
    ASSERT_EQ(workbook.sheetNames(), QStringList({"人员"}));
    EXPECT_EQ(workbook.sheet(0).usedCells(0), QStringList({"姓名", ""}));
    EXPECT_EQ(workbook.sheet(0).usedCells(1), QStringList({"王五", "30"}));
}

// A number shows as a date, a date and time or a time by its cell's format, in Excel's calendar
// (1900 has a 29th of February) or its 1904 date system.
TEST(XlsReader, NumbersShowAsDatesAndTimesByTheirFormat) {
    XlsWriter writer("Sheet1", "宋体", 9);
    const int date = writer.addStyle({false, -1, "yyyy\"年\"m\"月\"d\"日\""});
    const int dateTime = writer.addStyle({false, -1, "yyyy-mm-dd hh:mm"});
    const int time = writer.addStyle({false, -1, "[h]:mm:ss"});
    const int decimal = writer.addStyle({false, -1, "0.00"});
    const std::tuple<double, int, QString, QString> cases[] = {
        {44197, date, "2021-01-01", "2025-01-02"},
        {44197.75, dateTime, "2021-01-01 18:00:00", "2025-01-02 18:00:00"},
        {60, date, "1900-02-29", "1904-03-01"},
        {61, date, "1900-03-01", "1904-03-02"},
        {1.25, time, "06:00:00", "06:00:00"},
        {1.5, decimal, "1.5", "1.5"},
    };
    for (int row = 0; row < int(std::size(cases)); ++row)
        writer.setNumber(row, 0, std::get<0>(cases[row]), std::get<1>(cases[row]));
    QByteArray stream = writer.workbookStream();
    QTemporaryDir dir;
    const Workbook in1900 = Workbook::read(writeFile(dir, "1900.xls", XlsWriter::compoundFile(stream)));

    // The 1904 date system: a date-mode record in the globals moves the sheet on by its size.
    const QByteArray dateMode = record(0x0022, le16(1));
    stream.insert(bof(0x0005).size(), dateMode);
    const qsizetype boundSheet = recordAt(stream, 0x0085);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(stream.constData() + boundSheet + 4) +
                                 dateMode.size(),
                             stream.data() + boundSheet + 4);
    const Workbook in1904 = Workbook::read(writeFile(dir, "1904.xls", XlsWriter::compoundFile(stream)));

    const auto shown = [](QString iso) { return iso.left(10).replace('-', DateSeparator()) + iso.mid(10); };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        EXPECT_EQ(in1900.sheet(0).usedCells(row).value(0), shown(std::get<2>(cases[row]))) << row;
        EXPECT_EQ(in1904.sheet(0).usedCells(row).value(0), shown(std::get<3>(cases[row]))) << row;
    }
}

// Cells with a format and no value (BLANK, MULBLANK) count in the used range, as spreadsheet
// programs count them, so that a last record whose fields are all empty is read; a row that
// only a ROW record names (its height, say) holds no cell and does not count.
TEST(XlsReader, BlankCellsCountInTheUsedRangeAndRowsWithoutCellsDoNot) {
    const QByteArray sheet =
        record(0x0203, cell(1, 1, 15) + f64(7)) + record(0x0201, cell(2, 0, 15)) +
        record(0x00BE, cell(3, 2, 15) + le16(15) + le16(15) + le16(4)) +               // columns 2 to 4
        record(0x0208, le16(5) + le16(0) + le16(0) + le16(600) + QByteArray(8, '\0')); // row 5, 30 pt high
    QTemporaryDir dir;
    const Workbook workbook =
        Workbook::read(writeFile(dir, "blank.xls", XlsWriter::compoundFile(workbookStream({}, sheet))));
    const Worksheet read = workbook.sheet(0);
    const SheetRange range = workbook.range(0);
    for (const auto& [firstColumn, lastColumn, firstRow, rowCount] :
         {std::tuple{read.firstColumn, read.lastColumn, read.firstRow, read.rowCount},
          std::tuple{range.firstColumn, range.lastColumn, range.firstRow, range.rowCount}}) {
        EXPECT_EQ(firstColumn, 0);
        EXPECT_EQ(lastColumn, 4);
        EXPECT_EQ(firstRow, 1);
        EXPECT_EQ(rowCount, 4);
    }
    EXPECT_EQ(read.usedCells(1), QStringList({"", "7", "", "", ""}));
    EXPECT_EQ(read.usedCells(3), QStringList(5));
}

// A record whose length passes the end of the stream, or a string longer than its record,
// refuses the workbook as damaged instead of reading beyond it.
TEST(XlsReader, RecordsThatDisagreeWithTheirStreamRefuseTheWorkbook) {
    XlsWriter writer("Sheet1", "宋体", 9);
    writer.setText(0, 0, "姓名", 0);
    const QByteArray stream = writer.workbookStream();

    QByteArray longRecord = stream; // the sheet's size record claims more than the whole stream
    qToLittleEndian<quint16>(0xFFFF, longRecord.data() + recordAt(stream, 0x0200) + 2);
    QByteArray longString = stream; // the first shared string claims 3000 characters
    qToLittleEndian<quint16>(3000, longString.data() + recordAt(stream, 0x00FC) + 4 + 8);
    QByteArray outsideSheet = stream; // the sheet starts beyond the stream
    qToLittleEndian<quint32>(0x7FFFFFFF, outsideSheet.data() + recordAt(stream, 0x0085) + 4);

    QTemporaryDir dir;
    for (const auto& [name, bytes] :
         {std::pair{"long-record.xls", longRecord}, std::pair{"long-string.xls", longString},
          std::pair{"outside-sheet.xls", outsideSheet}}) {
        const QString path = writeFile(dir, name, XlsWriter::compoundFile(bytes));
        EXPECT_THAT([&] { Workbook::read(path).sheet(0); },
                    testing::ThrowsMessage<WorkbookError>(testing::StrEq("Excel 工作簿已损坏")))
            << name;
    }
}

namespace {

// A workbook stream of sheets named 10, 11, ..., each starting at the substream of its index.
QByteArray sheetsOverSubstreams(const QList<int>& sheetSubstreams, const QList<QByteArray>& substreams) {
    constexpr qsizetype SheetRecordSize = 4 + 10;
    qsizetype at = bof(0x0005).size() + sheetSubstreams.size() * SheetRecordSize + 4;
    QList<quint32> offsets;
    QByteArray sheets;
    for (const QByteArray& substream : substreams) {
        offsets.append(quint32(at));
        const QByteArray whole = bof(0x0010) + substream + record(0x000A, {});
        sheets += whole;
        at += whole.size();
    }
    QByteArray globals = bof(0x0005);
    for (int i = 0; i < sheetSubstreams.size(); ++i)
        globals += record(0x0085, le32(offsets[sheetSubstreams[i]]) + QByteArray(2, '\0') + '\x02' + '\0' +
                                      QByteArray::number(10 + i));
    return globals + record(0x000A, {}) + sheets;
}

} // namespace

// Opening reads the sheet names only; a sheet is read when it is asked for, so a damaged
// sheet leaves the others readable. Sheets naming one substream read it again each time:
// the sheets read from one workbook share a budget of records.
TEST(XlsReader, SheetsAreReadWhenAskedForWithinOneBudget) {
    const QByteArray nameCell = record(0x0204, cell(0, 0, 15) + le16(2) + '\x01' + utf16("张三"));
    const QByteArray tooLarge = record(0x0200, le32(0) + le32(70000) + le16(0) + le16(1) + le16(0));
    QTemporaryDir dir;
    const auto open = [&](const QString& name, const QByteArray& stream) {
        return Workbook::read(writeFile(dir, name, XlsWriter::compoundFile(stream)));
    };
    const Workbook twoSheets = open("damaged.xls", sheetsOverSubstreams({0, 1}, {nameCell, tooLarge}));
    EXPECT_EQ(twoSheets.sheetNames(), QStringList({"10", "11"}));
    EXPECT_EQ(twoSheets.sheet(0).usedCells(0), QStringList({"张三"}));
    EXPECT_THAT([&] { twoSheets.sheet(1); }, testing::ThrowsMessage<WorkbookError>(
                                                 testing::StrEq("有工作表超出 Excel 的 65,536 行、256 列")));

    QByteArray shared = nameCell; // and 8 MB of records the reader passes over
    for (int i = 0; i < 1000; ++i)
        shared += record(0x0208, QByteArray(8200, '\0'));
    const Workbook fortySheets = open("shared.xls", sheetsOverSubstreams(QList<int>(40, 0), {shared}));
    ASSERT_EQ(fortySheets.sheetCount(), 40);
    int read = 0;
    try {
        for (; read < fortySheets.sheetCount(); ++read)
            EXPECT_EQ(fortySheets.sheet(read).usedCells(0), QStringList({"张三"}));
    } catch (const WorkbookError& error) {
        EXPECT_STREQ(error.what(), "读出的工作表合计超过 256 MB 的上限");
    }
    const qsizetype substreamBytes = bof(0x0010).size() + shared.size() + 4;
    EXPECT_EQ(read, WorkbookLimits::MaxWorkbookBytes / substreamBytes);
}

// Excel 95 keeps its texts as bytes in the code page the workbook names, the program's own
// (GBK) when it names none: sheet names, cells, rich text cells and formula results.
TEST(XlsReader, Excel95TextsReadInTheCodePageTheWorkbookNames) {
    const struct {
        std::optional<int> codePage;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {936, "张三", QByteArray("\xD5\xC5\xC8\xFD")},
        {1252, "Zoë", QByteArray("Zo\xEB")},
        {std::nullopt, "李四", QByteArray("\xC0\xEE\xCB\xC4")},
    };
    QTemporaryDir dir;
    for (const auto& [codePage, text, bytes] : cases) {
        const QByteArray length = le16(int(bytes.size()));
        QByteArray sheet = record(0x0200, le16(0) + le16(2) + le16(0) + le16(4) + le16(0));
        sheet += record(0x0204, cell(0, 0, 0) + length + bytes);
        sheet += record(0x00D6, cell(0, 1, 0) + length + bytes + '\x01' + le16(0) + le16(0)); // one run
        sheet += record(0x0006, cell(0, 2, 0) + QByteArray::fromHex("000000000000FFFF") + le16(0) + le32(0) +
                                    le16(0));
        sheet += record(0x0207, length + bytes); // the formula's text
        sheet +=
            record(0x0203, cell(1, 0, 1) + f64(44270)) + record(0x027E, cell(1, 1, 0) + le32(-7u << 2 | 2));
        sheet += record(0x0006, cell(1, 2, 0) + f64(2.5) + le16(0) + le32(0) + le16(0));
        const QByteArray name = char(bytes.size()) + bytes;
        const QString path =
            writeFile(dir, "excel95.xls",
                      XlsWriter::compoundFile(workbookStream(excel95Globals(codePage), sheet, Biff5, name)));
        const Workbook workbook = Workbook::read(path);
        ASSERT_EQ(workbook.sheetNames(), QStringList({text})) << text.toStdString();
        EXPECT_EQ(workbook.sheet(0).usedCells(0), QStringList({text, text, text})) << text.toStdString();
        EXPECT_EQ(workbook.sheet(0).usedCells(1),
                  QStringList({QStringList({"2021", "03", "15"}).join(DateSeparator()), "-7", "2.5"}))
            << text.toStdString();
    }
}

// A text or a sheet name of an Excel 95 workbook longer than its record refuses the workbook.
TEST(XlsReader, Excel95TextsLongerThanTheirRecordRefuseTheWorkbook) {
    const QByteArray name("\x06Sheet1");
    const QByteArray dimension = record(0x0200, le16(0) + le16(1) + le16(0) + le16(1) + le16(0));
    const std::pair<const char*, QByteArray> cases[] = {
        {"label",
         workbookStream({}, dimension + record(0x0204, cell(0, 0, 0) + le16(40) + "short"), Biff5, name)},
        {"formula text",
         workbookStream({},
                        record(0x0006, cell(0, 0, 0) + QByteArray::fromHex("000000000000FFFF") + le16(0) +
                                           le32(0) + le16(0)) +
                            record(0x0207, le16(300) + "short"),
                        Biff5, name)},
        {"sheet name", workbookStream({}, dimension, Biff5, QByteArray("\x30Sheet1"))},
    };
    QTemporaryDir dir;
    for (const auto& [what, stream] : cases) {
        const QString path = writeFile(dir, "damaged95.xls", XlsWriter::compoundFile(stream));
        EXPECT_THAT([&] { Workbook::read(path).sheet(0); },
                    testing::ThrowsMessage<WorkbookError>(testing::StrEq("Excel 工作簿已损坏")))
            << what;
    }
}

// An Excel 95 workbook written by another spreadsheet program, its texts in code page 936:
// names, texts, numbers, dates and times by their formats, and formula results.
TEST(XlsReader, AnExcel95WorkbookReadsItsSheetsTextsDatesAndFormulaResults) {
    const Workbook workbook =
        Workbook::read(QStringLiteral(BREVOLANT_SOURCE_DIR "/fuzz/seeds/xls/persons95.xls"));
    ASSERT_EQ(workbook.sheetNames(), QStringList({"人员", "公式"}));
    const auto date = [](const QString& iso) { return WorkbookText::fromIsoDate(iso); };
    const Worksheet& persons = workbook.sheet(0);
    EXPECT_EQ(persons.usedCells(0), QStringList({"工号", "姓名", "部门", "到职日期", "工资"}));
    EXPECT_EQ(persons.usedCells(1), QStringList({"1001", "张三", "财务部", date("2021-03-15"), "1234.5"}));
    EXPECT_EQ(persons.usedCells(2),
              QStringList({"1002", "李四", "技术部", date("2000-02-29 13:45:10"), "-0.25"}));
    const Worksheet& formulas = workbook.sheet(1);
    EXPECT_EQ(formulas.usedCells(0), QStringList({"2", "42", "2号", "1", "", "0"}));
    EXPECT_EQ(formulas.usedCells(1), QStringList({"123456789012", "18:00:00", "", "", "", ""}));
}
