/*
 * Prints record cards and serial-number cards through the print dialog and reads the outcome back
 * from PDF files, preview pictures and recorded page ends. The fixtures build on one another:
 * RecordPrinting prepares a database and a small card, SerialPrinting binds its labels to serial
 * numbers, and OfficePrinter sends jobs to a test printer. A test adds its records, calls
 * showDialog to set the grid, and only then changes single options. The pages are read with the
 * external commands pdftotext, pdfinfo and pdftoppm. Windows and message boxes are answered
 * through the hook given to Dialogs, which is shared state and has to be cleared again.
 */
#include "OpenedFolders.h"
#include "PrintFixture.h"
#include "WindowTexts.h"
#include "elements/VemtuBarCode.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecords.h"
#include "persondata/QuickEntryModel.h"
#include "persons/InDataQuickFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/DBGridEh.h"
#include "platform/Hints.h"
#include "platform/Printers.h"
#include "printing/PrintCommands.h"
#include "printing/PrintFrm.h"
#include "printing/PrintPanel.h"
#include "printing/PrintToFileFrm.h"
#include "printing/QueryMutilFrm.h"
#include "printing/RecordCards.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Where each word of a PDF page lies, in design pixels of the sheet.
QMap<QString, QPointF> wordsOnPage(const QString& pdf, int page) {
    // The words are the keys of the map, so keys() lists them sorted as text, and a word that
    // occurs twice on the page keeps only its last place. When the command cannot run or the page
    // does not exist, the map is empty.
    QProcess process;
    process.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Takes the left and top edge of each word's box. The number pattern has no minus sign, so a
    // word starting left of or above the page is not found at all.
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    QMap<QString, QPointF> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        // For example, a word at xMin 150 points lies at 150 * 96 / 72 = 200 design pixels, the
        // unit TSheetLayout is asked in by cellAt.
        const auto found = match.next();
        // PDF points (72 per inch) to design pixels (96 per inch)
        words[found.captured(3)] =
            QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()) * 96 / 72;
    }
    return words;
}

// An answer made of a result code alone. A request for a file to save needs its path as well, so
// the tests that expect one build that answer themselves.
Dialogs::Answer answered(int result) {
    return {result, true, {}, {}};
}

// Modal windows go to a handler that returns their result; message boxes are answered
// with OK and their texts kept.
class WindowScript {
public:
    // The hook captures this, so the script must stay where it was made for as long as the hook is
    // set.
    explicit WindowScript(std::function<int(QWidget*)> handle) : handle_(std::move(handle)) {
        Dialogs::setHook([this](const Dialogs::Request& request) {
            if (request.kind == Dialogs::Request::Kind::Window)
                return answered(handle_(request.window));
            // Whatever is not a window ends here, including a request for a file name, which would
            // get OK without a path.
            messages << request.text;
            return answered(Dialogs::IDOK);
        });
    }
    // Removes the hook that is set at that moment and restores no earlier one. With two scripts in
    // one scope the newer one takes over, and once it is destroyed the older one answers nothing
    // more.
    ~WindowScript() { Dialogs::setHook({}); }
    QStringList messages;

private:
    std::function<int(QWidget*)> handle_;
};

// Keeps the ends of the pages a run outputs.
class RecordedPages : public TPagePictureTarget {
public:
    // A4 at 96 pixels per inch: 210 mm give 793.7 and 297 mm give 1122.5 pixels, rounded to 794 x
    // 1123.
    RecordedPages() : TPagePictureTarget(QSize(794, 1123), 1, QImage::Format_RGB32) {}
    bool EndPage(const TPageEnd& end) override {
        // The end is noted first, so a page that a derived class goes on to refuse is recorded
        // too.
        ends << end;
        // Only a run that goes on needs a new picture to draw on. After the last page the painter
        // is ended instead, as a painter must not stay active on a picture that goes away.
        if (end.last)
            painter_.end();
        else
            freshPicture();
        return true;
    }
    QList<TPageEnd> ends;
};

// Gives 0 when the file is missing or cannot be read, because the pattern then captures nothing
// and toInt() of an empty text is 0.
int pdfPages(const QString& pdf) {
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished();
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

// The card (column, row) of the sheet holding a point; (0, 0) when none does.
QPoint cellAt(const TSheetLayout& layout, QPointF point, bool backPage) {
    // Columns and rows count from 1, which keeps (0, 0) free to mean no card. The edges of a
    // rectangle count as inside, so a point on an edge shared by two cards goes to the lower
    // column, or to the lower row within a column. With backPage the layout gives the mirrored
    // places, so a back is expected in the same cell as its front.
    for (int column = 1; column <= layout.Settings().columns; ++column)
        for (int row = 1; row <= layout.Settings().rows; ++row)
            if (QRectF(layout.CardPosition(column, row, backPage), layout.CardSize()).contains(point))
                return QPoint(column, row);
    return {};
}

// A printer writing a PDF file.
struct PdfPrinter {
    explicit PdfPrinter(const QString& file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Replaces the resolution that HighResolution chose. Word positions are read back in
        // points and therefore do not depend on it.
        printer.setResolution(300);
    }
    QPrinter printer{QPrinter::HighResolution};
};

// Persons P1, P2 ... in the program folder's default database, a card of 200 x 120 pixels
// whose front and back show the person's name, and the print dialog on records.
class RecordPrinting : public PrintFixture {
protected:
    void SetUp() override {
        // The base class goes first, because everything below works on its folder, card and
        // dialog.
        PrintFixture::SetUp();
        PersonDatabase(folder.path()).prepareAtStartup();
        // Both sides must keep the size that layout() passes to TSheetLayout. With another size
        // cellAt would look for the cards in places where the dialog does not print them.
        card->DsnStage->SetWidth(200);
        card->DsnStage->SetHeight(120);
        card->DsnStage_Back->SetWidth(200);
        card->DsnStage_Back->SetHeight(120);
        for (TDsnStage* side : {card->DsnStage, card->DsnStage_Back}) {
            // The label starts 20 pixels inside the card, so the top left corner of a printed name
            // falls well within one cell and cellAt can tell which.
            auto* name =
                place<TVemtuGDILB>(side, side == card->DsnStage ? "Front" : "Back", QRect(20, 20, 120, 30));
            // The hint names the field whose value the label shows when a record is printed;
            // SerialPrinting replaces it with SerialNo.
            name->SetHint("WName");
        }
    }
    void TearDown() override {
        // The current database is shared by the whole program and would outlast this fixture. It
        // is switched while the folder holding it still exists.
        PersonDatabaseFiles::switchCurrentDatabase("");
        PrintFixture::TearDown();
    }
    // Departments alternate with the number: count 3 gives P1 in D1, P2 in D0 and P3 in D1. In the
    // fresh database of a test the rows also get AutoId and OrderBH 1, 2, 3 and so on, which
    // several tests use in their conditions.
    void addPersons(int count, int first = 1) {
        QList<QStringList> rows;
        for (int i = first; i < first + count; ++i)
            rows.append({QStringLiteral("P%1").arg(i), QStringLiteral("D%1").arg(i % 2)});
        PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"}, rows);
    }
    // Puts the dialog on records with a grid of the given size and one job for the whole run. The
    // values are set after FormShow, so they hold whatever that puts into the controls. Calling it
    // again resets the source and the grid, so options of a test's own belong after it.
    void showDialog(int columns, int rows) {
        dialog.SetMode(pmPrint);
        dialog.FormShow();
        dialog.RBDataBaseCard->setChecked(true);
        dialog.spColumn->setValue(columns);
        dialog.spQtyPerCol->setValue(rows);
        dialog.ckPrintByPage->setChecked(false);
    }
    // Worked out from the dialog on each call, so it follows settings changed since showDialog.
    // Positions have to be compared before the settings change again.
    TSheetLayout layout() const { return TSheetLayout(dialog.SheetSettings(), QSize(200, 120)); }
    // Walks the records of a selection in printing order without printing them. A selection that
    // names an unknown column makes this throw a DatabaseError, which the tests of bad conditions
    // wait for.
    QStringList printedNames(const TRecordSelection& selection) {
        TRecordCards records(SharedConnection(), selection);
        QStringList names;
        for (; !records.AtEnd(); records.Next())
            names << records.FieldValue("WName");
        return names;
    }
};

} // namespace

// Eleven persons fill one sheet of 3 x 2 cards and leave P7 to P11 for the second. The second
// sheet has to begin with the next record and at the first cell again, whichever order is chosen.
TEST_F(RecordPrinting, TheSecondSheetContinuesInEveryFillingOrder) {
    addPersons(11);
    struct Case {
        QRadioButton* order;
        QList<QPoint> cells; // of P7, P8, ... on page 2 (exam seating: of P5 ...)
    };
    showDialog(3, 2);
    // Cells are (column, row). RBL_R_R_L turns round at the end of a row: P7 to P9 go left to
    // right in row 1, then P10 lies at (3, 2) and P11 at (2, 2). RBTest uses four of the six cells
    // and leaves (2, 1) and (3, 1) empty, so its second page starts with P5 and is full with P8.
    const QList<Case> cases = {
        {dialog.RBL_To_R, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}}},
        {dialog.RBT_To_B, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}},
        {dialog.RBL_R_R_L, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}}},
        {dialog.RBT_B_B_T, {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}}},
        {dialog.RBTest, {{1, 1}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& test : cases) {
        test.order->setChecked(true);
        const QString pdf = folder.file(test.order->objectName() + ".pdf");
        PdfPrinter out(pdf);
        const TRunResult result = dialog.PrintDataCardsTo(out.printer);
        ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
        const int perPage = test.order == dialog.RBTest ? 4 : 6;
        // Rounds up to whole sheets: (11 + 5) / 6 = 2 for six cards a page and (11 + 3) / 4 = 3
        // for four.
        EXPECT_EQ(result.pages, (11 + perPage - 1) / perPage);
        const QMap<QString, QPointF> words = wordsOnPage(pdf, 2);
        for (int i = 0; i < test.cells.size(); ++i) {
            const QString name = QStringLiteral("P%1").arg(perPage + 1 + i);
            // Must stop the test here: looking up a missing word in the constant map gives the
            // point (0, 0), and the next check would then report a wrong cell instead of a missing
            // name.
            ASSERT_TRUE(words.contains(name))
                << test.order->objectName().toStdString() << " " << name.toStdString() << " "
                << QStringList(words.keys()).join(",").toStdString();
            EXPECT_EQ(cellAt(layout(), words[name], false), test.cells[i])
                << test.order->objectName().toStdString() << " " << name.toStdString();
        }
    }
}

// Five persons on sheets of four make two sheets, and each sheet outputs its front and then its
// back. That gives the page order front 1, back 1, front 2, back 2.
TEST_F(RecordPrinting, DuplexBacksAreMirroredAndFollowTheirFronts) {
    addPersons(5);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    dialog.ckPrintByPage->setChecked(true); // a PDF file stays one document
    const QString pdf = folder.file("duplex.pdf");
    PdfPrinter out(pdf);
    const TRunResult result = dialog.PrintDataCardsTo(out.printer);
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.pages, 4);
    EXPECT_EQ(pdfPages(pdf), 4);
    const QMap<QString, QPointF> front = wordsOnPage(pdf, 1), back = wordsOnPage(pdf, 2);
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        // The cell when rows are filled left to right in two columns. For P3 this is (2 % 2 + 1, 2
        // / 2 + 1) = (1, 2).
        const QPoint cell((i - 1) % 2 + 1, (i - 1) / 2 + 1);
        EXPECT_EQ(cellAt(layout(), front[name], false), cell) << name.toStdString();
        // The layout is asked for the mirrored place, so a back that was printed in the same place
        // as its front would be found in the other column.
        EXPECT_EQ(cellAt(layout(), back[name], true), cell) << name.toStdString();
    }
    // Column 1 of the back lies at the right, behind column 1 of the front.
    EXPECT_GT(back["P1"].x(), back["P2"].x());
    // The keys are compared as a whole, which also shows that the three places left over on the
    // last sheet stay empty on both sides.
    EXPECT_EQ(wordsOnPage(pdf, 3).keys(), QStringList{"P5"});
    EXPECT_EQ(wordsOnPage(pdf, 4).keys(), QStringList{"P5"});
    EXPECT_EQ(cellAt(layout(), wordsOnPage(pdf, 4)["P5"], true), QPoint(1, 1));
}

// Values are read a page of records at a time: every record keeps its own values in run
// order across pages, after seeking back, and a record deleted since the run began reads empty.
TEST_F(RecordPrinting, RecordsReadAPageAtATimeKeepTheirValues) {
    addPersons(250);
    TRecordCards records(SharedConnection(), TRecordSelection{});
    // Deleted after the run has been set up. The record keeps its place in the run, so the later
    // ones do not move up and AtEnd() still comes after 250 records.
    SharedConnection().exec("DELETE FROM MainData WHERE WName = 'P160'");
    QStringList expected;
    for (int i = 1; i <= 250; ++i)
        expected << (i == 160 ? QString() : QStringLiteral("P%1").arg(i));
    QStringList names;
    for (; !records.AtEnd(); records.Next())
        names << records.FieldValue("WName");
    EXPECT_EQ(names, expected);
    // Positions count from 0: position 95 is P96 and position 3 is P4, whose department is D0
    // because (3 + 1) % 2 is 0. The jumps go forwards and backwards, so values read for another
    // part of the run must not be handed out.
    for (int position : {95, 230, 3, 199, 100}) {
        records.Seek(position);
        EXPECT_EQ(records.FieldValue("WName"), expected[position]) << position;
        EXPECT_EQ(records.FieldValue("DepName"),
                  expected[position].isEmpty() ? "" : QStringLiteral("D%1").arg((position + 1) % 2))
            << position;
    }
    // One past the last record, as 249 is the position of P250. Reading there gives an empty value
    // and does not fail.
    records.Seek(250);
    EXPECT_EQ(records.FieldValue("WName"), "");
}

// Calls PrintRecordCards with a target of its own instead of going through the dialog, to see what
// a target is told at the end of each page. A target that starts a new job for every sheet depends
// on these marks.
TEST_F(RecordPrinting, EverySheetEndsAfterItsBackSoThatEachCanBeAJobOfItsOwn) {
    addPersons(5);
    showDialog(2, 2);
    // A selection left as it is made takes all records.
    TRecordCards records(SharedConnection(), TRecordSelection{});
    RecordedPages target;
    const TRunResult result = PrintRecordCards(
        {.front = *dialog.PnlFront, .back = *dialog.PnlBack, .side = psBothSides}, records, layout(), target);
    EXPECT_EQ(result.pages, 4);
    QList<QList<int>> ends; // page, sheet end, last, last record
    for (const TPageEnd& end : target.ends)
        ends.append({end.page, end.sheetEnd, end.last, end.lastRecord});
    // With five records on sheets of four, lastRecord is the position from 0 of the last card up
    // to that sheet: 3 (P4) for pages 1 and 2, and 4 (P5) for pages 3 and 4. The sheet ends only
    // with its back, on pages 2 and 4, and only page 4 is the last of the run.
    EXPECT_EQ(ends, QList<QList<int>>({{1, 0, 0, 3}, {2, 1, 0, 3}, {3, 0, 0, 4}, {4, 1, 1, 4}}));
}

// A range counts pages and not sheets. In a duplex run pages 3 and 4 are the front and back of the
// second sheet, with P5 to P7 after the four cards of the first.
TEST_F(RecordPrinting, APageRangeOfADuplexRunOutputsThatSheetOnly) {
    addPersons(7);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    PdfPrinter out(folder.file("range.pdf"));
    const TRunResult result = dialog.PrintDataCardsTo(out.printer, {3, 4});
    ASSERT_TRUE(result.Succeeded());
    // Only the pages output are counted, not the two passed over. In the file they become pages 1
    // and 2.
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(pdfPages(folder.file("range.pdf")), 2);
    EXPECT_EQ(wordsOnPage(folder.file("range.pdf"), 1).keys(), QStringList({"P5", "P6", "P7"}));
    EXPECT_EQ(wordsOnPage(folder.file("range.pdf"), 2).keys(), QStringList({"P5", "P6", "P7"}));
}

TEST_F(RecordPrinting, AStopEndsTheJobAfterTheCardsDrawnAndSaysHowManyPages) {
    addPersons(7);
    showDialog(2, 2);
    PdfPrinter out(folder.file("stopped.pdf"));
    int asked = 0;
    // Asked before each card with the number already drawn. It agrees at 0 to 4 and refuses at 5,
    // which makes six calls. The total is the number of records and not of pages.
    const TRunResult result = dialog.PrintDataCardsTo(out.printer, {}, false, [&](int done, int total) {
        EXPECT_EQ(total, 7);
        ++asked;
        return done < 5;
    });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(asked, 6);
    // The fifth card was drawn before the stop, so the page it has begun is still output and
    // counted, with P5 alone on it.
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(wordsOnPage(folder.file("stopped.pdf"), 2).keys(), QStringList{"P5"});
}

TEST_F(RecordPrinting, PicturesNamedByAFieldStayInTheFolderAndNeverReplaceEachOther) {
    // The first name would lead out of the folder if it were used as a path, and the two equal
    // names would meet in one file.
    PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"},
                                 {{"../../escape", "x"}, {"Same", "x"}, {"Same", "x"}});
    showDialog(1, 1);
    QDir().mkpath(folder.file("out"));
    // One card a page, so each record gives one picture. The size is half of the 794 x 1123 page
    // at a zoom of 0.5, and 1123 / 2 = 561.5 is rounded up to 562.
    const TRunResult result =
        dialog.PrintDataCardsToFiles(folder.file("out"), {}, "WName", 0.5, QSize(397, 562), 24, false, false);
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
    // The slashes become underscores and the leading dots go, so the name stays a single file in
    // the folder. The second Same gets a number. It is listed before the first because '-' sorts
    // before '.'.
    EXPECT_EQ(QDir(folder.file("out")).entryList(QDir::Files),
              QStringList({"_.._escape.jpg", "Same-2.jpg", "Same.jpg"}));
    // Without a name field the pictures are called after the prefix and numbered from 1, so three
    // records end with Run-3.
    const TRunResult byPrefix =
        dialog.PrintDataCardsToFiles(folder.file("out"), "Run", {}, 0.5, QSize(397, 562), 24, false, false);
    EXPECT_EQ(byPrefix.pages, 3);
    EXPECT_TRUE(QFile::exists(folder.file("out/Run-3.jpg")));
}

TEST_F(RecordPrinting, ConditionsSelectTheirRecordsWithValuesBoundAsParameters) {
    // The names come in pairs that tell plain text from a pattern. If % or _ worked as a wildcard,
    // searching for "50%" would also find "500", and "a_b" would also find "axb". The quotes would
    // end a literal early if the values were written into the statement.
    PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"},
                                 {{"O'Brien", "Sales"},
                                  {"50% off", ""},
                                  {"500", "Sales"},
                                  {"a_b", "IT"},
                                  {"axb", "IT"},
                                  {"x\" OR 1=1 --", "Sales"}});
    // An unset department beside the empty one of "50% off". Both must be found as equal to the
    // empty text, and neither as greater than it.
    SharedConnection().exec("UPDATE MainData SET DepName = NULL WHERE WName = '500'");
    const auto condition = [](const QString& column, TFieldKind kind, const QString& word,
                              const QString& value) {
        TQueryEntry entry;
        EXPECT_TRUE(RecordSelection::MakeCondition(column, column, kind, word, value, entry));
        return entry;
    };
    struct Case {
        QList<TQueryEntry> conditions;
        QStringList names;
    };
    // OrderBH follows the order of the rows, so "at least 5" gives axb and the last record. In the
    // joined case false stands for and, true for or. IT with an x in the name gives axb, and
    // number 1 adds O'Brien. If or were bound first, O'Brien would be lost, since his department
    // is not IT.
    const QList<Case> cases = {
        {{condition("WName", TFieldKind::Text, "等于", "O'Brien")}, {"O'Brien"}},
        {{condition("WName", TFieldKind::Text, "等于", "x\" OR 1=1 --")}, {"x\" OR 1=1 --"}},
        {{condition("WName", TFieldKind::Text, "包含", "50%")}, {"50% off"}},
        {{condition("WName", TFieldKind::Text, "包含", "a_b")}, {"a_b"}},
        {{condition("WName", TFieldKind::Text, "等于", "o'brien")}, {"O'Brien"}}, // without regard to case
        {{condition("DepName", TFieldKind::Text, "等于", "")}, {"50% off", "500"}},
        {{condition("DepName", TFieldKind::Text, "大于", "")}, {"O'Brien", "a_b", "axb", "x\" OR 1=1 --"}},
        {{condition("OrderBH", TFieldKind::Integer, "大于等于", "5")}, {"axb", "x\" OR 1=1 --"}},
        // and binds before or
        {{condition("DepName", TFieldKind::Text, "等于", "IT"), TQueryEntry::Joiner(false),
          condition("WName", TFieldKind::Text, "包含", "x"), TQueryEntry::Joiner(true),
          condition("OrderBH", TFieldKind::Integer, "等于", "1")},
         {"O'Brien", "axb"}},
        {{TQueryEntry::All()}, {"O'Brien", "50% off", "500", "a_b", "axb", "x\" OR 1=1 --"}},
    };
    for (const Case& test : cases) {
        TRecordSelection selection;
        selection.which = TRecordSelection::Conditions;
        selection.conditions = test.conditions;
        EXPECT_EQ(printedNames(selection), test.names) << test.conditions.first().readable.toStdString();
    }
    // A value can be bound as a parameter but the name of a column cannot, so a name that is not a
    // column must be refused before it reaches the statement. The first try hides a condition in
    // the column name, the second sorts by the name of the table.
    TRecordSelection bad;
    bad.which = TRecordSelection::Conditions;
    bad.conditions = {condition("WName = WName OR 1", TFieldKind::Text, "等于", "x")};
    EXPECT_THROW(printedNames(bad), DatabaseError);
    bad.conditions.clear();
    bad.sortField = "MainData";
    EXPECT_THROW(printedNames(bad), DatabaseError);
}

// The conditions of the builder form a flat list in which a joiner is an entry of its own. Two
// conditions therefore make three lines in the dialog's list.
TEST_F(RecordPrinting, TheQueryBuilderAddsConditionsOnceWithTheirJoinerAndChecksNumbers) {
    addPersons(4);
    showDialog(2, 2);
    // Works the window as a user would: field first, then operator and value, then the button. The
    // handlers are called directly, each after the controls it reads have been set.
    WindowScript script([](QWidget* window) {
        auto* builder = qobject_cast<TQueryMutilFrm*>(window);
        EXPECT_EQ(builder->cobFName->itemText(0), "序号");
        builder->cobFName->setCurrentIndex(0);
        builder->cobFNameChange();
        builder->cobOp->setCurrentText("大于");
        builder->txtValue->setText("1");
        builder->btnAddClick();
        builder->txtValue->setText("1");
        builder->btnAddClick(); // the same condition again
        // Not a number, while the field 序号 holds integers. It brings the only message of the
        // script and adds nothing to the list.
        builder->txtValue->setText("two");
        builder->btnAddClick();
        builder->cobFName->setCurrentIndex(builder->cobFName->findText("部门"));
        builder->cobFNameChange();
        builder->cobOp->setCurrentText("等于");
        builder->txtValue->setText("D0");
        // Says how the next condition is tied to those before it. The first condition had nothing
        // before it and so got no joiner.
        builder->RBAnd->setChecked(true);
        builder->btnAddClick();
        builder->btnOKClick();
        return builder->result();
    });
    dialog.btnMulWhereClick();
    EXPECT_EQ(script.messages, QStringList{"数据类型错误！"});
    ASSERT_EQ(dialog.LstMutilQuery->count(), 3);
    EXPECT_EQ(dialog.LstMutilQuery->item(0)->text(), "序号 大于 1");
    EXPECT_EQ(dialog.LstMutilQuery->item(1)->text(), "和");
    // The hint holds the whole list, one entry a line and each line after a line break, which is
    // why it begins with one.
    EXPECT_EQ(Hints::hint(dialog.LstMutilQuery), "\n序号 大于 1\n和\n部门 等于 D0");
    EXPECT_TRUE(dialog.RBMFTJ->isChecked());
    // Of P2, P3 and P4, whose numbers are greater than 1, only the even ones belong to D0.
    EXPECT_EQ(printedNames(dialog.RecordSelection()), QStringList({"P2", "P4"}));

    // Cancelling keeps the conditions.
    WindowScript cancel([](QWidget*) { return int(QDialog::Rejected); });
    // The source is moved away from the conditions first. If the cancelled window were taken as
    // accepted, it would switch the dialog back to them.
    dialog.RBAllData->setChecked(true);
    dialog.btnMulWhereClick();
    EXPECT_EQ(dialog.LstMutilQuery->count(), 3);
    EXPECT_TRUE(dialog.RBAllData->isChecked());
}

TEST_F(RecordPrinting, PickedPersonsPrintInTheChosenOrderAndTheWindowRefusesMoreThan200) {
    addPersons(201);
    showDialog(2, 2);
    WindowScript script([](QWidget* window) {
        auto* persons = qobject_cast<TPersonsFrm*>(window);
        // The window has to be shown, as isVisible() is false for a button whose window is hidden.
        persons->show();
        EXPECT_FALSE(persons->PnlLeft->isEnabled());
        EXPECT_TRUE(persons->btnSelect->isVisible());
        // One tick more than the limit. The window then gives its message and stays open, which is
        // why its result is still 0 afterwards.
        for (int row = 0; row < 201; ++row)
            persons->DBGMain->setTicked(row, true);
        persons->btnSelectClick();
        EXPECT_EQ(persons->result(), 0);
        persons->DBGMain->clearTicks();
        // Rows count from 0, so these are P8, P3 and P31, ticked in neither the order of the table
        // nor that of the names.
        for (int row : {7, 2, 30})
            persons->DBGMain->setTicked(row, true);
        persons->btnSelectClick();
        return persons->result();
    });
    dialog.btnSelFromDBClick();
    EXPECT_EQ(script.messages, QStringList{"勾选数据太多,不能超过200个！"});
    ASSERT_EQ(dialog.lstSelWhere->count(), 3);
    // The picks arrive in the order of the table and not in that of the ticks: row 2 comes first,
    // and its AutoId is 3.
    EXPECT_EQ(dialog.lstSelWhere->item(0)->text(), "AutoId=3");
    EXPECT_TRUE(dialog.RBSelFromDB->isChecked());
    EXPECT_EQ(printedNames(dialog.RecordSelection()), QStringList({"P3", "P8", "P31"}));
    dialog.cobFieldLst->setCurrentIndex(dialog.cobFieldLst->findText("姓名"));
    dialog.ckDESC->setChecked(true);
    // Names are compared as text, so descending order gives P8, P31, P3 and not the order of the
    // numbers. P31 comes before P3 because it is P3 with more behind it.
    EXPECT_EQ(printedNames(dialog.RecordSelection()), QStringList({"P8", "P31", "P3"}));
    PdfPrinter out(folder.file("picked.pdf"));
    ASSERT_TRUE(dialog.PrintDataCardsTo(out.printer).Succeeded());
    const QMap<QString, QPointF> words = wordsOnPage(folder.file("picked.pdf"), 1);
    EXPECT_EQ(cellAt(layout(), words["P8"], false), QPoint(1, 1));
    EXPECT_EQ(cellAt(layout(), words["P31"], false), QPoint(2, 1));
    EXPECT_EQ(cellAt(layout(), words["P3"], false), QPoint(1, 2));
}

// Nine persons on sheets of four need three sheets, and with backs six pages. The preview counts
// pages, while the fields of the page background count sheets.
TEST_F(RecordPrinting, PreviewPagesCountTheSheetsAndFillThePageBackground) {
    auto* pageNo = place<TVemtuGDILB>(card->DsnStage_PageBg, "PageNo", QRect(0, 0, 100, 30));
    pageNo->SetHint("PageNo");
    auto* pageCount = place<TVemtuGDILB>(card->DsnStage_PageBg, "Pages", QRect(0, 40, 100, 30));
    pageCount->SetHint("PAGECOUNT");
    // Kept for comparison, because drawing a page fills values into the elements of the dialog's
    // panels and must not touch the card being designed.
    const QString designed = pageNo->Caption();
    addPersons(9);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    dialog.ckPrintPageBG_Back->setChecked(true);
    const std::unique_ptr<TPrintFrm> preview = dialog.MakePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PageCount(), 6);
    EXPECT_EQ(preview->PagePanel->text(), QStringLiteral("第 1 页 / 共 6 页"));
    const QImage front = preview->ImgPage->Picture();
    EXPECT_EQ(front.size(), QSize(794, 1123));
    preview->btnNextClick();
    preview->btnNextClick();
    preview->btnNextClick();
    EXPECT_EQ(preview->PagePanel->text(), QStringLiteral("第 4 页 / 共 6 页"));
    // Called for its drawing, not for the picture: it is what fills the background panel that is
    // read below.
    preview->ImgPage->Picture();
    EXPECT_EQ(pageNo->Caption(), designed); // the document keeps its design
    const QList<TGraphicControl*> background = dialog.PnlPageBack->Elements();
    ASSERT_EQ(background.size(), 2);
    // Page 4 is the back of the second sheet, so the background shows sheet 2 of 3 and not page 4
    // of 6.
    EXPECT_EQ(background[0]->Caption(), "2");
    EXPECT_EQ(background[1]->Caption(), "3");
    // Zoom steps by 10 % between 10 % and 300 %; the page is drawn at the zoom.
    for (int i = 0; i < 20; ++i)
        preview->btnZoomOutClick();
    EXPECT_EQ(preview->ZoomPanel->text(), "10%");
    // A tenth of 794 pixels is 79.4, which leaves 79. From 100 % nine steps are enough to get
    // here, so the other eleven show that the zoom stops at its limit.
    EXPECT_EQ(preview->ImgPage->Picture().width(), 79);
    // From 10 % up to 300 % takes 29 steps; the rest must have no effect.
    for (int i = 0; i < 40; ++i)
        preview->btnZoomInClick();
    EXPECT_EQ(preview->ZoomPanel->text(), "300%");
    preview->btnLastClick();
    EXPECT_EQ(preview->PagePanel->text(), QStringLiteral("第 6 页 / 共 6 页"));
}

TEST_F(RecordPrinting, ThePreviewPrintsThePageRangeChosenInThePrintDialog) {
    // Seven persons on duplex sheets of four make four pages, of which page 4 is the back of P5 to
    // P7.
    addPersons(7);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    const std::unique_ptr<TPrintFrm> preview = dialog.MakePreview();
    ASSERT_NE(preview, nullptr);
    const QString pdf = folder.file("from-preview.pdf");
    // Stands for the user in the print dialog. The choices are written to the dialog's printer,
    // from which the preview takes them after Accepted.
    WindowScript script([&](QWidget* window) {
        auto* printDialog = qobject_cast<QPrintDialog*>(window);
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(pdf);
        // The pages given by setFromTo count only when the print range is set to PageRange.
        printDialog->printer()->setPrintRange(QPrinter::PageRange);
        printDialog->printer()->setFromTo(4, 4);
        return int(QDialog::Accepted);
    });
    preview->btnPrintClick();
    EXPECT_TRUE(script.messages.isEmpty()) << script.messages.join("\n").toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);
    const QMap<QString, QPointF> words = wordsOnPage(pdf, 1);
    EXPECT_EQ(words.keys(), QStringList({"P5", "P6", "P7"}));
    // Checked against the mirrored layout: the page is printed alone, but it is still a back.
    EXPECT_EQ(cellAt(layout(), words["P5"], true), QPoint(1, 1));
}

namespace {

// The text of all pages in one string, empty when the file cannot be read. A test that wants to
// find nothing in it also needs something it expects to find.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A page of a PDF file as a picture of the given resolution.
QImage pdfPage(const QString& pdf, int page, int dpi) {
    QProcess process;
    // With no name for an output file pdftoppm writes the picture to standard output, and with the
    // same first and last page there is just one. If that fails, the result is a null image.
    process.start("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                               QString::number(page), "-png", pdf});
    process.waitForFinished();
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// Asks for clearly red pixels and passes over pale edges: red blended half with white is (255,
// 128, 128) and does not count.
bool hasRedInk(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    return false;
}

} // namespace

// Checks two rules in one run for each source of cards. Elements whose names begin with MyGrid, in
// either case of letters, are never printed, and an element bound to SerialNo gets a number only
// in a serial run. For the current card and for records it keeps its designed text.
TEST_F(RecordPrinting, DesignGridsNeverPrintAndSerialTextsKeepTheirDesignForRecords) {
    auto* grid = place<TVemtuGDILB>(card->DsnStage, "MyGrid", QRect(0, 60, 120, 30));
    grid->SetCaption("GRIDMARK");
    auto* backGrid = place<TVemtuGDILB>(card->DsnStage_Back, "MYGRID_BACK", QRect(0, 60, 120, 30));
    backGrid->SetCaption("GRIDBACK");
    auto* serial = place<TVemtuGDILB>(card->DsnStage, "Serial", QRect(0, 90, 120, 30));
    serial->SetCaption("XH-DESIGN");
    serial->SetHint("SerialNo");
    addPersons(3);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    dialog.ckPrintByPage->setChecked(true);
    struct Case {
        QRadioButton* source;
        QString expected; // on the front page
    };
    // The serial run starts at 3 and pads it to four digits, which gives XH-0003 after the prefix.
    const Case cases[] = {
        {dialog.RBCurrCard, "XH-DESIGN"},
        {dialog.RBDataBaseCard, "XH-DESIGN"},
        {dialog.RBSerialNo, "XH-0003"},
    };
    dialog.txtSerialPre->setText("XH-");
    dialog.spSerialBeginNo->setValue(3);
    // Despite its name this box holds how many numbers to print, so the run is XH-0003 and
    // XH-0004.
    dialog.spSerialEndNo->setValue(2);
    dialog.spSerialLen->setValue(4);
    for (const Case& c : cases) {
        c.source->setChecked(true);
        const QString pdf = folder.file(c.source->objectName() + ".pdf");
        PdfPrinter out(pdf);
        const TRunResult result = c.source == dialog.RBCurrCard   ? dialog.PrintCurrentCardTo(out.printer)
                                  : c.source == dialog.RBSerialNo ? dialog.PrintSerialCardsTo(out.printer)
                                                                  : dialog.PrintDataCardsTo(out.printer);
        ASSERT_TRUE(result.Succeeded()) << c.source->objectName().toStdString();
        const QString printed = pdfText(pdf);
        EXPECT_TRUE(printed.contains(c.expected)) << c.source->objectName().toStdString();
        // The common part of GRIDMARK and GRIDBACK, so one check covers both sides.
        EXPECT_FALSE(printed.contains("GRID")) << c.source->objectName().toStdString();
    }
    // The preview draws what prints.
    for (const TPrintPanel* side : {dialog.PnlFront, dialog.PnlBack})
        for (const TGraphicControl* element : side->Elements())
            EXPECT_FALSE(element->Name().toUpper().startsWith("MYGRID"));
}

// One good record and 24 bad ones show that the list is cut off, that it comes before anything is
// printed, and that a refusal leaves no file behind.
TEST_F(RecordPrinting, CodesThatCannotBeEncodedAreListedFirstAndPrintNoErrorText) {
    auto* code = place<TVemtuGDIBarCode>(card->DsnStage, "Code", QRect(10, 50, 180, 60));
    code->SetBarCodeType(bcEAN_13);
    // A valid code in the design, so an error can only come from the value of a record.
    code->SetCode("123456789012");
    code->SetHint("DepName");
    // Twelve digits are enough for EAN-13, as the thirteenth is a check digit worked out from
    // them. A letter as in X1 cannot be encoded.
    QList<QStringList> rows = {{"Good", "210987654321"}};
    for (int i = 1; i <= 24; ++i)
        rows.append({QStringLiteral("Bad%1").arg(i), QStringLiteral("X%1").arg(i)});
    PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"}, rows);
    showDialog(1, 1);
    dialog.ckPreview->setChecked(false);
    dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1); // a PDF file
    const QString pdf = folder.file("codes.pdf");
    QList<int> answers;
    QStringList messages;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::SaveFile)
            return {Dialogs::IDOK, true, pdf, {}};
        messages << request.text;
        // Takes the prepared answers in turn and says yes once they run out. Requests for the file
        // name are answered above and use up none of them.
        return {answers.isEmpty() ? int(Dialogs::IDYES) : answers.takeFirst(), true, {}, {}};
    });

    // Send to the printer: yes; print the cards without their codes: no.
    answers = {Dialogs::IDYES, Dialogs::IDNO};
    dialog.btnPrintClick();
    ASSERT_EQ(messages.size(), 2);
    const QString list = messages[1];
    EXPECT_TRUE(list.contains("24")) << list.toStdString();
    // The number is the place of the record in the run: Good is 1, so Bad1 is 2. The line break is
    // part of the search because "2 Bad1" alone would also match a longer name.
    EXPECT_TRUE(list.contains("2 Bad1\n")) << list.toStdString();
    EXPECT_TRUE(list.contains("Bad20")) << list.toStdString();
    EXPECT_FALSE(list.contains("Bad21")) << list.toStdString();
    EXPECT_FALSE(list.contains("Good")) << list.toStdString();
    // Twenty of the 24 are named and the rest are only counted: 24 - 20 = 4.
    EXPECT_TRUE(list.contains("以及另外 4 张")) << list.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // Yes: every card prints, those without a code show no error text, and the end says so.
    messages.clear();
    answers = {Dialogs::IDYES, Dialogs::IDYES};
    dialog.btnPrintClick();
    Dialogs::setHook({});
    ASSERT_EQ(messages.size(), 3);
    // The third message, after the two questions, comes at the end of the run and gives the number
    // of cards printed without their codes.
    EXPECT_EQ(messages[2], "24 张卡片的条码无法编码，已不带条码打印。");
    EXPECT_EQ(pdfPages(pdf), 25);
    EXPECT_FALSE(pdfText(pdf).contains("Invalid", Qt::CaseInsensitive));
    // With one card a page, page 2 is Bad1, the first card whose code could not be made.
    EXPECT_FALSE(hasRedInk(pdfPage(pdf, 2, 50)));
}

// Every code kind bound to an empty value prints no code, never one of zeros nor the last
// card's; such cards and those whose value cannot be encoded are listed before the preview,
// and the preview's printing does not ask again.
TEST_F(RecordPrinting, EmptyAndInvalidCodesAreListedBeforeThePreviewAndPrintNoCode) {
    // The codes lie below the name label, whose last row is 49, and do not overlap one another.
    // Ink within the bounds of a code can therefore only come from that code.
    auto* classic = place<TVemtuBarCode>(card->DsnStage, "Classic", QRect(5, 55, 115, 60));
    classic->SetBarCodeType(ClassicBarcode::bcCodeEAN13);
    classic->SetCaption("6901234567892");
    auto* qr = place<TVemtuQRCode>(card->DsnStage, "QR", QRect(130, 55, 60, 60));
    auto* gdiPlus = place<TVemtuGDIBarCode>(card->DsnStage_Back, "GdiPlus", QRect(10, 50, 180, 65));
    gdiPlus->SetBarCodeType(bcEAN_13);
    // One field feeds all three, so a single record shows how each kind takes the same value. The
    // designed codes must not show through when that value is empty.
    for (TGraphicControl* code : std::initializer_list<TGraphicControl*>{classic, qr, gdiPlus})
        code->SetHint("DepName");
    PersonRecords::appendRecords(SharedConnection(), {"WName", "DepName"},
                                 {{"Good", "6901234567892"}, {"Empty", ""}, {"Bad", "X1"}});
    showDialog(1, 1);
    dialog.RBDoubleSide->setChecked(true);
    dialog.ckPreview->setChecked(true);
    QStringList asked;
    QList<QImage> pages;
    auto answer = int(Dialogs::IDNO);
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind != Dialogs::Request::Kind::Window) {
            asked << request.text;
            return answered(answer);
        }
        // The entry marks when the preview opened, so its place among the questions can be checked
        // afterwards.
        asked << "preview";
        // The pages are copied while the window is open, since the preview belongs to the dialog's
        // call. The pictures start with page 1, and the button moves on after each one.
        if (auto* preview = qobject_cast<TPrintFrm*>(request.window))
            for (int page = 1; page <= preview->PageCount(); ++page, preview->btnNextClick())
                pages << preview->ImgPage->Picture();
        return answered(QDialog::Rejected);
    });

    // No: neither preview nor printing.
    dialog.btnPrintClick();
    ASSERT_EQ(asked.size(), 1);
    // Good is the first record, so the two listed ones carry the numbers 2 and 3. An empty value
    // is listed just like one that cannot be encoded.
    EXPECT_TRUE(asked[0].contains("2 Empty\n3 Bad")) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains("Good")) << asked[0].toStdString();

    // Yes: the preview follows the list.
    asked.clear();
    answer = Dialogs::IDYES;
    dialog.btnPrintClick();
    Dialogs::setHook({});
    // The question and then the preview, with no second question between or after them.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], "preview");
    ASSERT_EQ(pages.size(), 6); // front and back of Good, Empty, Bad
    // Cuts the rectangle of a code out of a preview page and looks for anything that differs from
    // the card's own colour, taken one pixel inside its corner. Pages count from 1, so the even
    // ones are backs and need the mirrored position of the only card.
    const auto inked = [&](int page, const TGraphicControl* code) {
        const QPoint card = layout().CardPosition(1, 1, page % 2 == 0);
        const QImage& sheet = pages[page - 1];
        return !inkBounds(sheet.copy(QRect(card + QPoint(code->Left(), code->Top()), code->size())),
                          sheet.pixel(card + QPoint(1, 1)))
                    .isEmpty();
    };
    struct Case {
        int page;
        const TGraphicControl* code;
        bool printed;
    };
    const QList<Case> cases = {
        {1, classic, true},  {1, qr, true},  {2, gdiPlus, true},  // Good
        {3, classic, false}, {3, qr, false}, {4, gdiPlus, false}, // Empty
        {5, classic, false}, {5, qr, true},  {6, gdiPlus, false}, // Bad: "X1" is a valid QR code
    };
    for (const Case& c : cases)
        EXPECT_EQ(inked(c.page, c.code), c.printed) << c.page << " " << c.code->Name().toStdString();
}

// Prints twice from one preview and notes which file the print dialog holds each time it opens.
TEST_F(RecordPrinting, ThePreviewsPrintDialogStartsFromTheLastPdfFile) {
    addPersons(2);
    showDialog(2, 2);
    const std::unique_ptr<TPrintFrm> preview = dialog.MakePreview();
    ASSERT_NE(preview, nullptr);
    const QString pdf = folder.file("chosen.pdf");
    QStringList shownFiles;
    WindowScript script([&](QWidget* window) {
        QPrinter* printer = qobject_cast<QPrintDialog*>(window)->printer();
        // Read before the script changes it, so this is what the user would be shown.
        shownFiles << printer->outputFileName();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.file("chosen")); // typed without the suffix
        return int(QDialog::Accepted);
    });
    preview->btnPrintClick();
    preview->btnPrintClick();
    // At first the file of the plain test printer is offered, and the second time the file chosen
    // before. It comes back with its .pdf suffix although it was typed without one.
    EXPECT_EQ(shownFiles, QStringList({Printers::TestPrinterFile(Printers::NoTestPrinter), pdf}));
    EXPECT_EQ(pdfPages(pdf), 1);
}

// Runs the quick card twice: first with the print dialog, which is cancelled, then straight to the
// file. The window with its three rows survives the first run, and the second saves the same
// records again without adding any.
TEST_F(RecordPrinting, TheQuickCardPrintsTheRecordsJustSavedAndTheNextOneStartsAfresh) {
    addPersons(2);
    frm.LoadDatabaseList();
    PrintCommands::Connect();
    dialog.ckPreview->setChecked(false);
    const QString pdf = folder.file("quick.pdf");
    // The hook captures these flags by reference, so changing them between the two runs changes
    // how it answers.
    bool setParameters = false;
    bool printDialogShown = false;
    QStringList messages;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::SaveFile)
            return {Dialogs::IDOK, true, pdf, {}};
        if (request.kind != Dialogs::Request::Kind::Window) {
            messages << request.text;
            return {Dialogs::IDYES, true, {}, {}};
        }
        if (auto* quick = qobject_cast<TInDataQuickFrm*>(request.window)) {
            EXPECT_EQ(quick->lbDBName->text(), CurrentDBPath);
            EXPECT_TRUE(quick->FormShow());
            // True only in the first run. In the second the window still holds the rows pasted
            // before, and pasting again would add to what is being checked.
            if (quick->QryMain->recordCount() == 0) {
                quick->SetCurrentRow(0);
                // The paste starts at the current cell, here the name column of the first row, and
                // the lines of the clipboard go into the rows below one another.
                quick->DBGMain->setCurrentIndex(quick->QryMain->index(0, 1));
                QApplication::clipboard()->setText("Q1\nQ2\nQ3");
                quick->btnPaste->click();
            }
            quick->ckSetParam->setChecked(setParameters);
            quick->btnOK->click();
            return {quick->result(), true, {}, {}};
        }
        // The print dialog, shown when asked to set the parameters: on the saved records only.
        printDialogShown = true;
        // The first tab is closed to the user for as long as the dialog works on the saved
        // records, and must be open again once the run has ended.
        EXPECT_FALSE(dialog.PageControl1->isTabEnabled(dialog.PageControl1->indexOf(dialog.TabSheet1)));
        EXPECT_TRUE(dialog.RBDataBaseCard->isChecked());
        EXPECT_TRUE(dialog.RBMFTJ->isChecked());
        EXPECT_EQ(dialog.LstMutilQuery->count(), 1);
        // P1 and P2 have the numbers 1 and 2, so the saved records start at 3, and a single
        // condition picks exactly them.
        EXPECT_EQ(dialog.LstMutilQuery->item(0)->text(), "自动编号 大于等于 3");
        return {QDialog::Rejected, true, {}, {}};
    });

    // With the parameters to set, a cancelled print dialog prints nothing and keeps the window.
    setParameters = true;
    EntryPoints().QuickCard();
    EXPECT_TRUE(printDialogShown);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The window is kept after a cancel, so its rows can still be printed.
    ASSERT_NE(InDataQuickFrm, nullptr);
    EXPECT_TRUE(dialog.PageControl1->isTabEnabled(dialog.PageControl1->indexOf(dialog.TabSheet1)));

    // Saved again unchanged, the same records keep their numbers and print at once.
    setParameters = false;
    printDialogShown = false;
    EntryPoints().QuickCard();
    Dialogs::setHook({});
    EXPECT_FALSE(printDialogShown);
    EXPECT_TRUE(messages.contains("是否直接发送打印？")) << messages.join("\n").toStdString();
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* name : {"Q1", "Q2", "Q3"})
        EXPECT_TRUE(printed.contains(name)) << name;
    // The older persons are in the same table. Their names on the page would mean that the
    // condition had not been used.
    EXPECT_FALSE(printed.contains("P1"));
    EXPECT_FALSE(printed.contains("P2"));
    EXPECT_EQ(InDataQuickFrm, nullptr); // freed by the print run
    QSqlQuery query = SharedConnection().exec("SELECT WName, OrderBH FROM MainData ORDER BY AutoId");
    QStringList stored;
    while (query.next())
        stored << query.value(0).toString() + ":" + query.value(1).toString();
    // Five rows and not eight: saving again updated Q1 to Q3 instead of adding them a second time.
    // Their order numbers also go on from those already there.
    EXPECT_EQ(stored, (QStringList{"P1:1", "P2:2", "Q1:3", "Q2:4", "Q3:5"}));
}

namespace {

// The record cards' name labels bound to the serial number, and the dialog on serial numbers.
class SerialPrinting : public RecordPrinting {
protected:
    // The base class must go first, since it places the labels that are bound to another field
    // here.
    void SetUp() override {
        RecordPrinting::SetUp();
        for (TDsnStage* side : {card->DsnStage, card->DsnStage_Back})
            for (TVemtuGDILB* label : side->findChildren<TVemtuGDILB*>())
                label->SetHint("SerialNo");
    }
    // Quantity is how many numbers to print and not the last of them: start 100 with quantity 10
    // prints 100 to 109.
    void showSerials(int columns, int rows, int start, int quantity) {
        showDialog(columns, rows);
        dialog.RBSerialNo->setChecked(true);
        dialog.spSerialBeginNo->setValue(start);
        dialog.spSerialEndNo->setValue(quantity);
    }
};

QStringList numbers(int from, int to) {
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts << QString::number(n);
    // Sorted as text and not by value: 9 to 12 become 10, 11, 12, 9, just as keys() lists them.
    texts.sort(); // as the words of a page are listed
    return texts;
}

} // namespace

// Ten numbers on sheets of four give pages of 4, 4 and 2 cards. This goes through the print
// button, with a hook that says yes to every question and gives the file.
TEST_F(SerialPrinting, ThePrintButtonPrintsTheNumbersSheetBySheet) {
    showSerials(2, 2, 100, 10);
    const QString pdf = folder.file("serials.pdf");
    dialog.ckPreview->setChecked(false);
    dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1);
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::SaveFile)
            return {Dialogs::IDOK, true, pdf, {}};
        return answered(Dialogs::IDYES);
    });
    dialog.btnPrintClick();
    Dialogs::setHook({});
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_EQ(wordsOnPage(pdf, 1).keys(), numbers(100, 103));
    EXPECT_EQ(wordsOnPage(pdf, 2).keys(), numbers(104, 107));
    EXPECT_EQ(wordsOnPage(pdf, 3).keys(), numbers(108, 109));
    // 104 starts the second sheet, so 105 lies beside it in column 2 of row 1.
    EXPECT_EQ(cellAt(layout(), wordsOnPage(pdf, 2)["105"], false), QPoint(2, 1));
}

TEST_F(SerialPrinting, DuplexBacksRepeatTheirFrontsNumbersAndTheRangePicksASheet) {
    showSerials(2, 2, 1, 8);
    dialog.RBDoubleSide->setChecked(true);
    dialog.txtSerialPre->setText("S");
    dialog.spSerialLen->setValue(2);
    // Numbers containing this digit are left out and do not count towards the quantity. Eight
    // numbers from 1 therefore reach S09, with S03 missing.
    dialog.txtNoNum->setText("3");
    const QString pdf = folder.file("duplex-serials.pdf");
    PdfPrinter out(pdf);
    ASSERT_TRUE(dialog.PrintSerialCardsTo(out.printer).Succeeded());
    EXPECT_EQ(pdfPages(pdf), 4);
    const QStringList first = {"S01", "S02", "S04", "S05"}, second = {"S06", "S07", "S08", "S09"};
    EXPECT_EQ(wordsOnPage(pdf, 1).keys(), first);
    EXPECT_EQ(wordsOnPage(pdf, 2).keys(), first);
    EXPECT_EQ(wordsOnPage(pdf, 3).keys(), second);
    EXPECT_EQ(wordsOnPage(pdf, 4).keys(), second);
    // The second number of a row stays in column 2 on the back too, measured in the mirrored
    // layout.
    EXPECT_EQ(cellAt(layout(), wordsOnPage(pdf, 2)["S02"], true), QPoint(2, 1));

    const QString range = folder.file("range-serials.pdf");
    PdfPrinter rangeOut(range);
    // A second run with the same settings starts counting anew. The range then leaves out the
    // first sheet, but its numbers are still used up, so the output begins with S06.
    EXPECT_EQ(dialog.PrintSerialCardsTo(rangeOut.printer, {3, 4}).pages, 2);
    EXPECT_EQ(wordsOnPage(range, 1).keys(), second);
    EXPECT_EQ(wordsOnPage(range, 2).keys(), second);
}

TEST_F(SerialPrinting, ThePreviewShowsTheSerialSheetsAndPrintsFromThem) {
    auto* pageCount = place<TVemtuGDILB>(card->DsnStage_PageBg, "Pages", QRect(0, 40, 100, 30));
    pageCount->SetHint("PAGECOUNT");
    // A hundred numbers, four to a sheet and printed on one side, make 25 pages.
    showSerials(2, 2, 1, 100);
    dialog.ckPrintPageBG_Front->setChecked(true);
    const std::unique_ptr<TPrintFrm> preview = dialog.MakePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PageCount(), 25);
    preview->btnLastClick();
    // Drawing the last page fills the panels read next. The front panel is used for one card after
    // another and so keeps the last number, 100.
    preview->ImgPage->Picture();
    EXPECT_EQ(dialog.PnlPageBack->Elements().at(0)->Caption(), "25");
    EXPECT_EQ(dialog.PnlFront->Elements().at(0)->Caption(), "100");

    const QString pdf = folder.file("from-serial-preview.pdf");
    WindowScript script([&](QWidget* window) {
        auto* printDialog = qobject_cast<QPrintDialog*>(window);
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(pdf);
        printDialog->printer()->setPrintRange(QPrinter::PageRange);
        // Page 3 follows two sheets of four numbers, so it holds 9 to 12.
        printDialog->printer()->setFromTo(3, 3);
        return int(QDialog::Accepted);
    });
    preview->btnPrintClick();
    EXPECT_EQ(wordsOnPage(pdf, 1).keys(), numbers(9, 12));
}

TEST_F(SerialPrinting, PicturesAreNamedByTheBaseAndThePageNumber) {
    showSerials(2, 2, 1, 5);
    const QString folderPath = QDir::fromNativeSeparators(folder.path()) + "/";
    OpenedFolders opened;
    WindowScript script([&](QWidget* window) {
        auto* pictures = qobject_cast<TPrintToFileFrm*>(window);
        // Serial cards have no record behind them, so no field can be chosen to name the pictures.
        EXPECT_FALSE(pictures->cobFName->isEnabled());
        EXPECT_EQ(pictures->BaseSize(), QSize(794, 1123));
        pictures->txtPath->setText(folderPath);
        pictures->txtFName->setText("serial");
        pictures->cobFileType->setCurrentIndex(1);
        pictures->spZoom->setText("0.5");
        // Sent by hand, because a line edit emits textEdited only when a user types and not for
        // setText. Without it the window would not be told of the new zoom.
        pictures->spZoom->textEdited("0.5");
        pictures->btnOK->click();
        return pictures->result();
    });
    dialog.btnPrintToFile->click();
    EXPECT_EQ(script.messages, QStringList{"图片导出完成!"});
    EXPECT_EQ(QDir(folder.path()).entryList({"serial*"}), QStringList({"serial-1.jpg", "serial-2.jpg"}));
    // Half of 794 x 1123, with 561.5 rounded up. Five numbers on sheets of four end with the
    // second picture.
    EXPECT_EQ(QImage(folder.file("serial-2.jpg")).size(), QSize(397, 562));
}

TEST_F(SerialPrinting, ARunWhoseNumbersAreAllExcludedIsRefusedBeforeItStarts) {
    showSerials(2, 2, 1, 5);
    // With all ten digits excluded no number is left to print, so the search for the next one has
    // to end without a result.
    dialog.txtNoNum->setText("0,1,2,3,4,5,6,7,8,9");
    WindowScript script([](QWidget*) { return int(QDialog::Rejected); });
    EXPECT_EQ(dialog.MakePreview(), nullptr);
    PdfPrinter out(folder.file("none.pdf"));
    EXPECT_TRUE(dialog.PrintSerialCardsTo(out.printer).notRun);
    EXPECT_FALSE(QFile::exists(folder.file("none.pdf")));
    // One message for the preview and one for the printing; each way refuses on its own.
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages[0].contains("0")) << script.messages[0].toStdString();
}

namespace {

// Sheet settings whose grid reaches past the paper: A4 with cards of 200 x 120 pixels.
struct Misfit {
    const char* what;
    int columns, rows, gapX, gapY, left, top;
    const char* named; // what the print dialog names
};
// In the first entry two columns lose their fifth row, so 8 of 10 cards fit on a sheet. In the
// second a negative left margin pushes one of three columns off the paper, so 4 of 6 fit.
const Misfit Misfits[] = {
    {"fifth row below the paper", 2, 5, 0, 423, 160, 0, "第 5 行超出了纸张"},
    {"first column left of the paper", 3, 2, 0, 0, -529, 110, "第 1 栏超出了纸张"},
};

// How often each word appears in a PDF file, all pages together.
QMap<QString, int> wordCounts(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    QMap<QString, int> counts;
    // The pattern for white space also takes the form feeds that pdftotext puts after pages, so
    // words at page borders are not joined. The empty parts at the ends are skipped and not
    // counted as a word.
    for (const QString& word : QString::fromUtf8(process.readAllStandardOutput())
                                   .split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
        ++counts[word];
    return counts;
}

// The result that wordCounts should give. Comparing whole maps finds a record that is missing, one
// printed too often and any stray word alike: prefix P from 1 to 2 with times 2 is P1 twice and P2
// twice.
QMap<QString, int> eachOnce(const QString& prefix, int from, int to, int times) {
    QMap<QString, int> counts;
    for (int n = from; n <= to; ++n)
        counts[prefix + QString::number(n)] = times;
    return counts;
}

} // namespace

// A grid that reaches past the paper places only the cards on the paper, and the others
// follow on the next sheets: every record prints once on each side, in every filling order.
TEST_F(RecordPrinting, EveryRecordPrintsOnceWhenRowsOrColumnsLieOffThePaper) {
    addPersons(11);
    for (const Misfit& misfit : Misfits) {
        // Called again for each entry, because columns and rows differ; the gaps and margins must
        // follow it.
        showDialog(misfit.columns, misfit.rows);
        dialog.spLeft_Right->setValue(misfit.gapX);
        dialog.spTop_Bottom->setValue(misfit.gapY);
        dialog.spLeftMargin->setValue(misfit.left);
        dialog.spTopMargin->setValue(misfit.top);
        for (QRadioButton* order :
             {dialog.RBL_To_R, dialog.RBT_To_B, dialog.RBL_R_R_L, dialog.RBT_B_B_T, dialog.RBTest})
            for (QRadioButton* side : {dialog.RBFront, dialog.RBDoubleSide}) {
                SCOPED_TRACE(std::string(misfit.what) + " " + order->objectName().toStdString() + " " +
                             side->objectName().toStdString());
                order->setChecked(true);
                side->setChecked(true);
                const QString pdf = folder.file("misfit.pdf");
                PdfPrinter out(pdf);
                const TRunResult result = dialog.PrintDataCardsTo(out.printer);
                ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
                // A duplex run prints each name twice, once on the front and once on the back.
                EXPECT_EQ(wordCounts(pdf), eachOnce("P", 1, 11, side == dialog.RBDoubleSide ? 2 : 1));
            }
    }
}

// The print dialog names the columns and rows off the paper and asks before printing the
// cards that fit; when no card fits it refuses, and nothing is printed or written.
TEST_F(RecordPrinting, ThePrintDialogNamesWhatLiesOffThePaperAndRefusesWhenNoCardFits) {
    addPersons(9);
    showDialog(2, 5);
    dialog.spTop_Bottom->setValue(423);
    dialog.spTopMargin->setValue(0);
    dialog.ckPreview->setChecked(false);
    dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1);
    const QString pdf = folder.file("fitting.pdf");
    QStringList messages;
    QList<int> answers;
    QStringList windows;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        if (request.kind == Dialogs::Request::Kind::SaveFile)
            return {Dialogs::IDOK, true, pdf, {}};
        // Windows are noted and closed at once. None is expected, since the output goes straight
        // to the file and a refusal must come before the window for pictures opens.
        if (request.kind == Dialogs::Request::Kind::Window) {
            windows << request.window->metaObject()->className();
            return answered(QDialog::Rejected);
        }
        messages << request.text;
        return answered(answers.isEmpty() ? Dialogs::IDOK : answers.takeFirst());
    });
    answers = {Dialogs::IDNO};
    dialog.btnPrintClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("第 5 行超出了纸张")) << messages[0].toStdString();
    // Besides naming the row, the question says what is left of the grid, here 2 columns by 4 rows
    // on each page.
    EXPECT_TRUE(messages[0].contains("每页将只排 2 栏 × 4 行")) << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    messages.clear();
    // One answer for the grid that does not fit and one for sending the run to the printer.
    answers = {Dialogs::IDYES, Dialogs::IDYES};
    dialog.btnPrintClick();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(wordCounts(pdf), eachOnce("P", 1, 9, 1));
    EXPECT_EQ(pdfPages(pdf), 2);

    // The file of the run before has to go, or the last check could not tell whether a refused run
    // wrote one.
    QFile::remove(pdf);
    dialog.spTopMargin->setValue(3000); // below the paper
    for (QPushButton* button : {dialog.btnPrint, dialog.btnPrintToFile}) {
        messages.clear();
        button->click();
        // A single message for each button: when no card fits there is nothing to choose, so no
        // further question may follow.
        ASSERT_EQ(messages.size(), 1) << button->objectName().toStdString();
        EXPECT_TRUE(messages[0].contains("每一行都超出了纸张")) << messages[0].toStdString();
    }
    Dialogs::setHook({});
    EXPECT_TRUE(windows.isEmpty()) << windows.join(",").toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The text naming what lies off the paper is in one language: in English its lists hold no
// Chinese punctuation.
TEST_F(RecordPrinting, WhatLiesOffThePaperIsNamedInTheInterfaceLanguage) {
    addPersons(1);
    showDialog(5, 5);
    dialog.spTop_Bottom->setValue(423);
    dialog.spTopMargin->setValue(0);
    dialog.spLeftMargin->setValue(-529); // the first column and the fifth lie off the paper
    dialog.ckPreview->setChecked(false);
    dialog.cobPrinter->setCurrentIndex(dialog.cobPrinter->count() - 1);
    // Presses the print button, answers everything with no and gives back the first message.
    // Nothing is printed, so it can be called once for each language. Without a message the result
    // is an empty text.
    const auto misfit = [this] {
        QStringList messages;
        Dialogs::setHook([&](const Dialogs::Request& request) {
            messages << request.text;
            return answered(Dialogs::IDNO);
        });
        dialog.btnPrintClick();
        Dialogs::setHook({});
        return messages.value(0);
    };
    const QString chinese = misfit();
    EXPECT_TRUE(chinese.contains("第 1、5 栏超出了纸张，第 5 行超出了纸张")) << chinese.toStdString();
    // Stays in force to the end of the test, so the Chinese text has to be taken before it.
    const ShippedEnglish english(folder);
    const QString shown = misfit();
    EXPECT_TRUE(shown.contains("column(s) 1, 5 off the paper; row(s) 5 off the paper"))
        << shown.toStdString();
    EXPECT_FALSE(hasChinese(shown)) << shown.toStdString();
}

// With the printer's own settings kept, the cards are laid out on the printer's paper, not
// on the page set in the dialog: A6 paper holds one column of four of the A4 page's cards.
TEST_F(RecordPrinting, ThePrintersOwnPaperHoldsEveryRecordOnce) {
    addPersons(10);
    showDialog(2, 5);
    dialog.ckPrintDefaultParam->setChecked(true);
    const QString pdf = folder.file("own-paper.pdf");
    PdfPrinter out(pdf);
    // Set on the printer itself, after PdfPrinter has prepared it and before the run, which now
    // has to read the paper from there.
    out.printer.setPageSize(QPageSize(QPageSize::A6));
    const TRunResult result = dialog.PrintDataCardsTo(out.printer);
    ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
    EXPECT_EQ(wordCounts(pdf), eachOnce("P", 1, 10, 1));
    // Four cards on each A6 sheet: ten records make pages of 4, 4 and 2.
    EXPECT_EQ(pdfPages(pdf), 3);
}

// Numbers have to move on to the next sheet in the same way as records do. With eight places on a
// sheet, 13 numbers need two sheets, and with four places they need four.
TEST_F(SerialPrinting, EveryNumberPrintsOnceWhenRowsOrColumnsLieOffThePaper) {
    for (const Misfit& misfit : Misfits)
        for (QRadioButton* side : {dialog.RBFront, dialog.RBDoubleSide}) {
            SCOPED_TRACE(std::string(misfit.what) + " " + side->objectName().toStdString());
            // Resets the grid for each side, so the prefix, gaps, margins and side are all set
            // after it.
            showSerials(misfit.columns, misfit.rows, 1, 13);
            dialog.txtSerialPre->setText("S");
            dialog.spLeft_Right->setValue(misfit.gapX);
            dialog.spTop_Bottom->setValue(misfit.gapY);
            dialog.spLeftMargin->setValue(misfit.left);
            dialog.spTopMargin->setValue(misfit.top);
            side->setChecked(true);
            const QString pdf = folder.file("serial-misfit.pdf");
            PdfPrinter out(pdf);
            const TRunResult result = dialog.PrintSerialCardsTo(out.printer);
            ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
            EXPECT_EQ(wordCounts(pdf), eachOnce("S", 1, 13, side == dialog.RBDoubleSide ? 2 : 1));
        }
}

namespace {

// A test printer "Office" in a folder of its own, whose jobs become files of their own.
class OfficePrinter : public RecordPrinting {
protected:
    void SetUp() override {
        RecordPrinting::SetUp();
        // Test printers are shared by all tests. The folder in use is found by asking for the file
        // of some printer, and TearDown gives it back.
        printedBefore_ = QFileInfo(Printers::TestPrinterFile("any")).absolutePath();
        Printers::UseTestPrinters({"Office"}, jobs.path());
    }
    void TearDown() override {
        Printers::UseTestPrinters({}, printedBefore_);
        RecordPrinting::TearDown();
    }
    // The pages of each job the printer received, in order.
    QList<int> jobPages() const {
        // Jobs are numbered from 1, and the count ends at the first number without a file.
        QList<int> pages;
        for (int job = 1; QFileInfo::exists(Printers::TestPrinterFile("Office", job)); ++job)
            pages << pdfPages(Printers::TestPrinterFile("Office", job));
        return pages;
    }
    // Needed between runs in one test: after a run of two jobs, a run of one job would leave the
    // old second file in place, and jobPages() would count it as well.
    void clearJobs() const {
        for (int job = 1; QFileInfo::exists(Printers::TestPrinterFile("Office", job)); ++job)
            QFile::remove(Printers::TestPrinterFile("Office", job));
    }
    QTemporaryDir jobs;

private:
    QString printedBefore_;
};

} // namespace

// 分页打印 makes each sheet a print job of its own: the front and back of a duplex sheet
// together, mirrored or not.
TEST_F(OfficePrinter, EachSheetIsAPrintJobOfItsOwnWhenAsked) {
    addPersons(5);
    showDialog(2, 2);
    struct Case {
        bool duplex, jobPerSheet;
        QList<int> jobs; // pages of each job
    };
    // Five persons make two sheets. By sheet, a duplex run gives two jobs of two pages and a
    // single-sided run two jobs of one page. Without the option all four pages go into one job.
    const Case cases[] = {
        {true, true, {2, 2}},
        {false, true, {1, 1}},
        {true, false, {4}},
    };
    for (const Case& c : cases)
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.duplex << c.jobPerSheet << mirror);
            (c.duplex ? dialog.RBDoubleSide : dialog.RBFront)->setChecked(true);
            dialog.ckPrintByPage->setChecked(c.jobPerSheet);
            clearJobs();
            QPrinter printer(QPrinter::HighResolution);
            Printers::Select(printer, "Office");
            printer.setResolution(150);
            const TRunResult result = dialog.PrintDataCardsTo(printer, {}, mirror);
            ASSERT_TRUE(result.Succeeded()) << result.error.toStdString();
            EXPECT_EQ(jobPages(), c.jobs);
            if (c.duplex && c.jobPerSheet && !mirror)
                EXPECT_EQ(wordsOnPage(Printers::TestPrinterFile("Office", 2), 2).keys(), QStringList{"P5"});
        }
}

// A page, the end of a job or the start of the next one that fails ends the run with a
// message, never as printed.
TEST_F(OfficePrinter, FailedPagesAndJobsAreReportedNotCountedAsPrinted) {
    addPersons(5);
    showDialog(2, 2);
    dialog.RBDoubleSide->setChecked(true);
    dialog.ckPrintByPage->setChecked(true);
    // A folder under the name of the second file keeps the printer from creating it, while the
    // first job can still be written. The failure thus comes when the next job starts.
    QDir(jobs.path()).mkdir("Office-2.pdf"); // the second job cannot be written
    for (bool mirror : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        Printers::Select(printer, "Office");
        const TRunResult result = dialog.PrintDataCardsTo(printer, {}, mirror);
        EXPECT_FALSE(result.Succeeded()) << mirror;
        EXPECT_TRUE(result.error.contains("Office-2.pdf")) << result.error.toStdString();
    }

    // A device that refuses a page without saying why.
    class RefusingPages : public RecordedPages {
    public:
        // The base class runs first, so page 2 is drawn and recorded before it is refused.
        bool EndPage(const TPageEnd& end) override { return RecordedPages::EndPage(end) && end.page < 2; }
    };
    TRecordCards records(SharedConnection(), TRecordSelection{});
    RefusingPages target;
    const TRunResult result = PrintRecordCards(
        {.front = *dialog.PnlFront, .back = *dialog.PnlBack, .side = psFront}, records, layout(), target);
    EXPECT_FALSE(result.Succeeded());
    // The target gives no reason, so the run has to supply a text of its own; otherwise the user
    // would see a failure without a message.
    EXPECT_FALSE(result.error.isEmpty());
    // Page 2 was refused and does not count, which leaves page 1 alone.
    EXPECT_EQ(result.pages, 1);
}
