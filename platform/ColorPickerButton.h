#pragma once

#include "platform/Colors.h"

#include <QToolButton>

class QMenu;

// A colour drop-down button: a face showing the colour, a palette of cells, an
// entry that raises DefaultSelect (the program's own colour dialog) and an entry
// for the system's colour choice.
class TColorPickerButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString DefaultText READ DefaultText WRITE SetDefaultText)
    Q_PROPERTY(QString CustomText READ CustomText WRITE SetCustomText)
public:
    explicit TColorPickerButton(QWidget* parent = nullptr, const QString& name = {});

    TColor SelectionColor() const { return color_; }
    // Repaints and raises Change when the colour differs.
    void SetSelectionColor(TColor color);
    QString DefaultText() const;
    // An empty text hides the entry.
    void SetDefaultText(const QString& text);
    QString CustomText() const;
    void SetCustomText(const QString& text);
    // The entries named as the element dialogs name them ("自定义颜色", "更多颜色...").
    void UseColourTexts();
    // Closes the drop-down when it is open.
    void CloseUp();
    // The palette cells, in the order they are shown.
    static const QList<TColor>& Palette();
    // Picks a palette cell as a click on it would.
    void PickCell(int index);

signals:
    void Change();
    void DefaultSelect();

private:
    void paintSwatch();
    void chooseMore();

    TColor color_ = Colors::clBlack;
    QMenu* dropDown_;
    QAction* defaultItem_;
    QAction* customItem_;
};
