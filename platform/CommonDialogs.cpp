/*
 * Wraps the file, colour and font choices in objects that keep their settings and last result
 * between runs. Execute hands the current value to the dialog as its start, and returns true after
 * storing the new one. When the user cancels, it returns false and the earlier value stays.
 */
#include "platform/CommonDialogs.h"

#include "platform/Dialogs.h"
#include "platform/FontChooser.h"

#include <QFileInfo>
#include <QRegularExpression>

TOpenDialog::TOpenDialog(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

QString TOpenDialog::qtFilter(const QString& filter) {
    // A description that names its masks ("所有文件(*.*)") shows them once, as the masks are.
    static const QRegularExpression namedMasks(R"(\s*\([^()]*\*[^()]*\)$)");
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Descriptions and masks come in pairs, and a last description without masks is dropped.
    // "Images(*.bmp)|*.bmp;*.jpg" becomes "Images (*.bmp *.jpg)", with the spaces between masks
    // that Qt expects.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = QString(parts[i + 1]).replace(';', ' ');
        entries << QString(parts[i]).remove(namedMasks) + " (" + masks + ')';
    }
    return entries.join(";;");
}

// An empty name means the dialog was cancelled, so the earlier file name is kept.
bool TOpenDialog::accept(const QString& chosen) {
    if (chosen.isEmpty())
        return false;
    fileName_ = chosen;
    return true;
}

bool TOpenDialog::Execute() {
    return accept(Dialogs::OpenFile(Title(), qtFilter(Filter()), FileName()));
}

bool TSaveDialog::Execute() {
    QString chosen = Dialogs::SaveFile(Title(), qtFilter(Filter()), FileName());
    QString extension = DefaultExt(); // "bmp", ".bmp" or "*.bmp"
    extension.remove('*');
    if (extension.startsWith('.'))
        extension.remove(0, 1);
    // The check for an empty choice must come first, or a cancelled dialog would yield ".bmp" and
    // pass as a file name. "plan" becomes "plan.bmp", while "plan.txt" keeps its own suffix.
    if (!chosen.isEmpty() && !extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += '.' + extension;
    return accept(chosen);
}

TColorDialog::TColorDialog(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

bool TColorDialog::Execute() {
    QColor color = Colors::toQColor(color_);
    if (!Dialogs::SelectColor(color))
        return false;
    color_ = Colors::fromQColor(color);
    return true;
}

TFontDialog::TFontDialog(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
}

bool TFontDialog::Execute() {
    QFont start(font_.Name());
    // QFont refuses point sizes of zero or below, hence the lower limit of 1.
    start.setPointSize(qMax(1, font_.Size()));
    start.setBold(font_.hasStyle(fsBold));
    start.setItalic(font_.hasStyle(fsItalic));
    start.setUnderline(font_.hasStyle(fsUnderline));
    start.setStrikeOut(font_.hasStyle(fsStrikeOut));
    FontChooser dialog(start);
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.currentFont();
    if (!chosen.family().isEmpty())
        font_.SetName(chosen.family());
    // A size left as it was keeps its pixel height.
    if (chosen.pointSize() != start.pointSize())
        font_.SetSize(chosen.pointSize());
    // Built up from nothing, so a style the user switched off is cleared too. The fs constants are
    // bit positions, not masks.
    TFontStyles style = 0;
    if (chosen.bold())
        style |= 1u << fsBold;
    if (chosen.italic())
        style |= 1u << fsItalic;
    if (chosen.underline())
        style |= 1u << fsUnderline;
    if (chosen.strikeOut())
        style |= 1u << fsStrikeOut;
    font_.SetStyle(style);
    return true;
}
