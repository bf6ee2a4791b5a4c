// Files that are no person databases, offered on every route of the running program that
// opens one: the start from the settings, the main window's database box, the new-card
// dialog and quick entry. Each is refused with the file's name and changes nothing.
#include "TestSupport.h"
#include "app/Program.h"
#include "designer/MainFrm.h"
#include "designer/NewFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/SharedRoutines.h"
#include "persons/InDataQuickFrm.h"
#include "platform/IniFile.h"
#include "printing/PrintOptionFrm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A program started on a folder whose settings list two hostile databases beside the default one.
class PersonDatabaseRoutesTest : public ::testing::Test {
protected:
    // Everything on disk and the dialog hook are in place before any program code runs, and the
    // start itself is left to the test. That way a test can still change the settings first, as
    // the one about the remembered file does.
    PersonDatabaseRoutesTest() {
        for (const char* name :
             {"persondb-imagelst-infinite-view-fills-disk.jDB", "persondb-tbrec-view-zeroblob-memory.jDB"}) {
            const QString copy = folder.file(QStringLiteral("outside/") + name);
            QDir().mkpath(QFileInfo(copy).path());
            QFile::copy(fuzzRegression("person_database", name), copy);
            // QFile::copy carries over the permissions of its source, so the owner's write bit is
            // added in case the sample is read-only.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
            hostile << copy;
        }
        TIniFile settings(folder.file("pirvo.ini"));
        // FCount gives the number of entries and the DBFile keys count from 1, so hostile[0]
        // belongs to DBFile1. A further entry needs both a new key and a higher count.
        settings.WriteInteger("DBFiles", "FCount", 2);
        settings.WriteString("DBFiles", "DBFile1", hostile[0]);
        settings.WriteString("DBFiles", "DBFile2", hostile[1]);
        // No dialog waits for a user here. A window goes to onWindow, or gets 0 when no handler is
        // set; a message is recorded and then, like the remaining kinds, answered with IDOK.
        Dialogs::setHook([this](const Dialogs::Request& request) -> Dialogs::Answer {
            if (request.kind == Dialogs::Request::Kind::Window)
                return {onWindow ? onWindow(request.window) : 0, true, {}, {}};
            if (request.kind == Dialogs::Request::Kind::Message)
                messages << request.text;
            return {Dialogs::IDOK, true, {}, {}};
        });
    }
    ~PersonDatabaseRoutesTest() override {
        // The hook captures this fixture, so it must not outlive it. The windows go next and the
        // current database, which is global, is switched last, all while folder still exists,
        // because members are destroyed only after this body.
        Dialogs::setHook({});
        windows = {};
        PersonDatabaseFiles::switchCurrentDatabase("");
    }

    void start() {
        InitializeUnits();
        windows = StartProgram();
        // Messages of the start are dropped so that expectRefused counts just those of the route
        // under test. The settings are read after the start, so what the start itself writes is no
        // difference.
        messages.clear();
        settingsAtStart = settingsBytes();
    }
    QString defaultDatabase() const { return PersonDatabaseFiles::defaultDatabase(folder.path()); }
    QByteArray settingsBytes() const {
        QFile file(folder.file("pirvo.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // One message, naming the refused file; the default database still current; the settings untouched.
    void expectRefused(const QString& path) {
        // A failed ASSERT leaves only this helper, not the calling test. It also guards the access
        // to messages[0] below.
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
        EXPECT_TRUE(messages[0].contains(QFileInfo(path).fileName())) << messages[0].toStdString();
        // Cleared so that a loop can call this once for each file and still expect exactly one
        // message.
        messages.clear();
        // The path and the open connection are compared separately, since a route could switch one
        // and leave the other.
        ASSERT_EQ(CurrentDBPath, defaultDatabase());
        ASSERT_EQ(SharedConnection().path(), defaultDatabase());
        EXPECT_EQ(settingsBytes(), settingsAtStart);
    }

    // Declared first and so destroyed last, after the windows that work on its files.
    TempProgramFolder folder{0x0804};
    QStringList hostile;
    TProgramWindows windows;
    QStringList messages;
    // Its return value becomes the modal result of the window.
    std::function<int(QWidget*)> onWindow;
    QByteArray settingsAtStart;
};

} // namespace

TEST_F(PersonDatabaseRoutesTest, ARememberedFileThatIsNoPersonDatabaseIsToldAtTheStartAndTheDefaultTaken) {
    // Written before the program starts, so that the start finds it. start() is not used here
    // because it would clear the very message this test expects.
    TIniFile(folder.file("pirvo.ini")).WriteString("LastOpenDB", "DBName", hostile[0]);
    InitializeUnits();
    windows = StartProgram();
    // Taken after the start, so expectRefused finds no difference; what the start left in
    // LastOpenDB is checked on its own below.
    settingsAtStart = settingsBytes();
    expectRefused(hostile[0]);
    EXPECT_EQ(TIniFile(folder.file("pirvo.ini")).ReadString("LastOpenDB", "DBName", ""), hostile[0]);
    // Re-read when a document closes, it stays refused.
    windows.mainFrm->LoadRecentFiles();
    EXPECT_EQ(CurrentDBPath, defaultDatabase());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PersonDatabaseRoutesTest, TheDatabaseBoxKeepsTheCurrentDatabaseWhenARefusedOneIsChosen) {
    start();
    TMainFrm& frm = *windows.mainFrm;
    frm.LoadDatabaseList();
    // The two listed files and the default database.
    ASSERT_EQ(frm.cobDBLst->count(), 3);
    for (const QString& path : hostile) {
        const int index = frm.cobDBLst->findText(path);
        ASSERT_GE(index, 0);
        frm.cobDBLst->setCurrentIndex(index);
        // Qt emits activated only when a user chooses an entry, not for setCurrentIndex, so the
        // test emits it itself.
        emit frm.cobDBLst->activated(index);
        expectRefused(path);
        EXPECT_EQ(frm.cobDBLst->currentText(), defaultDatabase());
    }
}

TEST_F(PersonDatabaseRoutesTest, TheNewCardDialogStaysOpenOnARefusedDatabase) {
    start();
    for (const QString& path : hostile) {
        QStringList shown;
        // Called through the hook while trigger() below is still running. It refers to locals of
        // this loop pass, which is why onWindow is emptied right after the trigger.
        onWindow = [&](QWidget* window) {
            shown << window->metaObject()->className();
            auto* dialog = qobject_cast<TNewFrm*>(window);
            if (!dialog)
                return 0;
            dialog->show();
            messages.clear(); // the preview of the default card, which this folder lacks
            dialog->PgMain->setCurrentIndex(2);
            const QList<QTreeWidgetItem*> entries =
                dialog->LstViewDB->findItems(QFileInfo(path).fileName(), Qt::MatchExactly);
            EXPECT_EQ(entries.size(), 1);
            // value(0) gives a null pointer for an empty list, where indexing would be invalid.
            // The size check above cannot be an ASSERT, because this lambda returns a value.
            dialog->LstViewDB->setCurrentItem(entries.value(0));
            dialog->btnOKClick();
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            return 0;
        };
        windows.mainFrm->acNewFile->trigger();
        onWindow = {};
        EXPECT_EQ(shown, QStringList{"TNewFrm"}); // the person window was not shown
        expectRefused(path);
    }
}

TEST_F(PersonDatabaseRoutesTest, QuickEntryRefusesAFileThatIsNoPersonDatabase) {
    start();
    TInDataQuickFrm quick(windows.mainFrm.get());
    for (const QString& path : hostile) {
        quick.lbDBName->setText(path);
        // The same form serves both files; only the path in its label changes between the passes.
        EXPECT_FALSE(quick.FormShow());
        expectRefused(path);
    }
}
