#pragma once

#include <QDialog>

class PersonRecordModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TRadioGroup;

// The numbering dialog ("字段自动编号"): writes a run of numbers such as A0042
// into one shown person field, record after record from the first, the current
// or the last record, appending records when they run out and skipping numbers
// that end with (or hold) a forbidden digit string.
class TPersonAutoBhFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPersonAutoBhFrm(PersonRecordModel* records, int currentRow, QWidget* parent = nullptr);

    QComboBox* cobFName = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QSpinBox* spBeginBh = nullptr;
    QSpinBox* spLength = nullptr;
    QSpinBox* spEndBh = nullptr;
    TRadioGroup* RGPos = nullptr;
    QLineEdit* txtNoNum = nullptr;
    QRadioButton* RbLast = nullptr;
    QRadioButton* RBAll = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void btnOKClick();

private:
    int startRow() const;

    PersonRecordModel* records_;
    int currentRow_;
};
