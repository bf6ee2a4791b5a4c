/*
 * Puts a transparent overlay on top of a stage widget and turns its mouse and key input into
 * selecting, moving, resizing, placing and deleting the stage's child widgets. The overlay handles
 * the gestures, while the designer keeps the selection, the limits and the callbacks. Overlay
 * positions are in shown pixels and the designer's bounds are in unzoomed card pixels; toStage(),
 * BoundsOf() and setBounds() convert between them. During a drag components are placed directly,
 * and on release they go back to their start so that MoveComponent() or ResizeComponent() can ask
 * permission for the final step. The overlay exists while the designer is active and has a stage.
 */
#include "platform/DCLiteDesigner.h"

#include "platform/DsnStage.h"
#include "platform/StageScaling.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int HandleSize = 5;

// The eight handle rectangles of a component's bounds: corners and edge middles,
// from the top left in reading order.
QList<QRect> handleRects(const QRect& r) {
    // Half of 5 is 2 in integer division, so a handle covers two pixels on each side of its
    // centre.
    const int h = HandleSize / 2;
    // The order is a contract: 0 to 2 are the top row, 3 and 4 the left and right middles, 5 to 7
    // the bottom row. resizedBy() and handleCursor() depend on these indexes. The added 1 is there
    // because QRect::right() and bottom() name the last pixel inside.
    const QList<QPoint> centres = {r.topLeft(),
                                   {r.center().x(), r.top()},
                                   {r.right() + 1, r.top()},
                                   {r.left(), r.center().y()},
                                   {r.right() + 1, r.center().y()},
                                   {r.left(), r.bottom() + 1},
                                   {r.center().x(), r.bottom() + 1},
                                   {r.right() + 1, r.bottom() + 1}};
    QList<QRect> rects;
    for (const QPoint& c : centres)
        rects << QRect(c.x() - h, c.y() - h, HandleSize, HandleSize);
    return rects;
}

// Bounds after dragging handle `handle` by `delta`.
QRect resizedBy(const QRect& start, int handle, const QPoint& delta) {
    // Right and bottom are held as exclusive edges here, and the 1 is taken off again in the
    // result.
    int left = start.left(), top = start.top(), right = start.right() + 1, bottom = start.bottom() + 1;
    if (handle <= 2)
        top += delta.y();
    if (handle >= 5)
        bottom += delta.y();
    if (handle == 0 || handle == 3 || handle == 5)
        left += delta.x();
    if (handle == 2 || handle == 4 || handle == 7)
        right += delta.x();
    // Dragging an edge past its opposite swaps the two. With left 10, right 30 and a drag of -25
    // on handle 4, right becomes 5 and the result runs from 5 to 9, five pixels wide.
    return QRect(QPoint(qMin(left, right), qMin(top, bottom)),
                 QPoint(qMax(left, right) - 1, qMax(top, bottom) - 1));
}

} // namespace

// A transparent cover over the stage that takes the mouse and keyboard and
// paints the selection, its handles and the rubber band.
class DesignOverlay : public QWidget {
public:
    DesignOverlay(TDCLiteDesigner& designer, QWidget* stage) : QWidget(stage), designer_(designer) {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        // Moves must arrive without a button held too, for the cursor shape and OnMouseMove.
        setMouseTracking(true);
        setGeometry(stage->rect());
        stage->installEventFilter(this);
        // Children already on the stage are watched here; later ones are picked up through
        // ChildAdded.
        for (QObject* child : stage->children())
            watch(child);
        raise();
        show();
    }

protected:
    // Returning false in every case lets the stage and its children still handle their own events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        if (watched == parent() && event->type() == QEvent::ChildAdded) {
            // A child can still be under construction when ChildAdded arrives, so watch() uses
            // nothing beyond QObject.
            watch(static_cast<QChildEvent*>(event)->child());
            raiseAfterAdding();
        }
        // An element that sizes itself (while painting, say) takes its handles along.
        if (watched != parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            update();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QList<QWidget*> selection = designer_.Selection();
        // Handles are drawn from geometry(), which is already in shown pixels like the overlay
        // itself. Grey marks a component that may not be moved, black a single selection and dark
        // grey one of several.
        for (QWidget* component : selection) {
            const bool locked = !designer_.IsAllowed(component, daMove);
            const QColor colour = locked ? Qt::gray : (selection.size() == 1 ? Qt::black : Qt::darkGray);
            for (const QRect& handle : handleRects(component->geometry()))
                painter.fillRect(handle, colour);
        }
        if (banding_ || placing_) {
            painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            // The pointer may be above or left of the press, which gives the band a negative size
            // until it is normalized.
            painter.drawRect(rubberBand_.normalized());
        }
    }

    // A left press picks one gesture, tried in this order: placing a new component, dragging a
    // handle, starting a rubber band on empty stage, or moving the selection. Mouse moves then
    // follow that gesture until the release ends it.
    void mousePressEvent(QMouseEvent* event) override {
        setFocus();
        const QPoint pos = event->position().toPoint();
        const QPoint at = designer_.toStage(pos);
        designer_.mousePoint_ = at;
        // Done before OnMouseDown, so that a handler for the right button already finds the
        // selection it should act on.
        if (event->button() == Qt::RightButton)
            selectForMenu(at);
        if (designer_.OnMouseDown)
            designer_.OnMouseDown(event->button(), event->modifiers(), false);
        if (event->button() != Qt::LeftButton)
            return;
        dragStart_ = pos;
        // Placing comes before the handle and hit tests, so a new component can be drawn on top of
        // existing ones.
        if (designer_.IsPlacing && designer_.IsPlacing()) {
            placing_ = true;
            rubberBand_ = QRect(pos, pos);
            return;
        }
        // Handles reach outside the component's bounds, so they are tested before ComponentAt();
        // otherwise a press on their outer part would count as empty stage and clear the
        // selection.
        handle_ = handleUnder(pos);
        if (handle_ >= 0) {
            // One entry is enough, because handleUnder() finds a handle only when exactly one
            // component is selected.
            startBounds_ = {designer_.BoundsOf(designer_.FirstSelected())};
            return;
        }
        QWidget* hit = designer_.ComponentAt(at);
        if (!hit) {
            if (!(event->modifiers() & Qt::ShiftModifier))
                designer_.ClearSelection();
            banding_ = true;
            rubberBand_ = QRect(pos, pos);
            return;
        }
        // With Shift, Select() toggles the component. A plain press on a component that is already
        // selected leaves the selection alone, so that several can be dragged together.
        if (event->modifiers() & Qt::ShiftModifier)
            designer_.Select(hit, true);
        else if (!designer_.Selection().contains(hit))
            designer_.Select(hit);
        moving_ = true;
        // Taken after the selection has changed, because moves and the release pair these bounds
        // with Selection() by index.
        startBounds_.clear();
        for (QWidget* c : designer_.Selection())
            startBounds_ << designer_.BoundsOf(c);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint pos = event->position().toPoint();
        designer_.mousePoint_ = designer_.toStage(pos);
        if (designer_.OnMouseMove)
            designer_.OnMouseMove(pos);
        // Without the left button there is no drag, so the pointer only shows which handle it is
        // over; -1 gives the arrow.
        if (!(event->buttons() & Qt::LeftButton)) {
            setCursor(handleCursor(handleUnder(pos)));
            return;
        }
        if (banding_ || placing_) {
            rubberBand_.setBottomRight(pos);
            update();
            return;
        }
        // Live feedback: components follow the pointer; the final step goes through the checks on release.
        const QPoint delta = dragDelta(pos);
        // Each step is computed from the bounds at the press and not from the last position, so
        // rounding from snapping or zoom does not add up during the drag.
        const QList<QWidget*> selection = designer_.Selection();
        if (handle_ >= 0 && !selection.isEmpty() && designer_.IsAllowed(selection.first(), daResize))
            designer_.setBounds(selection.first(), resizedBy(startBounds_.first(), handle_, delta));
        else if (moving_)
            for (int i = 0; i < selection.size() && i < startBounds_.size(); ++i)
                if (designer_.IsAllowed(selection[i], daMove))
                    designer_.setBounds(selection[i], startBounds_[i].translated(delta));
        update();
    }

    // Ends the gesture. Since the live moves bypassed OnAction, the start bounds are restored
    // first and the whole change is then requested once per component. A refusal therefore leaves
    // the component where it was.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint pos = event->position().toPoint();
        const QPoint delta = dragDelta(pos);
        const QList<QWidget*> selection = designer_.Selection();
        // The band is dropped before OnPlaceComponent runs, so it is no longer painted if the
        // callback repaints the stage.
        if (placing_) {
            placing_ = false;
            rubberBand_ = QRect();
            update();
            if (designer_.OnPlaceComponent)
                designer_.OnPlaceComponent(placedBounds(pos));
            return;
        }
        bool changed = false;
        if (banding_) {
            selectInBand(QRect(dragStart_, pos).normalized());
        } else if (handle_ >= 0 && !selection.isEmpty()) {
            QWidget* c = selection.first();
            designer_.setBounds(c, startBounds_.first());
            // A press and release without movement asks for nothing and reports no change.
            if (delta != QPoint())
                changed = designer_.ResizeComponent(c, resizedBy(startBounds_.first(), handle_, delta));
        } else if (moving_) {
            // Components are moved one by one, so one refusal does not hold back the others; a
            // single success is enough to report the drag.
            for (int i = 0; i < selection.size() && i < startBounds_.size(); ++i) {
                designer_.setBounds(selection[i], startBounds_[i]);
                if (delta != QPoint())
                    changed |= designer_.MoveComponent(selection[i], startBounds_[i].topLeft() + delta);
            }
        }
        if (changed)
            designer_.userChanged(TDCUserChange::Drag);
        moving_ = false;
        banding_ = false;
        handle_ = -1;
        rubberBand_ = QRect();
        update();
    }

    // Qt sends this event in place of the second press, so a double click starts no drag of its
    // own.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (designer_.OnMouseDown)
            designer_.OnMouseDown(event->button(), event->modifiers(), true);
    }

    // Tab is a key of the designer, not a move of the focus.
    bool focusNextPrevChild(bool) override { return false; }

    // Arrow keys fall out of the switch with a step of one card pixel; the other keys are dealt
    // with inside it and return.
    void keyPressEvent(QKeyEvent* event) override {
        const QList<QWidget*> selection = designer_.Selection();
        QPoint step;
        switch (event->key()) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        case Qt::Key_Delete:
            if (designer_.DeleteSelection())
                designer_.userChanged(TDCUserChange::DeleteKey);
            return;
        case Qt::Key_Tab:
            // Only a Tab the user typed: one a program sends (after an Enter, say) is no key press.
            if (event->spontaneous() && designer_.OnKeyDown)
                designer_.OnKeyDown(event->key(), event->modifiers());
            return;
        default:
            if (designer_.OnKeyDown)
                designer_.OnKeyDown(event->key(), event->modifiers());
            return;
        }
        // With a grid of 10, Ctrl and Left give a step of (-10, 0).
        if (event->modifiers() & Qt::ControlModifier)
            step *= designer_.GridSize();
        bool changed = false;
        for (QWidget* c : selection) {
            // With Shift the top left corner stays and the right or bottom edge moves, so Shift
            // and Left make the component one pixel narrower. ResizeComponent() stops at a size of
            // one pixel.
            if (event->modifiers() & Qt::ShiftModifier)
                changed |=
                    designer_.ResizeComponent(c, designer_.BoundsOf(c).adjusted(0, 0, step.x(), step.y()));
            else
                changed |= designer_.MoveComponent(c, designer_.BoundsOf(c).topLeft() + step);
        }
        // Reported once per key press, however many components changed.
        if (changed)
            designer_.userChanged(TDCUserChange::ArrowKey);
        update();
    }

private:
    // The menu acts on the element under the mouse, or on the whole selection it belongs to.
    void selectForMenu(const QPoint& at) {
        QWidget* hit = designer_.ComponentAt(at);
        if (!hit)
            designer_.ClearSelection();
        else if (!designer_.Selection().contains(hit))
            designer_.Select(hit);
    }

    // Children join the stage above the cover; it goes back on top once, when the adding is
    // over (reading a card adds thousands in a row, and each raise searches the stage).
    void raiseAfterAdding() {
        // A queued raise covers the children added before it runs, so a thousand additions in a
        // row post one call.
        if (raisePending_)
            return;
        raisePending_ = true;
        // The queued call has the overlay as its context object, so Qt drops it if the overlay is
        // destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                raisePending_ = false;
                raise();
            },
            Qt::QueuedConnection);
    }

    void watch(QObject* child) {
        // The overlay is a child of the stage as well and must not filter its own events. Children
        // that are not widgets get no move or resize events.
        if (child != this && child->isWidgetType())
            child->installEventFilter(this);
    }

    // Gives the index into handleRects(), or -1 when no handle is hit or the selection is not
    // exactly one component. Several components can thus be moved together but not resized with
    // the mouse.
    int handleUnder(const QPoint& pos) const {
        const QList<QWidget*> selection = designer_.Selection();
        if (selection.size() != 1)
            return -1;
        // One extra pixel on each side makes a 5 pixel handle react over 7. Where the handles of a
        // tiny component overlap, the lowest index wins.
        const QList<QRect> handles = handleRects(selection.first()->geometry());
        for (int i = 0; i < handles.size(); ++i)
            if (handles[i].adjusted(-1, -1, 1, 1).contains(pos))
                return i;
        return -1;
    }

    // Opposite handles share a cursor: 0 and 7 lie on one diagonal, 2 and 5 on the other.
    static Qt::CursorShape handleCursor(int handle) {
        switch (handle) {
        case 0:
        case 7:
            return Qt::SizeFDiagCursor;
        case 2:
        case 5:
            return Qt::SizeBDiagCursor;
        case 1:
        case 6:
            return Qt::SizeVerCursor;
        case 3:
        case 4:
            return Qt::SizeHorCursor;
        default:
            return Qt::ArrowCursor;
        }
    }

    // How far the pointer has dragged since the press, in the card's pixels.
    QPoint dragDelta(const QPoint& pos) const {
        // Both ends are converted before subtracting. At a zoom of 200 percent, a drag from 10 to
        // 40 shown pixels goes from 5 to 20 and gives 15.
        const QPoint delta = designer_.toStage(pos) - designer_.toStage(dragStart_);
        if (!designer_.SnapToGrid())
            return delta;
        // The distance is snapped, not the position: with a grid of 10, a component at 3 dragged
        // by 14 lands on 13.
        return {designer_.snap(delta.x()), designer_.snap(delta.y())};
    }

    // The dragged rectangle on the stage; a press released within the drag distance is a click.
    QRect placedBounds(const QPoint& release) const {
        const QPoint drag = release - dragStart_;
        const int threshold = QApplication::startDragDistance();
        // Both directions must stay under the threshold to count as a click. With a threshold of
        // 10, a drag of 12 by 3 still gives a rectangle.
        if (qAbs(drag.x()) < threshold && qAbs(drag.y()) < threshold)
            return QRect(designer_.toStage(dragStart_), QSize());
        const QRect shown(qMin(dragStart_.x(), release.x()), qMin(dragStart_.y(), release.y()),
                          qAbs(drag.x()), qAbs(drag.y()));
        return ScaledBounds(shown, 100, designer_.viewPercent());
    }

    // The band and geometry() are both in shown pixels, so nothing is converted, and touching a
    // component is enough. Hits follow the stage's child order, so the first of them becomes the
    // reference for AlignSelection().
    void selectInBand(const QRect& band) {
        QList<QWidget*> hits;
        for (QObject* child : parent()->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (c && c != this && c->isVisible() && band.intersects(c->geometry()) &&
                designer_.IsAllowed(c, daSelect))
                hits << c;
        }
        designer_.SelectComponents(hits);
    }

    // The designer deletes the overlay in its own destructor, so this reference does not outlive
    // it.
    TDCLiteDesigner& designer_;
    // Where the left button went down, in shown pixels.
    QPoint dragStart_;
    // Bounds at the press in card pixels, in the order of Selection(), or the one component being
    // resized.
    QList<QRect> startBounds_;
    // In shown pixels, and possibly with a negative size while dragging.
    QRect rubberBand_;
    bool moving_ = false;
    bool banding_ = false;
    bool placing_ = false;
    // The handle being dragged, 0 to 7 as in handleRects(), or -1 for none.
    int handle_ = -1;
    bool raisePending_ = false;
};

TDCLiteDesigner::TDCLiteDesigner(QObject* parent) : QObject(parent) {}

TDCLiteDesigner::~TDCLiteDesigner() {
    // If the stage went first it took the overlay along, and the QPointer is then null, which
    // delete accepts.
    delete overlay_;
}

void TDCLiteDesigner::SetLimitControl(QWidget* stage) {
    if (stage == stage_)
        return;
    // Clearing comes before the switch, so OnSelectionChanged runs while the old stage is still
    // set.
    ClearSelection();
    delete overlay_;
    overlay_ = nullptr;
    stage_ = stage;
    // An inactive designer just remembers the stage; SetActive() creates the overlay later.
    if (stage_ && active_)
        overlay_ = new DesignOverlay(*this, stage_);
}

// Returns false both when the state is already as asked and when OnActiveChanging refuses. Only
// switching off can be refused.
bool TDCLiteDesigner::SetActive(bool active) {
    if (active == active_)
        return false;
    if (!active && OnActiveChanging) {
        bool allow = true;
        OnActiveChanging(allow);
        if (!allow)
            return false;
    }
    active_ = active;
    if (!active_) {
        ClearSelection();
        delete overlay_;
        overlay_ = nullptr;
    } else if (stage_) {
        overlay_ = new DesignOverlay(*this, stage_);
    }
    return true;
}

// Components destroyed elsewhere leave null entries in selection_, which are skipped here. Their
// loss does not raise OnSelectionChanged.
QList<QWidget*> TDCLiteDesigner::Selection() const {
    QList<QWidget*> result;
    for (const QPointer<QWidget>& c : selection_)
        if (c)
            result << c;
    return result;
}

QWidget* TDCLiteDesigner::FirstSelected() const {
    const QList<QWidget*> selection = Selection();
    return selection.isEmpty() ? nullptr : selection.first();
}

// With addToSelection this is a toggle: a component already selected is taken out. One that may
// not be selected leaves the present selection untouched.
void TDCLiteDesigner::Select(QWidget* component, bool addToSelection) {
    if (!component || !IsAllowed(component, daSelect))
        return;
    if (!addToSelection)
        selection_.clear();
    if (selection_.contains(component) && addToSelection)
        selection_.removeAll(component);
    else if (!selection_.contains(component))
        selection_ << component;
    selectionChanged();
}

// Replaces the selection and notifies even when nothing passes the limits, as after a rubber band
// that caught nothing.
void TDCLiteDesigner::SelectComponents(const QList<QWidget*>& components) {
    selection_.clear();
    for (QWidget* c : components)
        if (IsAllowed(c, daSelect))
            selection_ << c;
    selectionChanged();
}

void TDCLiteDesigner::ClearSelection() {
    if (selection_.isEmpty())
        return;
    selection_.clear();
    selectionChanged();
}

bool TDCLiteDesigner::DeleteSelection() {
    // A copy, because selection_ shrinks inside the loop.
    const QList<QWidget*> selection = Selection();
    bool deleted = false;
    for (QWidget* c : selection) {
        // Both the limits and OnAction can spare a component; those that are spared stay selected.
        if (!IsAllowed(c, daDelete) || !askAction(c, daDelete))
            continue;
        selection_.removeAll(c);
        delete c;
        deleted = true;
    }
    if (deleted)
        selectionChanged();
    return deleted;
}

// The first selected component is the reference and stays put in the plain alignments; the others
// move to it. Equal spacing runs afterwards as a second pass.
void TDCLiteDesigner::AlignSelection(TDCHorzAlign horizontal, TDCVertAlign vertical) {
    QList<QWidget*> selection = Selection();
    if (selection.size() < 2)
        return;
    const QRect ref = BoundsOf(selection.first());
    auto place = [this](QWidget* c, int x, int y) {
        // A component already in place is skipped, so OnAction is not asked about a move that
        // changes nothing.
        if (QPoint(x, y) != BoundsOf(c).topLeft())
            MoveComponent(c, QPoint(x, y));
    };
    // Both coordinates are worked out before one move, so a component is asked about once here. To
    // centre a width of 40 on a reference at 10 with width 100, x becomes 10 + 60 / 2 = 40.
    for (QWidget* c : selection.mid(1)) {
        const QRect r = BoundsOf(c);
        int x = r.x();
        if (horizontal == dhLeft)
            x = ref.left();
        else if (horizontal == dhCenter)
            x = ref.left() + (ref.width() - r.width()) / 2;
        else if (horizontal == dhRight)
            x = ref.left() + ref.width() - r.width();
        int y = r.y();
        if (vertical == dvTop)
            y = ref.top();
        else if (vertical == dvCenter)
            y = ref.top() + (ref.height() - r.height()) / 2;
        else if (vertical == dvBottom)
            y = ref.top() + ref.height() - r.height();
        place(c, x, y);
    }
    // Equal spacing keeps the outermost components and spreads the gaps between them evenly.
    auto space = [&](bool horizontally) {
        // Spacing follows the position on the stage, not the order of selection.
        QList<QWidget*> sorted = selection;
        std::sort(sorted.begin(), sorted.end(), [&](QWidget* a, QWidget* b) {
            return horizontally ? BoundsOf(a).x() < BoundsOf(b).x() : BoundsOf(a).y() < BoundsOf(b).y();
        });
        int total = 0;
        for (QWidget* c : sorted)
            total += horizontally ? BoundsOf(c).width() : BoundsOf(c).height();
        const QRect first = BoundsOf(sorted.first());
        const QRect last = BoundsOf(sorted.last());
        const int span =
            horizontally ? last.x() + last.width() - first.x() : last.y() + last.height() - first.y();
        // Widths of 20 at 0, 30 and 100 span 120 and fill 60, so the gap is 30 and they land on 0,
        // 50 and 100. The gap is negative when they need more room than the span, and they then
        // overlap evenly. At least two are selected, so the divisor is not zero.
        const double gap = double(span - total) / (sorted.size() - 1);
        // Kept as a fraction and rounded per component, so rounding errors do not build up along
        // the row.
        double at = horizontally ? first.x() : first.y();
        for (QWidget* c : sorted) {
            const int pos = qRound(at);
            const QRect r = BoundsOf(c);
            place(c, horizontally ? pos : r.x(), horizontally ? r.y() : pos);
            at += (horizontally ? r.width() : r.height()) + gap;
        }
    };
    if (horizontal == dhSpace)
        space(true);
    if (vertical == dvSpace)
        space(false);
    if (overlay_)
        overlay_->update();
}

void TDCLiteDesigner::BringToFront(QWidget* component) {
    component->raise();
    // The component has just gone above the overlay, which must be on top again to receive the
    // mouse.
    if (overlay_)
        overlay_->raise();
}

void TDCLiteDesigner::SendToBack(QWidget* component) {
    component->lower();
}

// Without a stage, or with everything locked, the component is left as it is, with no new parent.
void TDCLiteDesigner::InsertComponent(QWidget* component) {
    if (!stage_ || lockAll_)
        return;
    if (auto* control = dynamic_cast<TGraphicControl*>(component))
        control->SetParent(stage_);
    else {
        // QWidget::setParent() hides the widget, so it has to be shown again.
        component->setParent(stage_);
        component->show();
    }
    if (overlay_)
        overlay_->raise();
    // The callback runs before Select(), so a limit it sets for the component already counts
    // there.
    if (OnAfterInsertComponent)
        OnAfterInsertComponent(component);
    Select(component);
}

QWidget* TDCLiteDesigner::ComponentAt(const QPoint& stagePoint) const {
    if (!stage_)
        return nullptr;
    // Qt keeps child widgets in stacking order with the topmost last, so the search runs
    // backwards. The overlay covers everything and has to be left out. Limits are not looked at
    // here.
    const QObjectList children = stage_->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* c = qobject_cast<QWidget*>(*it);
        if (c && c != overlay_ && c->isVisible() && BoundsOf(c).contains(stagePoint))
            return c;
    }
    return nullptr;
}

// A TGraphicControl reports its own bounds; any other widget only has its shown geometry, which is
// scaled back. At 200 percent, a shown width of 100 is 50 on the card.
QRect TDCLiteDesigner::BoundsOf(const QWidget* component) const {
    if (const auto* control = dynamic_cast<const TGraphicControl*>(component))
        return control->BoundsRect();
    return ScaledBounds(component->geometry(), 100, viewPercent());
}

int TDCLiteDesigner::viewPercent() const {
    // A stage of another type, or none, counts as 100 percent, which makes the conversions leave
    // values unchanged.
    const auto* stage = qobject_cast<const TDsnStage*>(stage_.data());
    return stage ? stage->ViewPercent() : 100;
}

QPoint TDCLiteDesigner::toStage(const QPoint& shown) const {
    // At 150 percent, the shown point (75, 30) is (50, 20) on the card.
    const int percent = viewPercent();
    return {MulDiv(shown.x(), 100, percent), MulDiv(shown.y(), 100, percent)};
}

bool TDCLiteDesigner::IsAllowed(QWidget* component, TDCAction action) const {
    // The general lock leaves selecting, showing and editing to the limit list below, which can
    // still deny them.
    if (lockAll_ && action != daSelect && action != daShow && action != daEdit)
        return false;
    // Each action is one bit. LockedActions is 103, which lacks bit 3 (value 8), so daMove is
    // denied, while daDelete, bit 1, passes. A component without an entry may do everything, and
    // with several entries each of them must allow the action.
    for (const TDCLimitItem& item : limits_)
        if (item.component == component && !(item.allowed & (1 << action)))
            return false;
    return true;
}

bool TDCLiteDesigner::MoveComponent(QWidget* component, const QPoint& topLeft) {
    // The limits come first, so OnAction is not asked about something already forbidden.
    if (!IsAllowed(component, daMove) || !askAction(component, daMove))
        return false;
    setBounds(component, QRect(topLeft, BoundsOf(component).size()));
    return true;
}

bool TDCLiteDesigner::ResizeComponent(QWidget* component, const QRect& bounds) {
    if (!IsAllowed(component, daResize) || !askAction(component, daResize))
        return false;
    // A size of zero, as when an edge is dragged exactly onto its opposite, is raised to one pixel
    // so that the component can still be seen.
    setBounds(component, QRect(bounds.topLeft(), bounds.size().expandedTo(QSize(1, 1))));
    if (OnSizeChanged)
        OnSizeChanged(component);
    return true;
}

bool TDCLiteDesigner::askAction(QWidget* component, TDCAction action) {
    // Without a handler, or with one that leaves the flag alone, the action goes ahead.
    bool allow = true;
    if (OnAction)
        OnAction(component, action, allow);
    return allow;
}

// The counterpart of BoundsOf(): takes card pixels and scales them for plain widgets. It asks no
// permission, which is why live dragging and restoring use it; other changes go through
// MoveComponent() or ResizeComponent().
void TDCLiteDesigner::setBounds(QWidget* component, const QRect& bounds) {
    if (auto* control = dynamic_cast<TGraphicControl*>(component))
        control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    else
        component->setGeometry(ScaledBounds(bounds, viewPercent(), 100));
    if (overlay_)
        overlay_->update();
}

void TDCLiteDesigner::userChanged(TDCUserChange change) {
    if (OnUserChanged)
        OnUserChanged(change);
}

void TDCLiteDesigner::selectionChanged() {
    if (overlay_)
        overlay_->update();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

int TDCLiteDesigner::snap(int value) const {
    // Rounds to the nearest multiple, halves away from zero: with a grid of 10, 14 gives 10, 15
    // gives 20 and -15 gives -20. SetGridSize() keeps the divisor at 1 or more.
    return int(std::lround(double(value) / gridSize_)) * gridSize_;
}
