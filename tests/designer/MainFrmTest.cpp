/*
 * Creates real main windows in temporary program folders and checks their title, menus, database
 * list, command states, hints and keyboard hook. The tests write pirvo.ini and other files first,
 * then create the window or call its load methods, and read the result from its actions and
 * widgets or from globals such as CurrentDBPath. What the window asks of the rest of the program
 * goes through EntryPoints(), where a test puts lambdas that record the calls. FormActivate() does
 * the start-up work once per window and reads CommandLine, so a test sets CommandLine before it.
 */
#include "designer/MainFrm.h"
#include "PersonFixture.h"
#include "TestSupport.h"
#include "cardfile/ComponentClasses.h"
#include "designer/ChildFrm.h"
#include "designer/CompPalette.h"
#include "designer/EntryPoints.h"
#include "designer/ResetHint.h"
#include "elements/VemtuLine.h"
#include "persondata/PersonConnection.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window in a program folder of its own, with the entry points it calls recorded.
class MainFrmTest : public ::testing::Test {
protected:
    // The folder member is built with the fixture, before SetUp, so the message table is loaded
    // with this test's folder in place.
    void SetUp() override { LoadMessageTable(); }
    void TearDown() override {
        // The recorders refer to local variables of a test that has already returned, so they are
        // dropped before anything can call them.
        EntryPoints() = TEntryPoints{};
        // Undoes a language that a test loaded from a nested folder; that folder is gone by now,
        // while the fixture's own still exists.
        LoadMessageTable();
    }

    // Reads the settings file and not the menus. A missing entry comes back empty, so the result
    // has four items and expected lists are filled up with "".
    QStringList recentFiles() const {
        const TIniFile settings(folder.file("pirvo.ini"));
        QStringList entries;
        for (int i = 1; i <= 4; ++i)
            entries << settings.ReadString("OpenHistory", "OpenFile" + QString::number(i), {});
        return entries;
    }

    void writeRecentFiles(const QStringList& entries) const {
        TIniFile settings(folder.file("pirvo.ini"));
        // Without erasing, a shorter list would leave old entries behind: one file written after
        // four would keep OpenFile2 to OpenFile4.
        settings.EraseSection("OpenHistory");
        for (int i = 0; i < entries.size(); ++i)
            settings.WriteString("OpenHistory", "OpenFile" + QString::number(i + 1), entries[i]);
    }

    TempProgramFolder folder;
};

// Names come out in the order of the given list, so a caller either expects that order or sorts
// both sides.
QStringList enabledOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions)
        if (action->isEnabled())
            names << action->objectName();
    return names;
}

} // namespace

TEST(MainFrmTitle, FollowsTheSystemLanguageId) {
    struct Case {
        int langId;
        QString title;
    };
    // The sub-language is the id shifted right by 10 bits and the language is its low 10 bits:
    // 0x0C04 gives 3 and 4, Chinese. Ids in 2048..3071 get the simplified title whatever the
    // language, as 0x0809 (2057) shows. Sub-language 1 and the range 3072..5119 give the
    // traditional title for Chinese alone, so 0x0C09 (3081) gets the bare name, as does 0x1404
    // (5124), which lies past the range.
    const Case cases[] = {
        {0x0404, "Brevolant卡證製作系統"},       // Chinese (Taiwan): sub-language 1
        {0x0409, "Brevolant"},                   // English (US): sub-language 1, but no Chinese
        {0x0411, "Brevolant"},                   // Japanese: sub-language 1 too
        {0x0804, "Brevolant卡证制作及排版系统"}, // Chinese (PRC)
        {0x0809, "Brevolant卡证制作及排版系统"}, // English (UK), inside 2048..3071
        {0x0C04, "Brevolant卡證製作系統"},       // Chinese (Hong Kong)
        {0x1004, "Brevolant卡證製作系統"},       // Chinese (Singapore), up to 5119
        {0x0C09, "Brevolant"},                   // English (Australia): inside 3072..5119, no Chinese
        {0x1404, "Brevolant"},                   // Chinese (Macao): 5124
        {0x1409, "Brevolant"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMainFrm::ApplicationTitle(c.langId), c.title) << c.langId;
}

TEST_F(MainFrmTest, CreationSetsTheTitleThePaletteAndTheEnterHook) {
    // Takes over from the fixture's folder and sets the system language id. It has to come before
    // the window, which works out its title when created.
    TempProgramFolder hongKong(0x0C04);
    TMainFrm frm;
    EXPECT_EQ(MainFrm, &frm);
    // 0x0C04 >> 10 is 3.
    EXPECT_EQ(frm.SubLangId, 3);
    EXPECT_EQ(Application::Title(), "Brevolant卡證製作系統");
    EXPECT_EQ(frm.RzPnlVer->text(), "7.20");
    EXPECT_TRUE(frm.acHomepage->isVisible());
    EXPECT_EQ(frm.MZoomIn->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(frm.MCancelZoom->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0));
    EXPECT_EQ(frm.MDisplayGrid->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Apostrophe));

    const QStringList classes = {"TQZFLabel",        "TVemtuGDILB",    "TVemtuArcLabels", "TVemtuMutiLabel",
                                 "TVemtuGDILabel",   "TVemtuGDIShape", "TVemtuLine",      "TVemtuGDIImage",
                                 "TVemtuGDIBarCode", "TVemtuQRCode"};
    EXPECT_EQ(frm.DCCompPalette1->Pages(), QStringList({"TL"}));
    EXPECT_EQ(frm.DCCompPalette1->PageClasses("TL"), classes);
    QToolButton* textBox = frm.DCCompPalette1->ClassButton("TVemtuGDILB");
    // The tool tip is the class name without its leading T; the status bar and the hint window
    // later replace it with a description.
    EXPECT_EQ(textBox->toolTip(), "VemtuGDILB");
    EXPECT_FALSE(textBox->icon().isNull());
    QToolButton* line = frm.DCCompPalette1->ClassButton("TVemtuLine");
    line->click();
    EXPECT_EQ(frm.DCCompPalette1->SelectedClass(), "TVemtuLine");
    textBox->click();
    EXPECT_EQ(frm.DCCompPalette1->SelectedClass(), "TVemtuGDILB");
    // A second click on the pressed button releases it and leaves no class selected.
    textBox->click();
    EXPECT_EQ(frm.DCCompPalette1->SelectedClass(), "");

    // The lookup ignores case: the class is registered as TVemtuLine.
    const ComponentFactory lineClass = ComponentClasses::Find("tvemtuline");
    ASSERT_TRUE(lineClass);
    // Made with null for both arguments, so the unique_ptr is what deletes the element.
    std::unique_ptr<TGraphicControl> element(lineClass(nullptr, nullptr));
    EXPECT_NE(dynamic_cast<TVemtuLine*>(element.get()), nullptr);
}

TEST_F(MainFrmTest, RecentFilesAreReadIntoBothMenusAndTheDatabasePath) {
    // Written before the window exists, because its creation loads the list.
    writeRecentFiles({"/cards/a.bvk", "/cards/b.bvk"});
    const PersonFixture persons;
    QDir().mkpath(folder.file("DBFiles"));
    ASSERT_TRUE(QFile::copy(persons.path(), folder.file("DBFiles/Staff.jDB")));
    TIniFile(folder.file("pirvo.ini")).WriteString("LastOpenDB", "DBName", folder.file("DBFiles/Staff.jDB"));
    TMainFrm frm;
    // Each file has an item in two menus, MFile and MMFile, and the checks take turns between
    // them. With two files, items 3 and 4 are hidden.
    EXPECT_EQ(frm.MFile2->text(), "/cards/b.bvk");
    EXPECT_EQ(frm.MMFile1->text(), "/cards/a.bvk");
    EXPECT_TRUE(frm.MMFile2->isVisible());
    EXPECT_FALSE(frm.MFile3->isVisible());
    EXPECT_FALSE(frm.MMFile4->isVisible());
    EXPECT_EQ(CurrentDBPath, folder.file("DBFiles/Staff.jDB"));
    EXPECT_EQ(SharedConnection().path(), CurrentDBPath);

    // The stored database no longer exists, so loading again has to replace the current path with
    // the default name under DBFiles and not keep the earlier one.
    TIniFile(folder.file("pirvo.ini")).WriteString("LastOpenDB", "DBName", folder.file("DBFiles/Gone.jDB"));
    frm.LoadRecentFiles();
    EXPECT_EQ(CurrentDBPath, folder.path() + "/DBFiles/Tarnvilo.jDB");
}

TEST_F(MainFrmTest, AddRecentFileKeepsFourNewestFirstWithoutDuplicates) {
    struct Case {
        QStringList before;
        QString added;
        QStringList after;
    };
    // A new file goes to the front and pushes the fifth out, so a, b, c, d plus n becomes n, a, b,
    // c. A file already listed changes nothing: /C/D.BVK matches /c/d.bvk without regard to case,
    // keeps its last place and its old spelling. An empty name is ignored.
    const Case cases[] = {
        {{}, "/c/a.bvk", {"/c/a.bvk", "", "", ""}},
        {{"/c/a.bvk", "/c/b.bvk"}, "/c/n.bvk", {"/c/n.bvk", "/c/a.bvk", "/c/b.bvk", ""}},
        {{"/c/a.bvk", "/c/b.bvk", "/c/c.bvk", "/c/d.bvk"},
         "/c/n.bvk",
         {"/c/n.bvk", "/c/a.bvk", "/c/b.bvk", "/c/c.bvk"}},
        {{"/c/a.bvk", "/c/b.bvk", "/c/c.bvk", "/c/d.bvk"},
         "/C/D.BVK",
         {"/c/a.bvk", "/c/b.bvk", "/c/c.bvk", "/c/d.bvk"}},
        {{"/c/a.bvk"}, "", {"/c/a.bvk", "", "", ""}},
    };
    // One window serves all cases while the file is rewritten between them, so AddRecentFile has
    // to start from the file and not from a list kept in memory.
    TMainFrm frm;
    for (const Case& c : cases) {
        writeRecentFiles(c.before);
        frm.AddRecentFile(c.added);
        EXPECT_EQ(recentFiles(), c.after) << c.added.toStdString();
    }
    writeRecentFiles({"/c/x.bvk"});
    // A path with Chinese characters has to survive being written to the settings file and read
    // back.
    frm.AddRecentFile("/卡证/员工.bvk");
    frm.LoadRecentFiles();
    EXPECT_EQ(frm.MFile1->text(), "/卡证/员工.bvk");
    EXPECT_EQ(frm.MMFile2->text(), "/c/x.bvk");
}

TEST_F(MainFrmTest, DatabaseListTakesExistingSettingsEntriesThenTheDatabaseFolder) {
    const PersonFixture persons;
    QDir().mkpath(folder.file("DBFiles"));
    // This one is a real database because it becomes the current one; the others hold two letters,
    // which shows that files are listed without regard to their content.
    ASSERT_TRUE(QFile::copy(persons.path(), folder.file("DBFiles/b.qDB")));
    folder.write("DBFiles/c.JDB", "db");
    folder.write("DBFiles/notes.txt", "");
    folder.write("other/a.jDB", "db");
    TIniFile settings(folder.file("pirvo.ini"));
    // Three entries are declared and one of them does not exist. The list takes a.jDB and b.qDB
    // from the settings, then c.JDB from the folder; b.qDB is in both places but appears once, and
    // notes.txt is left out by its extension.
    settings.WriteInteger("DBFiles", "FCount", 3);
    settings.WriteString("DBFiles", "DBFile1", folder.file("other/a.jDB"));
    settings.WriteString("DBFiles", "DBFile2", folder.file("other/missing.jDB"));
    settings.WriteString("DBFiles", "DBFile3", folder.file("DBFiles/b.qDB"));
    TMainFrm frm;
    // Set after the window is created, since creation sets CurrentDBPath itself.
    CurrentDBPath = folder.file("DBFiles/B.QDB"); // compared without regard to case
    frm.LoadDatabaseList();
    QStringList listed;
    for (int i = 0; i < frm.cobDBLst->count(); ++i)
        listed << frm.cobDBLst->itemText(i);
    EXPECT_EQ(listed, QStringList({folder.file("other/a.jDB"), folder.path() + "/DBFiles/b.qDB",
                                   folder.path() + "/DBFiles/c.JDB"}));
    EXPECT_EQ(frm.cobDBLst->currentIndex(), 1);
    // The path takes over the spelling of the matching list entry.
    EXPECT_EQ(CurrentDBPath, folder.path() + "/DBFiles/b.qDB");

    // Becomes the current program folder, so the same window now finds neither settings nor
    // databases and has to clear both the list and the path.
    TempProgramFolder empty;
    frm.LoadDatabaseList();
    EXPECT_EQ(frm.cobDBLst->count(), 0);
    EXPECT_EQ(CurrentDBPath, "");
}

TEST_F(MainFrmTest, FirstActivationOpensTheCommandLineCardOrRunsTheNewCommand) {
    struct Case {
        QStringList arguments;
        QString expected;
    };
    // The first argument decides. One that contains lowercase afterupgrade starts a new card,
    // while AfterUpgrade is taken for a file name, so this comparison does respect case. A marker
    // in second place does not keep the card from being opened.
    const Case cases[] = {
        {{}, "new"},
        {{"--afterupgrade--"}, "new"},
        {{"/cards/staff.bvk", "afterupgrade"}, "open /cards/staff.bvk"},
        {{"AfterUpgrade"}, "open AfterUpgrade"},
    };
    for (const Case& c : cases) {
        QStringList calls;
        // Both recorders refer to this round's calls, so they are set anew in every round.
        EntryPoints().NewCard = [&calls] { calls << "new"; };
        EntryPoints().OpenCardFile = [&calls](const QString& path) { calls << "open " + path; };
        TMainFrm frm;
        frm.CommandLine = c.arguments;
        frm.FormActivate();
        frm.FormActivate(); // once per run
        EXPECT_EQ(calls, QStringList({c.expected})) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(MainFrmTest, TipOfTheDayOpensAtStartUnlessTheTipsFileTurnsItOff) {
    // The order matters: the tips file written for the second round stays in the folder and would
    // turn the tip off in the first.
    for (const bool openAtStart : {true, false}) {
        if (!openAtStart)
            folder.write("tipsofday.ini", "[Options]\r\nOpenAtStart=0\r\n");
        QList<bool> shown;
        // The flag passed on is true when the tip opens by itself at start.
        EntryPoints().TipOfTheDay = [&shown](bool ticked) { shown << ticked; };
        TMainFrm frm;
        frm.CommandLine = {};
        frm.FormActivate();
        EXPECT_EQ(shown, openAtStart ? QList<bool>{true} : QList<bool>{});
    }
}

TEST_F(MainFrmTest, CommandsReachTheirProviderByName) {
    TMainFrm frm;
    frm.CommandLine = {};
    frm.FormActivate(); // start-up steps without provider pass silently

    QStringList inserted;
    EntryPoints().Insert = [&inserted](const QString& item) { inserted << item; };
    // trigger() does nothing on an action that was explicitly disabled, so the commands need a
    // writable document first.
    frm.EnableDocumentActions(true);
    frm.MInsertTable->trigger();
    frm.acPasterFromClp->trigger();
    // The provider gets the action's own name, which makes that name part of the interface between
    // the window and the provider.
    EXPECT_EQ(inserted, QStringList({"MInsertTable", "acPasterFromClp"}));
}

TEST_F(MainFrmTest, CommandStateFollowsDocumentAndSelection) {
    TMainFrm frm;
    frm.CommandLine = {};
    frm.FormActivate();
    // Direct children only, so actions inside tool bars and edit fields stay out. The result
    // follows creation order and noDocument is compared unsorted, so moving the creation of an
    // action breaks this check.
    const QList<QAction*> actions = frm.findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    // Hidden actions (no recent files) count as disabled.
    const QStringList noDocument = {"acNewFile",   "acOpenFile",  "acRestore", "AcDataBase",
                                    "AcExit",      "acPropertys", "acOption",  "acImageBatchDetail",
                                    "acDayOfTips", "acAbout",     "acHelp",    "acHelpBlog",
                                    "acHomepage",  "acMail"};
    EXPECT_EQ(enabledOf(actions), noDocument);
    EXPECT_FALSE(frm.pnlSideSel->isEnabled());
    EXPECT_FALSE(frm.cobZoom->isEnabled());
    EXPECT_TRUE(frm.cobZoom->currentText().isEmpty());
    EXPECT_TRUE(frm.PanelTool->isEnabled());
    EXPECT_FALSE(frm.acWindowCascade->isEnabled());

    // False stands for a read-only card: printing and the grid stay available, while inserting,
    // locking and the tool panel do not.
    frm.EnableDocumentActions(false);
    EXPECT_TRUE(frm.AcPrint->isEnabled());
    EXPECT_TRUE(frm.MDisplayGrid->isEnabled());
    EXPECT_FALSE(frm.MInsertTable->isEnabled());
    EXPECT_FALSE(frm.PanelTool->isEnabled());
    EXPECT_FALSE(frm.MLock->isEnabled());
    EXPECT_FALSE(frm.acCopyAllFromSide->isEnabled());

    // The test calls EnableDocumentActions again after each change of side, and the copy command
    // then follows the chosen button: off for the page background, on for the front, both with a
    // writable card.
    frm.RBPageBg->setChecked(true);
    frm.EnableDocumentActions(true);
    EXPECT_TRUE(frm.MInsertTable->isEnabled());
    EXPECT_TRUE(frm.PanelTool->isEnabled());
    EXPECT_FALSE(frm.acCopyAllFromSide->isEnabled());
    frm.RBFront->setChecked(true);
    frm.EnableDocumentActions(true);
    EXPECT_TRUE(frm.acCopyAllFromSide->isEnabled());

    struct Case {
        int selected;
        bool writeAccess;
        // Tested for null and nothing more: the loop passes a TVemtuLine whatever the text says.
        const char* elementClass;
        QStringList enabled;
    };
    // Commands that relate an element to the card need one selected element; those in between
    // compare elements with each other and need two.
    const QStringList toCard = {"acLeftByCard",     "acCenterByCard", "acRightByCard", "acTopbyCard",
                                "acVCenterByCard",  "acBottomByCard", "acFWidth",      "acFHeight",
                                "acSameSizeAsCard", "AcCopy",         "AcDelete"};
    const QStringList between = {"acLeft", "acCenter",  "acRight",  "acHS",
                                 "acTop",  "acVCenter", "acBottom", "AcVs"};
    // One line element enables 11 + 5 = 16 commands and two enable 11 + 8 + 2 = 21. The second
    // adds the commands between elements but loses lock, front and back.
    const Case cases[] = {
        {0, true, nullptr, {}},
        {1, false, "TVemtuLine", {}}, // a read-only card takes no selection command
        {2, false, "TVemtuLine", {}},
        {1, true, "TVemtuLine",
         toCard + QStringList{"acLockSigle", "AcFront", "AcBack", "acFont", "acColor"}},
        {2, true, "TVemtuLine", toCard + between + QStringList{"acFont", "acColor"}},
    };
    // acImageDeal is checked although no case expects it, so it has to stay off for a line.
    const QList<QAction*> selectionActions = {frm.acLeft,
                                              frm.acCenter,
                                              frm.acRight,
                                              frm.acHS,
                                              frm.acTop,
                                              frm.acVCenter,
                                              frm.acBottom,
                                              frm.AcVs,
                                              frm.acLeftByCard,
                                              frm.acCenterByCard,
                                              frm.acRightByCard,
                                              frm.acTopbyCard,
                                              frm.acVCenterByCard,
                                              frm.acBottomByCard,
                                              frm.acFWidth,
                                              frm.acFHeight,
                                              frm.acSameSizeAsCard,
                                              frm.AcCopy,
                                              frm.AcDelete,
                                              frm.acLockSigle,
                                              frm.AcFront,
                                              frm.AcBack,
                                              frm.acFont,
                                              frm.acColor,
                                              frm.acImageDeal};
    for (const Case& c : cases) {
        TVemtuLine element(nullptr);
        // The window is shared by all cases, so a call must also switch off what the last one
        // enabled: going from one element to two disables acLockSigle, AcFront and AcBack.
        frm.UpdateSelectionActions(c.selected, c.writeAccess, c.elementClass ? &element : nullptr);
        QStringList expected = c.enabled;
        // Sorted on both sides because the cases group the names differently from
        // selectionActions.
        QStringList actual = enabledOf(selectionActions);
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << c.selected << c.writeAccess;
    }
}

TEST_F(MainFrmTest, InsertMenuOffersPasteOnlyForAWritableCardAndClipboardContent) {
    TMainFrm frm;
    frm.DisableDocumentActions();
    // With text on the clipboard, the missing document is the one reason left for paste to be off.
    QGuiApplication::clipboard()->setText("text");
    // Emitting the signal takes the place of opening the menu, which is when the paste command is
    // brought up to date with the clipboard.
    emit frm.MInsert->aboutToShow();
    EXPECT_FALSE(frm.acPasterFromClp->isEnabled());
    frm.EnableDocumentActions(true);
    emit frm.MInsert->aboutToShow();
    EXPECT_TRUE(frm.acPasterFromClp->isEnabled());
    QGuiApplication::clipboard()->clear();
    emit frm.MInsert->aboutToShow();
    EXPECT_FALSE(frm.acPasterFromClp->isEnabled());
}

TEST_F(MainFrmTest, StatusBarAndHintWindowDescribeElementClassHints) {
    TMainFrm frm;
    TNewHint::Install();
    struct Case {
        QString hint;
        QString statusBar;
        QString hintWindow;
    };
    // Class names match without regard to case but as a whole, so VemtuLines stays as it is. The
    // status bar looks at the part after the bar in Line|vemtuARClabels, while the hint window
    // takes the whole text and finds no match. For VEMTUGDILABEL the two have different
    // descriptions.
    const Case cases[] = {
        {"VemtuGDILB", "插入可填充、边框、可旋转、多行等文字", "插入可填充、边框、可旋转、多行等文字"},
        {"Line|vemtuARClabels", "插入弧形文字", "Line|vemtuARClabels"},
        {"VEMTUGDILABEL", "插入立体文字", "插入阴影/立体文字"},
        {"VemtuLines", "VemtuLines", "VemtuLines"},
        {"新建", "新建", "新建"},
    };
    for (const Case& c : cases) {
        // The event goes to a tool bar and not to the window; Qt hands status tips on to the
        // parents until one accepts them.
        QStatusTipEvent tip(c.hint);
        QCoreApplication::sendEvent(frm.ToolBar1, &tip);
        EXPECT_EQ(frm.rsPnlHint->text(), c.statusBar) << c.hint.toStdString();
        EXPECT_EQ(TNewHint::HintText(c.hint), c.hintWindow) << c.hint.toStdString();
    }

    // The hint window shows the description in place of the class name.
    QToolButton* qrCode = frm.DCCompPalette1->ClassButton("TVemtuQRCode");
    // Showing the window can activate it, and the first activation acts on the command line.
    frm.CommandLine = {};
    frm.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), qrCode->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(qrCode, &help);
    EXPECT_EQ(QToolTip::text(), "插入二维条码");
    QToolTip::hideText();

    // The new folder becomes the current one, but its language takes effect after
    // LoadMessageTable(). The window is not created again, so descriptions have to be looked up
    // when a hint is shown. Both places now give the same text, since both take it from
    // InsGDILabel.
    TempProgramFolder english;
    english.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
    english.write("Lang/ENGLISH.ini", "[strings]\r\nInsGDILabel=Insert 3D text\r\n");
    LoadMessageTable();
    QStatusTipEvent tip("VemtuGDILabel");
    QCoreApplication::sendEvent(frm.ToolBar1, &tip);
    EXPECT_EQ(frm.rsPnlHint->text(), "Insert 3D text");
    EXPECT_EQ(TNewHint::HintText("vemtugdilabel"), "Insert 3D text");
}

TEST_F(MainFrmTest, EnterMovesTheFocusOnLikeTabWhileTheHookIsOn) {
    // Creating the main window installs the hook. The fields sit in a separate window, which shows
    // that the hook works for the whole application.
    TMainFrm frm;
    QWidget window;
    // Creation order is also the tab order, so Tab leads from first to second.
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto pressEnter = [&] {
        first->setFocus();
        // The key goes to the native window and not straight to the edit field, so it takes the
        // application's normal path, where the hook can see it.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(pressEnter(), second);
    // Without a hook Enter stays in the edit field and the focus does not move.
    Application::SetOnMessage({});
    EXPECT_EQ(pressEnter(), first);
    Application::SetOnMessage(&TMainFrm::EnterAsTab);
    EXPECT_EQ(pressEnter(), second);
}

TEST_F(MainFrmTest, FreeingTheWindowWithCardsOpenActivatesNoDocument) {
    auto frm = std::make_unique<TMainFrm>();
    frm->CommandLine = {};
    frm->show();
    QCoreApplication::processEvents();
    NewBlankCard(*frm);
    // Two cards are needed: when one closes while the window is freed, the other would be the next
    // to become active.
    NewBlankCard(*frm);
    int activations = 0;
    // Set after the cards are open, so the activations from opening them do not count.
    EntryPoints().SetUndoFlag = [&activations](TChildFrm&) { ++activations; };
    // Whoever listens to the document area hears no activation from a window being freed.
    QObject::connect(frm->MdiArea(), &QMdiArea::subWindowActivated, [&activations] { ++activations; });
    // Freed here and not at the end of the test, because the counter is declared later and would
    // be gone by then, with both lambdas still referring to it.
    frm.reset();
    EXPECT_EQ(activations, 0);
}
