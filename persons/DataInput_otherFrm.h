#pragma once

#include "persondata/DataTables.h"
#include "persondata/Workbook.h"

#include <QDialog>
#include <QIcon>
#include <memory>
#include <optional>

class PersonRecordModel;
struct ImportCounts;
struct ImportSource;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TRadioGroup;
struct ImportPreview;

// The import wizard ("数据导入"): a source (a sheet or table of one of the import
// sources it offers, see ImportSources), a preview of its first rows with a tick each (one more item
// stands for the rows after them), the pairing of person fields with source
// columns, and the import, which reads the rows again one at a time. One import
// runs as one transaction: a stop or an answer No to a row error leaves the
// persons as they were.
class TDataInput_otherFrm : public QDialog {
    Q_OBJECT
public:
    enum RowState { NotImported, Imported, Failed };

    TDataInput_otherFrm(PersonRecordModel* dataSet, QWidget* parent = nullptr);
    ~TDataInput_otherFrm() override;

    PersonRecordModel* DataSet = nullptr;
    QStackedWidget* Pages = nullptr;

    // "数据来源类型"
    TRadioGroup* RGFType = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* btnSelFile = nullptr;
    QLabel* lbAccessPwd = nullptr;
    QLineEdit* txtAccessPwd = nullptr;
    QGroupBox* GpSqlServer = nullptr;
    QLineEdit* txtServerName = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtDBName = nullptr;
    QPushButton* btnNext1 = nullptr;
    QPushButton* btnExit = nullptr;

    // "数据显示"
    QComboBox* cobTbName = nullptr;
    QWidget* PnlExcel = nullptr;
    QSpinBox* spTitleRow = nullptr;
    QPushButton* btnOpenXLS = nullptr;
    QTreeWidget* ListView = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnUnSelAll = nullptr;
    QPushButton* btnReSel = nullptr;
    QPushButton* btnPrev2 = nullptr;
    QPushButton* btnNext2 = nullptr;
    QPushButton* BitBtn14 = nullptr;

    // "字段对应"
    QTreeWidget* LstFields = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // 选择字段
    QAction* N2 = nullptr; // 取消对应
    QRadioButton* RBAddNew = nullptr;
    QRadioButton* RBUpdate = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* ckNewWhenNo = nullptr;
    QPushButton* btnSetDefFields = nullptr;
    QPushButton* btnSetFields = nullptr;
    QPushButton* btnPrev3 = nullptr;
    QPushButton* btnInputData = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnExit3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The source columns' captions.
    const QStringList& SourceColumns() const { return columns_; }
    // The state of a source row (from 0): of its preview item, or of the item that stands
    // for the rows after the preview.
    RowState rowState(qint64 row) const;

public slots:
    void RGFTypeClick();
    void btnSelFileClick();
    void btnNext1Click();
    void cobTbNameChange();
    void btnOpenXLSClick();
    void btnSelAllClick();
    void btnUnSelAllClick();
    void btnReSelClick();
    void btnNext2Click();
    void btnSetDefFieldsClick();
    void btnSetFieldsClick();
    void N1Click();
    void N2Click();
    void btnInputDataClick();
    void btnStopClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSourcePage();
    QWidget* buildPreviewPage();
    QWidget* buildMappingPage();
    void showPage(int page);
    const ImportSource& chosenSource() const;
    bool openSource();
    void showPreview(const ImportPreview& preview);
    // The rows of the table or sheet shown, from its start; null when none is shown.
    std::unique_ptr<TableRows> openShownRows() const;
    QTreeWidgetItem* itemOfRow(qint64 row) const;
    // The file or server the rows come from, as the user chose it.
    QString sourceName() const;
    void setTicks(int mode); // 0 untick, 1 tick, 2 invert
    void pair(int field, int column);
    void updateKeyCombos();
    void setImporting(bool importing);
    void setRowState(qint64 row, RowState state);
    void clearRowStates();
    // Runs the import in one transaction; false when it was stopped.
    bool importRows(ImportCounts& counts);

    const QList<const ImportSource*> sources_; // in the order of RGFType's items
    std::unique_ptr<TableSource> source_;
    const Workbook* workbook_ = nullptr; // the source's, when it is a workbook
    // What the preview shows: a sheet (its index and used range) read from its header row, or
    // a table of the source.
    int shownSheet_ = 0;
    std::optional<SheetRange> shownRange_;
    int shownHeader_ = 0;
    QString shownTable_;
    QStringList columns_;
    int previewRows_ = 0;
    bool moreRows_ = false; // the last item stands for the rows after the preview
    QIcon stateIcons_[3];
    bool modeClicked_ = false;
    bool stopRequested_ = false;
};
