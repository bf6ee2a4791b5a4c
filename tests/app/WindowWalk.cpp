/*
 * Drives the program's windows by triggering their commands and walking whatever appears. A modal
 * window reaches the walk through the dialog hook while the command that opened it is still
 * running; other windows are found afterwards, by comparing the top-level widgets before and after
 * the step. Both paths end in the same recursive walk, which shares the set of visited classes and
 * the current depth. The hook stays set for as long as the walk object lives.
 */
#include "WindowWalk.h"

#include "WindowTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The start window has depth 0, so windows at depths 0 to 8 are walked and a ninth level of
// opening is not.
constexpr int DeepestWindow = 8;

bool opensMenu(const QObject* command) {
    if (const auto* action = qobject_cast<const QAction*>(command))
        return action->menu() != nullptr || action->isSeparator();
    if (const auto* tool = qobject_cast<const QToolButton*>(command))
        return tool->menu() != nullptr;
    if (const auto* push = qobject_cast<const QPushButton*>(command))
        return push->menu() != nullptr;
    return false;
}

// Qt's own dialogs (fonts, printing) speak through Qt's translations.
bool isQtDialog(const QWidget* window) {
    return window->metaObject()->className()[0] == 'Q';
}

void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

WindowWalk::WindowWalk(std::function<void(const QWidget&)> window,
                       std::function<void(const Dialogs::Request&)> request)
    : onWindow_(std::move(window)), onRequest_(std::move(request)) {
    Dialogs::setHook([this](const Dialogs::Request& request) { return answer(request); });
}

// The hook captures this object, so it must be cleared before the object goes.
WindowWalk::~WindowWalk() {
    Dialogs::setHook({});
}

void WindowWalk::walk(QWidget* window) {
    walkAt(window, 0);
}

Dialogs::Answer WindowWalk::answer(const Dialogs::Request& request) {
    using Kind = Dialogs::Request::Kind;
    if (request.kind == Kind::Window) {
        walkAt(request.window, depth_ + 1);
        return {QDialog::Rejected, false, {}, {}};
    }
    onRequest_(request);
    if (request.kind == Kind::OpenFile && !chosenFile.isEmpty())
        return {Dialogs::IDOK, true, chosenFile, {}};
    if (request.kind != Kind::Message)
        return {Dialogs::IDCANCEL, false, {}, {}};
    // The low four bits of the flags name the set of buttons. Yes/No is answered No and OK/Cancel
    // is answered Cancel; a message that has only OK gets OK.
    const int buttons = request.flags & 0xF;
    if (buttons == Dialogs::MB_YESNO || buttons == Dialogs::MB_YESNOCANCEL)
        return {Dialogs::IDNO, false, {}, {}};
    return {buttons == Dialogs::MB_OKCANCEL ? Dialogs::IDCANCEL : Dialogs::IDOK, false, {}, {}};
}

QList<QObject*> WindowWalk::commandsOf(QWidget* window) const {
    QList<QObject*> commands;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (windowOf(action) == window)
            commands << action;
    }
    // Check boxes and radio buttons are left out, as are the buttons Qt creates inside its own
    // widgets, whose names start with "qt_".
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (windowOf(button) == window && !qobject_cast<QCheckBox*>(button) &&
            !qobject_cast<QRadioButton*>(button) && !button->objectName().startsWith("qt_"))
            commands << button;
    }
    return commands;
}

void WindowWalk::walkAt(QWidget* window, int depth) {
    if (!window || depth > DeepestWindow || isQtDialog(window) ||
        visited_.contains(window->metaObject()->className()))
        return;
    // Marked before any command runs, so a command that opens this class again does not start a
    // second walk of it.
    visited_.insert(window->metaObject()->className());
    reached_ << window->metaObject()->className();
    onWindow_(*window);
    // Walks nest, so the outer depth is kept and put back at the end; windows opened meanwhile
    // count from this one.
    const int outer = depth_;
    depth_ = depth;
    const QPointer<QWidget> alive(window);
    if (const auto step = steps.constFind(window->metaObject()->className()); step != steps.constEnd())
        perform([&] { (*step)(*window); });
    // Gathered after the prepared step, so commands it added are included. Running one command can
    // delete others or the window itself, hence the guarded pointers.
    QList<QPointer<QObject>> commands;
    if (alive) {
        for (QObject* command : commandsOf(window))
            commands << command;
    }
    for (const QPointer<QObject>& command : commands) {
        if (!alive)
            break;
        if (command)
            run(command);
    }
    depth_ = outer;
}

void WindowWalk::run(QObject* command) {
    if (opensMenu(command) || skipped.contains(command->objectName()))
        return;
    if (auto* action = qobject_cast<QAction*>(command)) {
        if (action->isEnabled())
            perform([action] { action->trigger(); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(command)) {
        if (button->isEnabled())
            perform([button] { button->click(); });
    }
}

void WindowWalk::perform(const std::function<void()>& step) {
    // Windows already present are not taken for ones this step opened, and are neither walked nor
    // closed here.
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    step();
    QApplication::processEvents();
    closePopups();
    for (QWidget* opened : QApplication::topLevelWidgets()) {
        if (before.contains(opened) || !opened->isVisible() || opened->windowType() == Qt::Popup)
            continue;
        // The walk may delete the window, so it is closed only if it still exists.
        const QPointer<QWidget> window(opened);
        walkAt(window, depth_ + 1);
        if (window)
            window->close();
    }
}
