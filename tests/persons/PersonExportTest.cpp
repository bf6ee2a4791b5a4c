/*
 * Checks the person export at two levels: the bytes PersonExport builds for .xls, CSV and plain
 * text, and the export window that lets a user choose columns, rows and a format. The byte tests
 * call the builders directly and read the result back through Workbook, CommaText or raw BIFF
 * records, so a mistake has to survive two independent readers to go unseen. The window tests
 * share a fixture that creates a database of three persons and puts hooks in place of the dialogs
 * and the document opener. There runExport installs the dialog hook, opens the window from the
 * person window and removes the hook again, while the requests and opened files pile up in the
 * fixture until a test clears them.
 */
#include "persondata/PersonExport.h"
#include "TestSupport.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/Workbook.h"
#include "persons/DataOutFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/AnsiCodec.h"
#include "platform/CommaText.h"
#include "platform/DBGridEh.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

using Dialogs::Answer;
using Dialogs::Request;

namespace {

// The records of a BIFF stream with the given type.
QList<QByteArray> records(const QByteArray& stream, int type) {
    // A BIFF record is a little-endian 16-bit type, a 16-bit payload size and then the payload;
    // found holds payloads alone, so offsets used by callers start after those 4 bytes.
    QList<QByteArray> found;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const int recordType = qFromLittleEndian<quint16>(stream.constData() + at);
        const int size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (recordType == type)
            found.append(stream.mid(at + 4, size));
        // Even a record of size 0 moves 4 bytes on, so zero padding after the stream cannot hold
        // the loop in place.
        at += 4 + size;
    }
    return found;
}

// The cells of the one sheet of an .xls file as the import reads them: "" for an empty cell,
// numbers (the cells of NUMBER records) as "#" + value, text as it stands. The workbook
// stream is written whole right after the compound document's header.
QList<QStringList> readBack(const QString& path) {
    const Workbook workbook = Workbook::read(path);
    // These checks are EXPECT, since gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(workbook.sheetCount(), 1);
    const Worksheet& sheet = workbook.sheet(0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<std::pair<int, int>> numbers;
    // Workbook gives the text of a cell but not its kind, so the kinds come from the raw bytes: a
    // NUMBER record starts with its row and column, 16 bits each.
    for (const QByteArray& number : records(file.readAll().mid(512), 0x0203))
        numbers.insert({qFromLittleEndian<quint16>(number.constData()),
                        qFromLittleEndian<quint16>(number.constData() + 2)});
    QList<QStringList> rows;
    for (int row = 0; row < sheet.rowCount; ++row) {
        QStringList cells = sheet.cells(row, 0, sheet.lastColumn + 1);
        for (int column = 0; column < cells.size(); ++column) {
            if (numbers.contains({row, column}))
                cells[column].prepend('#');
        }
        rows.append(cells);
    }
    return rows;
}

// A failed ASSERT leaves this helper but not the test that called it. The file is closed, and so
// flushed, when the QFile goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(PersonExport, WorkbookReadsBackWithItsCellsKindsWidthsAndLooks) {
    QTemporaryDir dir;
    const QList<PersonExport::Column> columns = {
        {"序号", true, 40}, {"姓名", false, 100}, {"部门", false, 70}};
    // Column 0 is declared numeric, so "1" must become a NUMBER cell while the "" below it must
    // stay an empty cell and not turn into 0.
    QList<QStringList> rows = {{"1", "张三", "财务"}, {"", "O'Brien, \"Jr\"", ""}, {"3", "", "x\ny"}};
    // Enough distinct text to carry the string table over into continuation records.
    for (int i = 0; i < 700; ++i)
        rows.append({QString::number(i + 4), QString("名字%1").arg(i, 8, 10, QChar('0')), "部"});
    const QString path = dir.filePath("out.xls");
    writeBytes(path, PersonExport::xlsFile(columns, rows));

    const QList<QStringList> cells = readBack(path);
    ASSERT_EQ(cells.size(), rows.size() + 1);
    EXPECT_EQ(cells[0], QStringList({"序号", "姓名", "部门"}));
    EXPECT_EQ(cells[1], QStringList({"#1", "张三", "财务"}));
    EXPECT_EQ(cells[2], QStringList({"", "O'Brien, \"Jr\"", ""}));
    EXPECT_EQ(cells[3], QStringList({"#3", "", "x\ny"}));
    // Row 0 is the header, so cells[703] is rows[702], the one made with i = 699: number 699 + 4 =
    // 703 and name 00000699.
    EXPECT_EQ(cells[703], QStringList({"#703", "名字00000699", "部"}));

    // Widths, font and the header's grey fill, from the records of the workbook
    // stream (written whole right after the compound document's header).
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray stream = written.readAll().mid(512);
    const QList<QByteArray> widths = records(stream, 0x007D);
    ASSERT_EQ(widths.size(), 3);
    for (int column = 0; column < 3; ++column) {
        // The record holds its column index at offset 0 and the width at offset 4. The factor 45
        // turns the widths 40, 100 and 70 into 1800, 4500 and 3150.
        EXPECT_EQ(qFromLittleEndian<quint16>(widths[column].constData()), column);
        EXPECT_EQ(qFromLittleEndian<quint16>(widths[column].constData() + 4), columns[column].width * 45);
    }
    const QByteArray font = records(stream, 0x0031).at(0);
    EXPECT_EQ(qFromLittleEndian<quint16>(font.constData()), 180); // 9 pt in twips
    // The font name starts at offset 14 with its length (2 characters) and a flag byte of 1 for
    // UTF-16, followed by 4 bytes of text. The cast compares them with the literal's bytes in
    // memory, so it expects a little-endian host.
    EXPECT_EQ(font.mid(14),
              QByteArray("\x02\x01", 2) + QByteArray(reinterpret_cast<const char*>(u"宋体"), 4));
    const QByteArray headerXf = records(stream, 0x00E0).at(16);
    // A string cell's record has row, column and format index, 16 bits each, so offset 4 is the
    // format. The first such record is the header's first cell, which ties format 16 to the
    // header.
    EXPECT_EQ(qFromLittleEndian<quint16>(records(stream, 0x00FD).at(0).constData() + 4), 16); // header cell
    // Horizontal alignment sits in the low bits and vertical alignment from bit 4 on; the shift
    // binds before the or, giving 2 + 16 = 18.
    EXPECT_EQ(quint8(headerXf[6]), 2 | 1 << 4); // centred both ways
    // The fill colour is the low 7 bits at offset 18, and the mask drops the second colour stored
    // above it.
    EXPECT_EQ(qFromLittleEndian<quint16>(headerXf.constData() + 18) & 0x7F, 55);
    EXPECT_EQ(qFromLittleEndian<quint32>(headerXf.constData() + 14) >> 26, 1u); // solid
}

TEST(PersonExport, LargeWorkbooksUseTheExtraSectorTableAndStopAtTheRowLimit) {
    QTemporaryDir dir;
    const QList<PersonExport::Column> columns(8, PersonExport::Column{"n", true, 70});
    QList<QStringList> rows;
    for (int i = 0; i < 60000; ++i)
        rows.append(QStringList(8, QString::number(i)));
    const QString path = dir.filePath("big.xls");
    const QByteArray file = PersonExport::xlsFile(columns, rows);
    // The compound file header lists 109 sector-table sectors, each with 128 entries for sectors
    // of 512 bytes: 109 * 128 * 512 = 7,143,424 bytes. A larger file has to keep further table
    // sectors in an extra list.
    EXPECT_GT(file.size(), 109 * 128 * 512); // past what the header's sector table covers
    writeBytes(path, file);
    const QList<QStringList> cells = readBack(path);
    ASSERT_EQ(cells.size(), 60001);
    EXPECT_EQ(cells[60000], QStringList(8, "#59999"));

    // 60,000 + 5,536 = 65,536 data rows, and the header row makes 65,537, one more than an .xls
    // sheet can hold.
    rows.append(QList<QStringList>(5536, QStringList(8, "1")));
    EXPECT_THROW(PersonExport::xlsFile(columns, rows), std::out_of_range);
}

TEST(PersonExport, CsvQuotesWhatNeedsItAndReadsBackAsItWas) {
    // A value with a space needs quotes as much as one with a comma, because CommaText also splits
    // at spaces outside quotes.
    const QList<QStringList> rows = {{"甲 乙", "a,b", "say \"hi\""}, {"x\r\ny", "", "plain"}, {"", "", ""}};
    const QByteArray file = PersonExport::csvFile({"姓名", "部门", "备注"}, rows);
    EXPECT_EQ(AnsiCodec::toUnicode(file), "姓名,部门,备注\r\n"
                                          "\"甲 乙\",\"a,b\",\"say \"\"hi\"\"\"\r\n"
                                          "\"x\r\ny\",,plain\r\n"
                                          ",,\r\n");
    // Four records come back although the file has five line breaks: the one inside the quoted
    // "x\r\ny" belongs to its value.
    const QStringList lines = CommaText::records(AnsiCodec::decodeExternalText(file));
    ASSERT_EQ(lines.size(), 4);
    // The offset of 1 skips the header. The row of three empty values is checked by its text ",,"
    // above and not split here.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(CommaText::split(lines[row + 1]), rows[row]);
    // A single empty value is written as a pair of quotes, since the line would otherwise be blank
    // and could not be told from no record.
    EXPECT_EQ(AnsiCodec::toUnicode(PersonExport::csvFile({"a"}, {{""}})), "a\r\n\"\"\r\n");
}

TEST(PersonExport, TextLinesAreTrimmedCutAndEmptyOnesLeftOut) {
    const QList<QStringList> rows = {{" a", "b "}, {"", ""}, {""}, {"\tx"}, {QString(10005, 'z')}};
    // The row of two empty values keeps its comma and so counts as a line, while the row with one
    // empty value leaves nothing and is dropped. Of the 10,005 characters 10,000 remain.
    EXPECT_EQ(AnsiCodec::toUnicode(PersonExport::textFile(rows, true)),
              "a,b\r\n,\r\nx\r\n" + QString(10000, 'z') + "\r\n");
    // Without a line per record the records are closed by semicolons and no line break is written.
    EXPECT_EQ(AnsiCodec::toUnicode(PersonExport::textFile(rows.mid(0, 4), false)), "a,b;,;x;");
}

TEST(PersonExport, TextFilesFindTheFirstValueTheyWouldChange) {
    const QString rare = QString::fromUtf8("𠀀");
    const struct {
        QList<QStringList> rows;
        bool plainText;
        bool linePerRecord;
        // The index of the first row that would change, or -1 when the file would keep every
        // value.
        qsizetype row;
        // The cell that would change, or the whole joined line when the loss lies in the line, as
        // with " lead,x", whose leading blank would be trimmed.
        QString value;
        // True when a character has no place in the code page; false when a separator, trimming or
        // the length limit is the cause.
        bool codePage;
    } cases[] = {
        {{{"0042", "=1+2", "a;b", "say \"hi\"", "l1\r\nl2", " x "}}, false, true, -1, {}, false},
        {{{"张三", "a"}, {"b", "乙" + rare}}, false, true, 1, "乙" + rare, true},
        {{{QString::fromUtf8("䶮")}}, true, true, 0, QString::fromUtf8("䶮"), true},
        {{{"a", "b c"}, {"", ""}, {"0042", "1e5"}}, true, true, -1, {}, false},
        {{{"a"}, {"b,c"}}, true, true, 1, "b,c", false},
        {{{"l1\nl2"}}, true, true, 0, "l1\nl2", false},
        {{{"a;b"}}, true, true, -1, {}, false},
        {{{"a;b"}}, true, false, 0, "a;b", false},
        {{{" lead", "x"}}, true, true, 0, " lead,x", false},
        {{{QString(10001, 'z')}}, true, true, 0, QString(10001, 'z'), false},
    };
    for (const auto& c : cases) {
        // The label is cut to 40 characters so that the case of 10,001 letters does not flood the
        // test output.
        SCOPED_TRACE(c.rows.first().join('|').left(40).toStdString());
        const PersonExport::TextLoss loss = PersonExport::firstTextLoss(c.rows, c.plainText, c.linePerRecord);
        EXPECT_EQ(loss.row, c.row);
        EXPECT_EQ(loss.value, c.value);
        EXPECT_EQ(loss.codePage, c.codePage);
    }
}

class ExportWindowTest : public ::testing::Test {
protected:
    ExportWindowTest() {
        PersonDatabase(program.path()).prepareAtStartup();
        PersonRecords::appendRecords(SharedConnection(), {"WId", "WName"},
                                     {{"1", "张三"}, {"2", "李四"}, {"3", "王五"}});
        // The hook is global and holds this, so the destructor has to take it out before the
        // fixture is gone.
        Shell::setOpenDocumentHook([this](const QString& path) { opened.append(path); });
    }
    // Members are destroyed after this body, so the database is switched while the temporary
    // folder still exists.
    ~ExportWindowTest() override {
        Shell::setOpenDocumentHook({});
        Dialogs::setHook({});
        PersonDatabaseFiles::switchCurrentDatabase("");
    }

    // Runs the export window with a step and answers the save dialog with the file.
    void runExport(TPersonsFrm& window, const QString& file, const std::function<void(TDataOutFrm&)>& step) {
        // A window request runs the step, and its answer is read from the window afterwards. Other
        // requests are recorded: messages get answer, the save dialog gets the file, and an empty
        // file name counts as cancelled.
        Dialogs::setHook([&](const Request& request) {
            if (request.kind == Request::Kind::Window) {
                step(*qobject_cast<TDataOutFrm*>(request.window));
                return Answer{qobject_cast<QDialog*>(request.window)->result(), true, {}, {}};
            }
            requests.append(request);
            return Answer{
                request.kind == Request::Kind::Message ? answer : Dialogs::IDOK, !file.isEmpty(), file, {}};
        });
        window.N1Click();
        // The hook refers to this call's parameters, so it must be gone before they are.
        Dialogs::setHook({});
    }

    TempProgramFolder program;
    QStringList opened;
    QList<Request> requests;
    int answer = Dialogs::IDOK; // to message boxes
};

TEST_F(ExportWindowTest, ExportsTickedColumnsOfAllOrOfTheTickedRows) {
    TPersonsFrm window(program.path());
    window.DBGMain->setColumnWidth(2, 120);
    const QString xls = program.file("out.xls");
    runExport(window, xls, [](TDataOutFrm& out) {
        EXPECT_FALSE(out.btnOK->isEnabled());
        // Ticking all fields and then inverting the ticks leaves none, which must disable OK
        // again.
        out.lbAllSelClick();
        out.lbRvSelClick();
        EXPECT_FALSE(out.btnOK->isEnabled());
        out.ckFields->item(0)->setCheckState(Qt::Checked);
        out.ckFields->item(2)->setCheckState(Qt::Checked);
        EXPECT_TRUE(out.btnOK->isEnabled());
        out.btnOK->click();
    });
    EXPECT_EQ(requests.at(0).value, QFileInfo(CurrentDBPath).completeBaseName() + ".xls");
    EXPECT_EQ(opened, QStringList({xls}));
    EXPECT_EQ(readBack(xls),
              QList<QStringList>({{"序号", "姓名"}, {"#1", "张三"}, {"#2", "李四"}, {"#3", "王五"}}));

    // Only the ticked rows, to a CSV file.
    window.DBGMain->setTicked(2, true);
    // The rows are ticked in reverse order, yet the file must follow the grid: row 0 (张三) before
    // row 2 (王五).
    window.DBGMain->setTicked(0, true);
    const QString csv = program.file("out.csv");
    runExport(window, csv, [](TDataOutFrm& out) {
        out.ckFields->item(2)->setCheckState(Qt::Checked);
        out.RBToCSV->setChecked(true);
        out.ckOnliySeled->setChecked(true);
        out.btnOK->click();
    });
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header is 姓名 alone, so the 序号 tick from the first export was not carried into this
    // window.
    EXPECT_EQ(AnsiCodec::toUnicode(file.readAll()), "姓名\r\n张三\r\n王五\r\n");

    // A cancelled save dialog writes nothing and still closes the window.
    opened.clear();
    runExport(window, {}, [](TDataOutFrm& out) {
        out.lbAllSelClick();
        out.RBToTxt->setChecked(true);
        out.btnOK->click();
        EXPECT_EQ(out.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExportWindowTest, AnExportThatCannotBeWrittenKeepsTheOldFileAndNamesIt) {
    TPersonsFrm window(program.path());
    for (const char* name : {"persons.xls", "persons.csv", "persons.txt"}) {
        SCOPED_TRACE(name);
        const QString path = program.file(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old export");
        }
        requests.clear();
        {
            // The inner block ends the full disk before the file is read back, so that the checks
            // below run under normal conditions.
            const FullDisk full(16);
            runExport(window, path, [&](TDataOutFrm& out) {
                out.lbAllSelClick();
                (QString(name).endsWith("xls")   ? out.RBToExcel
                 : QString(name).endsWith("csv") ? out.RBToCSV
                                                 : out.RBToTxt)
                    ->setChecked(true);
                out.btnOK->click();
            });
        }
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The old bytes must survive in full, which rules out truncating the target before the new
        // content is known to be stored.
        EXPECT_EQ(kept.readAll(), "old export");
        ASSERT_FALSE(requests.isEmpty());
        EXPECT_TRUE(requests.last().text.contains(QDir::toNativeSeparators(path)))
            << requests.last().text.toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }
}

// A text export that would change a value names the record and the value and writes the
// file only when the user goes on; the workbook keeps every character and asks nothing.
TEST_F(ExportWindowTest, TextExportsAskBeforeChangingAValue) {
    const QString rare = QString::fromUtf8("𠀀䶮");
    // These become records 4 and 5, after the three from the fixture.
    PersonRecords::appendRecords(SharedConnection(), {"WId", "WName"}, {{"4", "赵" + rare}, {"a,b", "钱"}});
    TPersonsFrm window(program.path());
    const struct {
        const char* file;
        // A pointer to member lets a case name its radio button before the window that holds it
        // exists.
        QRadioButton* TDataOutFrm::*kind;
        // Item 1 is WId and item 2 is WName. The last case ticks WId alone, so the rare name of
        // record 4 is out of play and "a,b" of record 5 is the first loss.
        QList<int> columns;
        QString question;
    } cases[] = {
        {"persons.csv", &TDataOutFrm::RBToCSV, {1, 2}, "第4条记录的“赵" + rare + "”含有该文件无法保存的字符"},
        {"persons.txt", &TDataOutFrm::RBToTxt, {1, 2}, "第4条记录的“赵" + rare + "”含有该文件无法保存的字符"},
        {"persons.txt", &TDataOutFrm::RBToTxt, {1}, "第5条记录的“a,b”含有逗号、换行或首尾空白"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = program.file(c.file);
        for (const int reply : {Dialogs::IDNO, Dialogs::IDYES}) {
            // Without this a file left by an earlier pass would make the check for IDNO fail.
            QFile::remove(path);
            requests.clear();
            opened.clear();
            answer = reply;
            runExport(window, path, [&](TDataOutFrm& out) {
                for (int column : c.columns)
                    out.ckFields->item(column)->setCheckState(Qt::Checked);
                (out.*c.kind)->setChecked(true);
                out.btnOK->click();
            });
            // The order is fixed: the save dialog comes first, then the question about the value.
            ASSERT_EQ(requests.size(), 2);
            EXPECT_TRUE(requests[1].text.startsWith(c.question)) << requests[1].text.toStdString();
            EXPECT_EQ(QFile::exists(path), reply == Dialogs::IDYES);
            EXPECT_EQ(opened.size(), reply == Dialogs::IDYES ? 1 : 0);
        }
    }

    const QString xls = program.file("persons.xls");
    requests.clear();
    runExport(window, xls, [](TDataOutFrm& out) {
        out.ckFields->item(2)->setCheckState(Qt::Checked);
        out.btnOK->click();
    });
    EXPECT_EQ(requests.size(), 1); // the save dialog alone
    // Index 0 is the header, so index 4 is the fourth record.
    EXPECT_EQ(readBack(xls).value(4), QStringList({"赵" + rare}));
}
