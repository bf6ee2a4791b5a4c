/*
 * Checks the ways persons get into the database: the wizard, the simple import window, the
 * PersonImport loops beneath them, the registry of sources and the conversion of original
 * databases. The window tests write a source file, let a Driver act inside the modal windows and
 * answer the dialogs, and then compare the recorded messages and the stored persons. Driver owns
 * the one global dialog hook while it lives, so its lifetime and the order of its scripted answers
 * and files matter. The fixture starts each test with the persons A1 and b2, and persons() reads
 * the table back in display order as the common yardstick. A recurring check is that a run which
 * is stopped or refused part-way leaves that list unchanged.
 */
#include "persondata/PersonImport.h"
#include "TestSupport.h"
#include "persondata/DataTables.h"
#include "persondata/ImportPreview.h"
#include "persondata/ImportSources.h"
#include "persondata/JetPersonDatabase.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/Workbook.h"
#include "persons/DataInputSelFieldFrm.h"
#include "persons/DataInput_otherFrm.h"
#include "persons/ImportDataFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/AnsiCodec.h"
#include "platform/FormatDateTime.h"
#include "platform/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <shapefil.h>

using Dialogs::Answer;
using Dialogs::Request;

namespace {

// Runs a step on every modal window and answers message boxes from a script
// (Yes when it is used up); records the messages.
class Driver {
public:
    // The hook holds a pointer to this object, so a Driver must stay where it was built. It is
    // installed at once, before the window to be driven is opened.
    explicit Driver(std::function<void(QDialog*)> drive, QList<int> answers = {})
        : drive_(std::move(drive)), answers_(std::move(answers)) {
        Dialogs::setHook([this](const Request& request) {
            if (request.kind == Request::Kind::Window) {
                auto* dialog = qobject_cast<QDialog*>(request.window);
                drive_(dialog);
                // The result is read after drive_ has run, so it reflects the button the step
                // clicked.
                return Answer{dialog->result(), true, {}, {}};
            }
            if (request.kind == Request::Kind::OpenFile)
                openDialogs.append(request.title + "|" + request.filter);
            if (request.kind == Request::Kind::Message) {
                messages.append(request.text);
                // The message is already recorded and not yet answered here, so a callback can
                // act, for example press Stop, while the question is still open.
                if (onMessage)
                    onMessage(request.text);
            }
            // Any request that is not a window uses up one answer and one file, whatever its kind.
            // A script with several files therefore needs an empty entry for a message box that
            // comes between them.
            const int result = answers_.isEmpty() ? Dialogs::IDYES : answers_.takeFirst();
            return Answer{result, true, files.isEmpty() ? QString() : files.takeFirst(), {}};
        });
    }
    // This clears the hook whoever installed it, so a Driver must not end while a newer one is
    // still needed.
    ~Driver() { Dialogs::setHook({}); }
    QStringList messages;
    QStringList openDialogs; // title|filter of each open dialog
    QStringList files;
    std::function<void(const QString&)> onMessage;

private:
    std::function<void(QDialog*)> drive_;
    QList<int> answers_;
};

// Chooses the wizard's item of the import source of that name.
void chooseSource(TDataInput_otherFrm& wizard, const QString& name) {
    // The source must have a wizard entry, as its caption is what is looked up; indexOf gives -1
    // when the wizard does not list it.
    const int item = int(wizard.RGFType->Items().indexOf(ImportSources::Find(name)->wizard->caption));
    ASSERT_GE(item, 0) << name.toStdString();
    wizard.RGFType->SetItemIndex(item);
}

class PersonImportTest : public ::testing::Test {
protected:
    // The second key is in lower case on purpose: tests that update by key look for it as "B2".
    // The database has to be prepared before SharedConnection is used.
    PersonImportTest() {
        PersonDatabase(program.path()).prepareAtStartup();
        PersonRecords::appendRecords(SharedConnection(), {"WId", "WName", "DepName"},
                                     {{"A1", "张三", "财务"}, {"b2", "李四", "人事"}});
    }
    // The body runs before the members are destroyed, so the database is switched while its
    // temporary folder still exists.
    ~PersonImportTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    // WId|WName|DepName of every person in OrderBH order.
    QStringList persons() {
        // A missing value and an empty text both print as "", so tests that must tell them apart
        // query the table themselves.
        QSqlQuery query =
            SharedConnection().exec("SELECT WId, WName, DepName FROM MainData ORDER BY OrderBH, AutoId");
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + "|" + query.value(1).toString() + "|" +
                        query.value(2).toString());
        return rows;
    }

    // Leads the wizard to its field page on a source, then runs the step there.
    void runWizard(TPersonsFrm& window, const QString& source, const QString& file,
                   const std::function<void(TDataInput_otherFrm&)>& onFields, Driver*& driverOut,
                   QList<int> answers = {}) {
        // The order counts: assigning over a live Driver would build the new one first and then
        // destroy the old one, whose destructor would take out the new hook.
        driver.reset(); // its end removes the hook
        driver = std::make_unique<Driver>(
            [&](QDialog* dialog) {
                // The lambda refers to the arguments of this call, so it may run no later than
                // ExcelCSV1Click below. It serves the wizard and also the field picker, which
                // opens from within the wizard and comes through the same hook.
                if (auto* wizard = qobject_cast<TDataInput_otherFrm*>(dialog)) {
                    chooseSource(*wizard, source);
                    wizard->txtFileName->setText(file);
                    wizard->btnNext1->click();
                    // Setting index 0 when it is already current sends no change signal in Qt, so
                    // the handler is called directly. A source that failed to open lists no table
                    // and skips this.
                    if (source != "Excel" && wizard->cobTbName->count() > 0) {
                        wizard->cobTbName->setCurrentIndex(0);
                        wizard->cobTbNameChange();
                    }
                    wizard->btnNext2->click();
                    // The step runs even when the wizard could not leave its first page; the tests
                    // of damaged files depend on that to close it.
                    onFields(*wizard);
                } else if (auto* picker = qobject_cast<TDataInputSelFieldFrm*>(dialog)) {
                    picker->LstFields->setCurrentRow(pickedColumn);
                    picker->btnOK->click();
                }
            },
            std::move(answers));
        // The driver is kept after the window closes so that its messages can be read. The pointer
        // handed out is good until the next runWizard, which destroys the driver.
        driverOut = driver.get();
        window.ExcelCSV1Click();
    }

    TempProgramFolder program;
    std::unique_ptr<Driver> driver;
    int pickedColumn = 0;
};

QString position(const TDataInput_otherFrm& wizard, int field) {
    // Column 5 shows the zero-based source column paired with the field and is empty for an
    // unpaired field.
    return wizard.LstFields->topLevelItem(field)->text(5);
}

} // namespace

TEST_F(PersonImportTest, WizardPairsByNameAndAddsTheTickedRowsOfASheet) {
    const QString file = program.file("persons.xlsx");
    // Rows 1 and 2 are titles; row 3 holds the captions.
    writeXlsx(file, {{"名单"},
                     {},
                     {"姓名", "工号", "Other", "部门"},
                     {"王五", "c3", "x", "销售"},
                     {"赵六", "d4", "y", ""},
                     {"钱七", "e5", "z", "研发"}});
    TPersonsFrm window(program.path());
    window.show();
    Driver* messages = nullptr;
    runWizard(
        window, "Excel", file,
        [](TDataInput_otherFrm& wizard) {
            // the header row is chosen on the preview page: go back and open the sheet at row 3
            wizard.btnPrev3->click();
            // The title row is counted from 1, so 3 makes the third sheet row the captions and
            // leaves the three rows below it as data.
            wizard.spTitleRow->setValue(3);
            wizard.btnOpenXLS->click();
            EXPECT_EQ(wizard.ListView->topLevelItemCount(), 3);
            // The tree's column 0 is taken by the row's tick, so source column n appears in column
            // n + 1.
            EXPECT_EQ(wizard.ListView->headerItem()->text(1), "姓名");
            wizard.ListView->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            wizard.btnNext2->click();
            // Pairing goes by caption and not by place: 工号 is the sheet's second column, hence
            // "1", and 部门 its fourth, hence "3". The caption Other belongs to no field and is
            // passed over.
            EXPECT_EQ(position(wizard, 0), "1"); // 工号
            EXPECT_EQ(position(wizard, 1), "0"); // 姓名
            EXPECT_EQ(position(wizard, 2), "3"); // 部门
            EXPECT_EQ(position(wizard, 3), "");
            wizard.btnInputData->click();
            EXPECT_EQ(wizard.rowState(0), TDataInput_otherFrm::Imported);
            // An unticked row stays NotImported and counts neither as added nor as failed, as the
            // totals below confirm.
            EXPECT_EQ(wizard.rowState(1), TDataInput_otherFrm::NotImported);
            wizard.btnExit3->click();
        },
        messages);
    EXPECT_EQ(persons(), QStringList({"A1|张三|财务", "b2|李四|人事", "c3|王五|销售", "e5|钱七|研发"}));
    EXPECT_EQ(messages->messages.last(), "成功：2（新增：2，更新：0），失败：0");
    // Two old and two new persons: the window has loaded its grid again after the import.
    EXPECT_EQ(window.QryMain->rowCount(), 4);
}

TEST_F(PersonImportTest, WizardUpdatesByKeyWithoutRegardToCaseAndAddsMissingOnlyWhenAsked) {
    const QString file = program.file("update.xlsx");
    writeXlsx(file, {{"No", "Name"}, {"B2", "LI"}, {"zz", "新人"}});
    TPersonsFrm window(program.path());
    // Both passes run on the same database. The first updates b2 and leaves zz out; the second
    // updates the same record again and adds zz.
    for (const bool addMissing : {false, true}) {
        Driver* messages = nullptr;
        runWizard(
            window, "Excel", file,
            [&](TDataInput_otherFrm& wizard) {
                // This pairs fields and columns in their order, whatever the captions say.
                wizard.btnSetFieldsClick(); // 工号 <- No, 姓名 <- Name
                wizard.RBUpdate->setChecked(true);
                // With the first entry in both lists the key is 工号 matched against the sheet's
                // first column, so "B2" finds the person stored as "b2".
                wizard.ComboBox1->setCurrentIndex(0);
                wizard.ComboBox2->setCurrentIndex(0);
                wizard.ckNewWhenNo->setChecked(addMissing);
                wizard.btnInputData->click();
                wizard.btnExit3->click();
            },
            messages);
        // A key that is not found while adding is off is no failure: zz appears in neither count
        // of the first pass.
        EXPECT_EQ(messages->messages.last(), addMissing ? "成功：2（新增：1，更新：1），失败：0"
                                                        : "成功：1（新增：0，更新：1），失败：0");
    }
    // The update keeps the unpaired department and the key's own spelling comes from the source.
    EXPECT_EQ(persons(), QStringList({"A1|张三|财务", "B2|LI|人事", "zz|新人|"}));
}

TEST_F(PersonImportTest, ARowErrorAnsweredNoOrAStopLeavesThePersonsAsTheyWere) {
    const QString file = program.file("bad.xlsx");
    // 姓名 holds 50 characters, so the 51 in the second row make it the one that is refused, with a
    // good row on either side.
    writeXlsx(file, {{"工号", "姓名"}, {"n1", "ok"}, {"n2", QString(51, 'x')}, {"n3", "ok too"}});
    TPersonsFrm window(program.path());
    const QStringList before = persons();
    // Presses Stop while the row error is asked.
    const auto stopAtTheRowError = [this](TDataInput_otherFrm& wizard) {
        // The driver is looked up through the fixture when the step runs, so the same lambda works
        // for a later run with a new Driver. Row errors are told from other messages by their
        // first character, 第.
        driver->onMessage = [&wizard](const QString& text) {
            if (text.startsWith("第"))
                wizard.btnStop->click();
        };
        wizard.btnInputData->click();
        wizard.btnExit3->click();
    };
    // Question, row error answered No.
    Driver* messages = nullptr;
    // The first scripted answer starts the import, the second refuses to go on after the row
    // error.
    runWizard(window, "Excel", file,
              [](TDataInput_otherFrm& wizard) {
                  wizard.btnInputData->click();
                  // Once the run is undone the row goes back to NotImported, and the buttons
                  // return to their idle state so that the user can try again.
                  EXPECT_EQ(wizard.rowState(1), TDataInput_otherFrm::NotImported);
                  EXPECT_TRUE(wizard.btnInputData->isEnabled());
                  EXPECT_FALSE(wizard.btnStop->isEnabled());
                  wizard.btnExit3->click();
              },
              messages, {Dialogs::IDYES, Dialogs::IDNO});
    // The refusal names the field and what to do, in the interface's language.
    EXPECT_EQ(messages->messages.at(1),
              "第2行，导入数据出错：字段“姓名”最多只能容纳50个字符，请缩短内容。已有"
              "字段的长度不能更改，内容更长时请在“字段属性”中增加一个更长的字段！是否继续？");
    EXPECT_EQ(messages->messages.last(), "导入已停止，数据没有改变。");
    EXPECT_EQ(persons(), before);

    // Stop pressed while the row error is asked: the run ends before the next row and is undone.
    runWizard(window, "Excel", file, stopAtTheRowError, messages);
    EXPECT_EQ(messages->messages.last(), "导入已停止，数据没有改变。");
    EXPECT_EQ(persons(), before);

    // A sheet of many pieces, stopped at a row deep inside it while it streams.
    QList<QStringList> manyRows = {{"工号", "姓名"}};
    // The bad row sits at 15,000 of 20,000, so a large number of rows has been written before the
    // stop and has to be undone.
    for (int row = 1; row <= 20000; ++row)
        manyRows.append({QString("m%1").arg(row), row == 15000 ? QString(51, 'x') : "ok"});
    const QString many = program.file("many.xlsx");
    writeXlsx(many, manyRows);
    runWizard(window, "Excel", many, stopAtTheRowError, messages);
    // Eight characters cover 第, the five digits, 行 and the comma. Rows are counted from 1 below
    // the captions.
    EXPECT_EQ(messages->messages.at(1).left(8), "第15000行，");
    EXPECT_EQ(messages->messages.last(), "导入已停止，数据没有改变。");
    EXPECT_EQ(persons(), before);

    // Answered Yes: the failed row is counted, the rows after it are imported.
    runWizard(
        window, "Excel", file,
        [](TDataInput_otherFrm& wizard) {
            // No answers were scripted, so the row error gets the Driver's default Yes and the run
            // goes on.
            wizard.btnInputData->click();
            EXPECT_EQ(wizard.rowState(1), TDataInput_otherFrm::Failed);
            EXPECT_EQ(wizard.rowState(2), TDataInput_otherFrm::Imported);
            wizard.btnExit3->click();
        },
        messages);
    EXPECT_EQ(messages->messages.last(), "成功：2（新增：2，更新：0），失败：1");
    EXPECT_EQ(persons(), before + QStringList({"n1|ok|", "n3|ok too|"}));
}

TEST_F(PersonImportTest, WizardChecksItsPagesAndPairsOneFieldByThePicker) {
    TPersonsFrm window(program.path());
    Driver* messages = nullptr;
    // The wizard is driven by hand here, not through runWizard, because a single session has to
    // meet several refusals in turn.
    driver = std::make_unique<Driver>([&](QDialog* dialog) {
        auto* wizard = qobject_cast<TDataInput_otherFrm*>(dialog);
        // N1Click below opens the picker while the wizard's step is still running, so this lambda
        // is entered a second time and must tell the two windows apart.
        if (!wizard) {
            auto* picker = qobject_cast<TDataInputSelFieldFrm*>(dialog);
            picker->LstFields->setCurrentRow(1);
            picker->btnOK->click();
            return;
        }
        wizard->btnNext1->click(); // no file
        // A server source has no file, so the file box must be disabled and the server boxes
        // enabled, and the other way round for files.
        chooseSource(*wizard, "SQL Server");
        EXPECT_FALSE(wizard->txtFileName->isEnabled());
        EXPECT_TRUE(wizard->txtServerName->isEnabled());
        wizard->btnNext1->click(); // no server
        chooseSource(*wizard, "Excel");
        wizard->txtFileName->setText(program.file("missing.xlsx"));
        wizard->btnNext1->click(); // cannot be read
        // None of the three refusals may turn the page.
        EXPECT_EQ(wizard->Pages->currentIndex(), 0);

        const QString file = program.file("two.xlsx");
        writeXlsx(file, {{"A", "B"}, {"1", "2"}});
        wizard->txtFileName->setText(file);
        wizard->btnNext1->click();
        wizard->btnNext2->click();
        // Field 4 is still unpaired at this point, so what it shows afterwards comes from the
        // picker, where row 1 is column "B".
        wizard->LstFields->setCurrentItem(wizard->LstFields->topLevelItem(4));
        wizard->N1Click();
        EXPECT_EQ(wizard->LstFields->topLevelItem(4)->text(4), "B");
        EXPECT_EQ(position(*wizard, 4), "1");
        wizard->N2Click();
        EXPECT_EQ(position(*wizard, 4), "");
        // The question whether to start comes before the check for paired fields, which is why
        // both texts end the list of messages.
        wizard->btnInputData->click(); // nothing paired
        wizard->btnExit3->click();
    });
    window.ExcelCSV1Click();
    messages = driver.get();
    const QString unreadable = "连接数据库失败！\n\n" +
                               QDir::toNativeSeparators(program.file("missing.xlsx")) +
                               "\n这不是 Excel 工作簿文件";
    EXPECT_EQ(messages->messages, QStringList({"请选择数据库文件！", "请填写正确参数！", unreadable,
                                               "确认是否开始导入数据？", "没有选择对应的导入字段！"}));
}

TEST_F(PersonImportTest, WizardReadsDbaseTables) {
    const QString file = program.file("staff.dbf");
    DBFHandle dbf = DBFCreate(QFile::encodeName(file).constData());
    // dBase stores field names as bytes, so they are encoded in the ANSI code page, the same as
    // the values.
    DBFAddField(dbf, AnsiCodec::fromUnicode("工号").constData(), FTString, 10, 0);
    DBFAddField(dbf, AnsiCodec::fromUnicode("姓名").constData(), FTString, 20, 0);
    // Record 0 does not exist yet; writing to the index just past the end makes shapelib append
    // it.
    DBFWriteStringAttribute(dbf, 0, 0, "d1");
    DBFWriteStringAttribute(dbf, 0, 1, AnsiCodec::fromUnicode("孙八").constData());
    // Closing writes out the last record and the final header, so it has to happen before the
    // wizard opens the file.
    DBFClose(dbf);
    TPersonsFrm window(program.path());
    Driver* messages = nullptr;
    runWizard(
        window, "dBase", file,
        [](TDataInput_otherFrm& wizard) {
            EXPECT_EQ(wizard.cobTbName->currentText(), "staff.dbf");
            wizard.btnInputData->click();
            wizard.btnExit3->click();
        },
        messages);
    // The field names are the captions of 工号 and 姓名, so the wizard paired them without a click on
    // the pairing button.
    EXPECT_EQ(persons().last(), "d1|孙八|");
}

// The preview shows the first rows, and one item with its own tick for the rows after them;
// the import reads every row again from the table. The items share their state pictures.
TEST_F(PersonImportTest, WizardPreviewsTheFirstRowsAndImportsEveryRowOfTheTable) {
    const QString file = fuzzRegression("dbase", "dbf-20k-rows-import-wizard-preview-1.5GB.dbf");
    TPersonsFrm window(program.path());
    // The two passes add to the same database, and the final count takes in both.
    for (const bool restTicked : {false, true}) {
        Driver* messages = nullptr;
        runWizard(
            window, "dBase", file,
            [&](TDataInput_otherFrm& wizard) {
                wizard.btnPrev3->click();
                QTreeWidget& preview = *wizard.ListView;
                // The extra item stands for the rows behind the preview, and its tick decides for
                // the whole group.
                ASSERT_EQ(preview.topLevelItemCount(), ImportPreview::MaxRows + 1);
                QTreeWidgetItem* rest = preview.topLevelItem(ImportPreview::MaxRows);
                EXPECT_EQ(rest->text(0), "其余各行（不预览，按本行的勾选导入）");
                // Equal cache keys mean that both icons share one picture, so the item count does
                // not multiply the image memory.
                EXPECT_EQ(preview.topLevelItem(0)->icon(0).cacheKey(), rest->icon(0).cacheKey());
                preview.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
                rest->setCheckState(0, restTicked ? Qt::Checked : Qt::Unchecked);
                wizard.btnNext2->click();
                wizard.btnSetFieldsClick(); // 工号 <- WID, 姓名 <- WNAME, 部门 <- BIRTH
                wizard.btnInputData->click();
                EXPECT_EQ(wizard.rowState(0), TDataInput_otherFrm::NotImported);
                EXPECT_EQ(wizard.rowState(1), TDataInput_otherFrm::Imported);
                // Row 19999 has no preview item of its own, so its state has to follow the item
                // for the rest.
                EXPECT_EQ(wizard.rowState(19999),
                          restTicked ? TDataInput_otherFrm::Imported : TDataInput_otherFrm::NotImported);
                wizard.btnExit3->click();
            },
            messages);
        // The table has 20,000 rows and the first is unticked. With the rest ticked that leaves
        // 19,999; without it the 1,000 previewed rows less one give 999.
        EXPECT_EQ(messages->messages.last(), restTicked ? "成功：19999（新增：19999，更新：0），失败：0"
                                                        : "成功：999（新增：999，更新：0），失败：0");
    }
    const QStringList imported = persons();
    // Without an update key the second pass adds persons whose WId is already there, so the counts
    // simply add up.
    ASSERT_EQ(imported.size(), 2 + 999 + 19999);
    EXPECT_EQ(imported.last(),
              "19999|人员19999|2020" + QString(DateSeparator()) + "08" + DateSeparator() + "08");
}

// A preview cell shows the first characters of a long value; the import takes the whole
// value and refuses it for a field too small, with the row error.
TEST_F(PersonImportTest, WizardPreviewsAPrefixOfALongValueAndTheImportRefusesIt) {
    const QString file = program.file("long.xlsx");
    // The longest text a cell may hold, so the workbook itself is valid and it is the person field
    // that refuses the value.
    const QString longName(WorkbookLimits::MaxCellCharacters, QChar(0x540D));
    writeXlsx(file, {{"工号", "姓名"}, {"n1", longName}, {"n2", "ok"}});
    TPersonsFrm window(program.path());
    Driver* messages = nullptr;
    runWizard(
        window, "Excel", file,
        [&](TDataInput_otherFrm& wizard) {
            wizard.btnPrev3->click();
            // U+2026, the ellipsis, marks the cut. Text column 2 is the sheet's second column,
            // since the tree's first one holds the tick.
            EXPECT_EQ(wizard.ListView->topLevelItem(0)->text(2),
                      longName.left(ImportPreview::MaxTextLength) + QChar(0x2026));
            wizard.btnNext2->click();
            wizard.btnInputData->click();
            // The failure shows that the full text was imported from the source: the import does
            // not settle for the shortened preview.
            EXPECT_EQ(wizard.rowState(0), TDataInput_otherFrm::Failed);
            wizard.btnExit3->click();
        },
        messages);
    EXPECT_TRUE(messages->messages.at(1).startsWith("第1行，导入数据出错：字段“姓名”最多只能容纳50个字符"))
        << messages->messages.at(1).left(100).toStdString();
    EXPECT_EQ(messages->messages.last(), "成功：1（新增：1，更新：0），失败：1");
    EXPECT_EQ(persons().last(), "n2|ok|");
}

TEST_F(PersonImportTest, SimpleImportAppendsCsvLinesAndReportsRejectedOnes) {
    const QString file = program.file("persons.csv");
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Grid columns: 工号, 姓名, 部门, ... A quoted value keeps its comma, quote and line break;
    // one that no quote closes ends with its line.
    csv.write(AnsiCodec::fromUnicode("c3,\"王 五\",\"a,\"\"b\"\"\nc\"\r\n"
                                     "甲 25,乙\r\n"
                                     "d4,\"丙,丁\r\n"
                                     "\r\n" +
                                     QString(51, 'x') + ",toolong\r\n"));
    // The QFile stays in scope during the import, so it is closed here to get the buffered bytes
    // onto the disk.
    csv.close();
    TPersonsFrm window(program.path());
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnOKClick(); // no file
        import->PageControl1->setCurrentIndex(1);
        import->btnOKClick(); // no file
        import->txtCVSFName->setText(file);
        import->btnOKClick();
    });
    window.btnInputDataClick();
    // The first two texts come from the two pages tried without a file. The totals count the blank
    // line as a success and the 51-character 工号 as the failure.
    EXPECT_EQ(messages.messages, QStringList({"请选择Excel文件！", "请选择文件！", "成功：4，失败：1"}));
    // A space outside quotes separates values too, so "甲 25,乙" fills three fields. The unclosed
    // quote takes the comma into 姓名, giving "丙,丁", and ends at the line break. The blank line
    // becomes a person without values.
    EXPECT_EQ(persons().mid(2), QStringList({"c3|王 五|a,\"b\"\nc", "甲|25|乙", "d4|丙,丁|", "||"}));
    EXPECT_EQ(window.QryMain->rowCount(), 6);
}

// Rows are written as they are read, inside one transaction: a row the database refuses
// part-way through leaves the persons as they were, from a text file as from a workbook.
TEST_F(PersonImportTest, SimpleImportThatFailsPartWayStoresNothing) {
    // The trigger makes the database itself refuse the second row, a failure that no length check
    // beforehand can catch and that comes after c3 has been inserted.
    SharedConnection().exec("CREATE TRIGGER NoX BEFORE INSERT ON MainData WHEN NEW.WName = 'x' "
                            "BEGIN SELECT RAISE(ABORT, 'no x'); END");
    const QString csvFile = program.file("persons.csv");
    {
        QFile csv(csvFile);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly) && csv.write("c3,ok\r\nd4,x\r\ne5,ok\r\n") > 0);
    }
    const QString xlsxFile = program.file("persons.xlsx");
    writeXlsx(xlsxFile, {{"c3", "ok"}, {"d4", "x"}, {"e5", "ok"}});
    TPersonsFrm window(program.path());
    // The lambda uses the Driver that is being built from it. That works because it does not run
    // until a window opens, when the object is complete.
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        // The messages tell the two runs apart: the first finds none and takes the workbook, the
        // second finds those of the first and takes the CSV file.
        if (messages.messages.isEmpty()) {
            import->btnSelFileClick();
        } else {
            import->PageControl1->setCurrentIndex(1);
            import->txtCVSFName->setText(csvFile);
        }
        import->btnOKClick();
    });
    messages.files = {xlsxFile};
    window.btnInputDataClick();
    window.btnInputDataClick();
    const QString refused = "导入出错，数据没有改变：人员数据库拒绝了这些数据：no x。请修改后再试";
    // The workbook import asks for confirmation first, while the CSV import starts straight away,
    // hence three messages for two runs.
    EXPECT_EQ(messages.messages, QStringList({"是否确认导入数据？", refused, refused}));
    EXPECT_EQ(persons(), QStringList({"A1|张三|财务", "b2|李四|人事"}));
}

// Rows are added many to a statement: every row keeps its values and its place, and a
// row that does not fit leaves no gap, in full batches as in the rest.
TEST_F(PersonImportTest, ManyRowsAreAddedInOrderWithTheirValues) {
    const int count = 800;
    int next = 0;
    QStringList expected = persons();
    // A pairing names the field and the index of its cell. The callback fills cells with the next
    // row and returns false at the end, so rows can be made one at a time.
    const ImportCounts counts = PersonImport::appendRows(
        SharedConnection(), BuildPersonFields(CurrentDBPath), {{"WId", 0}, {"WName", 1}},
        [&](QStringList& cells) {
            if (next == count)
                return false;
            // Row 400 is too long for WName and lies in the middle of the run, where a rejected
            // row could upset the numbering or the values of its neighbours.
            cells = {QString::number(next), next == 400 ? QString(51, 'x') : "n" + QString::number(next)};
            if (next != 400)
                expected.append(cells[0] + "|" + cells[1] + "|");
            ++next;
            return true;
        });
    EXPECT_EQ(counts.added, count - 1);
    EXPECT_EQ(counts.rejected, 1);
    EXPECT_EQ(persons(), expected);
    // Two old persons and 799 new ones give 801 rows. That many distinct numbers with 801 as the
    // highest leave no gap and no duplicate.
    EXPECT_EQ(SharedConnection().scalar("SELECT COUNT(DISTINCT OrderBH) FROM MainData").toInt(), count + 1);
    EXPECT_EQ(SharedConnection().scalar("SELECT MAX(OrderBH) FROM MainData").toInt(), count + 1);
}

// Texts are stored as they are, whatever their characters; an empty one is stored as no value,
// whether a row is added among many, added alone or updates a record.
TEST_F(PersonImportTest, TextsAreStoredAsTheyAreAndEmptyOnesAsNoValue) {
    PersonConnection& db = SharedConnection();
    const QList<PersonField> fields = BuildPersonFields(CurrentDBPath);
    const QList<PersonImport::Pairing> pairs = {{"WId", 0}, {"WName", 1}, {"DepName", 2}};
    // The last row is shorter than the pairings; the cells it lacks are stored as no value, the
    // same as empty ones.
    const QList<QStringList> rows = {{"c3", "王\"五\" 😀", ""}, {"d4", "", "é,ü"}, {"e5"}};
    int next = 0;
    // The comma expression copies the row into cells and then yields true; once the rows are used
    // up, the first condition ends the run.
    PersonImport::appendRows(db, fields, pairs, [&](QStringList& cells) {
        return next < rows.size() && (cells = rows[next++], true);
    });
    // These two rows take the path for single rows: f6 goes in while no key is set, and a1 follows
    // once the key is set and so updates A1.
    db.transaction([&] {
        PersonImport import(db, fields, pairs);
        import.importRow({"f6", "", "研发"});
        import.setUpdateKey("WId", 0, false);
        // The empty 部门 replaces the stored 财务 with NULL. A paired field is overwritten even by an
        // empty value, unlike a field that is not paired at all.
        EXPECT_EQ(import.importRow({"a1", "张三丰", ""}), PersonImport::Outcome::Updated);
    });
    // SQLite's quote() gives NULL for no value and '' for an empty text, which plain reading would
    // not tell apart.
    QSqlQuery query = db.exec("SELECT WId, quote(WName), quote(DepName) FROM MainData ORDER BY OrderBH");
    QStringList stored;
    while (query.next())
        stored.append(query.value(0).toString() + "|" + query.value(1).toString() + "|" +
                      query.value(2).toString());
    EXPECT_EQ(stored, QStringList({"a1|'张三丰'|NULL", "b2|'李四'|'人事'", "c3|'王\"五\" 😀'|NULL",
                                   "d4|NULL|'é,ü'", "e5|NULL|NULL", "f6|NULL|'研发'"}));
}

// Rows of UTF-8 texts fit the fields as the same rows of QStrings do, counted in UTF-16 units (a
// character beyond the BMP takes two), and are stored alike.
TEST_F(PersonImportTest, Utf8RowsFitAndAreStoredAsTheSameRowsOfQStrings) {
    // Both texts are exactly 50 UTF-16 units: 50 Chinese characters, and 25 smileys of two units
    // each. In UTF-8 they take 150 and 100 bytes, so a limit counted in bytes would refuse them,
    // and one counted in characters would let f6 pass.
    const QString chinese(50, QChar(0x4E2D)), smiles = QString::fromUcs4(U"\U0001F600").repeated(25);
    const QList<QStringList> rows = {{"c3", chinese, ""},  {"d4", chinese + "x"}, {"e5", smiles, "é,ü"},
                                     {"f6", smiles + "x"}, {"g7", "", "研发"},    {"h8"}};
    const QStringList before = persons();
    const auto import = [&](bool utf8) {
        int next = 0;
        // The bytes are held outside the callback, so the texts the cells were built from stay in
        // memory until the next row is asked for.
        QList<QByteArray> texts;
        const PersonImport::NextRow nextRow = [&](QStringList& cells) {
            return next < rows.size() && (cells = rows[next++], true);
        };
        const QList<PersonImport::Pairing> pairs = {{"WId", 0}, {"WName", 1}, {"DepName", 2}};
        const ImportCounts counts =
            utf8 ? PersonImport::appendUtf8Rows(SharedConnection(), BuildPersonFields(CurrentDBPath), pairs,
                                                [&](PersonImport::Utf8Cells& cells) {
                                                    QStringList row;
                                                    if (!nextRow(row))
                                                        return false;
                                                    texts.clear();
                                                    cells.clear();
                                                    for (const QString& text : std::as_const(row))
                                                        texts.append(text.toUtf8());
                                                    for (const QByteArray& text : std::as_const(texts))
                                                        cells.emplace_back(text.constData(),
                                                                           size_t(text.size()));
                                                    return true;
                                                })
                 : PersonImport::appendRows(SharedConnection(), BuildPersonFields(CurrentDBPath), pairs,
                                            nextRow);
        const QStringList added = persons().mid(before.size());
        // This puts the table back for the second run. It reaches the rows added here because each
        // of them has a WId; in SQL, NOT IN does not hold for a NULL.
        SharedConnection().exec("DELETE FROM MainData WHERE WId NOT IN ('A1', 'b2')");
        return QString::number(counts.added) + "/" + QString::number(counts.rejected) + ":" + added.join(";");
    };
    // Four rows added and two rejected: d4 and f6 have one unit more than the 50 allowed. Both
    // ways of importing must give this same text.
    const QString expected = "4/2:c3|" + chinese + "|;e5|" + smiles + "|é,ü;g7||研发;h8||";
    EXPECT_EQ(import(false), expected);
    EXPECT_EQ(import(true), expected);
}

// The import loop without a window: rows not wanted are read past, a key updates or adds,
// a row that does not fit is counted, and a stop or a refusal to go on undoes the run.
TEST_F(PersonImportTest, ImportRowsFollowsItsStepsAndAStopUndoesTheRun) {
    const QList<PersonField> fields = BuildPersonFields(CurrentDBPath);
    // The key a1 matches the stored A1 and updates it; x9 and y8 are unknown and get added, n3 is
    // one character too long, and row 3 is read but not wanted.
    const DataTable table{
        {"工号", "姓名"},
        {{"a1", "张三丰"}, {"x9", "new"}, {"n3", QString(51, 'x')}, {"skip", "me"}, {"y8", "last"}}};
    const QStringList before = persons();
    struct Case {
        const char* what;
        qint64 stopAt; // the row before which carryOn says no; -1: never
        bool goOnAfterRejected;
        bool finished;
    };
    // The finished run stands last because it changes the table, while the two before it are
    // compared with the untouched persons.
    const Case cases[] = {
        {"stopped", 2, true, false},
        {"rejected row ends it", -1, false, false},
        {"whole run", -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<qint64> imported, rejected;
        PersonImport::RowSteps steps;
        steps.carryOn = [&](qint64 row) { return row != c.stopAt; };
        steps.wanted = [](qint64 row) { return row != 3; };
        steps.imported = [&](qint64 row) { imported.append(row); };
        steps.rejected = [&](qint64 row, const RowRejected&) {
            rejected.append(row);
            // The return value says whether to go on after a bad row; false ends the run and
            // undoes what it had stored.
            return c.goOnAfterRejected;
        };
        // The rows are read forward as the import goes, so each case needs a new reader on the
        // table.
        DataTableRows rows(table);
        ImportCounts counts;
        const bool finished =
            PersonImport::importRows(SharedConnection(), fields, {{"WId", 0}, {"WName", 1}},
                                     PersonImport::UpdateKey{"WId", 0, true}, rows, steps, counts);
        EXPECT_EQ(finished, c.finished);
        // An undone run must leave the table as it was, and the lists of rows are looked at for
        // the finished run alone.
        if (!c.finished) {
            EXPECT_EQ(persons(), before);
            continue;
        }
        // Row 3 is in neither list: a row that is not wanted is neither imported nor rejected.
        EXPECT_EQ(imported, QList<qint64>({0, 1, 4}));
        EXPECT_EQ(rejected, QList<qint64>({2}));
        EXPECT_EQ(counts.added, 2);
        EXPECT_EQ(counts.updated, 1);
        EXPECT_EQ(counts.rejected, 1);
        EXPECT_EQ(persons(), QStringList({"a1|张三丰|财务", "b2|李四|人事", "x9|new|", "y8|last|"}));
    }
}

TEST_F(PersonImportTest, SimpleImportNamesTheFileItCannotRead) {
    const QString notAWorkbook = program.file("notes.xls");
    QFile file(notAWorkbook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, no workbook");
    file.close();
    const QString missing = program.file("gone.csv");
    TPersonsFrm window(program.path());
    // The first message comes as soon as the workbook is chosen, before OK is pressed. The text
    // file is not opened until OK, so its error appears there.
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        import->PageControl1->setCurrentIndex(1);
        import->txtCVSFName->setText(missing);
        import->btnOKClick();
    });
    messages.files = {notAWorkbook};
    window.btnInputDataClick();
    EXPECT_EQ(messages.messages,
              QStringList({QString("无法读取文件“%1”：它已损坏、不是Excel工作簿，或正被其他程序使用。"
                                   "请关闭使用它的程序，或另选一个文件。")
                                   .arg(QDir::toNativeSeparators(notAWorkbook)) +
                               "\n\n这不是 Excel 工作簿文件",
                           QString("无法打开文件“%1”。请检查文件是否存在、是否有权读取它。")
                               .arg(QDir::toNativeSeparators(missing))}));
}

TEST_F(PersonImportTest, SimpleImportTakesTheChosenRowsAndNoMoreColumnsThanTheGrid) {
    const QString file = program.file("rows.xlsx");
    // Twenty cells holding their own index, more than the grid has person columns, so that the
    // value found in a field tells which cell it came from.
    QStringList wide;
    for (int column = 0; column < 20; ++column)
        wide.append(QString::number(column));
    writeXlsx(file, {{"工号", "姓名"}, {"e1", "钱"}, wide, {"g3", "孙"}});
    TPersonsFrm window(program.path());
    // The grid's first column is the row number and not a person field, so it is left out of the
    // count.
    const int personColumns = window.QryMain->columnCount() - 1;
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        // The upper bound starts at the sheet's 4 rows. Choosing 2 to 3 leaves out the captions
        // and the last row.
        EXPECT_EQ(import->spMaxRow->value(), 4);
        import->SpRow->setValue(2);
        import->spMaxRow->setValue(3);
        import->btnOKClick();
    });
    messages.files = {file};
    window.btnInputDataClick();
    EXPECT_EQ(messages.messages.last(), "成功：2，失败：0");
    EXPECT_EQ(persons().mid(2), QStringList({"e1|钱|", "0|1|2"}));
    // Grid column n takes cell n - 1, so the last column must hold personColumns - 1; the cells
    // beyond it are dropped.
    const QString lastColumn = window.QryMain->fieldOfColumn(personColumns);
    EXPECT_EQ(SharedConnection().scalar("SELECT " + lastColumn + " FROM MainData WHERE WId = '0'").toString(),
              QString::number(personColumns - 1));
}

// The workbook is read once, when it is chosen: a change to the file afterwards, or a
// choice that cannot be read, does not reach the import.
TEST_F(PersonImportTest, SimpleImportTakesTheRowsReadWhenTheWorkbookWasChosen) {
    const QString file = program.file("rows.xlsx");
    writeXlsx(file, {{"工号", "姓名"}, {"e1", "钱"}});
    const QString notAWorkbook = program.file("notes.xls");
    QFile notes(notAWorkbook);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("plain text, no workbook");
    notes.close();
    TPersonsFrm window(program.path());
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        // The file on disk changes between choosing and importing; if it were read again, x9 would
        // turn up among the persons.
        writeXlsx(file, {{"x9", "changed"}});
        import->btnOKClick();
    });
    messages.files = {file};
    window.btnInputDataClick();
    EXPECT_EQ(messages.messages.last(), "成功：2，失败：0");
    // The simple import treats captions as data unless the first row is raised, so 工号|姓名 is stored
    // as a person.
    EXPECT_EQ(persons().mid(2), QStringList({"工号|姓名|", "e1|钱|"}));

    // This Driver takes over the hook while the earlier one is still in scope. Both end with the
    // test, the newer one first.
    Driver refused([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        // A workbook that cannot be read leaves the file box empty, so OK then asks for a file and
        // does not import; the window stays open and has to be rejected.
        EXPECT_EQ(import->txtFileName->text(), "");
        import->btnOKClick();
        import->reject();
    });
    refused.files = {notAWorkbook};
    window.btnInputDataClick();
    ASSERT_EQ(refused.messages.size(), 2);
    EXPECT_EQ(refused.messages.last(), "请选择Excel文件！");
    EXPECT_EQ(persons().size(), 4);
}

// The simple import reads the sheet the workbook marks active, from the first used
// row and column: its row 1 is the used range's first row, its column 1 the first used column.
TEST_F(PersonImportTest, SimpleImportReadsTheActiveSheetsUsedRange) {
    const QString file = program.file("two.xlsx");
    // The parts are written by hand to control what matters: activeTab counts from 0, so 1 selects
    // the second sheet, whose cells begin at C3 and leave row 4 out.
    writeZip(file,
             {{"xl/workbook.xml",
               R"(<workbook xmlns:r="r"><bookViews><workbookView activeTab="1"/></bookViews><sheets>)"
               R"(<sheet name="封面" sheetId="1" r:id="rId1"/><sheet name="人员" sheetId="2" r:id="rId2"/>)"
               R"(</sheets></workbook>)"},
              {"xl/_rels/workbook.xml.rels",
               R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
               R"(<Relationship Id="rId2" Target="worksheets/sheet2.xml"/></Relationships>)"},
              {"xl/worksheets/sheet1.xml",
               R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>封面</t></is></c>)"
               R"(</row></sheetData></worksheet>)"},
              {"xl/worksheets/sheet2.xml", R"(<worksheet><sheetData>)"
                                           R"(<row r="3"><c r="C3" t="inlineStr"><is><t>h1</t></is></c>)"
                                           R"(<c r="D3" t="inlineStr"><is><t>李</t></is></c></row>)"
                                           R"(<row r="5"><c r="C5" t="inlineStr"><is><t>h2</t></is></c>)"
                                           R"(<c r="D5" t="inlineStr"><is><t>周</t></is></c></row>)"
                                           R"(</sheetData></worksheet>)"}});
    TPersonsFrm window(program.path());
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        // The used range runs from row 3 to row 5, which makes 3 rows although two of them have
        // cells.
        EXPECT_EQ(import->spMaxRow->value(), 3);
        import->btnOKClick();
    });
    messages.files = {file};
    window.btnInputDataClick();
    EXPECT_EQ(messages.messages.last(), "成功：3，失败：0");
    // Column C becomes the first field. The row missing between the two is imported as a person
    // without values, so it counts among the three.
    EXPECT_EQ(persons().mid(2), QStringList({"h1|李|", "||", "h2|周|"}));
}

// A sheet with cells in two far corners spans Excel's whole grid: the import offers all
// its rows and takes the chosen ones without building the grid in between.
TEST_F(PersonImportTest, SimpleImportOfASheetWithFarCornerCellsTakesOnlyTheChosenRows) {
    const QString file = fuzzRegression("xlsx", "xlsx-corner-cells.xlsx");
    TPersonsFrm window(program.path());
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        // The whole height of an Excel sheet is on offer, and cutting the range to row 1 keeps the
        // import to a single person.
        EXPECT_EQ(import->spMaxRow->maximum(), 1048576);
        import->spMaxRow->setValue(1);
        import->btnOKClick();
    });
    messages.files = {file};
    window.btnInputDataClick();
    EXPECT_EQ(messages.messages.last(), "成功：1，失败：0");
    EXPECT_EQ(persons().mid(2), QStringList({"x||"}));
}

// The wizard's preview of the same sheet shows every column it spans without freezing.
TEST_F(PersonImportTest, WizardPreviewsASheetSpanningEveryColumn) {
    const QString file = fuzzRegression("xlsx", "xlsx-corner-cells.xlsx");
    TPersonsFrm window(program.path());
    Driver* messages = nullptr;
    runWizard(
        window, "Excel", file,
        [&](TDataInput_otherFrm& wizard) {
            // The sheet's 16,384 columns and the tree's own first column for the ticks.
            EXPECT_EQ(wizard.ListView->columnCount(), 16385);
            EXPECT_EQ(wizard.SourceColumns().size(), 16384);
            wizard.btnExit3->click();
        },
        messages);
}

namespace {

// The tables of an original person database, as the Access reader hands them over.
class OriginalTables : public TableSource {
public:
    // QMap returns its keys sorted, so the tables come in order of name and not in the order they
    // were filled in. An unknown name opens as an empty table.
    QStringList tableNames() const override { return tables.keys(); }
    std::unique_ptr<TableRows> openRows(const QString& name) const override {
        return std::make_unique<DataTableRows>(tables.value(name));
    }
    QMap<QString, DataTable> tables;
};

QByteArray jetHeader() {
    // The length is given because the text contains zero bytes, at which a C string would end: 4 +
    // 15 + 2 = 21. Past this header there is filler alone, so the file is recognised as a Jet
    // database but holds no tables.
    return QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21) + QByteArray(200, 'j');
}

} // namespace

TEST_F(PersonImportTest, AnOriginalDatabaseIsConvertedWithPhotosFieldsAndLinksAndKeptBesideIt) {
    const QString path = program.file("DBFiles/Old.jDB");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jetHeader());
    }
    const QByteArray photo = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'p');
    OriginalTables original;
    // The numbers 7 and 9 have a gap, so the checks below can tell kept AutoIds from newly counted
    // ones. The field fd3 stands for one that a user added.
    original.tables["MainData"] = {
        {"AutoId", "WId", "WName", "fd3", "WPhoto"},
        {{7, "A1", "张三", "蓝", photo}, {9, "B2", "李四", QVariant(), QVariant()}}};
    // This table gives the fields their captions, order and size; the caption 颜色 must become the
    // label of fd3.
    original.tables["TbRec"] = {
        {"OrderId", "FEName", "FCName", "FSize", "FType"},
        {{0, "WId", "编号", 20, "字符"}, {1, "WName", "名字", 50, "字符"}, {2, "fd3", "颜色", 10, "字符"}}};
    original.tables["ImageLst"] = {{"ImgName", "ImgFieldName", "ImgPath"}, {{"签名", "WId", "D:\\sign\\"}}};

    // The tables come from the object built above and not from the file, whose bytes matter for
    // the copy that is kept.
    const JetPersonDatabase::Conversion conversion =
        JetPersonDatabase::convert(path, PersonDatabaseFiles::templateDatabase(program.path()), original);
    EXPECT_EQ(conversion.persons, 2);
    // The second person's photo is null and is not counted.
    EXPECT_EQ(conversion.photos, 1);
    EXPECT_EQ(conversion.pictureLinks, 1);
    EXPECT_EQ(conversion.keptAs, program.file("DBFiles/Old.mdb"));
    QFile kept(conversion.keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The original is kept byte for byte under the .mdb name, while the converted database takes
    // over its path.
    EXPECT_EQ(kept.readAll(), jetHeader());

    PersonDatabaseFiles::switchCurrentDatabase(path);
    TPersonsFrm window(program.path());
    PersonConnection& db = SharedConnection();
    EXPECT_EQ(db.path(), path);
    EXPECT_EQ(persons(), QStringList({"A1|张三|", "B2|李四|"}));
    EXPECT_EQ(db.scalar("SELECT fd3 FROM MainData WHERE AutoId = 7").toString(), "蓝");
    EXPECT_EQ(PersonRecords::photoBytes(db, 7, PersonRecords::Photo::WPhoto), photo);
    // The source has no OrderBH, so the order is taken from AutoId: 9 and not 2.
    EXPECT_EQ(db.scalar("SELECT OrderBH FROM MainData WHERE AutoId = 9").toInt(), 9);
    EXPECT_EQ(db.scalar("SELECT ImgPath FROM ImageLst WHERE ImgName = '签名'").toString(), "D:\\sign\\");
    EXPECT_EQ(BuildPersonFields(path).at(2).label, "颜色");
}

TEST_F(PersonImportTest, AnOriginalDatabaseThatCannotBeReadIsReportedAndLeftAlone) {
    const QString path = program.file("DBFiles/Broken.jDB");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jetHeader());
    }
    {
        // No answers are scripted, as the failure is returned in the notice.
        ScriptedDialogs dialogs({});
        const PersonDatabaseFiles::ConversionNotice notice =
            PersonDatabaseFiles::convertOriginalDatabase(path);
        EXPECT_EQ(notice.outcome, PersonDatabaseFiles::ConversionNotice::Failed);
        EXPECT_TRUE(notice.text.contains("转换失败")) << notice.text.toStdString();
    }
    // The person window tells it and leaves the file out of its list.
    const QString outside = program.file("Broken.jDB");
    ASSERT_TRUE(QFile::copy(path, outside));
    TPersonsFrm window(program.path());
    const QString current = CurrentDBPath;
    {
        Answer chosen;
        // The first answer picks the file in the open dialog, the second closes the error message
        // that follows.
        chosen.text = outside;
        ScriptedDialogs dialogs({chosen, Answer{}});
        window.N30Click();
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_TRUE(dialogs.requests()[1].text.contains("转换失败"))
            << dialogs.requests()[1].text.toStdString();
        EXPECT_EQ(dialogs.requests()[1].flags, Dialogs::MB_ICONERROR);
    }
    // The failed choice must leave the window on the database it had.
    EXPECT_EQ(CurrentDBPath, current);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jetHeader());
    // Neither the unfinished conversion nor a renamed original may be left behind, and the source
    // keeps its bytes.
    EXPECT_FALSE(QFileInfo::exists(path + ".converting"));
    EXPECT_FALSE(QFileInfo::exists(program.file("DBFiles/Broken.mdb")));
}

TEST_F(PersonImportTest, SimpleImportRefusesBinaryAndEmptyFilesAndUnreadableWorkbooksNamingThem) {
    const QString picture = program.file("photo.csv");
    const QString undecodable = program.file("latin.csv");
    const QString empty = program.file("empty.csv");
    // The length of 16 keeps the zero bytes in the picture's header. The third file has nothing
    // but a UTF-8 byte order mark, which must count as empty.
    for (const auto& [path, bytes] : {std::pair{picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                                      std::pair{undecodable, QByteArray("caf\xE9,\x80\xFF\r\n")},
                                      std::pair{empty, QByteArray("\xEF\xBB\xBF")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString workbook = fuzzRegression("xlsx", "xlsx-far-row.xlsx");
    const QString longCell = program.file("long.xlsx");
    // One character more than the 32,767 that a cell may hold.
    writeXlsx(longCell, {{"工号"}, {QString(32768, 'x')}});
    TPersonsFrm window(program.path());
    Driver messages([&](QDialog* dialog) {
        auto* import = qobject_cast<TImportDataFrm*>(dialog);
        import->btnSelFileClick();
        import->btnSelFileClick();
        import->PageControl1->setCurrentIndex(1);
        for (const QString& file : {picture, undecodable, empty}) {
            import->txtCVSFName->setText(file);
            import->btnOKClick();
        }
    });
    messages.files = {workbook, QString(), longCell}; // the refusal's message box takes an answer too
    window.btnInputDataClick();
    const QString unreadable = "无法读取文件“%1”：它已损坏、不是Excel工作簿，或正被其他程序使用。"
                               "请关闭使用它的程序，或另选一个文件。\n\n";
    // The messages follow the order of the steps: the two workbooks are refused when chosen, the
    // three text files when OK is pressed.
    EXPECT_EQ(messages.messages,
              QStringList({unreadable.arg(QDir::toNativeSeparators(workbook)) +
                               "有单元格超出 Excel 的 1,048,576 行、16,384 列",
                           unreadable.arg(QDir::toNativeSeparators(longCell)) +
                               "有单元格超过 Excel 每个单元格 32,767 个字符的上限",
                           QDir::toNativeSeparators(picture) + "\n不是文本文件，没有导入任何数据。",
                           QDir::toNativeSeparators(undecodable) + "\n不是文本文件，没有导入任何数据。",
                           QDir::toNativeSeparators(empty) + "\n是空文件，没有可导入的数据。"}));
    EXPECT_EQ(persons(), QStringList({"A1|张三|财务", "b2|李四|人事"}));
}

TEST_F(PersonImportTest, WizardRefusesDamagedTablesNamingTheFileAndTheReason) {
    // Beyond Excel's limits: a cell of 32,768 characters; a sheet part that swells from about
    // 20 KB to 20 MB.
    const QString longCell = program.file("long.xlsx");
    writeXlsx(longCell, {{"工号"}, {QString(32768, 'x')}});
    const QString bomb = program.file("bomb.xlsx");
    // 20 << 20 is 20,971,520 spaces, which compress to a tiny fraction, so the part goes far
    // beyond the allowed ratio of 200 when unpacked.
    writeZip(bomb,
             {{"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/>)"
                                  R"(</sheets></workbook>)"},
              {"xl/_rels/workbook.xml.rels",
               R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
              {"xl/worksheets/sheet1.xml", "<worksheet>" + QByteArray(20 << 20, ' ') + "</worksheet>"}});
    const struct {
        QString source;
        QString file;
        // The opening words show where the refusal came: 连接数据库失败 when the file is opened, 打开数据表出错
        // when a table in it is read. %1 is replaced by the file's path.
        QString message;
    } cases[] = {
        {"dBase", fuzzRegression("dbase", "dbf-record-count-2G.dbf"),
         "打开数据表出错！\n\n%1\ndBase 数据表已损坏：表头与字段和文件大小不符"},
        {"Paradox", fuzzRegression("paradox", "paradox-pxlib-open-hang.db"),
         "打开数据表出错！\n\n%1\nParadox 数据表已损坏：表头与数据块不符"},
        {"Excel", fuzzRegression("xlsx", "xlsx-no-sheets.xlsx"),
         "连接数据库失败！\n\n%1\n工作簿中没有工作表"},
        {"Excel", fuzzRegression("xls", "xls-cfb-difat-fat-amplification-1MB.xls"),
         "连接数据库失败！\n\n%1\nExcel 工作簿已损坏"},
        {"Excel", longCell, "打开数据表出错！\n\n%1\n有单元格超过 Excel 每个单元格 32,767 个字符的上限"},
        {"Excel", bomb, "打开数据表出错！\n\n%1\n工作簿的一部分解压后超过压缩大小的 200 倍的上限"},
    };
    TPersonsFrm window(program.path());
    for (const auto& c : cases) {
        Driver* messages = nullptr;
        runWizard(
            window, c.source, c.file, [](TDataInput_otherFrm& wizard) { wizard.btnExit3->click(); },
            messages);
        // The first message is the one that counts here, since the steps go on clicking after the
        // refusal; value() gives an empty text if there was none.
        EXPECT_EQ(messages->messages.value(0), c.message.arg(QDir::toNativeSeparators(c.file)));
    }
    EXPECT_EQ(persons(), QStringList({"A1|张三|财务", "b2|李四|人事"}));
}

// Every registered import source is offered, in list order, by the windows that name it, with
// its open dialog's texts; it opens its sample, and the wizard lists the sample's tables.
// A source without a sample here (Access: nothing here writes one; a server) refuses what
// is not its own with its reason.
TEST_F(PersonImportTest, EveryImportSourceIsOfferedAndOpensItsSample) {
    const QString seeds = BREVOLANT_SOURCE_DIR "/fuzz/seeds/";
    struct Offer {
        QString caption;
        QString openDialog; // title|filter; none when the source is no file
    };
    const struct {
        QString name;
        // An empty optional means that the window does not offer this source.
        std::optional<Offer> simple;
        std::optional<Offer> wizard;
        SourceLocation sample;
        // An empty list also switches the test over to expecting a refusal, both from open() and
        // in the wizard.
        QStringList tables; // none: the sample is refused, with this reason
        QString refusal;
    } cases[] = {
        {"Excel",
         Offer{"从Excel文件导入", "请选择Excel文件：|Excel文件 (*.xls *.xlsx)"},
         Offer{"Excel文件(*.xls)", "|Excel文件 (*.xls *.xlsx)"},
         {.file = seeds + "xlsx/persons.xlsx"},
         {"人员"}},
        {"CSV",
         Offer{"从CVS文件导入", "请选择CVS逗号分隔文件：|CVS逗号分隔文件： (*.CSV)"},
         {},
         {.file = seeds + "csv/gbk"},
         {"gbk"}},
        {"Access",
         {},
         Offer{"Access文件(*.mdb)", "|Access文件 (*.mdb)"},
         {.file = seeds + "dbase/persons.dbf"},
         {},
         "这不是 Access 数据库文件"},
        {"dBase",
         {},
         Offer{"DBase文件(*.dbf)", "|DBase文件 (*.dbf)"},
         {.file = seeds + "dbase/persons.dbf"},
         {"persons.dbf"}},
        {"Paradox",
         {},
         Offer{"DB文件(*.db)", "|DB文件 (*.db)"},
         {.file = seeds + "paradox/persons.db"},
         {"persons.db"}},
        // Nothing listens on port 1 here: the driver refuses at once.
        {"SQL Server",
         {},
         Offer{"SQL Server", {}},
         {.server = "127.0.0.1,1", .database = "db", .user = "sa"},
         {},
         ""},
    };
    QStringList registered;
    for (const ImportSource* source : ImportSources::All())
        registered << source->name;
    QStringList simpleCaptions, wizardCaptions, described;
    for (const auto& c : cases) {
        described << c.name;
        if (c.simple)
            simpleCaptions << c.simple->caption;
        if (c.wizard)
            wizardCaptions << c.wizard->caption;
    }
    // The order is compared too, as the windows list the sources in it. A newly registered source
    // fails here until it gets a case.
    ASSERT_EQ(registered, described) << "a registered source needs its case here";

    TPersonsFrm window(program.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ImportSource& source = *ImportSources::Find(c.name);
        if (c.tables.isEmpty()) {
            try {
                source.open(c.sample);
                // Reached when open() did not throw, which is a failure for a sample that should
                // be refused.
                ADD_FAILURE() << "opened";
            } catch (const DataTableError& error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.refusal)) << error.what();
            }
        } else {
            const std::unique_ptr<TableSource> tables = source.open(c.sample);
            EXPECT_EQ(tables->tableNames(), c.tables);
            // A listed table must also yield rows, so an opener that finds names but no data would
            // not pass.
            EXPECT_FALSE(tables->readTable(c.tables[0]).rows.isEmpty());
        }

        // No files are given, so the open dialog is answered with an empty path. It still gets
        // recorded, and its title and filter are checked afterwards.
        Driver simple([&](QDialog* dialog) {
            auto* import = qobject_cast<TImportDataFrm*>(dialog);
            QStringList pages;
            for (int page = 0; page < import->PageControl1->count(); ++page)
                pages << import->PageControl1->tabText(page);
            EXPECT_EQ(pages, simpleCaptions);
            if (c.simple)
                import->PageControl1->widget(int(pages.indexOf(c.simple->caption)))
                    ->findChild<QPushButton*>()
                    ->click(); // "..." answered by a cancel
            import->btnCancel->click();
        });
        window.btnInputDataClick();
        EXPECT_EQ(simple.openDialogs, c.simple ? QStringList{c.simple->openDialog} : QStringList());

        // This Driver replaces the hook of the one above, whose window has already closed.
        Driver wizard([&](QDialog* dialog) {
            auto* wizard = qobject_cast<TDataInput_otherFrm*>(dialog);
            EXPECT_EQ(wizard->RGFType->Items(), wizardCaptions);
            if (c.wizard) {
                chooseSource(*wizard, c.name);
                wizard->btnSelFile->click();
                // These fields are filled in for file sources as well; their samples carry no
                // server data, so one sequence serves both kinds.
                wizard->txtServerName->setText(c.sample.server);
                wizard->txtDBName->setText(c.sample.database);
                wizard->txtUser->setText(c.sample.user);
                wizard->btnNext1->click();
                QStringList listed;
                for (int item = 0; item < wizard->cobTbName->count(); ++item)
                    listed << wizard->cobTbName->itemText(item);
                EXPECT_EQ(listed, c.tables);
                // A refused source must keep the wizard on its first page, while an opened one
                // leads on to the second.
                EXPECT_EQ(wizard->Pages->currentIndex(), c.tables.isEmpty() ? 0 : 1);
            }
            wizard->reject();
        });
        wizard.files = {c.sample.file};
        window.ExcelCSV1Click();
        EXPECT_EQ(wizard.openDialogs, c.wizard && !c.wizard->openDialog.isEmpty()
                                          ? QStringList{c.wizard->openDialog}
                                          : QStringList());
        // One message is due when the wizard offers the source and its sample is refused. CSV has
        // no wizard entry, so the window is closed without a message.
        EXPECT_EQ(wizard.messages.size(), c.tables.isEmpty() && c.wizard ? 1 : 0);
        if (c.wizard && c.tables.isEmpty()) {
            const QString message = wizard.messages.value(0);
            EXPECT_TRUE(message.startsWith("连接数据库失败！") && message.contains(c.refusal))
                << message.toStdString();
        }
    }
}
