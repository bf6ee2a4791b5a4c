#pragma once

#include "persondata/PersonImport.h"
#include "persondata/Workbook.h"

#include <QDialog>
#include <functional>
#include <optional>

struct ImportSource;
class PersonRecordModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// "导入数据": appends the rows of a worksheet or the lines of a comma-separated
// file to the person table, source column k into the grid's person column k. It has a
// page for each import source it offers (see ImportSources): a sheet's page chooses its
// rows, a text file's page the file alone.
// One import runs as one transaction; rows whose values do not fit are left
// out, counted and reported.
class TImportDataFrm : public QDialog {
    Q_OBJECT
public:
    TImportDataFrm(PersonRecordModel* dataSet, QWidget* parent = nullptr);

    PersonRecordModel* DataSet = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* btnSelFile = nullptr;
    QSpinBox* SpRow = nullptr;
    QSpinBox* spMaxRow = nullptr;
    QLineEdit* txtCVSFName = nullptr;
    QPushButton* btnCVSSel = nullptr;
    QLabel* pnlStatus = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void btnSelFileClick();
    void btnCVSSelClick();
    void btnOKClick();

private:
    QWidget* buildSheetPage(const ImportSource& source);
    QWidget* buildTextPage(const ImportSource& source);
    void importExcel();
    void importText();
    // Appends rows in one transaction, as `append` does with the pairs of source columns and
    // person fields, and tells the user what was written.
    void appendRows(const std::function<ImportCounts(const QList<PersonImport::Pairing>& pairs)>& append);
    QStringList targetFields() const;

    QList<const ImportSource*> pageSources_; // in the order of the pages
    const ImportSource* sheetSource_ = nullptr;
    const ImportSource* textSource_ = nullptr;
    int columnCount_ = 0;
    // The chosen workbook, open since it was chosen, and the used range of its active sheet.
    std::optional<Workbook> workbook_;
    SheetRange sheetRange_;
};
