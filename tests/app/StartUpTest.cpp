/*
 * Starts the whole program inside a temporary program folder and checks the state it comes up in:
 * language, windows, translations, temporary folder and a card named on the command line. Each
 * test first writes the settings or environment it needs, then calls InitializeUnits and
 * StartProgram or, for the translations, just the loading step. The order matters, since settings
 * written later are not seen by a start that is already over. Environment and dialog hook are
 * process-wide, so the test that changes them puts them back.
 */
#include "TestSupport.h"
#include "app/Program.h"
#include "cardfile/CardFile.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/MainFrm.h"
#include "designer/ResetHint.h"
#include "designer/SplashFrm.h"
#include "platform/Application.h"
#include "platform/Multilanguage.h"
#include "platform/TempFiles.h"
#include "printing/PrintOptionFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMdiArea>
#include <gtest/gtest.h>

TEST(StartUp, LanguageComesFirstThenMainWindowThenPrintDialogAndTheSplashIsGone) {
    TempProgramFolder folder(0x0804);
    folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
    folder.write("Lang/ENGLISH.ini", "[MainFrm]\r\nCaption=Brevolant\r\n[PrintOptionFrm]\r\nCaption=Print\r\n"
                                     "[strings]\r\nInsLine=Insert a line\r\n");
    InitializeUnits();
    const TProgramWindows windows = StartProgram();

    EXPECT_EQ(GetLangStr("InsLine", "插入线条"), "Insert a line");
    // The hint for an element class comes from the same language entry as the string above, so it
    // shows that the hints use the loaded language too.
    EXPECT_EQ(TNewHint::HintText("VemtuLine"), "Insert a line");
    EXPECT_NE(qApp->findChild<TNewHint*>(), nullptr);
    ASSERT_TRUE(windows.mainFrm && windows.printOptionFrm);
    EXPECT_EQ(MainFrm, windows.mainFrm.get());
    EXPECT_EQ(PrintOptionFrm, windows.printOptionFrm.get());
    EXPECT_EQ(windows.mainFrm->windowTitle(), "Brevolant");
    EXPECT_EQ(windows.printOptionFrm->windowTitle(), "Print");
    // Without a parent the print dialog is not deleted along with the main window; the returned
    // structure holds both separately.
    EXPECT_EQ(windows.printOptionFrm->parent(), nullptr);
    // The main window replaced the plain title by the one of the system language.
    EXPECT_EQ(Application::Title(), "Brevolant卡证制作及排版系统");
    // The splash window may still exist as an object at this point; it just must not be visible.
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<const TSplashFrm*>(window) && window->isVisible());
}

// Qt's own dialogs and standard buttons follow the chosen language.
TEST(StartUp, QtTranslationsFollowTheChosenLanguage) {
    TempProgramFolder folder(0x0409);
    const auto choose = [&](const QString& language) {
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
    };
    // Probes one button text. translate returns its source text when no catalogue has an entry, so
    // "&Yes" stands both for English and for no translation.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    choose("CHINESE_SIMPLIFIED");
    InitializeUnits();
    EXPECT_EQ(yes(), "是(&Y)");
    // The file dialogs' type column, which Qt's catalogue leaves in English.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(folder.path())), "文件夹");
    // The order carries part of the test. ENGLISH follows GERMAN, and the unknown KLINGON follows
    // a Chinese catalogue, so both pass only if the previous translation is really removed and
    // does not shine through.
    const std::pair<const char*, const char*> cases[] = {
        {"GERMAN", "&Ja"}, {"ENGLISH", "&Yes"}, {"CHINESE_TRADITIONAL", "是(&Y)"}, {"KLINGON", "&Yes"}};
    for (const auto& [language, text] : cases) {
        choose(language);
        LoadQtTranslations();
        EXPECT_EQ(yes(), QString::fromUtf8(text)) << language;
    }
}

TEST(StartUp, AMissingTemporaryFolderIsReported) {
    TempProgramFolder folder(0x0804);
    // A null result means the variable was not set at all, which differs from set but empty; the
    // restoring step below relies on this to unset it again.
    const QByteArray systemFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/no-such-folder-for-brevolant");
    // Moves the program's temporary folder under the missing directory before the start, as
    // QDir::tempPath follows TMPDIR.
    TempFiles::makeFolderUnder(QDir::tempPath());
    QStringList messages;
    Dialogs::setHook([&messages](const Dialogs::Request& request) {
        messages << request.text;
        return Dialogs::Answer{Dialogs::IDOK, false, {}, {}};
    });
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    // The hook refers to the local list of messages, so it must be gone before that list is.
    Dialogs::setHook({});
    systemFolder.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", systemFolder);
    // With the variable restored, the temporary folder is created again in its usual place for the
    // tests that follow.
    TempFiles::makeFolderUnder(QDir::tempPath());
    EXPECT_TRUE(messages.contains(QStringLiteral("无法创建临时文件夹：/no-such-folder-for-brevolant")))
        << messages.join('|').toStdString();
}

// Started with a card file named on the command line (no new-card dialog comes up), the
// main window lists the person databases at once, showing the current one.
TEST(StartUp, ACardNamedOnTheCommandLineOpensWithThePersonDatabasesListed) {
    TempProgramFolder folder(0x0804);
    folder.write("tipsofday.ini", "[Options]\r\nOpenAtStart=0\r\n");
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    TMainFrm& frm = *windows.mainFrm;
    const QString card = folder.file("staff.bvk");
    TChildFrm* blank = NewBlankCard(frm);
    ASSERT_TRUE(saveCardFile(card, DocumentCommands::ContentOf(*blank), CardFileKind::Card));
    // Closing a modified card could raise a question, and this test has no hook to answer it.
    blank->SetModified(false);
    blank->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no window left over, the single one expected below can only come from the command line.
    ASSERT_TRUE(frm.MdiArea()->subWindowList().isEmpty());
    ASSERT_FALSE(CurrentDBPath.isEmpty());

    // Has to be set before the window is shown, because the card is opened while the events of the
    // first showing are processed.
    frm.CommandLine = {card};
    frm.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(frm.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(frm.cobDBLst->count(), 1);
    EXPECT_EQ(frm.cobDBLst->currentText(), CurrentDBPath);
}
