// A card opened with only its open password is read-only: no way into a command changes
// it, marks it modified or writes it over its file. Printing it and saving it as a new
// file stay open to the user.
#include "CardBuilding.h"
#include "ShownProgram.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "cardfile/CardFile.h"
#include "designer/ChildFrm.h"
#include "designer/CompPalette.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "platform/DsnStage.h"
#include "printing/PrintOptionFrm.h"
#include "propertydialogs/PropertyDialog.h"
#include "seal/Form_DES.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A fixed time long past, so that a rewrite of the card file shows in its modification time even
// when the bytes come out the same.
const QDateTime savedAt(QDate(2001, 2, 3), QTime(4, 5, 6));

// Holds two open documents for each test: a writable blank card in other and the read-only one in
// card, which is the active one when the test body starts. The members card, elements and surface
// point into the open window, so they go stale when it closes; openLockedCard fills them again.
class ReadOnlyCardTest : public ShownProgram {
protected:
    void SetUp() override {
        ShownProgram::SetUp();
        writeLockedCard();
        // Has to exist before the locked card opens: openLockedCard compares the active document
        // with it to tell that a new window really came up.
        other = NewBlankCard(*frm);
        openLockedCard();
    }

    // One element of every kind the Insert menu offers, on a card with an open password.
    void writeLockedCard() {
        TChildFrm& designed = *NewBlankCard(*frm);
        // The seal maker is the one window confirmed here. Any other window an insert command may
        // open is rejected, and the command must still leave its element behind for the count
        // below to match.
        user.onWindow = [](QWidget* window) {
            return qobject_cast<TF_DES*>(window) ? changeAndConfirm(window) : int(QDialog::Rejected);
        };
        const QList<QAction*> commands = elementInsertCommands(*frm);
        for (int i = 0; i < commands.size(); ++i) {
            // Steps each element right and down: the first is inserted at (7, 5), the second at
            // (24, 14), the third at (41, 23). Their corners therefore differ, which the mouse
            // routes rely on to hit the last one.
            designed.InsertX = 7 + 17 * i;
            designed.InsertY = 5 + 9 * i;
            commands[i]->trigger();
        }
        // Ties elements to commands one to one; a command that added nothing, or two elements,
        // would make the later per-element routes incomplete.
        ASSERT_EQ(designed.DsnStage->Elements().size(), commands.size());
        designed.OpenPassword = "secret";
        designed.FileName = path;
        ASSERT_TRUE(DocumentCommands::SaveCard(designed));
        designed.close();
        // Delivers the pending deletion now, so the designing window is gone before another card
        // opens instead of lingering until an event loop gets to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile file(path);
        // The file has to be open for setFileTime to work. The bytes are read first and the time
        // is set last, on the same handle.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        saved = file.readAll();
        ASSERT_TRUE(file.setFileTime(savedAt, QFileDevice::FileModificationTime));
    }

    // Through 打开 and the open-password prompt.
    void openLockedCard() {
        // Answers the file question. The value stays set afterwards, so a test that needs another
        // file must assign its own before triggering a command.
        user.file = path;
        user.onWindow = [](QWidget* prompt) {
            prompt->findChild<QLineEdit*>("txtPwd")->setText("secret");
            prompt->findChild<QPushButton*>("btnOK")->click();
            return QDialog::Accepted;
        };
        frm->acOpenFile->trigger();
        // The handler knows only the password prompt, with its txtPwd and btnOK; any other window
        // would give it null children to work on. Without a handler, windows are rejected.
        user.onWindow = {};
        card = frm->ActiveDocument();
        // If opening failed, the active document would be null or still the blank card, and the
        // tests would then examine a writable card.
        ASSERT_TRUE(card && card != other);
        ASSERT_EQ(card->AccessMode, 1);
        elements = card->DsnStage->Elements();
        ASSERT_EQ(elements.size(), elementInsertCommands(*frm).size());
        surface = designSurfaceOf(*card->DsnStage);
        QCoreApplication::processEvents(); // elements that size themselves have painted
        // The baseline is taken after the painting, not from the bytes in the file: an element
        // that sizes itself would otherwise look like a change made by the first route.
        original = cardBytes();
        // Drops the password prompt from the record, because expectUnchanged accepts no recorded
        // window at all.
        user.windows.clear();
    }

    // Runs the card in memory through the card file writer without touching the disk, so two
    // states compare equal when they would be written as the same bytes.
    QByteArray cardBytes() const {
        return writeCardFile(DocumentCommands::ContentOf(*card), CardFileKind::Card);
    }

    // Replaces the selection. Clearing comes first, then the elements are added one after another;
    // an empty list leaves nothing selected.
    void select(QList<TGraphicControl*> chosen) {
        card->DesignForm->ClearSelection();
        for (TGraphicControl* element : chosen)
            card->DesignForm->Select(element, true);
    }

    // The card as it was opened, its file untouched, nothing to save or undo.
    void expectUnchanged(const std::string& route) {
        EXPECT_TRUE(cardBytes() == original) << route;
        // A route fails even if a window merely appeared and left the card alone: settings dialogs
        // must not open on a read-only card.
        EXPECT_TRUE(user.windows.isEmpty()) << route << ": " << user.windows.join(' ').toStdString();
        EXPECT_FALSE(card->Modified) << route;
        EXPECT_FALSE(frm->acSave->isEnabled()) << route;
        EXPECT_FALSE(frm->acUndo->isEnabled()) << route;
        EXPECT_FALSE(frm->acRedo->isEnabled()) << route;
        EXPECT_FALSE(frm->acLockSigle->isChecked()) << route << ": no element of the card is locked";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == saved) << route;
        // Complements the comparison of the bytes: saving an unchanged card would leave the same
        // content but a new time.
        EXPECT_EQ(QFileInfo(path).lastModified(), savedAt) << route;
    }

    // After a route that changed the card, the next one starts from the card as saved.
    void reopenWhenChanged() {
        // The flag counts as a change too, since a card left marked as modified would make the
        // checks of all later routes fail.
        if (cardBytes() == original && !card->Modified)
            return;
        // Cleared before closing so that the window has nothing to ask about. The scripted user
        // answers messages with Yes, and a Yes to saving could put the changed card into the file
        // that later routes compare.
        card->Modified = false;
        card->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openLockedCard();
    }

    // Can use folder in its initialiser because members of the base class are constructed before
    // those of this class.
    const QString path = folder.file("locked.bvk");
    // The bytes on disk, read once after the card was designed. They are not refreshed on
    // reopening, so a route that overwrites the file cannot move the mark it is measured by.
    QByteArray saved;
    TChildFrm* other = nullptr;
    TChildFrm* card = nullptr;
    // In the order of the stage's list, which follows the insert commands; the tests treat the
    // last one as lying on top.
    QList<TGraphicControl*> elements;
    QWidget* surface = nullptr;
    QByteArray original;
};

// One way into a command. The name goes into the failure messages; run is called later, from the
// loop at the end of the test.
struct Route {
    std::string name;
    std::function<void()> run;
};

} // namespace

// Collects the routes first and then runs them in one loop, with the same check after each. The
// lambdas reach card, elements and surface through the fixture when they run, so they keep working
// after a route has made the card reopen. An ASSERT that fails inside a lambda ends that route
// alone; the checks in the loop still follow.
TEST_F(ReadOnlyCardTest, NoRouteIntoACommandChangesTheCardMarksItOrSavesIt) {
    const auto topmost = [this] { return elements.last(); };
    const auto centreOf = [](TGraphicControl* element) { return element->geometry().center(); };
    // Selects an element first, so that a key which moves, deletes or edits the selection has
    // something to act on.
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        select({topmost()});
        QTest::keyClick(surface, k, modifiers);
    };
    // Selects the last elements of the list, as many as asked for. With 10 elements, 3 gives
    // mid(7), the elements 7 to 9, and 0 gives mid(10), an empty selection.
    const auto trigger = [this](QAction* action, int selected) {
        select(elements.mid(elements.size() - selected));
        action->trigger();
    };
    std::vector<Route> routes;
    // The settings dialog of every kind of element, from 属性设置 (F11, the tool bar, the
    // menus and the context menu share it).
    for (int i = 0; i < elements.size(); ++i)
        routes.push_back({"属性设置 on " + std::string(elements[i]->metaObject()->className()), [this, i] {
                              // Looked up by index when the route runs, because a pointer captured
                              // here would dangle once the card has been reopened.
                              select({elements[i]});
                              frm->acPropertys->trigger();
                          }});
    routes.push_back({"double click on an element", [&] {
                          card->DesignForm->ClearSelection();
                          QTest::mouseDClick(surface, Qt::LeftButton, {}, centreOf(topmost()));
                      }});
    routes.push_back({"double click on the empty card: the background dialog", [&] {
                          card->DesignForm->ClearSelection();
                          // A point close to the top right corner, (298, 2) on a surface 300 wide.
                          // The assertion makes sure no element lies there, as the double click
                          // would otherwise repeat the route before.
                          const QPoint empty(surface->width() - 2, 2);
                          ASSERT_EQ(card->DesignForm->ComponentAt(empty), nullptr);
                          QTest::mouseDClick(surface, Qt::LeftButton, {}, empty);
                      }});
    routes.push_back({"Enter on the design surface", [&] { key(Qt::Key_Return); }});
    routes.push_back({"Tab on the design surface", [&] { key(Qt::Key_Tab); }});
    routes.push_back({"属性设置 in the context menu", [&] {
                          select({topmost()});
                          QTest::mouseClick(surface, Qt::RightButton, {}, centreOf(topmost()));
                          card->ChildpopMenu->defaultAction()->trigger();
                          // An open popup would catch the mouse events meant for the surface in
                          // the routes that follow.
                          card->ChildpopMenu->close();
                      }});
    // The design surface.
    routes.push_back({"mouse drag", [&] {
                          // Nothing is selected beforehand: the press itself has to pick the
                          // element up. The start point is computed once, so that move and release
                          // stay relative to it even if the element follows the mouse.
                          const QPoint from = centreOf(topmost());
                          QTest::mousePress(surface, Qt::LeftButton, {}, from);
                          QTest::mouseMove(surface, from + QPoint(25, 15));
                          QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(25, 15));
                      }});
    routes.push_back({"resize by a handle", [&] {
                          select({topmost()});
                          // QRect's bottomRight is the last pixel inside the rectangle, so one
                          // more in each direction reaches the corner proper. An element at x 7
                          // and 100 wide has its right edge at 106 and the handle is grabbed at
                          // 107.
                          const QPoint handle = topmost()->geometry().bottomRight() + QPoint(1, 1);
                          QTest::mousePress(surface, Qt::LeftButton, {}, handle);
                          QTest::mouseMove(surface, handle + QPoint(30, 20));
                          QTest::mouseRelease(surface, Qt::LeftButton, {}, handle + QPoint(30, 20));
                      }});
    routes.push_back({"arrow key", [&] { key(Qt::Key_Right); }});
    routes.push_back({"Ctrl+arrow", [&] { key(Qt::Key_Down, Qt::ControlModifier); }});
    routes.push_back({"Shift+arrow", [&] { key(Qt::Key_Right, Qt::ShiftModifier); }});
    routes.push_back({"Delete key", [&] { key(Qt::Key_Delete); }});
    routes.push_back({"a palette class chosen on another card, placed here", [&] {
                          // The class is chosen while the writable card is active, then the
                          // read-only card comes to the front with the choice still pending.
                          // Choosing it on the read-only card would test the palette there, not
                          // the click that places the element.
                          frm->MdiArea()->setActiveSubWindow(other);
                          frm->DCCompPalette1->ClassButton("TVemtuLine")->click();
                          ASSERT_EQ(frm->DCCompPalette1->SelectedClass(), "TVemtuLine");
                          frm->MdiArea()->setActiveSubWindow(card);
                          QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 9, 4));
                          // A class left chosen would turn the clicks of later routes into
                          // attempts to place an element.
                          frm->DCCompPalette1->ResetSelection();
                      }});
    // The Edit, Insert and Tools commands, enabled or not.
    for (QAction* action : {frm->AcDelete, frm->AcCopy, frm->AcFront, frm->AcBack, frm->acLockSigle,
                            frm->acLeftByCard, frm->acSameSizeAsCard, frm->acFont, frm->acColor})
        routes.push_back({action->objectName().toStdString(), [&, action] { trigger(action, 1); }});
    // These arrange elements relative to one another, so three are selected; the group above runs
    // with one selected and the group below with none.
    for (QAction* action : {frm->acLeft, frm->acHS, frm->acBottom})
        routes.push_back({action->objectName().toStdString(), [&, action] { trigger(action, 3); }});
    for (QAction* action : {frm->MInsertTable, frm->MInsertVemtuLabel, frm->MInsertPic,
                            frm->acCopyAllFromSide, frm->AcCardSize, frm->acPwdSet})
        routes.push_back({action->objectName().toStdString(), [&, action] { trigger(action, 0); }});
    routes.push_back({"paste from the clipboard", [&] {
                          // Puts a small image on the clipboard so that the command has something
                          // to paste; with an empty clipboard the route would prove nothing.
                          QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
                          trigger(frm->acPasterFromClp, 0);
                          EntryPoints().Insert("acPasterFromClp");
                      }});
    routes.push_back({"the card size link", [&] { QTest::mouseClick(frm->lbCardSize_Set, Qt::LeftButton); }});
    // Undo and redo, even with a step in the history: one of a wider card before (undone)
    // or after (redone) the card as it stands.
    const auto history = [this](bool redone) {
        // Takes the card as it stands as one of the two steps, so that just the other step, 40
        // wider, would be visible as a change.
        const QByteArray now = UndoSnapshot::take(*card->DsnStage, *card->DsnStage_Back, card->Zoom, *card);
        CardSnapshot wider = UndoSnapshot::decode(now);
        wider.width += 40;
        card->UndoRing.Reset();
        // For undo the ring holds wider, then now: a step back would widen the card. For redo it
        // holds now, then wider, and the Undo below moves the position back to now, so that a step
        // forward would widen it.
        card->UndoRing.WriteDoString(redone ? now : UndoSnapshot::encode(wider), "before");
        card->UndoRing.WriteDoString(redone ? UndoSnapshot::encode(wider) : now, "after");
        if (redone)
            card->UndoRing.Undo();
        // Comes last, so that whatever the window works out on activation already sees the two
        // steps. The check after the route then asks for undo and redo to be disabled although
        // there is history.
        card->FormActivate();
    };
    routes.push_back({"undo", [&] {
                          history(false);
                          frm->acUndo->trigger();
                          // Asks a second time through the entry point, since the action may
                          // refuse just because it is disabled. The redo and save routes do the
                          // same.
                          EntryPoints().Undo();
                      }});
    routes.push_back({"redo", [&] {
                          history(true);
                          frm->acRedo->trigger();
                          EntryPoints().Redo();
                      }});
    routes.push_back({"保存", [&] {
                          frm->acSave->trigger();
                          EntryPoints().SaveCard();
                      }});

    user.onWindow = changeAndConfirm;
    for (const Route& route : routes) {
        route.run();
        // Lets queued updates and repaints happen before the comparison, so that a late change is
        // charged to the route that caused it.
        QCoreApplication::processEvents();
        expectUnchanged(route.name);
        // Otherwise a window shown by one route would be reported against the next as well.
        user.windows.clear();
        reopenWhenChanged();
    }
}

// The commands that change a card look disabled on a read-only one, whatever the card shown
// before had selected and whatever is selected on it.
TEST_F(ReadOnlyCardTest, NoCommandThatChangesTheCardLooksEnabled) {
    frm->MdiArea()->setActiveSubWindow(other);
    // Opening the locked card left its own path as the answer to file questions, so the picture
    // has to be offered again.
    user.file = writeSamplePicture(folder.file("photo.png"));
    frm->MInsertPic->trigger();
    ASSERT_EQ(other->DsnStage->Elements().size(), 1);
    other->DesignForm->Select(other->DsnStage->Elements().first());
    // Shows that these commands can be enabled at all. Without it the expectations below would
    // also hold for commands that are disabled everywhere.
    ASSERT_TRUE(frm->acFont->isEnabled() && frm->acColor->isEnabled() && frm->acImageDeal->isEnabled());
    QList<QAction*> changing = {frm->acFWidth, frm->acFHeight,   frm->acSameSizeAsCard, frm->AcCopy,
                                frm->AcDelete, frm->acLockSigle, frm->AcFront,          frm->AcBack,
                                frm->acFont,   frm->acColor,     frm->acImageDeal};
    changing
        << QList<QAction*>{frm->acLeft,          frm->acCenter,       frm->acRight,       frm->acTop,
                           frm->acVCenter,       frm->acBottom,       frm->acHS,          frm->AcVs,
                           frm->acLeftByCard,    frm->acCenterByCard, frm->acRightByCard, frm->acTopbyCard,
                           frm->acVCenterByCard, frm->acBottomByCard}
        << elementInsertCommands(*frm);
    const auto expectNoneEnabled = [&](const std::string& state) {
        for (QAction* command : changing)
            EXPECT_FALSE(command->isEnabled()) << state << ": " << command->objectName().toStdString();
        // Sent by hand so that the menu's own preparation runs without a popup on the screen; its
        // items are checked right after it.
        emit card->ChildpopMenu->aboutToShow();
        for (QAction* item : {card->MAlign, card->MFront, card->MBack, card->MCopy})
            EXPECT_FALSE(item->isEnabled()) << state << ": " << item->objectName().toStdString();
    };
    frm->MdiArea()->setActiveSubWindow(card);
    ASSERT_EQ(frm->ActiveDocument(), card);
    expectNoneEnabled("after a selection on a writable card");
    const auto picture = std::find_if(elements.begin(), elements.end(),
                                      [](TGraphicControl* e) { return e->inherits("TVemtuGDIImage"); });
    // Guards the dereference below, which would be invalid if the card held no picture.
    ASSERT_NE(picture, elements.end());
    select({*picture});
    expectNoneEnabled("a picture selected");
    select(elements.mid(0, 3));
    expectNoneEnabled("three elements selected");
}

// Printing keeps the print settings with the card and marks it modified; a read-only card
// stays unmodified, so neither 保存 nor closing writes it over its file. 另存为 writes a
// new file.
TEST_F(ReadOnlyCardTest, APrintedCardLeavesNothingToSaveAndSaveAsWritesANewFile) {
    TPrintOptionFrm& dialog = *windows.printOptionFrm;
    const QString pdf = folder.file("card.pdf");
    user.onWindow = [&](QWidget* window) {
        if (window != &dialog)
            return int(QDialog::Rejected);
        dialog.RBCurrCard->setChecked(true);
        dialog.PageControl1->setCurrentWidget(dialog.TabSheet4);
        dialog.ckPreview->setChecked(false);
        // Picks the last printer in the list, whose output goes to a file here: the name it asks
        // for is answered with the path set below, before the click.
        dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1);
        user.file = pdf;
        dialog.btnPrint->click();
        return int(QDialog::Accepted);
    };
    frm->AcPrint->trigger();
    user.onWindow = {};
    // Proves that something was printed, without which an unmodified card would mean little. A
    // missing file has size 0 and fails too.
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(card->Modified);
    EXPECT_FALSE(frm->acSave->isEnabled());
    // Tries to save by both ways in; whether either wrote anything shows in the comparison of the
    // file at the end.
    frm->acSave->trigger();
    EntryPoints().SaveCard();

    const QString copy = folder.file("copy.bvk");
    user.file = copy;
    frm->acSaveAs->trigger();
    EXPECT_TRUE(QFileInfo(copy).size() > 0);
    // From here on any message stems from closing, so an empty list means that no question about
    // saving was asked.
    user.messages.clear();
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
    // The printed card is really closed, and saving it under a new name has not opened a further
    // window.
    EXPECT_EQ(frm->MdiArea()->subWindowList(), QList<QMdiSubWindow*>({other}));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == saved);
    EXPECT_EQ(QFileInfo(path).lastModified(), savedAt);
}

// 页面设置 stays open on a read-only card, like printing: what it sets lives in the open
// window only, and neither 保存 nor closing writes it over the card's file.
TEST_F(ReadOnlyCardTest, PageSetupLeavesNothingToSave) {
    TPrintOptionFrm& dialog = *windows.printOptionFrm;
    user.onWindow = [&](QWidget* window) {
        if (window != &dialog)
            return int(QDialog::Rejected);
        // Changes a setting before confirming, because accepting the dialog with its old values
        // would leave nothing that could mark the card.
        dialog.spColumn->setValue(dialog.spColumn->value() + 1);
        dialog.btnOKPageSet->click();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(frm->lbPageBg_Set, Qt::LeftButton);
    user.onWindow = {};
    // Confirms that the link opened the dialog once and nothing else; had it stayed shut, the
    // checks below would pass without testing anything.
    EXPECT_EQ(user.windows, QStringList({"TPrintOptionFrm"}));
    EXPECT_FALSE(card->Modified);
    EXPECT_FALSE(frm->acSave->isEnabled());
    frm->acSave->trigger();
    EntryPoints().SaveCard();
    user.messages.clear();
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == saved);
    EXPECT_EQ(QFileInfo(path).lastModified(), savedAt);
}
