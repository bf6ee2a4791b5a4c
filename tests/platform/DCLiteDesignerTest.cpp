/*
 * Drives a designer laid over a stage widget through direct calls and simulated mouse and key
 * input, then checks where elements end up, what is selected and what gets repainted. Surface sets
 * up the stage, its elements and the designer, and the tests read results back from the elements
 * or through the designer's callbacks. Input goes to the widget that childAt finds on the stage,
 * the cover lying above the elements. Restacking and repainting wait for the event loop, so the
 * tests that check them call processEvents first.
 */
#include "platform/DCLiteDesigner.h"
#include "platform/GraphicControl.h"

#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members go in reverse order, so the designer is destroyed while the stage still exists.
struct Surface {
    QWidget stage;
    TDCLiteDesigner designer;
    QList<TGraphicControl*> elements;

    explicit Surface(const QList<QRect>& bounds) {
        stage.resize(400, 300);
        for (const QRect& r : bounds) {
            auto* e = new TGraphicControl(&stage);
            e->SetBounds(r.x(), r.y(), r.width(), r.height());
            e->SetParent(&stage);
            elements << e;
        }
        designer.SetLimitControl(&stage);
        stage.show();
    }
};

QList<QPoint> positions(const QList<TGraphicControl*>& elements) {
    QList<QPoint> result;
    for (const TGraphicControl* e : elements)
        result << QPoint(e->Left(), e->Top());
    return result;
}

} // namespace

TEST(DCLiteDesigner, AlignsAndSpacesTheSelectionAgainstTheFirstElement) {
    struct Case {
        TDCHorzAlign h;
        TDCVertAlign v;
        // Listed in creation order, not left to right. For dhCenter the first element's centre is
        // 10 + 20 / 2 = 20, so the 30 wide one starts at 20 - 15 = 5 and the 10 wide one at 20 - 5
        // = 15.
        QList<QPoint> expected;
    };
    // Elements 20 x 10 at (10, 10), 30 x 20 at (100, 50), 10 x 10 at (50, 120).
    const Case cases[] = {
        {dhLeft, dvNone, {{10, 10}, {10, 50}, {10, 120}}},
        {dhCenter, dvNone, {{10, 10}, {5, 50}, {15, 120}}},
        {dhRight, dvNone, {{10, 10}, {0, 50}, {20, 120}}},
        {dhNone, dvTop, {{10, 10}, {100, 10}, {50, 10}}},
        {dhNone, dvBottom, {{10, 10}, {100, 0}, {50, 10}}},
        // Span 10..130 holds 60 pixels of elements: two gaps of 30.
        {dhSpace, dvNone, {{10, 10}, {100, 50}, {60, 120}}},
    };
    for (const Case& c : cases) {
        // Aligning moves the elements, so each case starts from a fresh surface.
        Surface s({{10, 10, 20, 10}, {100, 50, 30, 20}, {50, 120, 10, 10}});
        s.designer.SelectComponents({s.elements[0], s.elements[1], s.elements[2]});
        s.designer.AlignSelection(c.h, c.v);
        EXPECT_EQ(positions(s.elements), c.expected) << c.h << " " << c.v;
    }
}

TEST(DCLiteDesigner, LockedElementIsSelectableAndDeletableButNotMovable) {
    Surface s({{10, 10, 20, 10}});
    TGraphicControl* e = s.elements[0];
    s.designer.LimitList().append({e, LockedActions});
    int moves = 0;
    // Counts requests to move; it stays 0 because the lock refuses the move before the handler is
    // asked.
    s.designer.OnAction = [&](QWidget*, TDCAction action, bool&) { moves += action == daMove; };

    QTest::mousePress(s.stage.childAt(15, 15), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(s.designer.Selection(), QList<QWidget*>({e}));
    EXPECT_FALSE(s.designer.MoveComponent(e, QPoint(50, 50)));
    EXPECT_FALSE(s.designer.ResizeComponent(e, QRect(10, 10, 40, 40)));
    EXPECT_EQ(e->BoundsRect(), QRect(10, 10, 20, 10));
    EXPECT_EQ(moves, 0);

    bool presentWhenAsked = false;
    s.designer.OnAction = [&](QWidget* c, TDCAction action, bool&) {
        // Assigned at each call, so the last action reported must be the deletion, with the
        // element still a child of the stage.
        presentWhenAsked = action == daDelete && s.stage.children().contains(c);
    };
    s.designer.DeleteSelection();
    EXPECT_TRUE(presentWhenAsked);
    EXPECT_TRUE(s.designer.Selection().isEmpty());
    // No events are processed in between, so the element has to be gone by the time
    // DeleteSelection returns.
    EXPECT_EQ(s.stage.findChildren<TGraphicControl*>().size(), 0);
}

TEST(DCLiteDesigner, MouseDragMovesWithSnapAndRubberBandSelects) {
    Surface s({{10, 10, 20, 10}, {100, 50, 30, 20}, {300, 200, 10, 10}});
    // No element covers (200, 150), so this finds the cover itself.
    QWidget* cover = s.stage.childAt(200, 150);
    ASSERT_NE(cover, nullptr);

    // Rubber band from (1, 1) to (150, 100) catches the first two elements.
    QTest::mousePress(cover, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(cover, QPoint(150, 100));
    QTest::mouseRelease(cover, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(s.designer.Selection().size(), 2);

    // Dragging the selection by (13, 7) with snap to a grid of 10 moves both by (10, 10).
    s.designer.SetSnapToGrid(true);
    // The press lands inside the first element, which is already selected, so both selected
    // elements travel: 10 + 13 = 23 goes to 20 and 10 + 7 = 17 goes to 20.
    QTest::mousePress(cover, Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseMove(cover, QPoint(28, 22));
    QTest::mouseRelease(cover, Qt::LeftButton, {}, QPoint(28, 22));
    EXPECT_EQ(positions(s.elements), QList<QPoint>({{20, 20}, {110, 60}, {300, 200}}));

    // Shift+Right widens the selected elements by one pixel.
    QTest::keyClick(cover, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(s.elements[0]->Width(), 21);
    EXPECT_EQ(s.elements[1]->Width(), 31);
}

TEST(DCLiteDesigner, HandlesFollowAnElementThatResizesItself) {
    Surface s({{10, 10, 20, 10}});
    s.designer.Select(s.elements[0]);
    QWidget* cover = s.stage.childAt(200, 150);
    ASSERT_NE(cover, nullptr);
    // Flushes the paints still due from showing and selecting, so that the spy sees what the
    // resize alone causes.
    QCoreApplication::processEvents();

    // Records what the cover repaints.
    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    cover->installEventFilter(&spy);
    // The element now ends at 10 + 120 = 130 and 10 + 60 = 70. Repainting just its rectangle would
    // miss the part of the handle beyond that corner.
    s.elements[0]->SetBounds(10, 10, 120, 60);
    QCoreApplication::processEvents();
    // The new bottom-right handle around (130, 70) sticks out of the element and is drawn too.
    EXPECT_TRUE(spy.painted.contains(QRect(128, 68, 5, 5)));
}

TEST(DCLiteDesigner, RightClickSelectsTheElementUnderTheMouseBeforeTheMenuIsAsked) {
    Surface s({{10, 10, 20, 10}, {100, 50, 30, 20}});
    QList<QWidget*> selectionWhenAsked;
    // Copies the selection at the moment of the call, so the checks below show that it was updated
    // before the handler ran.
    s.designer.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, bool) {
        selectionWhenAsked = s.designer.Selection();
    };
    s.designer.Select(s.elements[0]);
    QTest::mousePress(s.stage.childAt(110, 60), Qt::RightButton, {}, QPoint(110, 60));
    EXPECT_EQ(selectionWhenAsked, QList<QWidget*>({s.elements[1]}));

    // A right click inside a selection of several keeps them all.
    s.designer.SelectComponents({s.elements[0], s.elements[1]});
    QTest::mousePress(s.stage.childAt(15, 15), Qt::RightButton, {}, QPoint(15, 15));
    EXPECT_EQ(selectionWhenAsked, QList<QWidget*>({s.elements[0], s.elements[1]}));

    // On the empty stage nothing stays selected: the menu then serves the stage.
    QTest::mousePress(s.stage.childAt(300, 250), Qt::RightButton, {}, QPoint(300, 250));
    EXPECT_TRUE(selectionWhenAsked.isEmpty());
}

// Elements added in a row (a card read into an open window) come in above the cover; it
// goes back on top once they are all in, not once for each.
TEST(DCLiteDesigner, CoverGoesBackOnTopOnceAfterElementsAreAdded) {
    Surface s({{10, 10, 20, 10}});
    QWidget* cover = s.stage.childAt(200, 150);
    ASSERT_NE(cover, nullptr);
    struct RaiseSpy : QObject {
        int raises = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            raises += event->type() == QEvent::ZOrderChange;
            return false;
        }
    } spy;
    cover->installEventFilter(&spy);

    // No events run inside the loop, so a restack put off to the event loop happens once for all
    // 50.
    for (int i = 0; i < 50; ++i) {
        auto* element = new TGraphicControl(&s.stage, &s.stage);
        element->SetBounds(200, 100, 40, 40);
        element->SetParent(&s.stage);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.raises, 1);
    EXPECT_EQ(s.stage.childAt(210, 110), cover);
}
