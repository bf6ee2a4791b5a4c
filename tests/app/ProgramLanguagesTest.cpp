// Every window the program builds, reached through its commands, in the chosen language.
#include "TestSupport.h"
#include "WindowTexts.h"
#include "WindowWalk.h"
#include "app/Program.h"
#include "designer/ChildFrm.h"
#include "designer/MainFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/SharedRoutines.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenGrab.h"
#include "platform/Shell.h"
#include "printing/PrintOptionFrm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The program started in a language of the shipped files, with a person database
// whose field labels are in that language.
class LanguageProgram {
public:
    explicit LanguageProgram(const QString& language, int systemLanguage) : folder(systemLanguage) {
        const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
        QDir().mkpath(folder.file("Lang"));
        for (const QString& file : shipped.entryList({"*.ini"}, QDir::Files))
            QFile::copy(shipped.filePath(file), folder.file("Lang/" + file));
        QFile::remove(folder.file("Lang/Lang.ini"));
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
        PersonDatabase(folder.path()).prepareAtStartup();
        if (language == "ENGLISH")
            PersonConnection(CurrentDBPath).exec("UPDATE TbRec SET FCName = FEName");
        QFile picture(folder.file("picture.png"));
        if (picture.open(QIODevice::WriteOnly))
            picture.write(filledPicture("PNG", Qt::blue, QSize(40, 30)));
        Shell::setOpenDocumentHook([](const QString&) {});
        ScreenGrab::SetSource([] { return QImage(320, 240, QImage::Format_RGB888); });
        InitializeUnits();
        windows = StartProgram();
    }
    ~LanguageProgram() {
        windows = {};
        Shell::setOpenDocumentHook({});
        ScreenGrab::SetSource({});
        ProgramFolder::setOverride({}); // before reloading: the built-in texts again for the tests after
        LoadMessageTable();
        LoadQtTranslations();
    }

    // Walks every window: first each element's settings dialog, then every command of
    // the main window and of the windows it opens.
    void walk(WindowWalk& walk) {
        TMainFrm& frm = *windows.mainFrm;
        frm.CommandLine = {};
        frm.show();
        QApplication::processEvents();
        NewBlankCard(frm);
        walk.chosenFile = folder.file("picture.png");
        for (QAction* insert : frm.MInsert->actions()) {
            walk.run(insert);
            walk.run(frm.acPropertys);
        }
        walk.chosenFile.clear();
        walk.walk(&frm);
        walk.walk(windows.printOptionFrm.get());
    }

    TempProgramFolder folder;
    TProgramWindows windows;
};

QString described(const Dialogs::Request& request) {
    return QStringLiteral("request \"%1\" / \"%2\" / \"%3\"")
        .arg(request.title, request.text, request.filter);
}

// Texts of the Chinese interface that came out in English.
bool isEnglishLeftover(const QString& text) {
    static const QRegularExpression leftover(
        R"(\.bvk File|DBFile\(|CSV File|all File|\b(Warning|Information|Error|Char|Datetime|Float)\b|Page \d|No\. \d|)"
        R"(Stream read|DsnStage|symbologies only|^[Bb]revolant$)");
    return text.contains(leftover);
}

} // namespace

TEST(ProgramLanguages, EnglishLeavesNoChineseInAnyWindowOrMessage) {
    LanguageProgram program("ENGLISH", 0x0409);
    const TIniFile english(program.folder.file("Lang/ENGLISH.ini"));
    const TIniFile chinese(program.folder.file("Lang/CHINESE_SIMPLIFIED.ini"));
    const QRegularExpression suffix(
        R"(_(Caption|hint|Filter|items|DisplayLabel|EditLabel_Caption|Columns\[\d+\]_Caption|Columns\[\d+\]_Title_Caption|Panels\[\d+\]_Text)$)",
        QRegularExpression::CaseInsensitiveOption);
    QStringList chineseTexts, strayKeys;
    WindowWalk walk(
        [&](const QWidget& window) {
            // The date formats offered are values, not texts.
            chineseTexts << textsWhere(&window, hasChinese, {"LstDates"});
            const QString section = window.objectName();
            const QStringList keys = english.ReadSection(section);
            for (const QString& key : chinese.ReadSection(section)) {
                if (!keys.contains(key, Qt::CaseInsensitive))
                    strayKeys << section + ": no English " + key;
            }
            for (QString key : keys) {
                if (key.compare("Caption", Qt::CaseInsensitive) != 0 &&
                    !window.findChild<QObject*>(key.remove(suffix)))
                    strayKeys << section + ": no component " + key;
            }
        },
        [&](const Dialogs::Request& request) {
            if (hasChinese(request.title + request.text + request.filter))
                chineseTexts << described(request);
        });
    program.walk(walk);
    EXPECT_TRUE(chineseTexts.isEmpty()) << chineseTexts.join("\n").toStdString();
    EXPECT_TRUE(strayKeys.isEmpty()) << strayKeys.join("\n").toStdString();
    // The walk reaches the windows opened from windows.
    for (const char* window : {"TPersonsFrm", "TDataInput_otherFrm", "TDataOutFrm", "TImageSizeFrm", "TF_DES",
                               "TGrid_Cell_LinkFieldFrm", "TFreePrintStyleFrm", "TProperty_QRCodeFrm"})
        EXPECT_TRUE(walk.reached().contains(window)) << window << "\n"
                                                     << walk.reached().join(" ").toStdString();
}

TEST(ProgramLanguages, ChineseLeavesNoEnglishInAnyWindowOrMessage) {
    LanguageProgram program("CHINESE_SIMPLIFIED", 0x0804);
    QStringList englishTexts;
    WindowWalk walk(
        [&](const QWidget& window) { englishTexts << textsWhere(&window, isEnglishLeftover); },
        [&](const Dialogs::Request& request) {
            const bool titled = request.kind != Dialogs::Request::Kind::Message || hasChinese(request.title);
            if (!titled || isEnglishLeftover(request.title + " " + request.text + " " + request.filter))
                englishTexts << described(request);
        });
    program.walk(walk);
    EXPECT_TRUE(englishTexts.isEmpty()) << englishTexts.join("\n").toStdString();
}
