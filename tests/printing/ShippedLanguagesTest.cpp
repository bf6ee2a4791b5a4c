#include "TestSupport.h"
#include "cardfile/CardAccess.h"
#include "cardfile/PwdReadLogoFrm.h"
#include "cardfile/PwdSetFrm.h"
#include "cardfile/PwdSetSecondFrm.h"
#include "cardfile/PwdWriteLogoFrm.h"
#include "designer/CardSizeFrm.h"
#include "designer/CardTplFrm.h"
#include "designer/CharsFrm.h"
#include "designer/ChildFrm.h"
#include "designer/MainFrm.h"
#include "designer/NewFrm.h"
#include "designer/TipsFrm.h"
#include "imaging/ImageBatchDetailFrm.h"
#include "imaging/ImageBatchDetailOptionFrm.h"
#include "imaging/ImageDealFrm.h"
#include "imaging/ImageRotateFrm.h"
#include "imaging/ImgLightValueFrm.h"
#include "imaging/ImgSaturationValueFrm.h"
#include "imaging/ImgTwistValueFrm.h"
#include "imaging/TransparentImgFrm.h"
#include "persondata/DataTables.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persons/BatchEditFrm.h"
#include "persons/CardFieldsEditFrm.h"
#include "persons/CardFieldsFrm.h"
#include "persons/DataBatchInputFrm.h"
#include "persons/DataFindFrm.h"
#include "persons/PersonAutoBhFrm.h"
#include "persons/PersonSingleRecFrm.h"
#include "persons/PersonsFrm.h"
#include "persons/PhotoInputFrm.h"
#include "persons/PhotoOutFrm.h"
#include "platform/CommaText.h"
#include "platform/CommonDialogs.h"
#include "platform/DBGridEh.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/CustPageSetFrm.h"
#include "printing/EditFrm.h"
#include "printing/PrintFreeChageStyleFrm.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintToFileFrm.h"
#include "printing/QueryMutilFrm.h"
#include "printing/TuoJiaParamsFrm.h"
#include "propertydialogs/BarcodeErrorText.h"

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

// The texts a user reads on a component itself: captions, hints, menu, tab and
// list titles, fixed list items and file filters.
QStringList ownTexts(const QObject* component) {
    QStringList texts;
    if (auto* action = qobject_cast<const QAction*>(component))
        texts << action->text() << action->statusTip();
    if (auto* menu = qobject_cast<const QMenu*>(component))
        texts << menu->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(component))
        texts << button->text();
    if (auto* label = qobject_cast<const QLabel*>(component))
        texts << label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(component))
        texts << group->title();
    if (auto* tabs = qobject_cast<const QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    if (auto* list = qobject_cast<const QTreeWidget*>(component); list && !list->isHeaderHidden()) {
        for (int i = 0; i < list->columnCount(); ++i)
            texts << list->headerItem()->text(i);
    }
    if (auto* combo = qobject_cast<const QComboBox*>(component); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (auto* dialog = qobject_cast<const TOpenDialog*>(component))
        texts << dialog->Filter();
    if (auto* widget = qobject_cast<const QWidget*>(component))
        texts << widget->statusTip() << widget->toolTip();
    return texts;
}

// Whether the component or one of its owners is one of the named ones.
bool isWithin(const QObject* component, const QStringList& names) {
    for (const QObject* owner = component; owner; owner = owner->parent()) {
        if (names.contains(owner->objectName()))
            return true;
    }
    return false;
}

// The window's own texts that still hold Chinese characters, with the component they belong to.
QStringList chineseTexts(const QWidget* window, const QStringList& untranslated) {
    static const QRegularExpression han("\\p{Han}");
    QStringList found;
    QList<const QObject*> components = {window};
    for (const QObject* child : window->findChildren<QObject*>())
        components.append(child);
    for (const QObject* component : components) {
        if (isWithin(component, untranslated))
            continue;
        QStringList texts = ownTexts(component);
        if (component == window)
            texts << window->windowTitle();
        for (const QString& text : texts) {
            if (text.contains(han))
                found << window->objectName() + "/" + component->objectName() + ": " + text;
        }
    }
    return found;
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
    ~ShippedLanguage() {
        ProgramFolder::setOverride({}); // before reloading: the built-in texts again for the tests after
        LoadMessageTable();
    }
    TempProgramFolder folder;
};

// Every window the program builds, made in the current language.
struct BuiltWindows {
    explicit BuiltWindows(const QString& programFolder)
        : child(NewBlankCard(main)), cardSize(child->DsnStage, child->DsnStage_Back), passwords(card),
          confirmation("a", GetLangStr("inputRPwd", "请再键入一次开启权限密码：")), readPrompt(card),
          writePrompt(card) {
        newOpen.FormShow();
        PersonDatabase(programFolder).prepareAtStartup();
        persons = std::make_unique<TPersonsFrm>(programFolder);
        personTools = {new TDataFindFrm,
                       new TDataBatchInputFrm,
                       new TPersonAutoBhFrm(persons->QryMain, 0),
                       new TBatchEditFrm(persons->QryMain),
                       new TCardFieldsFrm,
                       new TPersonSingleRecFrm(persons->QryMain, persons->DBGMain)};
        personTools.append(new TCardFieldsEditFrm(static_cast<TCardFieldsFrm*>(personTools[4]), nullptr));
        personTools.append(new TPhotoInputFrm(persons->QryMain, programFolder));
        personTools.append(new TPhotoOutFrm(persons->QryMain));
        imageBatch = std::make_unique<TImageBatchDetailFrm>(nullptr, programFolder);
        pictureTools = {
            new TImgLightValueFrm(imageEditor),        new TImgSaturationValueFrm(imageEditor),
            new TImgTwistValueFrm(imageEditor),        new TImageRotateFrm(imageEditor, QImage()),
            new TTransparentImgFrm(nullptr, QImage()), new TImageBatchDetailOptionFrm(*imageBatch, QImage())};
    }
    ~BuiltWindows() {
        qDeleteAll(personTools);
        qDeleteAll(pictureTools);
        imageBatch.reset();
        persons.reset();
        PersonDatabaseFiles::switchCurrentDatabase("");
    }
    QList<const QWidget*> all() const {
        QList<const QWidget*> windows = {
            &main,      &print,        &cardSize,   child,        &newOpen,      &saveTemplate, &symbols,
            &passwords, &confirmation, &readPrompt, &writePrompt, persons.get(), &preview,      &builder,
            &pictures,  &papers,       &trays,      &freeLayout,  &cardEditor,   &changeCard};
        for (const QWidget* tool : personTools)
            windows.append(tool);
        for (const QWidget* tool : pictureTools)
            windows.append(tool);
        windows.append(imageBatch.get());
        return windows;
    }

    QString openPassword = "a", modifyPassword = "b";
    int accessMode = 0;
    const CardAccess card{&openPassword, &modifyPassword, &accessMode, [] {}};
    TMainFrm main;
    TPrintOptionFrm print;
    TChildFrm* child;
    TNewFrm newOpen;
    TCardTplFrm saveTemplate;
    TCardSizeFrm cardSize;
    TCharsFrm symbols;
    TPwdSetFrm passwords;
    TPwdSetSecondFrm confirmation;
    TPwdReadLogoFrm readPrompt;
    TPwdWriteLogoFrm writePrompt;
    std::unique_ptr<TPersonsFrm> persons;
    TPrintFrm preview;
    TQueryMutilFrm builder;
    TPrintToFileFrm pictures;
    TCustPageSetFrm papers{QSize(324, 204)};
    TTuoJiaParamsFrm trays;
    QList<QWidget*> personTools;        // the person window's record tools
    TImageDealFrm imageEditor{nullptr}; // carries no language component
    std::unique_ptr<TImageBatchDetailFrm> imageBatch;
    QList<QWidget*> pictureTools; // the image editor's dialogs and the batch options
    TPrintFreeFrm freeLayout{print, *child};
    TEditFrm cardEditor{freeLayout};
    TPrintFreeChageStyleFrm changeCard;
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

// The Chinese file keeps the original's line ends (CR LF), the English one LF only.
TEST(ShippedLanguages, LanguageFilesKeepTheirLineEnds) {
    const auto bytesOf = [](const char* name) {
        QFile file(QStringLiteral(BREVOLANT_SOURCE_DIR "/resources/Lang/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    };
    const QByteArray chinese = bytesOf("CHINESE_SIMPLIFIED.ini");
    EXPECT_EQ(chinese.count("\r\n"), chinese.count('\n'));
    EXPECT_EQ(chinese.count("\r\n"), chinese.count('\r'));
    EXPECT_EQ(bytesOf("ENGLISH.ini").count('\r'), 0);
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
    TempProgramFolder noLanguageFiles;
    const BuiltWindows windows(noLanguageFiles.path());
    const QRegularExpression suffix(
        R"(_(Caption|hint|Filter|items|DisplayLabel|EditLabel_Caption|Columns\[\d+\]_Caption)$)");
    for (const QWidget* window : windows.all()) {
        const QString section = window->objectName();
        const QStringList chinese = sectionKeys("CHINESE_SIMPLIFIED", section);
        const QStringList english = sectionKeys("ENGLISH", section);
        EXPECT_FALSE(english.isEmpty()) << section.toStdString();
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

TEST(ShippedLanguages, EnglishLeavesNoChineseInTheBuiltWindows) {
    ShippedLanguage english("ENGLISH");
    const BuiltWindows windows(english.folder.path());
    // Components that follow the language component in their window keep their
    // built-in texts.
    const QMap<QString, QStringList> untranslated = {
        {"MainFrm", {"PicDlg", "OpenDlg1", "PopMenuCompLst"}},
        {"NewFrm", {"SaveDlg"}},
        {"PersonsFrm", {"PopMenu_DB"}},
        // Field names are the database's own.
        {"PersonAutoBhFrm", {"cobFName"}},
        {"BatchEditFrm", {"cobFCName", "cobDestFName"}},
        {"PersonSingleRecFrm", {"FieldRows"}},
        {"PhotoInputFrm", {"cobFName"}},
        {"PhotoOutFrm", {"cobFName"}},
    };
    for (const QWidget* window : windows.all()) {
        const QStringList chinese = chineseTexts(window, untranslated.value(window->objectName()));
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join("\n").toStdString();
    }
    EXPECT_EQ(windows.newOpen.TreeView1->topLevelItem(0)->text(0), "Default Card");
    EXPECT_EQ(windows.newOpen.TreeView1->topLevelItem(1)->text(0), "Blank Card");
    EXPECT_EQ(windows.persons->QryMain->headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(windows.cardSize.cobUnit->currentIndex(), 0);
}

// Texts that the code shows besides its windows' components: tips, message titles and
// the reasons of refused values.
TEST(ShippedLanguages, EnglishTipsMessagesAndTitlesHaveNoChinese) {
    ShippedLanguage english("ENGLISH");
    static const QRegularExpression han("\\p{Han}");
    TTipsFrm tips(english.folder.file("tipsofday.ini"), true);
    for (int i = 0; i < 20; ++i) {
        tips.ShowNextTip();
        EXPECT_FALSE(tips.lbTip->text().isEmpty());
        EXPECT_FALSE(tips.lbTip->text().contains(han)) << tips.lbTip->text().toStdString();
    }
    EXPECT_EQ(NoticeTitle(), "Notice");
    EXPECT_EQ(
        DatabaseErrorText(DatabaseError(DatabaseError::Reason::FieldTooLong, "Name", "", 50)),
        "The field \"Name\" holds at most 50 characters: shorten the text. A saved field keeps its length; "
        "for longer text add a longer field under \"Field Properties\"");
    EXPECT_EQ(BarcodeErrorText("Barcode must be numeric"),
              "This kind of barcode encodes digits only: remove the letters, blanks and symbols.");
    const auto damaged =
        DataTables::openParadox(BREVOLANT_SOURCE_DIR "/fuzz/regressions/paradox/paradox-pxlib-open-hang.db");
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
            const QString value = line.section('=', 1);
            if (key.endsWith("_items", Qt::CaseInsensitive))
                EXPECT_EQ(CommaText::join(CommaText::split(value)), value) << section.toStdString();
        }
    }
}

// Every message key the program asks for has its English text.
TEST(ShippedLanguages, EnglishHasEveryMessageKey) {
    const QStringList english =
        TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini").ReadSection("strings");
    const QRegularExpression keyed(R"re((?:GetLangStr|RefusalText)\((?:QStringLiteral\()?"(\w+)")re");
    QStringList missing;
    for (const char* folder : {"platform", "persondata", "cardfile", "imaging", "capture", "seal", "designer",
                               "persons", "propertydialogs", "printing", "app"}) {
        QDirIterator sources(QString(BREVOLANT_SOURCE_DIR "/") + folder, {"*.cpp"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            for (auto match = keyed.globalMatch(QString::fromUtf8(source.readAll())); match.hasNext();) {
                const QString key = match.next().captured(1);
                if (!english.contains(key, Qt::CaseInsensitive) && !missing.contains(key))
                    missing << key;
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}
