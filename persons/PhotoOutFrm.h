#pragma once

#include <QDialog>

class PersonRecordModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The photo export dialog ("相片导出"): asks for the naming field, the folder
// and whether files of the same name are replaced without asking.
class TPhotoOutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPhotoOutFrm(const PersonRecordModel* records, QWidget* parent = nullptr);

    QComboBox* cobFName = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* btnSelPath = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The chosen folder with a separator at the end.
    QString Folder() const;

public slots:
    void btnSelPathClick();
    void btnOKClick();
};
