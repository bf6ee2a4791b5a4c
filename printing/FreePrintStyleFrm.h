#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TIniFile;

// The layout styles of the free layout in "FreeStyle.ini": named places of the card
// positions, numbered 1 ... nCount in sections "Style" + number.
namespace FreeStyles {

QString FileName();

struct Style {
    int section = 0;
    QString name;
};
// The styles with a name, in their order.
QList<Style> List(const TIniFile& file);
// Writes the places of positions 1 ... count (none for a position that does not exist)
// into a style's section, or into a new last one when the section is 0, in one save of the
// file; false (the file left as it was) when it cannot be saved.
bool Save(TIniFile& file, int section, const QString& name, const QList<std::optional<QPoint>>& places);
// The saved places of positions 1 ... FCount; a coordinate below 0 or missing reads as -1.
QList<QPoint> Load(const TIniFile& file, int section);
// Removes a style: the last style takes its section, and the last section goes; in one save.
bool Delete(TIniFile& file, int section);

} // namespace FreeStyles

// The style list ("排版样式列表"): picks a saved style to load, names one to save, or
// deletes one. Its texts are fixed Simplified Chinese texts.
class TFreePrintStyleFrm : public QDialog {
    Q_OBJECT
public:
    // With the name box for saving, without it for loading.
    TFreePrintStyleFrm(bool saving, QWidget* parent = nullptr);
    ~TFreePrintStyleFrm() override;

    // The section of the chosen style, 0 when none (a new name when saving).
    int ChosenSection() const;
    QString TypedName() const;

    void btnSaveClick();
    void btnDelClick();

    QListWidget* LstStyle;
    QGroupBox* gpFName;
    QLineEdit* txtName;
    QPushButton *btnSave, *btnDel, *btnclose;

private:
    void fillList();

    QList<int> sections_; // the section of each list item
};

// The style list while it is open.
extern TFreePrintStyleFrm* FreePrintStyleFrm;
