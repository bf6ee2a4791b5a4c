#pragma once

#include <QDialog>

class PersonRecordModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TDBGridEh;

// "导出数据": writes the records of the person grid, or its ticked rows, to an
// Excel 97 workbook, a comma-separated file or a plain text file, with the
// columns the user ticks.
class TDataOutFrm : public QDialog {
    Q_OBJECT
public:
    TDataOutFrm(TDBGridEh* grid, PersonRecordModel* dataSet, QWidget* parent = nullptr);

    // The workbook's default name without extension, set by the caller.
    QString DefaultXlsName;

    TDBGridEh* DBGMain = nullptr;
    PersonRecordModel* DataSet = nullptr;
    QGroupBox* GpFields = nullptr;
    QListWidget* ckFields = nullptr;
    QLabel* lbAllSel = nullptr;
    QLabel* lbAllUnSel = nullptr;
    QLabel* lbRvSel = nullptr;
    QGroupBox* GpFormat = nullptr;
    QRadioButton* RBToExcel = nullptr;
    QRadioButton* RBToCSV = nullptr;
    QRadioButton* RBToTxt = nullptr;
    QComboBox* cobTxtOutType = nullptr;
    QCheckBox* ckOnliySeled = nullptr;
    QLabel* lbStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void lbAllSelClick();
    void lbAllUnSelClick();
    void lbRvSelClick();
    void btnOKClick();
    void btnStopClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void setTicks(int mode); // 0 untick, 1 tick, 2 invert
    void updateStart();
    QList<int> tickedColumns() const;
    // The rows to export, in order.
    QList<int> exportRows() const;
    // The values of the ticked columns of the rows until a stop; false when stopped.
    bool collectRows(const QList<int>& columns, QList<QStringList>& rows);
    // Asks for the file; empty when cancelled or in use.
    QString chooseFile(const QString& extension, const QString& filter, const QString& defaultName);
    bool writeFile(const QString& path, const QByteArray& bytes);
    void setBusy(bool busy);
    void exportExcel(const QList<int>& columns);
    void exportText(const QList<int>& columns, bool csv);
    // Asks before a text file that would not keep a value as it is; true to write it.
    bool acceptLosses(const QList<QStringList>& rows, bool plainText, bool linePerRecord);

    bool stopRequested_ = false;
};
