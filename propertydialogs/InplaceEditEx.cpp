/*
 * Edits one grid cell in place, as a plain line, with a drop-down list or with an ellipsis button.
 * The grid holds the data and the rules: UpdateContents pulls style, mask, text and limit from it,
 * typed changes are reported back with UpdateText, and the grid is asked before keys may modify
 * the text. Keys pass from the list to the editing keys to the character checks, and QLineEdit
 * gets what none of them used. listVisible_ tells whether the list is open; tracking_ and pressed_
 * follow a mouse press on the button.
 */
#include "propertydialogs/InplaceEditEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

namespace {

constexpr int ItemHeight = 11;
// A search text of this length stops growing; further characters repeat the same search.
constexpr int SearchLimit = 32;
constexpr int SearchPauseMs = 2000;

} // namespace

// ---- TPopupListbox ----

TPopupListbox::TPopupListbox(QWidget* editor) : QListWidget(editor) {
    // The list must not take the focus: the editor's focusOutEvent would close it as soon as it
    // opened.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setUniformItemSizes(true);
    hide();
}

// Selects the first item that starts with the characters typed so far: "b" and then "e" within two
// seconds looks for "be", while after a longer pause "e" starts a new search. Without a match the
// current row stays.
void TPopupListbox::TypeAhead(QChar ch) {
    // Backspace and Escape drop the whole search text, not just its last character.
    if (ch == '\b' || ch == QChar(27)) {
        searchText_.clear();
        return;
    }
    if (ch.unicode() < 32)
        return;
    if (!lastKey_.isValid() || lastKey_.elapsed() > SearchPauseMs)
        searchText_.clear();
    lastKey_.start();
    if (searchText_.size() < SearchLimit)
        searchText_ += ch;
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(searchText_, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            break;
        }
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A release over the items accepts the current row; one elsewhere closes the list without a
    // value.
    if (event->button() == Qt::LeftButton && OnCloseUp)
        OnCloseUp(viewport()->rect().contains(viewport()->mapFrom(this, event->position().toPoint())));
}

// ---- TInplaceEditEx ----

TInplaceEditEx::TInplaceEditEx(TCustomGridEx* grid)
    : QLineEdit(grid->viewport()), grid_(grid),
      buttonWidth_(grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) {
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setFont(grid->Font()->toQFont());
    hide();
    // textEdited follows the user's editing but not setText, so loading a cell does not report a
    // change to the grid.
    connect(this, &QLineEdit::textEdited, grid_, [this] { grid_->UpdateText(); });
    BoundsChanged();
}

void TInplaceEditEx::UpdateContents() {
    grid_->DoGetEditStyle();
    SetEditStyle(grid_->GridEditStyle());
    const QSignalBlocker quiet(this);
    // Emptied first, so the previous cell's text is not forced into the new cell's mask.
    setText(QString());
    setInputMask(grid_->GetEditMask(grid_->Col(), grid_->Row()));
    setText(grid_->GetEditText(grid_->Col(), grid_->Row()));
    const int limit = grid_->GetEditLimit();
    // A limit of zero or less means none of the grid's own, and 32767 is QLineEdit's default.
    setMaxLength(limit > 0 ? limit : 32767);
    setFont(grid_->Font()->toQFont());
}

void TInplaceEditEx::SetEditStyle(TInplaceEditExStyle style) {
    if (style == editStyle_)
        return;
    editStyle_ = style;
    // The list is made when first needed and kept through later style changes; DropDown does
    // nothing without it.
    if (style == esPickList && !pickList_) {
        pickList_ = new TPopupListbox(this);
        pickList_->OnCloseUp = [this](bool accept) { CloseUp(accept); };
    }
    BoundsChanged();
    update();
}

QRect TInplaceEditEx::ButtonRect() const {
    // The empty rectangle contains no point, so the mouse handlers need no style test of their
    // own.
    if (editStyle_ == esSimple)
        return {};
    return QRect(width() - buttonWidth_, 0, buttonWidth_, height());
}

QRect TInplaceEditEx::EditingRect() const {
    // With a width of 100 and a button of 17, the right edge is 97, less 17 gives 80.
    QRect rect(QPoint(2, 2), QPoint(width() - 2 - 1, height() - 1));
    if (editStyle_ != esSimple)
        rect.setRight(rect.right() - buttonWidth_);
    return rect;
}

void TInplaceEditEx::BoundsChanged() {
    setTextMargins(2, 2, 2 + (editStyle_ == esSimple ? 0 : buttonWidth_), 0);
}

void TInplaceEditEx::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    BoundsChanged();
}

void TInplaceEditEx::Move(const QRect& rect) {
    // An empty rectangle means there is no place to show the editor.
    if (rect.isEmpty()) {
        Hide();
        return;
    }
    setGeometry(rect);
    show();
    BoundsChanged();
    // Takes the focus only from the grid, so moving the editor does not pull it away from another
    // control.
    if (grid_->hasFocus())
        setFocus();
}

void TInplaceEditEx::Hide() {
    if (!isVisible())
        return;
    // Read before hiding, because a hidden widget loses the focus; the grid then gets it back.
    const bool hadFocus = hasFocus();
    CloseUp(false);
    hide();
    if (hadFocus)
        grid_->setFocus();
}

void TInplaceEditEx::Deselect() {
    deselect();
    end(false);
}

// Sends the character through keyPressEvent, so it meets the same checks as a real key. Backspace
// travels as a key code without text, other characters as text with key code 0.
void TInplaceEditEx::TypeCharacter(QChar ch) {
    const int key = ch == '\b' ? Qt::Key_Backspace : 0;
    QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, ch == '\b' ? QString() : QString(ch));
    keyPressEvent(&typed);
}

// ---- keys ----

void TInplaceEditEx::SendToGrid(QKeyEvent* event) {
    grid_->GridKeyDown(event);
    // Accepted, so Qt does not offer the key to the parent widget a second time.
    event->accept();
}

// Returns true when the key is used up. While the list is open that is every key, so typing
// searches the list and leaves the cell's text alone.
bool TInplaceEditEx::HandleListKey(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (listVisible_ && !alt && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        // Enter takes the current row, Escape closes without it.
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (listVisible_)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    if (!listVisible_)
        return false;
    if (event->text().size() == 1 && event->text()[0].unicode() >= 32)
        pickList_->TypeAhead(event->text()[0]);
    else if (key == Qt::Key_Backspace)
        pickList_->TypeAhead('\b');
    else
        QApplication::sendEvent(pickList_, event);
    return true;
}

// Returns true when the key is used up, either by the grid or because the grid refuses the change;
// false lets it go on to HandleCharacter and QLineEdit.
bool TInplaceEditEx::HandleEditKey(QKeyEvent* event) {
    // Keys of the numeric pad carry an extra modifier that would spoil the comparisons below.
    const Qt::KeyboardModifiers shift = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = shift & Qt::ControlModifier;
    const bool alwaysShow = grid_->Options() & goAlwaysShowEditor;
    const int textEnd = text().size();
    // Without a selection selectionStart() is -1, so the cursor stands for both ends.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        SendToGrid(event);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (shift & Qt::AltModifier)
            return false;
        SendToGrid(event);
        return true;
    case Qt::Key_Insert:
        if (shift == Qt::NoModifier) {
            SendToGrid(event);
            return true;
        }
        // Shift+Insert pastes, so it is swallowed when the grid refuses changes; other
        // combinations go on.
        return shift == Qt::ShiftModifier && !grid_->CanEditModify();
    case Qt::Key_Left:
    case Qt::Key_Home:
        // The key leaves the cell only from the start of the text or with all of it selected: in
        // "abc" the cursor at 0 goes to the grid, at 1 it moves within the text.
        if (alwaysShow && (ctrl || (selStart == 0 && (selEnd == 0 || selEnd == textEnd)))) {
            SendToGrid(event);
            return true;
        }
        return false;
    case Qt::Key_Right:
    case Qt::Key_End:
        // The mirror case: in "abc" the cursor at 3 or the selection 0 to 3 goes to the grid, the
        // selection 1 to 3 stays in the editor.
        if (alwaysShow && (ctrl || ((selStart == 0 || selStart == selEnd) && selEnd == textEnd))) {
            SendToGrid(event);
            return true;
        }
        return false;
    case Qt::Key_F2:
        Deselect();
        return true;
    case Qt::Key_Delete:
        return !grid_->CanEditModify();
    default:
        return false;
    }
}

bool TInplaceEditEx::HandleCharacter(QKeyEvent* event) {
    const QString typed = event->text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (ctrl && (key == Qt::Key_V || key == Qt::Key_X))
        return !grid_->CanEditModify();
    if (typed.size() != 1)
        return false;
    const QChar ch = typed[0];
    // The grid sees Enter first; only if it does not use it does the selection toggle below.
    if ((ch == '\r' || ch == '\n') && grid_->GridKeyPress('\r'))
        return true;
    // A character the cell does not accept is refused with a beep before the grid is asked for
    // permission to modify.
    if (ch.unicode() > 31 && !grid_->CanEditAcceptKey(ch)) {
        QApplication::beep();
        return true;
    }
    if ((ch == '\b' || ch.unicode() >= 32) && !grid_->CanEditModify())
        return true;
    if (ch == '\r' || ch == '\n') {
        // Enter switches between all selected and nothing selected with the cursor at the end.
        if (selectionStart() == 0 && selectedText().size() == text().size())
            Deselect();
        else
            selectAll();
        return true;
    }
    // Tab and Escape characters are used up here so that they do not reach the line edit.
    return ch == '\t' || ch == QChar(27);
}

void TInplaceEditEx::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && mods == Qt::ControlModifier && editStyle_ == esEllipsis) {
        grid_->EditButtonClick();
        return;
    }
    // Comes before HandleEditKey, which would send Up and Down to the grid while the list is open.
    if (editStyle_ == esPickList && HandleListKey(event))
        return;
    if (HandleEditKey(event) || HandleCharacter(event))
        return;
    // Catches a Backspace without text, as TypeCharacter makes it; HandleCharacter judges only
    // events with one character.
    if (event->key() == Qt::Key_Backspace && !grid_->CanEditModify())
        return;
    QLineEdit::keyPressEvent(event);
}

void TInplaceEditEx::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
}

// ---- the button and the list ----

void TInplaceEditEx::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && ButtonRect().contains(event->position().toPoint())) {
        // A second press on the button closes the list and keeps the text.
        if (listVisible_) {
            CloseUp(false);
            return;
        }
        tracking_ = pressed_ = true;
        // With the grab, moves outside the editor still arrive, so the user can drag from the
        // button into the list.
        grabMouse();
        update();
        if (editStyle_ == esPickList)
            DropDown();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TInplaceEditEx::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        setCursor(ButtonRect().contains(event->position().toPoint()) ? Qt::ArrowCursor : Qt::IBeamCursor);
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const bool onButton = ButtonRect().contains(event->position().toPoint());
    if (onButton != pressed_) {
        pressed_ = onButton;
        update();
    }
    if (listVisible_) {
        // The list is a window of its own, so the position goes through screen coordinates.
        const QPoint inList = pickList_->viewport()->mapFromGlobal(event->globalPosition().toPoint());
        if (pickList_->viewport()->rect().contains(inList)) {
            // Gives up the grab once the pointer is over the items, so the list receives the mouse
            // itself.
            StopTracking();
            if (QListWidgetItem* item = pickList_->itemAt(inList))
                pickList_->setCurrentItem(item);
        }
    }
}

void TInplaceEditEx::mouseReleaseEvent(QMouseEvent* event) {
    // StopTracking clears pressed_, so it is saved first; a release away from the button is then
    // no click.
    const bool wasPressed = pressed_;
    if (tracking_) {
        // The grab has to end before EditButtonClick, or a window opened there would not get the
        // mouse.
        StopTracking();
        if (event->button() == Qt::LeftButton && editStyle_ == esEllipsis && wasPressed)
            grid_->EditButtonClick();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TInplaceEditEx::StopTracking() {
    if (!tracking_)
        return;
    tracking_ = pressed_ = false;
    releaseMouse();
    update();
}

void TInplaceEditEx::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!ButtonRect().contains(event->position().toPoint()))
        QLineEdit::mouseDoubleClickEvent(event);
}

void TInplaceEditEx::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls the grid even when the pointer is over the editor.
    QApplication::sendEvent(grid_->viewport(), event);
}

void TInplaceEditEx::focusOutEvent(QFocusEvent* event) {
    CloseUp(false);
    QLineEdit::focusOutEvent(event);
}

void TInplaceEditEx::DropDown() {
    if (listVisible_ || !pickList_)
        return;
    pickList_->clear();
    pickList_->setFont(font());
    pickList_->addItems(grid_->Picklist());
    const int rows = qMin<int>(pickList_->count(), grid_->ListDropDownRows());
    const int itemHeight = qMax(ItemHeight, pickList_->count() ? pickList_->sizeHintForRow(0) : ItemHeight);
    int selected = -1;
    int widest = 0;
    for (int i = 0; i < pickList_->count(); ++i) {
        // The first item equal to the text apart from case becomes current; with none, selected
        // stays -1 and no row is marked.
        if (selected < 0 && pickList_->item(i)->text().compare(text(), Qt::CaseInsensitive) == 0)
            selected = i;
        widest = qMax(widest, pickList_->fontMetrics().horizontalAdvance(pickList_->item(i)->text()));
    }
    pickList_->setCurrentRow(selected);
    const int listWidth = qMax(width(), widest + 5);
    // Five rows of 18 pixels give 94, with 4 added around the rows.
    const int listHeight = rows * itemHeight + 4;
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // Opens upwards when there is no room below: with the screen ending at 1079 and the editor at
    // 1000, a height of 94 would reach 1094, so the list ends at the editor's top edge instead.
    if (at.y() + listHeight > screen.bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - listHeight);
    pickList_->setGeometry(QRect(at, QSize(listWidth, listHeight)));
    pickList_->show();
    listVisible_ = true;
    update();
}

void TInplaceEditEx::CloseUp(bool accept) {
    if (!listVisible_)
        return;
    StopTracking();
    QListWidgetItem* item = pickList_->currentItem();
    // Copied before the list is hidden; no current row means no value, and the text stays.
    const std::optional<QString> value = item ? std::optional<QString>(item->text()) : std::nullopt;
    pickList_->hide();
    // Cleared before the grid is asked, so a nested CloseUp returns at once.
    listVisible_ = false;
    update();
    if (accept && value && grid_->CanEditModify())
        setText(*value);
}

void TInplaceEditEx::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const QRect button = ButtonRect();
    if (button.isEmpty())
        return;
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button;
    option.state |= pressed_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    if (editStyle_ == esPickList) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = button.adjusted(3, 3, -3, -3).translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
        return;
    }
    // A button 17 wide gives dots of 2 pixels, drawn 4 apart; a pressed button shifts them by one
    // pixel right and down.
    const int w = buttonWidth_ <= 7 ? 1 : buttonWidth_ / 8;
    const int p = pressed_ ? 1 : 0;
    const int x = button.left() + button.width() / 2 - 1 + p;
    const int y = button.top() + button.height() / 2 - 1 + p;
    for (int dx : {-2 * w, 0, 2 * w})
        painter.fillRect(QRect(x + dx, y, w, w), Qt::black);
}
