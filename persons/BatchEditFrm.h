#pragma once

#include "persondata/BatchEditModes.h"

#include <QDialog>
#include <QStringList>

class PersonRecordModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TRadioGroup;

// The batch edit dialog ("数据批量修改"): rewrites one person field of every
// record the person window shows from a source field, by one of ten modes.
// The run is one transaction: it is stored whole when it ends, and an error or
// a stop leaves every record as it was.
class TBatchEditFrm : public QDialog {
    Q_OBJECT
public:
    explicit TBatchEditFrm(PersonRecordModel* records, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // source
    QComboBox* cobFCName = nullptr;
    QGroupBox* GroupBox2 = nullptr; // destination
    QComboBox* cobDestFName = nullptr;
    QStringList LstFEName; // the field names of the combos' items
    TRadioGroup* RGEditType = nullptr;
    QGroupBox* GroupBox3 = nullptr; // values
    QLabel* lblFieldStr = nullptr;
    QLineEdit* txtFieldStr = nullptr;
    QLineEdit* txtValueStr = nullptr;
    QLabel* lblInsertPos = nullptr;
    QSpinBox* spInsertPos = nullptr;
    QLabel* lblDelNums = nullptr;
    QSpinBox* spDelNums = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnStop = nullptr;
    QProgressBar* ProgressBar = nullptr;

    BatchEditModes::Settings settings() const;

public slots:
    void RGEditTypeClick();
    void btnOKClick();
    void btnStopClick();
    void reject() override;

private:
    bool checkSettings();
    bool confirmed();
    void setRunning(bool running);
    // Rewrites the records in one transaction; false when it was stopped or failed (and told).
    bool run();
    void refuse(const QString& text, QWidget* focus);

    PersonRecordModel* records_;
    bool running_ = false;
    bool stopRequested_ = false;
};
