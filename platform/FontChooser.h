#pragma once

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The font dialog. Its family list offers the families cards name (the Windows names of the
// font substitution table, each shown in the face that draws it) before the installed ones,
// and the family the dialog opened with even when nothing stands in for it; a family typed
// or left as it was is taken as it stands. Sizes are in points.
class FontChooser : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const QFont& font, QWidget* parent = nullptr);

    // The font as chosen: its family as listed or typed, point size, bold, italic, underline
    // and strike-out.
    QFont currentFont() const;
    void setCurrentFont(const QFont& font);

    QLineEdit* familyEdit;
    QListWidget* familyList;
    QListWidget* styleList;
    QLineEdit* sizeEdit;
    QListWidget* sizeList;
    QCheckBox* strikeOut;
    QCheckBox* underline;
    QLabel* sample;

private:
    void selectFamily(const QString& family);
    void selectSize(int points);
    void showSample();
};
