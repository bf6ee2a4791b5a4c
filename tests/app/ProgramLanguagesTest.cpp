// Every window the program builds, reached through its commands, in the chosen language.
#include "TestSupport.h"
#include "WindowClasses.h"
#include "WindowTexts.h"
#include "WindowWalk.h"
#include "app/Program.h"
#include "cardfile/CardFile.h"
#include "cardfile/CardPassword.h"
#include "cardfile/PwdSetFrm.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/MainFrm.h"
#include "imaging/ImageBatchDetailFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/SharedRoutines.h"
#include "persons/DataInput_otherFrm.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/RadioGroup.h"
#include "platform/ScreenGrab.h"
#include "platform/Shell.h"
#include "printing/EditFrm.h"
#include "printing/PrintOptionFrm.h"
#include "propertydialogs/ImageSelFrm.h"
#include "propertydialogs/frmSetGridproperty.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Returns void because ASSERT_TRUE needs that. A failure is reported but ends only this helper,
// and an existing file is replaced.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The program started in a language of the shipped files, with a person database
// whose field labels are in that language.
class LanguageProgram {
public:
    // The order matters: language files, database, sample files and hooks must all stand before
    // InitializeUnits and StartProgram, because the windows take their texts and labels from them.
    // With "ENGLISH", for example, Lang.ini names ENGLISH and the field labels are switched to
    // English as well.
    explicit LanguageProgram(const QString& language, int systemLanguage) : folder(systemLanguage) {
        const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
        QDir().mkpath(folder.file("Lang"));
        for (const QString& file : shipped.entryList({"*.ini"}, QDir::Files))
            QFile::copy(shipped.filePath(file), folder.file("Lang/" + file));
        // Whatever Lang.ini came along with the copied files gives way to one that names only the
        // language under test.
        QFile::remove(folder.file("Lang/Lang.ini"));
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
        PersonDatabase(folder.path()).prepareAtStartup();
        if (language == "ENGLISH")
            PersonConnection(CurrentDBPath).exec("UPDATE TbRec SET FCName = FEName");
        QDir().mkpath(folder.file("pictures"));
        writeFile(folder.file("picture.bmp"), filledPicture("BMP", Qt::blue, QSize(40, 30)));
        writeFile(folder.file("pictures/photo.jpg"), filledPicture("JPEG", Qt::red, QSize(40, 30)));
        // One heading row and one record are enough to take the import wizard to its list of
        // fields.
        writeXlsx(folder.file("people.xlsx"), {{"No", "Name"}, {"1", "Li"}});
        // The walk runs every command, so opening a document is swallowed here instead of starting
        // an outside program.
        Shell::setOpenDocumentHook([](const QString&) {});
        // Screen captures get an image of fixed size, so the commands that need one do not depend
        // on a real screen.
        ScreenGrab::SetSource([] { return QImage(320, 240, QImage::Format_RGB888); });
        InitializeUnits();
        windows = StartProgram();
    }
    ~LanguageProgram() {
        // The windows go first, while the hooks and the folder they may still use are in place.
        windows = {};
        Shell::setOpenDocumentHook({});
        ScreenGrab::SetSource({});
        ProgramFolder::setOverride({}); // before reloading: the built-in texts again for the tests after
        LoadMessageTable();
        LoadQtTranslations();
    }

    // Walks every window: first each element's settings dialog, then every command of
    // the main window and of the windows it opens, then the password prompts of cards
    // that carry passwords.
    void walk(WindowWalk& walk) {
        TMainFrm& frm = *windows.mainFrm;
        frm.CommandLine = {};
        frm.show();
        QApplication::processEvents();
        TChildFrm* blank = NewBlankCard(frm);
        const QString card = saveCard(*blank, "card.bvk", {});
        // The steps need the path of a saved card, since the one for TEditFrm loads it as a
        // replacement. They must be set before the first walk.
        walk.steps = stepsTo(card);
        walk.walk(blank);
        // Holds only while elements are inserted; it is cleared again before the commands of the
        // main window are walked.
        walk.chosenFile = folder.file("picture.bmp");
        for (QAction* insert : frm.MInsert->actions()) {
            walk.run(insert);
            // Follows each insert at once, relying on the new element still being the selected
            // one.
            walk.run(frm.acPropertys);
        }
        walk.chosenFile.clear();
        walk.walk(&frm);
        walk.walk(windows.printOptionFrm.get());
        // A pointer to member picks which password the card gets. Each pass starts from a new
        // blank card and saves over locked.bvk, so a card carries one password at a time and each
        // prompt is met by itself.
        for (QString TCardDocument::*password :
             {&TCardDocument::OpenPassword, &TCardDocument::ModifyPassword}) {
            const QString locked = saveCard(*NewBlankCard(frm), "locked.bvk", password);
            // Opening the card is no action to trigger, so it is handed to the walk as a function.
            walk.perform([&] { DocumentCommands::OpenCardFile(locked); });
        }
    }

    TempProgramFolder folder;
    TProgramWindows windows;

private:
    // Saves a document's card under a name, with a password when one is named.
    QString saveCard(TChildFrm& document, const QString& name, QString TCardDocument::*password) {
        // A null member pointer, as passed for card.bvk, means no password. The card holds the
        // digest, not the typed word.
        if (password)
            document.*password = CardPassword::digest("secret");
        const QString path = folder.file(name);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; the path is
        // returned even if saving failed.
        EXPECT_TRUE(saveCardFile(path, DocumentCommands::ContentOf(document), CardFileKind::Card));
        return path;
    }

    // What a user does in the windows whose commands alone open no further window.
    QMap<QString, std::function<void(QWidget&)>> stepsTo(const QString& card) {
        // The steps run long after this function has returned, so the lambdas copy these paths
        // instead of referring to them. The map is keyed by class name, and each static_cast
        // relies on its key naming the same class, as nothing checks it at run time.
        const QString pictures = folder.file("pictures");
        const QString workbook = folder.file("people.xlsx");
        return {
            {"TPrintOptionFrm",
             [](QWidget& window) {
                 // The last paper type defines papers of one's own.
                 QTest::keyClick(static_cast<TPrintOptionFrm&>(window).cobPageType, Qt::Key_End);
             }},
            {"TEditFrm", [card](QWidget& window) { static_cast<TEditFrm&>(window).ReplaceCard(card); }},
            {"TPwdSetFrm",
             [](QWidget& window) {
                 auto& passwords = static_cast<TPwdSetFrm&>(window);
                 QTest::keyClicks(passwords.txtOpenPwd, "secret");
                 passwords.btnOK->click();
             }},
            {"TImageBatchDetailFrm",
             [pictures](QWidget& window) {
                 auto& batch = static_cast<TImageBatchDetailFrm&>(window);
                 // The folder comes before the click, so that there is a picture to rotate.
                 batch.SetSourceFolder(pictures);
                 batch.btnRotate->click();
             }},
            {"TImageSelFrm",
             [pictures](QWidget& window) {
                 auto& browser = static_cast<TImageSelFrm&>(window);
                 browser.ShowFolder(pictures);
                 // The browser is not ready as soon as ShowFolder returns. qWaitFor keeps the
                 // event loop running until it is idle, and only then is row 0 sure to be there to
                 // select.
                 EXPECT_TRUE(QTest::qWaitFor([&] { return browser.Idle(); }));
                 browser.ListView->setCurrentRow(0);
                 QTest::mouseClick(browser.ImgView, Qt::LeftButton);
             }},
            {"TProperty_MaskImgFrm",
             [](QWidget& window) {
                 // These three are looked up by object name. If one is renamed in the window,
                 // findChild returns null and the step fails here.
                 window.findChild<QAction*>("MBrow")->trigger();
                 window.findChild<QAbstractButton*>("btnSelMaskFrameImg")->click();
                 window.findChild<QAbstractButton*>("btnRestMaskPic")->click();
             }},
            {"TProperty_QRCodeFrm",
             [](QWidget& window) {
                 QTest::mouseClick(window.findChild<QLabel*>("lbFields"), Qt::LeftButton);
             }},
            {"TProperty_VemtuTableFrm",
             [](QWidget& window) {
                 // Its menu item is hidden: only the table dialog itself could open it.
                 TfrmSetGridproperty counts(&window, 2, 2);
                 // Shown through Dialogs like the program's own windows, so the walk meets it too.
                 // It can live on the stack because it is needed only until ShowModal returns.
                 Dialogs::ShowModal(&counts);
             }},
            {"TDataInput_otherFrm",
             [workbook](QWidget& window) {
                 auto& wizard = static_cast<TDataInput_otherFrm&>(window);
                 wizard.RGFType->SetItemIndex(0); // the workbook
                 wizard.txtFileName->setText(workbook);
                 // The two clicks lead through the wizard's pages in order; the field list is used
                 // only after them. N1 is triggered last because it needs a current item.
                 wizard.btnNext1->click();
                 wizard.btnNext2->click();
                 wizard.LstFields->setCurrentItem(wizard.LstFields->topLevelItem(0));
                 wizard.findChild<QAction*>("N1")->trigger();
             }},
        };
    }
};

QString described(const Dialogs::Request& request) {
    // The three texts go into one arg call, which replaces all places in a single pass. Chained
    // calls would also replace a "%2" that happened to stand inside a message.
    return QStringLiteral("request \"%1\" / \"%2\" / \"%3\"")
        .arg(request.title, request.text, request.filter);
}

// Texts of the Chinese interface that came out in English.
bool isEnglishLeftover(const QString& text) {
    // Case matters, and whole words are asked for in the group between \b marks: "Error" counts,
    // "Errors" does not. "Page 3" counts, "Page" alone does not. The program's own name counts
    // only when it is the entire text. The first literal ends in a bar to keep its last
    // alternative apart from the next literal.
    static const QRegularExpression leftover(
        R"(\.bvk File|DBFile\(|CSV File|all File|\b(Warning|Information|Error|Char|Datetime|Float)\b|Page \d|No\. \d|)"
        R"(Stream read|DsnStage|symbologies only|^[Bb]revolant$|Bitmaps|Image File|Icons \(|\bAll \()");
    return text.contains(leftover);
}

// Tool buttons of a window whose corner arrow covers part of their text when laid out at
// the width they ask for.
QStringList arrowsOverText(const QWidget& window) {
    QStringList covered;
    for (const QToolButton* button : window.findChildren<QToolButton*>()) {
        // Buttons with MenuButtonPopup are passed over because their arrow has a section of its
        // own. isHidden is true only for buttons hidden explicitly, so those on a page not
        // currently shown are still measured.
        if (button->isHidden() || !button->menu() || button->text().isEmpty() ||
            button->popupMode() == QToolButton::MenuButtonPopup ||
            button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        const int indicator = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
        const int width = button->sizeHint().width();
        // The text is taken as centred, so it ends at half the sum of both widths. With a width of
        // 60 and an indicator of 12 the arrow starts at 52: a text 40 wide ends at 50 and is
        // clear, one 46 wide ends at 53 and is reported.
        const int arrowLeft = width + 4 - indicator;
        const int textRight = (width + button->fontMetrics().horizontalAdvance(button->text())) / 2;
        if (textRight > arrowLeft)
            covered << window.objectName() + ": " + button->objectName() + " \"" + button->text() + "\"";
    }
    return covered;
}

} // namespace

TEST(ProgramLanguages, EnglishLeavesNoChineseInAnyWindowOrMessage) {
    LanguageProgram program("ENGLISH", 0x0409);
    const TIniFile english(program.folder.file("Lang/ENGLISH.ini"));
    const TIniFile chinese(program.folder.file("Lang/CHINESE_SIMPLIFIED.ini"));
    // Cutting this ending off a key leaves the component's name: "Label3_Caption" gives "Label3".
    // The search takes the leftmost match, so "Grid_Columns[0]_Title_Caption" loses the whole
    // column part and gives "Grid", not just its last word.
    const QRegularExpression suffix(
        R"(_(Caption|hint|Filter|items|DisplayLabel|EditLabel_Caption|Columns\[\d+\]_Caption|Columns\[\d+\]_Title_Caption|Panels\[\d+\]_Text)$)",
        QRegularExpression::CaseInsensitiveOption);
    // Findings are collected over the whole walk and checked once at the end, so one run reports
    // all of them.
    QStringList chineseTexts, strayKeys, covered;
    WindowWalk walk(
        [&](const QWidget& window) {
            covered << arrowsOverText(window);
            // The date formats and the font families offered, and the font sample, are values,
            // not texts.
            chineseTexts << textsWhere(&window, hasChinese, {"LstDates", "familyList", "sample"});
            // A window's object name is also its section in the language files.
            const QString section = window.objectName();
            const QStringList keys = english.ReadSection(section);
            for (const QString& key : chinese.ReadSection(section)) {
                // A key that only the Chinese file has would leave that text untranslated. Keys
                // are compared without regard to case.
                if (!keys.contains(key, Qt::CaseInsensitive))
                    strayKeys << section + ": no English " + key;
            }
            // Taken by value because remove() below changes it in place; the message therefore
            // shows the component's name without the ending.
            for (QString key : keys) {
                // A bare "Caption" is the window's own title and so names no component.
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
    EXPECT_TRUE(covered.isEmpty()) << covered.join("\n").toStdString();
    // Every window the program declares was reached, so its texts were checked.
    const QStringList declared = declaredWindowClasses();
    // Two known classes prove that the list was really gathered. With an empty list the loop below
    // would pass without checking anything.
    EXPECT_TRUE(declared.contains("TMainFrm") && declared.contains("TPwdReadLogoFrm"))
        << declared.join(" ").toStdString();
    for (const QString& window : declared)
        EXPECT_TRUE(walk.reached().contains(window)) << window.toStdString() << " was not reached";
}

// The English texts that show a count read right when the count is 1.
TEST(ProgramLanguages, EnglishCountsReadRightForOne) {
    // Read straight from the sources; no program has to be started for this.
    const TIniFile english(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini");
    struct Count {
        QString section, key;
        bool countBefore; // the program puts the count in front of the text
    };
    const Count counts[] = {
        {"strings", "Rec", true},
        {"DataBatchInputFrm", "Label3_Caption", true},
        {"strings", "OldTemplatesMoved", false},
        {"strings", "LayoutOffPaper", false},
        {"strings", "LayoutFewerCards", false},
        {"strings", "DBFieldTooLong", false},
        {"strings", "JetConverted", false},
        {"strings", "PrintStopped", false},
        {"strings", "CodesNotEncoded", false},
        {"strings", "SerialExcluded", false},
    };
    // The lookbehind keeps the 1 from being the tail of a larger number: "1 records" and "1 person
    // records" match, while "21 records" and "0.1 records" do not.
    const QRegularExpression plural(
        R"((?<![\d.,])1 (person |picture )?(record|template|column|row|character|photo|link|page|card|number)s\b)");
    for (const Count& c : counts) {
        QString text = english.ReadString(c.section, c.key, {});
        // A missing key reads as empty and would otherwise pass as correct.
        ASSERT_FALSE(text.isEmpty()) << c.key.toStdString();
        // Trimmed first, so that a text with a leading space still gives exactly one space after
        // the 1, as the pattern requires.
        if (c.countBefore)
            text = "1 " + text.trimmed();
        // Every placeholder becomes 1, not just the count: "%1 of %2 pages" turns into "1 of 1
        // pages" and fails. In "%%1" only the second sign starts a place for arg, so the pass for
        // 2 looks for "%2".
        for (int placeholder = 1; placeholder <= 9; ++placeholder)
            text.replace(QString("%%1").arg(placeholder), "1");
        EXPECT_FALSE(plural.match(text).hasMatch()) << text.toStdString();
    }
}

TEST(ProgramLanguages, ChineseLeavesNoEnglishInAnyWindowOrMessage) {
    LanguageProgram program("CHINESE_SIMPLIFIED", 0x0804);
    QStringList englishTexts, covered;
    WindowWalk walk(
        [&](const QWidget& window) {
            // No components are excepted here, unlike in the English test, because the pattern
            // looks for particular leftovers rather than for any English letters.
            englishTexts << textsWhere(&window, isEnglishLeftover);
            covered << arrowsOverText(window);
        },
        [&](const Dialogs::Request& request) {
            // A message must have Chinese in its title, which also catches English titles the
            // pattern does not list. Other requests are checked by the pattern alone.
            const bool titled = request.kind != Dialogs::Request::Kind::Message || hasChinese(request.title);
            if (!titled || isEnglishLeftover(request.title + " " + request.text + " " + request.filter))
                englishTexts << described(request);
        });
    program.walk(walk);
    EXPECT_TRUE(englishTexts.isEmpty()) << englishTexts.join("\n").toStdString();
    EXPECT_TRUE(covered.isEmpty()) << covered.join("\n").toStdString();
}
