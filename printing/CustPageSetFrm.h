#pragma once

#include <QDialog>
#include <QSize>
#include <memory>

class QListWidget;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TIniFile;
class TMultilanguage;

// Named papers of the user's own ("自定义纸张"), kept in section Pages of pirvo.ini: PName
// is the comma text of the names, PW<i> and PH<i> the size of the i-th paper in 0.01 cm.
// Every save and deletion goes to the file at once.
class TCustPageSetFrm : public QDialog {
    Q_OBJECT
public:
    // The card's front side in design pixels gives the card-sized paper.
    explicit TCustPageSetFrm(QSize cardPixels, QWidget* parent = nullptr);
    ~TCustPageSetFrm() override;

    // Saves the boxes as the saved paper at a position, or as a new one for -1; false,
    // after saying so, when the name is empty.
    bool SavePaper(int position);
    void btnOKClick();
    void btnDeleteClick();
    void btnSelfPageSizeClick();

    QListWidget* LstPages;
    QLineEdit* txtPName;
    QSpinBox *spPageHeight, *spPageWidth;
    QPushButton *btnSelfPageSize, *btnSave, *btnDelete, *btnOK, *btnCancel;
    TMultilanguage* Multilanguage;

private:
    void LstPagesClick();
    void BoxesChanged();
    // The selected saved paper's position among the saved papers; -1 for the new-paper item.
    int SelectedPaper() const;
    void WriteNames();

    QSize cardPixels_;
    std::unique_ptr<TIniFile> settings_;
};
