#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidgetItem;
class TCardFieldsFrm;
class TLabeledEdit;

// Edits one row of the field editor ("字段编辑"): a new field's name and length,
// or a listed field's name (its length only while it is not saved).
class TCardFieldsEditFrm : public QDialog {
    Q_OBJECT
public:
    // A new field when row is null, else that row of the editor's list.
    TCardFieldsEditFrm(TCardFieldsFrm* fields, QTreeWidgetItem* row, QWidget* parent = nullptr);

    bool IsNewField() const { return row_ == nullptr; }

    TLabeledEdit* txtFName = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* spLen = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnExit = nullptr;

public slots:
    void btnOKClick();

private:
    TCardFieldsFrm* fields_;
    QTreeWidgetItem* row_;
};
