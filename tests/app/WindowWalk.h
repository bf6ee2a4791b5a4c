#pragma once

#include "platform/Dialogs.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

// Reaches every window the program builds from a start window: runs each command of a
// window (its actions and its buttons) and walks each window that command opens, modal
// or not, once per window class. Questions are answered No or Cancel, file and colour
// dialogs cancelled, modal windows walked and then rejected.
class WindowWalk {
public:
    // `window` sees each window reached; `request` each question, message and file dialog.
    WindowWalk(std::function<void(const QWidget& window)> window,
               std::function<void(const Dialogs::Request& request)> request);
    ~WindowWalk();

    void walk(QWidget* window);
    // Runs one command of a window, walking what it opens.
    void run(QObject* command);
    // Takes one step, walking what it opens.
    void perform(const std::function<void()>& step);

    // Steps that a window's own commands cannot take (filling a list, choosing a file or
    // a list item), by window class: taken before its commands, walking what they open.
    QMap<QString, std::function<void(QWidget& window)>> steps;

    // Commands that are never run, by name: those that end the program.
    QStringList skipped = {"AcExit"};
    // The file an open dialog chooses; none when empty.
    QString chosenFile;
    // The class names of the windows reached.
    QStringList reached() const { return reached_; }

private:
    void walkAt(QWidget* window, int depth);
    QList<QObject*> commandsOf(QWidget* window) const;
    Dialogs::Answer answer(const Dialogs::Request& request);

    std::function<void(const QWidget&)> onWindow_;
    std::function<void(const Dialogs::Request&)> onRequest_;
    QSet<QString> visited_;
    QStringList reached_;
    int depth_ = 0;
};
