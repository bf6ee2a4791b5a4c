#pragma once

#include <QString>
#include <functional>

class QEvent;

// The application object's title, message hook and hint handler.
namespace Application {

// The program's title (captions of its message boxes).
QString Title();
void SetTitle(const QString& title);

// Sees every input event the window system delivers to one of the program's
// windows, before the window handles it; setting handled stops the event.
using MessageHook = std::function<void(QEvent* event, bool& handled)>;
// Installs the hook; an empty function takes it off.
void SetOnMessage(MessageHook hook);

// Receives the whole hint of the control or menu item under the mouse, and an
// empty text when the mouse leaves it.
using HintHandler = std::function<void(const QString& hint)>;
void SetOnHint(HintHandler handler);
// The hint last passed to the handler.
QString Hint();

} // namespace Application
