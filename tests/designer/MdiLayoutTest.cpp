/*
 * Checks the cascade arrangement on three document windows that start maximized: each must leave
 * the maximized state, fill at least half the client area each way, stay inside it and sit lower
 * and further right than the one before.
 */
#include "designer/MdiLayout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// Three maximized document windows with small contents, as the card windows open.
struct ThreeWindows {
    ThreeWindows() {
        area.resize(900, 600);
        area.show();
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow* window = area.addSubWindow(new QLabel("card"));
            window->showMaximized();
            windows << window;
        }
        QCoreApplication::processEvents();
    }
    QMdiArea area;
    QList<QMdiSubWindow*> windows;
};

} // namespace

TEST(MdiLayout, CascadeGivesEveryWindowAUsableSizeStepByStepInsideTheFrame) {
    ThreeWindows w;
    MdiLayout::cascade(&w.area);
    // Lets pending layout and resize events run, so that the geometry read below is the final one.
    QCoreApplication::processEvents();
    const QRect client = w.area.viewport()->rect();
    for (int i = 0; i < 3; ++i) {
        const QRect geometry = w.windows[i]->geometry();
        EXPECT_FALSE(w.windows[i]->isMaximized()) << i;
        EXPECT_GE(geometry.width(), client.width() / 2) << i;
        EXPECT_GE(geometry.height(), client.height() / 2) << i;
        EXPECT_TRUE(client.contains(geometry)) << i;
        if (i > 0) {
            const QRect previous = w.windows[i - 1]->geometry();
            EXPECT_GT(geometry.top(), previous.top()) << i;
            EXPECT_GT(geometry.left(), previous.left()) << i;
        }
    }
    // Cascading must leave the window added last active.
    EXPECT_EQ(w.area.activeSubWindow(), w.windows.last());
}
