/*
 * Switches the application's message hook between none and the main window's handler, either on a
 * box's focus events or over a holder's lifetime; nothing counts overlapping uses, so the last
 * call decides the hook.
 */
#include "propertydialogs/EnterKey.h"

#include "designer/MainFrm.h"
#include "platform/Application.h"

#include <QEvent>
#include <QWidget>

namespace EnterKey {

namespace {

void switchOff() {
    Application::SetOnMessage({});
}

void switchOn() {
    Application::SetOnMessage(&TMainFrm::EnterAsTab);
}

class FocusWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            switchOff();
        else if (event->type() == QEvent::FocusOut)
            switchOn();
        return false;
    }
};

} // namespace

void KeepInBox(QWidget* box) {
    // The box is the filter's parent, so the filter is deleted with it.
    box->installEventFilter(new FocusWatch(box));
}

TabSwitchedOff::TabSwitchedOff() {
    switchOff();
}

TabSwitchedOff::~TabSwitchedOff() {
    switchOn();
}

} // namespace EnterKey
