/*
 * Lets the user tick person columns and a format, gathers the chosen records as text and writes
 * them to one file. btnOKClick passes the ticked columns to exportExcel or exportText; both ask
 * for a path first, then lock the dialog with setBusy, gather the values with collectRows and hand
 * finished bytes to writeFile. An item's position in ckFields is used as the model's column number
 * throughout. collectRows lets events through between records, which is how btnStopClick can set
 * stopRequested_ while an export runs.
 */
#include "persons/DataOutFrm.h"

#include "persondata/PersonExport.h"
#include "persondata/PersonRecordModel.h"
#include "persons/PersonMessages.h"
#include "platform/Application.h"
#include "platform/CommonDialogs.h"
#include "platform/DBGridEh.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// QLabel has no clicked signal, so the constructor installs the dialog as event filter on these
// labels and eventFilter acts on the mouse release.
QLabel* makeLink(const char* name, const QString& text, QWidget* parent) {
    auto* label = named(new QLabel(text, parent), name);
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TDataOutFrm::TDataOutFrm(TDBGridEh* grid, PersonRecordModel* dataSet, QWidget* parent)
    : QDialog(parent), DBGMain(grid), DataSet(dataSet) {
    setObjectName(QStringLiteral("DataOutFrm"));
    setWindowTitle(QStringLiteral("导出数据"));

    GpFields = named(new QGroupBox(QStringLiteral("选择导出字段"), this), "GroupBox1");
    ckFields = named(new QListWidget(GpFields), "ckFields");
    // One item for each model column, in model order: tickedColumns returns item positions as
    // column numbers, so skipping or sorting items would export the wrong columns.
    for (int column = 0; column < DataSet->columnCount(); ++column) {
        auto* item = new QListWidgetItem(DataSet->headerData(column, Qt::Horizontal).toString(), ckFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected only once the list is filled: setCheckState can emit itemChanged, and updateStart
    // would then use btnOK, which is still null here.
    connect(ckFields, &QListWidget::itemChanged, this, &TDataOutFrm::updateStart);
    lbAllSel = makeLink("lbAllSel", QStringLiteral("全选"), GpFields);
    lbAllUnSel = makeLink("lbAllUnSel", QStringLiteral("全否"), GpFields);
    lbRvSel = makeLink("lbRvSel", QStringLiteral("反选"), GpFields);
    auto* links = new QHBoxLayout;
    for (QLabel* link : {lbAllSel, lbAllUnSel, lbRvSel}) {
        link->installEventFilter(this);
        links->addWidget(link);
    }
    links->addStretch();
    auto* fieldLayout = new QVBoxLayout(GpFields);
    fieldLayout->addWidget(ckFields);
    fieldLayout->addLayout(links);

    GpFormat = named(new QGroupBox(QStringLiteral("输出格式"), this), "GroupBox2");
    RBToExcel = named(new QRadioButton(QStringLiteral("Excel文件(*.xls)"), GpFormat), "RBToExcel");
    RBToExcel->setChecked(true);
    RBToCSV = named(new QRadioButton(QStringLiteral("逗号分隔文件(*.csv)"), GpFormat), "RBToCSV");
    RBToTxt = named(new QRadioButton(QStringLiteral("文本格式(*.txt)"), GpFormat), "RBToTxt");
    cobTxtOutType = named(new QComboBox(GpFormat), "cobTxtOutType");
    // exportText goes by the index, not the text: index 0 means one line for each record.
    cobTxtOutType->addItems({QStringLiteral("记录分行"), QStringLiteral("记录不分行，用“;”分隔")});
    cobTxtOutType->setCurrentIndex(0);
    cobTxtOutType->setEnabled(false);
    connect(RBToTxt, &QRadioButton::toggled, cobTxtOutType, &QComboBox::setEnabled);
    ckOnliySeled = named(new QCheckBox(QStringLiteral("只导出选择的记录"), GpFormat), "ckOnliySeled");
    auto* formatLayout = new QVBoxLayout(GpFormat);
    for (QWidget* control :
         std::initializer_list<QWidget*>{RBToExcel, RBToCSV, RBToTxt, cobTxtOutType, ckOnliySeled})
        formatLayout->addWidget(control);
    formatLayout->addStretch();

    lbStatus = named(new QLabel(QStringLiteral("数据导出"), this), "lbStatus");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setValue(0);
    btnOK = DialogParts::makeButton(this, "btnOK", QStringLiteral("开始导出"));
    btnOK->setEnabled(false);
    btnStop = DialogParts::makeButton(this, "btnStop", QStringLiteral("停止"));
    btnStop->setEnabled(false);
    btnCancel = DialogParts::makeButton(this, "btnCancel", QStringLiteral("退出(&C)"));
    connect(btnOK, &QPushButton::clicked, this, &TDataOutFrm::btnOKClick);
    connect(btnStop, &QPushButton::clicked, this, &TDataOutFrm::btnStopClick);
    connect(btnCancel, &QPushButton::clicked, this, &TDataOutFrm::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GpFields, 1);
    groups->addWidget(GpFormat);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbStatus);
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnStop, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    resize(520, 400);
    (new TMultilanguage(this))->SetActive(true);
}

bool TDataOutFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lbAllSel)
            lbAllSelClick();
        else if (watched == lbAllUnSel)
            lbAllUnSelClick();
        else if (watched == lbRvSel)
            lbRvSelClick();
    }
    return QDialog::eventFilter(watched, event);
}

// Esc and the window's close button end up here too. setBusy disables btnCancel for the length of
// an export, so its state serves as the busy flag; closing then could end the dialog while
// collectRows is still working on it.
void TDataOutFrm::reject() {
    // No closing while an export runs.
    if (btnCancel->isEnabled())
        QDialog::reject();
}

void TDataOutFrm::setTicks(int mode) {
    for (int row = 0; row < ckFields->count(); ++row) {
        QListWidgetItem* item = ckFields->item(row);
        const bool ticked = mode == 2 ? item->checkState() != Qt::Checked : mode == 1;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    updateStart();
}

void TDataOutFrm::lbAllSelClick() {
    setTicks(1);
}

void TDataOutFrm::lbAllUnSelClick() {
    setTicks(0);
}

void TDataOutFrm::lbRvSelClick() {
    setTicks(2);
}

void TDataOutFrm::updateStart() {
    btnOK->setEnabled(!tickedColumns().isEmpty());
}

// The numbers come out ascending, whatever the order of ticking: ticks on items 4, 0 and 2 give 0,
// 2, 4, and the file has its columns in that order.
QList<int> TDataOutFrm::tickedColumns() const {
    QList<int> columns;
    for (int row = 0; row < ckFields->count(); ++row) {
        if (ckFields->item(row)->checkState() == Qt::Checked)
            columns.append(row);
    }
    return columns;
}

// With ckOnliySeled checked the rows keep the order of the grid's bookmarks, otherwise they run
// from 0 to the model's last row. With no record selected the list is empty.
QList<int> TDataOutFrm::exportRows() const {
    QList<int> rows;
    if (ckOnliySeled->isChecked()) {
        // Bookmarks are record ids, not row numbers; an id for which the model gives a negative
        // row is left out.
        for (qint64 autoId : DBGMain->selectedBookmarks()) {
            if (DataSet->rowOf(autoId) >= 0)
                rows.append(DataSet->rowOf(autoId));
        }
        return rows;
    }
    for (int row = 0; row < DataSet->rowCount(); ++row)
        rows.append(row);
    return rows;
}

// Call setBusy(true) and set the bar's maximum first: the progress goes on from the bar's present
// value, one step per record. On a stop, `rows` already holds the record just read.
bool TDataOutFrm::collectRows(const QList<int>& columns, QList<QStringList>& rows) {
    for (int row : exportRows()) {
        QStringList values;
        for (int column : columns)
            values.append(DataSet->data(DataSet->index(row, column)).toString());
        rows.append(values);
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // Delivers waiting clicks; without it a click on btnStop would not be handled until the
        // loop had ended. The flag is therefore tested right after it.
        QApplication::processEvents();
        if (stopRequested_)
            return false;
    }
    return true;
}

QString TDataOutFrm::chooseFile(const QString& extension, const QString& filter, const QString& defaultName) {
    TSaveDialog dialog(this);
    dialog.SetDefaultExt(extension);
    dialog.SetFilter(filter);
    dialog.SetFileName(defaultName);
    if (!dialog.Execute())
        return {};
    QFile existing(dialog.FileName());
    // Tries the file for writing now, before the records are gathered. ReadWrite keeps the
    // content, where WriteOnly alone would empty it, and exists() comes first because opening
    // would create a missing file. The handle closes on return, before writeFile needs the path.
    if (existing.exists() && !existing.open(QIODevice::ReadWrite)) {
        Dialogs::MessageBox(PersonMessages::FileInUse(), NoticeTitle(), Dialogs::MB_ICONERROR);
        return {};
    }
    return dialog.FileName();
}

bool TDataOutFrm::writeFile(const QString& path, const QByteArray& bytes) {
    QString failure;
    if (SaveFileWhole(path, bytes, &failure))
        return true;
    Dialogs::MessageBox(failure, Application::Title(), Dialogs::MB_ICONERROR);
    return false;
}

// Called with true before and false after an export. Either call clears stopRequested_, so a stop
// in one run can't end the next, and puts the bar back to 0, so a starting value must be set after
// it.
void TDataOutFrm::setBusy(bool busy) {
    for (QWidget* control : std::initializer_list<QWidget*>{GpFields, GpFormat, btnOK, btnCancel})
        control->setEnabled(!busy);
    btnStop->setEnabled(busy);
    stopRequested_ = false;
    ProgressBar1->setValue(0);
}

// Only raises the flag; collectRows notices it after the current record. The next setBusy(true)
// enables the button again.
void TDataOutFrm::btnStopClick() {
    stopRequested_ = true;
    btnStop->setEnabled(false);
}

void TDataOutFrm::exportExcel(const QList<int>& columns) {
    const QString name = DefaultXlsName.isEmpty() ? PersonMessages::Untitled() : DefaultXlsName;
    const QString path =
        chooseFile(QStringLiteral("*.xls"), GetLangStr("XlsFilter", QStringLiteral("Excel文件(*.xls)|*.xls")),
                   name + QStringLiteral(".xls"));
    if (path.isEmpty())
        return;
    setBusy(true);
    const WaitCursor wait;
    // The bar starts at 5 and gains one step per record, so 100 records take it from 5 to 105 of
    // 110; setBusy(false) then clears it.
    ProgressBar1->setMaximum(int(exportRows().size()) + 10);
    QList<PersonExport::Column> header;
    for (int column : columns) {
        const QString field = DataSet->fieldOfColumn(column);
        int width = 70;
        // Takes the grid width of the first column with the same field name, ignoring case, so
        // columns that share a field share its width.
        for (int grid = 0; grid < DataSet->columnCount(); ++grid) {
            if (DataSet->fieldOfColumn(grid).compare(field, Qt::CaseInsensitive) == 0) {
                width = DBGMain->columnWidth(grid);
                break;
            }
        }
        // The second value goes by the model's column number, not by the place among the ticked
        // ones: with only columns 2 and 3 ticked it is false for both.
        header.append({ckFields->item(column)->text(), column == 0, width});
    }
    ProgressBar1->setValue(5);
    QList<QStringList> rows;
    const bool complete = collectRows(columns, rows);
    if (complete) {
        // xlsFile builds the bytes before writeFile is entered, so when it throws out_of_range the
        // chosen file has not been written to.
        try {
            if (writeFile(path, PersonExport::xlsFile(header, rows)))
                Shell::OpenDocument(path);
        } catch (const std::out_of_range&) {
            Dialogs::MessageBox(PersonMessages::TooManyRowsForExcel(), NoticeTitle(), Dialogs::MB_ICONERROR);
        }
    }
    setBusy(false);
}

void TDataOutFrm::exportText(const QList<int>& columns, bool csv) {
    const QString path =
        csv ? chooseFile(QStringLiteral("*.csv"),
                         GetLangStr("CsvFilter", QStringLiteral("逗号分隔文件(*.csv)|*.csv")),
                         PersonMessages::Untitled() + QStringLiteral(".csv"))
            : chooseFile(QStringLiteral("*.txt"),
                         GetLangStr("TxtFilter", QStringLiteral("文本文件(*.txt)|*.txt")),
                         PersonMessages::Untitled() + QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    setBusy(true);
    const WaitCursor wait;
    ProgressBar1->setMaximum(int(exportRows().size()) + (csv ? 5 : 0));
    QList<QStringList> rows;
    collectRows(columns, rows);
    QStringList labels;
    for (int column : columns)
        labels.append(ckFields->item(column)->text());
    const bool linePerRecord = cobTxtOutType->currentIndex() == 0;
    // The check needs the gathered values, and it comes before writing, so an answer No leaves an
    // existing file as it was.
    if (acceptLosses(rows, !csv, linePerRecord)) {
        // Only the csv file gets the column labels; plain text holds the values alone.
        const QByteArray bytes =
            csv ? PersonExport::csvFile(labels, rows) : PersonExport::textFile(rows, linePerRecord);
        if (writeFile(path, bytes))
            Shell::OpenDocument(path);
    }
    setBusy(false);
}

// Asks about one value, and a Yes covers the whole file. loss.row counts from 0 and is negative
// when there is nothing to ask; the user sees it counted from 1, so row 0 is shown as 1.
bool TDataOutFrm::acceptLosses(const QList<QStringList>& rows, bool plainText, bool linePerRecord) {
    const PersonExport::TextLoss loss = PersonExport::firstTextLoss(rows, plainText, linePerRecord);
    if (loss.row < 0)
        return true;
    const QString question =
        loss.codePage ? PersonMessages::ExportLosesCharacters() : PersonMessages::ExportLosesSeparators();
    return Dialogs::MessageBox(question.arg(QString::number(loss.row + 1), loss.value), NoticeTitle(),
                               Dialogs::MB_YESNO | Dialogs::MB_ICONQUESTION) == Dialogs::IDYES;
}

void TDataOutFrm::btnOKClick() {
    // The slot is public and can be called without the button, so the empty list is tested here as
    // well as in updateStart.
    const QList<int> columns = tickedColumns();
    if (columns.isEmpty())
        return;
    lbStatus->setText(GetLangStr("ExportRunning", QStringLiteral("数据导出中，请稍候......")));
    if (RBToExcel->isChecked())
        exportExcel(columns);
    else
        exportText(columns, RBToCSV->isChecked());
    lbStatus->setText(GetLangStr("ExportDone", QStringLiteral("数据导出完成！")));
    accept();
}
