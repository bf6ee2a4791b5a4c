#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class DesignOverlay;

// Actions the designer performs on a component; a limit item allows a set of them.
enum TDCAction { daSelect = 0, daDelete = 1, daInsert = 2, daMove = 3, daResize = 4, daShow = 5, daEdit = 6 };
constexpr int AllActions = 0x7F;
// What a locked element may still do: select, delete, insert-into, show and edit.
constexpr int LockedActions = 103;

// Alignment modes of the selection, relative to the first selected element.
enum TDCHorzAlign { dhNone = 0, dhLeft = 1, dhCenter = 3, dhRight = 4, dhSpace = 6 };
enum TDCVertAlign { dvNone = 0, dvTop = 2, dvCenter = 3, dvBottom = 5, dvSpace = 6 };

// What the user changed through the surface itself: a mouse drag (move or resize), an
// arrow-key press (move or, with Shift, resize), or a deletion by the Delete key.
enum class TDCUserChange { Drag, ArrowKey, DeleteKey };

struct TDCLimitItem {
    QPointer<QWidget> component;
    int allowed = AllActions;
};

// The design surface: turns one stage at a time into an editable surface with a
// selection, move and resize handles, rubber-band selection, keyboard moves,
// alignment, deletion, insertion and a limit list that locks components.
class TDCLiteDesigner : public QObject {
    Q_OBJECT
public:
    explicit TDCLiteDesigner(QObject* parent = nullptr);
    ~TDCLiteDesigner() override;

    QWidget* LimitControl() const { return stage_; }
    // Designs another stage; the selection is cleared.
    void SetLimitControl(QWidget* stage);
    bool Active() const { return active_; }
    // Switching off asks OnActiveChanging first; returns whether the state changed.
    bool SetActive(bool active);

    QList<QWidget*> Selection() const;
    QWidget* FirstSelected() const;
    void Select(QWidget* component, bool addToSelection = false);
    void SelectComponents(const QList<QWidget*>& components);
    void ClearSelection();
    // Deletes what the selection allows; returns whether anything was deleted.
    bool DeleteSelection();
    void AlignSelection(TDCHorzAlign horizontal, TDCVertAlign vertical);
    // Stacking order; the surface stays above every component.
    void BringToFront(QWidget* component);
    void SendToBack(QWidget* component);
    // Places a new component on the stage, selects it and raises OnAfterInsertComponent.
    void InsertComponent(QWidget* component);
    // Stage points, bounds and moves are the card's own pixels at any view zoom of the stage.
    // The component under a stage point, topmost first; nullptr for none.
    QWidget* ComponentAt(const QPoint& stagePoint) const;
    // The stage point of the latest mouse press or move on the surface.
    QPoint MousePoint() const { return mousePoint_; }
    // A component's bounds on the stage.
    QRect BoundsOf(const QWidget* component) const;

    // While on, no component may be moved, resized, deleted or inserted into.
    bool LockAll() const { return lockAll_; }
    void SetLockAll(bool value) { lockAll_ = value; }
    QList<TDCLimitItem>& LimitList() { return limits_; }
    const QList<TDCLimitItem>& LimitList() const { return limits_; }
    bool IsAllowed(QWidget* component, TDCAction action) const;

    int GridSize() const { return gridSize_; }
    void SetGridSize(int value) { gridSize_ = qMax(1, value); }
    bool SnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(bool value) { snapToGrid_ = value; }

    // Moves and resizes as a user would, asking OnAction first. Returns whether it happened.
    bool MoveComponent(QWidget* component, const QPoint& topLeft);
    bool ResizeComponent(QWidget* component, const QRect& bounds);

    std::function<void(QWidget*, TDCAction, bool& allow)> OnAction;
    std::function<void()> OnSelectionChanged;
    std::function<void(QWidget*)> OnAfterInsertComponent;
    std::function<void(QWidget*)> OnSizeChanged;
    // After the user changed components through the surface: once per mouse drag, arrow
    // key press or Delete key press that changed something.
    std::function<void(TDCUserChange)> OnUserChanged;
    std::function<void(int key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, bool doubleClick)> OnMouseDown;
    // The point under the mouse as shown on the stage (zoomed pixels).
    std::function<void(const QPoint& shownPoint)> OnMouseMove;
    std::function<void(bool& allow)> OnActiveChanging;
    // While it answers true, a press on the surface drags out the rectangle of a new
    // component, handed to OnPlaceComponent on release; a click gives an empty size.
    std::function<bool()> IsPlacing;
    std::function<void(const QRect& bounds)> OnPlaceComponent;

private:
    friend class DesignOverlay;
    bool askAction(QWidget* component, TDCAction action);
    void setBounds(QWidget* component, const QRect& bounds);
    void selectionChanged();
    void userChanged(TDCUserChange change);
    int snap(int value) const;
    // The stage's view zoom in percent, and a shown stage point in the card's pixels.
    int viewPercent() const;
    QPoint toStage(const QPoint& shown) const;

    QPointer<QWidget> stage_;
    QPointer<DesignOverlay> overlay_; // a child of the stage, which may go first
    QList<QPointer<QWidget>> selection_;
    QList<TDCLimitItem> limits_;
    QPoint mousePoint_;
    bool active_ = true;
    bool lockAll_ = false;
    bool snapToGrid_ = false;
    int gridSize_ = 10;
};
