/*
 * Checks that spreadsheets, comma-separated text and database tables give the import the expected
 * rows. Most tests write a small file into a temporary directory, read it back through the reader
 * under test and compare cell texts. The workbook tests share the XML parts below and vary only
 * the part under test. Many compare two ways to the same rows: a sheet read whole through sheet(),
 * and one streamed through usedRows() together with range(). Dates come out with the separator
 * last given to SetDateSeparator, so a test that expects a date text sets it first.
 */
#include "TestSupport.h"
#include "persondata/CommaFileRows.h"
#include "persondata/DataTables.h"
#include "persondata/ImportPreview.h"
#include "persondata/Workbook.h"
#include "persondata/XlsWriter.h"
#include "platform/AnsiCodec.h"
#include "platform/CommaText.h"
#include "platform/FormatDateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

namespace {

// The relationship ids run against the sheet order: the first sheet has rId2, the second rId1. A
// reader that paired sheets with parts by position instead of by id would give the empty sheet
// first.
const QByteArray WorkbookXml =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="人员" sheetId="1" r:id="rId2"/><sheet name="Empty" sheetId="2" r:id="rId1"/></sheets></workbook>)";
// One target is relative to the folder of the workbook part, the other starts at the root of the
// package. Both forms must lead to a part under xl/worksheets.
const QByteArray RelationsXml =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId2" Target="/xl/worksheets/sheet1.xml"/></Relationships>)";
// Cells refer to these by index: 0 is 工号, 1 is "Name" joined from two runs without the phonetic
// "x", and 2 keeps its leading, inner and trailing spaces.
const QByteArray StringsXml = R"(<sst><si><t>工号</t></si><si><r><t>Na</t></r><r><t>me</t></r>)"
                              R"(<rPh><t>x</t></rPh></si><si><t xml:space="preserve"> 张 三 </t></si></sst>)";
// A cell's s attribute counts the xf entries from 0: s="1" is the built-in date format 14, s="2"
// the custom date format 164. Format 165 has a d only inside quotes, where it is literal text, so
// a cell with s="3" stays a number.
const QByteArray StylesXml = R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy/mm/dd"/>)"
                             R"(<numFmt numFmtId="165" formatCode="&quot;d&quot;0.00"/></numFmts>)"
                             R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)"
                             R"(<xf numFmtId="165"/></cellXfs></styleSheet>)";
// Row 1 is a title, row 3 the header; cells of several kinds below it.
const QByteArray Sheet1Xml =
    R"(<worksheet><sheetData><row r="1"><c r="B1" t="inlineStr"><is><t>Title</t></is></c></row>)"
    R"(<row r="3"><c r="B3" t="s"><v>0</v></c><c r="C3" t="s"><v>1</v></c><c r="D3"><v>3</v></c></row>)"
    R"(<row r="4"><c r="B4"><v>7</v></c><c r="C4" t="s"><v>2</v></c><c r="D4" s="1"><v>40179</v></c></row>)"
    R"(<row r="5"><c r="B5"><v>0.5</v></c><c r="C5" t="b"><v>1</v></c><c r="D5" s="2"><v>40179.75</v></c></row>)"
    R"(<row r="6"><c r="B6" t="e"><v>#DIV/0!</v></c><c r="C6" t="str"><v>f</v></c>)"
    R"(<c r="D6" s="3"><v>12.5</v></c></row></sheetData></worksheet>)";

} // namespace

TEST(Workbook, XlsxSheetsInWorkbookOrderWithCellsByKind) {
    QTemporaryDir dir;
    const QString path = dir.filePath("persons.xlsx");
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/sharedStrings.xml", StringsXml},
                    {"xl/styles.xml", StylesXml},
                    {"xl/worksheets/sheet1.xml", Sheet1Xml},
                    {"xl/worksheets/sheet2.xml", "<worksheet><sheetData/></worksheet>"}});
    // The separator is state outside the workbook and outlives this test. It is set before reading
    // because the expected date texts below depend on it.
    SetDateSeparator('-');
    const Workbook workbook = Workbook::read(path);
    EXPECT_EQ(workbook.sheetNames(), QStringList({"人员", "Empty"}));
    const Worksheet& sheet = workbook.sheet(0);
    // Columns count from 0, so the used range B to D is 1 to 3. usedCells() gives that range for a
    // row, padded with empty texts.
    EXPECT_EQ(sheet.firstColumn, 1);
    EXPECT_EQ(sheet.lastColumn, 3);
    // The rows run from the top of the sheet to the last used one. Row 2 is absent from the XML
    // but still counts and reads as three empty cells.
    ASSERT_EQ(sheet.rowCount, 6);
    EXPECT_EQ(sheet.usedCells(0), QStringList({"Title", "", ""}));
    EXPECT_EQ(sheet.usedCells(1), QStringList({"", "", ""}));
    EXPECT_EQ(sheet.usedCells(2), QStringList({"工号", "Name", "3"}));
    // Serial day 40179 is 2010-01-01. The text takes its form from the separator and not from the
    // cell's number format.
    EXPECT_EQ(sheet.usedCells(3), QStringList({"7", " 张 三 ", "2010-01-01"}));
    // The serial 40179.75 carries a time of 18:00, but its format shows only a date, so the time
    // is dropped. The boolean 1 becomes 真.
    EXPECT_EQ(sheet.usedCells(4), QStringList({"0.5", "真", "2010-01-01"}));
    // An error cell such as #DIV/0! reads as empty, a formula's string result as its text, and
    // 12.5 stays a number although its format contains a quoted d.
    EXPECT_EQ(sheet.usedCells(5), QStringList({"", "f", "12.5"}));
    EXPECT_EQ(workbook.sheet(1).columnCount(), 0);

    // The file is read again after the change, and the same cell now gives slashes.
    SetDateSeparator('/');
    EXPECT_EQ(Workbook::read(path).sheet(0).usedCells(3).at(2), "2010/01/01");
}

namespace {

// The records of a workbook stream: the globals up to their end record, then the sheet.
std::pair<QByteArray, QByteArray> splitGlobals(const QByteArray& stream) {
    // Each record has a 2-byte type, a 2-byte payload length and then the payload, all
    // little-endian. The walk ends only at the end record 0x000A, so the stream must hold one.
    qsizetype at = 0;
    for (;;) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        // The length is read at the old position, before the addition takes effect. The 4 is the
        // record header: a payload of 10 bytes moves the position on by 14.
        at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (type == 0x000A)
            return {stream.left(at), stream.mid(at)};
    }
}

// The record of a type in a run of records, and where it starts.
std::pair<qsizetype, QByteArray> findRecord(const QByteArray& records, quint16 wanted) {
    // A record is looked at only while its 4-byte header still fits. Stepping by whole records
    // keeps payload bytes that happen to equal the wanted type from matching.
    for (qsizetype at = 0; at + 4 <= records.size();) {
        const quint16 type = qFromLittleEndian<quint16>(records.constData() + at);
        const qsizetype size = 4 + qFromLittleEndian<quint16>(records.constData() + at + 2);
        if (type == wanted)
            return {at, records.mid(at, size)};
        at += size;
    }
    // The position -1 with empty bytes means that no record of the type was found.
    return {-1, {}};
}

// An Excel 97 file of two sheets, each holding one number, whose window shows the active one.
QByteArray twoSheetXls(int active) {
    // The writer makes files of one sheet, so two are written and their streams spliced into one.
    // The values 1 and 2 tell the sheets apart when they are read back.
    XlsWriter first("封面", "宋体", 9), second("人员", "宋体", 9);
    first.setNumber(0, 0, 1, 15);
    second.setNumber(0, 0, 2, 15);
    // The globals of the first stream are kept and patched below. Of the second stream only the
    // sheet's own records and its sheet entry are used.
    auto [globals, firstSheet] = splitGlobals(first.workbookStream());
    const QByteArray secondSheet = splitGlobals(second.workbookStream()).second;
    const auto [window, windowRecord] = findRecord(globals, 0x003D);
    // The active sheet's index lies 10 bytes into the window record's payload, after the 4-byte
    // header. It is written before the insertion below, which could move the record.
    qToLittleEndian<quint16>(quint16(active), globals.data() + window + 4 + 10);
    // Record 0x0085 is a sheet's entry in the globals: it holds the name and, in the first 4 bytes
    // of its payload, where the sheet starts in the stream.
    const auto [sheetAt, firstRecord] = findRecord(globals, 0x0085);
    const QByteArray secondRecord = findRecord(splitGlobals(second.workbookStream()).first, 0x0085).second;
    // The second entry goes directly after the first, since the order of the entries is the order
    // of the sheets. This has to come before the positions are written, because it lengthens the
    // globals and so moves both sheets.
    globals.insert(sheetAt + firstRecord.size(), secondRecord);
    // The first sheet begins where the lengthened globals end, and the second begins after the
    // first sheet's records. With globals of 1000 bytes and a first sheet of 200, the positions
    // are 1000 and 1200.
    qToLittleEndian<quint32>(quint32(globals.size()), globals.data() + sheetAt + 4);
    qToLittleEndian<quint32>(quint32(globals.size() + firstSheet.size()),
                             globals.data() + sheetAt + firstRecord.size() + 4);
    // The concatenation must keep the order the positions were computed for: globals, first sheet,
    // second sheet.
    return XlsWriter::compoundFile(globals + firstSheet + secondSheet);
}

} // namespace

// The sheet marked active in the file: the workbook view of an .xlsx, the window
// record of an .xls; the first sheet when the mark is missing or out of range.
TEST(Workbook, TheActiveSheetIsTheOneTheFileMarks) {
    QTemporaryDir dir;
    // With two sheets, 0 and 1 are valid marks and 5 is out of range, so 5 must fall back to sheet
    // 0.
    for (const int active : {0, 1, 5}) {
        const QString xls = dir.filePath(QString("two%1.xls").arg(active));
        QFile file(xls);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(twoSheetXls(active));
        file.close();
        const Workbook workbook = Workbook::read(xls);
        ASSERT_EQ(workbook.sheetNames(), QStringList({"封面", "人员"}));
        // Reading "2" here shows that the second sheet's patched position really leads to the
        // second sheet and not to a copy of the first.
        EXPECT_EQ(workbook.sheet(1).usedCells(0), QStringList({"2"}));
        EXPECT_EQ(workbook.activeSheet(), active == 1 ? 1 : 0) << active;

        const QString xlsx = dir.filePath(QString("two%1.xlsx").arg(active));
        QByteArray workbookXml = WorkbookXml;
        // The shared XML carries no view, so one with the wanted tab is put in before the sheet
        // list, where the schema has it.
        workbookXml.replace("<sheets>", "<bookViews><workbookView activeTab=\"" + QByteArray::number(active) +
                                            "\"/></bookViews><sheets>");
        // There are no parts for shared strings or styles here: a workbook without them must still
        // be read.
        writeZip(xlsx, {{"xl/workbook.xml", workbookXml},
                        {"xl/_rels/workbook.xml.rels", RelationsXml},
                        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
                        {"xl/worksheets/sheet2.xml", "<worksheet><sheetData/></worksheet>"}});
        EXPECT_EQ(Workbook::read(xlsx).activeSheet(), active == 1 ? 1 : 0) << active;
    }
    QFile plain(dir.filePath("plain.xls"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // A file just as the writer makes it, with one sheet and no patched records, must also name
    // sheet 0 as active.
    XlsWriter one("Sheet1", "宋体", 9);
    one.setNumber(0, 0, 1, 15);
    plain.write(one.file());
    plain.close();
    EXPECT_EQ(Workbook::read(plain.fileName()).activeSheet(), 0);
}

// Three ways to fail must end in the same exception type: plain text under an .xls name, a zip
// without a workbook part, and a path where no file exists.
TEST(Workbook, FilesThatAreNoWorkbookAreRefused) {
    QTemporaryDir dir;
    const QString text = dir.filePath("a.xls");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("工号,姓名\n");
    file.close();
    const QString emptyZip = dir.filePath("b.xlsx");
    writeZip(emptyZip, {{"other.txt", "x"}});
    for (const QString& path : {text, emptyZip, dir.filePath("missing.xls")})
        EXPECT_THROW(Workbook::read(path), WorkbookError) << path.toStdString();
}

namespace {

// The first sheet of a workbook whose sheet part holds the XML, read from row 0 and column 0.
QList<QStringList> sheetRows(const QTemporaryDir& dir, const QByteArray& sheetXml) {
    const QString path = dir.filePath("sheet.xlsx");
    // Every call uses the same file name, so what an earlier call left there is removed first.
    QFile::remove(path);
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/worksheets/sheet1.xml", sheetXml},
                    {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
    // The sheet is held by value, because the workbook it comes from is a temporary that is gone
    // after this statement.
    const Worksheet sheet = Workbook::read(path).sheet(0);
    QList<QStringList> rows;
    // Unlike usedCells(), the cells are taken from column A on, so leading blanks show. A sheet
    // whose only cell is B2 gives {"", ""} and {"", "a"}.
    for (int row = 0; row < sheet.rowCount; ++row)
        rows.append(sheet.cells(row, 0, sheet.lastColumn + 1));
    return rows;
}

// A value in B1, blank cells in A2 and C2, and a row 3 of its own height without cells.
const QByteArray BlankCellsXml = R"(<worksheet><sheetData><row r="1"><c r="B1"><v>1</v></c></row>)"
                                 R"(<row r="2"><c r="A2" s="1"/><c r="C2" s="1"/></row>)"
                                 R"(<row r="3" ht="30" customHeight="1"/></sheetData></worksheet>)";

// The cell has no reference, so its column follows from the cell before it. The text goes in
// unescaped, and a caller must pass valid XML content.
QByteArray inlineCell(const QByteArray& text) {
    return "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

// The sheet part is read as it inflates, piece by piece: its cells come out the same
// whatever the form of the XML around them and wherever the pieces break.
TEST(Workbook, XlsxSheetCellsWhateverTheFormOfTheirXml) {
    QTemporaryDir dir;
    // Some expectations follow XML rules: a literal CR LF or CR becomes one LF, while &#13; stays
    // a CR, hence "a\nb\nc\r". A cell without a reference takes the column after its predecessor,
    // so the one after B1 is C1, and a new row starts again at A.
    const struct {
        const char* form;
        QByteArray sheet;
        QList<QStringList> rows;
    } cases[] = {
        {"prefixed names",
         R"(<x:worksheet xmlns:x="urn:s"><x:sheetData><x:row r="2"><x:c r="B2" t="inlineStr">)"
         R"(<x:is><x:t>a</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)",
         {{"", ""}, {"", "a"}}},
        {"runs, phonetic hints, formulas and markup inside a run",
         R"(<worksheet><sheetData><row><c><f>x<c><v>9</v></c></f><v>1</v></c><c t="inlineStr"><is>)"
         R"(<r><t>Na</t></r><rPh><t>ナ</t></rPh><r><t>m<b/>e</t></r></is></c></row></sheetData></worksheet>)",
         {{"1", "Name"}}},
        {"entities, character references and CDATA",
         R"(<worksheet><sheetData><row><c t="str"><v>a&amp;b&#x4E2D;<![CDATA[<x>]]></v></c></row>)"
         R"(</sheetData></worksheet>)",
         {{"a&b中<x>"}}},
        {"line breaks, comments, instructions, quotes of either kind and a byte-order mark",
         "\xEF\xBB\xBF<?xml version='1.0'?>\r\n<worksheet><!-- <c> --><sheetData><row r='1'>"
         "<c r='A1' t=\"str\"><v>a\r\nb\rc&#13;</v></c><?x <c>?></row></sheetData></worksheet>\r\n",
         {{"a\nb\nc\r"}}},
        {"cells without references after cells with them",
         R"(<worksheet><sheetData><row r="1"><c r="B1"><v>1</v></c><c><v>2</v></c></row>)"
         R"(<row><c><v>3</v></c></row></sheetData></worksheet>)",
         {{"", "1", "2"}, {"3", "", ""}}},
        {"cells without a value (formatted blank cells) in the used range, a row without cells not",
         BlankCellsXml,
         {{"", "1", ""}, {"", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheetRows(dir, c.sheet), c.rows) << c.form;

    // Many pieces: every row holds Chinese text whose bytes the pieces cut anywhere.
    QByteArray longSheet = "<worksheet><sheetData>";
    QList<QStringList> longRows;
    // 4000 rows make the part long enough to arrive in many pieces. The row number in each name
    // and in the second cell makes any lost, doubled or shifted row show up in the comparison.
    for (int row = 0; row < 4000; ++row) {
        const QString name = QString("张三丰%1").arg(row);
        longSheet +=
            "<row>" + inlineCell(name.toUtf8()) + "<c><v>" + QByteArray::number(row) + "</v></c></row>";
        longRows.append({name, QString::number(row)});
    }
    longSheet += "</sheetData></worksheet>";
    EXPECT_EQ(sheetRows(dir, longSheet), longRows);
}

TEST(Workbook, XlsxSheetsThatAreNotWellFormedAreRefused) {
    QTemporaryDir dir;
    // The faults are a document that breaks off, an element inside a value, a closing tag of
    // another name, a document type declaration, an undeclared entity and a second root element.
    // Column XFE is number 16,385, one past the last column Excel has.
    const std::pair<QByteArray, const char*> cases[] = {
        {"<worksheet><sheetData><row>" + inlineCell("a") + "</row>", "工作表已损坏"},
        {R"(<worksheet><sheetData><row><c><v>1<b/></v></c></row></sheetData></worksheet>)", "工作表已损坏"},
        {R"(<worksheet><sheetData><row><c><v>1</w></c></row></sheetData></worksheet>)", "工作表已损坏"},
        {R"(<!DOCTYPE w [<!ENTITY e "x">]><worksheet><sheetData/></worksheet>)", "工作表已损坏"},
        {R"(<worksheet><sheetData><row><c t="str"><v>&e;</v></c></row></sheetData></worksheet>)",
         "工作表已损坏"},
        {R"(<worksheet><sheetData/></worksheet><worksheet/>)", "工作表已损坏"},
        // The cell read before the document broke off lies beyond the limits: that is told first.
        {R"(<worksheet><sheetData><row><c r="XFE1"><v>1</v>)",
         "有单元格超出 Excel 的 1,048,576 行、16,384 列"},
    };
    for (const auto& [sheet, reason] : cases) {
        try {
            // This line is expected to throw, so the failure after it is reached only when the
            // damaged sheet was read without complaint.
            sheetRows(dir, sheet);
            ADD_FAILURE() << sheet.constData() << " was read";
        } catch (const WorkbookError& error) {
            // The message is compared as well as the type, since it tells damage from a passed
            // limit. Both sides are compared as UTF-8 bytes.
            EXPECT_STREQ(error.what(), reason) << sheet.constData();
        }
    }
}

namespace {

// `count` elements one after another, each its opening, `length` pseudo-random letters (which
// deflate cannot shrink far) and its closing.
QByteArray randomTexts(int count, int length, const QByteArray& opening, const QByteArray& closing) {
    QByteArray elements;
    // The whole size is reserved at once: the large tests ask for well over 100 million bytes,
    // which would otherwise be copied again and again while growing.
    elements.reserve(qsizetype(count) * (length + opening.size() + closing.size()));
    // A fixed seed gives the same letters in every run. It is carried on from element to element,
    // so the elements differ from each other.
    quint32 seed = 1;
    for (int element = 0; element < count; ++element) {
        elements += opening;
        for (int i = 0; i < length; ++i) {
            // The product is meant to wrap at 32 bits, which is well defined for unsigned numbers.
            seed = seed * 1103515245u + 12345u;
            // The letter comes from the upper 16 bits, because the low bits of such a generator
            // repeat after short cycles and would make the text compressible.
            elements += char('a' + (seed >> 16) % 26);
        }
        elements += closing;
    }
    return elements;
}

// The rows of the first sheet after the header row as the import takes them, and the header.
QList<QStringList> importedRows(TableRows& rows) {
    // The column names go in as the first entry, so comparing two results also compares the
    // headers.
    QList<QStringList> read = {rows.columns()};
    for (QVariantList values; rows.next(values);)
        read.append(ImportPreview::texts(values));
    return read;
}

// Texts that are not plain UTF-8: byte order marks, malformed sequences, in cells of every kind of text.
const QByteArray OddTextsXml =
    "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>\xEF\xBB\xBF\xEF\xBB\xBF"
    "bom</t></is></c>"
    "<c t=\"str\"><v>\xFF\xC3(\xED\xA0\x80</v></c><c t=\"inlineStr\"><is><t>\xEF\xBB\xBF</t></is></c>"
    "<c><v>\xEF\xBB\xBFx</v></c><c><v>\xEF\xBB\xBF\xEF\xBB\xBF\xC3</v></c><c t=\"s\"><v>0</v></c></row>"
    "<row><c t=\"str\"><v>a\xEF\xBB\xBF"
    "</v></c><c t=\"b\"><v>0</v></c></row></sheetData></worksheet>";

// Rows as UTF-8: each row's number and its cells' columns and texts.
using Utf8Rows = QList<std::pair<int, QList<std::pair<int, QByteArray>>>>;

Utf8Rows utf8Rows(UsedRows& rows) {
    Utf8Rows read;
    int row = 0;
    for (Utf8Row cells; rows.nextUtf8(row, cells);) {
        // The row is added even when it has no cells, so such rows count in the comparison. The
        // texts are copied out as byte arrays because `cells` is filled anew on every turn.
        read.append({row, QList<std::pair<int, QByteArray>>()});
        for (qsizetype i = 0; i < cells.size(); ++i)
            read.back().second.append(
                {cells.column(i), QByteArray(cells.text(i).data(), cells.text(i).size())});
    }
    return read;
}

// The cells of the sheet read whole, their texts as QString::toUtf8() writes them.
Utf8Rows utf8Rows(const Worksheet& sheet) {
    Utf8Rows read;
    // The map runs by ascending row number. A stream therefore compares equal only if it hands out
    // its rows in that order too.
    for (auto row = sheet.usedRows.constBegin(); row != sheet.usedRows.constEnd(); ++row) {
        read.append({row.key(), QList<std::pair<int, QByteArray>>()});
        for (const Worksheet::Cell& cell : *row)
            read.back().second.append({cell.column, cell.text.toUtf8()});
    }
    return read;
}

} // namespace

// Sheets whose cells come in order stream row by row as their part inflates; the others are
// read whole. Either way the import takes the same rows as from the sheet read whole.
TEST(Workbook, StreamedRowsAreTheRowsOfTheSheetReadWhole) {
    QTemporaryDir dir;
    // Besides the ordinary sheet there are rows and cells out of order, a cell given twice, a
    // sheet without cells, shared strings used again or with an index past the table, malformed
    // texts and blank formatted cells.
    const QByteArray sheets[] = {
        Sheet1Xml,
        R"(<worksheet><sheetData><row r="4"><c r="C4" t="inlineStr"><is><t>late</t></is></c></row>)"
        R"(<row r="2"><c r="D2"><v>1</v></c><c r="B2"><v>2</v></c><c r="B2"><v>3</v></c></row>)"
        R"(</sheetData></worksheet>)",
        R"(<worksheet><sheetData><row><c r="B1"><v>1</v></c><c r="A1"><v/></c></row></sheetData></worksheet>)",
        "<worksheet><sheetData/></worksheet>",
        // Shared strings out of order, used again, and beyond the table.
        R"(<worksheet><sheetData><row><c t="s"><v>2</v></c><c t="s"><v>0</v></c><c t="s"><v>9</v></c></row>)"
        R"(<row><c t="s"><v>2</v></c><c t="s"><v>1</v></c><c t="s"><v>0</v></c></row></sheetData></worksheet>)",
        OddTextsXml,
        BlankCellsXml,
    };
    for (const QByteArray& sheetXml : sheets) {
        const QString path = dir.filePath("rows.xlsx");
        QFile::remove(path);
        writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                        {"xl/_rels/workbook.xml.rels", RelationsXml},
                        {"xl/sharedStrings.xml", StringsXml},
                        {"xl/styles.xml", StylesXml},
                        {"xl/worksheets/sheet1.xml", sheetXml},
                        {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
        const Workbook workbook = Workbook::read(path);
        const Worksheet whole = workbook.sheet(0);
        // The range is what a streamed sheet knows about its extent in advance. It has to agree
        // with the whole sheet on all four bounds, since the streamed rows are built from it.
        const SheetRange range = workbook.range(0);
        EXPECT_EQ(range.firstColumn, whole.firstColumn);
        EXPECT_EQ(range.lastColumn, whole.lastColumn);
        EXPECT_EQ(range.firstRow, whole.firstRow);
        EXPECT_EQ(range.rowCount, whole.rowCount);
        // A header of -1 means that no row is a header and data starts with the first row; 0 and 2
        // name the header row, counted from 0. Some of the sheets have no row 2, and both ways
        // must then still agree.
        for (const int header : {-1, 0, 2}) {
            // A stream is used up by reading it, so each pass asks the workbook for a new one.
            SheetRows held(whole, header), streamed(workbook.usedRows(0), range, header);
            EXPECT_EQ(importedRows(streamed), importedRows(held)) << sheetXml.constData() << header;
        }
        // As UTF-8, the texts are those of the sheet read whole.
        EXPECT_EQ(utf8Rows(*workbook.usedRows(0)), utf8Rows(whole)) << sheetXml.constData();
    }
}

// Cell texts read as QString::fromUtf8() reads them, whether the sheet is read whole, streamed
// or streamed as UTF-8: a leading byte order mark dropped, malformed sequences replaced.
TEST(Workbook, OddUtf8ReadsAlikeWholeAndStreamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.xlsx");
    const QByteArray oddString = "\xEF\xBB\xBF\xEF\xBB\xBF\xFE"
                                 "s";
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/sharedStrings.xml", "<sst><si><t>" + oddString + "</t></si></sst>"},
                    {"xl/worksheets/sheet1.xml", OddTextsXml},
                    {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
    // Column 2 is missing on purpose: its text is a lone byte order mark, which leaves nothing, so
    // there is no cell. Of two leading marks only the first is dropped. The literals are split
    // before "bom" because b is a hex digit and would otherwise continue the escape.
    const QMap<int, QList<Worksheet::Cell>> expected = {{0,
                                                         {{0, text("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                   "bom")},
                                                          {1, text("\xFF\xC3(\xED\xA0\x80")},
                                                          {3, "x"},
                                                          {4, text("\xEF\xBB\xBF\xEF\xBB\xBF\xC3")},
                                                          {5, QString::fromUtf8(oddString)}}},
                                                        {1, {{0, text("a\xEF\xBB\xBF")}, {1, "假"}}}};
    const auto same = [&](const QMap<int, QList<Worksheet::Cell>>& rows) {
        // Comparing the row numbers first ensures that the lookup in `expected` below finds a row
        // for every key.
        if (rows.keys() != expected.keys())
            return false;
        for (auto row = rows.constBegin(); row != rows.constEnd(); ++row) {
            const QList<Worksheet::Cell>& cells = expected[row.key()];
            if (row->size() != cells.size())
                return false;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                if (row->at(i).column != cells[i].column || row->at(i).text != cells[i].text)
                    return false;
            }
        }
        return true;
    };
    const Workbook workbook = Workbook::read(path);
    EXPECT_TRUE(same(workbook.sheet(0).usedRows));
    // The result is dropped. The checks that follow show that asking for the range first takes no
    // rows away from streams opened later.
    workbook.range(0);
    QMap<int, QList<Worksheet::Cell>> streamed, utf8;
    int row = 0;
    // Two streams over the same sheet are open at once, and each must keep its own place. The
    // local name utf8Rows hides the function of that name in this test.
    const std::unique_ptr<UsedRows> rows = workbook.usedRows(0), utf8Rows = workbook.usedRows(0);
    for (QList<Worksheet::Cell> cells; rows->next(row, cells);)
        streamed[row] = cells;
    EXPECT_TRUE(same(streamed));
    // Decoded with a byte order mark in front, so that one the text begins with stays.
    for (Utf8Row cells; utf8Rows->nextUtf8(row, cells);) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QByteArray bytes(cells.text(i).data(), qsizetype(cells.text(i).size()));
            utf8[row].append({cells.column(i), QString::fromUtf8("\xEF\xBB\xBF" + bytes)});
        }
    }
    EXPECT_TRUE(same(utf8));
}

// Excel's limits bound a sheet: a cell holds at most 32,767 characters, counted as Excel
// counts them (in UTF-16), whether its text is shared, inline or a formula's value.
TEST(Workbook, CellsLongerThanExcelAllowsAreRefused) {
    QTemporaryDir dir;
    const QString tooLong = "有单元格超过 Excel 每个单元格 32,767 个字符的上限";
    // Gives the length of the first cell's text as a decimal number, or the message of the error,
    // so that one table can hold accepted and refused cells alike.
    const auto read = [&](const QByteArray& strings, const QByteArray& cell) -> QString {
        const QString path = dir.filePath("long.xlsx");
        QFile::remove(path);
        writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                        {"xl/_rels/workbook.xml.rels", RelationsXml},
                        {"xl/sharedStrings.xml", "<sst><si><t>" + strings + "</t></si></sst>"},
                        {"xl/worksheets/sheet1.xml",
                         "<worksheet><sheetData><row>" + cell + "</row></sheetData></worksheet>"},
                        {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
        try {
            // Opening, finding the range and reading the row all stand inside the try, since the
            // limit may be noticed at any of these stages and be reported as either exception
            // type.
            const Workbook workbook = Workbook::read(path);
            SheetRows rows(workbook.usedRows(0), workbook.range(0), -1);
            QVariantList values;
            // The return value is not looked at: if no row came, value(0) would be an invalid
            // variant and the result "0", which matches no expectation.
            rows.next(values);
            return QString::number(values.value(0).toString().size());
        } catch (const WorkbookError& error) {
            return QString::fromUtf8(error.what());
        } catch (const DataTableError& error) {
            return QString::fromUtf8(error.what());
        }
    };
    const auto inlineCell = [](const QByteArray& text) {
        return "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // Both texts have exactly 32,767 characters, but the Chinese one takes 98,301 bytes in UTF-8.
    // Accepting it shows that characters are counted and not bytes.
    const QByteArray most(32767, 'x'), chinese = QString(32767, QChar(0x4E2D)).toUtf8();
    // Each of these characters takes two UTF-16 units, so 16,384 of them make 32,768, just one
    // more than allowed.
    const QByteArray beyondBmp = QString::fromUcs4(U"\U0001F600").toUtf8().repeated(16384);
    const std::pair<QString, QString> cases[] = {
        {read("a", inlineCell(most)), "32767"},
        {read("a", inlineCell(most + "x")), tooLong},
        {read("a", inlineCell(chinese)), "32767"},
        {read("a", inlineCell(chinese + "x")), tooLong},
        {read("a", inlineCell(beyondBmp)), tooLong}, // 16,384 characters of two UTF-16 units each
        {read("a", inlineCell("<r><t>" + most + "</t></r><r><t>x</t></r>")), tooLong},
        {read("a", "<c t=\"str\"><v>" + most + "x</v></c>"), tooLong},
        {read(most, "<c t=\"s\"><v>0</v></c>"), "32767"},
        {read(most + "x", "<c t=\"s\"><v>0</v></c>"), tooLong},
        {read("a", inlineCell(QByteArray(10 << 20, 'y'))), tooLong},
    };
    for (qsizetype i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << i;
}

// A sheet part of any inflated size is read as it streams: one of more than 128 MB, which was
// refused whole, gives its rows; read whole, it passes the budget of what a workbook holds.
TEST(Workbook, SheetPartsLargerThanTheBudgetStream) {
    QTemporaryDir dir;
    // 4,500 texts of 30,000 letters are 135,000,000 bytes, a little more than 128 MB, which is
    // 134,217,728.
    constexpr int Rows = 4500, Length = 30000;
    QByteArray sheet = "<worksheet><sheetData>" +
                       randomTexts(Rows, Length, R"(<row><c t="inlineStr"><is><t>)", "</t></is></c></row>") +
                       "</sheetData></worksheet>";
    ASSERT_GT(sheet.size(), qsizetype(128) << 20);
    const QString path = dir.filePath("large.xlsx");
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/worksheets/sheet1.xml", sheet},
                    {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
    // The 3 skips the length of "<t>". The text is copied out here because the XML is released on
    // the next line.
    const QByteArray firstText = sheet.mid(sheet.indexOf("<t>") + 3, Length);
    // The sheet is already in the file, and dropping it keeps this large buffer from staying in
    // memory during the read.
    sheet.clear();
    const Workbook workbook = Workbook::read(path);
    const SheetRange range = workbook.range(0);
    EXPECT_EQ(range.rowCount, Rows);
    EXPECT_EQ(range.columnCount(), 1);
    SheetRows rows(workbook.usedRows(0), range, -1);
    QVariantList values;
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values.value(0).toString(), QString::fromLatin1(firstText));
    // The first row was compared letter by letter, so the count starts at 1. The others are
    // checked by length alone, each adding 1 if it is whole, so a lost or cut text leaves the
    // count short.
    int count = 1;
    while (rows.next(values))
        count += values.value(0).toString().size() == Length;
    EXPECT_EQ(count, Rows);
    // The same workbook that has just streamed every row must still refuse to hold the sheet
    // whole.
    EXPECT_THROW(workbook.sheet(0), WorkbookError);
}

// Shared strings are read as the sheet asks for them and kept only until their last use: strings
// that together pass the budget import when the sheet uses them in turn; read whole, the
// sheet keeps them all and passes it.
TEST(Workbook, SharedStringsLargerThanTheBudgetStreamWhenUsedInTurn) {
    QTemporaryDir dir;
    // 9,000 strings of 30,000 letters come to 270,000,000 bytes. The assertion below keeps the
    // test meaningful: should the budget be raised past that, it no longer compiles.
    constexpr int Strings = 9000, Length = 30000;
    static_assert(qint64(Strings) * Length > WorkbookLimits::MaxWorkbookBytes);
    QByteArray strings = "<sst>" + randomTexts(Strings, Length, "<si><t>", "</t></si>") + "</sst>";
    const QByteArray firstText = strings.mid(strings.indexOf("<t>") + 3, Length);
    // Each string in its own row, and the first one again in the last row.
    QByteArray sheet = "<worksheet><sheetData>";
    // The loop runs to Strings inclusive, which makes 9,001 rows. The remainder brings the last
    // one back to string 0, so that string has to be available again after all the others have
    // passed.
    for (int i = 0; i <= Strings; ++i)
        sheet += R"(<row><c t="s"><v>)" + QByteArray::number(i % Strings) + "</v></c></row>";
    sheet += "</sheetData></worksheet>";
    const QString path = dir.filePath("strings.xlsx");
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/sharedStrings.xml", strings},
                    {"xl/worksheets/sheet1.xml", sheet},
                    {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
    strings.clear();
    const Workbook workbook = Workbook::read(path);
    const SheetRange range = workbook.range(0);
    EXPECT_EQ(range.rowCount, Strings + 1);
    SheetRows rows(workbook.usedRows(0), range, -1);
    QVariantList values;
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values.value(0).toString(), QString::fromLatin1(firstText));
    int whole = 1;
    // The row count is tested before next() is called, so the loop stops without taking the last
    // row, which the lines after it check on their own.
    for (int row = 1; row < Strings && rows.next(values); ++row)
        whole += values.value(0).toString().size() == Length;
    EXPECT_EQ(whole, Strings);
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values.value(0).toString(), QString::fromLatin1(firstText));
    // The end of the rows is checked too, so an extra row after the repeated string would fail.
    EXPECT_FALSE(rows.next(values));
    EXPECT_THROW(workbook.sheet(0), WorkbookError);
}

TEST(Workbook, DamagedPartsAreRefusedNotReadAsEmptyCells) {
    QTemporaryDir dir;
    // The text holds a bare ampersand and an element that is not closed, neither of which XML
    // allows.
    const QByteArray brokenStrings = R"(<sst><si><t>上海 & <路></t></si></sst>)";
    // The xf element is left open, so the closing tag after it does not match.
    const QByteArray brokenStyles = R"(<styleSheet><cellXfs><xf numFmtId="14"></cellXfs>)";
    const QList<std::pair<const char*, QByteArray>> damaged = {{"xl/sharedStrings.xml", brokenStrings},
                                                               {"xl/styles.xml", brokenStyles}};
    for (const auto& part : damaged) {
        // Every pass starts from a full set of good parts and spoils one, so the refusal can only
        // come from that part.
        QList<std::pair<const char*, QByteArray>> members = {
            {"xl/workbook.xml", WorkbookXml},        {"xl/_rels/workbook.xml.rels", RelationsXml},
            {"xl/sharedStrings.xml", StringsXml},    {"xl/styles.xml", StylesXml},
            {"xl/worksheets/sheet1.xml", Sheet1Xml}, {"xl/worksheets/sheet2.xml", "<worksheet/>"}};
        for (auto& member : members) {
            // The names are C strings and must be compared by content, since == would compare the
            // pointers.
            if (qstrcmp(member.first, part.first) == 0)
                member.second = part.second;
        }
        const QString path = dir.filePath(QStringLiteral("damaged.xlsx"));
        QFile::remove(path);
        writeZip(path, members);
        // read() itself must throw, before any sheet is asked for, so that a damaged part cannot
        // pass as cells without text.
        EXPECT_THROW(Workbook::read(path), WorkbookError) << part.first;
    }
}

TEST(CommaText, RecordsKeepLineBreaksInsideQuotes) {
    // A line break at the end adds no empty record, while an empty line between others is kept. A
    // quote opens a quoted item only at the item's start, so 5"x is plain text. A doubled quote
    // inside an item does not close it.
    const struct {
        QString text;
        QStringList records;
    } cases[] = {
        {"a,b\r\nc\n", {"a,b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\"x\ny\",z\r\nw", {"\"x\ny\",z", "w"}},
        {"\"say \"\"hi\"\"\n\",1\n2", {"\"say \"\"hi\"\"\n\",1", "2"}},
        {"5\"x\ny", {"5\"x", "y"}},
        // A quote that nothing closes ends with its line.
        {"1,\"a,b\r\n2,c\n3", {"1,\"a,b", "2,c", "3"}},
        {"\"x\"\"\ny", {"\"x\"\"", "y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommaText::records(c.text), c.records) << c.text.toStdString();
}

// A text file is read piece by piece as its rows are asked for: the rows are the records of
// the whole text, in UTF-8 or in the code page as the whole file is, wherever the pieces break
// (inside a character, between CR and LF, inside a quoted item longer than several pieces).
TEST(CommaFileRows, RowsReadAsTheFileIsReadAreTheRecordsOfTheWholeText) {
    QString lines, asciiLines, plainLines;
    // Three texts of equal row count are built: one with Chinese and quoted line breaks, one the
    // same in ASCII, and one without quotes to follow the unclosed quote.
    for (int i = 0; i < 15000; ++i) {
        plainLines += QString("%1,Zhang San,Street %1\r\n").arg(i);
        lines += QString("%1,张三丰,\"地址 %1\r\n第二行\",\"说\"\"好\"\"\"\r\n").arg(i);
        asciiLines += QString("%1,Zhang San,\"Street %1\r\nLine 2\"\r\n").arg(i);
    }
    // One quoted item with 700,000 line breaks, about 2.8 million bytes in UTF-8. It must still
    // come out as a single cell, followed by "end".
    const QString longItem = "\"" + QString("长\n").repeated(700000) + "\",end\r\n";
    // In the fourth case only the last character is not UTF-8. The encoding holds for the whole
    // file, so it has to be settled by a survey to the end before the first row is handed out.
    const struct {
        const char* form;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", (lines + longItem + lines + "last,line").toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + (lines + "\n\nx").toUtf8()},
        {"code page", AnsiCodec::fromUnicode(lines + longItem + "a,b\r\n")},
        {"UTF-8 but a character of the code page at the end",
         (asciiLines + asciiLines).toUtf8() + "\xB0\xA1\n"},
        {"empty", ""},
        {"a quote that nothing closes", (lines + "1,\"a,b\r\n" + plainLines).toUtf8()},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QList<QStringList> whole;
        // The expected rows come from decoding the whole text at once and splitting it in memory,
        // the simple way that the piecewise reader has to match.
        for (const QString& record : CommaText::records(AnsiCodec::decodeExternalText(c.bytes)))
            whole.append(CommaText::split(record));
        QFile file(dir.filePath("rows.csv"));
        // The file is opened for reading and writing because the same open file is then surveyed
        // and read. Truncating removes what the case before left under this name.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write(c.bytes);
        // After writing, the file stands at its end and is not rewound here, so the survey and the
        // rows have to find the start themselves. The survey's findings are handed on to the row
        // reader.
        const CommaFileRows::Survey survey = CommaFileRows::survey(file);
        EXPECT_TRUE(survey.text) << c.form;
        EXPECT_EQ(survey.empty, c.bytes.isEmpty()) << c.form;
        QList<QStringList> read;
        CommaFileRows rows(file, survey);
        for (QStringList cells; rows.next(cells);)
            read.append(cells);
        // The counts are compared first to give a readable failure. The rows are compared inside
        // EXPECT_TRUE, which keeps tens of thousands of them out of the message.
        EXPECT_EQ(read.size(), whole.size()) << c.form;
        EXPECT_TRUE(read == whole) << c.form;
        file.close();
    }
}

// The same name is given as UTF-8 with a byte order mark, as plain UTF-8 and in the code page. The
// third reads back only because its bytes are not valid UTF-8 and are therefore taken in the code
// page.
TEST(AnsiCodec, ExternalTextIsUtf8WhenItCanBe) {
    EXPECT_EQ(AnsiCodec::decodeExternalText("\xEF\xBB\xBF" + QString("张三").toUtf8()), "张三");
    EXPECT_EQ(AnsiCodec::decodeExternalText(QString("张三").toUtf8()), "张三");
    EXPECT_EQ(AnsiCodec::decodeExternalText(AnsiCodec::fromUnicode("张三")), "张三");
}

TEST(DataTables, DbaseTableWithTextNumbersDatesAndDeletedRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("persons.dbf");
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    ASSERT_NE(dbf, nullptr);
    DBFAddField(dbf, "WID", FTInteger, 6, 0);
    DBFAddField(dbf, "WNAME", FTString, 20, 0);
    // The date field is added by its native type letter and holds eight digits, year, month and
    // day.
    DBFAddNativeFieldType(dbf, "BIRTH", 'D', 8, 0);
    const QList<QStringList> records = {{"1", "张三", "20100101"}, {"2", "gone", "20100102"}, {"3", "", ""}};
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < 3; ++f) {
            // An empty text stands for a null, which the reader must hand on as an invalid value
            // and not as an empty string.
            if (records[r][f].isEmpty())
                DBFWriteNULLAttribute(dbf, r, f);
            else {
                // The bytes are stored as they are, without conversion by the library, so the text
                // has to be in the code page already.
                QByteArray value = AnsiCodec::fromUnicode(records[r][f]);
                DBFWriteAttributeDirectly(dbf, r, f, value.data());
            }
        }
    }
    // Deleting only marks the record and leaves it in the file, so the reader has to skip it
    // itself. Index 1 is the record "gone".
    DBFMarkRecordDeleted(dbf, 1, 1);
    // Closing writes out what the library still holds, so it must come before the table is opened
    // for reading.
    DBFClose(dbf);

    SetDateSeparator('-');
    const auto source = DataTables::openDbase(path);
    EXPECT_EQ(source->tableNames(), QStringList({"persons.dbf"}));
    const DataTable table = source->readTable("persons.dbf");
    EXPECT_EQ(table.columns, QStringList({"WID", "WNAME", "BIRTH"}));
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.text(0, 0), "1");
    EXPECT_EQ(table.text(0, 1), "张三");
    EXPECT_EQ(table.text(0, 2), "2010-01-01");
    // Row 1 of the result is the third record written, because the deleted one is left out and
    // takes no number.
    EXPECT_EQ(table.text(1, 0), "3");
    EXPECT_FALSE(table.rows[1][1].isValid());
    // Column names are found regardless of case: "wname" matches WNAME.
    EXPECT_EQ(table.columnIndex("wname"), 1);
}

TEST(DataTables, ParadoxTableWithTextAndNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("persons.db");
    pxdoc_t* doc = PX_new();
    char id[] = "WId";
    char name[] = "WName";
    // The field array and the names come from the document's own allocator, because the document
    // takes them over. Nothing here frees them.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, 2 * sizeof(pxfield_t), "fields"));
    // The name buffers hold the text and its terminating zero: 4 bytes for "WId", 6 for "WName".
    fields[0] = {static_cast<char*>(doc->malloc(doc, 4, "n")), pxfLong, 4, 0};
    fields[1] = {static_cast<char*>(doc->malloc(doc, 6, "n")), pxfAlpha, 20, 0};
    qstrcpy(fields[0].px_fname, id);
    qstrcpy(fields[1].px_fname, name);
    ASSERT_EQ(PX_create_file(doc, fields, 2, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0);
    const QList<std::pair<int, QByteArray>> records = {{7, AnsiCodec::fromUnicode("张三")}, {8, "Li Si"}};
    for (const auto& [number, text] : records) {
        // A record is the fields' bytes one after another: 4 for the number and 20 for the text,
        // 24 in all. The text therefore starts at offset 4.
        QByteArray record(24, '\0');
        PX_put_data_long(doc, record.data(), 4, number);
        // A copy is made because the library wants a writable pointer, which the constant record
        // list cannot give.
        QByteArray value = text;
        PX_put_data_alpha(doc, record.data() + 4, 20, value.data());
        ASSERT_GE(PX_put_record(doc, record.data()), 0);
    }
    // The file is finished by closing the document, and only afterwards is it read through the
    // table source.
    PX_close(doc);
    PX_delete(doc);

    const DataTable table = DataTables::openParadox(path)->readTable("persons.db");
    EXPECT_EQ(table.columns, QStringList({"WId", "WName"}));
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.text(0, 0), "7");
    EXPECT_EQ(table.text(0, 1), "张三");
    EXPECT_EQ(table.text(1, 1), "Li Si");
}

TEST(DataTables, SourcesThatCannotBeReadAreRefused) {
    QTemporaryDir dir;
    const QString text = dir.filePath("x.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The words of the format's name occur in the text, but the bytes are not a real Jet header.
    // Finding the words alone must not be enough for isJetDatabase().
    file.write("Standard Jet DB? no");
    file.close();
    EXPECT_FALSE(DataTables::isJetDatabase(text));
    EXPECT_THROW(DataTables::openAccess(text), DataTableError);
    EXPECT_THROW(DataTables::openDbase(dir.filePath("missing.dbf")), DataTableError);
    // For these two formats opening and reading stand in one expression, so the refusal may come
    // from either step.
    EXPECT_THROW(DataTables::openParadox(text)->readTable("x.mdb"), DataTableError);
    EXPECT_THROW(DataTables::openDbase(text)->readTable("x.mdb"), DataTableError);
    // Nothing listens on port 1 here: the driver refuses at once.
    EXPECT_THROW(DataTables::openSqlServer("127.0.0.1,1", "db", "sa", "p;w}d"), DataTableError);
}
