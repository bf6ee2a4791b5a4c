/*
 * Drives the New dialog and the save-template dialog against a temporary program folder. Answers
 * for message and input boxes are queued in a ScriptedDialogs before the click that needs them and
 * are used up in order; its request list shows what was asked. Hooks in EntryPoints() supply the
 * preview, the template writer and the person window. The New dialog fills its tree in FormShow
 * and reports through the globals NewDialogChoice and DialogResultText, while the save dialog's
 * tree is usable once it is constructed.
 */
#include "PersonFixture.h"
#include "TestSupport.h"
#include "designer/CardTplFrm.h"
#include "designer/EntryPoints.h"
#include "designer/NewFrm.h"
#include "designer/TemplateTree.h"
#include "persondata/SharedRoutines.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Dialogs::Answer;

const Answer Yes{Dialogs::IDYES, true, {}, {}};
const Answer No{Dialogs::IDNO, true, {}, {}};
const Answer Ok{Dialogs::IDOK, true, {}, {}};

Answer typed(const QString& text) {
    return {Dialogs::IDOK, true, text, {}};
}

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The tree as "parent/child" captions, folders marked with a trailing "/".
QStringList treeLines(const QTreeWidget& tree) {
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, const QString&)> walk = [&](const QTreeWidgetItem* node,
                                                                           const QString& prefix) {
        const bool folder = TemplateTree::kindOf(*node) == TemplateTree::FolderNode;
        // A folder's line becomes the prefix of its children, so its trailing slash doubles as the
        // separator: "Company/" and Sub give "Company/Sub/".
        const QString line = prefix + node->text(0) + (folder ? "/" : "");
        lines << line;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), line);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), {});
    return lines;
}

// Paths here have no trailing slash, even for folders, unlike those from treeLines:
// "Company/Guests" finds the folder. Returns nullptr when no node matches.
QTreeWidgetItem* nodeAt(const QTreeWidget& tree, const QString& line) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        QString path;
        for (const QTreeWidgetItem* node = *it; node; node = node->parent())
            path.prepend(node->text(0) + (node == *it ? "" : "/"));
        if (path == line)
            return *it;
    }
    return nullptr;
}

// A program folder with a small template tree:
//   Tpls/Top.bvg, Tpls/Company/Staff.bvg, Tpls/Company/Sub/Deep.bvg, Tpls/.svn/Skip.bvg
class TemplateFolderTest : public ::testing::Test {
protected:
    // Each file under Tpls holds its own relative path as content, so a test can tell where copied
    // or moved data came from.
    void SetUp() override {
        for (const char* name : {"Tpls/Top.bvg", "Tpls/Company/Staff.bvg", "Tpls/Company/Sub/Deep.bvg",
                                 "Tpls/.svn/Skip.bvg", "Tpls/Company/readme.txt"})
            folder.write(name, QString(name));
        folder.write("brevolant.dft", "default");
        folder.write("Blank.dft", "blank");
    }
    // The hooks are global and can capture a test's local variables by reference, so they must not
    // outlive it.
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    QString tpl(const QString& relative) const { return folder.file("Tpls/" + relative); }

    TempProgramFolder folder;
};

} // namespace

// Within each level templates come before categories, and their extension is not shown. The two
// built-in entries stay on top, and the .svn folder and readme.txt are left out.
TEST_F(TemplateFolderTest, NewDialogListsBuiltInTemplatesThenTemplatesThenCategories) {
    TNewFrm dialog;
    dialog.FormShow();
    EXPECT_EQ(treeLines(*dialog.TreeView1),
              QStringList({"默认证卡", "空白证卡", "Top", "Company/", "Company/Staff", "Company/Sub/",
                           "Company/Sub/Deep"}));
}

TEST(TemplateFolder, MissingFolderIsCreatedAndAnUnreadableOldDatabaseIsReported) {
    TempProgramFolder folder;
    {
        TNewFrm dialog;
        dialog.FormShow();
        EXPECT_EQ(treeLines(*dialog.TreeView1), QStringList({"默认证卡", "空白证卡"}));
    }
    EXPECT_TRUE(QFileInfo(folder.file("Tpls")).isDir());

    // The first dialog created the folder, so it is removed again: the second has to start without
    // one, and with an old database whose bytes are no database. The failure is reported, yet the
    // folder is still created.
    QDir(folder.file("Tpls")).removeRecursively();
    folder.write("Tarnvilo.DB_", "jet");
    ScriptedDialogs dialogs({Ok});
    TNewFrm dialog;
    dialog.FormShow();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(dialogs.requests()[0].text.contains("Tarnvilo.DB_"));
    EXPECT_TRUE(QFileInfo(folder.file("Tpls")).isDir());
}

TEST_F(TemplateFolderTest, PreviewReadsTheChosenTemplateAndOkHandsBackItsCopy) {
    QStringList previewed;
    EntryPoints().TemplatePreview = [&](const QString& path) {
        previewed << path;
        return TEntryPoints::TemplatePictures{QImage(300, 190, QImage::Format_RGB32),
                                              QImage(300, 190, QImage::Format_RGB32)};
    };
    {
        TNewFrm dialog;
        dialog.FormShow();
        dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company/Staff"));
        EXPECT_EQ(previewed, QStringList({tpl("Company/Staff.bvg")}));
        EXPECT_EQ(dialog.DsnStage->size(), QSize(300, 190));
        EXPECT_TRUE(dialog.MRename->isEnabled());
        dialog.TreeView1->setCurrentItem(dialog.TreeView1->topLevelItem(1));
        EXPECT_EQ(previewed.last(), folder.file("Blank.dft"));
        EXPECT_FALSE(dialog.Mdelete->isEnabled());
        // Staff is selected again because OK hands back a copy of the template previewed last,
        // which at this point is Blank.dft.
        dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company/Staff"));
        dialog.btnOKClick();
        EXPECT_EQ(NewDialogChoice, 1);
        EXPECT_EQ(DialogResultText, TNewFrm::TemplateCopyPath());
        EXPECT_EQ(contents(DialogResultText), "Tpls/Company/Staff.bvg");
    }
    // A later dialog in which nothing was previewed does not reuse that copy.
    TNewFrm dialog;
    dialog.FormShow();
    dialog.btnOKClick();
    EXPECT_EQ(NewDialogChoice, 1);
    // The choice is still 1, so only the empty path tells that no template was picked.
    EXPECT_EQ(DialogResultText, QString());
}

TEST_F(TemplateFolderTest, UnreadableTemplateIsReportedAndClearsThePreview) {
    // The exception must not leave the dialog: its text becomes the message, and the preview is
    // cleared.
    EntryPoints().TemplatePreview = [](const QString&) -> TEntryPoints::TemplatePictures {
        throw std::runtime_error("Stream read error");
    };
    ScriptedDialogs dialogs({Ok});
    TNewFrm dialog;
    dialog.FormShow();
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Top"));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Stream read error");
    EXPECT_TRUE(dialog.DsnStage_Back->text().isEmpty());
}

TEST_F(TemplateFolderTest, RenameRefusesNamesOutsideTheFolderAndKeepsTheFile) {
    folder.write("Tpls/Company/Boss.bvg", "boss");
    // "../Outside" would move the file from Company up into Tpls, and Boss would collide with a
    // neighbour; every name in the list gets the same message.
    const QString refused[] = {"a:b", "..", "../Outside", "a/b", "a\\b", "x*", "Boss"}; // Boss is taken
    for (const QString& name : refused) {
        ScriptedDialogs dialogs({typed(name), Ok});
        TNewFrm dialog;
        dialog.FormShow();
        QTreeWidgetItem* staff = nodeAt(*dialog.TreeView1, "Company/Staff");
        dialog.TreeView1->setCurrentItem(staff);
        dialog.MRenameClick();
        ASSERT_EQ(dialogs.requests().size(), 2) << name.toStdString();
        EXPECT_EQ(dialogs.requests()[1].text, "重命名失败,文件名不能包含：\\/:*?\"<>|！");
        EXPECT_EQ(staff->text(0), "Staff");
        EXPECT_EQ(contents(tpl("Company/Staff.bvg")), "Tpls/Company/Staff.bvg") << name.toStdString();
    }
    // A file that left Company through "../" would show up here. Hidden entries are listed too,
    // which is why .svn is expected.
    EXPECT_EQ(QDir(tpl("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({".svn", "Company", "Top.bvg"}));
    // QDir sorts by name ignoring case unless told otherwise, which puts readme.txt between Boss
    // and Staff.
    EXPECT_EQ(QDir(tpl("Company")).entryList(QDir::Files),
              QStringList({"Boss.bvg", "readme.txt", "Staff.bvg"}));
    EXPECT_EQ(contents(tpl("Company/Boss.bvg")), "boss");
}

TEST_F(TemplateFolderTest, RenameMovesTheTemplateAndTheNodeFollows) {
    QStringList previewed;
    EntryPoints().TemplatePreview = [&](const QString& path) {
        previewed << path;
        return TEntryPoints::TemplatePictures{};
    };
    ScriptedDialogs dialogs({typed("  经理 ")});
    TNewFrm dialog;
    dialog.FormShow();
    QTreeWidgetItem* staff = nodeAt(*dialog.TreeView1, "Company/Staff");
    dialog.TreeView1->setCurrentItem(staff);
    dialog.MRenameClick();
    // The input box starts with the current name; the spaces typed around the new one are dropped.
    EXPECT_EQ(dialogs.requests()[0].value, "Staff");
    EXPECT_EQ(staff->text(0), "经理");
    EXPECT_EQ(contents(tpl("Company/经理.bvg")), "Tpls/Company/Staff.bvg");
    EXPECT_FALSE(QFile::exists(tpl("Company/Staff.bvg")));
    // Setting the item that is already current triggers nothing, so the selection goes to Top and
    // back. The last preview then shows whether the node holds the new path.
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Top"));
    dialog.TreeView1->setCurrentItem(staff);
    EXPECT_EQ(previewed.last(), tpl("Company/经理.bvg"));
}

TEST_F(TemplateFolderTest, DeleteAsksFirstAndRemovesTemplatesAndCategories) {
    // Used up in turn: No keeps Top, the first Yes deletes it, and the second deletes Company with
    // everything below it, even the readme.txt that the tree does not show.
    ScriptedDialogs dialogs({No, Yes, Yes});
    TNewFrm dialog;
    dialog.FormShow();
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Top"));
    dialog.MdeleteClick();
    EXPECT_TRUE(QFile::exists(tpl("Top.bvg")));
    EXPECT_EQ(dialogs.requests()[0].text, "确认删除？");
    dialog.MdeleteClick();
    EXPECT_FALSE(QFile::exists(tpl("Top.bvg")));
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company"));
    dialog.MdeleteClick();
    EXPECT_FALSE(QFileInfo::exists(tpl("Company")));
    EXPECT_EQ(treeLines(*dialog.TreeView1), QStringList({"默认证卡", "空白证卡"}));
}

TEST_F(TemplateFolderTest, DeletingACategoryRemovesLinksButNotWhatTheyPointAt) {
    QTemporaryDir outside;
    QFile(outside.filePath("keep.bvg")).open(QIODevice::WriteOnly);
    // One link leads to a folder and one to a file. Following the first while deleting would empty
    // the outside folder, so the links themselves have to be removed.
    ASSERT_TRUE(QFile::link(outside.path(), tpl("Company/Linked")));
    ASSERT_TRUE(QFile::link(outside.filePath("keep.bvg"), tpl("Company/keep.bvg")));
    EXPECT_TRUE(TNewFrm::DeleteFolderTree(tpl("Company")));
    EXPECT_FALSE(QFileInfo::exists(tpl("Company")));
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.bvg")));
}

TEST_F(TemplateFolderTest, RecentFilesListOnlyExistingCardsAfterTheMoreFilesEntry) {
    folder.write("cards/a.bvk", "a");
    TIniFile settings(folder.file("pirvo.ini"));
    // gone.bvk is never written to disk, so its entry is skipped and the list has two rows: the
    // fixed entry and a.bvk.
    settings.WriteString("OpenHistory", "OpenFile1", folder.file("cards/gone.bvk"));
    settings.WriteString("OpenHistory", "OpenFile2", folder.file("cards/a.bvk"));
    ScriptedDialogs dialogs({{Dialogs::IDCANCEL, false, {}, {}}});
    TNewFrm dialog;
    dialog.PgMain->setCurrentIndex(1);
    ASSERT_EQ(dialog.lstFiles->count(), 2);
    EXPECT_EQ(dialog.lstFiles->item(0)->text(), "打开更多文件.....");
    dialog.btnOKClick(); // the open dialog, cancelled: nothing chosen
    EXPECT_EQ(dialogs.requests()[0].kind, Dialogs::Request::Kind::OpenFile);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cleared so that the 2 below can only come from the next click, not from an earlier test.
    NewDialogChoice = 0;
    dialog.lstFiles->setCurrentRow(1);
    dialog.btnOKClick();
    EXPECT_EQ(NewDialogChoice, 2);
    EXPECT_EQ(DialogResultText, folder.file("cards/a.bvk"));
}

TEST_F(TemplateFolderTest, DatabaseTabSwitchesTheDatabaseAndOpensThePersonWindow) {
    PersonFixture persons;
    QDir().mkpath(folder.file("DBFiles"));
    ASSERT_TRUE(QFile::copy(persons.path(), folder.file("DBFiles/Staff.jDB")));
    QString openedWith;
    // Stores the database path at the moment the window opens, which shows that the switch came
    // first.
    EntryPoints().PersonWindow = [&] { openedWith = CurrentDBPath; };
    TNewFrm dialog;
    dialog.FormShow();
    dialog.PgMain->setCurrentIndex(2);
    dialog.btnOKClick();
    EXPECT_EQ(QDir::cleanPath(openedWith), QDir::cleanPath(folder.file("DBFiles/Staff.jDB")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(TemplateFolderTest, SavingOverATemplateAsksAndKeepsTheOldOneAsBackup) {
    // An older backup is already in place, so the test can show that it gives way to the template
    // being overwritten.
    folder.write("Tpls/Company/Staff.bvg.bak", "older backup");
    QStringList written;
    EntryPoints().WriteTemplate = [&](const QString& path) {
        written << path;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("new") == 3;
    };
    {
        ScriptedDialogs dialogs({No});
        TCardTplFrm dialog;
        // Spaces around the name are trimmed before the check for an existing template, so " Staff
        // " meets Staff.bvg and the question is asked.
        dialog.txtTplName->setText(" Staff ");
        dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company/Staff"));
        dialog.btnOKClick();
        EXPECT_TRUE(written.isEmpty());
    }
    ScriptedDialogs dialogs({Yes});
    TCardTplFrm dialog;
    // The selected template sets the category: the name Staff is saved beside it in Company.
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company/Staff"));
    dialog.txtTplName->setText("Staff");
    dialog.btnOKClick();
    EXPECT_EQ(dialogs.requests()[0].text, "要创建的模板存在，覆盖吗？");
    EXPECT_EQ(written, QStringList({tpl("Company/Staff.bvg")}));
    EXPECT_EQ(contents(tpl("Company/Staff.bvg")), "new");
    EXPECT_EQ(contents(tpl("Company/Staff.bvg.bak")), "Tpls/Company/Staff.bvg");
}

TEST_F(TemplateFolderTest, SaveNameMustBeOneFileName) {
    bool written = false;
    EntryPoints().WriteTemplate = [&](const QString&) { return written = true; };
    TCardTplFrm dialog;
    dialog.txtTplName->setText("   ");
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    // A blank name disables OK, but these names leave the button enabled and are refused on the
    // click, before the writer is called.
    for (const char* name : {"../Outside", "a:b", ".."}) {
        ScriptedDialogs dialogs({Ok});
        dialog.txtTplName->setText(name);
        EXPECT_TRUE(dialog.btnOK->isEnabled());
        dialog.btnOKClick();
        EXPECT_EQ(dialogs.requests()[0].text, "保存数据出错！无写权限或磁盘损害。");
    }
    EXPECT_FALSE(written);
}

TEST_F(TemplateFolderTest, NewCategoryGoesBesideTheSelectedTemplateOrIntoTheSelectedFolder) {
    // Two names are accepted outright; each of the two refused ones is followed by an Ok for its
    // error message, so the errors are requests 3 and 5.
    ScriptedDialogs dialogs({typed("Guests"), typed("Inner"), typed("../Escaped"), Ok, typed(".."), Ok});
    TCardTplFrm dialog;
    dialog.TreeView1->setCurrentItem(nodeAt(*dialog.TreeView1, "Company/Staff"));
    dialog.btnNewClassClick();
    EXPECT_TRUE(QFileInfo(tpl("Company/Guests")).isDir());
    EXPECT_EQ(dialog.TreeView1->currentItem(), nodeAt(*dialog.TreeView1, "Company/Guests"));
    // The new folder has become the current item, so the next one is created inside it.
    dialog.btnNewClassClick();
    EXPECT_TRUE(QFileInfo(tpl("Company/Guests/Inner")).isDir());
    dialog.btnNewClassClick();
    dialog.btnNewClassClick();
    EXPECT_EQ(dialogs.requests()[3].text, "创建文件夹失败,文件夹存在或不可以写！");
    EXPECT_EQ(dialogs.requests()[5].text, "创建文件夹失败,文件夹存在或不可以写！");
    EXPECT_FALSE(QFileInfo::exists(tpl("Escaped")));
    EXPECT_EQ(QDir(tpl("Company/Guests/Inner")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(TemplateFolderTest, ImportCopiesCardFilesAsTemplatesIntoCategories) {
    QTemporaryDir source;
    // Missing parent folders are made first, since opening a QFile does not create them. A failing
    // ASSERT_TRUE leaves only this lambda, not the test.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(source.filePath(name)).path());
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put("Staff/a.bvk", "a");
    put("Staff/b.bvg", "b");
    put("Staff/notes.txt", "n");
    // The upper-case extension counts as well, and the copy is named c.bvg.
    put("Staff/Sub/c.BVK", "c");
    put("Top.bvk", "imported");
    put(".git/d.bvk", "d");
    ScriptedDialogs dialogs({typed(source.path())});
    TCardTplFrm dialog;
    dialog.btnInTplsClick();
    EXPECT_EQ(contents(tpl("Staff/a.bvg")), "a");
    EXPECT_EQ(contents(tpl("Staff/b.bvg")), "b");
    EXPECT_EQ(contents(tpl("Staff/Sub/c.bvg")), "c");
    EXPECT_EQ(contents(tpl("Top.bvg")), "Tpls/Top.bvg"); // an existing template stays
    EXPECT_FALSE(QFileInfo::exists(tpl("Staff/notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(tpl(".git")));
    EXPECT_NE(nodeAt(*dialog.TreeView1, "Staff/Sub/c"), nullptr);
}

TEST_F(TemplateFolderTest, ImportingTheProgramFolderDoesNotImportTheTemplateFolderIntoItself) {
    // The source contains the target. Without an exception for the template folder,
    // Company/Staff.bvg would be copied to Tpls/Tpls/Company/Staff.bvg.
    TCardTplFrm::ImportTemplates(AddBackslash(folder.path()), AddBackslash(tpl("")));
    EXPECT_FALSE(QFileInfo::exists(tpl("Tpls")));
    EXPECT_EQ(contents(tpl("Company/Staff.bvg")), "Tpls/Company/Staff.bvg");
}
