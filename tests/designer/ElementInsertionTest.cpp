/*
 * Runs insertion commands by name against a bare owner and stage, then checks the element that
 * results: its kind, name, bounds, font and selection. Card::target() supplies the insertion point
 * and two callbacks, one that hands out names and one that records the selection, so a test reads
 * the outcome from owner, by name, and from selected. A command that opens a dialog takes its
 * answer from a ScriptedDialogs object, which has to exist before Run is called. The last two
 * tests also drive the symbol picker form directly, without a command.
 */
#include "designer/ElementInsertion.h"
#include "TestSupport.h"
#include "designer/CharsFrm.h"
#include "elements/ElementKinds.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMaskImage.h"
#include "elements/VemtuMutiLabel.h"
#include "elements/VemtuTable.h"
#include "platform/Application.h"
#include "platform/Components.h"
#include "platform/DsnStage.h"
#include "platform/StageScaling.h"

#include <QCoreApplication>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A card window stand-in: an owner with one stage, smallest-free-number names.
struct Card {
    // Comes before stage because stage takes its address as parent; owner then deletes the stage
    // and the elements on it.
    QWidget owner;
    QWidget* stage = new QWidget(&owner);
    // Each select call replaces the list, so it shows the element selected last and not a history.
    QList<TGraphicControl*> selected;

    // The callbacks capture this, so the Card has to outlive the target and stay at the same
    // address.
    InsertionTarget target() {
        InsertionTarget t;
        t.owner = &owner;
        t.stage = stage;
        t.insertPoint = QPoint(30, 40);
        t.uniqueName = [this](const QString& prefix) {
            // The loop has no upper limit; it ends because owner has finitely many components.
            // With xLabel1 and xLabel3 present, the prefix xLabel gives xLabel2.
            for (int n = 1;; ++n)
                if (!findOwnedComponent(&owner, prefix + QString::number(n)))
                    return prefix + QString::number(n);
        };
        t.select = [this](TGraphicControl* e) { selected = {e}; };
        return t;
    }
};

} // namespace

TEST(ElementInsertion, TextBoxesTakeTheSmallestFreeNumber) {
    Card card;
    auto* first = ElementInsertion::InsertTextElement(card.target(), "a");
    ElementInsertion::InsertTextElement(card.target(), "b");
    ElementInsertion::InsertTextElement(card.target(), "c");
    // Frees number 2 while 1 and 3 stay in use. A running counter would name the next box xLabel4
    // and a count of the remaining boxes would give xLabel3, so xLabel2 proves that the gap is
    // searched for.
    delete card.owner.findChild<TVemtuGDILB*>("xLabel2");
    auto* again = ElementInsertion::InsertTextElement(card.target(), "d");
    EXPECT_EQ(first->Name(), "xLabel1");
    EXPECT_EQ(again->Name(), "xLabel2");
    EXPECT_EQ(first->Font()->Size(), 9);
    EXPECT_EQ(again->BoundsRect().topLeft(), QPoint(30, 40));
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({again}));
}

// Each insertion says it inserted, so that its command becomes an undo step.
TEST(ElementInsertion, ShapeIsARectangleAndEachInsertionReportsItsElement) {
    Card card;
    ASSERT_TRUE(ElementInsertion::Run("MInsertVemtuShape", card.target()));
    auto* shape = card.owner.findChild<TVemtuGDIShape*>("xShape1");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->BoundsRect(), QRect(30, 40, 100, 60));
    EXPECT_EQ(shape->VemtuShapeType(), qzRectangle);

    // Numbers run per prefix: the shape already on the card does not keep the line from being
    // number 1.
    ASSERT_TRUE(ElementInsertion::Run("MInsertLine", card.target()));
    EXPECT_NE(card.owner.findChild<TVemtuLine*>("xLine1"), nullptr);

    // The masked picture stays, empty, when no picture file is chosen.
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, false, {}, {}}});
        ASSERT_TRUE(ElementInsertion::Run("MInsertMaskPic", card.target()));
        EXPECT_EQ(dialogs.requests().size(), 1);
    }
    auto* mask = card.owner.findChild<TVemtuMaskImage*>("xMaskImage1");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->BoundsRect(), QRect(30, 40, 120, 120));
    EXPECT_TRUE(mask->Picture()->Empty());
    // A command name that belongs to no insertion gives false, so the caller can tell it from an
    // insertion.
    EXPECT_FALSE(ElementInsertion::Run("MInsertNothing", card.target()));
}

// Each kind's Insert command makes one element of that kind, named by its prefix, on the
// stage and selected; a kind that asks for a picture file stays empty when none is chosen.
TEST(ElementInsertion, EachKindsInsertCommandMakesOneSelectedElementOfItsKind) {
    int commands = 0;
    for (const TElementKind* kind : ElementKinds::All()) {
        if (kind->insertion.command.isEmpty())
            continue;
        SCOPED_TRACE(kind->className.toStdString());
        ++commands;
        // A new card per kind keeps the expected number at 1, also for kinds that share a name
        // prefix, and leaves one element to find.
        Card card;
        {
            // The answer is scripted for kinds that ask for no file too; for them the request
            // count of 0 shows that no dialog came up.
            ScriptedDialogs dialogs({{Dialogs::IDCANCEL, false, {}, {}}});
            ASSERT_TRUE(ElementInsertion::Run(kind->insertion.command, card.target()));
            EXPECT_EQ(dialogs.requests().size(), kind->insertion.pictureFilter ? 1 : 0);
        }
        // Searching from the stage and not from owner proves where the element was placed.
        const QList<TGraphicControl*> made = card.stage->findChildren<TGraphicControl*>();
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(ElementKinds::Of(*made.first()), kind);
        EXPECT_EQ(made.first()->Name(), kind->namePrefix + "1");
        EXPECT_EQ(card.selected, made);
    }
    // Without this the test would pass with nothing checked if no kind had a command.
    EXPECT_GT(commands, 0);
}

TEST(ElementInsertion, ATableStartsSmallAtTwentyTwentyAndSizesItselfWhenShown) {
    Card card;
    ASSERT_TRUE(ElementInsertion::Run("MInsertTable", card.target()));
    auto* table = card.owner.findChild<TVemtuTable*>("xTable1");
    ASSERT_NE(table, nullptr);
    // The table ignores the target's insertion point of (30, 40).
    EXPECT_EQ(table->BoundsRect(), QRect(20, 20, 20, 20));
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({table}));
    // grab() renders the widget at once, so the paint code that sets the size runs without an
    // event loop. The corner stays at (20, 20) and only the size changes.
    table->grab(); // paints it
    EXPECT_EQ(table->BoundsRect(), QRect(20, 20, 132, 40));
}

TEST(ElementInsertion, TextElementCommandsSetTheirInitialProperties) {
    Card card;
    // The captions are compared with whatever title the application has now, so the test depends
    // on no fixed text.
    const QString title = Application::Title();
    ASSERT_TRUE(ElementInsertion::Run("MInsertQZFLabel", card.target()));
    ASSERT_TRUE(ElementInsertion::Run("MInsertVemtuArcLabel", card.target()));
    ASSERT_TRUE(ElementInsertion::Run("MInsertVemtuMutiLabel", card.target()));
    ASSERT_TRUE(ElementInsertion::Run("MInsert3DWord", card.target()));

    auto* qzf = card.owner.findChild<TQZFLabel*>("QZFLabel1");
    ASSERT_NE(qzf, nullptr);
    EXPECT_EQ(qzf->Caption(), title);
    EXPECT_EQ(qzf->BoundsRect(), QRect(30, 40, 72, 12));
    EXPECT_EQ(qzf->Font()->Name(), QStringLiteral("宋体"));

    auto* arc = card.owner.findChild<TVemtuArcLabels*>("ArcLabel1");
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->BoundsRect(), QRect(30, 40, 113, 113));
    EXPECT_EQ(arc->Font()->Size(), 9);
    EXPECT_EQ(arc->Caption(), title);

    auto* lines = card.owner.findChild<TVemtuMutiLabel*>("MutiLabel1");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Caption()->lines(), QStringList({title, title}));
    EXPECT_EQ(lines->BoundsRect(), QRect(30, 40, 84, 24));

    auto* effect = card.owner.findChild<TVemtuGDILabel*>("x3DLabel1");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Angle(), 360);
    EXPECT_TRUE(effect->Auto_Size());
    EXPECT_EQ(effect->Font()->Size(), 13);
    // Placed in a 50 x 20 box, it has its text's size at once, before it paints.
    const QRect placed = effect->BoundsRect();
    EXPECT_EQ(placed.topLeft(), QPoint(30, 40));
    EXPECT_NE(placed.size(), QSize(50, 20));
    // Unlike the table, this element must not change its size by painting.
    effect->grab(); // paints it
    EXPECT_EQ(effect->BoundsRect(), placed);
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({effect}));
}

// A text element is given its font when inserted, though the font's values are a new element's
// at 100 %: it owns the font, so scaling the card with its elements scales the text too.
TEST(ElementInsertion, InsertedTextElementsOwnTheirFontAndScaleWithTheCard) {
    Card card;
    // Locals are destroyed in reverse order, so this stage goes before the owner it was given.
    TDsnStage stage(&card.owner);
    InsertionTarget target = card.target();
    target.stage = &stage;
    for (const char* command : {"MInsertVemtuLabel", "MInsertQZFLabel", "MInsertVemtuArcLabel",
                                "MInsertVemtuMutiLabel", "MInsert3DWord"})
        ASSERT_TRUE(ElementInsertion::Run(command, target)) << command;
    ElementInsertion::InsertTextElement(target, "a");
    const QList<TGraphicControl*> elements = stage.Elements();
    ASSERT_EQ(elements.size(), 6);
    QList<int> sizes;
    for (TGraphicControl* element : elements) {
        // An element that still followed its parent's font would have no size of its own to scale.
        EXPECT_FALSE(element->ParentFont()) << element->metaObject()->className();
        // Sizes are recorded before scaling, because the expected value is worked out from each
        // element's own start size. A size of 9 becomes 27 / 2, which is not whole, so the check
        // uses MulDiv for the rounding as well.
        sizes << element->Font()->Size();
    }
    ScaleStage(stage, 3, 2);
    for (qsizetype i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i]->Font()->Size(), MulDiv(sizes[i], 3, 2))
            << elements[i]->metaObject()->className();
}

TEST(ElementInsertion, TheTwoBarcodeKindsShareTheirNamePrefix) {
    Card card;
    // The digit in the command is not the number in the name. MInsertBarCode2 runs first and gets
    // xBarCode1; MInsertBarCode1 then gets xBarCode2 because the prefix is shared.
    ASSERT_TRUE(ElementInsertion::Run("MInsertBarCode2", card.target()));
    ASSERT_TRUE(ElementInsertion::Run("MInsertBarCode1", card.target()));
    auto* classic = card.owner.findChild<TVemtuBarCode*>("xBarCode2");
    ASSERT_NE(classic, nullptr);
    EXPECT_NE(card.owner.findChild<TVemtuGDIBarCode*>("xBarCode1"), nullptr);
    EXPECT_EQ(classic->BoundsRect(), QRect(30, 40, 200, 75));
    EXPECT_EQ(classic->BarCodeType(), ClassicBarcode::bcCode39);
    EXPECT_EQ(classic->Caption(), "12345");
    EXPECT_TRUE(classic->BarLabel().isEmpty());
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({classic}));
}

TEST(ElementInsertion, CancelledPictureDialogLeavesAnEmptySelectedPicture) {
    Card card;
    ScriptedDialogs dialogs({{Dialogs::IDCANCEL, false, {}, {}}});
    // Cancelling the file dialog does not cancel the insertion: Run still returns true.
    ASSERT_TRUE(ElementInsertion::Run("MInsertPic", card.target()));
    auto* image = card.owner.findChild<TVemtuGDIImage*>("xImage1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->BoundsRect(), QRect(30, 40, 120, 80));
    EXPECT_TRUE(image->PicStream().isEmpty());
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({image}));
}

TEST(ElementInsertion, APhotoshopFileComesInAsItsCompositeOrIsRefusedWithTheReason) {
    QTemporaryDir dir;
    const QString psd = dir.filePath("logo.psd");
    {
        // The inner scope closes the file, so its bytes are on disk before the command reads it.
        QFile file(psd);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each inner list is one colour channel for six pixels, row by row in a 3 x 2 picture.
        // Pixel (1, 0) is index 1 and reads 0, 255, 0; pixel (2, 1) is index 1 * 3 + 2 = 5 and
        // reads 9, 9, 9.
        file.write(
            psdFile(3, 8, 3, 2, {{255, 0, 0, 9, 9, 9}, {0, 255, 0, 9, 9, 9}, {0, 0, 255, 9, 9, 9}}, 1));
    }
    Card card;
    {
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, psd, {}}});
        ASSERT_TRUE(ElementInsertion::Run("asInsertPsd", card.target()));
    }
    auto* image = card.owner.findChild<TVemtuGDIImage*>("xImage1");
    ASSERT_NE(image, nullptr);
    const QImage picture = image->Picture()->image();
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(2, 1), qRgb(9, 9, 9));

    // The name ends in .psd but the content does not fit, so the refusal has to come from reading
    // the file.
    const QString text = dir.filePath("notes.psd");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // The first answer picks the file and the second closes the message that gives the reason.
    ScriptedDialogs dialogs({{Dialogs::IDOK, true, text, {}}, {Dialogs::IDOK, true, {}, {}}});
    EXPECT_FALSE(ElementInsertion::Run("asInsertPsd", card.target()));
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(dialogs.requests()[1].text.contains("不是 Photoshop (PSD) 文件"))
        << dialogs.requests()[1].text.toStdString();
    // xImage1 is taken, so a leftover element from the refused file would be called xImage2.
    EXPECT_EQ(card.owner.findChild<TVemtuGDIImage*>("xImage2"), nullptr);
}

TEST(ElementInsertion, SymbolPickerInsertsTheChosenOrTheDefaultStar) {
    TCharsFrm picker;
    EXPECT_EQ(picker.Symbol(), QStringLiteral("☆"));
    // Rows and columns count from 0. The test does not switch the page itself, yet Symbol() has to
    // follow the cell.
    picker.Grid(2)->setCurrentCell(1, 6); // 数学符号, second line, seventh symbol
    EXPECT_EQ(picker.Symbol(), QStringLiteral("∮"));

    Card card;
    // The command opens a picker of its own, so the cell chosen above does not carry over and the
    // default star is inserted.
    ScriptedDialogs dialogs({{QDialog::Accepted, true, {}, {}}});
    ASSERT_TRUE(ElementInsertion::Run("MInsertChar", card.target()));
    auto* label = card.owner.findChild<TVemtuGDILB*>("xLabel1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), QStringLiteral("☆"));
    // A symbol goes to (20, 20) and not to the target's insertion point.
    EXPECT_EQ(label->BoundsRect(), QRect(20, 20, 32, 32));
    EXPECT_EQ(label->Font()->Size(), 24);
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({label}));
    // A cancelled picker inserts nothing and Run returns false, unlike a cancelled picture dialog.
    ScriptedDialogs cancelled({{QDialog::Rejected, false, {}, {}}});
    EXPECT_FALSE(ElementInsertion::Run("MInsertChar", card.target()));
}

TEST(ElementInsertion, SymbolPickerShowsEveryCellOfItsGridsWithoutScrolling) {
    TCharsFrm picker;
    picker.show();
    QCoreApplication::processEvents();
    for (int page = 0; page < 6; ++page) {
        QTableWidget* grid = picker.Grid(page);
        // A widget on a hidden page reports isVisible() as false, so the scroll bar checks mean
        // something only while their page is in front.
        picker.PageControl1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        // A missing section has size 0, so these two checks also prove at least 12 columns and 7
        // rows.
        EXPECT_EQ(grid->columnWidth(11), 20) << page;
        EXPECT_EQ(grid->rowHeight(6), 20) << page;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << page;
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << page;
    }
}
