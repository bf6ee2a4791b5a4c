// Files from outside that are damaged or made to break a reader: each is refused with
// its reason, or read correctly, without reading beyond a buffer or without end.
#include "TestSupport.h"
#include "persondata/DataTables.h"
#include "persondata/Workbook.h"
#include "platform/AnsiCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

std::string refusal(const QString& path) {
    try {
        Workbook::read(path);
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

} // namespace

TEST(HostileFiles, WorkbooksThatBreakTheReadersAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"xls/xls-freexl-iconv-stack-overread.xls", "The Excel workbook is damaged"},
        {"xls/xls-freexl-string-length-heap-overread.xls", "The Excel workbook is damaged"},
        {"xls/xls-biff5-header-over-biff8-records.xls", "The Excel workbook is damaged"},
        {"xlsx/xlsx-no-sheets.xlsx", "The workbook holds no worksheet"},
        {"xlsx/xlsx-col-overflow.xlsx",
         "A cell lies beyond Excel's limits of 1,048,576 rows and 16,384 columns"},
        {"xlsx/xlsx-far-row.xlsx", "A cell lies beyond Excel's limits of 1,048,576 rows and 16,384 columns"},
        {"xlsx/xlsx-declared-member-size-4GiB.xlsx",
         "A part of the workbook is larger than the limit of 128 MB"},
    };
    for (const auto& [file, reason] : cases) {
        const QString target = QString(file).section('/', 0, 0);
        EXPECT_EQ(refusal(fuzzRegression(target, QString(file).section('/', 1))), reason) << file;
    }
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
        EXPECT_EQ(refusal(path), "A part of the workbook is damaged") << sheet.constData();
    }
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
