#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// "选择对应字段": picks the source column of one person field.
class TDataInputSelFieldFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDataInputSelFieldFrm(const QStringList& columns, QWidget* parent = nullptr);

    QListWidget* LstFields = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The chosen column; -1 when none.
    int SelectedIndex() const;

public slots:
    // Closes with OK only when a column is selected.
    void btnOKClick();
};
