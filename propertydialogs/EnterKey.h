#pragma once

class QWidget;

// The main window turns Enter into Tab; multi-line boxes need Enter for new lines.
namespace EnterKey {

// Takes the application's message hook off while the box has the focus and puts
// the main window's Enter-as-Tab hook back when the focus leaves it.
void KeepInBox(QWidget* box);

// Takes the hook off for the holder's lifetime.
class TabSwitchedOff {
public:
    TabSwitchedOff();
    ~TabSwitchedOff();
    TabSwitchedOff(const TabSwitchedOff&) = delete;
    TabSwitchedOff& operator=(const TabSwitchedOff&) = delete;
};

} // namespace EnterKey
