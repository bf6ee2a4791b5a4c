#include "printing/PrintOptionFrm.h"

#include "designer/Multilanguage.h"
#include "platform/Hints.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

TPrintOptionFrm* PrintOptionFrm = nullptr;

namespace {

template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

// A spin box without bounds unless given.
QSpinBox* newSpin(QWidget* parent, const char* name, int value, int minimum = std::numeric_limits<int>::min(),
                  int maximum = std::numeric_limits<int>::max()) {
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* check = named(new QCheckBox(caption, parent), name);
    check->setChecked(checked);
    return check;
}

// A label and the field it names.
struct Row {
    const char* labelName;
    QString caption;
    QWidget* field;
};

void addRows(QWidget* parent, QFormLayout* form, const QList<Row>& rows) {
    for (const Row& row : rows)
        form->addRow(named(new QLabel(row.caption, parent), row.labelName), row.field);
}

QGroupBox* newGroup(QWidget* parent, const char* name, const QString& caption, const QList<Row>& rows) {
    auto* group = named(new QGroupBox(caption, parent), name);
    addRows(group, new QFormLayout(group), rows);
    return group;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

TPrintOptionFrm::TPrintOptionFrm(QWidget* parent) : QDialog(parent) {
    PrintOptionFrm = this;
    setObjectName("PrintOptionFrm");
    setWindowTitle("打印/输出 参数设置");
    setFixedSize(474, 369);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    createDataSourcePage();
    createPageParametersPage();
    createPositioningPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

TPrintOptionFrm::~TPrintOptionFrm() {
    if (PrintOptionFrm == this)
        PrintOptionFrm = nullptr;
}

void TPrintOptionFrm::createDataSourcePage() {
    TabSheet1 = named(new QWidget, "TabSheet1");
    RBDataBaseCard = named(new QRadioButton("连接数据资料打印", TabSheet1), "RBDataBaseCard");
    RBMFTJ = named(new QRadioButton("条件范围", TabSheet1), "RBMFTJ");
    LstMutilQuery = named(new QListWidget(TabSheet1), "LstMutilQuery");
    btnNext1 = named(new QPushButton("下一步", TabSheet1), "btnNext1");
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->addWidget(RBDataBaseCard);
    layout->addWidget(RBMFTJ);
    layout->addWidget(LstMutilQuery);
    layout->addLayout(buttonRow({btnNext1}));
    PageControl1->addTab(TabSheet1, "数据来源");
}

void TPrintOptionFrm::createPageParametersPage() {
    TabSheet2 = named(new QWidget, "TabSheet2");
    spColumn = newSpin(TabSheet2, "spColumn", 2, 1, 100000);
    Hints::setHint(spColumn, "要打印的卡证数量");
    spQtyPerCol = newSpin(TabSheet2, "spQtyPerCol", 5, 1, 100000);
    Hints::setHint(spQtyPerCol, "每页上打印的卡证数量");
    spLeft_Right = newSpin(TabSheet2, "spLeft_Right", 0);
    spTop_Bottom = newSpin(TabSheet2, "spTop_Bottom", 0);
    spLeftMargin = newSpin(TabSheet2, "spLeftMargin", 0);
    spTopMargin = newSpin(TabSheet2, "spTopMargin", 0);
    spPageHeight = newSpin(TabSheet2, "spPageHeight", 2970, 0, 100000);
    spPageWidth = newSpin(TabSheet2, "spPageWidth", 2100, 0, 100000);
    for (QSpinBox* size : {spPageHeight, spPageWidth})
        size->setReadOnly(true);
    ckPrintDefaultParam = newCheck(TabSheet2, "ckPrintDefaultParam", "使用打印机默认参数", false);
    btnPre = named(new QPushButton("上一步", TabSheet2), "btnPre");
    btnNext2 = named(new QPushButton("下一步", TabSheet2), "btnNext2");

    auto* counts = new QFormLayout;
    addRows(TabSheet2, counts,
            {{"Label1", "每页分栏：", spColumn},
             {"Label2", "每栏数量：", spQtyPerCol},
             {"Label3", "高(0.01cm)", spPageHeight},
             {"Label4", "宽(0.01cm)", spPageWidth}});
    auto* gaps = new QVBoxLayout;
    gaps->addWidget(
        newGroup(TabSheet2, "GroupBox2", "卡间距离(0.01cm)",
                 {{"Label5", "左右距离：", spLeft_Right}, {"Label6", "上下距离：", spTop_Bottom}}));
    gaps->addWidget(newGroup(TabSheet2, "GroupBox3", "边距设置(0.01cm)",
                             {{"Label7", "左边距：", spLeftMargin}, {"Label8", "上边距：", spTopMargin}}));
    auto* columns = new QHBoxLayout;
    columns->addLayout(counts);
    columns->addLayout(gaps);
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->addLayout(columns);
    layout->addWidget(ckPrintDefaultParam);
    layout->addStretch();
    layout->addLayout(buttonRow({btnPre, btnNext2}));
    PageControl1->addTab(TabSheet2, "页面参数");
}

void TPrintOptionFrm::createPositioningPage() {
    TabSheet4 = named(new QWidget, "TabSheet4");
    RBFront = named(new QRadioButton("正面", TabSheet4), "RBFront");
    RBFront->setChecked(true);
    RBBack = named(new QRadioButton("反面", TabSheet4), "RBBack");
    RBDoubleSide = named(new QRadioButton("双面打印", TabSheet4), "RBDoubleSide");
    auto* sides = named(new QGroupBox("证卡类别", TabSheet4), "GroupBox5");
    auto* sideRow = new QHBoxLayout(sides);
    for (QRadioButton* side : {RBFront, RBBack, RBDoubleSide})
        sideRow->addWidget(side);
    spPosL_R = newSpin(TabSheet4, "spPosL_R", 16);
    spPosT_B = newSpin(TabSheet4, "spPosT_B", 16);
    spBodyL_R = newSpin(TabSheet4, "spBodyL_R", 0);
    spBodyT_B = newSpin(TabSheet4, "spBodyT_B", 0, 0, 100000);
    GroupBox7 = newGroup(TabSheet4, "GroupBox7", "定位点偏移位置(0.01cm)",
                         {{"Label9", "左右：", spPosL_R}, {"Label10", "上下：", spPosT_B}});
    GroupBox8 = newGroup(TabSheet4, "GroupBox8", "分界线偏移位置(0.01cm)",
                         {{"Label11", "左右：", spBodyL_R}, {"Label12", "上下：", spBodyT_B}});
    ckPrintByPage = newCheck(TabSheet4, "ckPrintByPage", "分页打印", true);
    ckPreview = newCheck(TabSheet4, "ckPreview", "打印预览", true);
    ckOnly10Prv = newCheck(TabSheet4, "ckOnly10Prv", "为节省时间，只预览前10页", true);
    btnPrint = named(new QPushButton("打印(&P)", TabSheet4), "btnPrint");
    btnPrintToFile = named(new QPushButton("直接保存为图片", TabSheet4), "btnPrintToFile");

    auto* offsets = new QHBoxLayout;
    offsets->addWidget(GroupBox7);
    offsets->addWidget(GroupBox8);
    auto* layout = new QVBoxLayout(TabSheet4);
    layout->addWidget(sides);
    layout->addLayout(offsets);
    for (QCheckBox* check : {ckPrintByPage, ckPreview, ckOnly10Prv})
        layout->addWidget(check);
    layout->addStretch();
    layout->addLayout(buttonRow({btnPrintToFile, btnPrint}));
    PageControl1->addTab(TabSheet4, "定位及分界");
}

void TPrintOptionFrm::SetSheetVisible(QWidget* sheet, bool visible) {
    PageControl1->setTabVisible(PageControl1->indexOf(sheet), visible);
}

void TPrintOptionFrm::SetSheetEnabled(QWidget* sheet, bool enabled) {
    PageControl1->setTabEnabled(PageControl1->indexOf(sheet), enabled);
}

bool TPrintOptionFrm::SheetVisible(QWidget* sheet) const {
    return PageControl1->isTabVisible(PageControl1->indexOf(sheet));
}
