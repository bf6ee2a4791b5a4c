#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The one entry for each kind of modal interaction. A test installs a hook that
// answers them by script; without a hook the real dialogs are shown.
namespace Dialogs {

// Message box buttons and icons (Windows values) and its results.
enum Buttons { MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4 };
// Which button of the message box is the default: the first unless one of these is given.
enum DefaultButton { MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200 };
enum Icon { MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40 };
enum Result { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct Request {
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Color, Window };
    Kind kind = Kind::Message;
    QString title;
    QString text;                // message text, input prompt
    QString value;               // input default, file name, folder
    QString filter;              // file dialogs
    int flags = 0;               // message box buttons and icon
    QColor color;                // colour dialog start colour
    QWidget* window = nullptr;   // modal window being shown
    QString* fileType = nullptr; // save dialogs: a hook may name the filter entry chosen here
};

struct Answer {
    int result = IDOK;    // message box result; QDialog result code for windows
    bool accepted = true; // false: the user cancelled
    QString text;         // input text, chosen file or folder
    QColor color;
};

using Hook = std::function<Answer(const Request&)>;
// Installs the hook (an empty function removes it).
void setHook(Hook hook);

int MessageBox(const QString& text, const QString& title, int flags = MB_OK);
// Returns false when cancelled; the typed text goes into value.
bool InputQuery(const QString& title, const QString& prompt, QString& value);
QString OpenFile(const QString& title, const QString& filter, const QString& startPath = {});
// A name typed without extension takes the one of the chosen file type (none for "*.*").
QString SaveFile(const QString& title, const QString& filter, const QString& startPath = {});
QString SelectFolder(const QString& title, const QString& startPath = {});
bool SelectColor(QColor& color);
// Shows a window modally and returns its result code.
int ShowModal(QDialog* dialog);

} // namespace Dialogs
