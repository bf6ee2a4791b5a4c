#pragma once

#include "propertydialogs/CustomGridEx.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>

// The drop-down list of the pick-list style: a window of its own that stays on top
// without taking the focus, with type-ahead search.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListbox(QWidget* editor);
    // Type-ahead: a character extends the search text (a pause over 2 s starts anew)
    // and selects the first item beginning with it.
    void TypeAhead(QChar ch);
    QString SearchText() const { return searchText_; }

    std::function<void(bool accept)> OnCloseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString searchText_;
    QElapsedTimer lastKey_;
};

// The single-line editor the grid lays over its current cell, in one of three styles:
// simple, with an ellipsis button, or with a drop-down pick list.
class TInplaceEditEx : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEditEx(TCustomGridEx* grid);

    // Reloads the editor for the grid's current cell.
    void UpdateContents();
    // Places the editor over a rectangle (an empty one hides it).
    void Move(const QRect& rect);
    void Hide();
    void Deselect();
    // A character typed as if by the user (it replaces the selected text).
    void TypeCharacter(QChar ch);

    TInplaceEditExStyle EditStyle() const { return editStyle_; }
    void SetEditStyle(TInplaceEditExStyle style);
    int ButtonWidth() const { return buttonWidth_; }
    QRect ButtonRect() const;
    // The text area: the whole editor less 2 pixels left, top and right and the button.
    QRect EditingRect() const;
    bool ListVisible() const { return listVisible_; }
    TPopupListbox* PickListBox() const { return pickList_; }
    void DropDown();
    void CloseUp(bool accept);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool HandleListKey(QKeyEvent* event);
    bool HandleEditKey(QKeyEvent* event);
    bool HandleCharacter(QKeyEvent* event);
    void SendToGrid(QKeyEvent* event);
    void StopTracking();
    void BoundsChanged();

    TCustomGridEx* grid_;
    int buttonWidth_;
    TPopupListbox* pickList_ = nullptr;
    TInplaceEditExStyle editStyle_ = esSimple;
    bool listVisible_ = false;
    bool tracking_ = false;
    bool pressed_ = false;
};
