#pragma once

#include <Qt>

class QMdiArea;

// The platform's arrangements of document windows inside the frame window.
namespace MdiLayout {

// Qt::Vertical: the open windows side by side, full height; Qt::Horizontal: one
// above the other, full width. Minimized windows stay as they are.
void tile(QMdiArea* area, Qt::Orientation orientation);
// The open windows overlapping, each one title bar lower and further right than the one
// before, all of one size within the frame; the last one in front.
void cascade(QMdiArea* area);
// The minimized windows in a row along the bottom edge.
void arrangeMinimized(QMdiArea* area);

} // namespace MdiLayout
