/*
 * Keeps the application's title, input hook and hint handler in one shared state, and feeds the
 * last two from an event filter on the application object. The filter is installed when a hook or
 * handler is set, so QCoreApplication must exist by then. A hook that sets its flag stops the
 * event from going further.
 */
#include "platform/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <QWindow>

namespace Application {

namespace {

struct State {
    QString title = QStringLiteral("Brevolant");
    MessageHook onMessage;
    HintHandler onHint;
    QString hint;
};

State& state() {
    static State s;
    return s;
}

bool isInputEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Input reaches a top-level window first, before it is handed to the focus or
// mouse widget: that is where the hook looks at it. Status tips carry the hints.
class EventTap : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        State& s = state();
        // Only input from the window system counts, and only at the QWindow, so the hook does not
        // see the same event again at the widgets.
        if (s.onMessage && event->spontaneous() && isInputEvent(event) && watched->isWindowType()) {
            bool handled = false;
            s.onMessage(event, handled);
            return handled;
        }
        if (s.onHint && event->type() == QEvent::StatusTip) {
            // Stored before the call, so that Hint() already returns the new text inside the
            // handler.
            s.hint = static_cast<QStatusTipEvent*>(event)->tip();
            s.onHint(s.hint);
            return true;
        }
        return false;
    }
};

void ensureTap() {
    // The application owns the filter and deletes it; QPointer then turns null, so no dangling
    // pointer is left.
    static QPointer<EventTap> tap;
    if (!tap && QCoreApplication::instance()) {
        tap = new EventTap;
        tap->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tap);
    }
}

} // namespace

QString Title() {
    return state().title;
}

void SetTitle(const QString& title) {
    state().title = title;
}

void SetOnMessage(MessageHook hook) {
    state().onMessage = std::move(hook);
    ensureTap();
}

void SetOnHint(HintHandler handler) {
    state().onHint = std::move(handler);
    ensureTap();
}

QString Hint() {
    return state().hint;
}

} // namespace Application
