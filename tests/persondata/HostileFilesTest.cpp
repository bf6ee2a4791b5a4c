// Files from outside that are damaged or made to break a reader: each is refused with
// its reason, or read correctly, without reading beyond a buffer or without end.
#include "TestSupport.h"
#include "persondata/DataTables.h"
#include "persondata/Workbook.h"
#include "persondata/XlsWriter.h"
#include "platform/AnsiCodec.h"
#include "platform/Multilanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Why the workbook, or one of its sheets read in turn, is refused; "read" when none is.
std::string refusal(const QString& path) {
    try {
        const Workbook workbook = Workbook::read(path);
        for (int sheet = 0; sheet < workbook.sheetCount(); ++sheet)
            workbook.sheet(sheet);
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "read";
}

const QByteArray WorkbookXml =
    R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)";
const QByteArray RelationsXml =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

QString writeSheet(const QTemporaryDir& dir, const QByteArray& sheet) {
    const QString path = dir.filePath("sheet.xlsx");
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelationsXml},
                    {"xl/worksheets/sheet1.xml", sheet}});
    return path;
}

// Declares a smaller inflated size for an archive member than its data has.
void understateSize(const QString& path, const QByteArray& member, quint32 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (const auto& [signature, sizeAt, nameAt] :
         {std::tuple{QByteArray("PK\x03\x04"), 22, 30}, std::tuple{QByteArray("PK\x01\x02"), 24, 46}}) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + nameAt, member.size()) == member)
                qToLittleEndian<quint32>(size, bytes.data() + at + sizeAt);
        }
    }
    file.seek(0);
    file.write(bytes);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

constexpr quint32 EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF;

// A compound file whose lists of allocation table sectors all name the same sector: the
// header's list names sector 2, and a chain of further lists, from sector 3 to the file's
// end, names it again and again.
QByteArray repeatingFatLists(int shift, qsizetype size) {
    const qsizetype sectorSize = qsizetype(1) << shift;
    QByteArray file(size, '\0');
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    qToLittleEndian<quint16>(quint16(shift), file.data() + 0x1E);
    const qsizetype sectors = size / sectorSize - 1;
    for (const auto& [at, value] : {std::pair{0x2C, 1u},
                                    {0x30, 1u},
                                    {0x38, 4096u},
                                    {0x3C, EndOfChain},
                                    {0x44, 3u},
                                    {0x48, quint32(sectors - 3)},
                                    {0x4C, 2u}})
        putU32(file, at, value);
    for (int i = 1; i < 109; ++i)
        putU32(file, 0x4C + 4 * i, FreeSector);
    for (qsizetype list = 3; list < sectors; ++list) {
        const qsizetype at = (list + 1) * sectorSize;
        for (qsizetype entry = 0; entry + 4 < sectorSize; entry += 4)
            putU32(file, at + entry, 2);
        putU32(file, at + sectorSize - 4, list + 1 < sectors ? quint32(list + 1) : EndOfChain);
    }
    return file;
}

} // namespace

TEST(HostileFiles, WorkbooksThatBreakTheReadersAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"xls/xls-freexl-iconv-stack-overread.xls", "Excel 工作簿已损坏"},
        {"xls/xls-freexl-string-length-heap-overread.xls", "Excel 工作簿已损坏"},
        {"xls/xls-biff5-header-over-biff8-records.xls", "Excel 工作簿已损坏"},
        {"xlsx/xlsx-no-sheets.xlsx", "工作簿中没有工作表"},
        {"xlsx/xlsx-col-overflow.xlsx", "有单元格超出 Excel 的 1,048,576 行、16,384 列"},
        {"xlsx/xlsx-far-row.xlsx", "有单元格超出 Excel 的 1,048,576 行、16,384 列"},
        {"xlsx/xlsx-declared-member-size-4GiB.xlsx", "工作簿的一部分已损坏"},
    };
    for (const auto& [file, reason] : cases) {
        const QString target = QString(file).section('/', 0, 0);
        EXPECT_EQ(refusal(fuzzRegression(target, QString(file).section('/', 1))), reason) << file;
    }
}

// The lists of a compound file's allocation table are walked once each, and each sector of the
// table is listed once: a file cannot make its table many times larger than itself.
TEST(HostileFiles, CompoundFilesListingATableSectorAgainAreRefused) {
    QTemporaryDir dir;
    XlsWriter writer(QStringLiteral("S"), QStringLiteral("宋体"), 9);
    writer.setText(0, 0, QStringLiteral("姓名"), 0);
    const QByteArray valid = writer.file();
    const quint32 fatSector = qFromLittleEndian<quint32>(valid.constData() + 0x4C);
    const quint32 appended = quint32(valid.size() / 512 - 1);
    const auto withList = [&](quint32 entry, quint32 next) {
        QByteArray file = valid;
        QByteArray list(512, '\0');
        for (int i = 0; i < 127; ++i)
            putU32(list, 4 * i, entry);
        putU32(list, 508, next);
        putU32(file, 0x44, appended);
        putU32(file, 0x48, 1);
        return file + list;
    };
    QByteArray twiceInHeader = valid;
    putU32(twiceInHeader, 0x50, fatSector);
    const std::pair<const char*, QByteArray> cases[] = {
        {"twice in the header", twiceInHeader},
        {"again in a further list", withList(fatSector, EndOfChain)},
        {"in a list that comes back on itself", withList(FreeSector, appended)},
        {"4096-byte sectors, 1 MB", repeatingFatLists(12, 1 << 20)},
        {"4096-byte sectors, 4 MB", repeatingFatLists(12, 4 << 20)},
        {"512-byte sectors, 1 MB", repeatingFatLists(9, 1 << 20)},
    };
    const auto write = [&](const QByteArray& bytes) {
        QFile file(dir.filePath("lists.xls"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    };
    EXPECT_EQ(Workbook::read(write(valid)).sheetNames(), QStringList({"S"}));
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(refusal(write(bytes)), "Excel 工作簿已损坏") << name;
    EXPECT_EQ(refusal(fuzzRegression("xls", "xls-cfb-difat-fat-amplification-1MB.xls")),
              "Excel 工作簿已损坏");
}

// A workbook's reason is told in the user's language: the built-in Chinese, or the English of
// the shipped language file. Workbooks of Excel 4.0 and older, bare record streams, have their own.
TEST(HostileFiles, WorkbookRefusalsAreToldInTheUsersLanguage) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QStringList files = {
        fuzzRegression("xls", "xls-freexl-string-length-heap-overread.xls"),
        write("excel4.xls", QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10)),
        write("notes.xls", "工号,姓名")};
    const auto reasons = [&] {
        QStringList texts;
        for (const QString& file : files)
            texts << QString::fromStdString(refusal(file));
        return texts;
    };
    EXPECT_EQ(reasons(),
              QStringList({"Excel 工作簿已损坏", "这是 Excel 4.0 或更早版本的工作簿，请用新版本另存后再导入",
                           "这不是 Excel 工作簿文件"}));
    {
        TempProgramFolder english;
        QDir().mkpath(english.file("Lang"));
        QFile::copy(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini", english.file("Lang/ENGLISH.ini"));
        english.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
        LoadMessageTable();
        EXPECT_EQ(reasons(),
                  QStringList({"The Excel workbook is damaged",
                               "The workbook is from Excel 4.0 or older: save it in a newer version first",
                               "The file is not an Excel workbook"}));
    }
    LoadMessageTable();
}

// The whole part is checked before what its content says is told, though it is read as it inflates.
TEST(HostileFiles, ASheetPartHoldingMoreThanItDeclaresIsRefused) {
    QTemporaryDir dir;
    const QByteArray cell = R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>x</t></is></c></row>)";
    for (const QByteArray& end : {"</sheetData></worksheet>", "</sheetData>", "</broken>"}) {
        // More than one piece: a fault in the first is found before the excess in the last.
        const QByteArray sheet = cell + end + QByteArray(100000, ' ');
        const QString path = writeSheet(dir, sheet + QByteArray(100000, ' '));
        understateSize(path, "xl/worksheets/sheet1.xml", quint32(sheet.size()));
        EXPECT_EQ(refusal(path), "工作簿的一部分已损坏") << sheet.constData();
    }
}

// Sheets stream through as they inflate; what a workbook keeps in memory (its shared strings and
// styles, and sheets read whole) shares one budget, so that sheets naming one part cannot
// multiply it. A part that swells far beyond its compressed size is refused before it is read.
TEST(HostileFiles, AWorkbookHoldsWithinOneBudgetAndItsPartsInflateWithinABound) {
    QTemporaryDir dir;
    // 60,000 texts of 1,000 letters: about 120 MB once held, and 60 MB of XML that packs to
    // about a sixth of it.
    constexpr int Rows = 60'000;
    QByteArray numbers = "<worksheet><sheetData>";
    numbers.reserve(Rows * 1040);
    quint32 seed = 1;
    for (int row = 0; row < Rows; ++row) {
        numbers += R"(<row><c t="str"><v>)";
        for (int i = 0; i < 1000; ++i) {
            seed = seed * 1103515245u + 12345u;
            numbers += char('a' + (seed >> 16) % 26);
        }
        numbers += "</v></c></row>";
    }
    numbers += "</sheetData></worksheet>";
    const auto sheetsOverOnePart = [&](int count, const QByteArray& sheet) {
        QByteArray workbook = R"(<workbook xmlns:r="r"><sheets>)";
        for (int i = 0; i < count; ++i)
            workbook += QByteArray(R"(<sheet name="S)") + QByteArray::number(i) + R"(" r:id="rId1"/>)";
        const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(count));
        writeZip(path, {{"xl/workbook.xml", workbook + "</sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels", RelationsXml},
                        {"xl/worksheets/sheet1.xml", sheet}});
        return path;
    };
    EXPECT_EQ(refusal(sheetsOverOnePart(1, numbers)), "read");
    EXPECT_EQ(refusal(sheetsOverOnePart(3, numbers)), "工作簿需要存放在内存中的内容超过 256 MB 的上限");
    // Streamed, the same sheets take no room of the budget.
    const Workbook streamed = Workbook::read(sheetsOverOnePart(3, numbers));
    for (int sheet = 0; sheet < 3; ++sheet) {
        const SheetRange range = streamed.range(sheet);
        SheetRows rows(streamed.usedRows(sheet), range, -1);
        int count = 0;
        for (QVariantList values; rows.next(values);)
            count += values.value(0).toString().size() == 1000;
        EXPECT_EQ(count, Rows) << sheet;
    }

    // A deflate bomb: 100 MB of blanks pack into about 100 KB.
    const QByteArray bomb = "<worksheet>" + QByteArray(100 << 20, ' ') + "<sheetData/></worksheet>";
    EXPECT_EQ(refusal(sheetsOverOnePart(1, bomb)), "工作簿的一部分解压后超过压缩大小的 200 倍的上限");
}

TEST(HostileFiles, DateCellsBeyondTheCalendarShowTheirNumber) {
    for (const double serial : {4.01111e47, -1e300, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), 2147483648.0}) {
        EXPECT_EQ(WorkbookText::serialDate(serial), WorkbookText::generalNumber(serial)) << serial;
    }
    EXPECT_TRUE(WorkbookText::serialDate(45000.5).startsWith("2023"))
        << WorkbookText::serialDate(45000.5).toStdString();
}

TEST(HostileFiles, SheetsAreKeptSparselyAndMalformedRowNumbersCountOn) {
    const Workbook corners = Workbook::read(fuzzRegression("xlsx", "xlsx-corner-cells.xlsx"));
    const Worksheet& sheet = corners.sheet(0);
    EXPECT_EQ(sheet.rowCount, 1048576);
    EXPECT_EQ(sheet.firstColumn, 0);
    EXPECT_EQ(sheet.lastColumn, 16383);
    EXPECT_EQ(sheet.usedRows.size(), 2);
    EXPECT_EQ(sheet.cells(0, 0, 2), QStringList({"x", ""}));
    EXPECT_EQ(sheet.cells(1048575, 16382, 2), QStringList({"", "y"}));

    const Workbook negative = Workbook::read(fuzzRegression("xlsx", "xlsx-row-min.xlsx"));
    EXPECT_EQ(negative.sheet(0).usedCells(0), QStringList({"x"}));
}

TEST(HostileFiles, TablesWhoseHeadersDisagreeWithTheirFilesAreRefused) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"dbase", "dbf-record-count-2G.dbf", "dBase 数据表已损坏：表头与字段和文件大小不符"},
        {"paradox", "paradox-pxlib-open-hang.db", "Paradox 数据表已损坏：表头与数据块不符"},
        {"paradox", "paradox-field-lengths-exceed-record-heap-overread.db",
         "Paradox 数据表已损坏：表头与数据块不符"},
        {"paradox", "paradox-number-field-wider-than-a-double-stack-overflow.db",
         "Paradox 数据表已损坏：表头与数据块不符"},
    };
    for (const auto& [target, file, reason] : cases) {
        const QString path = fuzzRegression(target, file);
        const auto source =
            QString(target) == "dbase" ? DataTables::openDbase(path) : DataTables::openParadox(path);
        try {
            source->readTable(source->tableNames().value(0));
            ADD_FAILURE() << file << " was read";
        } catch (const DataTableError& error) {
            EXPECT_STREQ(error.what(), reason) << file;
        }
    }
}

TEST(HostileFiles, TextFilesAreTextInUtf8OrTheCodePageAndNothingElse) {
    const std::pair<QByteArray, bool> cases[] = {
        {QString("工号,姓名\r\n1,张三").toUtf8(), true},
        {"\xEF\xBB\xBF" + QString("张三").toUtf8(), true},
        {AnsiCodec::fromUnicode("1,张三"), true},
        {"", true},
        {QByteArray("1,a\0b", 5), false},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"\x80\xFF\xFE,x", false},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(AnsiCodec::isText(bytes), text) << bytes.toHex().toStdString();
}
