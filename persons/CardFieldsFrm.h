#pragma once

#include "persondata/FieldDefinitions.h"

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The field editor ("字段属性设置"): display names, order, hidden flags, new and
// removed fields of the current person database. Nothing is written until
// "保存(&S)", which writes the whole list in one transaction and closes with OK.
class TCardFieldsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCardFieldsFrm(QWidget* parent = nullptr);

    // Columns of lvFields: the hidden check box, the name, the field name, the width.
    enum Column { HiddenColumn, NameColumn, FieldColumn, WidthColumn };

    QTreeWidget* lvFields = nullptr;
    QStringList lstOldFields; // the field names as loaded
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnAddNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnSave = nullptr;
    QGroupBox* GroupBox1 = nullptr;

    // The list as rows of the dictionary.
    QList<FieldDefinitions::Row> rows() const;
    // Whether a row of the list has this name, compared without regard to case.
    bool hasName(const QString& name) const;
    // Appends a new field's row, selected.
    void addRow(const QString& name, int size);

public slots:
    void btnPrevClick();
    void btnNextClick();
    void btnAddNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSaveClick();

private:
    void loadFields();
    QTreeWidgetItem* makeRow(const FieldDefinitions::Row& row);
    void moveSelected(int step);
};
