/*
 * Moves and sizes a widget through transparent covers and eight handles that lie over it on the
 * same parent. Their mouse events reach TResizer as press, move and release calls in global
 * coordinates: the press records the start point and bounds, moves derive working_ from these, and
 * the release applies it. During the drag either the control itself follows (HotTrack) or an
 * outline does. Arrow keys arrive through the focused cover and take effect at once. The OnMoving
 * and OnSizing callbacks may change the proposed bounds before they are used.
 */
#include "platform/Resizer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace {

constexpr int HandleSize = 6;

// Truncating division to a whole number of grid steps.
int gridStep(int distance, int grid) {
    // With a grid of 4, distances of 7 and -7 give 4 and -4; a grid of 0 or less leaves the
    // distance as it is.
    return grid > 0 ? (distance / grid) * grid : distance;
}

Qt::CursorShape handleCursor(int index) {
    // Handles are numbered row by row: 0 to 2 along the top, 3 and 4 at the middle of the left and
    // right edges, 5 to 7 along the bottom. Opposite handles share a cursor.
    switch (index) {
    case 0:
    case 7:
        return Qt::SizeFDiagCursor;
    case 1:
    case 6:
        return Qt::SizeVerCursor;
    case 2:
    case 5:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeHorCursor;
    }
}

// The inverted frame shown during a drag: a white outline two pixels wide.
class DragFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 2));
        // The pen straddles the rectangle's edge, so the inset of one pixel keeps its full width
        // inside the widget.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

// ---------------------------------------------------------------- TMover

TMover::TMover(TResizer& resizer, QWidget* control) : resizer_(resizer), control_(control) {
    // With no background painted, the control underneath stays visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void TMover::Cover() {
    if (!control_)
        return;
    // A change of parent hides a widget, so show and raise have to come after it.
    setParent(control_->parentWidget());
    setGeometry(control_->geometry());
    show();
    raise();
}

void TMover::mousePressEvent(QMouseEvent* event) {
    resizer_.moverPressed(this, event->globalPosition().toPoint());
}

void TMover::mouseMoveEvent(QMouseEvent* event) {
    resizer_.moverMoved(event->globalPosition().toPoint());
}

void TMover::mouseReleaseEvent(QMouseEvent*) {
    resizer_.moverReleased();
}

// Keys the resizer does not use go on to the window below.
void TMover::keyPressEvent(QKeyEvent* event) {
    // Must come first: keyPressed accepts the event when it acts on it, and a later ignore would
    // undo that.
    event->ignore();
    resizer_.keyPressed(event);
}

// ---------------------------------------------------------------- TSizer

TSizer::TSizer(TResizer& resizer, int index) : resizer_(resizer), index_(index) {
    resize(HandleSize, HandleSize);
    setCursor(handleCursor(index));
    // The handle has no parent yet and would show as a window of its own; update gives it a parent
    // and a place before showing it.
    hide();
}

void TSizer::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void TSizer::mousePressEvent(QMouseEvent* event) {
    resizer_.sizerPressed(event->globalPosition().toPoint());
}

void TSizer::mouseMoveEvent(QMouseEvent* event) {
    resizer_.sizerMoved(index_, event->globalPosition().toPoint());
}

void TSizer::mouseReleaseEvent(QMouseEvent*) {
    resizer_.sizerReleased();
}

// ---------------------------------------------------------------- TResizer

TResizer::TResizer(QObject* owner) : QObject(owner) {}

TResizer::~TResizer() {
    deleteGroupCovers();
    delete single_;
    for (const QPointer<TSizer>& handle : handles_)
        delete handle;
    delete frame_;
}

void TResizer::deleteGroupCovers() {
    for (const QPointer<TMover>& cover : std::as_const(groupCovers_))
        delete cover;
    groupCovers_.clear();
}

void TResizer::SetActive(bool value) {
    if (active_ == value)
        return;
    active_ = value;
    update();
}

void TResizer::SetResizeControl(QWidget* control) {
    if (control == control_)
        return;
    if (control) {
        if (group_) {
            if (control->parentWidget() != group_)
                throw std::invalid_argument("ResizeControl is not in ResizeGroup!");
            // Members of a group already have covers, so the matching one is put to use instead of
            // the single cover.
            for (TMover* cover : std::as_const(groupCovers_))
                if (cover && cover->Control() == control)
                    inUse_ = cover;
        } else {
            if (!single_)
                single_ = new TMover(*this, nullptr);
            single_->SetControl(control);
            inUse_ = single_;
        }
        if (inUse_)
            inUse_->Cover();
        connect(control, &QObject::destroyed, this, [this, control] {
            if (control_ == control || !control_)
                SetResizeControl(nullptr);
        });
    }
    control_ = control;
    update();
}

void TResizer::SetResizeGroup(QWidget* group) {
    if (group == group_)
        return;
    deleteGroupCovers();
    inUse_ = control_ ? single_ : nullptr;
    group_ = group;
    if (!group_)
        return;
    for (QObject* child : group_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || dynamic_cast<TMover*>(control) || dynamic_cast<TSizer*>(control) || control == frame_)
            continue;
        auto* cover = new TMover(*this, control);
        cover->Cover();
        groupCovers_ << cover;
    }
}

void TResizer::hideHandles() {
    for (TSizer* handle : handles_)
        if (handle)
            handle->hide();
}

// Brings the handles and the cover in use into line with the control's present geometry; call it
// after a change of bounds, control or active state.
void TResizer::update() {
    if (!control_ || !active_) {
        hideHandles();
        if (single_)
            single_->hide();
        return;
    }
    const QRect r = control_->geometry();
    for (int i = 0; i < int(handles_.size()); ++i) {
        // Made on first need, and again if a former parent has freed the handle.
        if (!handles_[size_t(i)])
            handles_[size_t(i)] = new TSizer(*this, i);
        TSizer* handle = handles_[size_t(i)];
        // Half the handle size is taken off to centre it on its point: a control at top 20 with
        // height 40 gets its rows at 17, 37 and 57.
        const int top = i <= 2   ? r.top() - 3
                        : i <= 4 ? r.top() + r.height() / 2 - 3
                                 : r.top() + r.height() - 3;
        const int left = (i == 0 || i == 3 || i == 5) ? r.left() - 3
                         : (i == 1 || i == 6)         ? r.left() + r.width() / 2 - 3
                                                      : r.left() + r.width() - 3;
        // As siblings of the control, the handles can use its geometry as their coordinates
        // without mapping.
        handle->setParent(control_->parentWidget());
        handle->move(left, top);
        handle->show();
        handle->raise();
    }
    if (inUse_) {
        inUse_->Cover();
        // The cover needs the keyboard focus for arrow keys to reach keyPressed.
        inUse_->setFocus();
    }
}

// Shifts the rectangle back inside without changing its size. The right and bottom checks run
// last, so a control larger than its parent ends flush with those edges and sticks out at the left
// or top.
QRect TResizer::keptInParent(QRect rect) const {
    const QWidget* parent = control_ ? control_->parentWidget() : nullptr;
    if (!KeepInParent || !parent)
        return rect;
    if (rect.left() < 0)
        rect.moveLeft(0);
    if (rect.top() < 0)
        rect.moveTop(0);
    // QRect::right is the last pixel inside, hence the 1: a control 20 wide at 90 in a parent 100
    // wide has right 109 and is moved to 80.
    if (rect.right() + 1 > parent->width())
        rect.moveRight(parent->width() - 1);
    if (rect.bottom() + 1 > parent->height())
        rect.moveBottom(parent->height() - 1);
    return rect;
}

// Unlike keptInParent, cuts the edges off at the parent's border, so the size changes and the
// opposite edge stays put.
QRect TResizer::clampedSize(QRect rect) const {
    const QWidget* parent = control_ ? control_->parentWidget() : nullptr;
    if (!KeepInParent || !parent)
        return rect;
    int left = qMax(0, rect.left()), top = qMax(0, rect.top());
    int right = qMin(rect.left() + rect.width(), parent->width());
    int bottom = qMin(rect.top() + rect.height(), parent->height());
    // Keeps at least one grid step of size, even past the parent's border. Left 40 with right
    // dragged to 10 gives right 44 at the default grid.
    right = qMax(right, left + GridX);
    bottom = qMax(bottom, top + GridY);
    return QRect(left, top, right - left, bottom - top);
}

void TResizer::showFrame() {
    if (HotTrack || !control_) {
        // An edge dragged past its opposite makes the width or height negative, which normalized
        // turns round for display while working_ keeps the raw value.
        if (HotTrack && control_)
            control_->setGeometry(working_.normalized());
        return;
    }
    if (!frame_) {
        frame_ = new DragFrame(nullptr);
        // The frame is raised above everything else here and must not catch mouse events meant for
        // the widgets below.
        frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    frame_->setParent(control_->parentWidget());
    frame_->setGeometry(working_.normalized());
    frame_->show();
    frame_->raise();
}

void TResizer::takeWorkingRect() {
    if (frame_)
        frame_->hide();
    if (control_)
        control_->setGeometry(working_);
}

void TResizer::moverPressed(TMover* mover, const QPoint& globalPos) {
    // In a group the press also selects: the widget under the pressed cover becomes the current
    // control.
    inUse_ = mover;
    control_ = mover->Control();
    if (!control_)
        return;
    // The control is raised first and its cover second, so the cover stays on top and keeps
    // receiving the mouse.
    control_->raise();
    mover->raise();
    moving_ = true;
    start_ = globalPos;
    hideHandles();
    startBounds_ = working_ = control_->geometry();
    showFrame();
}

void TResizer::moverMoved(const QPoint& globalPos) {
    if (!moving_)
        return;
    // With AllowMove off the drag still runs and OnMoved still fires on release, but working_
    // keeps the starting bounds.
    if (AllowMove) {
        const QPoint d = globalPos - start_;
        // Measured from the press, not from the last move, so the grid's truncation does not add
        // up over many small moves: 10 pixels in all move the control by 8 at a grid of 4.
        working_ = keptInParent(startBounds_.translated(gridStep(d.x(), GridX), gridStep(d.y(), GridY)));
        int left = working_.left(), top = working_.top();
        // Runs after the parent check, so a position set by the callback stands as given.
        if (OnMoving)
            OnMoving(this, left, top);
        working_.moveTopLeft(QPoint(left, top));
    }
    showFrame();
}

void TResizer::moverReleased() {
    if (!moving_)
        return;
    moving_ = false;
    takeWorkingRect();
    update();
    // Called last, when the control has its new bounds and the handles are back in place.
    if (OnMoved)
        OnMoved(this);
}

void TResizer::sizerPressed(const QPoint& globalPos) {
    if (!control_)
        return;
    sizing_ = true;
    start_ = globalPos;
    hideHandles();
    startBounds_ = working_ = control_->geometry();
    showFrame();
}

void TResizer::sizerMoved(int index, const QPoint& globalPos) {
    if (!sizing_)
        return;
    if (AllowSize) {
        const QPoint d = globalPos - start_;
        const int gx = gridStep(d.x(), GridX), gy = gridStep(d.y(), GridY);
        int left = startBounds_.left(), top = startBounds_.top();
        // These edges lie one past the last pixel, unlike QRect::right and bottom, so that right -
        // left is the width again.
        int right = left + startBounds_.width(), bottom = top + startBounds_.height();
        // The index picks the edges that move: handle 0 takes top and left, handle 4 only the
        // right, handle 7 bottom and right.
        if (index <= 2)
            top += gy;
        if (index >= 5)
            bottom += gy;
        if (index == 0 || index == 3 || index == 5)
            left += gx;
        if (index == 2 || index == 4 || index == 7)
            right += gx;
        QRect rect(left, top, right - left, bottom - top);
        if (KeepInParent)
            rect = clampedSize(rect);
        int width = rect.width(), height = rect.height();
        left = rect.left();
        top = rect.top();
        if (OnSizing)
            OnSizing(this, left, top, width, height);
        working_ = QRect(left, top, width, height);
    }
    showFrame();
}

void TResizer::sizerReleased() {
    if (!sizing_)
        return;
    sizing_ = false;
    // Without KeepInParent an edge may have crossed its opposite, so the rectangle is turned the
    // right way round before the control gets it.
    working_ = working_.normalized();
    takeWorkingRect();
    update();
    if (OnSized)
        OnSized(this);
}

// Ctrl with an arrow key moves the control by one grid step, Shift shifts its right or bottom edge
// by one, and both together do both. A plain arrow key returns before accept and so stays ignored.
// OnMoving and OnSizing are asked as in a drag, but OnMoved and OnSized are not called.
void TResizer::keyPressed(QKeyEvent* event) {
    if (!active_ || !control_)
        return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    QPoint d;
    switch (event->key()) {
    case Qt::Key_Left:
        d = {-GridX, 0};
        break;
    case Qt::Key_Right:
        d = {GridX, 0};
        break;
    case Qt::Key_Up:
        d = {0, -GridY};
        break;
    case Qt::Key_Down:
        d = {0, GridY};
        break;
    default:
        return;
    }
    if (!ctrl && !shift)
        return;
    event->accept();
    working_ = control_->geometry();
    if (ctrl && AllowMove) {
        working_ = keptInParent(working_.translated(d));
        int left = working_.left(), top = working_.top();
        if (OnMoving)
            OnMoving(this, left, top);
        working_.moveTopLeft(QPoint(left, top));
    }
    if (shift && AllowSize) {
        QRect rect(working_.topLeft(), working_.size() + QSize(d.x(), d.y()));
        if (KeepInParent)
            rect = clampedSize(rect);
        int left = rect.left(), top = rect.top(), width = rect.width(), height = rect.height();
        if (OnSizing)
            OnSizing(this, left, top, width, height);
        working_ = QRect(left, top, width, height);
    }
    control_->setGeometry(working_);
    update();
}
