#pragma once

#include "printing/RecordSelection.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TMultilanguage;

// A field the query builder offers.
struct TQueryField {
    QString name;  // the column
    QString label; // what the user reads
    TFieldKind kind = TFieldKind::Text;
};

// The query builder ("组合查询"): conditions on fields joined by "和" (and) or "或" (or).
class TQueryMutilFrm : public QDialog {
    Q_OBJECT
public:
    explicit TQueryMutilFrm(QWidget* parent = nullptr);

    // The fields offered; fields of other kinds are left out.
    void SetFields(const QList<TQueryField>& fields);
    // The entries built, conditions and joiners in order.
    const QList<TQueryEntry>& Entries() const { return entries_; }

    void cobFNameChange();
    void btnAddClick();
    void btnClearClick();
    void btnAllClick();
    void btnOKClick();

    QComboBox *cobFName, *cobOp, *cobValue;
    QLineEdit* txtValue;
    QDateEdit* dtpValue;
    QPushButton *btnAdd, *btnClear, *btnAll, *btnOK, *btnCancel;
    QGroupBox* pnlAnd_Or;
    QRadioButton *RBAnd, *RBOr;
    QListWidget* ListBox1;
    TMultilanguage* Multilanguage;

private:
    const TQueryField* currentField() const;
    void append(const TQueryEntry& entry);

    QList<TQueryField> fields_;
    QList<TQueryEntry> entries_; // beside ListBox1, entry for entry
};
