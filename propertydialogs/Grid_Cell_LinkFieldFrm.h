#pragma once

#include <QDialog>

class QComboBox;

// Binds a table cell or column to a person field or pseudo-field.
class TGrid_Cell_LinkFieldFrm : public QDialog {
    Q_OBJECT
public:
    // Starts from the present binding key.
    TGrid_Cell_LinkFieldFrm(QWidget* owner, const QString& key);
    // The key chosen (unchanged by the separator item).
    QString Key() const { return key_; }
    QString ItemText() const;

    QComboBox* cobFields;

private:
    void cobFieldsChange(int index);

    QString key_;
};
