#pragma once

#include "platform/RadioGroup.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TBindingValues;
struct TElementPicture;
class TFreeCardPanel;
class TGraphicControl;
class TMultilanguage;
class TPrintFreeFrm;

// The free layout's card editor ("资料编辑"): one position's size and place in millimetres,
// its visibility, the values and pictures of its elements, typed or loaded from a person
// record, each element's property dialog, and replacing the position's card by another
// card file. It works on the side the free layout shows; every change is made at once.
class TEditFrm : public QDialog {
    Q_OBJECT
public:
    explicit TEditFrm(TPrintFreeFrm& layout);
    ~TEditFrm() override;

    // Chooses a position by its index (0-based) and refills the boxes and the list.
    void SetPosition(int index);
    int Position() const;
    TFreeCardPanel* CurrentPanel() const;
    // The element of the selected row, or null.
    TGraphicControl* SelectedElement() const;
    void SelectRow(int row);

    // Millimetres with one decimal at a fixed 3.78 pixels per millimetre, and back.
    static double MillimetresOf(int pixels);
    static int PixelsOfMillimetres(double millimetres);

    void RGCardNoClick();
    void ckVisibleClick();
    void lstCompsChange();
    // Enter in the value box: the selected element takes the typed value.
    void ApplyValue();
    void btnClearPhotoClick();
    void btnEditPhotoClick();
    // Loads the record chosen in the person window.
    void btnLoadDataClick();
    // Loads a record by its order number, typed in an input box.
    void XPButton1Click();
    // Fills the position's bound elements from the record with this order number.
    void LoadRecord(int orderBh);
    void btnPropertyClick();
    void btnModifyClick();
    // Replaces the position's card by the card file; false when the file was not taken.
    bool ReplaceCard(const QString& fileName);

    TRadioGroup* RGCardNo = nullptr;
    QDoubleSpinBox *spHeight, *spWidth, *spLeft, *spTop;
    QCheckBox* ckVisible;
    QLabel* pnlCardNo;
    QTreeWidget* lstComps;
    QLabel* imgPhoto;
    QPushButton *btnClearPhoto, *btnEditPhoto;
    QLabel* lbValue;
    QLineEdit* txtValue;
    QPushButton *XPButton1, *btnLoadData, *btnProperty, *btnModify, *XPButton2;
    TMultilanguage* Multilanguage;

    // False while the boxes and the list are refilled.
    bool Ready = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void sizeChanged();
    void fillList();
    void showPhoto(const QImage& image);
    // Fills the panel's elements from a loaded record, row by row.
    void loadInto(TBindingValues& record);
    void loadPicture(TGraphicControl& element, const TElementPicture& picture, const QString& key,
                     TBindingValues& record);

    TPrintFreeFrm& layout_;
};

// The card editor while it is open.
extern TEditFrm* EditFrm;
