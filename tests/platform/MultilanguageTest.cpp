/*
 * Checks how the language file is chosen, how single messages are looked up and how a window's
 * components are translated. The tests write language files into a temporary program folder;
 * message lookups go through a table that LoadMessageTable fills, so it has to run after the files
 * are written. TMultilanguage instead works on a window: its object name picks the section, and
 * the object names of its components begin the keys. The window and its components therefore need
 * their names before SetActive(true) is called.
 */
#include "platform/Multilanguage.h"
#include "TestSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/Hints.h"
#include "platform/LabeledEdit.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A program folder whose language file is ENGLISH.ini with the given text.
struct EnglishFolder {
    // Lang.ini names the language and so the second file. Both must exist before the table is
    // loaded, or GetLangStr would not see the given text.
    explicit EnglishFolder(const QString& languageFile) {
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
        folder.write("Lang/ENGLISH.ini", languageFile);
        LoadMessageTable();
    }
    ~EnglishFolder() { LoadMessageTable(); }
    TempProgramFolder folder;
};

// Returns the component so that it can be created and named in one expression, keeping its own
// type.
template <class T> T* named(T* component, const char* name) {
    component->setObjectName(name);
    return component;
}

} // namespace

TEST(Multilanguage, ChoosesTheLanguageFromLangIniElseFromTheSystemLanguage) {
    struct Case {
        const char* langIni; // nullptr: no Lang.ini
        int langId;
        QString file;
    };
    // A language named in Lang.ini wins over the system's: "ENGLISH" gives ENGLISH.ini even under
    // 0x0804. Otherwise the whole id decides, not just its primary language: 0x0409 and 0x3009 are
    // both English (low ten bits 0x009), yet only the first has a name. An id without a name
    // leaves just ".ini".
    const Case cases[] = {
        {nullptr, 0x0804, "CHINESE_SIMPLIFIED.ini"},
        {"", 0x0804, "CHINESE_SIMPLIFIED.ini"},  // Chinese (PRC)
        {"", 0x1004, "CHINESE_TRADITIONAL.ini"}, // Chinese (Singapore)
        {"", 0x0404, "CHINESE_TRADITIONAL.ini"},
        {"", 0x0409, "ENGLISH.ini"},
        {"", 0x3009, ".ini"}, // English (Zimbabwe): no language
        {"", 0x0407, "GERMAN.ini"},
        {"", 0x0436, "AFRIKAANS.ini"},
        {"", 0x0420, ".ini"}, // not in the table
        {"ENGLISH", 0x0804, "ENGLISH.ini"},
        {"..\\..\\secret", 0x0804, "secret.ini"}, // a name from a file stays inside "Lang"
    };
    for (const Case& c : cases) {
        TempProgramFolder folder(c.langId);
        // nullptr writes no file at all, while "" writes a "Language=" line without a value; both
        // must lead to the system language.
        if (c.langIni)
            folder.write("Lang/Lang.ini", QString("[Default]\r\nLanguage=%1\r\n").arg(c.langIni));
        EXPECT_EQ(LanguageFileName(), folder.file("Lang/" + c.file))
            << c.langId << " " << (c.langIni ? c.langIni : "-");
    }
}

TEST(Multilanguage, GetLangStrFallsBackToTheDefaultOnlyForMissingOrEmptyValues) {
    {
        TempProgramFolder noLangFolder;
        LoadMessageTable();
        EXPECT_EQ(GetLangStr("IsDel", "确认删除选择的记录吗？"), "确认删除选择的记录吗？");
    }
    EnglishFolder english("[strings]\r\nisdel=Delete?\r\nisdel=Second\r\nSave=\r\nPic=  \r\n"
                          "Rec= records\r\nCustom=\"quoted\"\r\n");
    // Of two keys that differ in nothing, the first counts: "Delete?" and not "Second".
    EXPECT_EQ(GetLangStr("IsDel", "删除？"), "Delete?");
    EXPECT_EQ(GetLangStr("Save", "保存？"), "保存？");
    // Two blanks are not an empty value, so the default is not used. The table also keeps leading
    // blanks and quotes, which matter where a message is joined to other text, as " records" is.
    EXPECT_EQ(GetLangStr("Pic", "图像"), "  ");
    EXPECT_EQ(GetLangStr("REC", " 笔"), " records");
    EXPECT_EQ(GetLangStr("Custom", "自定义..."), "\"quoted\"");
    EXPECT_EQ(GetLangStr("Missing", "默认"), "默认");
}

TEST(Multilanguage, AMessageBeyondTheBoundsOfOneMessageIsNotTaken) {
    QString repeated;
    for (int i = 0; i < 100000; ++i)
        repeated += "%1 ";
    // The values lie on both sides of two bounds. 2000 characters are taken and 2001 are not; nine
    // place markers are taken and ten are not, even though the tenth only repeats %1. The "%" that
    // ends "100%" has no digit after it and does not count as a marker. The repeated text breaks
    // both bounds, with 100000 markers in 300000 characters.
    EnglishFolder english("[strings]\r\nFileNoExist=" + repeated + "\r\nLong=" + QString(2001, 'x') +
                          "\r\nTen=%1%2%3%4%5%6%7%8%9%1\r\nNine=%1%2%3%4%5%6%7%8%9 of 100%\r\nFits=" +
                          QString(2000, 'y') + "\r\n");
    EXPECT_EQ(GetLangStr("FileNoExist", "%1 不存在！"), "%1 不存在！");
    EXPECT_EQ(GetLangStr("Long", "长"), "长");
    EXPECT_EQ(GetLangStr("Ten", "十"), "十");
    EXPECT_EQ(GetLangStr("Nine", "九"), "%1%2%3%4%5%6%7%8%9 of 100%");
    EXPECT_EQ(GetLangStr("Fits", "短"), QString(2000, 'y'));
}

TEST(Multilanguage, TranslatesTheComponentsThatExistWhenItBecomesActive) {
    EnglishFolder english("[TestFrm]\r\n"
                          "Caption=Test window\r\n"
                          "Font_Name=DejaVu Sans\r\n"
                          "btnOK_Caption=OK\r\n"
                          "btnOK_hint=Accept|Accepts the settings\r\n"
                          "lbTitle_Caption=   \r\n"
                          "lbTitle_font_Charset=abc\r\n"
                          "lbTitle_font_name=DejaVu Serif\r\n"
                          "cobKind_items=A,B,\"C D\"\r\n"
                          "Memo1_Lines=first second\r\n"
                          "acGo_Caption=&Go\r\n"
                          "MGo_Caption=&Run\r\n"
                          "Page1_Caption=First page\r\n"
                          "OpenDlg_Filter=Cards|*.bvk\r\n"
                          "LateDlg_Filter=Cards|*.bvk\r\n");
    QWidget window;
    window.setObjectName("TestFrm");
    window.setWindowTitle("测试");
    auto* ok = named(new QPushButton("确定", &window), "btnOK");
    auto* title = named(new QLabel("标题", &window), "lbTitle");
    auto* kind = named(new QComboBox(&window), "cobKind");
    auto* memo = named(new QPlainTextEdit(&window), "Memo1");
    auto* go = named(new QAction("执行", &window), "acGo");
    auto* menu = named(new QMenu("运行", &window), "MGo");
    auto* tabs = new QTabWidget(&window);
    // The page gets its parent only from addTab, which puts it below the window; its caption key
    // then names the tab, as a plain widget has no caption of its own to show.
    QWidget* page = named(new QWidget, "Page1");
    tabs->addTab(page, "第一页");
    auto* dialog = new TOpenDialog(&window, "OpenDlg");
    TMultilanguage language(&window);
    // The components are translated during this call, so the dialog created after it keeps its own
    // filter although the file has a key for it.
    language.SetActive(true);
    auto* late = new TOpenDialog(&window, "LateDlg");
    late->SetFilter("卡证|*.bvk");

    EXPECT_EQ(window.windowTitle(), "Test window");
    EXPECT_EQ(window.font().family(), "DejaVu Sans");
    EXPECT_EQ(ok->text(), "OK");
    // The part before "|" is the short hint shown as the tool tip; the hint as a whole stays
    // available through Hints.
    EXPECT_EQ(ok->toolTip(), "Accept");
    EXPECT_EQ(Hints::hint(ok), "Accept|Accepts the settings");
    EXPECT_EQ(title->text(), "   ");                   // blanks are a value for a component's caption
    EXPECT_EQ(title->font().family(), "DejaVu Serif"); // a bad character set skips only itself
    EXPECT_FALSE(title->property("Charset").isValid());
    // Commas separate the items, and the quotes keep "C D" together as one item; in the memo's
    // lines the bare blank separates, so "first second" becomes two lines.
    ASSERT_EQ(kind->count(), 3);
    EXPECT_EQ(kind->itemText(2), "C D");
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");
    EXPECT_EQ(go->text(), "&Go");
    EXPECT_EQ(menu->title(), "&Run");
    EXPECT_EQ(tabs->tabText(0), "First page");
    EXPECT_EQ(dialog->Filter(), "Cards|*.bvk");
    EXPECT_EQ(late->Filter(), "卡证|*.bvk");
}

TEST(Multilanguage, WindowKeysAndIndexedKindsNeedMoreThanBlanks) {
    // Blank values here are skipped, unlike the blank caption of a plain label, which is applied.
    // Each blank value stands beside a usable one, to show that skipping it does not stop the keys
    // that follow.
    EnglishFolder english("[TestFrm]\r\n"
                          "Caption=   \r\n"
                          "Font_Charset=x\r\n"
                          "edName_EditLabel_Caption=  \r\n"
                          "edName_EditLabel_Hint=Your name\r\n"
                          "lvCards_Columns[1]_Caption=Size\r\n"
                          "sbMain_Panels[0]_Text=Ready\r\n"
                          "sbMain_Panels[1]_Text= \r\n");
    QWidget window;
    window.setObjectName("TestFrm");
    window.setWindowTitle("测试");
    auto* edit = new TLabeledEdit(&window, "edName");
    edit->EditLabel()->setText("姓名");
    auto* list = named(new QTreeWidget(&window), "lvCards");
    list->setHeaderLabels({"名称", "大小"});
    auto* bar = new TStatusBar(&window, "sbMain");
    bar->AddPanel("就绪", 80);
    bar->AddPanel("版本", 0);
    // The temporary object is gone after this statement; the texts it has set stay in the
    // components.
    TMultilanguage(&window).SetActive(true);

    EXPECT_EQ(window.windowTitle(), "测试");
    EXPECT_FALSE(window.property("Charset").isValid());
    EXPECT_EQ(edit->EditLabel()->text(), "姓名");
    EXPECT_EQ(edit->EditLabel()->toolTip(), "Your name");
    // Indexes in keys count from zero, so Columns[1] is the second column and the first keeps its
    // text.
    EXPECT_EQ(list->headerItem()->text(0), "名称");
    EXPECT_EQ(list->headerItem()->text(1), "Size");
    EXPECT_EQ(bar->Panels()[0]->text(), "Ready");
    EXPECT_EQ(bar->Panels()[1]->text(), "版本");
}

TEST(Multilanguage, LeavesTheWindowAloneWithoutFileOrSection) {
    // The empty text stands for a language file that is named in Lang.ini but not written; the
    // other file exists but has a section only for a window of another name.
    for (const QString& file : {QString(), QString("[OtherFrm]\r\nCaption=Other\r\n")}) {
        TempProgramFolder folder;
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
        if (!file.isEmpty())
            folder.write("Lang/ENGLISH.ini", file);
        QWidget window;
        window.setObjectName("TestFrm");
        window.setWindowTitle("测试");
        TMultilanguage(&window).SetActive(true);
        EXPECT_EQ(window.windowTitle(), "测试");
    }
}
