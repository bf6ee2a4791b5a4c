/*
 * Drives the main window and its card windows as a user would: making cards, inserting and
 * dragging elements, zooming, switching sides and closing. Each test opens a card with
 * NewBlankCard and then acts through the window's buttons, boxes and actions, the card's
 * DesignForm or mouse events sent to the stage. Two kinds of pixels meet here: bounds and fonts
 * are in the card's own pixels, while widget geometry and mouse positions are in shown pixels,
 * which are zoom times larger. EntryPoints is shared by all tests, so every test must leave it
 * empty.
 */
#include "designer/ChildFrm.h"
#include "TestSupport.h"
#include "designer/CompPalette.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMutiLabel.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuRuler.h"
#include "platform/DsnStage.h"
#include "platform/IniFile.h"
#include "platform/StageScaling.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A shown main window in a program folder of its own, with no card open at the start.
class ChildFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The command line is cleared before the window is shown, so that nothing is taken from
        // the arguments of the test run.
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents();
    }
    // A save hook left behind would be called by later tests, after the variables it refers to are
    // gone.
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    // A line element placed on the front stage without the designer's insertion events.
    TVemtuLine* placeLine(TChildFrm& card, const QString& name, const QRect& bounds) {
        auto* line = new TVemtuLine(&card);
        line->SetName(name);
        line->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        line->SetParent(card.DsnStage);
        return line;
    }

    void zoomTo(int percent) {
        frm.cobZoom->setEditText(QString::number(percent));
        // Changing the text does not apply the zoom by itself; cobZoomSelect reads the box and
        // passes the value on to the card.
        frm.cobZoomSelect();
    }

    // Qt keeps objects given to deleteLater until an event loop gets to them, and these tests run
    // none. Sending the deferred deletes by hand lets a test see at once that a closed card is
    // gone.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the main window, so the folder exists before the window is built and until
    // it has been destroyed.
    TempProgramFolder folder;
    TMainFrm frm;
};

} // namespace

TEST_F(ChildFrmTest, NewCardIsAModifiedBlankCardAtFullSize) {
    TChildFrm& card = *NewBlankCard(frm);
    TChildFrm& second = *NewBlankCard(frm);
    EXPECT_EQ(card.Caption(), "NewCard1");
    EXPECT_EQ(second.Caption(), "NewCard2");
    EXPECT_TRUE(second.Modified);
    EXPECT_EQ(second.Zoom, 100);
    EXPECT_EQ(frm.cobZoom->currentText(), "100");
    EXPECT_EQ(card.DsnStage->geometry(), QRect(5, 5, 336, 208));
    // The page background is folded to height 0 until its side is chosen, while its Tag holds
    // 1123.
    EXPECT_EQ(card.DsnStage_PageBg->Height(), 0);
    EXPECT_EQ(card.DsnStage_PageBg->Tag(), 1123);
    EXPECT_EQ(card.LstPrintParams.count(), 13);
    EXPECT_EQ(card.LstPrintParams[10], "2970");
    EXPECT_EQ(card.VemtuRuler1->StartPos(), 22);
    EXPECT_EQ(card.VemtuRuler2->StartPos(), 5);
    EXPECT_TRUE(frm.acSave->isEnabled());
    EXPECT_TRUE(frm.MInsertLine->isEnabled());

    // One tab per card; choosing a tab brings its card to the front.
    ASSERT_EQ(frm.PageControl->count(), 2);
    EXPECT_EQ(frm.PageControl->tabToolTip(0), "NewCard1");
    frm.PageControl->setCurrentIndex(0);
    EXPECT_EQ(frm.ActiveDocument(), &card);
}

TEST_F(ChildFrmTest, ElementNamesTakeTheSmallestFreeNumberWithoutRegardToCase) {
    TChildFrm& card = *NewBlankCard(frm);
    placeLine(card, "XLINE1", {0, 0, 10, 10});
    placeLine(card, "xline3", {0, 0, 10, 10});
    struct Case {
        QString prefix, name;
    };
    const Case cases[] = {{"xLine", "xLine2"}, {"Label", "Label1"}, {"DsnStage", "DsnStage1"}};
    // Asking for a name does not reserve it, which is why the line inserted below still gets
    // xLine2. A prefix with no numbered element yet starts at 1.
    for (const Case& c : cases)
        EXPECT_EQ(card.UniqueElementName(c.prefix), c.name);

    // Inserted elements are named by their class and take their first look.
    TGraphicControl* line = card.InsertElement("TVemtuLine", {30, 40});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Name(), "xLine2");
    EXPECT_EQ(line->BoundsRect().topLeft(), QPoint(30, 40));
    EXPECT_EQ(card.DesignForm->FirstSelected(), line);
    zoomTo(150);
    auto* label = qobject_cast<TVemtuGDILB*>(card.InsertElement("TVemtuGDILB", {0, 0}));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), "Label1");
    EXPECT_EQ(label->Caption(), "Label1");
    EXPECT_EQ(label->Font()->Size(), 9) << "the card's own size, shown at 150 %";
}

TEST_F(ChildFrmTest, TextElementsFromThePaletteTakeTheirFirstLook) {
    TChildFrm& card = *NewBlankCard(frm);
    // The zoom is set first to show that the starting sizes are the card's own: font size 9 and
    // the bounds below are not doubled at 200 %.
    zoomTo(200);
    auto* arc = qobject_cast<TVemtuArcLabels*>(card.InsertElement("TVemtuArcLabels", {10, 20}));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Name(), "ArcLabel1");
    EXPECT_EQ(arc->Caption(), "ArcLabel1");
    EXPECT_EQ(arc->Font()->Size(), 9);
    EXPECT_EQ(arc->BoundsRect(), QRect(10, 20, 113, 105));

    auto* effect = qobject_cast<TVemtuGDILabel*>(card.InsertElement("TVemtuGDILabel", {0, 0}));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "x3DLabel1");
    EXPECT_EQ(effect->Caption(), "x3DLabel1");
    EXPECT_TRUE(effect->Auto_Size());
    EXPECT_EQ(effect->Font()->Size(), 13);
    EXPECT_EQ(effect->ShadowType(), VemtuGDILabel::None);

    auto* qzf = qobject_cast<TQZFLabel*>(card.InsertElement("TQZFLabel", {0, 0}));
    ASSERT_NE(qzf, nullptr);
    EXPECT_EQ(qzf->Caption(), "QZFLabel1");
    EXPECT_EQ(qzf->Font()->Name(), frm.font().family());

    auto* lines = qobject_cast<TVemtuMutiLabel*>(card.InsertElement("TVemtuMutiLabel", {0, 0}));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Name(), "MutiLabel1");
    // The two starting lines are fixed texts and do not follow the element's name, MutiLabel1.
    EXPECT_EQ(lines->Caption()->lines(), QStringList({"VemtuMutiLabel1", "VemtuMutiLabel2"}));
    EXPECT_GT(lines->Width(), 0);
}

// The zoom only shows the card larger or smaller: bounds, fonts and the card size stay
// the card's own at every zoom, while the stages and elements are shown at zoom times them.
TEST_F(ChildFrmTest, ZoomShowsTheCardWithoutChangingIt) {
    TChildFrm& card = *NewBlankCard(frm);
    // Odd sizes, a single pixel and a negative left edge are the values that suffer most from
    // rounding. At 30 % a left of 101 is shown at 30, and scaling that back would give 100, so
    // bounds must not be read back from the shown geometry.
    const QList<QRect> design = {{0, 0, 1, 1}, {7, 13, 33, 17}, {101, 99, 3, 57}, {-5, 11, 21, 9}};
    QList<TVemtuLine*> lines;
    for (const QRect& bounds : design)
        lines << placeLine(card, "L" + QString::number(lines.size()), bounds);
    auto* label = new TVemtuGDILB(&card);
    label->Font()->SetHeight(-13);
    label->SetParent(card.DsnStage_Back);

    // The zooms run up and down on the same card, so an error left by one step would add up and
    // show in a later one.
    for (int percent : {200, 30, 150, 250, 70, 400, 100}) {
        zoomTo(percent);
        EXPECT_EQ(card.Zoom, percent);
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->BoundsRect(), design[i]) << percent << " %";
            EXPECT_EQ(lines[i]->geometry().topLeft(), ScaledBounds(design[i], percent, 100).topLeft());
        }
        EXPECT_EQ(label->Font()->Height(), -13);
        EXPECT_EQ(QSize(card.DsnStage->Width(), card.DsnStage->Height()), QSize(336, 208));
        // The stage's corner stays at 5, 5 and only its size is scaled: at 200 % it is shown as
        // 672 by 416.
        EXPECT_EQ(card.DsnStage->geometry(),
                  QRect(5, 5, MulDiv(336, percent, 100), MulDiv(208, percent, 100)));
        EXPECT_EQ(card.DsnStage_PageBg->geometry().width(), 794);
    }

    // Moves are the card's pixels: given to the designer as they are, dragged with the mouse
    // as far as the pointer went divided by the zoom.
    zoomTo(200);
    card.DesignForm->MoveComponent(lines[1], {40, 60});
    EXPECT_EQ(lines[1]->BoundsRect(), QRect(40, 60, 33, 17));
    QWidget* overlay = nullptr; // the design surface's cover over the stage
    for (QObject* child : card.DsnStage->children())
        if (child->isWidgetType() && !qobject_cast<TGraphicControl*>(child))
            overlay = static_cast<QWidget*>(child);
    ASSERT_NE(overlay, nullptr);
    // The grip is taken from the shown geometry because the mouse works in shown pixels. At 200 %
    // the drag by 40, 20 moves the line by 20, 10, from 40, 60 to 60, 70.
    const QPoint grip = lines[1]->geometry().center();
    QTest::mousePress(overlay, Qt::LeftButton, {}, grip);
    QTest::mouseMove(overlay, grip + QPoint(40, 20));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, grip + QPoint(40, 20));
    EXPECT_EQ(lines[1]->BoundsRect(), QRect(60, 70, 33, 17));
    zoomTo(100);
    EXPECT_EQ(lines[1]->BoundsRect(), QRect(60, 70, 33, 17));
}

// The columns of a horizontal ruler as painted where a tick reaches 9/10 across: the centimetres.
QList<int> centimetreMarks(TVemtuRuler& ruler) {
    // The marks are found by drawing the ruler into an image and counting the dark pixels of each
    // column. A column counts as a centimetre when they reach 9/10 of the height, less one pixel
    // for rounding: 17 of 20.
    const QImage image = ruler.grab().toImage();
    QList<int> marks;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
        if (dark >= image.height() * 9 / 10 - 1)
            marks << x;
    }
    return marks;
}

// The rulers measure the card as shown: at any zoom their centimetres are the card's, so an
// 8.56 cm card spans 8.56 cm on the ruler; on the page background, never zoomed, they are 1:1.
TEST_F(ChildFrmTest, RulersMeasureTheCardAtTheZoom) {
    // A wide window leaves room for several centimetres at the larger zooms, and the events are
    // processed so that the layout is done before the ruler is drawn.
    frm.resize(1600, 1200);
    TChildFrm& card = *NewBlankCard(frm);
    QCoreApplication::processEvents();
    card.DsnStage->SetBounds(5, 5, 324, 204); // 8.56 x 5.4 cm
    for (int percent : {50, 100, 200, 250}) {
        zoomTo(percent);
        const int start = card.VemtuRuler1->StartPos();
        const QList<int> marks = centimetreMarks(*card.VemtuRuler1);
        // One centimetre is 37.8 pixels at 100 %, 18.9 at 50 % and 94.5 at 250 %. Ticks fall on
        // whole pixels, so distances are compared to within one pixel.
        const double centimetre = 96 / 2.54 * percent / 100;
        ASSERT_GE(marks.size(), 3) << percent << " %";
        EXPECT_EQ(marks.first(), start) << percent << " %";
        for (int k = 1; k < marks.size(); ++k)
            EXPECT_NEAR(marks[k] - marks[k - 1], centimetre, 1.0) << percent << " %, mark " << k;
        // The card's right edge as shown lies between the 8th and 9th centimetre.
        const int edge = start + card.DsnStage->geometry().width();
        const auto marksBeforeEdge =
            std::count_if(marks.begin(), marks.end(), [edge](int m) { return m < edge; });
        // The mark at the start counts as centimetre 0, so marks 0 to 8 make nine before an edge
        // at about 8.57 cm. When the zoomed card reaches past the end of the ruler, there is no
        // edge to count up to.
        if (edge < card.VemtuRuler1->Width())
            EXPECT_EQ(marksBeforeEdge, 9) << percent << " %";
        EXPECT_EQ(card.VemtuRuler2->Zoom(), percent);
    }
    // The loop leaves the zoom at 250 %, so a distance of 37.8 pixels here shows that the page
    // background ignores it.
    frm.RBPageBg->click();
    QCoreApplication::processEvents();
    const QList<int> marks = centimetreMarks(*card.VemtuRuler1);
    ASSERT_GE(marks.size(), 2);
    EXPECT_NEAR(marks[1] - marks[0], 96 / 2.54, 1.0) << "the page background at 250 %";
}

TEST_F(ChildFrmTest, ZoomBoxClampsAndStepsByFifty) {
    TChildFrm& card = *NewBlankCard(frm);
    struct Step {
        std::function<void()> act;
        int zoom;
        QString shown;
    };
    // Makes a step that types a text into the zoom box and applies it. The text is copied into the
    // step, which runs only later.
    const auto type = [this](const QString& text) {
        return [this, text] {
            frm.cobZoom->setEditText(text);
            frm.cobZoomSelect();
        };
    };
    // Each step starts from the zoom the one before it left, so their order matters. Typed values
    // are held between 30 and 400, and a text that is no number leaves both the zoom and the box
    // as they are. TZoomInClick lowers the zoom, here from 70 to 50, and TZoomOutClick raises it,
    // from 380 to 400.
    const Step steps[] = {{type("20"), 30, "30"},
                          {type("500"), 400, "400"},
                          {type("abc"), 400, "abc"},
                          {type("70"), 70, "70"},
                          {[this] { frm.TZoomInClick(); }, 50, "50"},
                          {type("380"), 380, "380"},
                          {[this] { frm.TZoomOutClick(); }, 400, "400"},
                          {[this] { frm.TCancelZoomClick(); }, 100, "100"}};
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(card.Zoom, step.zoom);
        EXPECT_EQ(frm.cobZoom->currentText(), step.shown);
    }
}

TEST_F(ChildFrmTest, LockedElementsCanBeSelectedAndDeletedButNotMovedOrResized) {
    TChildFrm& card = *NewBlankCard(frm);
    TVemtuLine* line = placeLine(card, "xLine1", {10, 10, 40, 20});
    // The flag reads the other way round from the method's name: false locks the element and true
    // releases it.
    card.SetElementLocked(line, false);
    EXPECT_TRUE(card.IsElementLocked(line));
    // A refused move or resize returns false and leaves the bounds untouched.
    EXPECT_FALSE(card.DesignForm->MoveComponent(line, {50, 50}));
    EXPECT_FALSE(card.DesignForm->ResizeComponent(line, {10, 10, 80, 80}));
    EXPECT_EQ(line->BoundsRect(), QRect(10, 10, 40, 20));

    card.SetElementLocked(line, true);
    EXPECT_FALSE(card.IsElementLocked(line));
    EXPECT_TRUE(card.DesignForm->MoveComponent(line, {50, 50}));

    // The lock button locks every element.
    frm.TLock->click();
    EXPECT_TRUE(frm.MLock->isChecked());
    EXPECT_FALSE(card.DesignForm->MoveComponent(line, {60, 60}));
    // The second click releases the card-wide lock. The line moves again because its own lock was
    // already released above.
    frm.TLock->click();
    EXPECT_TRUE(card.DesignForm->MoveComponent(line, {60, 60}));

    card.SetElementLocked(line, false);
    QPointer<TVemtuLine> watched = line;
    card.DesignForm->Select(line);
    EXPECT_EQ(card.DesignForm->FirstSelected(), line);
    card.DesignForm->DeleteSelection();
    // The pointer is cleared without flushDeletes, so the selection is deleted at once and not
    // through deleteLater.
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ChildFrmTest, AlignmentCommandsLineUpTheSelection) {
    TChildFrm& card = *NewBlankCard(frm);
    TVemtuLine* a = placeLine(card, "a", {10, 10, 20, 10});
    TVemtuLine* b = placeLine(card, "b", {50, 40, 40, 20});
    TVemtuLine* c = placeLine(card, "c", {100, 90, 10, 30});
    card.DesignForm->SelectComponents({a, b, c});
    EXPECT_TRUE(frm.acLeft->isEnabled());
    // A new card starts out modified, so the mark is cleared here to show that the alignment sets
    // it.
    card.SetModified(false);

    DocumentCommands::Connect();
    frm.acLeft->trigger();
    EXPECT_EQ(QList<int>({a->Left(), b->Left(), c->Left()}), QList<int>({10, 10, 10}));
    EXPECT_TRUE(card.Modified);
    frm.acBottom->trigger();
    // The first selected element sets the line: a's bottom edge is 10 + 10 = 20, and b and c move
    // up to it rather than to the lowest edge, 120. The 30 high c thus ends with its top at -10.
    EXPECT_EQ(QList<int>({a->Top() + 10, b->Top() + 20, c->Top() + 30}), QList<int>({20, 20, 20}));
    EXPECT_TRUE(frm.acUndo->isEnabled());
}

TEST_F(ChildFrmTest, SideSelectorBindsTheDesignerToTheChosenStage) {
    TChildFrm& card = *NewBlankCard(frm);
    // The card is made taller than the 1123 held in the page background's Tag, and the page
    // background then opens at 1200.
    card.DsnStage->SetHeight(1200);
    struct Case {
        QRadioButton* button;
        TDsnStage* stage;
        int side;
        int pageHeight;
    };
    // The page background is chosen twice, so the cases also cover folding it back to 0 when
    // another side follows and opening it again.
    const Case cases[] = {{frm.RBBack, card.DsnStage_Back, 2, 0},
                          {frm.RBPageBg, card.DsnStage_PageBg, 3, 1200},
                          {frm.RBFront, card.DsnStage, 1, 0},
                          {frm.RBPageBg, card.DsnStage_PageBg, 3, 1200}};
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(card.DesignForm->LimitControl(), c.stage);
        EXPECT_EQ(card.CurrentSide, c.side);
        EXPECT_EQ(card.DsnStage_PageBg->Height(), c.pageHeight);
        // Qt moves a raised widget to the end of its parent's children, so the last child is the
        // one shown on top.
        EXPECT_EQ(card.DsnStage->parentWidget()->children().last(), c.stage) << "on top";
        EXPECT_FALSE(frm.SwitchingSide);
    }
    EXPECT_EQ(card.DsnStage_PageBg->Width(), 794);
    EXPECT_FALSE(frm.acCopyAllFromSide->isEnabled());
}

TEST_F(ChildFrmTest, InsertionPointFollowsTheSelection) {
    TChildFrm& card = *NewBlankCard(frm);
    TVemtuLine* line = placeLine(card, "xLine1", {100, 40, 30, 30});
    card.DesignForm->Select(line);
    // The point lies 20 pixels right of and below the selected element's corner: 100, 40 gives
    // 120, 60. With nothing selected it goes back to 20, 20.
    EXPECT_EQ(QPoint(card.InsertX, card.InsertY), QPoint(120, 60));
    card.DesignForm->ClearSelection();
    EXPECT_EQ(QPoint(card.InsertX, card.InsertY), QPoint(20, 20));
}

TEST_F(ChildFrmTest, PaletteClassIsPlacedWhereTheStageIsClickedAndCanBeDragged) {
    TChildFrm& card = *NewBlankCard(frm);
    card.SetModified(false);
    frm.DCCompPalette1->ClassButton("TVemtuLine")->click();
    // The stage is covered by a child widget that receives the mouse, so the events go to that
    // child and not to the stage.
    QWidget* surface = card.DsnStage->childAt(50, 60);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, {50, 60});
    auto* line = card.DsnStage->findChild<TVemtuLine*>("xLine1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->BoundsRect().topLeft(), QPoint(50, 60));
    EXPECT_TRUE(card.Modified);
    // A palette choice serves for one element and is then dropped, so the next press on the stage
    // drags instead of inserting again.
    EXPECT_TRUE(frm.DCCompPalette1->SelectedClass().isEmpty());

    QTest::mousePress(surface, Qt::LeftButton, {}, {55, 65});
    QTest::mouseMove(surface, {85, 75});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {85, 75});
    // The line moves as far as the pointer, 30 and 10 pixels, and keeps the distance between its
    // corner and the point where it was gripped.
    EXPECT_EQ(line->BoundsRect().topLeft(), QPoint(80, 70));
}

// A QR code from the palette shows the Insert menu's sample, in the interface's language.
TEST_F(ChildFrmTest, APaletteQRCodeShowsTheSampleInTheInterfaceLanguage) {
    TempProgramFolder folder;
    // English is set up after the main window was built in SetUp, so the sample text cannot have
    // been fixed when the window was made.
    const ShippedEnglish english(folder);
    TChildFrm& card = *NewBlankCard(frm);
    frm.DCCompPalette1->ClassButton("TVemtuQRCode")->click();
    QTest::mouseClick(card.DsnStage->childAt(50, 60), Qt::LeftButton, {}, {50, 60});
    auto* code = card.DsnStage->findChild<TVemtuQRCode*>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Code(), "Brevolant QR code:Brevolant");
}

TEST_F(ChildFrmTest, APaletteClassSpansTheRectangleDraggedOnTheStage) {
    TChildFrm& card = *NewBlankCard(frm);
    QWidget* surface = card.DsnStage->childAt(50, 60);
    ASSERT_NE(surface, nullptr);
    struct Case {
        QPoint press, release;
        QRect bounds;
    };
    const Case cases[] = {
        {{60, 50}, {220, 170}, {60, 50, 160, 120}},
        {{220, 170}, {60, 50}, {60, 50, 160, 120}}, // dragged up and to the left
        {{100, 40}, {103, 42}, {100, 40, 60, 60}},  // a short drag is a click: the line's own size
    };
    for (const Case& c : cases) {
        // The class has to be chosen again for each case, because inserting an element clears the
        // palette's choice.
        frm.DCCompPalette1->ClassButton("TVemtuLine")->click();
        QTest::mousePress(surface, Qt::LeftButton, {}, c.press);
        QTest::mouseMove(surface, (c.press + c.release) / 2);
        QTest::mouseMove(surface, c.release);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, c.release);
        auto* line = qobject_cast<TVemtuLine*>(card.DesignForm->FirstSelected());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->BoundsRect(), c.bounds);
        // The line is removed before the next case, so that each drag starts on an empty stage.
        line->deleteLater();
        flushDeletes();
    }
}

TEST_F(ChildFrmTest, ClosingAModifiedCardAsksWhetherToSave) {
    struct Case {
        QList<Dialogs::Answer> answers;
        bool saverPresent, saverResult, closed;
    };
    const auto answer = [](int result) {
        Dialogs::Answer a;
        a.result = result;
        return a;
    };
    // In order: Cancel keeps the card, No closes it unsaved, Yes closes it after a successful
    // save, and Yes with a failed save keeps it. In the last case nothing is there to save with,
    // so a second message follows and the card stays open.
    const Case cases[] = {
        {{answer(Dialogs::IDCANCEL)}, true, true, false},
        {{answer(Dialogs::IDNO)}, true, true, true},
        {{answer(Dialogs::IDYES)}, true, true, true},
        {{answer(Dialogs::IDYES)}, true, false, false},
        {{answer(Dialogs::IDYES), answer(Dialogs::IDOK)}, false, false, false},
    };
    for (const Case& c : cases) {
        QPointer<TChildFrm> card = NewBlankCard(frm);
        int saved = 0;
        if (c.saverPresent)
            EntryPoints().SaveDocument = [&](TChildFrm& document) {
                EXPECT_EQ(&document, card.data());
                ++saved;
                return c.saverResult;
            };
        ScriptedDialogs dialogs(c.answers);
        // Set to true beforehand, so that a refused close is seen to turn it off.
        frm.ClosingAllowed = true;
        card->close();
        flushDeletes();
        ASSERT_GE(dialogs.requests().size(), 1u);
        const Dialogs::Request& question = dialogs.requests().first();
        EXPECT_EQ(question.title, QStringLiteral("信息"));
        EXPECT_TRUE(question.text.endsWith(" 被修改未保存！保存吗？"));
        EXPECT_EQ(question.flags & 0xF, Dialogs::MB_YESNOCANCEL);
        // The low four bits of the flags hold the set of buttons and the next group the default
        // one. The third button of Yes, No and Cancel is Cancel, so pressing Enter by accident
        // loses nothing.
        EXPECT_EQ(question.flags & 0xF00, Dialogs::MB_DEFBUTTON3);
        EXPECT_EQ(card.isNull(), c.closed);
        EXPECT_EQ(frm.ClosingAllowed, c.closed);
        EXPECT_EQ(saved, c.answers.first().result == Dialogs::IDYES && c.saverPresent ? 1 : 0);
        // The hook refers to variables of this round, so it must be gone before they are. The last
        // case also relies on finding no hook.
        EntryPoints().SaveDocument = {};
        // A card that stayed open is closed as unmodified, which asks nothing, so every case
        // starts and ends without a tab.
        if (card) {
            card->SetModified(false);
            card->close();
            flushDeletes();
        }
        EXPECT_EQ(frm.PageControl->count(), 0);
    }
}

TEST_F(ChildFrmTest, ClosingAnUnchangedCardAsksNothingAndRemembersItsFile) {
    QPointer<TChildFrm> card = NewBlankCard(frm);
    card->FileName = folder.file("card.bvk");
    card->SetModified(false);
    // No answers are prepared, since closing an unmodified card must not open a dialog.
    ScriptedDialogs dialogs({});
    card->close();
    flushDeletes();
    EXPECT_TRUE(card.isNull());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // The file name goes into the program folder's ini file as the first entry of the history.
    EXPECT_EQ(TIniFile(folder.file("pirvo.ini")).ReadString("OpenHistory", "OpenFile1", {}),
              folder.file("card.bvk"));
    // The closed card was the only one, so there is nothing left to save.
    EXPECT_FALSE(frm.acSave->isEnabled());
}
