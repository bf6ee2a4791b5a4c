#include "designer/DocumentCommands.h"
#include "TestSupport.h"
#include "designer/CardFile.h"
#include "designer/ChildFrm.h"
#include "designer/ComponentClasses.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuLine.h"
#include "platform/DsnStage.h"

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
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A shown main window with the document commands connected, in a program folder of its own.
class DocumentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterElementClasses();
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents(); // the first activation, with no new-card command yet
        DocumentCommands::Connect();
    }
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QList<TVemtuLine*> lines(TChildFrm& card) const { return card.DsnStage->findChildren<TVemtuLine*>(); }

    TempProgramFolder folder;
    TMainFrm frm;
};

} // namespace

TEST_F(DocumentCommandsTest, DesignedCardIsSavedClosedAndReopenedUnchanged) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    ASSERT_EQ(lines(card).size(), 1);
    TVemtuLine* line = lines(card).first();
    line->SetBounds(12, 34, 56, 7);
    line->SetPenWidth(3);
    card.SetElementLocked(line, false);
    card.OpenPassword = "secret";

    const QString path = folder.file("staff.bvk");
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(card));
    }
    EXPECT_EQ(card.Caption(), "staff.bvk");
    EXPECT_FALSE(card.Modified);
    EXPECT_TRUE(QFile::exists(path));
    card.close();
    flushDeletes();
    ASSERT_TRUE(frm.MdiArea()->subWindowList().isEmpty());

    // The open password is asked; the right answer gives read-only access.
    int prompts = 0;
    Dialogs::setHook([&prompts](const Dialogs::Request& request) {
        ++prompts;
        request.window->findChild<QLineEdit*>("txtPwd")->setText("secret");
        request.window->findChild<QPushButton*>("btnOK")->click();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    });
    DocumentCommands::OpenCardFile(path);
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
    EXPECT_EQ(reopened.AccessMode, 1);
    EXPECT_TRUE(reopened.OpenPassword.startsWith("$pbkdf2"));
}

TEST_F(DocumentCommandsTest, ChangesAreUndoneAndRedone) {
    TChildFrm& card = *NewBlankCard(frm);
    EXPECT_FALSE(frm.acUndo->isEnabled());
    EntryPoints().Insert("MInsertVemtuShape");
    EntryPoints().Insert("MInsertVemtuShape");
    ASSERT_EQ(card.DsnStage->Elements().size(), 2);
    EXPECT_TRUE(frm.acUndo->isEnabled());

    frm.acUndo->trigger();
    EXPECT_EQ(card.DsnStage->Elements().size(), 1);
    frm.acUndo->trigger();
    EXPECT_TRUE(card.DsnStage->Elements().isEmpty());
    EXPECT_FALSE(frm.acUndo->isEnabled());
    EXPECT_TRUE(frm.acRedo->isEnabled());
    frm.acRedo->trigger();
    frm.acRedo->trigger();
    EXPECT_EQ(card.DsnStage->Elements().size(), 2);
    EXPECT_FALSE(frm.acRedo->isEnabled());
}

TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheCardModified) {
    TChildFrm& card = *NewBlankCard(frm);
    // A folder stands where the file should go, so writing fails even for root.
    const QString path = folder.file("card.bvk");
    ASSERT_TRUE(QDir().mkpath(path));
    card.FileName = path;
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, {}}}); // the save error message
        EXPECT_FALSE(DocumentCommands::SaveCard(card));
        EXPECT_EQ(dialogs.requests().size(), 1);
    }
    EXPECT_TRUE(card.Modified);
    EXPECT_EQ(card.Caption(), "NewCard1");
}

TEST_F(DocumentCommandsTest, ElementListOffersTheCurrentSidesElementsAndSelectsTheChosenOne) {
    TChildFrm& card = *NewBlankCard(frm);
    EntryPoints().Insert("MInsertLine");
    EntryPoints().Insert("MInsertVemtuShape");
    EntryPoints().EditSelection("btnShowCompLst");
    const QList<QAction*> items = frm.PopMenuCompLst->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "xLine1");
    EXPECT_TRUE(items[1]->isChecked()); // the shape was inserted last and is selected
    frm.PopMenuCompLst->hide();
    items[0]->trigger();
    ASSERT_EQ(card.DesignForm->Selection().size(), 1);
    EXPECT_EQ(card.DesignForm->FirstSelected()->objectName(), "xLine1");
}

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

TEST_F(DocumentCommandsTest, NewCardFromTheBlankTemplateIsAnEmptyModifiedCard) {
    {
        TChildFrm& source = *NewBlankCard(frm);
        ASSERT_TRUE(saveCardFile(folder.file("Blank.dft"), DocumentCommands::ContentOf(source),
                                 CardFileKind::Template));
        source.Modified = false;
        source.close();
        flushDeletes();
    }
    Dialogs::setHook([](const Dialogs::Request& request) {
        auto* tree = request.window->findChild<QTreeWidget*>("TreeView1");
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
    EXPECT_EQ(card->Caption(), "NewCard2");
}
