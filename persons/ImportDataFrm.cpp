/*
 * Appends person records from an Excel sheet or a comma-separated file, pairing source columns
 * with person fields by position. The constructor builds one tab for each offered source, and
 * btnOKClick uses the current tab to pick importExcel or importText. Both wrap their source in a
 * callback that yields one row per call; appendRows runs the import, reports the outcome and
 * closes the dialog. A workbook is read by btnSelFileClick, which must succeed before importExcel
 * can go on, while a text file is opened only at import.
 */
#include "persons/ImportDataFrm.h"

#include "persondata/CommaFileRows.h"
#include "persondata/DataTables.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/ImportSources.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonImport.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/Workbook.h"
#include "persons/ImportMessages.h"
#include "persons/SourceFileDialog.h"
#include "platform/Application.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

// The rows of a sheet as the import takes them, asked for in order: the texts of the columns from
// the first of its used range on, as UTF-8, read as the sheet streams.
class SheetTexts {
public:
    // Keeps a reference to the workbook, which must outlive this object. No used cell may lie left
    // of firstColumn, since read() subtracts it to get an index.
    SheetTexts(const Workbook& workbook, int sheet, int firstColumn)
        : workbook_(workbook), sheet_(sheet), firstColumn_(firstColumn) {}

    // Fills `cells` with the texts of the row, `columns` of them, empty where the row has no cell.
    // Throws DataTableError when the sheet cannot be read.
    void read(int row, int columns, PersonImport::Utf8Cells& cells) {
        // The stream only goes forward, so rows must be asked for in ascending order. The used row
        // read last is kept for later calls: with used rows 0 and 3, read(1) moves on to 3 and
        // gives blanks, read(2) gives blanks without reading on, and read(3) gives the cells.
        try {
            if (!used_)
                used_ = workbook_.usedRows(sheet_);
            while (usedRow_ < row) {
                // At the end of the sheet INT_MAX lies above the rows asked for, so the loop isn't
                // entered again and the remaining rows come out blank.
                if (!used_->nextUtf8(usedRow_, usedCells_))
                    usedRow_ = INT_MAX;
            }
        } catch (const WorkbookError& error) {
            // appendRows catches DataTableError but not WorkbookError, so the error has to change
            // its type to be reported there.
            throw DataTableError(error.what());
        }
        // Sized and emptied for each row, so a gap in the sheet gives `columns` empty texts and
        // nothing from the row before.
        cells.assign(size_t(columns), {});
        if (usedRow_ != row)
            return;
        for (qsizetype i = 0; i < usedCells_.size(); ++i) {
            // With a first column of 2, a cell in sheet column 5 goes to index 3; cells at index
            // `columns` or beyond are dropped.
            const int column = usedCells_.column(i) - firstColumn_;
            if (column < columns)
                cells[size_t(column)] = usedCells_.text(i);
        }
    }

private:
    const Workbook& workbook_;
    const int sheet_;
    const int firstColumn_;
    std::unique_ptr<UsedRows> used_;
    int usedRow_ = -1; // the used row read last, with its cells
    Utf8Row usedCells_;
};

void warn(const QString& text, int icon) {
    Dialogs::MessageBox(text, WarningTitle(), icon);
}

// A workbook that cannot be read: the file, what to do, and why it cannot be read.
void warnUnreadable(const QString& path, const WorkbookError& error) {
    // The reason is added after arg(), so a percent sign in it can't be taken for a place marker.
    warn(GetLangStr("WorkbookUnreadable",
                    QStringLiteral("无法读取文件“%1”：它已损坏、不是Excel工作簿，或正被其他程序使用。"
                                   "请关闭使用它的程序，或另选一个文件。"))
                 .arg(QDir::toNativeSeparators(path)) +
             "\n\n" + QString::fromUtf8(error.what()),
         Dialogs::MB_ICONINFORMATION);
}

} // namespace

TImportDataFrm::TImportDataFrm(PersonRecordModel* dataSet, QWidget* parent)
    : QDialog(parent), DataSet(dataSet) {
    setObjectName(QStringLiteral("ImportDataFrm"));
    setWindowTitle(QStringLiteral("导入数据"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // pageSources_ grows in step with the tabs, because btnOKClick finds the source by the current
    // tab's index; a tab added without an entry would break that match.
    for (const ImportSource* source : ImportSources::OfferedBy(ImportWindow::Simple)) {
        PageControl1->addTab(source->sheets ? buildSheetPage(*source) : buildTextPage(*source),
                             source->simple->caption);
        pageSources_ << source;
    }

    pnlStatus = named(new QLabel(QStringLiteral("数据操作中，请稍候.........."), this), "pnlStatus");
    pnlStatus->hide();
    btnOK = DialogParts::makeButton(this, "btnOK", QStringLiteral("确定(&O)"));
    btnCancel = DialogParts::makeButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    connect(btnOK, &QPushButton::clicked, this, &TImportDataFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlStatus);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    resize(420, 220);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

QWidget* TImportDataFrm::buildSheetPage(const ImportSource& source) {
    // btnSelFileClick reads this pointer later, so the source object must live as long as the
    // dialog.
    sheetSource_ = &source;
    auto* excel = named(new QWidget(PageControl1), "TabSheet1");
    txtFileName = named(new QLineEdit(excel), "txtFileName");
    txtFileName->setReadOnly(true);
    btnSelFile = DialogParts::makeButton(excel, "btnSelFile", QStringLiteral("..."));
    SpRow = named(new QSpinBox(excel), "SpRow");
    spMaxRow = named(new QSpinBox(excel), "spMaxRow");
    for (QSpinBox* spin : {SpRow, spMaxRow})
        spin->setRange(1, 1);
    auto* excelLayout = new QGridLayout(excel);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("请选择Excel文件："), excel), "Label1"), 0, 0, 1,
                           3);
    excelLayout->addWidget(txtFileName, 1, 0, 1, 2);
    excelLayout->addWidget(btnSelFile, 1, 2);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("从第"), excel), "Label2"), 2, 0);
    excelLayout->addWidget(SpRow, 2, 1);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("行开始导入"), excel), "Label3"), 2, 2);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("到第"), excel), "Label4"), 3, 0);
    excelLayout->addWidget(spMaxRow, 3, 1);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("行开始结束"), excel), "Label5"), 3, 2);
    excelLayout->setRowStretch(4, 1);
    connect(btnSelFile, &QPushButton::clicked, this, &TImportDataFrm::btnSelFileClick);
    return excel;
}

QWidget* TImportDataFrm::buildTextPage(const ImportSource& source) {
    textSource_ = &source;
    auto* text = named(new QWidget(PageControl1), "TabSheet2");
    txtCVSFName = named(new QLineEdit(text), "txtCVSFName");
    txtCVSFName->setReadOnly(true);
    btnCVSSel = DialogParts::makeButton(text, "btnCVSSel", QStringLiteral("..."));
    auto* textLayout = new QGridLayout(text);
    textLayout->addWidget(named(new QLabel(QStringLiteral("请选择CVS(逗号分隔文件)："), text), "Label6"), 0,
                          0, 1, 2);
    textLayout->addWidget(txtCVSFName, 1, 0);
    textLayout->addWidget(btnCVSSel, 1, 1);
    textLayout->setRowStretch(2, 1);
    connect(btnCVSSel, &QPushButton::clicked, this, &TImportDataFrm::btnCVSSelClick);
    return text;
}

// Leaves out model column 0, so entry 0 is the field of model column 1.
QStringList TImportDataFrm::targetFields() const {
    QStringList fields;
    for (int column = 1; column < DataSet->columnCount(); ++column)
        fields.append(DataSet->fieldOfColumn(column));
    return fields;
}

void TImportDataFrm::btnSelFileClick() {
    const QString file = ChooseSourceFile(this, *sheetSource_->simple);
    if (file.isEmpty())
        return;
    txtFileName->setText(file);
    // Dropped before the new file is read, so that after a failed read importExcel finds no
    // workbook rather than the previous one.
    workbook_.reset();
    try {
        // Lives inside the try block, so the normal cursor is back before the catch shows its
        // warning.
        const WaitCursor wait;
        Workbook workbook = Workbook::read(file);
        sheetRange_ = workbook.range(workbook.activeSheet());
        workbook_ = std::move(workbook);
        // rowCount is the end of the used rows, counted from the top of the sheet: firstRow 2 and
        // rowCount 10 give 8 rows, offered as 1 to 8. The minimum of 1 keeps the spin boxes' range
        // valid when there are none.
        const int rows = std::max(sheetRange_.rowCount - sheetRange_.firstRow, 1);
        SpRow->setRange(1, rows);
        spMaxRow->setRange(1, rows);
        spMaxRow->setValue(rows);
        // Columns beyond the number of person fields have nothing to go to: 9 used columns and 6
        // fields give 6.
        columnCount_ = std::min(sheetRange_.columnCount(), int(targetFields().size()));
    } catch (const WorkbookError& error) {
        txtFileName->clear();
        warnUnreadable(file, error);
    }
}

void TImportDataFrm::btnCVSSelClick() {
    const QString file = ChooseSourceFile(this, *textSource_->simple);
    if (!file.isEmpty())
        txtCVSFName->setText(file);
}

void TImportDataFrm::btnOKClick() {
    if (pageSources_.at(PageControl1->currentIndex())->sheets)
        importExcel();
    else
        importText();
}

void TImportDataFrm::importExcel() {
    if (!workbook_) {
        warn(GetLangStr(QStringLiteral("SelExcel"), QStringLiteral("请选择Excel文件！")),
             Dialogs::MB_ICONERROR);
        return;
    }
    if (Dialogs::MessageBox(ImportMessages::ConfirmImport(), NoticeTitle(),
                            Dialogs::MB_ICONQUESTION | Dialogs::MB_YESNO) != Dialogs::IDYES)
        return;
    // The chosen rows of the active sheet's used range, each no wider than the grid, read as
    // the sheet streams from the workbook opened when it was chosen.
    const int first = sheetRange_.firstRow + SpRow->value() - 1;
    // Spin box rows count from 1 within the used range; `first` and `end` are sheet rows, with
    // `end` excluded. With firstRow 2 and rowCount 10, rows 3 to 5 give first 4 and end 7, so
    // sheet rows 4, 5 and 6. A start row after the end row gives no rows at all.
    const int end = std::min(sheetRange_.firstRow + spMaxRow->value(), sheetRange_.rowCount);
    const int columns = std::min(sheetRange_.columnCount(), columnCount_);
    SheetTexts texts(*workbook_, workbook_->activeSheet(), sheetRange_.firstColumn);
    int row = first;
    // The lambdas refer to locals of this method, which works because appendRows calls them before
    // it returns.
    appendRows([&](const QList<PersonImport::Pairing>& pairs) {
        return PersonImport::appendUtf8Rows(DataSet->connection(), DataSet->fields(), pairs,
                                            [&](PersonImport::Utf8Cells& cells) {
                                                if (row >= end)
                                                    return false;
                                                // Moves on by one row per call, which gives
                                                // SheetTexts the ascending order it needs.
                                                texts.read(row++, columns, cells);
                                                return true;
                                            });
    });
}

void TImportDataFrm::importText() {
    if (txtCVSFName->text().isEmpty()) {
        warn(GetLangStr(QStringLiteral("SelCVSFile"), QStringLiteral("请选择文件！")), Dialogs::MB_ICONERROR);
        return;
    }
    QFile file(txtCVSFName->text());
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::MessageBox(
            GetLangStr("TextFileUnreadable",
                       QStringLiteral("无法打开文件“%1”。请检查文件是否存在、是否有权读取它。"))
                .arg(QDir::toNativeSeparators(file.fileName())),
            Application::Title(), Dialogs::MB_ICONERROR);
        return;
    }
    // Looks at the file before any row is read, so that one that isn't text and one that is empty
    // each get their own message. CommaFileRows then takes the same survey along with the open
    // file.
    const CommaFileRows::Survey survey = CommaFileRows::survey(file);
    if (!survey.text) {
        Dialogs::MessageBox(ImportMessages::NotTextFile(QDir::toNativeSeparators(file.fileName())),
                            Application::Title(), Dialogs::MB_ICONERROR);
        return;
    }
    if (survey.empty) {
        Dialogs::MessageBox(ImportMessages::EmptyFile(QDir::toNativeSeparators(file.fileName())),
                            Application::Title(), Dialogs::MB_ICONWARNING);
        return;
    }
    CommaFileRows rows(file, survey);
    appendRows([&](const QList<PersonImport::Pairing>& pairs) {
        return PersonImport::appendRows(DataSet->connection(), DataSet->fields(), pairs,
                                        [&](QStringList& cells) { return rows.next(cells); });
    });
}

void TImportDataFrm::appendRows(
    const std::function<ImportCounts(const QList<PersonImport::Pairing>& pairs)>& append) {
    const QStringList fields = targetFields();
    QList<PersonImport::Pairing> pairs;
    // Headings are not compared: source column 0 goes to the field of model column 1, source
    // column 1 to that of column 2, and so on.
    for (int column = 0; column < fields.size(); ++column)
        pairs.append({fields[column], column});
    QString report;
    {
        const WaitCursor wait;
        pnlStatus->show();
        // show() alone would wait for the event loop to paint the label; repaint() draws it at
        // once, before append takes over the thread.
        repaint();
        try {
            const ImportCounts counts = append(pairs);
            report = GetLangStr("ImportAdded", QStringLiteral("成功：%1，失败：%2"))
                         .arg(counts.added)
                         .arg(counts.rejected);
        } catch (const DatabaseError& error) {
            report = GetLangStr("ImportFailed", QStringLiteral("导入出错，数据没有改变：")) +
                     DatabaseErrorText(error);
        } catch (const DataTableError& error) {
            report = GetLangStr("ImportFailed", QStringLiteral("导入出错，数据没有改变：")) +
                     QDir::toNativeSeparators(txtFileName->text()) + '\n' + QString::fromUtf8(error.what());
        }
        pnlStatus->hide();
    }
    // Reached after success and after a caught error alike, with the wait cursor already gone; the
    // dialog closes in both cases.
    Dialogs::MessageBox(report, Application::Title(), Dialogs::MB_OK);
    accept();
}
