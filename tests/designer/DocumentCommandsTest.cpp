/*
 * Drives the card designer's document commands through a real main window and checks what they
 * leave on the stages, in the card files and in the window's controls. Commands enter by three
 * routes: direct calls on DocumentCommands, the function table returned by EntryPoints(), and the
 * window's own actions and buttons. Dialogs are answered by the test, either from a
 * ScriptedDialogs list or by a hook that fills in the dialog's widgets and returns a result. The
 * table, the hook and the screen source are shared across tests, so whatever a test replaces has
 * to be put back. Tests that reopen a file close the card and flush deferred deletes first, so
 * that no earlier window is counted.
 */
#include "designer/DocumentCommands.h"
#include "TestSupport.h"
#include "cardfile/CardFile.h"
#include "designer/CardTplFrm.h"
#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuLine.h"
#include "platform/CommonDialogs.h"
#include "platform/DsnStage.h"
#include "platform/Graphics.h"
#include "platform/ScreenGrab.h"
#include "seal/Form_DES.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A shown main window with the document commands connected, in a program folder of its own.
class DocumentCommandsTest : public ::testing::Test {
protected:
    // Order matters: showing the window and processing its events before Connect() lets the first
    // activation pass while the table is still empty. Each test therefore starts with no card and
    // makes its own; connecting earlier could add a card that the window and tab counts do not
    // expect.
    void SetUp() override {
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents(); // the first activation, with no new-card command yet
        DocumentCommands::Connect();
    }
    // The table outlives the fixture, so it is replaced with an empty one. This also drops
    // functions a test has put in, such as a WriteTemplate lambda that refers to locals of a
    // finished test body.
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    // No event loop runs between the statements of a test, so deleteLater() requests stay queued
    // until they are sent here. Without this a closed card would still appear among the subwindows
    // and tabs.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Searches the front stage at any depth and nothing else; a line on the back or on the page
    // background is not found.
    QList<TVemtuLine*> lines(TChildFrm& card) const { return card.DsnStage->findChildren<TVemtuLine*>(); }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window may still use the folder while closing.
    TempProgramFolder folder;
    TMainFrm frm;
};

} // namespace

// A round trip through the file: geometry, pen and password are set to values unlike the defaults,
// saved, and read back into a new window. The old window is closed and deleted first, so the
// values compared at the end can come from nowhere but the file.
TEST_F(DocumentCommandsTest, DesignedCardIsSavedClosedAndReopenedUnchanged) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    ASSERT_EQ(lines(card).size(), 1);
    TVemtuLine* line = lines(card).first();
    // Four different numbers, so that a swap of position and size or of width and height in the
    // file format would be noticed.
    line->SetBounds(12, 34, 56, 7);
    line->SetPenWidth(3);
    card.SetElementLocked(line, false);
    card.OpenPassword = "secret";

    const QString path = folder.file("staff.bvk");
    {
        // The new card has no file name, so SaveCard asks for one and receives this path. The
        // block ends the script before the password hook is installed.
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    EXPECT_EQ(card.Caption(), "staff.bvk");
    EXPECT_FALSE(card.Modified);
    EXPECT_TRUE(QFile::exists(path));
    card.close();
    flushDeletes();
    ASSERT_TRUE(frm.MdiArea()->subWindowList().isEmpty());

    // The open password is asked with the card out of sight; the right answer shows it
    // and gives read-only access.
    int prompts = 0;
    // The hook works the password window's own edit field and button, so the typed text passes
    // through the dialog's real OK handling before the result is returned. It also looks at the
    // MDI area from inside the prompt, the one moment when the card exists but must still be
    // hidden.
    Dialogs::setHook([&](const Dialogs::Request& request) {
        ++prompts;
        const QList<QMdiSubWindow*> opening = frm.MdiArea()->subWindowList();
        EXPECT_TRUE(opening.size() == 1 && qobject_cast<TChildFrm*>(opening.first())->ScrollBox->isHidden());
        request.window->findChild<QLineEdit*>("txtPwd")->setText("secret");
        request.window->findChild<QPushButton*>("btnOK")->click();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    DocumentCommands::OpenCardFile(path);
    // The hook refers to the local prompts by reference, so it must be gone before the test
    // returns.
    Dialogs::setHook({});
    EXPECT_EQ(prompts, 1);
    const QList<QMdiSubWindow*> windows = frm.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto& reopened = *qobject_cast<TChildFrm*>(windows.first());
    ASSERT_EQ(lines(reopened).size(), 1);
    TVemtuLine* read = lines(reopened).first();
    EXPECT_EQ(read->BoundsRect(), QRect(12, 34, 56, 7));
    EXPECT_EQ(read->PenWidth(), 3);
    EXPECT_TRUE(reopened.IsElementLocked(read));
    EXPECT_FALSE(reopened.ScrollBox->isHidden());
    EXPECT_EQ(reopened.AccessMode, 1);
    // After reading, the card holds a derived form of the password and not the text typed at
    // design time; code that compares passwords must not expect "secret" here.
    EXPECT_TRUE(reopened.OpenPassword.startsWith("$pbkdf2"));
}

// A card opened with only its open password takes no change, whether the command comes
// from a menu item, a toolbar button, the status-bar link or the entry point itself.
TEST_F(DocumentCommandsTest, AReadOnlyCardRefusesEveryChangingCommandFromEveryControl) {
    // The card is saved with an open password and reopened with it, which gives AccessMode 1.
    // Position, stage size and element list are recorded, the changing commands are fired, and
    // everything recorded must still match.
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    card.OpenPassword = "secret";
    const QString path = folder.file("locked.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    card.close();
    flushDeletes();
    Dialogs::setHook([](const Dialogs::Request& request) {
        request.window->findChild<QLineEdit*>("txtPwd")->setText("secret");
        request.window->findChild<QPushButton*>("btnOK")->click();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    DocumentCommands::OpenCardFile(path);
    Dialogs::setHook({});
    auto& readOnly = *qobject_cast<TChildFrm*>(frm.MdiArea()->subWindowList().value(0));
    ASSERT_EQ(readOnly.AccessMode, 1);
    ASSERT_EQ(lines(readOnly).size(), 1);
    TVemtuLine* line = lines(readOnly).first();
    // Recorded before any command runs; a later comparison with live values would prove nothing.
    const QRect bounds = line->BoundsRect();
    const QSize size = readOnly.DsnStage->size();
    readOnly.DesignForm->Select(line);
    EXPECT_FALSE(frm.lbCardSize_Set->isEnabled());

    // Every request is counted and accepted, with a usable path and the colour red. A command that
    // slipped past the read-only check would thus both raise the count and carry out a visible
    // change, instead of stopping at a cancelled dialog.
    int asked = 0;
    Dialogs::setHook([&](const Dialogs::Request&) {
        ++asked;
        return Dialogs::Answer{QDialog::Accepted, true, path, QColor(Qt::red)};
    });
    // The click lands on a disabled link and should have no effect. The calls after it go round
    // the controls altogether, so the entry points have to refuse by themselves and cannot rely on
    // disabled buttons.
    QTest::mouseClick(frm.lbCardSize_Set, Qt::LeftButton);
    EntryPoints().CardSize();
    EntryPoints().PasswordSetting();
    EntryPoints().ScreenCapture();
    for (const char* name : {"acFont", "acColor", "acFWidth", "acSameSizeAsCard", "acRightByCard", "AcCopy",
                             "AcFront", "acLockSigle"})
        EntryPoints().EditSelection(name);
    for (const char* name : {"MInsertLine", "MInsertVemtuShape", "acCopyAllFromSide", "asInsertPsd"})
        EntryPoints().Insert(name);
    Dialogs::setHook({});

    // Zero requests means that the refusal comes before a dialog opens, not after the user has
    // filled one in.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(readOnly.DsnStage->size(), size);
    // Compares pointers, so it catches an inserted or removed element and also one that was
    // replaced by an equal copy.
    ASSERT_EQ(readOnly.DsnStage->Elements(), QList<TGraphicControl*>({line}));
    EXPECT_EQ(line->BoundsRect(), bounds);
    // The hook offered red, so a pen that is still black shows that the colour command did not
    // reach the line.
    EXPECT_EQ(line->Pen()->Color(), Colors::clBlack);
    EXPECT_FALSE(readOnly.IsElementLocked(line));
    EXPECT_TRUE(readOnly.DsnStage_Back->Elements().isEmpty());
    EXPECT_FALSE(readOnly.Modified);
    EXPECT_FALSE(frm.acUndo->isEnabled());
}

// Every insertion is an undo step of its own, the line and the masked picture too: undo
// takes back one element at a time and redo brings each back.
TEST_F(DocumentCommandsTest, ChangesAreUndoneAndRedone) {
    // Four insertions are undone to an empty stage and redone to a full one, checking the element
    // count after each step and the enabled state of both actions at the two ends of the history.
    TChildFrm& card = *NewBlankCard(frm);
    EXPECT_FALSE(frm.acUndo->isEnabled());
    const QStringList commands = {"MInsertVemtuShape", "MInsertLine", "MInsertMaskPic", "MInsertVemtuShape"};
    // Any dialog an insertion opens is cancelled, yet the count below still expects one element
    // per command: a cancelled dialog must not cancel the insertion.
    Dialogs::setHook([](const Dialogs::Request&) {
        return Dialogs::Answer{Dialogs::IDCANCEL, false, {}, {}};
    });
    for (const QString& command : commands)
        EntryPoints().Insert(command);
    Dialogs::setHook({});
    ASSERT_EQ(card.DsnStage->Elements().size(), commands.size());
    EXPECT_TRUE(frm.acUndo->isEnabled());

    // With four commands, left runs 3, 2, 1, 0 and is the count expected after each undo. The
    // index type has to be signed, since the loop ends when left reaches -1.
    for (qsizetype left = commands.size() - 1; left >= 0; --left) {
        frm.acUndo->trigger();
        EXPECT_EQ(card.DsnStage->Elements().size(), left) << "undo before " << commands[left].toStdString();
    }
    EXPECT_FALSE(frm.acUndo->isEnabled());
    EXPECT_TRUE(frm.acRedo->isEnabled());
    // The mirror of the undo loop: shown runs from 1 to 4, and commands[shown - 1] names the
    // insertion just brought back.
    for (qsizetype shown = 1; shown <= commands.size(); ++shown) {
        frm.acRedo->trigger();
        EXPECT_EQ(card.DsnStage->Elements().size(), shown) << "redo of " << commands[shown - 1].toStdString();
    }
    EXPECT_FALSE(frm.acRedo->isEnabled());
}

// A run of arrow-key moves is one undo step, and so is a mouse drag: undo takes back the
// move alone, and redo brings it back.
TEST_F(DocumentCommandsTest, ArrowMovesAndDragsAreUndoneAsStepsOfTheirOwn) {
    // Two shapes are inserted so that undoing a move can be told apart from undoing an insertion:
    // the count has to stay at 2 while the position changes. One shape is moved by keys and then
    // by mouse, which must give two separate steps.
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertVemtuShape");
    EntryPoints().Insert("MInsertVemtuShape");
    ASSERT_EQ(card.DsnStage->Elements().size(), 2);
    const QString name = card.DsnStage->Elements().first()->Name();
    // Finds the shape by name each time, so that no element pointer has to stay valid across an
    // undo or redo.
    const auto moved = [&] {
        for (TGraphicControl* e : card.DsnStage->Elements())
            if (e->Name() == name)
                return e;
        // The cast gives both returns the same type; a plain nullptr would make the lambda's
        // return type ambiguous and fail to compile.
        return static_cast<TGraphicControl*>(nullptr);
    };
    const QPoint start = moved()->pos();
    card.DesignForm->Select(moved());
    // The design surface's cover over the stage, which takes the keys and the mouse.
    const auto surface = [&] {
        return card.DsnStage->childAt(card.DsnStage->width() - 2, card.DsnStage->height() - 2);
    };
    QWidget* cover = surface();
    ASSERT_NE(cover, nullptr);
    const int grid = card.DesignForm->GridSize();
    // Ctrl with an arrow moves by one grid step and a plain arrow by one pixel. With a grid of 8,
    // three steps right and one down would give an offset of (24, 1). The mix of the two kinds
    // still belongs to one run, as the single undo below shows.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(cover, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(cover, Qt::Key_Down);
    const QPoint afterKeys = start + QPoint(3 * grid, 1);
    ASSERT_EQ(moved()->pos(), afterKeys);

    frm.acUndo->trigger();
    EXPECT_EQ(moved()->pos(), start) << "the whole run is one step";
    EXPECT_EQ(card.DsnStage->Elements().size(), 2) << "the insertion before it stays";
    frm.acRedo->trigger();
    EXPECT_EQ(moved()->pos(), afterKeys);

    // The shape is selected anew after the redo, since the drag has to act on the element that is
    // on the stage now.
    card.DesignForm->Select(moved());
    cover = surface();
    // The grab point is relative to the cover, which is why the shape's position is added to the
    // small offset inside the shape.
    const QPoint grab = moved()->pos() + QPoint(4, 4); // clear of the second shape
    // Whole grid steps in both directions, so the distance the shape moves is expected to equal
    // the mouse travel exactly.
    const QPoint drag(3 * grid, 2 * grid);
    QTest::mousePress(cover, Qt::LeftButton, {}, grab);
    QTest::mouseMove(cover, grab + drag);
    QTest::mouseRelease(cover, Qt::LeftButton, {}, grab + drag);
    ASSERT_EQ(moved()->pos(), afterKeys + drag);
    // The first undo takes back the drag and the second the key run. Had the two been merged into
    // one step, the first would already land on start.
    frm.acUndo->trigger();
    EXPECT_EQ(moved()->pos(), afterKeys);
    frm.acUndo->trigger();
    EXPECT_EQ(moved()->pos(), start);
    EXPECT_EQ(card.DsnStage->Elements().size(), 2);
}

TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheCardModified) {
    TChildFrm& card = *NewBlankCard(frm);
    // A folder stands where the file should go, so writing fails even for root.
    const QString path = folder.file("card.bvk");
    ASSERT_TRUE(QDir().mkpath(path));
    // With a file name set, SaveCard writes without asking for one, so the single dialog counted
    // below must be the error message.
    card.FileName = path;
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}}); // the save error message
        EXPECT_FALSE(DocumentCommands::SaveCard(card));
        EXPECT_EQ(dialogs.requests().size(), 1);
    }
    EXPECT_TRUE(card.Modified);
    // The caption would change to the file's name after a successful save; the old one shows that
    // the name is not adopted when writing fails.
    EXPECT_EQ(card.Caption(), "NewCard1");
}

// The menu is built from the elements of the side in view, in order of insertion here, with a
// check mark on the selected one. Triggering an item has to replace the selection, not add to it.
TEST_F(DocumentCommandsTest, ElementListOffersTheCurrentSidesElementsAndSelectsTheChosenOne) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    EntryPoints().Insert("MInsertVemtuShape");
    EntryPoints().EditSelection("btnShowCompLst");
    const QList<QAction*> items = frm.PopMenuCompLst->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "xLine1");
    EXPECT_TRUE(items[1]->isChecked()); // the shape was inserted last and is selected
    // Hidden before the item is triggered, so that the selection change comes from the action
    // itself and not from a menu still open.
    frm.PopMenuCompLst->hide();
    items[0]->trigger();
    ASSERT_EQ(card.DesignForm->Selection().size(), 1);
    EXPECT_EQ(card.DesignForm->FirstSelected()->objectName(), "xLine1");
}

// The Font command changes the font of each selected element and keeps each one's colour:
// the font dialog offers no colour; the Colour command is the one that sets it.
TEST_F(DocumentCommandsTest, TheFontCommandKeepsEachElementsColour) {
    // Colours are written blue-green-red in TColor, so 0x0000FF is red and 0x00FF00 is green,
    // while QColor takes red, green, blue. The chosen QColor(0, 0, 255) therefore reads back as
    // TColor 0xFF0000.
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertVemtuShape");
    EntryPoints().Insert("MInsertVemtuShape");
    const QList<TGraphicControl*> shapes = card.DsnStage->Elements();
    ASSERT_EQ(shapes.size(), 2);
    shapes[0]->Font()->SetColor(0x0000FF);
    shapes[1]->Font()->SetColor(0x00FF00);
    card.DesignForm->SelectComponents({shapes[0], shapes[1]});
    QFont chosen("Noto Serif CJK SC");
    chosen.setPointSize(23);
    // Holds a font and a blue colour ready for the dialogs. A Font command that took the colour as
    // well would turn both shapes blue, and the red and green expected below would be lost.
    const FontAndColourChoice choice(chosen, QColor(0, 0, 255));
    frm.acFont->trigger();
    for (const auto& [shape, colour] :
         {std::pair{shapes[0], TColor(0x0000FF)}, {shapes[1], TColor(0x00FF00)}}) {
        EXPECT_EQ(shape->Font()->Name(), "Noto Serif CJK SC");
        EXPECT_EQ(shape->Font()->Size(), 23);
        EXPECT_EQ(shape->Font()->Color(), colour);
    }
    // Once the Colour command has made both shapes blue, a second Font command must leave them
    // blue: it keeps the present colour and does not bring back an earlier one.
    frm.acColor->trigger();
    frm.acFont->trigger();
    for (TGraphicControl* shape : shapes)
        EXPECT_EQ(shape->Font()->Color(), TColor(0xFF0000));
}

// The line is saved and the shape is not, so the file and the stage differ by one element. After
// the question is answered with Yes, the stage must hold what the file holds, the line alone.
TEST_F(DocumentCommandsTest, RestoreRevertsToTheSavedFile) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    card.FileName = folder.file("saved.bvk");
    ASSERT_TRUE(DocumentCommands::SaveCard(card));
    EntryPoints().Insert("MInsertVemtuShape");
    ASSERT_EQ(card.DsnStage->Elements().size(), 2);
    ScriptedDialogs dialogs({{Dialogs::IDYES, true, {}, {}}});
    EntryPoints().RestoreCard();
    ASSERT_EQ(card.DsnStage->Elements().size(), 1);
    EXPECT_EQ(card.DsnStage->Elements().first()->Name(), "xLine1");
}

// Makes a template out of a blank card, then creates a card from it through the New Card dialog.
// The result must count as new work: modified, and without a file name, so that saving cannot
// write over the template.
TEST_F(DocumentCommandsTest, NewCardFromTheBlankTemplateIsAnEmptyModifiedCard) {
    {
        TChildFrm& source = *NewBlankCard(frm);
        ASSERT_TRUE(saveCardFile(folder.file("Blank.dft"), DocumentCommands::ContentOf(source),
                                 CardFileKind::Template));
        // Marked as unmodified so that close() has no changes to ask about; no dialog answers are
        // set up at this point.
        source.Modified = false;
        source.close();
        flushDeletes();
    }
    Dialogs::setHook([](const Dialogs::Request& request) {
        auto* tree = request.window->findChild<QTreeWidget*>("TreeView1");
        // The entry is picked by its exact label in the tree, so the test depends on that text
        // staying as it is. The hook then clicks the dialog's own OK button to have the choice
        // taken up.
        const QList<QTreeWidgetItem*> blank = tree->findItems(QStringLiteral("空白证卡"), Qt::MatchExactly);
        tree->setCurrentItem(blank.value(0));
        request.window->findChild<QPushButton*>("btnOK")->click();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    EntryPoints().NewCard();
    Dialogs::setHook({});
    TChildFrm* card = frm.ActiveDocument();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->DsnStage->Elements().isEmpty());
    EXPECT_EQ(QSize(card->DsnStage->Width(), card->DsnStage->Height()), QSize(336, 208));
    EXPECT_TRUE(card->Modified);
    EXPECT_TRUE(card->FileName.isEmpty());
    // The numbering goes on: the source card was NewCard1, and its number is not used again
    // although it has been closed.
    EXPECT_EQ(card->Caption(), "NewCard2");
}

TEST_F(DocumentCommandsTest, ZoomBoxTakesTypedValuesAsTyped) {
    TChildFrm& card = *NewBlankCard(frm);
    QLineEdit* box = frm.cobZoom->lineEdit();
    // A widget receives the keyboard focus only in the active window, so the main window is made
    // active before setFocus().
    QApplication::setActiveWindow(&frm);
    box->setFocus();
    // The cases depend on their order. 30 is accepted; 20 is refused and leaves the zoom at 30
    // from the case before; 35 is taken as it is, not rounded to a listed step; 150 is accepted.
    for (const auto& [typed, zoom] : {std::pair{"30", 30}, {"20", 30}, {"35", 35}, {"150", 150}}) {
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(card.Zoom, zoom) << typed;
    }
}

// The dialog is rejected on purpose: the return to the front side must happen even when no new
// size is chosen. Button, CurrentSide and LimitControl are checked together because they have to
// agree on the side being edited.
TEST_F(DocumentCommandsTest, CardSizeFromThePageBackgroundReturnsTheDesignerToTheFront) {
    TChildFrm& card = *NewBlankCard(frm);
    frm.RBPageBg->click();
    ASSERT_EQ(card.DesignForm->LimitControl(), card.DsnStage_PageBg);
    ScriptedDialogs dialogs({{QDialog::Rejected, false, {}, {}}});
    frm.AcCardSize->trigger();
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(frm.RBFront->isChecked());
    EXPECT_EQ(card.CurrentSide, 1);
    EXPECT_EQ(card.DesignForm->LimitControl(), card.DsnStage);
    EXPECT_EQ(card.DsnStage_PageBg->Height(), 0);
}

TEST_F(DocumentCommandsTest, UndoAndRedoWithoutADocumentDisableOnlyThemselves) {
    for (QAction* command : {frm.acUndo, frm.acRedo}) {
        // Both actions are enabled again in each round, since the round before left one of them
        // disabled. With no document open, the triggered action has to switch itself off and leave
        // the other alone.
        frm.acUndo->setEnabled(true);
        frm.acRedo->setEnabled(true);
        command->trigger();
        EXPECT_FALSE(command->isEnabled());
        EXPECT_TRUE((command == frm.acUndo ? frm.acRedo : frm.acUndo)->isEnabled());
    }
}

// Runs Save and Save As against a disk without room. Neither the card's own file nor the existing
// target of Save As may lose its content, and the card must go on as modified under its old name.
TEST_F(DocumentCommandsTest, SavingOnAFullDiskKeepsTheOldFilesAndClaimsNoSave) {
    TChildFrm& card = *NewBlankCard(frm);
    const QString path = folder.file("staff.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    const auto bytesOf = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // The content after the good save is the reference for both rounds; the line inserted below
    // makes the card differ from it, so a write that got through would be seen.
    const QByteArray saved = bytesOf(path);
    folder.write("other.bvk", "other card");
    const QString other = folder.file("other.bvk");
    EntryPoints().Insert("MInsertLine");
    ASSERT_TRUE(card.Modified);

    for (QAction* command : {frm.acSave, frm.acSaveAs}) {
        SCOPED_TRACE(command->objectName().toStdString());
        // Save As uses the first answer for the file name and the second for the error message.
        // Save already knows its file and may need just one, which is why the last request is
        // examined and not a fixed position.
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, other, {}}, {Dialogs::IDOK, true, {}, {}}});
        {
            // The disk counts as full only inside this block, so that the file reads below work
            // under normal conditions.
            const FullDisk full(16);
            command->trigger();
        }
        const QString shownFile = command == frm.acSave ? path : other;
        ASSERT_FALSE(dialogs.requests().isEmpty());
        EXPECT_TRUE(dialogs.requests().last().text.contains(QDir::toNativeSeparators(shownFile)))
            << dialogs.requests().last().text.toStdString();
        EXPECT_EQ(bytesOf(path), saved);
        EXPECT_EQ(bytesOf(other), "other card");
        EXPECT_TRUE(card.Modified);
        EXPECT_EQ(card.Caption(), "staff.bvk");
        // Save As must take over the new name after a successful write and not before; otherwise
        // the next Save would go to other.bvk.
        EXPECT_EQ(card.FileName, path);
    }
}

TEST_F(DocumentCommandsTest, TabsFollowSaveAsAndCloseWithTheirCard) {
    TChildFrm& first = *NewBlankCard(frm);
    TChildFrm& second = *NewBlankCard(frm);
    // Save As works on the active document, and the card made last would be the active one, so the
    // first is brought forward.
    frm.MdiArea()->setActiveSubWindow(&first);
    const QString path = folder.file("renamed.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        frm.acSaveAs->trigger();
    }
    ASSERT_EQ(first.FileName, path);
    QTabBar* tabs = frm.PageControl;
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "renamed.bvk");
    EXPECT_EQ(tabs->tabToolTip(0), path);
    EXPECT_EQ(tabs->tabText(1), "NewCard2");

    first.close();
    // The tab count is checked after the card has really been deleted, as its tab goes with it.
    flushDeletes();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "NewCard2");
    // The remaining tab has moved from index 1 to index 0 and must still lead to its own card, so
    // tabs cannot be matched to cards by a remembered position.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(frm.ActiveDocument(), &second);
}

TEST_F(DocumentCommandsTest, AFailedTemplateOverwriteKeepsTheOldTemplateAndReportsOnce) {
    NewBlankCard(frm);
    folder.write("Tpls/Staff.bvg", "old template");
    const QString path = folder.file("Tpls/Staff.bvg");
    // The real writer fails as on a full disk: it cannot write where it is sent.
    const auto writeTemplate = EntryPoints().WriteTemplate;
    // The requested path is ignored and the write goes to a folder that does not exist, so the
    // genuine writer runs, fails and shows its own message.
    EntryPoints().WriteTemplate = [&](const QString&) {
        return writeTemplate(folder.file("missing/Staff.bvg"));
    };
    // The first answer agrees to overwrite Staff.bvg, the second closes the error message. Exactly
    // two requests means that the dialog adds no second report to the one from the writer.
    ScriptedDialogs dialogs({{Dialogs::IDYES, true, {}, {}}, {Dialogs::IDOK, true, {}, {}}});
    TCardTplFrm dialog(&frm);
    dialog.txtTplName->setText("Staff");
    dialog.btnOK->click();
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(dialogs.requests()[1].text.startsWith("保存数据出错！无写权限或磁盘损害。\n文件“"));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old template");
    // No backup may stay behind after the failure; the old template has to be back under its own
    // name.
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}

// The window tells what the card file library reports: a file it cannot open, and a
// card or template it cannot save (titled as each command titles it).
TEST_F(DocumentCommandsTest, OpenAndSaveFailuresAreTold) {
    // A folder with a card's extension exists but cannot be opened as a file, which leads to the
    // opening error rather than to the one for unreadable content.
    QDir().mkpath(folder.file("folder.bvk"));
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        DocumentCommands::OpenCardFile(folder.file("folder.bvk"));
        flushDeletes();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].text, "打开文件出错，文件错误或正在使用之中！");
        EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("警告"));
        EXPECT_TRUE(frm.MdiArea()->subWindowList().isEmpty());
    }
    TChildFrm& card = *NewBlankCard(frm);
    const QString path = folder.file("no such folder/card.bvk");
    card.FileName = path;
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        EXPECT_FALSE(DocumentCommands::SaveCard(card));
        ASSERT_EQ(dialogs.requests().size(), 1);
        // Only the beginning is compared, up to the colon after the path. The reason that follows
        // may differ from system to system.
        EXPECT_TRUE(dialogs.requests()[0].text.startsWith("保存数据出错！无写权限或磁盘损害。\n文件“" +
                                                          QDir::toNativeSeparators(path) + "”没有保存："));
        EXPECT_EQ(dialogs.requests()[0].title, "提示");
        EXPECT_EQ(dialogs.requests()[0].flags, Dialogs::MB_ICONERROR);
    }
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        EXPECT_FALSE(EntryPoints().WriteTemplate(path));
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.requests()[0].text.startsWith("保存数据出错！无写权限或磁盘损害。\n文件“"));
        EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("警告"));
    }
}

// Covers what happens between the name typed and the name used: spaces round it are removed, a
// missing extension is added, and an existing file is asked about. An empty result stands for a
// refused overwrite.
TEST_F(DocumentCommandsTest, ChosenNamesGetTheCardExtension) {
    folder.write("taken.bvk", "x");
    struct Case {
        QString typed;
        QList<Dialogs::Answer> answers; // after the save dialog: the overwrite question
        QString name;
    };
    // "card" becomes card.bvk, while card.txt keeps the extension it has. "taken" turns into
    // taken.bvk, which exists, so one more question comes up: Yes gives the name and No gives an
    // empty string.
    const Case cases[] = {
        {"card", {}, "card.bvk"},
        {"card.txt", {}, "card.txt"},
        {"taken", {{Dialogs::IDYES, true, {}, {}}}, "taken.bvk"},
        {"taken", {{Dialogs::IDNO, true, {}, {}}}, ""},
    };
    for (const Case& c : cases) {
        Dialogs::Answer chosen;
        chosen.text = "  " + folder.file(c.typed) + " ";
        ScriptedDialogs dialogs(QList<Dialogs::Answer>{chosen} + c.answers);
        TSaveDialog dialog(nullptr);
        EXPECT_EQ(DocumentCommands::ChooseCardFileName(dialog, "卡证1"),
                  c.name.isEmpty() ? "" : folder.file(c.name))
            << c.typed.toStdString();
        EXPECT_EQ(dialogs.requests()[0].value, "卡证1");
        // One request for the save dialog plus one for each listed answer, so the overwrite
        // question must appear for the taken name and must not appear for a free one.
        EXPECT_EQ(dialogs.requests().size(), 1 + c.answers.size());
    }
}

// The whole message is compared, path included. The window made for reading has to vanish together
// with its tab, and the file must keep its bytes.
TEST_F(DocumentCommandsTest, AFileThatIsNoCardIsReportedAndLeavesNoWindow) {
    const QString path = folder.file("x2.bvk");
    folder.write("x2.bvk", "This is a text file and no card at all.");
    ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
    DocumentCommands::OpenCardFile(path);
    flushDeletes();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text,
              "文件打开错误！\n\n" + QDir::toNativeSeparators(path) + "\n数据流读取错误");
    EXPECT_TRUE(frm.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frm.PageControl->count(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "This is a text file and no card at all.");
}

// Opening an empty file fails while another card is open. The short-lived window may take the
// activation for a moment, so the test checks that the first card is active again and that its
// actions, side buttons and zoom box are usable.
TEST_F(DocumentCommandsTest, AFileThatIsNoCardLeavesTheOpenCardWorkable) {
    TChildFrm& card = *NewBlankCard(frm);
    QCoreApplication::processEvents();
    ASSERT_EQ(frm.ActiveDocument(), &card);
    ASSERT_TRUE(frm.acSaveAs->isEnabled());
    folder.write("x4.bvk", "");
    ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
    DocumentCommands::OpenCardFile(folder.file("x4.bvk"));
    flushDeletes();
    // Activation changes caused by the deleted window are handled here, before the state of the
    // controls is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(frm.ActiveDocument(), &card);
    EXPECT_TRUE(frm.acSaveAs->isEnabled());
    EXPECT_TRUE(frm.pnlSideSel->isEnabled());
    EXPECT_EQ(frm.cobZoom->currentText(), "100");
}

namespace {

// A card with a line and a shape on the front and a line on the back, saved.
QByteArray savedCard(TMainFrm& frm, const QString& path) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    EntryPoints().Insert("MInsertVemtuShape");
    // Switching sides before the second line puts it on the back. The file then holds one line
    // near its start and one near its end, which the damaged copy made from these bytes relies on.
    frm.RBBack->click();
    EntryPoints().Insert("MInsertLine");
    card.FileName = path;
    // An EXPECT and not an ASSERT, because googletest's ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(DocumentCommands::SaveCard(card));
    card.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile file(path);
    // An unreadable file gives an empty array; a caller cannot tell it from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(DocumentCommandsTest, APartlyReadCardKeepsWhatWasReadWithoutOfferingTheDamagedFile) {
    const QString path = folder.file("x3.bvk");
    const QByteArray whole = savedCard(frm, path);
    // Cut inside the back elements, and a line of a class no reader knows on the front.
    QByteArray damaged = whole.left(whole.lastIndexOf("TVemtuLine") + 20);
    // Both names have ten characters, so nothing after them shifts. The first match is the line on
    // the front. The cut above counts 20 bytes from the start of the last match, which keeps that
    // class name and the ten bytes following it, so reading breaks off within the back line.
    damaged.replace(damaged.indexOf("TVemtuLine"), 10, "TVemtuLinX");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}});
        DocumentCommands::OpenCardFile(path);
        // Both kinds of damage, the broken stream and the skipped element, are told in a single
        // message.
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].text,
                  "文件打开错误！\n\n" + QDir::toNativeSeparators(path) +
                      "\n数据流读取错误\n以下元素无法读入，已略去：\nxLine1 (TVemtuLinX)");
    }
    TChildFrm* card = frm.ActiveDocument();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->DsnStage->Elements().size(), 1);
    EXPECT_EQ(card->DsnStage->Elements().first()->Name(), "xShape1");
    EXPECT_EQ(card->Caption(), "x3.bvk");
    EXPECT_FALSE(card->Modified);
    // Without a file name, a plain Save has to ask where to write and cannot replace the damaged
    // file, which may still hold more than was read.
    EXPECT_TRUE(card->FileName.isEmpty());
    {
        ScriptedDialogs dialogs({{Dialogs::IDCANCEL, false, {}, {}}});
        frm.acSaveAs->trigger();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.requests()[0].value.isEmpty()) << "the damaged file is not offered";
    }
    {
        // The script is empty, so a question about unsaved changes would be recorded as a request
        // and fail the check below.
        ScriptedDialogs dialogs({});
        card->close(); // nothing to ask: the read itself changed nothing
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(DocumentCommandsTest, ScreenCaptureInsertsTheChosenPartOrSaysThereIsNoScreenPicture) {
    TChildFrm& card = *NewBlankCard(frm);
    QImage screen(800, 600, QImage::Format_RGB888);
    screen.fill(QColor(10, 200, 30));
    // Replaces the real screen with a plain picture of known size and colour. The lambda holds its
    // own copy of the image.
    ScreenGrab::SetSource([screen] { return screen; });
    {
        // The window is accepted just as it opens, so the part inserted is its initial selection,
        // 193 by 201 pixels.
        ScriptedDialogs dialogs({Dialogs::Answer{QDialog::Accepted, true, {}, {}}});
        EntryPoints().ScreenCapture();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].kind, Dialogs::Request::Kind::Window);
    }
    const QList<TVemtuGDIImage*> images = card.DsnStage->findChildren<TVemtuGDIImage*>();
    ASSERT_EQ(images.size(), 1);
    const QImage inserted = images[0]->Picture()->image();
    EXPECT_EQ(inserted.size(), QSize(193, 201));
    EXPECT_EQ(inserted.pixelColor(5, 5), QColor(10, 200, 30));

    // A null image stands for a screen that cannot be captured: a message has to appear instead of
    // the selection window, and no further picture is inserted.
    ScreenGrab::SetSource([] { return QImage(); });
    {
        ScriptedDialogs dialogs({Dialogs::Answer{}});
        EntryPoints().ScreenCapture();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].kind, Dialogs::Request::Kind::Message);
    }
    // TearDown resets the entry points but not the screen source, so it is put back here before
    // the last check.
    ScreenGrab::SetSource({});
    EXPECT_EQ(card.DsnStage->findChildren<TVemtuGDIImage*>().size(), 1);
}

// A seal made with the Insert menu's seal maker is kept in the card file with its
// parameters, and a double click on it opens the seal maker again; confirming it
// changes the seal without an undo step.
TEST_F(DocumentCommandsTest, SealIsInsertedSavedReopenedAndEditedAgain) {
    // The symbol measures 40 by 30, two different sides, so its size can be recognised when it
    // returns with the seal. The parameter lines kept in the seal's Caption are compared after
    // reopening and again after the undo.
    TChildFrm& card = *NewBlankCard(frm);
    const QString symbolFile = folder.file("symbol.png");
    QImage symbol(40, 30, QImage::Format_RGB32);
    symbol.fill(Qt::blue);
    ASSERT_TRUE(symbol.save(symbolFile));
    // The seal maker's symbol picture dialog chooses the symbol file.
    const auto sealMaker = [&symbolFile](const std::function<void(TF_DES&)>& work) {
        // One hook serves two kinds of request. If the window is the seal maker, the given work is
        // done on its fields and OK is clicked; any other request just receives the symbol file as
        // its answer. Both lambdas capture by value because the hook is called after sealMaker has
        // returned.
        Dialogs::setHook([work, symbolFile](const Dialogs::Request& request) {
            if (auto* maker = qobject_cast<TF_DES*>(request.window)) {
                work(*maker);
                maker->btnOK->click();
            }
            return Dialogs::Answer{QDialog::Accepted, true, symbolFile, {}};
        });
    };
    sealMaker([](TF_DES& maker) {
        maker.LE_TXT->setText("布雷沃兰特有限公司");
        maker.CB_Style->setCurrentIndex(1);
    });
    frm.M_InsertDES->trigger();
    Dialogs::setHook({});
    const QList<TVemtuGDIImage*> seals = card.DsnStage->findChildren<TVemtuGDIImage*>();
    ASSERT_EQ(seals.size(), 1);
    const QStringList parameters = seals.first()->Caption()->lines();
    ASSERT_TRUE(parameters.contains("LE_TXT=布雷沃兰特有限公司"));

    const QString path = folder.file("seal.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    card.close();
    flushDeletes();
    // No hook is needed here: the card was saved without an open password, so opening it asks
    // nothing.
    DocumentCommands::OpenCardFile(path);
    auto& reopened = *qobject_cast<TChildFrm*>(frm.MdiArea()->subWindowList().first());
    TVemtuGDIImage* seal = reopened.DsnStage->findChild<TVemtuGDIImage*>();
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->Caption()->lines(), parameters);
    EXPECT_TRUE(seal->Transparent());

    reopened.DesignForm->Select(seal);
    sealMaker([](TF_DES& maker) {
        EXPECT_EQ(maker.LE_TXT->text(), "布雷沃兰特有限公司");
        EXPECT_EQ(maker.CurrentStamp().Symbol.size(), QSize(40, 30)) << "the symbol came back with the seal";
        maker.LE_TXT->setText("合同专用");
    });
    // Called directly in place of the double click; it acts on the selected element, hence the
    // Select() before it.
    reopened.EditProperties();
    Dialogs::setHook({});
    EXPECT_TRUE(seal->Caption()->lines().contains("LE_TXT=合同专用"));
    EXPECT_TRUE(reopened.Modified) << "closing the card asks to save the re-edited seal";
    ASSERT_TRUE(frm.acUndo->isEnabled());
    frm.acUndo->trigger();
    // Looked up again after the undo, so that the old pointer need not still refer to the element
    // on the stage.
    seal = reopened.DsnStage->findChild<TVemtuGDIImage*>();
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->Caption()->lines(), parameters) << "one undo step takes the re-edit back";
}

// With the page background shown, the Insert menu puts its element there, in sight and
// selected; the card sides stay as they were.
TEST_F(DocumentCommandsTest, InsertingOnThePageBackgroundPutsTheElementThere) {
    TChildFrm& card = *NewBlankCard(frm);
    frm.RBPageBg->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(card.CurrentSide, 3);
    // Four different kinds of element, to show that the target side is respected for each and not
    // just for one type of insertion.
    for (const char* command : {"MInsertVemtuLabel", "MInsertTable", "QRCode", "MInsertLine"}) {
        EntryPoints().Insert(command);
        // A selection of exactly one means that each insertion replaces the previous selection
        // instead of adding to it.
        const QList<QWidget*> selection = card.DesignForm->Selection();
        ASSERT_EQ(selection.size(), 1) << command;
        EXPECT_EQ(selection.first()->parentWidget(), card.DsnStage_PageBg) << command;
    }
    EXPECT_EQ(card.DsnStage_PageBg->Elements().size(), 4);
    EXPECT_TRUE(card.DsnStage->Elements().isEmpty());
    EXPECT_TRUE(card.DsnStage_Back->Elements().isEmpty());
    EXPECT_TRUE(card.Modified);
}
