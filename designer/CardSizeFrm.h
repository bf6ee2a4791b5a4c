#pragma once

#include "platform/SizeUnits.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TDsnStage;

// Sets the size of a card: the front and back stages always get the same width and
// height. Each size box keeps its size in pixels and shows it in the chosen unit.
// The boxes react to changes only once the window is shown.
class TCardSizeFrm : public QDialog {
    Q_OBJECT
public:
    // Starts from the front stage's size, with its aspect ratio.
    TCardSizeFrm(TDsnStage* front, TDsnStage* back, QWidget* parent = nullptr);

    // The sizes in pixels the boxes stand for.
    int WidthPixels() const { return widthPixels_; }
    int HeightPixels() const { return heightPixels_; }

    QLabel* Label1;
    QDoubleSpinBox* spWidth;
    QLabel* Label2;
    QDoubleSpinBox* spHeight;
    QLabel* Label3;
    QComboBox* cobUnit;
    QCheckBox* ckSizeable;
    QToolButton* ImgSwap;
    QCheckBox* ckIsSizeCards;
    QPushButton* btnSizeLst;
    QMenu* popmenuSize;
    QPushButton* btnApply;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createSizeMenu();
    void layOut();
    SizeUnits::Unit unit() const;
    int pixelsOf(const QDoubleSpinBox* box) const;
    // Shows a pixel size in the current unit without reacting to it.
    void showPixels(QDoubleSpinBox* box, int pixels);
    void setQuietly(QDoubleSpinBox* box, double value);

    void widthChanged();
    void heightChanged();
    void unitChanged();
    void swapSides();
    void chooseSize(const QString& widthAndHeight);
    void apply();
    void resizeStages();

    TDsnStage* front_;
    TDsnStage* back_;
    int widthPixels_;
    int heightPixels_;
    double ratio_;
    bool reacting_ = false;
};
