/*
 * Prints the loaded records as a list, either from a saved report format or from one put together
 * on the second tab. The constructor builds both tabs, then restores the last folder and report
 * name from the settings file. On the second tab, fieldRows_ pairs a tick with a column width for
 * each offered field, and changes of ticks, paper or orientation lead to FitWidths, which shares
 * out the page width if ckAutoSetParam is on. BuildReport turns the ticked rows, the page settings
 * and the records into a report, and showReport previews it.
 */
#include "persons/WageTBPrintFrm.h"

#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonMessages.h"
#include "persons/ReportPreviewFrm.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
    QSizeF portraitMm;
};
// cobPageType is filled in this order and its index is used directly as the index here, so a new
// entry shifts those after it; the constructor relies on A4 being at 1. Sizes are upright, width
// first, and PaperChanged turns them. The custom entry has no size because the user types it.
const Paper Papers[] = {
    {"自定义", QPageSize::Custom, {}},
    {"A4 210 x 297 mm", QPageSize::A4, {210, 297}},
    {"A3 297 x 420 mm", QPageSize::A3, {297, 420}},
    {"A5 148 x 210 mm", QPageSize::A5, {148, 210}},
};
// Rows are 21 pixels high, which leaves a gap of 4 between them.
constexpr int FieldRowSpacing = 25;

QSpinBox* makeSpin(QWidget* parent, const QString& name, int minimum, int maximum, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The range has to come before the value: a new QSpinBox only goes up to 99 and would cut a
    // page height of 297 to that.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

// A small sheet of paper in the orientation.
QPixmap orientationPicture(bool landscape) {
    // The sheet is centred in a square of 42 pixels, so both pictures take the same room. Lying
    // down it is 40 x 28 and starts at (1, 7).
    const QSize sheet = landscape ? QSize(40, 28) : QSize(28, 40);
    QPixmap picture(42, 42);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint((42 - sheet.width()) / 2, (42 - sheet.height()) / 2), sheet));
    for (int line = 1; line < 4; ++line) {
        // Puts three text lines at one, two and three fifths of the sheet height. For the 28 pixel
        // sheet integer division gives 5, 11 and 16, so the lines lie at y = 12, 18 and 23.
        const int y = (42 - sheet.height()) / 2 + line * sheet.height() / 5;
        painter.drawLine((42 - sheet.width()) / 2 + 4, y, (42 + sheet.width()) / 2 - 4, y);
    }
    return picture;
}

} // namespace

void TWageTBPrintFrm::warn(const QString& text) {
    Dialogs::MessageBox(text, NoticeTitle(), Dialogs::MB_ICONERROR);
}

// The records are read while the tabs are built and again in BuildReport, so the model must not be
// null and must outlive the dialog.
TWageTBPrintFrm::TWageTBPrintFrm(const PersonRecordModel* records, const QString& programFolder,
                                 QWidget* parent)
    : QDialog(parent), records_(records), settingsFile_(ProgramSettingsFile(programFolder)) {
    setObjectName(QStringLiteral("WageTBPrintFrm"));
    setWindowTitle(QStringLiteral("报表打印"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildSavedPage(), QStringLiteral("已经保存格式"));
    PageControl1->addTab(buildNewPage(), QStringLiteral("新格式设计"));
    (new QVBoxLayout(this))->addWidget(PageControl1);
    (new TMultilanguage(this))->SetActive(true);

    // Selects A4. Both tabs exist by now, which matters because PaperChanged reaches the size
    // fields, the orientation pictures and FitWidths.
    cobPageType->setCurrentIndex(1);
    PaperChanged();
    const TIniFile settings(settingsFile_);
    OpenFolder(settings.ReadString(QStringLiteral("PrintParams"), QStringLiteral("WageTBDir"),
                                   QDir(programFolder).filePath(QStringLiteral("Rpts"))));
    // The report name is looked up in the list that OpenFolder has filled, as a whole name without
    // regard to case. A report that is no longer in the folder is simply not selected.
    const QList<QListWidgetItem*> last = FileListBox1->findItems(
        settings.ReadString(QStringLiteral("PrintParams"), QStringLiteral("WageTBReportName"), {}),
        Qt::MatchFixedString);
    if (!last.isEmpty())
        FileListBox1->setCurrentItem(last.front());
    // Opens on the saved formats only if a report is selected there; otherwise the user starts
    // with a new one.
    PageControl1->setCurrentWidget(FileListBox1->currentItem() ? TabSheet1 : TabSheet2);
}

QWidget* TWageTBPrintFrm::buildSavedPage() {
    auto* page = TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    auto* place = named(new QGroupBox(QStringLiteral("报表所在位置"), page), "GroupBox1");
    lbDirectory = named(new QLabel(place), "lbDirectory");
    btnSelDir = DialogParts::makeButton(place, "btnSelDir", QStringLiteral("选择文件夹"));
    FileListBox1 = named(new QListWidget(place), "FileListBox1");
    auto* placeLayout = new QGridLayout(place);
    placeLayout->addWidget(lbDirectory, 0, 0);
    placeLayout->addWidget(btnSelDir, 0, 1);
    placeLayout->addWidget(FileListBox1, 1, 0, 1, 2);

    // btnPreview is labelled as the print button; whether a preview is wanted first is the tick in
    // ckPreview.
    btnPreview = DialogParts::makeButton(page, "btnPreview", QStringLiteral("打印"));
    btnDesign = DialogParts::makeButton(page, "btnDesign", QStringLiteral("设计报表格式"));
    BitBtn3 = DialogParts::makeButton(page, "BitBtn3", QStringLiteral("退出(&C)"));
    ckPreview = named(new QCheckBox(QStringLiteral("打印前预览"), page), "ckPreview");
    ckPreview->setChecked(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckPreview);
    buttons->addStretch();
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnDesign);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(place, 1);
    layout->addLayout(buttons);

    connect(btnSelDir, &QPushButton::clicked, this, &TWageTBPrintFrm::btnSelDirClick);
    connect(btnPreview, &QPushButton::clicked, this, &TWageTBPrintFrm::btnPreviewClick);
    connect(btnDesign, &QPushButton::clicked, this, &TWageTBPrintFrm::btnDesignClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget* TWageTBPrintFrm::buildNewPage() {
    // TabSheet2 is set at once because buildPaperGroup and buildMarginGroup, called further down,
    // use it as the parent of their groups.
    auto* page = TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    auto* titleGroup = named(new QGroupBox(QStringLiteral("标题"), page), "GroupBox2");
    txtTitle = named(
        new QLineEdit(GetLangStr("ReportTitlePrompt", QStringLiteral("请在这里输入报表标题")), titleGroup),
        "txtTitle");
    (new QVBoxLayout(titleGroup))->addWidget(txtTitle);

    auto* fieldGroup = named(new QGroupBox(QStringLiteral("打印项目选择及宽度设置"), page), "GroupBox3");
    ScrollBox1 = named(new QScrollArea(fieldGroup), "ScrollBox1");
    // Fills fieldRows_, so it has to run before the count labels below read its size. The scroll
    // area takes ownership of the widget.
    ScrollBox1->setWidget(buildFieldRows());
    // The rows are 220 wide; the extra 30 leaves room for the frame and a vertical scroll bar.
    ScrollBox1->setMinimumWidth(ScrollBox1->widget()->minimumWidth() + 30);
    ckAutoSetParam = named(new QCheckBox(QStringLiteral("自动调整参数"), fieldGroup), "ckAutoSetParam");
    auto* fieldLayout = new QVBoxLayout(fieldGroup);
    fieldLayout->addWidget(ScrollBox1, 1);
    fieldLayout->addWidget(ckAutoSetParam);

    auto* countGroup = named(new QGroupBox(QStringLiteral("项目总数量"), page), "GroupBox4");
    lbSumCount = named(new QLabel(QString::number(fieldRows_.size()), countGroup), "lbSumCount");
    // Starts equal to the total because each field row begins ticked. From then on FieldTicked
    // keeps it up to date.
    lbSelCount = named(new QLabel(QString::number(fieldRows_.size()), countGroup), "lbSelCount");
    auto* countLayout = new QGridLayout(countGroup);
    countLayout->addWidget(named(new QLabel(QStringLiteral("总项目数："), countGroup), "Label1"), 0, 0);
    countLayout->addWidget(lbSumCount, 0, 1);
    countLayout->addWidget(named(new QLabel(QStringLiteral("选择项目数："), countGroup), "Label2"), 1, 0);
    countLayout->addWidget(lbSelCount, 1, 1);

    btnNewPreview = DialogParts::makeButton(page, "btnNewPreview", QStringLiteral("预览"));
    btnNewDesign = DialogParts::makeButton(page, "btnNewDesign", QStringLiteral("设计报表格式"));
    btnExit = DialogParts::makeButton(page, "btnExit", QStringLiteral("退出(&C)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnNewPreview);
    buttons->addWidget(btnNewDesign);
    buttons->addWidget(btnExit);

    auto* side = new QVBoxLayout;
    side->addWidget(countGroup);
    side->addWidget(buildPaperGroup());
    side->addWidget(buildMarginGroup());
    side->addWidget(named(new QLabel(QStringLiteral("自定义可以自由设置高和宽。"), page), "Label9"));
    side->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(fieldGroup, 1);
    columns->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(titleGroup);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    connect(ckAutoSetParam, &QCheckBox::toggled, this, &TWageTBPrintFrm::FitWidths);
    connect(btnNewPreview, &QPushButton::clicked, this, &TWageTBPrintFrm::btnNewPreviewClick);
    connect(btnNewDesign, &QPushButton::clicked, this, &TWageTBPrintFrm::btnNewDesignClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget* TWageTBPrintFrm::buildFieldRows() {
    auto* rows = new QWidget;
    const QList<PersonRecordModel::QueryField> fields = records_->queryFields();
    // Starts at 1, so the first query field is not offered. Control names therefore count from 1,
    // while the matching entry in fieldRows_ is at n - 1.
    for (int n = 1; n < fields.size(); ++n) {
        FieldRow row;
        row.field = fields[n].name;
        row.check = new QCheckBox(fields[n].label, rows);
        row.check->setObjectName(QStringLiteral("ckFName%1").arg(n));
        // Ticked before the signal is connected: FieldTicked writes to lbSelCount, which is only
        // created after these rows.
        row.check->setChecked(true);
        // Placed by hand without a layout. The third row, n = 3, lies at y = 8 + 25 * 2 = 58.
        row.check->setGeometry(8, 8 + FieldRowSpacing * (n - 1), 140, 21);
        row.width = makeSpin(rows, QStringLiteral("SpFWidth%1").arg(n), 1, 1000, 50);
        row.width->setGeometry(150, 8 + FieldRowSpacing * (n - 1), 60, 21);
        connect(row.check, &QCheckBox::toggled, this, &TWageTBPrintFrm::FieldTicked);
        fieldRows_.append(row);
    }
    // Without a layout nothing else tells the scroll area how tall the rows are. Ten rows need 16
    // + 250 = 266 pixels, with a margin of 8 above the first.
    rows->setMinimumSize(220, 16 + FieldRowSpacing * int(fieldRows_.size()));
    return rows;
}

QWidget* TWageTBPrintFrm::buildPaperGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("纸张设置"), TabSheet2), "GroupBox5");
    cobPageType = named(new QComboBox(group), "cobPageType");
    for (const Paper& paper : Papers)
        cobPageType->addItem(QString::fromUtf8(paper.name));
    // Both sizes are in units of 0.1 cm, which is one millimetre, so page() can pass them on as
    // they are.
    spPageHeight = makeSpin(group, QStringLiteral("spPageHeight"), 0, 10000, 297);
    spPageWidth = makeSpin(group, QStringLiteral("spPageWidth"), 0, 10000, 210);
    rbLandscape = named(new QRadioButton(QStringLiteral("横向"), group), "rbLandscape");
    rbPortrait = named(new QRadioButton(QStringLiteral("竖向"), group), "rbPortrait");
    rbPortrait->setChecked(true);
    imgLandScape = named(new QLabel(group), "imgLandScape");
    imgPortrait = named(new QLabel(group), "imgPortrait");
    imgLandScape->setPixmap(orientationPicture(true));
    imgPortrait->setPixmap(orientationPicture(false));

    auto* layout = new QGridLayout(group);
    layout->addWidget(named(new QLabel(QStringLiteral("纸张类别："), group), "Label3"), 0, 0);
    layout->addWidget(cobPageType, 0, 1, 1, 2);
    layout->addWidget(named(new QLabel(QStringLiteral("高(0.1cm)"), group), "Label4"), 1, 0);
    layout->addWidget(spPageHeight, 1, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("宽(0.1cm)"), group), "Label5"), 2, 0);
    layout->addWidget(spPageWidth, 2, 1);
    layout->addWidget(rbLandscape, 3, 0);
    layout->addWidget(rbPortrait, 3, 1);
    // Both pictures share the same cells; showOrientation hides one of them.
    layout->addWidget(imgLandScape, 1, 2, 2, 1);
    layout->addWidget(imgPortrait, 1, 2, 2, 1);

    // Connected only after the list and the default orientation are set, so PaperChanged does not
    // run while the tab is still being built.
    connect(cobPageType, &QComboBox::currentIndexChanged, this, &TWageTBPrintFrm::PaperChanged);
    // One connection serves both directions: the two buttons exclude each other, so choosing
    // portrait also toggles rbLandscape.
    connect(rbLandscape, &QRadioButton::toggled, this, &TWageTBPrintFrm::PaperChanged);
    return group;
}

QWidget* TWageTBPrintFrm::buildMarginGroup() {
    auto* group = named(new QGroupBox(QStringLiteral("页边距(0.01cm)"), TabSheet2), "GroupBox6");
    // Margins are in 0.01 cm, a tenth of the unit of the page size: 100 stands for 10 mm.
    spLeftMargin = makeSpin(group, QStringLiteral("spLeftMargin"), 0, 1000000000, 100);
    spRightMargin = makeSpin(group, QStringLiteral("spRightMargin"), 0, 1000000000, 100);
    spTopMargin = makeSpin(group, QStringLiteral("spTopMargin"), 0, 1000000000, 100);
    spBottomMargin = makeSpin(group, QStringLiteral("spBottomMargin"), 0, 1000000000, 100);
    auto* layout = new QGridLayout(group);
    layout->addWidget(named(new QLabel(QStringLiteral("左"), group), "Label6"), 0, 0);
    layout->addWidget(spLeftMargin, 0, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("右"), group), "Label7"), 0, 2);
    layout->addWidget(spRightMargin, 0, 3);
    layout->addWidget(named(new QLabel(QStringLiteral("上"), group), "Label8"), 1, 0);
    layout->addWidget(spTopMargin, 1, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("下"), group), "Label10"), 1, 2);
    layout->addWidget(spBottomMargin, 1, 3);
    return group;
}

void TWageTBPrintFrm::showOrientation() {
    imgLandScape->setVisible(rbLandscape->isChecked());
    imgPortrait->setVisible(!rbLandscape->isChecked());
}

// Brings the size fields in line with the chosen paper and orientation. Only a custom page can be
// typed in; for the others the fields just display the size from Papers.
void TWageTBPrintFrm::PaperChanged() {
    showOrientation();
    // A combo box without a selection has index -1, which is treated as the first entry.
    const int index = std::max(cobPageType->currentIndex(), 0);
    const bool custom = Papers[index].id == QPageSize::Custom;
    spPageHeight->setEnabled(custom);
    spPageWidth->setEnabled(custom);
    const bool landscape = rbLandscape->isChecked();
    if (!custom) {
        // A4 lying down becomes 297 wide and 210 high.
        const QSizeF size = landscape ? Papers[index].portraitMm.transposed() : Papers[index].portraitMm;
        spPageWidth->setValue(qRound(size.width()));
        spPageHeight->setValue(qRound(size.height()));
    } else if (landscape != landscapeShown_) {
        // A custom page keeps its size and turns with the orientation.
        const int width = spPageWidth->value();
        spPageWidth->setValue(spPageHeight->value());
        spPageHeight->setValue(width);
    }
    // Recorded for standard papers too. Otherwise choosing custom after A4 was turned would swap a
    // size that is already turned.
    landscapeShown_ = landscape;
    // Comes last because it reads the page width just set.
    FitWidths();
}

int TWageTBPrintFrm::tickedCount() const {
    return int(std::count_if(fieldRows_.cbegin(), fieldRows_.cend(),
                             [](const FieldRow& row) { return row.check->isChecked(); }));
}

void TWageTBPrintFrm::FieldTicked() {
    lbSelCount->setText(QString::number(tickedCount()));
    FitWidths();
}

// Gives each column the same share of the width between the side margins. Does nothing while
// ckAutoSetParam is off, so widths set by hand stay as they are.
void TWageTBPrintFrm::FitWidths() {
    if (!ckAutoSetParam->isChecked())
        return;
    const int ticked = tickedCount();
    // Also keeps the division below from dividing by zero.
    if (ticked == 0) {
        warn(GetLangStr("ReportNoItem", QStringLiteral("没有选择项目!")));
        return;
    }
    // An inch is 25.4 mm, hence the factor 10 / 254 from units per inch to units per millimetre.
    const double unitsPerMm = TRecordListReport::UnitsPerInch * 10 / 254;
    const double printable =
        spPageWidth->value() - spLeftMargin->value() / 10.0 - spRightMargin->value() / 10.0;
    // Cuts the fraction off, since rounding up could push the columns past the right margin.
    const int width = int(printable * unitsPerMm / ticked);
    for (const FieldRow& row : fieldRows_)
        row.width->setValue(width);
}

TRecordListReport::Page TWageTBPrintFrm::page() const {
    TRecordListReport::Page page;
    page.paper = Papers[std::max(cobPageType->currentIndex(), 0)].id;
    // The size as displayed, so it is already turned when landscape is set.
    page.sizeMm = QSizeF(spPageWidth->value(), spPageHeight->value());
    page.landscape = rbLandscape->isChecked();
    // Margins go over in tenths of a millimetre, unlike the size above.
    page.left = spLeftMargin->value();
    page.right = spRightMargin->value();
    page.top = spTopMargin->value();
    page.bottom = spBottomMargin->value();
    return page;
}

// Returns null when no field is ticked, which callers must check. Without records it still gives a
// report, one with columns but no rows.
std::unique_ptr<TRecordListReport> TWageTBPrintFrm::BuildReport() const {
    QList<TRecordListReport::Column> columns;
    // Filled together with columns, so the values of a row follow the order of the headings. The
    // pointers stay valid because fieldRows_ does not change during this method.
    QList<const FieldRow*> ticked;
    for (const FieldRow& row : fieldRows_) {
        if (!row.check->isChecked())
            continue;
        columns.append({row.check->text(), row.width->value()});
        ticked.append(&row);
    }
    if (columns.isEmpty())
        return nullptr;
    QList<QStringList> rows;
    for (int record = 0; record < records_->rowCount(); ++record) {
        QStringList values;
        for (const FieldRow* row : ticked) {
            // OrderBh is not read through value() like the other fields: its text is what the
            // model shows in its first column for that record.
            values.append(row->field.compare(QLatin1String("OrderBh"), Qt::CaseInsensitive) == 0
                              ? records_->data(records_->index(record, 0)).toString()
                              : records_->value(record, row->field));
        }
        rows.append(values);
    }
    return std::make_unique<TRecordListReport>(txtTitle->text(), columns, page(), font().family(), rows);
}

// The preview refers to the report without copying it. ShowModal returns only when the preview is
// closed, so the caller's report lives long enough.
void TWageTBPrintFrm::showReport(const TRecordListReport& report) {
    TReportPreviewFrm preview(report, this);
    Dialogs::ShowModal(&preview);
}

void TWageTBPrintFrm::btnNewPreviewClick() {
    const std::unique_ptr<TRecordListReport> report = BuildReport();
    // A null report means that no field is ticked; the dialog stays open so that the user can
    // choose some.
    if (!report) {
        warn(PersonMessages::ChooseReportItems());
        return;
    }
    showReport(*report);
}
