/*
 * Checks the language files shipped under resources/Lang in three ways: by building windows with a
 * language chosen, by reading the files themselves, and by scanning the program's sources for
 * message keys and texts. Tests that run the program in a language create a ShippedLanguage first
 * and the windows after it, so that the files and the message table are in place when a window is
 * built. Tests of the files or sources read straight from BREVOLANT_SOURCE_DIR and need no program
 * folder.
 */
#include "TestSupport.h"
#include "designer/CardSizeFrm.h"
#include "designer/ChildFrm.h"
#include "designer/MainFrm.h"
#include "designer/NewFrm.h"
#include "designer/TipsFrm.h"
#include "elements/BarcodeErrorText.h"
#include "persondata/DataTables.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persons/PersonsFrm.h"
#include "platform/CommaText.h"
#include "platform/CommonDialogs.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/PrintOptionFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Every text of a window that a language file can change, by component and kind.
QMap<QString, QString> textsOf(const QWidget* window) {
    // The window's own title goes under plain "Caption", the others under the component's name
    // with a suffix, for example "MFile_Caption". A QMap orders by key, so two windows can be
    // compared without regard to the order of their children.
    QMap<QString, QString> texts{{"Caption", window->windowTitle()}};
    for (const QObject* component : window->findChildren<QObject*>()) {
        // Without a name there is no key to file a text under. Names starting with "qt_" belong to
        // Qt's internal child widgets, such as the stack inside a tab widget.
        const QString name = component->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        if (auto* action = qobject_cast<const QAction*>(component))
            texts[name + "_Caption"] = action->text();
        else if (auto* menu = qobject_cast<const QMenu*>(component))
            texts[name + "_Caption"] = menu->title();
        else if (auto* button = qobject_cast<const QAbstractButton*>(component))
            texts[name + "_Caption"] = button->text();
        else if (auto* label = qobject_cast<const QLabel*>(component))
            texts[name + "_Caption"] = label->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(component))
            texts[name + "_Caption"] = group->title();
        else if (auto* dialog = qobject_cast<const TOpenDialog*>(component))
            texts[name + "_Filter"] = dialog->Filter();
        // Status tips are read in a second pass over the kinds because widgets and actions have no
        // common base that declares statusTip().
        if (auto* widget = qobject_cast<const QWidget*>(component)) {
            texts[name + "_hint"] = widget->statusTip();
            // Qt puts each tab page into a QStackedWidget inside the QTabWidget, so the tab widget
            // is the page's grandparent. The page's caption is the text on its tab and replaces a
            // caption found above.
            auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
            if (auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr)
                texts[name + "_Caption"] = tabs->tabText(tabs->indexOf(const_cast<QWidget*>(widget)));
        } else if (auto* action = qobject_cast<const QAction*>(component)) {
            texts[name + "_hint"] = action->statusTip();
        }
    }
    return texts;
}

// A program folder holding the shipped language files, with the given language chosen.
struct ShippedLanguage {
    // Works on a copy in the temporary folder, so choosing a language never writes into the source
    // tree. An empty language leaves the folder without Lang.ini.
    explicit ShippedLanguage(const QString& language) {
        const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
        QDir().mkpath(folder.file("Lang"));
        for (const QString& file : shipped.entryList({"*.ini"}, QDir::Files))
            QFile::copy(shipped.filePath(file), folder.file("Lang/" + file));
        // The copy brought along the shipped choice of language. Left in place, it would still
        // apply when the given language is empty.
        QFile::remove(folder.file("Lang/Lang.ini"));
        if (!language.isEmpty())
            folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
        // Comes last, when the language files and the choice are both in the folder.
        LoadMessageTable();
    }
    // The folder member is destroyed only after this body has run, so its files still exist while
    // the override is dropped. Windows declared after a ShippedLanguage are destroyed before it
    // and never outlive its language.
    ~ShippedLanguage() {
        ProgramFolder::setOverride({}); // before reloading: the built-in texts again for the tests after
        LoadMessageTable();
    }
    // Tests reach through this member for paths inside the running program folder.
    TempProgramFolder folder;
};

} // namespace

TEST(ShippedLanguages, LangIniNamesSimplifiedChinese) {
    // The empty default makes a missing file, section or key fail here too.
    EXPECT_EQ(TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/Lang.ini").ReadString("Default", "Language", {}),
              "CHINESE_SIMPLIFIED");
}

// The Chinese file keeps the original's line ends (CR LF), the English one LF only.
TEST(ShippedLanguages, LanguageFilesKeepTheirLineEnds) {
    // Opened without QIODevice::Text, which could turn CR LF into LF before the count. EXPECT_TRUE
    // is used because the ASSERT macros cannot stand in a lambda that returns a value. The check
    // matters: an unopened file gives an empty array, whose counts are all 0 and would agree.
    const auto bytesOf = [](const char* name) {
        QFile file(QStringLiteral(BREVOLANT_SOURCE_DIR "/resources/Lang/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    };
    const QByteArray chinese = bytesOf("CHINESE_SIMPLIFIED.ini");
    // Equal to the count of LF means no LF stands alone, and equal to the count of CR means no CR
    // does. For "a\r\nb\n" the pairs count 1 and the LFs 2, which fails.
    EXPECT_EQ(chinese.count("\r\n"), chinese.count('\n'));
    EXPECT_EQ(chinese.count("\r\n"), chinese.count('\r'));
    EXPECT_EQ(bytesOf("ENGLISH.ini").count('\r'), 0);
}

TEST(ShippedLanguages, EnglishTranslatesTheWindowsAndTheirFileDialogs) {
    ShippedLanguage english("ENGLISH");
    TMainFrm main;
    TPrintOptionFrm print;
    EXPECT_EQ(main.windowTitle(), "Brevolant Card Design and Layout System");
    EXPECT_EQ(main.acNewFile->text(), "&New");
    EXPECT_EQ(main.MFile->title(), "&File");
    EXPECT_EQ(main.TZoomOut->toolTip(), "Enlarge");
    EXPECT_EQ(main.OpenFileDlg->Filter(), "Card files (*.bvk)|*.bvk");
    EXPECT_TRUE(main.OpenDlg1->Filter().startsWith("Pictures ("));
    EXPECT_EQ(main.RzPnlVer->text(), "7.20"); // set by the window's creation after the translation
    EXPECT_EQ(print.windowTitle(), "Print and Output Settings");
    // Tab indexes start at 0, so this is the second page.
    EXPECT_EQ(print.PageControl1->tabText(1), "Page Settings");
    // The second argument is the Chinese text at the place of the call. Getting English back shows
    // that the message table was loaded, not only the windows' captions.
    EXPECT_EQ(GetLangStr("InsVemtuQRCode", "插入二维条码"), "Insert a QR code");
}

TEST(ShippedLanguages, SimplifiedChineseFileHoldsTheBuiltInTexts) {
    // The texts are copied out as strings because the windows they come from are gone by the time
    // of the comparison.
    QMap<QString, QString> builtInMain, builtInPrint;
    {
        // This folder gets no Lang directory, so the windows show the texts compiled into them.
        // The scope ends it before ShippedLanguage makes its own program folder, so the two never
        // overlap.
        TempProgramFolder noLanguageFiles;
        TMainFrm main;
        TPrintOptionFrm print;
        builtInMain = textsOf(&main);
        builtInPrint = textsOf(&print);
    }
    ShippedLanguage chinese("CHINESE_SIMPLIFIED");
    TMainFrm main;
    TPrintOptionFrm print;
    // Comparing whole maps covers captions, hints and filters at once, and a component present on
    // one side only fails as well.
    EXPECT_EQ(textsOf(&main), builtInMain);
    EXPECT_EQ(textsOf(&print), builtInPrint);
}

// The windows that name things by the language: templates, the record number column, units.
TEST(ShippedLanguages, EnglishNamesTemplatesColumnsAndUnits) {
    ShippedLanguage english("ENGLISH");
    TMainFrm main;
    TChildFrm* child = NewBlankCard(main);
    TNewFrm newOpen;
    // Called by hand because the test never shows the window.
    newOpen.FormShow();
    EXPECT_EQ(newOpen.TreeView1->topLevelItem(0)->text(0), "Default Card");
    EXPECT_EQ(newOpen.TreeView1->topLevelItem(1)->text(0), "Blank Card");
    // The database is prepared in the temporary folder before the persons window is opened on the
    // same path.
    PersonDatabase(english.folder.path()).prepareAtStartup();
    {
        // The scope closes the persons window before the current database is switched below.
        TPersonsFrm persons(english.folder.path());
        EXPECT_EQ(persons.QryMain->headerData(0, Qt::Horizontal).toString(), "No.");
    }
    PersonDatabaseFiles::switchCurrentDatabase("");
    TCardSizeFrm cardSize(child->DsnStage, child->DsnStage_Back);
    EXPECT_EQ(cardSize.cobUnit->currentIndex(), 0);
}

// Texts that the code shows besides its windows' components: tips, message titles and
// the reasons of refused values.
TEST(ShippedLanguages, EnglishTipsMessagesAndTitlesHaveNoChinese) {
    ShippedLanguage english("ENGLISH");
    // Matches Chinese characters but not full-width punctuation, which Unicode does not count as
    // Han.
    static const QRegularExpression han("\\p{Han}");
    // ShippedLanguage copies only the Lang directory, so it puts no file at this path. The shipped
    // English tips lie in Lang/ENGLISH_tipsofday.ini.
    TTipsFrm tips(english.folder.file("tipsofday.ini"), true);
    for (int i = 0; i < 20; ++i) {
        tips.ShowNextTip();
        // An empty tip would pass the search for Chinese characters, so emptiness is checked
        // separately.
        EXPECT_FALSE(tips.lbTip->text().isEmpty());
        EXPECT_FALSE(tips.lbTip->text().contains(han)) << tips.lbTip->text().toStdString();
    }
    EXPECT_EQ(NoticeTitle(), "Notice");
    EXPECT_EQ(
        DatabaseErrorText(DatabaseError(DatabaseError::Reason::FieldTooLong, "Name", "", 50)),
        "The field \"Name\" holds at most 50 character(s): shorten the text. A saved field keeps its length; "
        "for longer text add a longer field under \"Field Properties\"");
    EXPECT_EQ(BarcodeErrorText("Barcode must be numeric"),
              "This kind of barcode encodes digits only: remove the letters, blanks and symbols.");
    // Opening stands outside the try block: the damage is expected to show only when the table is
    // read.
    const auto damaged =
        DataTables::openParadox(BREVOLANT_SOURCE_DIR "/fuzz/regressions/paradox/paradox-pxlib-open-hang.db");
    // Reaching ADD_FAILURE means that readTable returned normally. An exception of another type is
    // not caught here and fails the test through googletest.
    try {
        damaged->readTable({});
        ADD_FAILURE() << "a damaged Paradox table was read";
    } catch (const DataTableError& error) {
        EXPECT_STREQ(error.what(), "The Paradox table is damaged: its header does not agree with its blocks");
    }
}

// Item lists are comma texts: an item holding a blank must be quoted, or it falls apart.
TEST(ShippedLanguages, EnglishItemListsKeepTheirItemsWhole) {
    const TIniFile english(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini");
    for (const QString& section : english.ReadSections()) {
        for (const QString& line : english.ReadRawSectionValues(section)) {
            const QString key = line.section('=', 0, 0);
            // Takes everything after the first "=", so a value that itself contains "=" stays
            // whole: "a_items=x=y" gives the value "x=y".
            const QString value = line.section('=', 1);
            // Splitting and joining must give back the same text. An unquoted "Page one,Two"
            // splits into three items and comes back as "Page,one,Two", while a quoted "Page one"
            // stays a single item.
            if (key.endsWith("_items", Qt::CaseInsensitive))
                EXPECT_EQ(CommaText::join(CommaText::split(value)), value) << section.toStdString();
        }
    }
}

// Every message key the program asks for has its English text.
TEST(ShippedLanguages, EnglishHasEveryMessageKey) {
    const QStringList english =
        TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini").ReadSection("strings");
    // Finds keys written as literals directly after the bracket, with or without QStringLiteral,
    // and captures the key alone: GetLangStr("InsVemtuQRCode", ...) gives InsVemtuQRCode.
    const QRegularExpression keyed(R"re((?:GetLangStr|RefusalText)\((?:QStringLiteral\()?"(\w+)")re");
    QStringList missing;
    // The folders are listed by hand, here and in the next test. A new source folder must be added
    // to both, and a misspelt one yields no files and no failure.
    for (const char* folder : {"platform", "persondata", "cardfile", "imaging", "capture", "seal", "designer",
                               "persons", "propertydialogs", "printing", "app"}) {
        QDirIterator sources(QString(BREVOLANT_SOURCE_DIR "/") + folder, {"*.cpp"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            for (auto match = keyed.globalMatch(QString::fromUtf8(source.readAll())); match.hasNext();) {
                const QString key = match.next().captured(1);
                // Case is ignored when matching a key to the file. A key used in several places is
                // reported once.
                if (!english.contains(key, Qt::CaseInsensitive) && !missing.contains(key))
                    missing << key;
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// A key names one text: a language file cannot give two texts to one key.
TEST(ShippedLanguages, EachMessageKeyHasOneChineseText) {
    // The second group takes one or more adjacent string literals, so a text broken over several
    // source lines is captured whole. The escape branch keeps an escaped quote from ending a
    // literal early.
    const QRegularExpression keyed(
        R"re(GetLangStr\(\s*(?:QStringLiteral\()?"(\w+)"\)?,\s*(?:QStringLiteral\()?((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    const QRegularExpression quoted(R"re("((?:[^"\\]|\\.)*)")re");
    QMap<QString, QStringList> textsOfKey;
    for (const char* folder : {"platform", "persondata", "cardfile", "imaging", "capture", "seal", "designer",
                               "persons", "propertydialogs", "printing", "app"}) {
        QDirIterator sources(QString(BREVOLANT_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            for (auto match = keyed.globalMatch(QString::fromUtf8(source.readAll())); match.hasNext();) {
                const auto found = match.next();
                QString text;
                // Joins adjacent literals as the compiler does: "ab" "cd" becomes abcd, so the
                // same text broken at different places still counts as one. Escapes stay as
                // written in the source.
                for (auto part = quoted.globalMatch(found.captured(2)); part.hasNext();)
                    text += part.next().captured(1);
                // Lower-casing lets spellings of a key that differ only in case share one entry,
                // in line with the case-blind lookup in the test above.
                QStringList& texts = textsOfKey[found.captured(1).toLower()];
                if (!texts.contains(text))
                    texts << text;
            }
        }
    }
    QStringList shared;
    for (auto it = textsOfKey.cbegin(); it != textsOfKey.cend(); ++it) {
        // Repeating a key with the same text is allowed; only a second, different text makes it a
        // clash.
        if (it.value().size() > 1)
            shared << it.key() + ": " + it.value().join(" | ");
    }
    EXPECT_TRUE(shared.isEmpty()) << shared.join("\n").toStdString();
}

// A tip that names a menu or a command names it as the main window shows it.
TEST(ShippedLanguages, TipsNameTheMenuItemsAsTheyRead) {
    // Each language brings its own tips file and its own quotation marks, which delimit the names
    // inside a tip.
    const struct {
        const char* language;
        const char* tips;
        const char* quotes;
    } cases[] = {{"CHINESE_SIMPLIFIED", "tipsofday.ini", "“([^”]+)”"},
                 {"ENGLISH", "Lang/ENGLISH_tipsofday.ini", "\"([^\"]+)\""}};
    for (const auto& c : cases) {
        // Language and window live for one pass of the loop, so the next case starts from a fresh
        // program folder.
        ShippedLanguage language(c.language);
        TMainFrm main;
        QStringList items;
        // Strips what a tip leaves out: "(&O)" as a whole, a lone "&" and closing dots. "&New"
        // becomes "New", and "打开(&O)..." becomes "打开".
        static const QRegularExpression accelerator(R"(\(&\w\)|&|\.\.\.$)");
        for (const QAction* action : main.findChildren<QAction*>())
            items << action->text().remove(accelerator);
        for (const QMenu* menu : main.findChildren<QMenu*>())
            items << menu->title().remove(accelerator);
        const TIniFile tips(QStringLiteral(BREVOLANT_SOURCE_DIR "/resources/") + c.tips);
        const QRegularExpression named(QString::fromUtf8(c.quotes));
        for (const QString& line : tips.ReadSectionValues("Tips")) {
            // One tip can quote several names. Every quoted phrase must match an action or a menu,
            // so a tip may not put anything else in these quotation marks.
            for (auto match = named.globalMatch(line); match.hasNext();) {
                const QString item = match.next().captured(1);
                EXPECT_TRUE(items.contains(item)) << c.language << ": " << item.toStdString();
            }
        }
    }
}

// The image editor's commands that open a dialog are named as the dialog is titled.
TEST(ShippedLanguages, EnglishImageCommandsAreNamedAsTheirDialogs) {
    const TIniFile english(QStringLiteral(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini"));
    // Menu captions are keyed by component name within the editor's section, dialog titles by
    // "Caption" in the dialog's own section. MLight_Caption in ImageDealFrm is thus compared with
    // Caption in ImgLightValueFrm.
    const struct {
        const char* menuItem;
        const char* dialog;
    } pairs[] = {
        {"MLight", "ImgLightValueFrm"}, {"N3", "ImgSaturationValueFrm"}, {"MtwistImg", "ImgTwistValueFrm"}};
    for (const auto& p : pairs)
        EXPECT_EQ(english.ReadString("ImageDealFrm", QString(p.menuItem) + "_Caption", {}),
                  english.ReadString(p.dialog, "Caption", {}))
            << p.dialog;
}
