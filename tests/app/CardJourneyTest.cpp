// A clerk's whole job through the real windows: a staff card from a shipped template,
// persons imported from a CSV file, every card printed to a PDF file and read back.
#include "SymbolReader.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "designer/ChildFrm.h"
#include "designer/MainFrm.h"
#include "designer/NewFrm.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuQRCode.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persons/ImportDataFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/DBGridEh.h"
#include "platform/DsnStage.h"
#include "printing/PrintOptionFrm.h"
#include "printing/SheetLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The first test reads exactly three pages of ten slots, so this number and those loops belong
// together.
constexpr int Persons = 30;
constexpr int Dpi = 300;
// Design pixels run 96 to the inch, which makes 3.125 dots each at 300 dpi. The real divisor
// matters: integer division would give 3.
constexpr double DotsPerPixel = Dpi / 96.0;

struct Person {
    QString number, name;
    bool photo = false;
};

// Numbers run from A0001 to A0030 and names from 张伟01 to 张伟30. The three with a photo fall on
// different pages: first slot of page 1, fourth slot of page 2 and last slot of page 3.
QList<Person> staff() {
    QList<Person> persons;
    for (int i = 1; i <= Persons; ++i)
        persons.append({QStringLiteral("A%1").arg(i, 4, 10, QChar('0')),
                        QStringLiteral("张伟%1").arg(i, 2, 10, QChar('0')), i == 1 || i == 14 || i == 30});
    return persons;
}

// A word of a PDF page and its box in design pixels of the sheet.
struct Word {
    QString text;
    QRectF box;
};

// pdftotext with -bbox prints one element per word with its corners; "-" sends the result to
// standard output, where the pattern picks out the corners and the text.
QList<Word> wordsOf(const QString& pdf, int page) {
    QProcess process;
    process.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    process.waitForFinished();
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        // PDF points are 72 to the inch. The product is worked from the left in real numbers, so
        // 72 points give 96 pixels; a bracketed 96 / 72 would be the integer 1.
        const auto at = [&](int i) { return found.captured(i).toDouble() * 96 / 72; };
        words.append({found.captured(5), QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))});
    }
    return words;
}

QString layoutText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without an output name pdftoppm writes the page to standard output. If that fails the image is
// null, which the first test asserts against before using it.
QImage pageImage(const QString& pdf, int page) {
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(Dpi), "-f", QString::number(page), "-l",
                               QString::number(page), "-png", pdf});
    process.waitForFinished();
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// The longest run of dark pixels down any column: the height of a barcode's bars.
int tallestDarkRun(const QImage& image) {
    int tallest = 0;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
bool hasColour(const QImage& image, bool (*matches)(QColor)) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y)))
                return true;
    return false;
}

// The width of a text box sized to the text it shows.
int widthShowing(const TVemtuGDILB& designed, const QString& shown) {
    TVemtuGDILB probe(nullptr);
    probe.SetFont(*designed.Font());
    probe.SetPenWidth(designed.PenWidth());
    probe.SetWordSpace(designed.WordSpace());
    probe.SetCaption(shown);
    return probe.Width();
}

// Searches all levels of the tree for the exact text and takes the first match; null when there is
// none.
QTreeWidgetItem* itemNamed(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Answers every modal request: windows go to the handler, files and messages get the
// given answers (Yes when none is left); the message texts are kept.
class Clerk {
public:
    // The hook is shared by the whole program and holds this object's address, so one clerk works
    // at a time and the destructor has to take the hook away.
    Clerk() {
        Dialogs::setHook([this](const Dialogs::Request& request) -> Dialogs::Answer {
            // Without a handler a window is simply answered with 0.
            if (request.kind == Dialogs::Request::Kind::Window)
                return {onWindow ? onWindow(request.window) : 0, true, {}, {}};
            if (request.kind == Dialogs::Request::Kind::Message) {
                messages << request.text;
                // Each message is answered with Yes and recorded, so a test can check afterwards
                // what the program said.
                return {Dialogs::IDYES, true, {}, {}};
            }
            // Each file name is used once, in order. When the list is empty the answer is still
            // OK, but with an empty name, so callers refill the list before each step that asks
            // for a file.
            return {Dialogs::IDOK, true, files.isEmpty() ? QString() : files.takeFirst(), {}};
        });
    }
    ~Clerk() { Dialogs::setHook({}); }
    std::function<int(QWidget*)> onWindow;
    QStringList files;
    QStringList messages;
};

// Imports persons (工号, 姓名 a line) from a CSV file through the person window's import.
void importPersons(Clerk& clerk, TPersonsFrm& personsWindow, const QString& csvFile, const QByteArray& csv) {
    {
        QFile file(csvFile);
        // A failed assertion leaves this helper and not the calling test, which is why the tests
        // check the import's message themselves.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The three bytes are the UTF-8 byte order mark. The inner block closes the file, so its
        // content is on disk before the import opens it.
        file.write("\xEF\xBB\xBF" + csv);
    }
    clerk.onWindow = [&](QWidget* window) {
        auto* import = qobject_cast<TImportDataFrm*>(window);
        import->PageControl1->setCurrentIndex(1);
        import->txtCVSFName->setText(csvFile);
        import->btnOKClick();
        // The click has set the window's result, which is handed back as if the user had closed
        // the window.
        return import->result();
    };
    // The import window is requested inside this call, so the handler must be set before it. It is
    // cleared afterwards because it refers to this function's parameters.
    personsWindow.btnInputDataClick();
    clerk.onWindow = {};
}

// How often each word appears in a PDF file, all pages together.
QMap<QString, int> wordCounts(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    QMap<QString, int> counts;
    // CJK faces name some ideographs (工) by their radical forms, which fold back here.
    const QString text =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // The form feed that pdftotext puts between pages is white space too, so words on either side
    // of a page break stay apart.
    for (const QString& word : text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
        ++counts[word];
    return counts;
}

// Prints every record through the print dialog, ten to an A4 page, front only, to a PDF file;
// `sheet` changes the sheet's settings further before printing.
void printAllRecordsToPdf(Clerk& clerk, TMainFrm& frm, TPrintOptionFrm& dialog, const QString& pdf,
                          const std::function<void()>& sheet = {}) {
    // Messages from earlier steps would otherwise mix with those of the printing, which the tests
    // compare.
    clerk.messages.clear();
    clerk.onWindow = [&](QWidget* window) {
        // Any window besides the print dialog is reported as a failure by its class name and
        // answered with 0, so an unexpected one does not stall the run.
        if (window != &dialog) {
            ADD_FAILURE() << window->metaObject()->className();
            return 0;
        }
        dialog.RBDataBaseCard->setChecked(true);
        dialog.RBAllData->setChecked(true);
        dialog.PageControl1->setCurrentWidget(dialog.TabSheet2);
        // Two columns of five rows make the ten cards a page.
        dialog.spColumn->setValue(2);
        dialog.spQtyPerCol->setValue(5);
        // Runs after the values above, so it can override them, and before the print button is
        // clicked.
        if (sheet)
            sheet();
        dialog.PageControl1->setCurrentWidget(dialog.TabSheet4);
        dialog.RBFront->setChecked(true);
        dialog.ckPreview->setChecked(false);
        // The last entry in the list is the one that prints to a file; the request for the file's
        // name is then answered from the clerk's list.
        dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1);
        clerk.files = {pdf};
        dialog.btnPrint->click();
        // The cast gives both return statements the type int, which the lambda's deduced return
        // type requires.
        return int(QDialog::Accepted);
    };
    // The action asks for the dialog through the hook, so the handler above fills it in and prints
    // before this call returns.
    frm.AcPrint->trigger();
    clerk.onWindow = {};
}

} // namespace

// The printed file is read back in two ways: words with their boxes from pdftotext for names,
// numbers and clipping, and page images from pdftoppm for codes, photos and bar heights. Expected
// places come from the program's own sheet layout.
TEST(CardJourney, ThirtyStaffCardsFromATemplatePrintEachPersonRightToAPdfFile) {
    TempProgramFolder folder(0x0804);
    QProcess generator;
    generator.start(QStringLiteral(BREVOLANT_MAKE_TEMPLATES), {folder.path()});
    // The exit code means something once the process has finished, so the wait is tested first.
    // The staff card chosen later comes from these templates.
    ASSERT_TRUE(generator.waitForFinished(60000) && generator.exitCode() == 0);
    PersonDatabase(folder.path()).prepareAtStartup();
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    TMainFrm& frm = *windows.mainFrm;
    TPrintOptionFrm& dialog = *windows.printOptionFrm;
    frm.show();
    Clerk clerk;

    // 30 persons from a CSV file (工号, 姓名), three of them with a photo.
    const QList<Person> persons = staff();
    QByteArray csv;
    for (const Person& person : persons)
        csv += (person.number + "," + person.name + "\r\n").toUtf8();
    const QString photo = folder.file("photo.png");
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(filledPicture("PNG", QColor(0, 200, 0), QSize(90, 120)));
    }
    {
        TPersonsFrm personsWindow(folder.path());
        importPersons(clerk, personsWindow, folder.file("persons.csv"), csv);
        // Later steps take row i of the grid for person i, so the test stops unless all thirty
        // came in. value(0) gives an empty text when no message was shown.
        ASSERT_EQ(clerk.messages.value(0), QStringLiteral("成功：30，失败：0"));
        for (int row = 0; row < Persons; ++row)
            if (persons[row].photo) {
                // The photo is loaded for the current row, so the row is selected first. The file
                // name is set each time because the clerk uses it up.
                personsWindow.DBGMain->setCurrentIndex(personsWindow.QryMain->index(row, 1));
                clerk.files = {photo};
                personsWindow.LoadPhotoFile(PersonRecords::Photo::WPhoto);
            }
    }

    // The staff card of the shipped templates, made the clerk's own.
    clerk.onWindow = [&](QWidget* window) {
        auto* choose = qobject_cast<TNewFrm*>(window);
        // This handler gets more than one kind of window; the cast tells them apart.
        if (!choose)
            return 0; // the tip of the day, closed
        choose->show();
        choose->TreeView1->setCurrentItem(itemNamed(*choose->TreeView1, QStringLiteral("员工证")));
        choose->btnOKClick();
        return choose->result();
    };
    frm.acNewFile->trigger();
    TChildFrm* card = frm.ActiveDocument();
    ASSERT_NE(card, nullptr);
    TDsnStage& front = *card->DsnStage;
    // Deleting a null pointer does nothing, so a name that the template lacks would pass without
    // notice.
    for (const char* unused : {"xLabel3", "xLabel4", "xLine1"})
        delete front.findChild<TGraphicControl*>(unused);
    // A menu command returns no element, so the new one is found by comparing the stage before and
    // after. The result is null when nothing was added, and the cast on the last line keeps the
    // deduced return type the same.
    const auto insert = [&](QAction* command, QPoint at) {
        const QList<TGraphicControl*> before = front.Elements();
        card->InsertX = at.x();
        card->InsertY = at.y();
        command->trigger();
        for (TGraphicControl* element : front.Elements())
            if (!before.contains(element))
                return element;
        return static_cast<TGraphicControl*>(nullptr);
    };
    auto* code = qobject_cast<TVemtuGDIBarCode*>(insert(frm.MInsertBarCode2, {124, 90}));
    // The cast yields null both for a missing element and for one of another kind, so this covers
    // both.
    ASSERT_NE(code, nullptr);
    code->SetBarCodeType(bcCode128);
    // Subset B holds capital letters as well as digits, which a number such as A0001 needs.
    code->SetCode128Subset(csCodeB);
    code->SetBounds(124, 90, 132, 60);
    code->SetHint("WId");
    auto* qr = qobject_cast<TVemtuQRCode*>(insert(frm.QRCode, {262, 90}));
    ASSERT_NE(qr, nullptr);
    qr->SetBounds(262, 90, 64, 64);
    // Two fields go into one symbol. The check below expects each to be followed by a line break:
    // 张伟01, then A0001.
    qr->SetHint("WName,WId");
    const auto text = [&](QPoint at, const QString& caption, int points) {
        auto* label = qobject_cast<TVemtuGDILB*>(insert(frm.MInsertVemtuLabel, at));
        label->Font()->SetName(QStringLiteral("宋体"));
        label->Font()->SetSize(points);
        label->SetCaption(caption);
        return label;
    };
    TVemtuGDILB* serial = text({240, 158}, "XH-0001", 10);
    // In spite of this hint the cards are expected to show the designed text XH-0001, the same on
    // all thirty.
    serial->SetHint("SerialNo");
    TVemtuGDILB* line = text({8, 186}, "Brevolant staff card 2026 No.001", 9);
    // Stands in for the design grid: it has real ink in the designer, so printing it by mistake
    // would show both in the text and in the pixels.
    TVemtuGDILB* grid = text({290, 186}, "GRIDMARK", 6);
    grid->SetName("MyGrid");
    const TVemtuGDILB* name = front.findChild<TVemtuGDILB*>("xLabel2");
    const TVemtuGDILB* number = front.findChild<TVemtuGDILB*>("xLabel5");
    auto* picture = front.findChild<TGraphicControl*>("xImage1");
    ASSERT_TRUE(name && number && picture);
    // The bars as the design view shows them at 100 %.
    const int designBars = tallestDarkRun(code->grab().toImage());
    // Without this guard, a code that drew no bars at all could match a print with no bars.
    ASSERT_GT(designBars, 10);

    // Printed through the print dialog: every record, 10 to an A4 page, to a PDF file.
    const QString pdf = folder.file("staff.pdf");
    printAllRecordsToPdf(clerk, frm, dialog, pdf);
    // Comparing the whole list also proves that printing raised no warning.
    EXPECT_EQ(clerk.messages, QStringList{QStringLiteral("是否直接发送打印？")});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(layoutText(pdf).contains("GRIDMARK"));

    // Page by page, card by card.
    const TSheetLayout sheet(dialog.SheetSettings(), QSize(front.Width(), front.Height()));
    ASSERT_EQ(sheet.CardsPerPage(), 10);
    struct Card {
        // The person, words and image are held by reference, so a Card must not outlive the page
        // loop's variables.
        const Person& person;
        QRectF cell;              // design pixels of the sheet
        const QList<Word>& words; // of its page
        const QImage& page;       // at Dpi
        QRectF on(const TGraphicControl* e) const {
            return QRectF(cell.topLeft() + QPointF(e->Left(), e->Top()), QSizeF(e->Width(), e->Height()));
        }
        // Turns design pixels into dots. In a cell at the sheet's left edge, the code from 124 to
        // 256 covers dots 387 to 800; both corners belong to the rectangle. The margin is counted
        // in dots.
        QImage crop(const TGraphicControl* e, int margin = 0) const {
            const QRectF r = on(e);
            return page.copy(QRect(
                QPoint(int(r.left() * DotsPerPixel) - margin, int(r.top() * DotsPerPixel) - margin),
                QPoint(int(r.right() * DotsPerPixel) + margin, int(r.bottom() * DotsPerPixel) + margin)));
        }
        // The words that start inside an element, left to right.
        QList<Word> wordsIn(const TGraphicControl* e) const {
            QList<Word> found;
            const QRectF r = on(e);
            // A word belongs here by its vertical middle and its left edge. Its right edge is left
            // open on purpose, so that unclipped can find a word that runs too far.
            for (const Word& word : words)
                if (word.box.center().y() > r.top() && word.box.center().y() < r.bottom() &&
                    word.box.left() > r.left() - 1 && word.box.left() < r.right())
                    found << word;
            return found;
        }
        bool shows(const TGraphicControl* e, const QString& text) const {
            // Words are compared whole, so this suits texts without blanks.
            for (const Word& word : wordsIn(e))
                if (word.text == text)
                    return true;
            return false;
        }
        // No text reaches past the right edge of its element, sized to the text it shows
        // (half a pixel for rounding).
        bool unclipped(const TVemtuGDILB* e, const QString& shown) const {
            const QList<Word> row = wordsIn(e);
            const double right = on(e).left() + widthShowing(*e, shown) + 0.5;
            // all_of is true for an empty list, so missing text has to be ruled out separately.
            return !row.isEmpty() &&
                   std::all_of(row.begin(), row.end(), [&](const Word& w) { return w.box.right() <= right; });
        }
    };
    // Barcode readers need a quiet zone around a symbol, and the crop ends at the element's edge,
    // so a margin is added.
    const auto decoded = [](const QImage& image, ZXing::BarcodeFormat format) {
        return QString::fromStdString(textOf(readSymbol(withMargin(image, 20), format)));
    };
    // Matches the photo file's colour, 0, 200, 0. White paper fails on its red and blue parts.
    const auto isGreen = [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; };
    const auto isInk = [](QColor c) { return qGray(c.rgb()) < 200; };
    // Each check has a name and failures are collected, so one run lists every wrong card and the
    // reason. The photo check works both ways: a person without a photo must show no green.
    const QList<std::pair<const char*, std::function<bool(const Card&)>>> checks = {
        {"name", [&](const Card& c) { return c.shows(name, c.person.name); }},
        {"number", [&](const Card& c) { return c.shows(number, c.person.number); }},
        {"serial text as designed", [&](const Card& c) { return c.shows(serial, "XH-0001"); }},
        {"Code 128",
         [&](const Card& c) {
             return decoded(c.crop(code), ZXing::BarcodeFormat::Code128) == c.person.number;
         }},
        {"QR code",
         [&](const Card& c) {
             return decoded(c.crop(qr), ZXing::BarcodeFormat::QRCode) ==
                    c.person.name + "\r\n" + c.person.number + "\r\n";
         }},
        {"photo", [&](const Card& c) { return hasColour(c.crop(picture), isGreen) == c.person.photo; }},
        {"no design grid", [&](const Card& c) { return !hasColour(c.crop(grid), isInk); }},
        {"name unclipped", [&](const Card& c) { return c.unclipped(name, c.person.name); }},
        {"number unclipped", [&](const Card& c) { return c.unclipped(number, c.person.number); }},
        {"serial unclipped", [&](const Card& c) { return c.unclipped(serial, serial->Caption()); }},
        {"long line unclipped", [&](const Card& c) { return c.unclipped(line, line->Caption()); }},
        {"bars as tall as designed",
         [&](const Card& c) {
             // The run is measured in dots and brought back to design pixels: 150 dots are 48
             // pixels. The tolerance of 1.5 pixels allows for rounding at both ends.
             return std::abs(tallestDarkRun(c.crop(code)) / DotsPerPixel - designBars) <= 1.5;
         }},
    };
    QStringList failures;
    for (int page = 1; page <= 3; ++page) {
        const QList<Word> words = wordsOf(pdf, page);
        const QImage image = pageImage(pdf, page);
        ASSERT_FALSE(image.isNull());
        const QList<QPoint> positions = sheet.FillingOrder(false);
        for (int slot = 0; slot < 10; ++slot) {
            // Cards follow the import order through the slots: page 2, slot 3 is index 13, which
            // is A0014, one of the three with a photo.
            const Card card{persons[(page - 1) * 10 + slot], QRectF(positions[slot], sheet.CardSize()), words,
                            image};
            for (const auto& [what, check] : checks)
                if (!check(card))
                    failures << card.person.number + ": " + what;
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    card->Modified = false;
    PersonDatabaseFiles::switchCurrentDatabase("");
}

// Persons whose 工号 is empty or no EAN-13 printed through the print dialog with a fifth row
// that would lie off the paper: the dialog says so, and every person's card is printed once.
TEST(CardJourney, EveryPersonIsPrintedOnceWhateverTheCodesAndTheSheet) {
    TempProgramFolder folder(0x0804);
    PersonDatabase(folder.path()).prepareAtStartup();
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    TMainFrm& frm = *windows.mainFrm;
    TPrintOptionFrm& dialog = *windows.printOptionFrm;
    frm.show();
    Clerk clerk;
    clerk.onWindow = [](QWidget*) { return 0; }; // the new/open dialog and the tip of the day, closed
    // Lets windows queued at startup open now, while the handler above still answers them;
    // importPersons replaces that handler and then clears it.
    QCoreApplication::processEvents();

    // A mix of full codes, one of them twice, a code of twelve digits without its check digit,
    // empty values, letters and signs. The names stay unique, so they can identify the cards where
    // the numbers cannot.
    const QStringList numbers = {"6901234567892", "",  "ABC123", "690123456789",  "",   "12-34",
                                 "6901234567892", "X", "",       "4006381333931", "-1", ""};
    QByteArray csv;
    for (int i = 0; i < numbers.size(); ++i)
        csv += (numbers[i] + "," + QStringLiteral("员工%1").arg(i + 1, 2, 10, QChar('0')) + "\r\n").toUtf8();
    {
        TPersonsFrm personsWindow(folder.path());
        importPersons(clerk, personsWindow, folder.file("persons.csv"), csv);
        // All twelve must be imported, the empty and repeated numbers included.
        ASSERT_EQ(clerk.messages.value(0), QStringLiteral("成功：12，失败：0"));
    }

    // A card with the name and the 工号 as EAN-13.
    TChildFrm* card = NewBlankCard(frm);
    TDsnStage& front = *card->DsnStage;
    const auto insert = [&](QAction* command, QPoint at) {
        const QList<TGraphicControl*> before = front.Elements();
        card->InsertX = at.x();
        card->InsertY = at.y();
        command->trigger();
        for (TGraphicControl* element : front.Elements())
            if (!before.contains(element))
                return element;
        return static_cast<TGraphicControl*>(nullptr);
    };
    auto* name = qobject_cast<TVemtuGDILB*>(insert(frm.MInsertVemtuLabel, {10, 10}));
    ASSERT_NE(name, nullptr);
    name->SetHint("WName");
    auto* code = qobject_cast<TVemtuGDIBarCode*>(insert(frm.MInsertBarCode2, {10, 50}));
    ASSERT_NE(code, nullptr);
    code->SetBarCodeType(bcEAN_13);
    code->SetBounds(10, 50, 150, 70);
    // Both codes show the same field, so an empty or odd number reaches the two kinds of barcode
    // element on each card.
    code->SetHint("WId");
    auto* classic = qobject_cast<TVemtuBarCode*>(insert(frm.MInsertBarCode1, {170, 50}));
    ASSERT_NE(classic, nullptr);
    classic->SetBarCodeType(ClassicBarcode::bcCodeEAN13);
    classic->SetCaption("6901234567892");
    classic->SetHint("WId");
    card->grab(); // the classic code sizes itself when it paints

    // Ten to a page as set, with a gap that leaves the fifth row off the paper.
    const QString pdf = folder.file("every.pdf");
    // Five rows are still asked for but four fit, so a page holds 2 x 4 = 8 cards and twelve
    // persons need two pages.
    printAllRecordsToPdf(clerk, frm, dialog, pdf, [&] { dialog.spTop_Bottom->setValue(159); });
    ASSERT_FALSE(clerk.messages.isEmpty());
    EXPECT_TRUE(clerk.messages[0].contains(QStringLiteral("第 5 行超出了纸张")))
        << clerk.messages[0].toStdString();
    // The clerk's Yes to the warning lets the printing go on to this question.
    EXPECT_TRUE(clerk.messages.contains(QStringLiteral("是否直接发送打印？")));

    QMap<QString, int> expected;
    for (int i = 1; i <= numbers.size(); ++i)
        expected[QStringLiteral("员工%1").arg(i, 2, 10, QChar('0'))] = 1;
    QMap<QString, int> printed = wordCounts(pdf);
    // Keeps the names and drops other words, such as digits printed with the codes. erase returns
    // the next position, so the loop must not advance again. Comparing the maps then finds a
    // person left out, printed twice or not expected.
    for (auto word = printed.begin(); word != printed.end();)
        word = word.key().startsWith(QStringLiteral("员工")) ? std::next(word) : printed.erase(word);
    EXPECT_EQ(printed, expected);

    // Card by card: a valid 工号 scans as its EAN-13, an empty or invalid one prints no code.
    const TSheetLayout sheet(dialog.SheetSettings(), QSize(front.Width(), front.Height()));
    const QList<QPoint> positions = sheet.FillingOrder(false);
    ASSERT_EQ(positions.size(), 8);
    const auto inked = [](const QImage& area) {
        return hasColour(area, [](QColor c) { return qGray(c.rgb()) < 128; });
    };
    const QList<QImage> pages = {pageImage(pdf, 1), pageImage(pdf, 2)};
    QStringList failures;
    for (int i = 0; i < numbers.size(); ++i) {
        // Person 9 lies on the second page (9 / 8 = 1) in slot 9 % 8 = 1.
        const QImage& page = pages[i / 8];
        const auto areaOf = [&](const TGraphicControl* e) {
            const QPointF at = positions[i % 8] + QPoint(e->Left(), e->Top());
            return page.copy(
                QRectF(at * DotsPerPixel, QSizeF(e->Width(), e->Height()) * DotsPerPixel).toRect());
        };
        const QString read = QString::fromStdString(
            textOf(readSymbol(withMargin(areaOf(code), 20), ZXing::BarcodeFormat::EAN13)));
        // A shortcut that fits the list above and no general test of an EAN-13: the entries of
        // twelve or more characters there are all digits.
        const bool valid = numbers[i].size() >= 12 && numbers[i].front().isDigit();
        // Twelve digits are completed by the check digit. For 690123456789 the weighted sum is 26
        // + 3 x 34 = 128, and 2 more reach 130, so the code ends in 2.
        const QString wanted = numbers[i].size() == 12 ? "6901234567892" : numbers[i];
        // A valid number must read back as expected; for any other the area must hold no dark
        // pixel.
        if (valid ? read != wanted : inked(areaOf(code)))
            failures << QStringLiteral("%1 \"%2\": read \"%3\"").arg(i + 1).arg(numbers[i], read);
        // The classic code was given a sample caption in the design, so this makes sure that the
        // sample is not printed for a person without a number.
        if (numbers[i].isEmpty() && inked(areaOf(classic)))
            failures << QStringLiteral("%1: a classic code from nothing").arg(i + 1);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    card->Modified = false;
    PersonDatabaseFiles::switchCurrentDatabase("");
}
