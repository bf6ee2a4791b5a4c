#include "TestSupport.h"
#include "designer/MainFrm.h"
#include "designer/Multilanguage.h"
#include "platform/CommonDialogs.h"
#include "platform/IniFile.h"
#include "printing/PrintOptionFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Every text of a window that a language file can change, by component and kind.
QMap<QString, QString> textsOf(const QWidget* window) {
    QMap<QString, QString> texts{{"Caption", window->windowTitle()}};
    for (const QObject* component : window->findChildren<QObject*>()) {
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
        if (auto* widget = qobject_cast<const QWidget*>(component)) {
            texts[name + "_hint"] = widget->statusTip();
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
    explicit ShippedLanguage(const QString& language) {
        const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
        QDir().mkpath(folder.file("Lang"));
        for (const QString& file : shipped.entryList({"*.ini"}, QDir::Files))
            QFile::copy(shipped.filePath(file), folder.file("Lang/" + file));
        QFile::remove(folder.file("Lang/Lang.ini"));
        if (!language.isEmpty())
            folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
        LoadMessageTable();
    }
    ~ShippedLanguage() { LoadMessageTable(); }
    TempProgramFolder folder;
};

// The keys of a window's section in a shipped language file.
QStringList sectionKeys(const QString& language, const QString& window) {
    return TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/" + language + ".ini").ReadSection(window);
}

} // namespace

TEST(ShippedLanguages, LangIniNamesSimplifiedChinese) {
    EXPECT_EQ(TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/Lang.ini").ReadString("Default", "Language", {}),
              "CHINESE_SIMPLIFIED");
}

TEST(ShippedLanguages, EnglishTranslatesTheWindowsButNotTheLateComponents) {
    ShippedLanguage english("ENGLISH");
    TMainFrm main;
    TPrintOptionFrm print;
    EXPECT_EQ(main.windowTitle(), "Brevolant Card Design and Layout System");
    EXPECT_EQ(main.acNewFile->text(), "&New");
    EXPECT_EQ(main.MFile->title(), "&File");
    EXPECT_EQ(main.TZoomOut->toolTip(), "Enlarge");
    EXPECT_EQ(main.OpenFileDlg->Filter(), "Card files (*.bvk)|*.bvk");
    EXPECT_TRUE(main.OpenDlg1->Filter().startsWith("图像文件"));
    EXPECT_EQ(main.RzPnlVer->text(), "7.20"); // set by the window's creation after the translation
    EXPECT_EQ(print.windowTitle(), "Print and Output Settings");
    EXPECT_EQ(print.PageControl1->tabText(1), "Page Settings");
    EXPECT_EQ(GetLangStr("InsVemtuQRCode", "插入二维条码"), "Insert a QR code");
}

TEST(ShippedLanguages, SimplifiedChineseFileHoldsTheBuiltInTexts) {
    QMap<QString, QString> builtInMain, builtInPrint;
    {
        TempProgramFolder noLanguageFiles;
        TMainFrm main;
        TPrintOptionFrm print;
        builtInMain = textsOf(&main);
        builtInPrint = textsOf(&print);
    }
    ShippedLanguage chinese("CHINESE_SIMPLIFIED");
    TMainFrm main;
    TPrintOptionFrm print;
    EXPECT_EQ(textsOf(&main), builtInMain);
    EXPECT_EQ(textsOf(&print), builtInPrint);
}

TEST(ShippedLanguages, EveryKeyNamesAComponentAndEnglishCoversChinese) {
    TMainFrm main;
    TPrintOptionFrm print;
    const QRegularExpression suffix("_(Caption|hint|Filter)$");
    for (const QWidget* window : std::initializer_list<const QWidget*>{&main, &print}) {
        const QString section = window->objectName();
        const QStringList chinese = sectionKeys("CHINESE_SIMPLIFIED", section);
        const QStringList english = sectionKeys("ENGLISH", section);
        EXPECT_FALSE(chinese.isEmpty());
        for (const QString& key : chinese)
            EXPECT_TRUE(english.contains(key)) << section.toStdString() << " " << key.toStdString();
        for (const QString& key : english) {
            if (key == "Caption")
                continue;
            QString name = key;
            name.remove(suffix);
            EXPECT_NE(window->findChild<QObject*>(name), nullptr)
                << section.toStdString() << " " << key.toStdString();
        }
    }
}
