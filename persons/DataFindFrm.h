#pragma once

#include "persondata/PersonRecordModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The find dialog ("数据查找"): one field of the record query and a key value or
// a range. OK leaves the condition in DialogResultText, with "?" for each value
// and the typed values in DialogResultParams; the field names come only from
// the record query, never from typed text.
class TDataFindFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDataFindFrm(QWidget* parent = nullptr);

    // The record query's fields; cobFieldName lists them from the second on.
    QList<PersonRecordModel::QueryField> DataSet;

    QLabel* Label1 = nullptr;
    QComboBox* cobFieldName = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtBeginValue = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtEndValue = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The value kind of the chosen field, as in the combo's tag.
    int FieldTag() const { return tag_; }

public slots:
    void cobFieldNameChange();
    void btnOKClick();
    void btnAllClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOK();
    // The key value without leading and trailing blanks (typed inner blanks stay).
    QString keyValue() const;
    // The typed value of an edit box, or nothing after telling the user.
    std::optional<QVariant> checkedValue(QLineEdit* edit, const QString& text);

    int tag_ = 0;
    bool activated_ = false;
};
