#pragma once

#include <QDialog>

class PersonRecordModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The batch input dialog ("数据批量输入"): writes one typed value into one person
// field of every loaded record, or of the current record and the ones after it.
class TDataBatchInputFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDataBatchInputFrm(QWidget* parent = nullptr);

    // The record query and its current row, set by the caller.
    PersonRecordModel* DataSet = nullptr;
    int CurrentRow = 0;

    QLabel* Label1 = nullptr;
    QComboBox* cobFieldName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;

    int FieldTag() const { return tag_; }

public slots:
    void cobFieldNameChange();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The field of the chosen item: the person fields start at the record query's third field.
    QString chosenField() const;

    int tag_ = 0;
    bool activated_ = false;
};
