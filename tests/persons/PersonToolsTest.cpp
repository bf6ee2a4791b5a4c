/*
 * Drives the person window and its tool dialogs from end to end, then compares what the grid shows
 * and what the database holds with expected lists. A test usually inserts persons, builds a
 * TPersonsFrm, sets up a driver whose callback fills in the dialog, and calls the window's click
 * handler, after which the results can be read. The numbering and batch edit rules are also tested
 * as plain functions, without a window. The fixture's tests share one connection, so changes made
 * straight in the tables come before the window is built or are followed by a reload. Steps inside
 * a test build on the records left by the earlier ones, so their order matters.
 */
#include "TestSupport.h"
#include "WindowDriver.h"
#include "designer/MainFrm.h"
#include "persondata/AutoNumbering.h"
#include "persondata/BatchEditModes.h"
#include "persondata/FieldDefinitions.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "persons/BatchEditFrm.h"
#include "persons/CardFieldsEditFrm.h"
#include "persons/CardFieldsFrm.h"
#include "persons/DataBatchInputFrm.h"
#include "persons/DataFindFrm.h"
#include "persons/PersonAutoBhFrm.h"
#include "persons/PersonSingleRecFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/Application.h"
#include "platform/DBGridEh.h"
#include "platform/LabeledEdit.h"
#include "platform/RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using Dialogs::Answer;
using Dialogs::Request;

namespace {

// A person window on a fresh default database holding the given persons (WId, WName).
class PersonToolsTest : public ::testing::Test {
protected:
    // The member program is constructed before this body runs, so its folder is there when the
    // database is prepared in it.
    PersonToolsTest() { PersonDatabase(program.path()).prepareAtStartup(); }
    // This body runs before program is destroyed, so the current database is switched while the
    // folder object still exists.
    ~PersonToolsTest() override { PersonDatabaseFiles::switchCurrentDatabase(""); }

    PersonConnection& db() { return SharedConnection(); }
    void addPersons(const QList<QStringList>& rows) {
        PersonRecords::appendRecords(db(), {"WId", "WName"}, rows);
    }
    // Reads the first column of each row straight from the database, whatever the window hides or
    // filters. A NULL becomes an empty string here, so queries that must tell the two apart use
    // ifnull.
    QStringList column(const QString& sql) {
        QSqlQuery query = db().exec(sql);
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    // Goes through the window's model instead of the tables, so the list follows the window's
    // filters and record order. Compare with column(), which sees the stored data.
    QStringList shown(const TPersonsFrm& window, const QString& field) {
        QStringList values;
        for (int row = 0; row < window.QryMain->rowCount(); ++row)
            values.append(window.QryMain->value(row, field));
        return values;
    }

    TempProgramFolder program;
};

// Maps a field name to its grid column. It gives -1 when no column shows the field, which is how
// the tests recognise a hidden field.
int columnOf(const TPersonsFrm& window, const QString& field) {
    for (int column = 0; column < window.QryMain->columnCount(); ++column) {
        if (window.QryMain->fieldOfColumn(column) == field)
            return column;
    }
    return -1;
}

// ---- Find

TEST_F(PersonToolsTest, FindListsTheRecordsOfAKeyOrARange) {
    // The names are picked to collide: "bri" occurs in two of them in different letter case, one
    // holds a quote and one holds a blank and a #, characters that would upset a carelessly built
    // condition.
    addPersons({{"1", "O'Brien"}, {"2", "Obama"}, {"3", "brian"}, {"4", "Zhang"}, {"5", "Li #7"}});
    TPersonsFrm window(program.path());
    struct Case {
        const char* name;
        QString field; // display label
        bool range;
        QString key, begin, end;
        bool fuzzy;
        QStringList found;
    };
    // Two rows need explaining. The number key finds only record 3 although fuzzy is set, so that
    // flag has no effect on numbers. The text range from "O" to "Zz" compares character codes: "Li
    // #7" falls below "O", and "brian" lies above "Zz" because lower-case letters come after the
    // capitals.
    const Case cases[] = {
        {"fuzzy text", "姓名", false, "bri", {}, {}, true, {"O'Brien", "brian"}},
        {"exact text with a quote", "姓名", false, "O'Brien", {}, {}, false, {"O'Brien"}},
        {"trimmed key", "姓名", false, "  Li #7 ", {}, {}, false, {"Li #7"}},
        {"inner blank", "姓名", false, "i #", {}, {}, true, {"Li #7"}},
        {"number key", "序号", false, "3", {}, {}, true, {"brian"}},
        {"number range", "序号", true, {}, "2", "4", true, {"Obama", "brian", "Zhang"}},
        {"only an end", "序号", true, {}, {}, "2", true, {"O'Brien", "Obama"}},
        {"text range", "姓名", true, {}, "O", "Zz", true, {"O'Brien", "Obama", "Zhang"}},
    };
    for (const Case& c : cases) {
        // The driver must exist before btnSearchClick(), because the dialog is opened and answered
        // inside that call. ASSERT_NE leaves only the callback, not the test, when the dialog is
        // of another type.
        WindowDriver driver([&](QDialog* dialog) {
            auto* find = qobject_cast<TDataFindFrm*>(dialog);
            ASSERT_NE(find, nullptr);
            find->cobFieldName->setCurrentText(c.field);
            find->PageControl1->setCurrentIndex(c.range ? 1 : 0);
            find->Edit1->setText(c.key);
            find->txtBeginValue->setText(c.begin);
            find->txtEndValue->setText(c.end);
            find->CheckBox1->setChecked(c.fuzzy);
            find->btnOK->click();
        });
        window.btnSearchClick();
        EXPECT_EQ(shown(window, "WName"), c.found) << c.name;
        EXPECT_TRUE(driver.messages.isEmpty()) << c.name;
    }

    // Found records keep the photo filter; "显示全部" lists every record again.
    PersonRecords::setPhoto(db(), 1, PersonRecords::Photo::WPhoto1, "BM");
    // Record 1, O'Brien, now has a photo and this choice leaves it out. A search for "b" would
    // match three names, so getting only Obama and brian shows that the filter and the search
    // condition apply together.
    window.RBNoImg2->setChecked(true);
    {
        WindowDriver driver([](QDialog* dialog) {
            auto* find = qobject_cast<TDataFindFrm*>(dialog);
            find->cobFieldName->setCurrentText("姓名");
            find->Edit1->setText("b");
            find->btnOK->click();
        });
        window.btnSearchClick();
    }
    EXPECT_EQ(shown(window, "WName"), QStringList({"Obama", "brian"}));
    // The photo filter is lifted first; with it still on, O'Brien would stay out and the count
    // could not reach 5.
    window.RBAll->setChecked(true);
    {
        WindowDriver driver([](QDialog* dialog) { qobject_cast<TDataFindFrm*>(dialog)->btnAll->click(); });
        window.btnSearchClick();
    }
    EXPECT_EQ(window.QryMain->rowCount(), 5);
    // Leaving the dialog keeps the records.
    {
        WindowDriver driver([](QDialog* dialog) { qobject_cast<TDataFindFrm*>(dialog)->BitBtn2->click(); });
        // The photo filter changes before the dialog opens, and leaving through BitBtn2 must not
        // disturb it: the one person with a photo remains listed.
        window.RBYesImg2->setChecked(true);
        window.btnSearchClick();
    }
    EXPECT_EQ(shown(window, "WName"), QStringList({"O'Brien"}));
}

// Uses the dialog alone, without a person window or exec(). The handler leaves its outcome in
// DialogResultText, with a ? for each value, and in DialogResultParams, with the values in the
// same order.
TEST_F(PersonToolsTest, FindChecksTheValueByTheFieldsType) {
    TDataFindFrm find;
    find.DataSet = {{"AutoId", "自动编号", QMetaType::fromType<int>(), -1},
                    {"OrderBh", "序号", QMetaType::fromType<int>(), -1},
                    {"Born", "生日", QMetaType::fromType<QDate>(), 0},
                    {"WName", "姓名", QMetaType::fromType<QString>(), 0},
                    {"Flag", "标记", QMetaType::fromType<bool>(), 0}};
    // Starts at 1 to leave AutoId out of the combo, so a combo index is one less than the index in
    // DataSet: 0 is OrderBh, 1 Born, 2 WName and 3 Flag.
    for (int i = 1; i < find.DataSet.size(); ++i)
        find.cobFieldName->addItem(find.DataSet[i].label);
    const QString numberError = "数据类型错误！", dateError = "数据类型错误！日期格式为2000-1-1！";
    struct Case {
        const char* name;
        int field; // combo index
        bool range;
        QString key, begin, end;
        QString condition; // empty: none
        QVariantList values;
        QString message; // the refusal, if any
    };
    // Values are converted to the field's type before they are bound, so a date arrives as a
    // QDate. A fuzzy key gets a % on both sides while its own characters pass unchanged, which
    // turns "a_%" into "%a_%%". A range with one empty end yields a single comparison. The boolean
    // field is accepted with no condition at all.
    const Case cases[] = {
        {"number", 0, false, "12", {}, {}, "\"OrderBh\" = ?", {12}, {}},
        {"number with a fraction", 0, false, "1.5", {}, {}, {}, {}, numberError},
        {"date", 1, false, "2000-1-2", {}, {}, "\"Born\" = ?", {QDate(2000, 1, 2)}, {}},
        {"date range",
         1,
         true,
         {},
         "2000-1-1",
         "2000-12-31",
         "\"Born\" >= ? and \"Born\" <= ?",
         {QDate(2000, 1, 1), QDate(2000, 12, 31)},
         {}},
        {"bad date end", 1, true, {}, "2000-1-1", "soon", {}, {}, dateError},
        {"fuzzy text", 2, false, "a_%", {}, {}, "\"WName\" LIKE ?", {"%a_%%"}, {}},
        {"text range keeps blanks", 2, true, {}, " a", {}, "\"WName\" >= ?", {" a"}, {}},
        {"boolean", 3, false, "1", {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The outcome lives outside the dialog and the same dialog serves every case, so both
        // variables and the result code are reset. Otherwise a refused case would be compared with
        // the values of the case before it.
        DialogResultText.clear();
        DialogResultParams.clear();
        find.setResult(0);
        find.cobFieldName->setCurrentIndex(c.field);
        find.PageControl1->setCurrentIndex(c.range ? 1 : 0);
        find.Edit1->setText(c.key);
        find.txtBeginValue->setText(c.begin);
        find.txtEndValue->setText(c.end);
        // An answer is scripted only for the cases that expect a refusal message.
        ScriptedDialogs dialogs(c.message.isEmpty() ? QList<Answer>{} : QList<Answer>{Answer{}});
        find.btnOKClick();
        EXPECT_EQ(DialogResultText, c.condition) << c.name;
        EXPECT_EQ(DialogResultParams, c.values) << c.name;
        // A refusal leaves the result at the 0 set above, meaning that the dialog was not
        // accepted.
        EXPECT_EQ(find.result(), c.message.isEmpty() ? QDialog::Accepted : 0) << c.name;
        if (!c.message.isEmpty())
            EXPECT_EQ(dialogs.requests().value(0).text, c.message) << c.name;
    }
    // The loop ended on the boolean field, for which the fuzzy box is offered; the number field
    // chosen next hides it. isHidden() is used because the dialog is never shown, so isVisible()
    // would be false in both states.
    EXPECT_FALSE(find.CheckBox1->isHidden());
    find.cobFieldName->setCurrentIndex(0);
    EXPECT_TRUE(find.CheckBox1->isHidden());
    // OK needs a value on its page.
    find.PageControl1->setCurrentIndex(0);
    find.Edit1->setText("  ");
    EXPECT_FALSE(find.btnOK->isEnabled());
    // A typed value keeps its inner blanks; only the ends are trimmed.
    find.cobFieldName->setCurrentIndex(2);
    // The keys are added behind the two blanks already in the box, which gives three leading
    // blanks in the text. The bound value loses them but keeps the one between the words.
    QTest::keyClicks(find.Edit1, " Li Si ");
    EXPECT_EQ(find.Edit1->text(), "   Li Si ");
    find.btnOKClick();
    EXPECT_EQ(DialogResultParams, QVariantList({"%Li Si%"}));
}

// ---- Automatic numbering

TEST(AutoNumbering, NumbersAndExclusions) {
    using namespace AutoNumbering;
    // The width is a minimum: 1 is filled up with zeros to four digits, while 123 is not cut to
    // two. A width of 0 adds no zeros.
    EXPECT_EQ(numberText("A", 4, 1), "A0001");
    EXPECT_EQ(numberText("", 2, 123), "123");
    EXPECT_EQ(numberText("", 0, 7), "7");
    // The full-width comma, the semicolon, the comma and the blank all separate items, and empty
    // items are dropped. Quotes keep a blank inside an item, as the next line shows.
    EXPECT_EQ(parseExclusions(QStringLiteral(" 4，7;9,, "), false).items, QStringList({"4", "7", "9"}));
    EXPECT_EQ(parseExclusions("\"1 3\" 5", false).items, QStringList({"1 3", "5"}));

    // The flag decides how an item excludes a number: false means that the number ends with it,
    // true that it occurs anywhere in the number. An empty next means that no number from the
    // start onwards is allowed.
    struct Case {
        QString list;
        bool anywhere;
        qint64 from;
        std::optional<qint64> next;
    };
    // The start itself is the first candidate. With "4,13" as endings, 113 and 114 both fall out,
    // leaving 115. With 4 excluded anywhere, 40 to 49 are passed over. With 1 to 9 excluded
    // anywhere only 0 survives, so a start at 5 finds nothing. With "00" and the endings 1 to 9,
    // 10 is allowed because it ends in a single 0.
    const Case cases[] = {
        {"", false, 14, 14},
        {"4", false, 4, 5},
        {"4", false, 40, 40},
        {"4", true, 40, 50},
        {"4,13", false, 113, 115},
        {"0,1,2,3,4,5,6,7,8,9", false, 1, std::nullopt},
        {"1,2,3,4,5,6,7,8,9", true, 0, 0},
        {"1,2,3,4,5,6,7,8,9", true, 5, std::nullopt},
        {"00,1,2,3,4,5,6,7,8,9", false, 3, 10},
        {"0,1,2,3,4,5,6,7,8", true, 10, 99}, // only nines remain
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextAllowed(c.from, parseExclusions(c.list, c.anywhere)), c.next)
            << c.list.toStdString() << " from " << c.from;
    }
}

TEST_F(PersonToolsTest, NumberingWritesFromTheChosenRecordAndAppends) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}});
    TPersonsFrm window(program.path());
    // Runs the numbering dialog once on the field 工号 and returns the messages it raised. The
    // current row is set first, since position 1 starts from it. The value put into spEndBh acts
    // as the count of numbers to give, not as the last number.
    const auto number = [&](int position, int current, const QString& prefix, int begin, int width, int count,
                            const QString& excluded, bool anywhere) {
        window.DBGMain->setCurrentIndex(window.QryMain->index(current, 1));
        WindowDriver driver([&](QDialog* dialog) {
            auto* numbering = qobject_cast<TPersonAutoBhFrm*>(dialog);
            numbering->cobFName->setCurrentText("工号");
            numbering->txtPrefix->setText(prefix);
            numbering->spBeginBh->setValue(begin);
            numbering->spLength->setValue(width);
            numbering->spEndBh->setValue(count);
            numbering->RGPos->SetItemIndex(position);
            numbering->txtNoNum->setText(excluded);
            (anywhere ? numbering->RBAll : numbering->RbLast)->setChecked(true);
            numbering->btnOK->click();
        });
        window.N8Click();
        return driver.messages;
    };
    // Position 0 starts at the first record even though the third one is current.
    number(0, 2, "A", 1, 4, 3, "", false);
    EXPECT_EQ(shown(window, "WId"), QStringList({"A0001", "A0002", "A0003", "4", "5"}));
    // Position 1 starts at the current record. Four numbers from row 3 onwards pass the two
    // records left there, so two more are appended; 4 is excluded, which makes the series 3, 5, 6,
    // 7.
    number(1, 3, "", 3, 0, 4, "4", false);
    EXPECT_EQ(shown(window, "WId"), QStringList({"A0001", "A0002", "A0003", "3", "5", "6", "7"}));
    // The appended records carry on the running order number without a gap.
    EXPECT_EQ(column("SELECT OrderBH FROM MainData ORDER BY AutoId"),
              QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // Position 2 starts on the last record itself, not after it: 38 replaces the 7 stored there
    // and only 39 needs a new record, which brings the total to eight.
    number(2, 0, "", 38, 0, 2, "4", true);
    EXPECT_EQ(shown(window, "WId").mid(6), QStringList({"38", "39"}));

    // A number the field cannot take is skipped; every number excluded stops the run with a message.
    db().exec("UPDATE TbRec SET FSize = 3 WHERE FEName = 'WId'");
    // The field length was changed behind the window's back, so the window has to reload before it
    // can take effect.
    window.LstViewDBSelectItem();
    // The third number would be 1000, four characters for a field of three, so the third record
    // keeps A0003.
    number(0, 0, "", 998, 0, 3, "", false);
    EXPECT_EQ(shown(window, "WId").mid(0, 3), QStringList({"998", "999", "A0003"}));
    // Each number ends in one of the ten digits, so none is left to give. The run ends with a
    // message, and the record count stays at eight.
    const QStringList messages = number(0, 0, "", 1, 0, 3, "0,1,2,3,4,5,6,7,8,9", false);
    EXPECT_EQ(messages, QStringList({"没有可用的编号：其余的编号都被排除了！"}));
    EXPECT_EQ(window.QryMain->rowCount(), 8);

    // No field chosen: the dialog stays open.
    WindowDriver driver([](QDialog* dialog) {
        qobject_cast<TPersonAutoBhFrm*>(dialog)->btnOK->click();
        EXPECT_EQ(dialog->result(), 0);
    });
    window.N8Click();
    EXPECT_EQ(driver.messages, QStringList({"请选择字段名称！"}));
}

// ---- Batch input

TEST_F(PersonToolsTest, BatchInputWritesAllOrTheNextRecords) {
    addPersons({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
    // Hides the field before the window is built, so the window loads it as hidden.
    db().exec("UPDATE TbRec SET IsSingle = 1 WHERE FEName = 'DepName'");
    TPersonsFrm window(program.path());
    // Runs the batch input dialog once and returns its messages. count matters only when all is
    // false; it then covers the current record and those after it.
    const auto input = [&](int current, const QString& field, const QString& value, bool all, int count) {
        window.DBGMain->setCurrentIndex(window.QryMain->index(current, 1));
        WindowDriver driver([&](QDialog* dialog) {
            auto* batch = qobject_cast<TDataBatchInputFrm*>(dialog);
            batch->cobFieldName->setCurrentText(field);
            EXPECT_EQ(batch->FieldTag(), 3);
            batch->Edit1->setText(value);
            (all ? batch->rbAll : batch->RadioButton1)->setChecked(true);
            batch->SpinEdit1->setValue(count);
            batch->btnOK->click();
        });
        window.MDataBatchInputClick();
        return driver.messages;
    };
    input(1, "部门", "Sales", true, 1); // a hidden field is offered too
    // Read from the table rather than through the grid, since the field is hidden.
    EXPECT_EQ(column("SELECT DepName FROM MainData ORDER BY OrderBH"), QStringList(4, "Sales"));
    // Three records are asked for but only two remain from row 2. The input ends at the last
    // record and, unlike the numbering, appends none.
    input(2, "职称", "x", false, 3);
    EXPECT_EQ(shown(window, "ZhiCheng"), QStringList({"", "", "x", "x"}));
    // An empty input stores NULL, not an empty text; ifnull makes the difference visible.
    input(0, "职称", "", false, 2);
    EXPECT_EQ(column("SELECT ifnull(ZhiCheng, 'null') FROM MainData ORDER BY OrderBH"),
              QStringList({"null", "null", "x", "x"}));

    // A value longer than the field is refused with a message.
    db().exec("UPDATE TbRec SET FSize = 2 WHERE FEName = 'WId'");
    window.LstViewDBSelectItem();
    // Even with all records chosen, the refusal comes as one message and not one per record, and
    // none of them is changed.
    const QStringList messages = input(0, "工号", "abc", true, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "字段“工号”最多只能容纳2个字符，请缩短内容。已有字段的长度不能更改，内容更长时请在"
                           "“字段属性”中增加一个更长的字段");
    EXPECT_EQ(shown(window, "WId"), QStringList({"1", "2", "3", "4"}));
}

// ---- Batch edit

TEST(BatchEditModes, TransformsTheSourceText) {
    using namespace BatchEditModes;
    // position and count matter only to the modes that insert or delete characters; the other rows
    // carry the fillers 2 and 1. An empty result means that the source cannot be calculated with.
    struct Case {
        int mode;
        QString source, value, replaced;
        int position, count;
        std::optional<QString> result;
    };
    // Positions count from 1 and count characters, not bytes: inserting at 2 puts X before 乙. A
    // position past the end appends on insert and deletes nothing on delete, and a count that is
    // too large stops at the end of the text. For adding, an empty source counts as 0, while "abc"
    // has no result.
    const Case cases[] = {
        {Overwrite, "abc", "x", {}, 2, 1, "x"},
        {Replace, "a-b-c", "+", "-", 2, 1, "a+b+c"},
        {Replace, "a-b-c", "", "-", 2, 1, "abc"},
        {Add, "10", "2.5", {}, 2, 1, "12.5"},
        {Add, "", "7", {}, 2, 1, "7"},
        {Subtract, "10", "2", {}, 2, 1, "8"},
        {Multiply, "3", "4", {}, 2, 1, "12"},
        {Divide, "10", "4", {}, 2, 1, "2.5"},
        {Divide, "1", "3", {}, 2, 1, "0.333333333333333"},
        {Add, "abc", "2", {}, 2, 1, std::nullopt},
        {AddPrefix, "甲", "A", {}, 2, 1, "A甲"},
        {AddSuffix, "甲", "A", {}, 2, 1, "甲A"},
        {Insert, "甲乙丙", "X", {}, 2, 1, "甲X乙丙"},
        {Insert, "甲乙丙", "X", {}, 9, 1, "甲乙丙X"},
        {DeleteChars, "甲乙丙", "", {}, 2, 1, "甲丙"},
        {DeleteChars, "甲乙丙", "", {}, 2, 5, "甲"},
        {DeleteChars, "甲乙丙", "", {}, 4, 1, "甲乙丙"},
    };
    for (const Case& c : cases) {
        // The braces follow the order of the options type, mode, replaced, value, position, count,
        // which differs from the order of the fields in Case.
        EXPECT_EQ(transform({c.mode, c.replaced, c.value, c.position, c.count}, c.source), c.result)
            << c.mode << " " << c.source.toStdString();
    }
}

TEST_F(PersonToolsTest, BatchEditRewritesTheShownRecordsInOneTransaction) {
    addPersons({{"10", "甲"}, {"20", "乙"}, {"x", "丙"}});
    TPersonsFrm window(program.path());
    // Runs the batch edit dialog once and returns its messages in order. answers are the replies
    // to the questions; with none given the run goes ahead. The mode constants double as the
    // indexes of the radio group.
    const auto edit = [&](const QString& source, const QString& destination, int mode, const QString& value,
                          QList<int> answers = {}) {
        WindowDriver driver(
            [&](QDialog* dialog) {
                auto* batch = qobject_cast<TBatchEditFrm*>(dialog);
                batch->cobFCName->setCurrentText(source);
                batch->cobDestFName->setCurrentText(destination);
                batch->RGEditType->SetItemIndex(mode);
                batch->txtValueStr->setText(value);
                batch->btnOK->click();
            },
            answers);
        window.MBatchEditClick();
        return driver.messages;
    };
    // Checks before asking: a value is needed, and must be a number.
    EXPECT_EQ(edit("工号", "工号", BatchEditModes::Add, ""), QStringList({"请输入修改值！"}));
    EXPECT_EQ(edit("工号", "工号", BatchEditModes::Divide, "0"), QStringList({"不能为零！"}));
    EXPECT_EQ(edit("工号", "工号", BatchEditModes::Add, "y"), QStringList({"修改值类型不正确！"}));

    // A full run gives three messages: a question, a second question with a worked example, and
    // the outcome. Source and destination differ here, so the names are only read and the results
    // go to the other field.
    QStringList messages = edit("姓名", "职称", BatchEditModes::AddSuffix, "A");
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1],
              "职称 将被批量修改！\n\n示例：\n123456789\n修改为：\n123456789A\n\n请再次确认，继续吗？");
    EXPECT_EQ(messages[2], "操作完成");
    EXPECT_EQ(shown(window, "ZhiCheng"), QStringList({"甲A", "乙A", "丙A"}));
    EXPECT_EQ(shown(window, "WName"), QStringList({"甲", "乙", "丙"}));

    // A source that is not a number stops the run: nothing is stored and no success is reported.
    messages = edit("工号", "工号", BatchEditModes::Add, "5");
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[2], "字段数据类型不正确！\n所有修改均未保存！");
    EXPECT_EQ(shown(window, "WId"), QStringList({"10", "20", "x"}));

    // Answering No to the second question changes nothing.
    messages = edit("工号", "工号", BatchEditModes::Overwrite, "0", {Dialogs::IDYES, Dialogs::IDNO});
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(shown(window, "WId"), QStringList({"10", "20", "x"}));

    // A stop keeps every record as it was.
    WindowDriver driver([](QDialog* dialog) {
        auto* batch = qobject_cast<TBatchEditFrm*>(dialog);
        batch->RGEditType->SetItemIndex(BatchEditModes::Overwrite);
        batch->txtValueStr->setText("0");
        // btnOK->click() does not return until the run is over, so the stop has to be queued
        // beforehand. It is delivered when events are next processed inside that call.
        QTimer::singleShot(0, batch->btnStop, &QPushButton::click);
        batch->btnOK->click();
        EXPECT_EQ(dialog->result(), 0);
    });
    window.MBatchEditClick();
    // Index 2 follows the two questions, so the run had been confirmed before it stopped. value()
    // gives an empty string if there are fewer messages, so the test fails there instead of
    // reading past the end.
    EXPECT_EQ(driver.messages.value(2), "操作已停止！\n所有修改均未保存！");
    EXPECT_EQ(shown(window, "WId"), QStringList({"10", "20", "x"}));

    // No records: nothing to edit.
    window.RBYesImg1->setChecked(true);
    ScriptedDialogs empty({Answer{}});
    window.MBatchEditClick();
    EXPECT_EQ(empty.requests().value(0).text, "空数据！");
}

// ---- Field definitions

TEST_F(PersonToolsTest, SavingFieldsCreatesAndDropsColumnsAndNeverReusesANumber) {
    // The field names as they were before the edit. save() compares them with the rows: a name
    // listed here but absent from the rows is a field to drop.
    const QStringList defaults = column("SELECT FEName FROM TbRec ORDER BY OrderId");
    using FieldDefinitions::Row;
    QList<Row> rows = FieldDefinitions::load(db());
    // The order of the list becomes the order of the fields, so swapping two rows is how a field
    // is moved.
    std::swap(rows[0], rows[1]);
    rows[2].caption = "科室";
    rows[2].hidden = true;
    // A row with an empty field name is a new field; save() gives it a name made of fd and a
    // number, and adds its column.
    rows.append({"备注", {}, 80, false});
    rows.append({"爱好", {}, 20, true});
    FieldDefinitions::save(db(), rows, defaults);
    EXPECT_EQ(column("SELECT FEName FROM TbRec ORDER BY OrderId").mid(0, 3),
              QStringList({"WName", "WId", "DepName"}));
    // The fourteen default fields take the places 1 to 14, so the new ones stand at 15 and 16.
    // OrderId joins the text as 3.0 because it is stored as a real number. The last part,
    // IsSingle, is 1 for a hidden field.
    EXPECT_EQ(
        column(
            "SELECT FEName || ':' || OrderId || ':' || FCName || ':' || FSize || ':' || IsSingle FROM TbRec "
            "WHERE OrderId >= 15 OR FEName = 'DepName' ORDER BY OrderId"),
        QStringList({"DepName:3.0:科室:50:1", "fd1:15.0:备注:80:0", "fd2:16.0:爱好:20:1"}));
    // A hidden field still gets its column; hiding affects only the display.
    EXPECT_TRUE(db().columns("MainData").contains("fd2"));

    // Removing fd1 and adding a field in one save: fd1 goes, the new field is fd3, not fd1 again.
    addPersons({{"1", "a"}});
    // The field about to be removed holds a value, which shows that its column is dropped together
    // with its data.
    db().exec("UPDATE MainData SET fd1 = 'old'");
    rows = FieldDefinitions::load(db());
    // Index 14 is the first row after the fourteen defaults, here fd1.
    rows.removeAt(14);
    rows.append({"新", {}, 10, false});
    FieldDefinitions::save(db(), rows, column("SELECT FEName FROM TbRec ORDER BY OrderId"));
    EXPECT_FALSE(db().columns("MainData").contains("fd1"));
    EXPECT_EQ(column("SELECT FEName FROM TbRec WHERE FEName LIKE 'fd%' ORDER BY OrderId"),
              QStringList({"fd2", "fd3"}));
    // Even after the highest field is removed, its number is not given again.
    rows = FieldDefinitions::load(db());
    rows.removeLast();
    FieldDefinitions::save(db(), rows, column("SELECT FEName FROM TbRec ORDER BY OrderId"));
    // fd3 is gone from both the dictionary and the table by now, so a number derived from the
    // fields that remain would be 3 again.
    rows.append({"再", {}, 10, false});
    FieldDefinitions::save(db(), rows, column("SELECT FEName FROM TbRec ORDER BY OrderId"));
    EXPECT_EQ(column("SELECT FEName FROM TbRec WHERE FEName LIKE 'fd%' ORDER BY OrderId"),
              QStringList({"fd2", "fd4"}));

    // A failing statement rolls every change back.
    db().exec("CREATE INDEX Hobby ON MainData (fd2)");
    const QStringList before = column("SELECT FEName || FCName || OrderId FROM TbRec ORDER BY OrderId");
    rows = FieldDefinitions::load(db());
    rows[0].caption = "changed";
    rows.removeAt(14); // fd2, whose column the index holds
    rows.append({"x", {}, 5, false});
    EXPECT_THROW(FieldDefinitions::save(db(), rows, column("SELECT FEName FROM TbRec ORDER BY OrderId")),
                 DatabaseError);
    EXPECT_EQ(column("SELECT FEName || FCName || OrderId FROM TbRec ORDER BY OrderId"), before);
    // Adding a column alters the table itself, so the rollback has to cover the table's structure
    // as well as the dictionary rows.
    EXPECT_FALSE(db().columns("MainData").contains("fd5"));
}

TEST_F(PersonToolsTest, FieldEditorFromThePersonWindow) {
    TPersonsFrm window(program.path());
    // Counts the edit dialogs opened so far. The callback is entered again while the field list is
    // still open, because its add and edit buttons open those dialogs from inside the outer call.
    int step = 0;
    WindowDriver driver([&](QDialog* dialog) {
        if (auto* fields = qobject_cast<TCardFieldsFrm*>(dialog)) {
            EXPECT_EQ(fields->lvFields->topLevelItemCount(), 14);
            EXPECT_EQ(fields->lvFields->topLevelItem(1)->text(TCardFieldsFrm::NameColumn), "姓名");
            fields->btnAddNewClick(); // refused: the name exists in another letter case
            fields->btnAddNewClick(); // added
            // The new field stands last, at index 14, and moves up one place. The indexes used
            // below are not affected by that.
            fields->lvFields->setCurrentItem(fields->lvFields->topLevelItem(14));
            fields->btnPrevClick();
            fields->lvFields->setCurrentItem(fields->lvFields->topLevelItem(0));
            fields->btnPrevClick(); // the first stays first
            fields->btnEditClick();
            // Index 1 is 姓名, which becomes hidden, and index 2 is 部门, which is deleted. That is
            // why 职称 comes third in the dictionary afterwards.
            fields->lvFields->topLevelItem(1)->setCheckState(TCardFieldsFrm::HiddenColumn, Qt::Checked);
            fields->lvFields->setCurrentItem(fields->lvFields->topLevelItem(2));
            fields->btnDeleteClick();
            fields->btnSave->click();
            return;
        }
        auto* edit = qobject_cast<TCardFieldsEditFrm*>(dialog);
        ASSERT_NE(edit, nullptr);
        switch (step++) {
        // The refused name leaves the dialog open with result 0, so it has to be left through
        // btnExit before the field list can go on.
        case 0:
            EXPECT_TRUE(edit->IsNewField());
            edit->txtFName->Edit()->setText("email地址");
            edit->btnOK->click();
            EXPECT_EQ(edit->result(), 0);
            edit->btnExit->click();
            break;
        case 1:
            // One dialog takes two attempts: the blank name is refused, then the second name is
            // accepted with the blanks around it removed.
            edit->txtFName->Edit()->setText("  ");
            edit->btnOK->click();
            edit->txtFName->Edit()->setText(" 籍贯 ");
            edit->spLen->setValue(12);
            edit->btnOK->click();
            break;
        default:
            EXPECT_FALSE(edit->IsNewField());
            EXPECT_FALSE(edit->spLen->isEnabled()); // a saved field keeps its length
            // The box itself cuts the 60 characters to 50, so a longer name cannot be entered and
            // no message is needed.
            edit->txtFName->Edit()->setText(QString(60, QChar(u'长')));
            EXPECT_EQ(edit->txtFName->Edit()->text().size(), 50); // the dictionary's name length
            edit->txtFName->Edit()->setText("编号");
            edit->btnOK->click();
            break;
        }
    });
    window.btnEditFNameClick();
    EXPECT_EQ(driver.messages, QStringList({"该字段名称已经存在，请使用别的名称！", "名称不能为空！"}));
    EXPECT_EQ(column("SELECT FCName FROM TbRec ORDER BY OrderId").mid(0, 3),
              QStringList({"编号", "姓名", "职称"}));
    EXPECT_FALSE(db().columns("MainData").contains("DepName"));
    EXPECT_EQ(column("SELECT FCName || FSize FROM TbRec WHERE FEName = 'fd1'"), QStringList({"籍贯12"}));
    // The window reloads: the hidden field has no column, the new one has.
    EXPECT_EQ(columnOf(window, "WName"), -1);
    EXPECT_NE(columnOf(window, "fd1"), -1);
    // Fourteen defaults, plus 籍贯, less 部门. The hidden 姓名 still counts as a field of the records
    // although it has no column.
    EXPECT_EQ(window.QryMain->fields().size(), 14);
}

// A field added beyond the fourteen defaults is a column of the grid and a field of the records.
TEST_F(PersonToolsTest, AFifteenthFieldShowsInThePersonWindow) {
    addPersons({{"1", "a"}});
    TPersonsFrm window(program.path());
    // The add button opens the edit dialog, which runs this callback a second time before the
    // count below it is checked; the new row is in the list by then.
    WindowDriver driver([&](QDialog* dialog) {
        if (auto* fields = qobject_cast<TCardFieldsFrm*>(dialog)) {
            fields->btnAddNewClick();
            EXPECT_EQ(fields->lvFields->topLevelItemCount(), 15);
            fields->btnSave->click();
        } else if (auto* edit = qobject_cast<TCardFieldsEditFrm*>(dialog)) {
            edit->txtFName->Edit()->setText("籍贯");
            edit->btnOK->click();
        }
    });
    window.btnEditFNameClick();
    EXPECT_TRUE(driver.messages.isEmpty()) << driver.messages.join('|').toStdString();
    ASSERT_EQ(window.QryMain->fields().size(), 15);
    EXPECT_EQ(window.QryMain->fields().back().label, "籍贯");
    const int column = columnOf(window, "fd1");
    ASSERT_NE(column, -1);
    // Storing and reading back goes through the record model, so the new field must be known there
    // and not only to the grid.
    window.QryMain->storeValue(0, "fd1", "江苏");
    EXPECT_EQ(window.QryMain->value(0, "fd1"), "江苏");
}

// ---- Single record

TEST_F(PersonToolsTest, SingleRecordWindowEditsAndMovesThroughTheRecords) {
    addPersons({{"1", "a"}, {"2", "b"}});
    // Leaves six fields visible, and the form makes one box for each of them.
    db().exec("UPDATE TbRec SET IsSingle = 1 WHERE OrderId > 5");
    const QString picture = program.file("p.png");
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    TPersonsFrm window(program.path());
    // The second record is made current, and the form opens on it.
    window.DBGMain->setCurrentIndex(window.QryMain->index(1, 1));
    WindowDriver driver([&](QDialog* dialog) {
        auto* single = qobject_cast<TPersonSingleRecFrm*>(dialog);
        ASSERT_NE(single, nullptr);
        // Multiple selection is switched off while the form is open; the check after
        // btnSingleRecClick() makes sure that it comes back.
        EXPECT_FALSE(window.DBGMain->multiSelect());
        ASSERT_EQ(single->fieldEdits.size(), 6);
        EXPECT_EQ(single->fieldLabels[5]->y(), 124);
        EXPECT_EQ(single->fieldEdits[5]->y(), 119);
        EXPECT_EQ(single->fieldLabels[1]->text(), "姓名");
        EXPECT_EQ(single->DBText1->text(), "2");
        EXPECT_EQ(single->fieldEdits[1]->text(), "b");
        single->fieldEdits[1]->setText("bee");
        // setText() clears the box's modified flag, so the flag is set by hand to make the text
        // count as typed by a user.
        single->fieldEdits[1]->setModified(true);
        single->fieldEdits[2]->setText("Sales");
        single->fieldEdits[2]->setModified(true);
        // Moving away stores the changed boxes of record 2 before record 1 is shown; the final
        // query finds "bee" and "Sales" there.
        single->nbFirst->click();
        EXPECT_EQ(single->fieldEdits[1]->text(), "a");
        // Supplies the file that the photo button asks for. The photo goes to record 1, which is
        // current after the move.
        driver.files = {picture};
        single->btnModifyPhoto->click();
        EXPECT_FALSE(single->Image1->pixmap().isNull());
        single->btnAddNew->click();
        EXPECT_EQ(single->DBText1->text(), "3");
        EXPECT_TRUE(single->Image1->pixmap().isNull());
        single->fieldEdits[0]->setText("3");
        single->fieldEdits[0]->setModified(true);
        // Stores the new third record and returns to record 1, the one with the photo, so that the
        // deletion has something to remove and asks its question.
        single->nbFirst->click();
        single->btnDeletePhoto->click();
        single->btnExit->click();
    });
    window.btnSingleRecClick();
    EXPECT_TRUE(window.DBGMain->multiSelect());
    EXPECT_EQ(driver.messages, QStringList({"确认要删除当前相片吗？"}));
    EXPECT_EQ(column("SELECT ifnull(WId, '') || ifnull(WName, '') FROM MainData ORDER BY OrderBH"),
              QStringList({"1a", "2bee", "3"}));
    EXPECT_EQ(column("SELECT count(*) FROM MainData WHERE WPhoto IS NOT NULL"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT DepName FROM MainData WHERE OrderBH = 2"), QStringList({"Sales"}));
}

// Enter stores the box and, through the program's Enter-as-Tab, moves to the next box only.
TEST_F(PersonToolsTest, EnterInTheSingleRecordFormStoresTheBoxAndMovesOneOn) {
    addPersons({{"1", "a"}});
    TPersonsFrm window(program.path());
    // The form is built directly and shown without exec(), so the test keeps control and can send
    // it real keys.
    TPersonSingleRecFrm single(window.QryMain, window.DBGMain);
    single.show();
    single.activateWindow();
    // Keyboard focus belongs to the active window only; without this wait the focus checks below
    // could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&single));
    // The handler is set for the whole application, so it is taken out again below and does not
    // act on later tests.
    Application::SetOnMessage(&TMainFrm::EnterAsTab);
    single.fieldEdits[0]->setFocus();
    QTest::keyClicks(single.fieldEdits[0], "A7");
    // Sent to the window and not to the box, so that the key takes the way of a real key press
    // through the application, where the handler can turn it into a Tab.
    QTest::keyClick(single.windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    Application::SetOnMessage({});
    EXPECT_EQ(QApplication::focusWidget(), single.fieldEdits[1]);
    // The typed characters went behind the "1" already in the box, giving 1A7, and the name a
    // follows it in the joined text.
    EXPECT_EQ(column("SELECT WId || WName FROM MainData"), QStringList({"1A7a"}));
}

// A value the database refuses stays in its box, as its message asks it to be shortened:
// the window neither closes nor moves on, and Escape gives the value up before closing.
TEST_F(PersonToolsTest, SingleRecordWindowKeepsARefusedValueInItsBox) {
    addPersons({{"1", "a"}, {"2", "b"}});
    TPersonsFrm window(program.path());
    TPersonSingleRecFrm single(window.QryMain, window.DBGMain);
    single.show();
    single.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&single));
    QLineEdit* name = single.fieldEdits[1];
    const QString tooLong(60, QChar('x'));
    // Puts a text into the name box as if typed; setText() alone would leave it unmarked as
    // changed.
    const auto type = [&](const QString& text) {
        name->setText(text);
        name->setModified(true);
    };
    // Leaving and moving on are both tried, since each has to store the box first. The casts give
    // the two buttons one common type for the list.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(single.btnExit), static_cast<QAbstractButton*>(single.nbNext)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        type(tooLong);
        // Made anew for each button, so the count of exactly one message holds for that click
        // alone.
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        button->click();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.requests()[0].text.contains("50")) << dialogs.requests()[0].text.toStdString();
        EXPECT_TRUE(single.isVisible());
        EXPECT_EQ(single.DBText1->text(), "1");
        EXPECT_EQ(name->text(), tooLong);
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
    // Fifty characters is the longest text the field takes, so this one is stored and the form
    // moves to record 2.
    type(tooLong.left(50));
    single.nbNext->click();
    EXPECT_EQ(single.DBText1->text(), "2");

    type(tooLong);
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        single.btnExit->click();
    }
    // The first Escape restores the stored "b" and leaves the form open; only the second, with
    // nothing left to give up, closes it.
    QTest::keyClick(&single, Qt::Key_Escape);
    EXPECT_TRUE(single.isVisible());
    EXPECT_EQ(name->text(), "b");
    QTest::keyClick(&single, Qt::Key_Escape);
    EXPECT_FALSE(single.isVisible());
    EXPECT_EQ(column("SELECT WName FROM MainData ORDER BY AutoId"), QStringList({tooLong.left(50), "b"}));
}

} // namespace
