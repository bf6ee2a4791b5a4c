/*
 * Computes the positions of an MDI area's document windows from its viewport rectangle. tile and
 * cascade take their windows from openWindows, which leaves out hidden and minimized ones, and do
 * nothing when none remain; arrangeMinimized places the minimized ones. They go by creation order,
 * so repeating a command gives the same arrangement whichever window is active.
 */
#include "designer/MdiLayout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace MdiLayout {

namespace {

QList<QMdiSubWindow*> openWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    return windows;
}

} // namespace

void tile(QMdiArea* area, Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> windows = openWindows(area);
    if (windows.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) {
            // Both edges come from the same rounded-down division, so neighbours meet without gaps
            // and the last window ends exactly at the frame: 1000 pixels for 3 windows give lefts
            // 0, 333 and 666 and widths 333, 333 and 334.
            const int left = client.width() * i / count;
            windows[i]->setGeometry(left, 0, client.width() * (i + 1) / count - left, client.height());
        } else {
            const int top = client.height() * i / count;
            windows[i]->setGeometry(0, top, client.width(), client.height() * (i + 1) / count - top);
        }
    }
}

// The platform's own cascade sizes the windows by their size hints, which for a card
// window is little more than its title bar.
void cascade(QMdiArea* area) {
    const QList<QMdiSubWindow*> windows = openWindows(area);
    if (windows.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const QSize size(client.width() * 3 / 4, client.height() * 3 / 4);
    // The number of offsets at which a window still fits, at least 1, so the remainders below are
    // defined: a client 800 wide gives windows of 600 and offsets 0 to 200.
    const int roomX = client.width() - size.width() + 1;
    const int roomY = client.height() - size.height() + 1;
    const int step =
        qMax(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()));
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        const int offset = step * i;
        windows[i]->setGeometry(QRect(QPoint(offset % roomX, offset % roomY), size));
        windows[i]->raise();
    }
    area->setActiveSubWindow(windows.last());
}

void arrangeMinimized(QMdiArea* area) {
    const QRect client = area->viewport()->rect();
    int left = 0;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        window->move(left, client.height() - size.height());
        left += size.width();
    }
}

} // namespace MdiLayout
