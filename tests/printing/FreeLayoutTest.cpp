/*
 * Opens the free layout on a small two-sided card and reads the outcome from its panels, the style
 * file, the written files and pages kept in memory. Positions are filled while the window is
 * built, so tests set up the card and the print dialog first and call open() again after a change.
 * Each position holds copies of the card's elements under the original name with the position
 * number appended, which is how captions are looked up. Dialogs are answered by a Script, which
 * has to be alive while they appear.
 */
#include "PrintFixture.h"
#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "cardfile/PwdReadLogoFrm.h"
#include "elements/QZFLabel.h"
#include "elements/TableLayoutText.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuTable.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecords.h"
#include "platform/Graphics.h"
#include "platform/IniFile.h"
#include "printing/EditFrm.h"
#include "printing/FreePrintStyleFrm.h"
#include "printing/PrintFreeChageStyleFrm.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintFrm.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Modal windows go to a handler that returns their result; message boxes are answered from
// a list (then with Yes) and their texts kept.
class Script {
public:
    // Without a window handler each window counts as rejected. A Script made while another lives
    // takes over the dialogs, and the earlier one keeps the messages it has.
    explicit Script(std::function<int(QWidget*)> windows = {}, QList<int> answers = {})
        : windows_(std::move(windows)), answers_(std::move(answers)) {
        Dialogs::setHook([this](const Dialogs::Request& request) {
            Dialogs::Answer answer;
            // Windows leave no entry in messages, so the tests can count the message and input
            // boxes alone.
            if (request.kind == Dialogs::Request::Kind::Window) {
                answer.result = windows_ ? windows_(request.window) : int(QDialog::Rejected);
                return answer;
            }
            messages << request.text;
            answer.result = answers_.isEmpty() ? int(Dialogs::IDYES) : answers_.takeFirst();
            // Goes with every box; an input box takes it as the typed text.
            answer.text = inputText;
            return answer;
        });
    }
    // The hook holds a pointer to this object, so it is removed before the object is gone.
    ~Script() { Dialogs::setHook({}); }
    QStringList messages;
    QString inputText;

private:
    std::function<int(QWidget*)> windows_;
    QList<int> answers_;
};

QString captionOf(const QWidget* panel, const QString& name) {
    const auto* element = panel ? panel->findChild<TGraphicControl*>(name) : nullptr;
    return element ? element->TGraphicControl::Caption() : QStringLiteral("<none>");
}

} // namespace

// A card of 321 x 204 pixels with a name label on each side, and the print dialog as the
// free-print command shows it (2 columns, 5 cards per column, margins 160 and 110).
class FreeLayout : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        card->DsnStage->SetWidth(321);
        card->DsnStage_Back->SetWidth(321);
        card->DsnStage_Back->SetHeight(204);
        front = place<TVemtuGDILB>(card->DsnStage, "xLabel1", QRect(10, 10, 150, 30));
        front->SetCaption("Front");
        back = place<TVemtuGDILB>(card->DsnStage_Back, "xLabel2", QRect(10, 10, 150, 30));
        back->SetCaption("Back");
        // The labels are on the card before the dialog is shown, so it is set up with the card as
        // the tests use it.
        dialog.SetMode(pmFreePrint);
        dialog.FormShow();
    }
    void TearDown() override {
        // The layout was built on references to the dialog and the card, so it goes before the
        // base class clears up.
        layout.reset();
        PersonDatabaseFiles::switchCurrentDatabase("");
        PrintFixture::TearDown();
    }
    // Replaces the window of an earlier call. The new one is built before the old one is freed,
    // and references to the old window or its panels are dangling afterwards.
    TPrintFreeFrm& open() {
        layout = std::make_unique<TPrintFreeFrm>(dialog, *card);
        return *layout;
    }
    // Record i gets the name Pi and the department i * 10, so a caption such as P5 tells which
    // record was loaded. The database is prepared before the shared connection is used.
    void addPersons(int count) {
        PersonDatabase(folder.path()).prepareAtStartup();
        QList<QStringList> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("P%1").arg(i), QString::number(i * 10)});
        PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"}, rows);
    }
    // Presses a position's move button and drags it by an offset.
    void drag(TFreeCardPanel* panel, QPoint by) {
        // Takes the first tool button found in the panel, which is the one that moves it.
        auto* move = panel->findChild<QToolButton*>();
        const QPointF start(5, 5);
        // Taken once, before the panel moves: the button travels with its panel, and mapping again
        // would give a different point.
        const QPointF global = move->mapToGlobal(start);
        QMouseEvent press(QEvent::MouseButtonPress, start, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(move, &press);
        QMouseEvent motion(QEvent::MouseMove, start + by, global + by, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(move, &motion);
        QMouseEvent release(QEvent::MouseButtonRelease, start + by, global + by, Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(move, &release);
    }

    TVemtuGDILB *front = nullptr, *back = nullptr;
    std::unique_ptr<TPrintFreeFrm> layout;
};

TEST_F(FreeLayout, PositionsTakeTheGridCellsInTheArrangementOrder) {
    TPrintFreeFrm& frm = open();
    EXPECT_EQ(frm.PositionCount(), 10);
    // The margins 160 and 110 come out as 60 and 42 pixels. Cards lie edge to edge, so position 2
    // starts at 60 + 321 = 381 and position 3 at 42 + 204 = 246.
    EXPECT_EQ(frm.Panel(1, false)->geometry(), QRect(60, 42, 321, 204));
    EXPECT_EQ(frm.Panel(2, false)->pos(), QPoint(381, 42));
    EXPECT_EQ(frm.Panel(3, false)->pos(), QPoint(60, 246));
    // The backs are mirrored so that each lies behind its front when the sheet is turned.
    EXPECT_EQ(frm.Panel(1, true)->geometry(), QRect(381, 42, 321, 204));
    EXPECT_EQ(frm.Panel(2, true)->pos(), QPoint(60, 42));

    // The cells are column and row, counted from 1, in the order in which the positions should
    // take them.
    struct Case {
        QRadioButton* order;
        int columns, rows;
        QList<QPoint> cells;
    };
    const QList<Case> cases = {
        {dialog.RBT_B_B_T, 2, 3, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {2, 1}}},
        {dialog.RBL_R_R_L, 3, 2, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}},
        {dialog.RBTest,
         4,
         3,
         {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 2}, {4, 1}}},
    };
    dialog.rbLandscape->setChecked(true);
    dialog.SetPaperType(0); // A3 across: room for four columns and three rows
    for (const Case& c : cases) {
        c.order->setChecked(true);
        dialog.spColumn->setValue(c.columns);
        dialog.spQtyPerCol->setValue(c.rows);
        // The dialog centres the grid anew on a count's change.
        dialog.spLeftMargin->setValue(160);
        dialog.spTopMargin->setValue(110);
        dialog.spLeft_Right->setValue(0);
        dialog.spTop_Bottom->setValue(0);
        // Opened anew for each case, after the counts, margins and gaps are set, because the grid
        // is laid out when the window is built.
        TPrintFreeFrm& arranged = open();
        // Cell (2, 3), for example, is expected at 60 + 321 = 381 and 42 + 2 * 204 = 450.
        for (int n = 1; n <= c.cells.size(); ++n)
            EXPECT_EQ(arranged.Panel(n, false)->pos(),
                      QPoint(60 + (c.cells[n - 1].x() - 1) * 321, 42 + (c.cells[n - 1].y() - 1) * 204))
                << c.order->objectName().toStdString() << " " << n;
        // One number past the last position gives null. In the RBTest case this holds although 4 x
        // 3 has twelve cells: that order uses ten of them.
        EXPECT_EQ(arranged.Panel(int(c.cells.size()) + 1, false), nullptr);
    }
}

TEST_F(FreeLayout, PositionsAreFilledWithTheCardSerialNumbersOrRecords) {
    auto* pageLabel = place<TVemtuGDILB>(card->DsnStage_PageBg, "PgLabel", QRect(0, 0, 50, 20));
    pageLabel->SetCaption("Page");
    dialog.ckPrintPageBG_Front->setChecked(true);
    {
        TPrintFreeFrm& frm = open();
        EXPECT_EQ(captionOf(frm.Panel(3, false), "xLabel1_3"), "Front");
        EXPECT_EQ(captionOf(frm.Panel(3, true), "xLabel2_3"), "Back");
        // An element of the page background belongs to no position. It lies on the sheet itself
        // and gets the number 0.
        EXPECT_EQ(captionOf(frm.PnlCardFather, "PgLabel_0"), "Page");
    }
    dialog.ckPrintPageBG_Front->setChecked(false);

    // The hint is the key that says what fills an element. Both sides carry the same key, so front
    // and back of a position must show the same number.
    front->SetHint("SerialNo");
    back->SetHint("SerialNo");
    dialog.RBSerialNo->setChecked(true);
    dialog.txtSerialPre->setText("A");
    dialog.spSerialBeginNo->setValue(7);
    dialog.spSerialLen->setValue(3);
    // Acts as a count, not as a last number: 2 from 7 fills A007 and A008, and position 3 keeps
    // the card's own text.
    dialog.spSerialEndNo->setValue(2);
    {
        TPrintFreeFrm& frm = open();
        EXPECT_EQ(captionOf(frm.Panel(1, false), "xLabel1_1"), "A007");
        EXPECT_EQ(captionOf(frm.Panel(1, true), "xLabel2_1"), "A007");
        EXPECT_EQ(captionOf(frm.Panel(2, true), "xLabel2_2"), "A008");
        EXPECT_EQ(captionOf(frm.Panel(3, false), "xLabel1_3"), "Front");
    }
    dialog.txtSerialPre->clear();
    // Length 0 means no leading zeros. With numbers ending in 4 left out, the two cards starting
    // at 3 get 3 and 5.
    dialog.spSerialLen->setValue(0);
    dialog.spSerialBeginNo->setValue(3);
    dialog.txtNoNum->setText("4");
    {
        TPrintFreeFrm& frm = open();
        EXPECT_EQ(captionOf(frm.Panel(1, false), "xLabel1_1"), "3");
        EXPECT_EQ(captionOf(frm.Panel(2, false), "xLabel1_2"), "5");
    }

    addPersons(3);
    // The back keeps its serial-number key, so the same run shows a key that the records fill and
    // one that they do not.
    front->SetHint("WName");
    dialog.RBDataBaseCard->setChecked(true);
    dialog.RBAllData->setChecked(true);
    TPrintFreeFrm& frm = open();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(captionOf(frm.Panel(n, false), QStringLiteral("xLabel1_%1").arg(n)),
                  QStringLiteral("P%1").arg(n));
        // A serial-number key is left alone by a record.
        EXPECT_EQ(captionOf(frm.Panel(n, true), QStringLiteral("xLabel2_%1").arg(n)), "Back");
    }
    // Three records leave the fourth position with the card's own text.
    EXPECT_EQ(captionOf(frm.Panel(4, false), "xLabel1_4"), "Front");
}

TEST_F(FreeLayout, DraggedPositionsSavedAsAStyleAndLoadedBack) {
    TPrintFreeFrm& frm = open();
    // The move button must be on show before the panel can be dragged by it.
    frm.ckShowMoveBtn->setChecked(true);
    TFreeCardPanel* second = frm.Panel(2, false);
    drag(second, QPoint(100, 300));
    // 381 + 100 and 42 + 300: the drag is taken over exactly, without a grid.
    EXPECT_EQ(second->pos(), QPoint(481, 342));

    // Plays the user in the style window: enters the name, presses save and hands back the result
    // the window has set.
    Script save([](QWidget* window) {
        auto* styles = static_cast<TFreePrintStyleFrm*>(window);
        styles->txtName->setText("名片十张");
        styles->btnSaveClick();
        return styles->result();
    });
    frm.btnSaveCardPosClick();
    const TIniFile file(folder.file("FreeStyle.ini"));
    EXPECT_EQ(file.ReadInteger("AllStyle", "nCount", 0), 1);
    EXPECT_EQ(file.ReadString("Style1", "FName", {}), "名片十张");
    // All ten positions are saved, not just the moved one. Position 10 stands in the second
    // column, so its left edge is still 381.
    EXPECT_EQ(file.ReadInteger("Style1", "FCount", 0), 10);
    EXPECT_EQ(file.ReadInteger("Style1", "TOP2", 0), 342);
    EXPECT_EQ(file.ReadInteger("Style1", "LEFT2", 0), 481);
    EXPECT_EQ(file.ReadInteger("Style1", "LEFT10", 0), 381);

    // Saving under the same name asks first and rewrites the style.
    second->move(10, 20);
    // The save script is still in charge, so the same name is entered again and the question gets
    // its default answer, Yes.
    frm.btnSaveCardPosClick();
    EXPECT_EQ(save.messages.value(0), "当前样式名称已经存在，是否覆盖？");
    EXPECT_EQ(TIniFile(folder.file("FreeStyle.ini")).ReadInteger("AllStyle", "nCount", 0), 1);
    EXPECT_EQ(TIniFile(folder.file("FreeStyle.ini")).ReadInteger("Style1", "LEFT2", 0), 10);

    Script load([](QWidget* window) {
        auto* styles = static_cast<TFreePrintStyleFrm*>(window);
        EXPECT_TRUE(styles->gpFName->isHidden());
        styles->btnSaveClick(); // nothing chosen: the list stays open
        EXPECT_EQ(styles->result(), 0);
        styles->LstStyle->setCurrentRow(0);
        styles->btnSaveClick();
        return styles->result();
    });
    // Moved away first, so that the loaded position cannot be mistaken for the one already there.
    second->move(200, 200);
    frm.btnLoadCardPosClick();
    EXPECT_EQ(second->pos(), QPoint(10, 20));
    // Loaded while the back is shown, the style moves the back panels.
    frm.RBBack->setChecked(true);
    frm.btnLoadCardPosClick();
    EXPECT_EQ(frm.Panel(2, true)->pos(), QPoint(10, 20));
    // The saved places are used as they stand, not mirrored: back 1 goes to (60, 42), where front
    // 1 was saved, and leaves its own (381, 42).
    EXPECT_EQ(frm.Panel(1, true)->pos(), QPoint(60, 42));
}

// Sections stay numbered from 1 to nCount without a gap. Deleting section 2 of four moves the last
// style into its place, so the order becomes one, four, three.
TEST_F(FreeLayout, StyleListMapsItemsToSectionsAndErasesTheRemovedLast) {
    TIniFile file(FreeStyles::FileName());
    for (const QString& name : {"one", "two", "three", "four"})
        FreeStyles::Save(file, 0, name, {QPoint(1, 2)});
    FreeStyles::Delete(file, 2);
    EXPECT_EQ(file.ReadInteger("AllStyle", "nCount", 0), 3);
    EXPECT_FALSE(file.SectionExists("Style4"));
    QStringList names;
    for (const FreeStyles::Style& style : FreeStyles::List(file))
        names << style.name;
    EXPECT_EQ(names, QStringList({"one", "four", "three"}));
    EXPECT_EQ(FreeStyles::Load(file, 2), QList<QPoint>{QPoint(1, 2)});

    // A style without a name is not listed and shifts no other style.
    file.WriteString("Style2", "FName", "");
    TFreePrintStyleFrm list(false);
    ASSERT_EQ(list.LstStyle->count(), 2);
    list.LstStyle->setCurrentRow(1);
    // With section 2 left out, the second row stands for section 3, so a row number must not be
    // used as a section number.
    EXPECT_EQ(list.ChosenSection(), 3);
}

TEST_F(FreeLayout, PositionCardReplacedFromACardFile) {
    // Another card: a 200 x 100 front with one label, written as a card file.
    QWidget owner;
    TDsnStage otherFront(&owner), otherBack(&owner), otherPage(&owner);
    otherFront.SetName("DsnStage");
    otherBack.SetName("DsnStage_Back");
    otherPage.SetName("DsnStage_PageBg");
    otherFront.SetBounds(0, 0, 200, 100);
    otherBack.SetBounds(0, 0, 200, 100);
    auto* other = new TVemtuGDILB(&owner);
    other->SetName("Other");
    other->SetParent(&otherFront);
    other->SetCaption("Other card");
    TCardDocument document;
    CardFileContent content{&owner, &otherFront, &otherBack, &otherPage, &document, {}};
    QByteArray bytes = writeCardFile(content, CardFileKind::Card);
    // The file is closed when the function returns, so the path it hands back leads to a finished
    // file.
    const auto writeFile = [this](const QString& name, const QByteArray& data) {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    // Written before the first four bytes are overwritten below, so this file stays readable.
    const QString good = writeFile("other.bvk", bytes);
    bytes[0] = char(0x20); // 5700000 little-endian: too old
    bytes[1] = char(0xF9);
    bytes[2] = char(0x56);
    bytes[3] = char(0x00);
    const QString old = writeFile("old.bvk", bytes);
    // The content refers to the document by pointer, so the next write picks up the password.
    document.OpenPassword = "pw";
    const QString locked = writeFile("locked.bvk", writeCardFile(content, CardFileKind::Card));

    TPrintFreeFrm& frm = open();
    TEditFrm editor(frm);
    // Counted from 0: this is position 2, the panel read in the checks below.
    editor.SetPosition(1);
    Script script([](QWidget* window) {
        window->show(); // reads the file handed over
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(editor.ReplaceCard(old));
    EXPECT_EQ(script.messages.value(0), "旧卡证文件格式，不支持读取！");
    EXPECT_EQ(captionOf(frm.Panel(2, false), "xLabel1_2"), "Front");

    // A card with an open password is taken only with the right password.
    QString typed;
    // Takes the dialogs over from the first script. The typed password is captured by reference,
    // so it can change between two attempts.
    Script passwords([&typed](QWidget* window) {
        if (auto* prompt = qobject_cast<TPwdReadLogoFrm*>(window)) {
            prompt->txtPwd->setText(typed);
            prompt->btnOK->click();
            // A wrong password leaves the prompt without an accepting result, so returning its
            // result cancels the replacement.
            return prompt->result();
        }
        window->show();
        return int(QDialog::Accepted);
    });
    typed = "wrong";
    EXPECT_FALSE(editor.ReplaceCard(locked)); // the prompt stays open and is cancelled
    EXPECT_EQ(passwords.messages.value(0), "密码错误！");
    EXPECT_EQ(captionOf(frm.Panel(2, false), "xLabel1_2"), "Front");
    typed = "pw";
    EXPECT_TRUE(editor.ReplaceCard(locked));
    // The new card's elements are renamed for the position that takes them: Other becomes Other_2.
    EXPECT_EQ(captionOf(frm.Panel(2, false), "Other_2"), "Other card");

    EXPECT_TRUE(editor.ReplaceCard(good));
    TFreeCardPanel* panel = frm.Panel(2, false);
    EXPECT_EQ(captionOf(panel, "Other_2"), "Other card");
    EXPECT_EQ(panel->findChild<TGraphicControl*>("xLabel1_2"), nullptr);
    // Both panels take the new card's size, and the old elements are gone from both sides.
    EXPECT_EQ(panel->size(), QSize(200, 100));
    EXPECT_EQ(frm.Panel(2, true)->size(), QSize(200, 100));
    EXPECT_EQ(frm.Panel(2, true)->findChild<TGraphicControl*>("xLabel2_2"), nullptr);
    // The editor lists the new card.
    ASSERT_EQ(editor.lstComps->topLevelItemCount(), 1);
    EXPECT_EQ(editor.lstComps->topLevelItem(0)->text(0), "Other card");
    // Replacing the card of one position leaves its neighbour as it was.
    EXPECT_EQ(captionOf(frm.Panel(1, false), "xLabel1_1"), "Front");
}

TEST_F(FreeLayout, EditorSizesInMillimetresAndLoadsRecords) {
    // The values fit 3.78 pixels a millimetre: 321 / 3.78 = 84.92 shows as 84.9, and 85.6 * 3.78 =
    // 323.57 becomes 324. The way back is not exact: 324 pixels are 85.7 mm.
    EXPECT_DOUBLE_EQ(TEditFrm::MillimetresOf(321), 84.9);
    EXPECT_EQ(TEditFrm::PixelsOfMillimetres(85.6), 324);
    // The boxes' largest values are held to the largest widget size.
    EXPECT_EQ(TEditFrm::PixelsOfMillimetres(1000000000), QWIDGETSIZE_MAX);
    EXPECT_EQ(TEditFrm::PixelsOfMillimetres(-1000000000), -QWIDGETSIZE_MAX);
    EXPECT_DOUBLE_EQ(TEditFrm::MillimetresOf(1 << 28), 71014670.9);

    addPersons(6);
    auto* table = place<TVemtuTable>(card->DsnStage, "Grid", QRect(10, 60, 130, 40));
    TableLayoutText::Layout grid = *TableLayoutText::Read(TableLayoutText::DefaultLines());
    // Gives the first cell the same key as the label, so one record fills both.
    grid.cells[0].hint = "WName";
    TStrings lines;
    lines.SetLines(TableLayoutText::Write(grid));
    table->SetLines(lines);
    front->SetHint("WName");
    auto* money = place<TVemtuGDILB>(card->DsnStage, "Money", QRect(10, 120, 150, 30));
    money->SetIsMoneyLabel(true);
    // The amount 3 is there to be kept: a record whose value is no number must not change it.
    money->SetMoneyNum(3);
    money->SetHint("WName");
    place<TVemtuQRCode>(card->DsnStage, "Qr", QRect(200, 120, 60, 60));

    TPrintFreeFrm& frm = open();
    TEditFrm editor(frm);
    editor.SetPosition(0);
    TFreeCardPanel* panel = frm.Panel(1, false);
    EXPECT_DOUBLE_EQ(editor.spWidth->value(), 84.9);
    editor.spWidth->setValue(85.6);
    EXPECT_EQ(panel->width(), 324);
    editor.spLeft->setValue(10);
    // 10 mm * 3.78 = 37.8, rounded to 38. The next check shows that the back keeps its place when
    // the front is moved.
    EXPECT_EQ(panel->x(), 38);
    EXPECT_EQ(frm.Panel(1, true)->pos(), QPoint(381, 42));
    editor.spTop->setValue(editor.spTop->maximum());
    EXPECT_EQ(panel->y(), QWIDGETSIZE_MAX);
    // Hiding applies to the whole position, both sides, unlike the change of its left edge above.
    editor.ckVisible->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(frm.Panel(1, true)->isHidden());

    // Finds and parses the table anew on each call, because loading a record rewrites its lines.
    const auto cellText = [panel] {
        auto* grid = panel->findChild<TVemtuTable*>("Grid_1");
        return TableLayoutText::Read(grid->Lines()->lines())->cells[0].text;
    };
    editor.LoadRecord(5);
    EXPECT_EQ(captionOf(panel, "xLabel1_1"), "P5");
    EXPECT_EQ(cellText(), "P5");
    EXPECT_DOUBLE_EQ(panel->findChild<TVemtuGDILB*>("Money_1")->MoneyNum(), 3); // "P5" is no number
    // The table's cells keep their keys: the next record fills them again.
    editor.LoadRecord(2);
    EXPECT_EQ(cellText(), "P2");
    // The row in the element list follows the record too, not just the panel.
    EXPECT_EQ(editor.lstComps->topLevelItem(0)->text(0), "P2");

    // The input box: a text that is no whole number loads nothing, silently.
    Script script({}, {});
    script.inputText = "12a";
    editor.XPButton1Click();
    EXPECT_EQ(captionOf(panel, "xLabel1_1"), "P2");
    EXPECT_TRUE(script.messages.size() == 1); // the input box only
    // The hook reads this text when the box appears, so the same script can answer the second
    // request differently.
    script.inputText = "6";
    editor.XPButton1Click();
    EXPECT_EQ(captionOf(panel, "xLabel1_1"), "P6");

    // A typed value goes into the chosen element: a label's caption, a QR code's content, a
    // money label's amount.
    const auto typeInto = [&editor](const QString& name, const QString& text) {
        for (int row = 0; row < editor.lstComps->topLevelItemCount(); ++row)
            if (editor.lstComps->topLevelItem(row)->text(2) == name)
                editor.SelectRow(row);
        editor.txtValue->setText(text);
        editor.ApplyValue();
    };
    typeInto("xLabel1_1", "Typed");
    EXPECT_EQ(captionOf(panel, "xLabel1_1"), "Typed");
    typeInto("Qr_1", "Typed code");
    EXPECT_EQ(panel->findChild<TVemtuQRCode*>("Qr_1")->Code(), "Typed code");
    typeInto("Money_1", "12.5");
    EXPECT_DOUBLE_EQ(panel->findChild<TVemtuGDILB*>("Money_1")->MoneyNum(), 12.5);
}

TEST_F(FreeLayout, EditorReplacesThePhotoByTheRecordsAndClearsItForARecordWithout) {
    addPersons(2);
    const QByteArray png = filledPicture("PNG", Qt::red, QSize(6, 8));
    SharedConnection().exec("UPDATE MainData SET WPhoto = ? WHERE WName = 'P1'", {png});
    auto* photo = place<TVemtuGDIImage>(card->DsnStage, "Photo", QRect(200, 10, 60, 80));
    // The card starts with a blue picture, so both outcomes differ from it: the red one of record
    // 1 and the empty one of record 2.
    photo->SetPicStream(filledPicture("PNG", Qt::blue, QSize(6, 8)));
    photo->SetHint("WPhoto");

    TPrintFreeFrm& frm = open();
    TEditFrm editor(frm);
    editor.SetPosition(0);
    auto* copy = frm.Panel(1, false)->findChild<TVemtuGDIImage*>("Photo_1");
    ASSERT_NE(copy, nullptr);
    editor.LoadRecord(1);
    // The element holds the very bytes of the database, not a picture encoded again.
    EXPECT_EQ(copy->PicStream(), png);
    editor.LoadRecord(2);
    // A record without a photo must clear the element, or it would go on showing the person loaded
    // before.
    EXPECT_TRUE(copy->PicStream().isEmpty());
    EXPECT_TRUE(copy->Picture()->Empty());
    EXPECT_TRUE(editor.imgPhoto->pixmap().isNull());
}

TEST_F(FreeLayout, EditorTakesNoRecordPhotoDecodingBeyondThePictureLimit) {
    addPersons(1);
    auto* photo = place<TVemtuGDIImage>(card->DsnStage, "Photo", QRect(200, 10, 60, 80));
    photo->SetHint("WPhoto");
    TPrintFreeFrm& frm = open();
    TEditFrm editor(frm);
    editor.SetPosition(0);
    auto* copy = frm.Panel(1, false)->findChild<TVemtuGDIImage*>("Photo_1");
    ASSERT_NE(copy, nullptr);
    // With the decoders' own limits lifted, a refusal has to come from the picture limit itself.
    const UnlimitedDecoders unlimited;
    for (const auto& [picture, bytes] : picturesBeyondTheLimit()) {
        // There is one record, so the update needs no condition. Each picture replaces the one
        // before it.
        SharedConnection().exec("UPDATE MainData SET WPhoto = ?", {bytes});
        editor.LoadRecord(1);
        EXPECT_TRUE(copy->PicStream().isEmpty()) << picture;
        EXPECT_TRUE(editor.imgPhoto->pixmap().isNull()) << picture;
    }
}

// Pages record their pictures.
class KeptPages : public TPagePictureTarget {
public:
    explicit KeptPages(QSize page) : TPagePictureTarget(page, 1, QImage::Format_RGB32) {}
    bool EndPage(const TPageEnd& end) override {
        ends << end;
        // Painting must end before the picture is copied. The copy is a deep one, so the page that
        // follows cannot change it.
        painter_.end();
        pictures << picture_.copy();
        // The last page has no successor, so no new picture is begun after it.
        if (!end.last)
            freshPicture();
        return true;
    }
    QList<TPageEnd> ends;
    QList<QImage> pictures;
};

// Each row of the editor's element list carries the image of its kind: texts share one,
// codes one, pictures one; a table and a line have their own.
TEST_F(FreeLayout, EditorListMarksEachKindWithItsImage) {
    place<TQZFLabel>(card->DsnStage, "Word", QRect(10, 40, 50, 20));
    place<TVemtuGDIBarCode>(card->DsnStage, "Bars", QRect(10, 60, 80, 30));
    place<TVemtuQRCode>(card->DsnStage, "Qr", QRect(100, 60, 40, 40));
    place<TVemtuGDIImage>(card->DsnStage, "Photo", QRect(150, 60, 40, 50));
    place<TVemtuTable>(card->DsnStage, "Grid", QRect(10, 110, 130, 40));
    place<TVemtuLine>(card->DsnStage, "Rule", QRect(10, 160, 100, 5));
    TPrintFreeFrm& frm = open();
    TEditFrm editor(frm);
    editor.SetPosition(0);
    QHash<QString, QImage> images;
    for (int row = 0; row < editor.lstComps->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = editor.lstComps->topLevelItem(row);
        // Cuts off the position number: Word_1 becomes Word.
        const QString name = item->text(2).section('_', 0, 0);
        images[name] = item->icon(0).pixmap(16, 16).toImage();
        EXPECT_FALSE(images[name].isNull()) << name.toStdString();
    }
    // Six elements placed here and the front label of the fixture.
    ASSERT_EQ(images.size(), 7);
    EXPECT_EQ(images["Word"], images["xLabel1"]);
    EXPECT_EQ(images["Qr"], images["Bars"]);
    // One element for each image, so comparing every pair proves the five images distinct.
    const QList<QImage> kinds = {images["Word"], images["Bars"], images["Photo"], images["Grid"],
                                 images["Rule"]};
    for (int i = 0; i < kinds.size(); ++i)
        for (int j = i + 1; j < kinds.size(); ++j)
            EXPECT_NE(kinds[i], kinds[j]) << i << " " << j;
}

TEST_F(FreeLayout, OutputPagesHoldEachPositionWhereTheLayoutPutsIt) {
    card->DsnStage->SetColor(Colors::clRed);
    card->DsnStage_Back->SetColor(Colors::clBlue);
    // Matters further down, where the sheets are filled with serial numbers.
    front->SetHint("SerialNo");
    TPrintFreeFrm& frm = open();
    frm.RGBodyLine->SetItemIndex(clFrame);
    frm.Panel(2, false)->move(500, 700);
    frm.Panel(3, false)->hide();
    {
        KeptPages pages(frm.PageSize());
        ASSERT_EQ(frm.RunPages(pages, {}).pages, 1);
        const QImage& page = pages.pictures[0];
        // Front 1 covers x from 60 to 380 and y from 42 to 245, so (200, 140) lies inside it. The
        // point (600, 800) lies inside position 2 at its new place, (500, 700).
        EXPECT_EQ(page.pixel(200, 140), qRgb(255, 0, 0));
        EXPECT_EQ(page.pixel(600, 800), qRgb(255, 0, 0));
        EXPECT_EQ(page.pixel(450, 140), qRgb(255, 255, 255)); // where position 2 stood
        EXPECT_EQ(page.pixel(200, 340), qRgb(255, 255, 255)); // position 3 is hidden
        EXPECT_EQ(page.pixel(60, 100), qRgb(0, 0, 0));        // the frame's left edge
    }
    // Double-sided: the front page, then the back page with the backs where they stand.
    frm.ckDoubleSide->setChecked(true);
    {
        KeptPages pages(frm.PageSize());
        ASSERT_EQ(frm.RunPages(pages, {}).pages, 2);
        // The backs are mirrored, so this point belongs to back 2, at (60, 42). Moving front 2 has
        // not moved it.
        EXPECT_EQ(pages.pictures[1].pixel(200, 140), qRgb(0, 0, 255));
        EXPECT_TRUE(pages.ends[1].last);
        KeptPages backOnly(frm.PageSize());
        EXPECT_EQ(frm.RunPages(backOnly, {2, 2}).pages, 1);
        // A page printed from a range keeps its number in the whole run: the only page here is
        // still page 2.
        EXPECT_EQ(backOnly.ends[0].page, 2);
        EXPECT_EQ(backOnly.pictures[0].pixel(200, 140), qRgb(0, 0, 255));
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.file("sheets.pdf"));
    {
        const ShippedEnglish english(folder);
        // The run has two pages, so a range of 3 to 3 selects none and ends with an error instead
        // of an empty file.
        EXPECT_EQ(frm.PrintFreeLayoutTo(pdf, {3, 3}, false).error, "There is no page to print.");
    }
    EXPECT_EQ(frm.PrintFreeLayoutTo(pdf, {}, false).pages, 2);
    EXPECT_GT(QFileInfo(folder.file("sheets.pdf")).size(), 0);
    const QString prefix = folder.file("card");
    EXPECT_TRUE(frm.PrintFreeLayoutToFiles(prefix, 1, frm.PageSize(), 24, false, false).Succeeded());
    EXPECT_TRUE(QFile::exists(prefix + "_1.jpg"));
    EXPECT_TRUE(QFile::exists(prefix + "_2.jpg"));

    // Serial numbers: 25 cards on 10 positions make three sheets; the third holds five.
    dialog.spSerialEndNo->setValue(25);
    frm.RGPrintType->SetItemIndex(1);
    frm.ckDoubleSide->setChecked(false);
    // Shown again so that ten positions take numbers, as the sheet count below requires.
    frm.Panel(3, false)->show();
    EXPECT_EQ(frm.PageCount(), 3);
    KeptPages sheets(frm.PageSize());
    EXPECT_EQ(frm.RunPages(sheets, {}).pages, 3);
    // The panels keep the values of the last sheet, which holds 21 to 25.
    EXPECT_EQ(captionOf(frm.Panel(5, false), "xLabel1_5"), "25");
    EXPECT_EQ(sheets.pictures[2].pixel(200, 140), qRgb(255, 0, 0));
    // This point lies in the second column and third row, which is position 6: filled on the first
    // sheet, empty on the third.
    EXPECT_EQ(sheets.pictures[0].pixel(500, 550), qRgb(255, 0, 0));
    EXPECT_EQ(sheets.pictures[2].pixel(500, 550), qRgb(255, 255, 255)); // positions 6 ... 10 stay empty
    // Excluded endings: 5, 15 and 25 are skipped.
    dialog.txtNoNum->setText("5");
    EXPECT_EQ(frm.PrintFreeLayoutToFiles(folder.file("skip"), 1, frm.PageSize(), 24, false, false).pages, 3);
    // The count still means 25 cards: 1 to 28 without 5, 15 and 25 are 25 numbers, so the last is
    // 28 and three sheets remain.
    EXPECT_EQ(captionOf(frm.Panel(5, false), "xLabel1_5"), "28");
    dialog.txtNoNum->setText("0,1，2;3 4 5 6 7 8 9"); // no number is left: no blank sheets
    EXPECT_EQ(frm.PageCount(), 0);
    EXPECT_EQ(frm.PrintFreeLayoutToFiles(folder.file("none"), 1, frm.PageSize(), 24, false, false).pages, 0);
    dialog.txtNoNum->clear();
    frm.ckDoubleSide->setChecked(true);
    // Three sheets with two sides each.
    EXPECT_EQ(frm.PageCount(), 6);
}

TEST_F(FreeLayout, FreePrintButtonOpensTheWindow) {
    int opened = 0;
    Script script([&opened](QWidget* window) {
        if (auto* frm = qobject_cast<TPrintFreeFrm*>(window)) {
            ++opened;
            // The global pointer leads to the window while it is open and is null again once the
            // button's handler has returned.
            EXPECT_EQ(PrintFreeFrm, frm);
            EXPECT_NE(frm->Panel(10, false), nullptr);
        }
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(dialog.btnOKFreePrint->isHidden());
    dialog.btnOKFreePrint->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PrintFreeFrm, nullptr);
}

TEST_F(FreeLayout, PreviewOfRecordsFillsEachSheetAnew) {
    PersonDatabase(folder.path()).prepareAtStartup();
    front->SetHint("WName");
    TPrintFreeFrm& frm = open();
    frm.RGPrintType->SetItemIndex(2);
    {
        // Any window that opens here is a failure: without records the command must stop at its
        // message.
        Script script([](QWidget*) {
            ADD_FAILURE() << "no preview without records";
            return 0;
        });
        frm.btnPrintClick();
        EXPECT_EQ(script.messages, QStringList{"没有要打印的记录！"});
    }
    addPersons(12);
    int pages = 0;
    Script script([&pages](QWidget* window) {
        auto* preview = qobject_cast<TPrintFrm*>(window);
        // Set to -1 for a window that is no preview, so the check below tells that apart from a
        // wrong page count.
        pages = preview ? preview->PageCount() : -1;
        if (preview) {
            preview->btnLastClick();
            preview->ImgPage->Picture(); // draws the second sheet
        }
        return int(QDialog::Accepted);
    });
    frm.btnPrintClick();
    // Twelve records on ten positions: the second sheet holds P11 and P12 on positions 1 and 2.
    EXPECT_EQ(pages, 2);
    // The positions keep the values of the sheet drawn last.
    EXPECT_EQ(captionOf(frm.Panel(2, false), "xLabel1_2"), "P12");
}

// Many positions scroll in the editor's position choice; the rest of the editor stays on
// the screen.
TEST_F(FreeLayout, ManyPositionsLeaveTheEditorOnTheScreen) {
    card->DsnStage->SetWidth(36); // 200 cards on the paper
    card->DsnStage->SetHeight(24);
    dialog.spColumn->setValue(20);
    dialog.spQtyPerCol->setValue(10);
    {
        TEditFrm editor(open());
        EXPECT_LT(editor.sizeHint().height(), 800);
        // Counted from 0, while the caption counts from 1.
        editor.SetPosition(199);
        EXPECT_EQ(editor.pnlCardNo->text(), QStringLiteral("第 200 张"));
    }
    // The first editor is gone by now, since the next open() frees the layout it was built on.
    dialog.spColumn->setValue(2);
    dialog.spQtyPerCol->setValue(1);
    TEditFrm few(open());
    auto* choice = few.findChild<QScrollArea*>("ScrollCardNo");
    ASSERT_NE(choice, nullptr);
    // With two positions nothing has to scroll: the area is at least as tall as the choice inside
    // it.
    EXPECT_GE(choice->height(), few.RGCardNo->sizeHint().height());
}

// The free layout starts with the positions on the paper only, after the print dialog has
// named the row that lies off it; when no card fits, the free layout does not open.
TEST_F(FreeLayout, OnlyThePositionsOnThePaperAreOffered) {
    // On the scale by which 160 gives 60 pixels, the gap is 60 as well, so the fifth row begins at
    // 4 * (204 + 60) = 1056 and ends at 1260.
    dialog.spTop_Bottom->setValue(159); // the fifth row below the paper
    dialog.spTopMargin->setValue(0);
    // Stays -1 unless the window opens, which tells a window without positions from no window at
    // all.
    int positions = -1;
    {
        Script script([&positions](QWidget* window) {
            if (auto* free = qobject_cast<TPrintFreeFrm*>(window)) {
                positions = 0;
                // A position may be counted and still have no panel; null adds nothing to the sum.
                for (int n = 1; n <= free->PositionCount(); ++n)
                    positions += free->Panel(n, false) ? 1 : 0;
            }
            return int(QDialog::Rejected);
        });
        dialog.btnOKFreePrint->click();
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].contains("第 5 行超出了纸张")) << script.messages[0].toStdString();
    }
    // Two columns of four rows are left.
    EXPECT_EQ(positions, 8);

    dialog.spTopMargin->setValue(3000);
    positions = -1;
    // Any window at all would set the value to 0, so the final -1 shows that the message was the
    // only thing that appeared.
    Script refused([&positions](QWidget*) {
        positions = 0;
        return int(QDialog::Rejected);
    });
    dialog.btnOKFreePrint->click();
    EXPECT_EQ(refused.messages.size(), 1);
    EXPECT_EQ(positions, -1);
}
