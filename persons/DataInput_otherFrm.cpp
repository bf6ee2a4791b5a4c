/*
 * Runs a three-page import: choose a source, preview and tick its rows, then pair its columns with
 * person fields and write them. Showing a table or sheet fills columns_, previewRows_ and
 * moreRows_, and records in shownTable_ or shownRange_ what was shown. The import opens that same
 * table or sheet anew and takes pairings, ticks and update key straight from the widgets. It runs
 * inside btnInputDataClick and processes events between rows, which is how btnStopClick gets its
 * turn and ends it through stopRequested_.
 */
#include "persons/DataInput_otherFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/ImportPreview.h"
#include "persondata/ImportSources.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonImport.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/WorkbookTables.h"
#include "persons/DataInputSelFieldFrm.h"
#include "persons/ImportMessages.h"
#include "persons/SourceFileDialog.h"
#include "platform/Application.h"
#include "platform/CommonDialogs.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/RadioGroup.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The columns of LstFields in display order. The header labels and widths in buildMappingPage and
// the item texts in btnNext2Click follow the same order and must change with it.
enum MappingColumn { LabelColumn, NameColumn, TypeColumn, ArrowColumn, SourceColumn, PositionColumn };

void showError(const QString& text) {
    Dialogs::MessageBox(text, NoticeTitle(), Dialogs::MB_ICONERROR);
}

// The fixed message, then the source and why it cannot be read.
void showSourceError(const QString& text, const QString& source, const std::exception& error) {
    // The three texts are filled in by one call, in a single pass. With chained calls, a file name
    // containing "%3" would itself be taken for a place to fill.
    showError(QStringLiteral("%1\n\n%2\n%3").arg(text, source, QString::fromUtf8(error.what())));
}

QLineEdit* makeEdit(const char* name, QWidget* parent, bool password = false) {
    auto* edit = named(new QLineEdit(parent), name);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The type text of a record field in the mapping list.
QString typeText(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return GetLangStr("FieldTypeInt", QStringLiteral("整数"));
    case QMetaType::Double:
    case QMetaType::Float:
        return GetLangStr("FieldTypeFloat", QStringLiteral("小数"));
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return GetLangStr("FieldTypeDatetime", QStringLiteral("日期时间"));
    // Text fields end up here, and so does each type not listed above.
    default:
        return GetLangStr("FieldTypeChar", QStringLiteral("字符"));
    }
}

} // namespace

TDataInput_otherFrm::TDataInput_otherFrm(PersonRecordModel* dataSet, QWidget* parent)
    : QDialog(parent), DataSet(dataSet), sources_(ImportSources::OfferedBy(ImportWindow::Wizard)) {
    setObjectName(QStringLiteral("DataInput_otherFrm"));
    setWindowTitle(QStringLiteral("数据导入"));
    Pages = new QStackedWidget(this);
    // The order fixes the page numbers that showPage takes: 0 for the source, 1 for the preview, 2
    // for the mapping.
    Pages->addWidget(buildSourcePage());
    Pages->addWidget(buildPreviewPage());
    Pages->addWidget(buildMappingPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    resize(720, 520);
    (new TMultilanguage(this))->SetActive(true);
    // The row state is the index into this array, so the icons must stand in the order of the
    // RowState values.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogApplyButton,
                                            QStyle::SP_DialogCancelButton};
    for (int state = NotImported; state <= Failed; ++state)
        stateIcons_[state] = style()->standardIcon(icons[state]);
    // buildSourcePage selects the first source before it connects Click, so the controls for that
    // source are set here. All the edit boxes touched by the call must exist by then.
    RGFTypeClick();
}

TDataInput_otherFrm::~TDataInput_otherFrm() = default;

QWidget* TDataInput_otherFrm::buildSourcePage() {
    auto* page = named(new QWidget(this), "TabSheet1");
    // The captions follow sources_ one for one, so the index of a radio button is also the index
    // of its source in chosenSource. Each source in the list must have its wizard part, which is
    // read here without a check.
    QStringList captions;
    for (const ImportSource* source : sources_)
        captions << source->wizard->caption;
    RGFType = new TRadioGroup(page, QStringLiteral("RGFType"), QStringLiteral("数据来源"), captions);
    RGFType->SetItemIndex(0);
    connect(RGFType, &TRadioGroup::Click, this, &TDataInput_otherFrm::RGFTypeClick);

    auto* fileGroup = named(new QGroupBox(QStringLiteral("选择数据文件"), page), "GroupBox1");
    txtFileName = makeEdit("txtFileName", fileGroup);
    txtFileName->setReadOnly(true);
    btnSelFile = DialogParts::makeButton(fileGroup, "btnSelFile", QStringLiteral("..."));
    btnSelFile->setToolTip(QStringLiteral("选择文件"));
    lbAccessPwd = named(new QLabel(QStringLiteral("密码："), fileGroup), "lbAccessPwd");
    txtAccessPwd = makeEdit("txtAccessPwd", fileGroup, true);
    auto* fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(named(new QLabel(QStringLiteral("选择文件："), fileGroup), "Label1"), 0, 0);
    fileLayout->addWidget(txtFileName, 0, 1);
    fileLayout->addWidget(btnSelFile, 0, 2);
    fileLayout->addWidget(lbAccessPwd, 1, 0);
    fileLayout->addWidget(txtAccessPwd, 1, 1);
    connect(btnSelFile, &QPushButton::clicked, this, &TDataInput_otherFrm::btnSelFileClick);

    GpSqlServer = named(new QGroupBox(QStringLiteral("SQL Server参数"), page), "GroupBox2");
    txtServerName = makeEdit("txtServerName", GpSqlServer);
    txtUser = makeEdit("txtUser", GpSqlServer);
    txtUser->setText(QStringLiteral("sa"));
    txtPassword = makeEdit("txtPassword", GpSqlServer, true);
    txtDBName = makeEdit("txtDBName", GpSqlServer);
    auto* serverLayout = new QGridLayout(GpSqlServer);
    const std::pair<const char*, QLineEdit*> serverRows[] = {
        {"服务器:", txtServerName}, {"用户名:", txtUser}, {"密码:", txtPassword}, {"数据库名:", txtDBName}};
    int row = 0;
    for (const auto& [caption, edit] : serverRows) {
        auto* label = new QLabel(QString::fromUtf8(caption), GpSqlServer);
        // The label takes its name from its edit box, as in "lb_txtUser", so it can be found by
        // name like the other controls.
        label->setObjectName("lb_" + edit->objectName());
        serverLayout->addWidget(label, row, 0);
        serverLayout->addWidget(edit, row++, 1);
    }

    btnNext1 = DialogParts::makeButton(page, "btnNext1", QStringLiteral("下一步(>>)"));
    btnExit = DialogParts::makeButton(page, "btnExit", QStringLiteral("退出(&X)"));
    connect(btnNext1, &QPushButton::clicked, this, &TDataInput_otherFrm::btnNext1Click);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnNext1);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RGFType);
    layout->addWidget(fileGroup);
    layout->addWidget(GpSqlServer);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TDataInput_otherFrm::buildPreviewPage() {
    auto* page = named(new QWidget(this), "TabSheet2");
    auto* tableGroup = named(new QGroupBox(QStringLiteral("选择数据表"), page), "GroupBox3");
    cobTbName = named(new QComboBox(tableGroup), "cobTbName");
    cobTbName->setMinimumWidth(200);
    // activated comes only when the user picks an item, so openSource can fill the combo and set
    // its index without a table being read.
    connect(cobTbName, &QComboBox::activated, this, &TDataInput_otherFrm::cobTbNameChange);
    PnlExcel = named(new QWidget(tableGroup), "PnlExcel");
    spTitleRow = named(new QSpinBox(PnlExcel), "spTitleRow");
    // Rows are counted from 1 here, as the user sees them; btnOpenXLSClick turns the number into
    // an index from 0.
    spTitleRow->setRange(1, 10);
    spTitleRow->setValue(1);
    btnOpenXLS = DialogParts::makeButton(PnlExcel, "btnOpenXLS", QStringLiteral("打开"));
    connect(btnOpenXLS, &QPushButton::clicked, this, &TDataInput_otherFrm::btnOpenXLSClick);
    auto* excelLayout = new QHBoxLayout(PnlExcel);
    excelLayout->setContentsMargins(0, 0, 0, 0);
    excelLayout->addWidget(named(new QLabel(QStringLiteral("请选择表头行号："), PnlExcel), "Label2"));
    excelLayout->addWidget(spTitleRow);
    excelLayout->addWidget(btnOpenXLS);
    auto* tableLayout = new QHBoxLayout(tableGroup);
    tableLayout->addWidget(named(new QLabel(QStringLiteral("请选择数据表："), tableGroup), "Label3"));
    tableLayout->addWidget(cobTbName);
    tableLayout->addWidget(PnlExcel);
    tableLayout->addStretch();

    ListView = named(new QTreeWidget(page), "ListView");
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btnSelAll = DialogParts::makeButton(page, "btnSelAll", QStringLiteral("全选"));
    btnUnSelAll = DialogParts::makeButton(page, "btnUnSelAll", QStringLiteral("全否"));
    btnReSel = DialogParts::makeButton(page, "btnReSel", QStringLiteral("反选"));
    for (QPushButton* flat : {btnSelAll, btnUnSelAll, btnReSel})
        flat->setFlat(true);
    btnPrev2 = DialogParts::makeButton(page, "btnPrev2", QStringLiteral("(<<)上一步"));
    btnNext2 = DialogParts::makeButton(page, "btnNext2", QStringLiteral("下一步(>>)"));
    BitBtn14 = DialogParts::makeButton(page, "BitBtn14", QStringLiteral("退出(&X)"));
    connect(btnSelAll, &QPushButton::clicked, this, &TDataInput_otherFrm::btnSelAllClick);
    connect(btnUnSelAll, &QPushButton::clicked, this, &TDataInput_otherFrm::btnUnSelAllClick);
    connect(btnReSel, &QPushButton::clicked, this, &TDataInput_otherFrm::btnReSelClick);
    connect(btnPrev2, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(btnNext2, &QPushButton::clicked, this, &TDataInput_otherFrm::btnNext2Click);
    connect(BitBtn14, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnSelAll, btnUnSelAll, btnReSel})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {btnPrev2, btnNext2, BitBtn14})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tableGroup);
    layout->addWidget(ListView, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* TDataInput_otherFrm::buildMappingPage() {
    auto* page = named(new QWidget(this), "TabSheet3");
    LstFields = named(new QTreeWidget(page), "LstFields");
    LstFields->setRootIsDecorated(false);
    LstFields->setHeaderLabels({QStringLiteral("数据字段"), QStringLiteral("字段名"),
                                QStringLiteral("字段类型"), QString(), QStringLiteral("选择对应字段"),
                                QStringLiteral("位置")});
    const int widths[] = {130, 70, 70, 40, 130, 50};
    for (int column = 0; column < 6; ++column)
        LstFields->setColumnWidth(column, widths[column]);
    LstFields->setContextMenuPolicy(Qt::CustomContextMenu);
    // The Delete key pressed in the list is caught in eventFilter, which treats it like N2.
    LstFields->installEventFilter(this);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("选择字段"));
    N1->setObjectName(QStringLiteral("N1"));
    // This only makes the entry stand out in the menu; the double click is connected to N1Click
    // separately below.
    PopupMenu1->setDefaultAction(N1);
    N2 = PopupMenu1->addAction(QStringLiteral("取消对应"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N1, &QAction::triggered, this, &TDataInput_otherFrm::N1Click);
    connect(N2, &QAction::triggered, this, &TDataInput_otherFrm::N2Click);
    connect(LstFields, &QTreeWidget::itemDoubleClicked, this, &TDataInput_otherFrm::N1Click);
    // A scroll area reports this position in the coordinates of its viewport, so it is mapped from
    // there; mapping from the list itself would shift the menu by the header.
    connect(LstFields, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(LstFields->viewport()->mapToGlobal(at)); });

    auto* modeGroup = named(new QGroupBox(QStringLiteral("导入方式"), page), "GroupBox4");
    RBAddNew = named(new QRadioButton(QStringLiteral("添加"), modeGroup), "RBAddNew");
    RBAddNew->setChecked(true);
    RBUpdate = named(new QRadioButton(QStringLiteral("更新，依据字段："), modeGroup), "RBUpdate");
    ComboBox1 = named(new QComboBox(modeGroup), "ComboBox1");
    ComboBox2 = named(new QComboBox(modeGroup), "ComboBox2");
    ckNewWhenNo = named(new QCheckBox(QStringLiteral("不存在则添加"), modeGroup), "ckNewWhenNo");
    // Picking a key column switches to update mode. setChecked does not emit clicked, so the
    // handler below does not run and modeClicked_ keeps its value.
    for (QComboBox* key : {ComboBox1, ComboBox2})
        connect(key, &QComboBox::activated, RBUpdate, [this] { RBUpdate->setChecked(true); });
    for (QRadioButton* mode : {RBAddNew, RBUpdate})
        connect(mode, &QRadioButton::clicked, this, [this] {
            modeClicked_ = true;
            updateKeyCombos();
        });
    auto* modeLayout = new QHBoxLayout(modeGroup);
    modeLayout->addWidget(RBAddNew);
    modeLayout->addWidget(RBUpdate);
    modeLayout->addWidget(ComboBox1);
    modeLayout->addWidget(named(new QLabel(QStringLiteral("对应-->"), modeGroup), "Label4"));
    modeLayout->addWidget(ComboBox2);
    modeLayout->addWidget(ckNewWhenNo);
    modeLayout->addStretch();

    btnSetDefFields = DialogParts::makeButton(page, "btnSetDefFields", QStringLiteral("按名称对应字段"));
    btnSetFields = DialogParts::makeButton(page, "btnSetFields", QStringLiteral("按顺序对应字段"));
    btnPrev3 = DialogParts::makeButton(page, "btnPrev3", QStringLiteral("(<<)上一步"));
    btnInputData = DialogParts::makeButton(page, "btnInputData", QStringLiteral("开始导入"));
    btnStop = DialogParts::makeButton(page, "btnStop", QStringLiteral("停止"));
    // setImporting turns this on for the length of an import only.
    btnStop->setEnabled(false);
    btnExit3 = DialogParts::makeButton(page, "btnExit3", QStringLiteral("退出(&X)"));
    ProgressBar1 = named(new QProgressBar(page), "ProgressBar1");
    ProgressBar1->setValue(0);
    connect(btnSetDefFields, &QPushButton::clicked, this, &TDataInput_otherFrm::btnSetDefFieldsClick);
    connect(btnSetFields, &QPushButton::clicked, this, &TDataInput_otherFrm::btnSetFieldsClick);
    connect(btnPrev3, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(btnInputData, &QPushButton::clicked, this, &TDataInput_otherFrm::btnInputDataClick);
    connect(btnStop, &QPushButton::clicked, this, &TDataInput_otherFrm::btnStopClick);
    connect(btnExit3, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSetDefFields);
    buttons->addWidget(btnSetFields);
    buttons->addStretch();
    for (QPushButton* button : {btnPrev3, btnInputData, btnStop, btnExit3})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LstFields, 1);
    layout->addWidget(modeGroup);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    return page;
}

void TDataInput_otherFrm::showPage(int page) {
    Pages->setCurrentIndex(page);
}

const ImportSource& TDataInput_otherFrm::chosenSource() const {
    // Needs a selected radio button, since at() does not accept -1; buildSourcePage selects the
    // first one at the start.
    return *sources_.at(RGFType->ItemIndex());
}

void TDataInput_otherFrm::RGFTypeClick() {
    // A file chosen for one kind of source need not suit another, so a change of source drops it.
    // The file controls and the server boxes are enabled in turn by onServer, while the password
    // box of a file goes by passwordAsked.
    txtFileName->clear();
    const ImportSource& source = chosenSource();
    for (QWidget* control : {static_cast<QWidget*>(txtFileName), static_cast<QWidget*>(btnSelFile)})
        control->setEnabled(!source.onServer);
    for (QLineEdit* edit : {txtServerName, txtUser, txtPassword, txtDBName})
        edit->setEnabled(source.onServer);
    lbAccessPwd->setEnabled(source.passwordAsked);
    txtAccessPwd->setEnabled(source.passwordAsked);
}

void TDataInput_otherFrm::btnSelFileClick() {
    if (chosenSource().onServer)
        return;
    const QString file = ChooseSourceFile(this, *chosenSource().wizard);
    // An empty result leaves the file chosen before in place.
    if (!file.isEmpty())
        txtFileName->setText(file);
}

// Opens the chosen source with the typed parameters and lists its tables. Failure is reported by
// an exception, which btnNext1Click catches; the return value is true whenever the call returns.
bool TDataInput_otherFrm::openSource() {
    // What belongs to the old source goes first. workbook_ points to something obtained from
    // source_, so it is set to null before source_ is released, and shownRange_ is of no use
    // without the workbook.
    shownRange_.reset();
    shownTable_.clear();
    workbook_ = nullptr;
    source_.reset();
    cobTbName->clear();
    const ImportSource& source = chosenSource();
    source_ = source.open({.file = txtFileName->text(),
                           .server = txtServerName->text(),
                           .database = txtDBName->text(),
                           .user = txtUser->text(),
                           .password = txtPassword->text()});
    // The passwords are not kept once the source is open.
    if (source.passwordAsked)
        txtAccessPwd->clear();
    if (source.onServer)
        txtPassword->clear();
    cobTbName->addItems(source_->tableNames());
    // A workbook shows its first sheet at once; a table is shown when it is chosen.
    const auto* tables = dynamic_cast<const WorkbookTables*>(source_.get());
    // A plain pointer, not owned here: it may be used only as long as this source_ is held. Null
    // means that the source is not a workbook, and the rest of the class tests it for that.
    workbook_ = tables ? &tables->workbook() : nullptr;
    // addItems selects the first entry by itself. For a database that is undone with -1, so the
    // combo does not name a table whose rows are not shown.
    cobTbName->setCurrentIndex(workbook_ ? 0 : -1);
    return true;
}

void TDataInput_otherFrm::btnNext1Click() {
    const bool server = chosenSource().onServer;
    if (!server && txtFileName->text().isEmpty()) {
        showError(ImportMessages::ChooseDatabaseFile());
        return;
    }
    // The password may stay empty; the other three values are required.
    if (server &&
        (txtServerName->text().isEmpty() || txtDBName->text().isEmpty() || txtUser->text().isEmpty())) {
        showError(ImportMessages::FillInServerParameters());
        return;
    }
    try {
        // Declared inside the try block, so it is destroyed before the handler below shows its
        // message.
        const WaitCursor wait;
        openSource();
    } catch (const std::runtime_error& error) {
        // An exception can come after source_ has been set, for example while the table names are
        // listed. Dropping both pointers leaves no half-opened source for the second page to use.
        workbook_ = nullptr;
        source_.reset();
        showSourceError(ImportMessages::ConnectionFailed(), sourceName(), error);
        return;
    }
    // Clears the rows and columns of the previous source. Until a table or sheet is shown columns_
    // stays empty, and btnNext2Click goes no further.
    showPreview({});
    showPage(1);
    PnlExcel->setVisible(workbook_ != nullptr);
    if (workbook_)
        btnOpenXLSClick();
}

void TDataInput_otherFrm::cobTbNameChange() {
    // Another sheet of a workbook is read by "打开".
    if (!source_ || workbook_ || cobTbName->currentIndex() < 0)
        return;
    const WaitCursor wait;
    cobTbName->setEnabled(false);
    try {
        const std::unique_ptr<TableRows> rows = source_->openRows(cobTbName->currentText());
        const ImportPreview preview = ImportPreview::read(*rows);
        // These are taken over only once the preview has been read. If reading fails, the old
        // preview stays on the page together with the shownTable_ or shownRange_ it came from, so
        // an import still reads what is displayed. Resetting shownRange_ makes openShownRows
        // choose the table.
        shownRange_.reset();
        shownTable_ = cobTbName->currentText();
        showPreview(preview);
    } catch (const DataTableError& error) {
        showSourceError(ImportMessages::TableUnreadable(), sourceName(), error);
    }
    cobTbName->setEnabled(true);
}

void TDataInput_otherFrm::btnOpenXLSClick() {
    // While the user is typing, the spin box can be empty although value() still gives the last
    // number, so the text is checked.
    if (!workbook_ || cobTbName->currentIndex() < 0 || spTitleRow->text().isEmpty())
        return;
    btnOpenXLS->setEnabled(false);
    const WaitCursor wait;
    try {
        const int sheet = cobTbName->currentIndex();
        const SheetRange range = workbook_->range(sheet);
        // Title row 3 becomes index 2, and the data starts in the row after it.
        const int header = spTitleRow->value() - 1;
        SheetRows rows(*workbook_, sheet, range, header);
        const ImportPreview preview = ImportPreview::read(rows);
        // As with a table, the sheet, range and header are recorded only after a successful read,
        // so they always describe the rows on the page. The sheet chosen in cobTbName may differ
        // from shownSheet_ until "打开" is pressed.
        shownSheet_ = sheet;
        shownRange_ = range;
        shownHeader_ = header;
        shownTable_.clear();
        showPreview(preview);
    } catch (const std::runtime_error& error) { // WorkbookError, or DataTableError as the rows stream
        showSourceError(ImportMessages::TableUnreadable(), sourceName(), error);
    }
    btnOpenXLS->setEnabled(true);
}

// Names the source in messages, as "server/database" or as the file path. It reads the controls of
// the first page and leaves out user and password.
QString TDataInput_otherFrm::sourceName() const {
    if (chosenSource().onServer)
        return txtServerName->text() + '/' + txtDBName->text();
    return QDir::toNativeSeparators(txtFileName->text());
}

// Gives a new reader for what the preview shows, so the import counts rows from 0 just as the
// preview does. A set shownRange_ means a sheet and is looked at first; otherwise shownTable_
// names the table. The result is null when nothing has been shown.
std::unique_ptr<TableRows> TDataInput_otherFrm::openShownRows() const {
    if (shownRange_)
        return std::make_unique<SheetRows>(*workbook_, shownSheet_, *shownRange_, shownHeader_);
    if (source_ && !shownTable_.isEmpty())
        return source_->openRows(shownTable_);
    return nullptr;
}

// Rebuilds the list so that item n is source row n for each previewed row. If the source has more
// rows, one extra item at index previewRows_ stands for all of them, and its tick and icon apply
// to them together. itemOfRow and rowState depend on this layout.
void TDataInput_otherFrm::showPreview(const ImportPreview& preview) {
    columns_ = preview.columns;
    previewRows_ = int(preview.rows.size());
    moreRows_ = preview.moreRows;
    ListView->clear();
    // One header item for all columns: labelling a sheet's 16,384 columns one by one
    // relays the header out after each.
    ListView->setHeaderItem(new QTreeWidgetItem(QStringList{Messages::OrderNumber()} + columns_));
    ListView->header()->setDefaultSectionSize(80);
    QList<QTreeWidgetItem*> items;
    items.reserve(previewRows_ + 1);
    for (int row = 0; row < previewRows_; ++row)
        items.append(new QTreeWidgetItem(QStringList{QString::number(row + 1)} + preview.rows[row]));
    if (moreRows_)
        items.append(new QTreeWidgetItem({GetLangStr(
            QStringLiteral("PreviewMoreRows"), QStringLiteral("其余各行（不预览，按本行的勾选导入）"))}));
    // The ticks are set before the items join the list, so no change signal goes out for each of
    // them.
    for (QTreeWidgetItem* item : items)
        item->setCheckState(0, Qt::Checked);
    ListView->addTopLevelItems(items);
    // Spanning works only for an item that is already in a tree, so this must follow
    // addTopLevelItems.
    if (moreRows_)
        items.constLast()->setFirstColumnSpanned(true);
    clearRowStates();
}

// Mode 0 clears all ticks, 1 sets them and 2 inverts them. The item for the rows after the preview
// is included, so clearing all also leaves those rows out of the import.
void TDataInput_otherFrm::setTicks(int mode) {
    for (int row = 0; row < ListView->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ListView->topLevelItem(row);
        const bool ticked = mode == 2 ? item->checkState(0) != Qt::Checked : mode == 1;
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void TDataInput_otherFrm::btnSelAllClick() {
    setTicks(1);
}

void TDataInput_otherFrm::btnUnSelAllClick() {
    setTicks(0);
}

void TDataInput_otherFrm::btnReSelClick() {
    setTicks(2);
}

void TDataInput_otherFrm::btnNext2Click() {
    if (columns_.isEmpty()) {
        showError(ImportMessages::ChooseSuitableTable());
        return;
    }
    // Each move to the third page builds the mapping afresh, so pairings made earlier are lost and
    // the pairing by name at the end starts from an empty list.
    LstFields->clear();
    ComboBox1->clear();
    ComboBox2->clear();
    for (const PersonRecordModel::QueryField& field : DataSet->queryFields()) {
        // Fields with this tag are not offered for import. The list and ComboBox1 are filled in
        // the same pass, so an index in ComboBox1 is also a row of LstFields; N1Click and
        // importRows rely on that.
        if (field.tag == -1)
            continue;
        auto* item = new QTreeWidgetItem(LstFields, {field.label, field.name, typeText(field.type),
                                                     QStringLiteral("==>"), QString(), QString()});
        item->setTextAlignment(TypeColumn, Qt::AlignCenter);
        item->setTextAlignment(ArrowColumn, Qt::AlignCenter);
        ComboBox1->addItem(field.label);
    }
    // An index in ComboBox2 is likewise an index into columns_, and importRows passes it on as the
    // key column.
    ComboBox2->addItems(columns_);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    showPage(2);
    btnSetDefFieldsClick();
}

// Stores the pairing of a field in the list itself. The position is the column index counted from
// 0, so the first column shows "0"; a negative column empties both texts, and an empty position
// means that the field is not paired.
void TDataInput_otherFrm::pair(int field, int column) {
    QTreeWidgetItem* item = LstFields->topLevelItem(field);
    item->setText(SourceColumn, column < 0 ? QString() : columns_.at(column));
    item->setText(PositionColumn, column < 0 ? QString() : QString::number(column));
}

void TDataInput_otherFrm::btnSetDefFieldsClick() {
    for (int field = 0; field < LstFields->topLevelItemCount(); ++field) {
        const QString label = LstFields->topLevelItem(field)->text(LabelColumn).toUpper();
        // Upper and lower case are treated alike. The search runs through all columns, so of
        // several with the same name the last one is kept: with columns "Name" and "NAME" the
        // field "name" gets position 1. A field without a match keeps the pairing it had.
        for (int column = 0; column < columns_.size(); ++column) {
            if (columns_[column].toUpper() == label)
                pair(field, column);
        }
    }
}

void TDataInput_otherFrm::btnSetFieldsClick() {
    if (Dialogs::MessageBox(ImportMessages::PairFieldsInOrder(), NoticeTitle(),
                            Dialogs::MB_ICONQUESTION | Dialogs::MB_YESNO) != Dialogs::IDYES)
        return;
    // The shorter list sets the limit: 8 fields and 5 columns pair fields 0 to 4 with columns 0 to
    // 4, and the other three fields stay as they are.
    const int count = std::min(LstFields->topLevelItemCount(), int(columns_.size()));
    for (int field = 0; field < count; ++field)
        pair(field, field);
}

void TDataInput_otherFrm::N1Click() {
    QTreeWidgetItem* item = LstFields->currentItem();
    if (!item)
        return;
    const int field = LstFields->indexOfTopLevelItem(item);
    // In update mode the picker does not open for the field chosen as the key in ComboBox1.
    if (RBUpdate->isChecked() && field == ComboBox1->currentIndex())
        return;
    TDataInputSelFieldFrm picker(columns_, this);
    if (Dialogs::ShowModal(&picker) == QDialog::Accepted && picker.SelectedIndex() >= 0)
        pair(field, picker.SelectedIndex());
}

void TDataInput_otherFrm::N2Click() {
    if (QTreeWidgetItem* item = LstFields->currentItem())
        pair(LstFields->indexOfTopLevelItem(item), -1);
}

bool TDataInput_otherFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LstFields && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        N2Click();
        // The key counts as handled, so the list does not process it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Until a mode button has been clicked, both key combos stay enabled, so that choosing a key can
// switch to update mode. After the first click they are enabled only while RBUpdate is checked.
void TDataInput_otherFrm::updateKeyCombos() {
    const bool update = RBUpdate->isChecked();
    ComboBox1->setEnabled(update || !modeClicked_);
    ComboBox2->setEnabled(update || !modeClicked_);
}

// Switches the buttons of the third page between running and idle. Events are processed during an
// import, so the start button has to be disabled or a click could begin a second import inside the
// first. stopRequested_ is cleared so that an earlier stop does not end the next run, and the
// progress bar is reset, so its real maximum must be set after this call.
void TDataInput_otherFrm::setImporting(bool importing) {
    for (QPushButton* button : {btnExit3, btnPrev3, btnInputData})
        button->setEnabled(!importing);
    btnStop->setEnabled(importing);
    stopRequested_ = false;
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(0);
}

QTreeWidgetItem* TDataInput_otherFrm::itemOfRow(qint64 row) const {
    // Rows after the preview share the extra last item. With 100 previewed rows, row 99 gives item
    // 99, and rows 100 and 250 both give item 100. The minimum is taken in 64 bits, so a large row
    // number is cut down before the conversion to int.
    return ListView->topLevelItem(int(std::min<qint64>(row, previewRows_)));
}

// The item of the rows after the preview shows a failure of any of them.
void TDataInput_otherFrm::setRowState(qint64 row, RowState state) {
    QTreeWidgetItem* item = itemOfRow(row);
    const QVariant shown = item->data(0, Qt::UserRole);
    // A new item has no valid state yet, so its first state is set in any case. NotImported still
    // replaces Failed on the shared item, which clearRowStates needs before a new run.
    if (shown.isValid() &&
        (shown.toInt() == state || (state == Imported && shown.toInt() == Failed && row >= previewRows_)))
        return; // an item shown again would be drawn again at each row
    item->setData(0, Qt::UserRole, int(state));
    item->setIcon(0, stateIcons_[state]);
}

void TDataInput_otherFrm::clearRowStates() {
    for (int row = 0; row < ListView->topLevelItemCount(); ++row)
        setRowState(row, NotImported);
}

TDataInput_otherFrm::RowState TDataInput_otherFrm::rowState(qint64 row) const {
    return RowState(itemOfRow(row)->data(0, Qt::UserRole).toInt());
}

void TDataInput_otherFrm::btnStopClick() {
    // Only leaves a request: the import ends when carryOn next returns false. The click arrives
    // while carryOn processes events, so it can take effect at that same row.
    stopRequested_ = true;
    btnStop->setEnabled(false);
}

bool TDataInput_otherFrm::importRows(ImportCounts& counts) {
    QList<PersonImport::Pairing> pairs;
    for (int field = 0; field < LstFields->topLevelItemCount(); ++field) {
        const QTreeWidgetItem* item = LstFields->topLevelItem(field);
        // The position text is what marks a field as paired, as written by pair.
        if (!item->text(PositionColumn).isEmpty())
            pairs.append({item->text(NameColumn), item->text(PositionColumn).toInt()});
    }
    std::optional<PersonImport::UpdateKey> key;
    // The key joins a person field and a source column. With ComboBox1 at 2 and ComboBox2 at 0,
    // the field name comes from row 2 of LstFields and its values from column 0. In add mode key
    // stays empty.
    if (RBUpdate->isChecked())
        key = PersonImport::UpdateKey{LstFields->topLevelItem(ComboBox1->currentIndex())->text(NameColumn),
                                      ComboBox2->currentIndex(), ckNewWhenNo->isChecked()};
    PersonImport::RowSteps steps;
    // The window shows the progress and takes a stop every few hundredths of a second: doing so
    // at every row would take longer than the rows.
    QElapsedTimer sinceShown;
    sinceShown.start();
    steps.carryOn = [this, &sinceShown](qint64 row) {
        if (sinceShown.elapsed() >= 40) {
            // When the number of rows is unknown the maximum is 0, so the value stays 0 and the
            // bar keeps its busy look. The limit also keeps the conversion to int in range.
            ProgressBar1->setValue(int(std::min<qint64>(row, ProgressBar1->maximum())));
            QApplication::processEvents();
            sinceShown.restart();
        }
        // Read after the events have been processed, so a stop clicked just now is already seen.
        return !stopRequested_;
    };
    // The tick of the shared last item decides for each row after the preview.
    steps.wanted = [this](qint64 row) { return itemOfRow(row)->checkState(0) == Qt::Checked; };
    steps.imported = [this](qint64 row) { setRowState(row, Imported); };
    // Marks the row, then asks the user; Yes returns true to the import and any other answer
    // false. The row number is raised by 1 to match the number in the first column of the preview.
    steps.rejected = [this](qint64 row, const RowRejected& error) {
        setRowState(row, Failed);
        const QString question = ImportMessages::RowFailed(row + 1, DatabaseErrorText(error));
        return Dialogs::MessageBox(question, ErrorTitle(), Dialogs::MB_ICONERROR | Dialogs::MB_YESNO) ==
               Dialogs::IDYES;
    };
    const std::unique_ptr<TableRows> rows = openShownRows();
    if (!rows)
        return true;
    return PersonImport::importRows(DataSet->connection(), DataSet->fields(), pairs, key, *rows, steps,
                                    counts);
}

void TDataInput_otherFrm::btnInputDataClick() {
    if (Dialogs::MessageBox(ImportMessages::ConfirmStart(), NoticeTitle(),
                            Dialogs::MB_ICONQUESTION | Dialogs::MB_YESNO) != Dialogs::IDYES)
        return;
    // At least one field must have a source column. The key combos do not count as a pairing.
    bool anyPaired = false;
    for (int field = 0; field < LstFields->topLevelItemCount(); ++field)
        anyPaired = anyPaired || !LstFields->topLevelItem(field)->text(PositionColumn).isEmpty();
    if (!anyPaired) {
        showError(ImportMessages::NoFieldPaired());
        return;
    }
    // Held by pointer so that it can be ended before the closing message, while the function is
    // still running.
    auto wait = std::make_unique<WaitCursor>();
    setImporting(true);
    // A sheet's rows are known from its used range; a table's rows after the preview only once read.
    const int rows = shownRange_ ? shownRange_->rowCount - shownHeader_ - 1 : previewRows_;
    // For a sheet with 100 rows and title row 3, shownHeader_ is 2 and 100 - 2 - 1 leaves 97 data
    // rows. A maximum of 0 turns the bar into a busy indicator, meant for a table of unknown
    // length; the lower limit of 1 keeps a source without data rows from looking the same.
    ProgressBar1->setMaximum(!shownRange_ && moreRows_ ? 0 : std::max(rows, 1));
    // Removes the icons of an earlier run over the same preview.
    clearRowStates();
    ImportCounts counts;
    bool written = false;
    // This text stands when importRows returns false without an exception; the handlers and the
    // result below replace it in the other cases.
    QString report = GetLangStr("ImportStopped", QStringLiteral("导入已停止，数据没有改变。"));
    try {
        written = importRows(counts);
    } catch (const DatabaseError& error) {
        report =
            GetLangStr("ImportFailed", QStringLiteral("导入出错，数据没有改变：")) + DatabaseErrorText(error);
    } catch (const DataTableError& error) {
        report = GetLangStr("ImportFailed", QStringLiteral("导入出错，数据没有改变：")) + sourceName() +
                 '\n' + QString::fromUtf8(error.what());
    }
    // The total is the sum of added and updated records, so 7 added and 3 updated are reported as
    // 10. Without a written result the icons set during the run are taken back, to agree with the
    // reports that no data has changed.
    if (written)
        report = GetLangStr("ImportResult", QStringLiteral("成功：%1（新增：%2，更新：%3），失败：%4"))
                     .arg(counts.added + counts.updated)
                     .arg(counts.added)
                     .arg(counts.updated)
                     .arg(counts.rejected);
    else
        clearRowStates();
    // Reached after success, stop and both handled errors, so the buttons are usable again before
    // the report is shown.
    setImporting(false);
    wait.reset();
    Dialogs::MessageBox(report, Application::Title(), Dialogs::MB_OK);
}
