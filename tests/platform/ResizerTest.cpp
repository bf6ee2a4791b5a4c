/*
 * Drives TResizer with synthetic mouse and key events and reads the outcome from the control's
 * geometry. The cover over the control and the handles around it are found by asking the parent
 * which child lies at a point, so these lookups depend on where the control stands. Most tests
 * start from one small window, with a control of 40 x 20 at (40, 40).
 */
#include "platform/Resizer.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The control is owned by its parent widget. The resizer is declared last, so it is destroyed
// first, while both widgets still exist.
struct Window {
    QWidget parent;
    QWidget* control;
    TResizer resizer;

    Window() : control(new QWidget(&parent)) {
        parent.resize(200, 150);
        control->setGeometry(40, 40, 40, 20);
        parent.show();
        resizer.SetResizeControl(control);
    }
    // Takes the topmost child at the centre of the starting position; after a move the control
    // must still reach (60, 50).
    QWidget* cover() const { return parent.childAt(60, 50); }
    QWidget* handle(int index) const {
        const QRect r = control->geometry();
        // Only indexes 0 and 7 have a point. QRect::right() is one pixel short of left + width,
        // hence the sums: (80, 60) at the start.
        const QPoint points[] = {r.topLeft(), {}, {}, {},
                                 {},          {}, {}, {r.left() + r.width(), r.top() + r.height()}};
        return parent.childAt(points[index]);
    }
};

void drag(QWidget* widget, const QPoint& from, const QPoint& to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

} // namespace

// A drag is cut towards zero to steps of 4: 7 gives 4 and 9 gives 8. The parent's edge outranks
// the grid: y stops at 150 - 20 = 130, which is no whole number of steps from 40.
TEST(Resizer, MovesInWholeGridStepsAndStaysInsideTheParent) {
    struct Case {
        QPoint drag;
        QPoint expected;
    };
    const Case cases[] = {
        {{7, 0}, {44, 40}},       {{-7, 0}, {36, 40}},
        {{0, 9}, {40, 48}},       {{-100, 0}, {0, 40}}, // past the left edge: stops at 0, size kept
        {{500, 500}, {160, 130}},
    };
    for (const Case& c : cases) {
        Window w;
        QWidget* cover = w.cover();
        ASSERT_NE(cover, nullptr);
        drag(cover, QPoint(10, 10), QPoint(10, 10) + c.drag);
        EXPECT_EQ(w.control->pos(), c.expected) << c.drag.x() << "," << c.drag.y();
        EXPECT_EQ(w.control->size(), QSize(40, 20));
    }
}

TEST(Resizer, SizingNormalizesAndKeepsAGridStep) {
    Window w;
    QWidget* bottomRight = w.handle(7);
    ASSERT_NE(bottomRight, nullptr);
    int smallest = 1000;
    w.resizer.OnSizing = [&](TResizer*, int&, int&, int& width, int& height) {
        smallest = qMin(smallest, qMin(width, height));
    };
    // Goes 81 left and 61 up, further than the control's 40 x 20, so the dragged corner passes the
    // opposite one.
    drag(bottomRight, QPoint(1, 1), QPoint(-80, -60));
    EXPECT_GE(smallest, 4);
    EXPECT_TRUE(w.control->geometry().isValid());
    EXPECT_EQ(w.control->geometry(), QRect(40, 40, 4, 4));
}

// Ctrl moves the control by one grid step, Shift sizes it by one.
TEST(Resizer, ArrowKeysActOnlyWithCtrlOrShift) {
    Window w;
    QWidget* cover = w.cover();
    QTest::keyClick(cover, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.control->geometry(), QRect(44, 40, 40, 20));
    QTest::keyClick(w.cover(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.control->geometry(), QRect(44, 40, 40, 24));
    QTest::keyClick(w.cover(), Qt::Key_Left);
    EXPECT_EQ(w.control->geometry(), QRect(44, 40, 40, 24));
}

TEST(Resizer, FreeingTheControlClearsItAndHidesTheHandles) {
    Window w;
    QWidget* handle = w.handle(0);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isVisible());
    delete w.control;
    EXPECT_EQ(w.resizer.ResizeControl(), nullptr);
    EXPECT_FALSE(handle->isVisible());
}

TEST(Resizer, RefusesAControlOutsideItsGroup) {
    Window w;
    QWidget group(&w.parent);
    w.resizer.SetResizeGroup(&group);
    QWidget stranger(&w.parent);
    EXPECT_THROW(w.resizer.SetResizeControl(&stranger), std::invalid_argument);
    // The current control lies outside the group as well, yet the refused call leaves it in place.
    EXPECT_EQ(w.resizer.ResizeControl(), w.control);
}

TEST(Resizer, ParentFreedBeforeTheResizerTakesTheHandlesAlong) {
    // Declared first, the resizer outlives both parent widgets.
    TResizer resizer;
    auto parent = std::make_unique<QWidget>();
    auto* control = new QWidget(parent.get());
    control->setGeometry(40, 40, 40, 20);
    resizer.SetResizeControl(control);
    parent.reset(); // frees the control, its cover and the handles placed beside it

    // The resizer goes on with another control, and frees only what is still alive.
    QWidget other;
    auto* next = new QWidget(&other);
    next->setGeometry(10, 10, 30, 30);
    resizer.SetResizeControl(next);
    const QList<QWidget*> placed = other.findChildren<QWidget*>();
    EXPECT_EQ(
        std::count_if(placed.begin(), placed.end(), [](QWidget* w) { return w->size() == QSize(6, 6); }), 8)
        << "the handles";
}
