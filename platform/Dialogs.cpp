/*
 * Shows message, input, file, folder, colour and custom dialogs behind plain functions. Each one
 * first looks for the shared hook; if one is set, it receives a Request and its Answer takes the
 * place of the real dialog. Otherwise the matching Qt dialog runs, and its outcome is turned into
 * the same kind of result.
 */
#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace Dialogs {

namespace {

Hook& currentHook() {
    // One hook for the whole program, created on first use and empty until setHook() fills it.
    static Hook hook;
    return hook;
}

QMessageBox::Icon iconOf(int flags) {
    // The icon sits in the second hex digit of the flags, apart from the buttons in the lowest
    // one.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void setHook(Hook hook) {
    currentHook() = std::move(hook);
}

int MessageBox(const QString& text, const QString& title, int flags) {
    if (currentHook())
        return currentHook()({Request::Kind::Message, title, text, {}, {}, flags, {}, nullptr, nullptr})
            .result;
    QMessageBox box(iconOf(flags), title, text);
    QList<QMessageBox::StandardButton> buttons;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        buttons = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case MB_YESNOCANCEL:
        buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case MB_YESNO:
        buttons = {QMessageBox::Yes, QMessageBox::No};
        break;
    default:
        buttons = {QMessageBox::Ok};
    }
    for (const QMessageBox::StandardButton button : buttons)
        box.addButton(button);
    // The third hex digit is the zero-based index of the default button: 0x100 with MB_YESNO picks
    // No. An index past the list leaves the choice to Qt.
    const qsizetype defaultIndex = (flags >> 8) & 0xF;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex]);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

// The value serves as the initial text and is overwritten only when the input is accepted.
bool InputQuery(const QString& title, const QString& prompt, QString& value) {
    if (currentHook()) {
        const Answer answer =
            currentHook()({Request::Kind::Input, title, prompt, value, {}, 0, {}, nullptr, nullptr});
        if (answer.accepted)
            value = answer.text;
        return answer.accepted;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

namespace {

// Shared by the three path functions; a cancelled dialog gives an empty string. The chosen filter
// entry comes back through chosenType, from the hook or from Qt's save dialog.
QString askPath(Request::Kind kind, const QString& title, const QString& filter, const QString& start,
                QString* chosenType = nullptr) {
    if (currentHook()) {
        const Answer answer = currentHook()({kind, title, {}, start, filter, 0, {}, nullptr, chosenType});
        return answer.accepted ? answer.text : QString();
    }
    switch (kind) {
    case Request::Kind::OpenFile:
        return QFileDialog::getOpenFileName(nullptr, title, start, filter);
    case Request::Kind::SaveFile:
        return QFileDialog::getSaveFileName(nullptr, title, start, filter, chosenType);
    default:
        return QFileDialog::getExistingDirectory(nullptr, title, start);
    }
}

// The extension of a filter entry's first mask: "bmp" for "Bitmaps (*.bmp *.dib)", none for "*.*".
QString typeExtension(const QString& fileType) {
    // The mask must be followed by a space or the closing bracket, so "(*.tar.gz)" gives nothing,
    // just like "(*.*)".
    static const QRegularExpression firstMask(R"(\(\s*\*\.(\w+)[\s)])");
    return firstMask.match(fileType).captured(1);
}

} // namespace

QString OpenFile(const QString& title, const QString& filter, const QString& startPath) {
    return askPath(Request::Kind::OpenFile, title, filter, startPath);
}

// Adds an extension when the name has none: "photo" saved as "Bitmaps (*.bmp *.dib)" becomes
// "photo.bmp".
QString SaveFile(const QString& title, const QString& filter, const QString& startPath) {
    QString chosenType;
    const QString path = askPath(Request::Kind::SaveFile, title, filter, startPath, &chosenType);
    const QString name = path.trimmed();
    // Cancelled dialogs and names with a suffix go back unchanged.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return path;
    // If no type was reported, the first entry of the filter decides.
    const QString extension = typeExtension(chosenType.isEmpty() ? filter.section(";;", 0, 0) : chosenType);
    return extension.isEmpty() ? path : name + '.' + extension;
}

QString SelectFolder(const QString& title, const QString& startPath) {
    return askPath(Request::Kind::Folder, title, {}, startPath);
}

bool SelectColor(QColor& color) {
    if (currentHook()) {
        const Answer answer =
            currentHook()({Request::Kind::Color, {}, {}, {}, {}, 0, color, nullptr, nullptr});
        if (answer.accepted)
            color = answer.color;
        return answer.accepted;
    }
    const QColor chosen = QColorDialog::getColor(color);
    // QColorDialog returns an invalid colour on cancel, and the caller's colour is then kept.
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

// With a hook the dialog is not executed here; the hook receives the pointer and supplies the
// result code.
int ShowModal(QDialog* dialog) {
    if (currentHook())
        return currentHook()(
                   {Request::Kind::Window, dialog->windowTitle(), {}, {}, {}, 0, {}, dialog, nullptr})
            .result;
    return dialog->exec();
}

} // namespace Dialogs
