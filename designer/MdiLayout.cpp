#include "designer/MdiLayout.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace MdiLayout {

void tile(QMdiArea* area, Qt::Orientation orientation) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) {
            const int left = client.width() * i / count;
            windows[i]->setGeometry(left, 0, client.width() * (i + 1) / count - left, client.height());
        } else {
            const int top = client.height() * i / count;
            windows[i]->setGeometry(0, top, client.width(), client.height() * (i + 1) / count - top);
        }
    }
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
