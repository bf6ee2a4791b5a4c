/*
 * Builds the dialog that sets up a print or export run and wires its buttons. Five sheets share
 * one tab widget: data source, page layout, tray, positioning marks and a hidden sheet of card
 * panels, with a progress strip below them. The small builders in the anonymous namespace create
 * named controls with their start values, and the create methods arrange those into sheets. The
 * constructor builds the sheets in tab order first and connects signals afterwards, because the
 * connections use the finished widgets and some of the navigation goes by tab position. The
 * settings live in the controls themselves, and Document() picks the card document they apply to.
 */
#include "printing/PrintOptionFrm.h"

#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "printing/PrintPanel.h"
#include "printing/TuoJiaParamsFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

// The dialog built last, or null. The constructor sets it and the destructor clears it, so callers
// must check for null.
TPrintOptionFrm* PrintOptionFrm = nullptr;

namespace {

// Returns the pointer it was given, with its own type, so a control can be created, named and
// placed in a layout within one expression.
template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

// A spin box without bounds unless given.
QSpinBox* newSpin(QWidget* parent, const char* name, int value, int minimum = std::numeric_limits<int>::min(),
                  int maximum = std::numeric_limits<int>::max()) {
    auto* spin = named(new QSpinBox(parent), name);
    // The range has to come before the value: a new QSpinBox runs from 0 to 99 and clamps what it
    // is given, so a start value of 2970 would end up as 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* check = named(new QCheckBox(caption, parent), name);
    check->setChecked(checked);
    return check;
}

QRadioButton* newRadio(QWidget* parent, const char* name, const QString& caption, bool checked = false) {
    auto* radio = named(new QRadioButton(caption, parent), name);
    radio->setChecked(checked);
    return radio;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

// Radio buttons that exclude each other within one group, whatever their parents.
void exclusive(QObject* owner, const QList<QRadioButton*>& radios) {
    // Radio buttons with the same parent exclude each other by default, so two independent choices
    // on one sheet would clear each other. Membership in a QButtonGroup replaces that rule with
    // the group's own. The owner keeps the group alive for as long as the dialog.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* radio : radios)
        group->addButton(radio);
}

// A label and the field it names.
struct Row {
    // Object name of the label, not its text; the text is in caption.
    const char* labelName;
    QString caption;
    QWidget* field;
};

// Makes a real QLabel for the caption instead of passing the string to addRow, which would create
// a label without an object name.
void addRows(QWidget* parent, QFormLayout* form, const QList<Row>& rows) {
    for (const Row& row : rows)
        form->addRow(named(new QLabel(row.caption, parent), row.labelName), row.field);
}

// The fields may have been created with another parent. The form layout is installed on the group
// box before the rows are added, so adding a field moves it into the box.
QGroupBox* newGroup(QWidget* parent, const char* name, const QString& caption, const QList<Row>& rows) {
    auto* group = named(new QGroupBox(caption, parent), name);
    addRows(group, new QFormLayout(group), rows);
    return group;
}

// The stretch comes first and pushes the buttons to the right edge. The returned layout has no
// parent yet, so the caller must add it to another layout to give it an owner.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// The counterpart of buttonRow: the stretch comes last, so the widgets stay together at the left.
// Here too the caller must add the result to a layout.
QHBoxLayout* rowOf(const QList<QWidget*>& widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

TPrintOptionFrm::TPrintOptionFrm(QWidget* parent) : QDialog(parent) {
    PrintOptionFrm = this;
    setObjectName("PrintOptionFrm");
    setWindowTitle("打印/输出 参数设置");
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // The create calls need PageControl1, since each sheet adds itself as a tab, and their order
    // fixes the tab positions: 0 data source, 1 page parameters, 2 tray, 3 positioning, 4 card
    // panels. connectNavigation relies on position 3, so a sheet inserted before it means changing
    // that number too.
    createDataSourcePage();
    createPageParametersPage();
    createTrayPage();
    createPositioningPage();
    createCardModePage();
    createStatusPanel();
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint: the user cannot resize it, and it grows or shrinks by
    // itself when pnStatus is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PageControl1);
    layout->addWidget(pnStatus);
    // Connecting reads the widget pointers directly, so it can only happen once all the sheets and
    // the status panel exist.
    connectNavigation();
    connectPageParameters();
    FillPaperTypes();
    // The starting paper type is selected with loading_ raised, which lets code that tests the
    // flag tell this change from one made by the user. It is lowered again right after.
    loading_ = true;
    cobPageType->setCurrentIndex(1);
    loading_ = false;
    // The same sheet as the start values of spPageWidth and spPageHeight in other units: 2100 x
    // 0.01 cm is 210 mm and 2970 x 0.01 cm is 297 mm. Keep the three in step.
    paperMm_ = QSizeF(210, 297);
    FillPrinters();
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

// Clears the global pointer only while it still refers to this dialog. If a second dialog was
// created in the meantime, the pointer belongs to that one and must survive the end of the older
// one.
TPrintOptionFrm::~TPrintOptionFrm() {
    if (PrintOptionFrm == this)
        PrintOptionFrm = nullptr;
}

void TPrintOptionFrm::createDataSourcePage() {
    // Created without a parent; the tab widget takes ownership in the addTab call at the end of
    // the method. The other sheets follow the same pattern.
    TabSheet1 = named(new QWidget, "TabSheet1");
    QWidget* p = TabSheet1;
    RBCurrCard = newRadio(p, "RBCurrCard", "当前证卡样式(不连接数据库)", true);
    RBSerialNo = newRadio(p, "RBSerialNo", "连续编号样式(不连接数据库)");
    txtSerialPre = named(new QLineEdit(p), "txtSerialPre");
    txtSerialPre->setMaxLength(20);
    spSerialBeginNo = newSpin(p, "spSerialBeginNo", 1, 0, 10000000);
    // Captioned as a quantity, not as the last number, which is why it starts at 1 while the first
    // number may be 0.
    spSerialEndNo = newSpin(p, "spSerialEndNo", 10, 1, 10000000);
    // 0 means the number is not brought to a fixed length, as the caption says.
    spSerialLen = newSpin(p, "spSerialLen", 0, 0, 30);
    txtNoNum = named(new QLineEdit(p), "txtNoNum");
    Hints::setHint(txtNoNum, "多个数以逗号分开");
    RBDataBaseCard = newRadio(p, "RBDataBaseCard", "连接数据资料打印");
    // This group must be made before RBAllData is created as checked. Until RBCurrCard belongs to
    // a group, checking another radio button on the same sheet would uncheck it.
    exclusive(this, {RBCurrCard, RBSerialNo, RBDataBaseCard});

    RBAllData = newRadio(p, "RBAllData", "全部记录", true);
    RBRange = newRadio(p, "RBRange", "范围：顺序号从");
    spBeginBh = newSpin(p, "spBeginBh", 1, 1, 1000000);
    spEndBh = newSpin(p, "spEndBh", 1, 1, 1000000);
    RBMFTJ = newRadio(p, "RBMFTJ", "条件范围");
    LstMutilQuery = named(new QListWidget(p), "LstMutilQuery");
    btnMulWhere = newButton(p, "btnMulWhere", "...");
    Hints::setHint(btnMulWhere, "设置数据范围条件");
    RBSelFromDB = newRadio(p, "RBSelFromDB", "从表中选");
    lstSelWhere = named(new QListWidget(p), "lstSelWhere");
    btnSelFromDB = newButton(p, "btnSelFromDB", "...");
    Hints::setHint(btnSelFromDB, "从数据库中勾选");
    for (QListWidget* list : {LstMutilQuery, lstSelWhere})
        list->setMaximumHeight(40);
    // The second, independent choice on this sheet: which records to take. With its own group it
    // can keep a selection while the source above is a single card or serial numbers.
    exclusive(this, {RBAllData, RBRange, RBMFTJ, RBSelFromDB});
    cobFieldLst = named(new QComboBox(p), "cobFieldLst");
    ckDESC = newCheck(p, "ckDESC", "降序", false);

    // The two radio buttons inside have this box as their parent, so they exclude each other
    // without touching the sheet's other radio buttons and need no group of their own.
    pnlGrid = named(new QGroupBox("表格数据连接方式：", p), "pnlGrid");
    RB_Grid_Continue = newRadio(pnlGrid, "RB_Grid_Continue", "连续记录", true);
    RB_Grid_Single = newRadio(pnlGrid, "RB_Grid_Single", "单记录");
    ckGridTitle = newCheck(pnlGrid, "ckGridTitle", "第一行做表头", true);
    auto* gridRow = new QHBoxLayout(pnlGrid);
    for (QWidget* widget : std::initializer_list<QWidget*>{RB_Grid_Continue, RB_Grid_Single, ckGridTitle})
        gridRow->addWidget(widget);

    btnNext1 = newButton(p, "btnNext1", "下一步");
    btnSaveToPic = newButton(p, "btnSaveToPic", "另存为图片");
    // An explicitly hidden child stays hidden when its sheet is shown. The button keeps its place
    // in the row and its connection, so making it visible is enough to use it.
    btnSaveToPic->hide();
    btnTPPrint = newButton(p, "btnTPPrint", "托盘打印");
    btnCancel = newButton(p, "btnCancel", "取消(&C)");

    auto* serial = new QFormLayout;
    addRows(p, serial,
            {{"Label13", "编号前缀：", txtSerialPre},
             {"Label14", "开始编号：", spSerialBeginNo},
             {"Label15", "数量：", spSerialEndNo},
             {"Label16", "固定位数(0-不固定)：", spSerialLen},
             {"Label17", "尾数不含：", txtNoNum}});
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(RBCurrCard);
    layout->addWidget(RBSerialNo);
    layout->addLayout(serial);
    layout->addWidget(RBDataBaseCard);
    layout->addLayout(rowOf({RBAllData, RBRange, spBeginBh, named(new QLabel("到", p), "Label18"), spEndBh}));
    layout->addLayout(rowOf({RBMFTJ, LstMutilQuery, btnMulWhere}));
    layout->addLayout(rowOf({RBSelFromDB, lstSelWhere, btnSelFromDB}));
    layout->addLayout(rowOf({named(new QLabel("排序字段：", p), "Label19"), cobFieldLst, ckDESC}));
    layout->addWidget(pnlGrid);
    layout->addLayout(buttonRow({btnTPPrint, btnNext1, btnSaveToPic, btnCancel}));
    PageControl1->addTab(p, "数据来源");
}

void TPrintOptionFrm::createPageParametersPage() {
    TabSheet2 = named(new QWidget, "TabSheet2");
    QWidget* p = TabSheet2;
    spColumn = newSpin(p, "spColumn", 2, 1, 100000);
    Hints::setHint(spColumn, "要打印的卡证数量");
    spQtyPerCol = newSpin(p, "spQtyPerCol", 5, 1, 100000);
    Hints::setHint(spQtyPerCol, "每页上打印的卡证数量");
    // No bounds are passed for the gaps and margins, so negative values are accepted as well. The
    // unit is 0.01 cm: 50 means 5 mm.
    spLeft_Right = newSpin(p, "spLeft_Right", 0);
    spTop_Bottom = newSpin(p, "spTop_Bottom", 0);
    spLeftMargin = newSpin(p, "spLeftMargin", 0);
    spTopMargin = newSpin(p, "spTopMargin", 0);
    spPageHeight = newSpin(p, "spPageHeight", 2970, 0, 100000);
    spPageWidth = newSpin(p, "spPageWidth", 2100, 0, 100000);
    // Read-only stops typing and stepping by the user; setValue from code still works.
    for (QSpinBox* size : {spPageHeight, spPageWidth})
        size->setReadOnly(true);
    rbPortrait = newRadio(p, "rbPortrait", "竖向", true);
    rbLandscape = newRadio(p, "rbLandscape", "横向");
    imgPortrait = named(new QLabel(p), "imgPortrait");
    imgLandScape = named(new QLabel(p), "imgLandScape");
    cobPageType = named(new QComboBox(p), "cobPageType");
    cobPageType->setMaxVisibleItems(16);
    ckPrintDefaultParam = newCheck(p, "ckPrintDefaultParam", "使用打印机默认参数", false);
    ckCenterDot = newCheck(p, "ckCenterDot", "按卡中心点计算位置", false);
    btnPre = newButton(p, "btnPre", "上一步");
    btnNext2 = newButton(p, "btnNext2", "下一步");
    btnOKPageSet = newButton(p, "btnOKPageSet", "确定");
    btnOKPageSet->hide();
    btnCancel2 = newButton(p, "btnCancel2", "取消");

    auto* counts = new QFormLayout;
    addRows(p, counts, {{"Label1", "每页分栏：", spColumn}, {"Label2", "每栏数量：", spQtyPerCol}});
    auto* paper = named(new QGroupBox("纸张设置", p), "GroupBox4");
    auto* paperLayout = new QFormLayout(paper);
    // A row given only a layout spans both columns of the form, so the orientation choice has no
    // label. Adding it also moves both radio buttons into the paper box, where they still exclude
    // each other as siblings.
    paperLayout->addRow(rowOf({rbPortrait, rbLandscape, imgPortrait, imgLandScape}));
    addRows(paper, paperLayout,
            {{"Label20", "纸张类别：", cobPageType},
             {"Label3", "高(0.01cm)", spPageHeight},
             {"Label4", "宽(0.01cm)", spPageWidth}});
    auto* gaps = new QVBoxLayout;
    gaps->addWidget(
        newGroup(p, "GroupBox2", "卡间距离(0.01cm)",
                 {{"Label5", "左右距离：", spLeft_Right}, {"Label6", "上下距离：", spTop_Bottom}}));
    gaps->addWidget(newGroup(p, "GroupBox3", "边距设置(0.01cm)",
                             {{"Label7", "左边距：", spLeftMargin}, {"Label8", "上边距：", spTopMargin}}));
    auto* left = new QVBoxLayout;
    left->addLayout(counts);
    left->addWidget(paper);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(gaps);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(columns);
    layout->addWidget(ckPrintDefaultParam);
    layout->addWidget(ckCenterDot);
    layout->addStretch();
    layout->addLayout(buttonRow({btnPre, btnOKPageSet, btnNext2, btnCancel2}));
    PageControl1->addTab(p, "页面参数");
}

void TPrintOptionFrm::createTrayPage() {
    TabSheet3 = named(new QWidget, "TabSheet3");
    QWidget* p = TabSheet3;
    RadioButton1 = newRadio(p, "RadioButton1", "竖版标准卡", true);
    CheckBox1 = newCheck(p, "CheckBox1", "只打一张", false);
    RadioButton2 = newRadio(p, "RadioButton2", "横版标准卡");
    CheckBox2 = newCheck(p, "CheckBox2", "只打一张", false);
    RadioButton3 = newRadio(p, "RadioButton3", "横版参展卡");
    RadioButton4 = newRadio(p, "RadioButton4", "竖版参展卡");
    exclusive(this, {RadioButton1, RadioButton2, RadioButton3, RadioButton4});
    XPButton6 = newButton(p, "XPButton6", "托盘参数");
    XPButton2 = newButton(p, "XPButton2", "上一步");
    XPButton3 = newButton(p, "XPButton3", "下一步");
    XPButton5 = newButton(p, "XPButton5", "取消");
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(rowOf({RadioButton1, CheckBox1}));
    layout->addLayout(rowOf({RadioButton2, CheckBox2}));
    layout->addWidget(RadioButton3);
    layout->addWidget(RadioButton4);
    layout->addStretch();
    layout->addLayout(buttonRow({XPButton6, XPButton2, XPButton3, XPButton5}));
    PageControl1->addTab(p, "托盘打印");
}

void TPrintOptionFrm::createPositioningPage() {
    TabSheet4 = named(new QWidget, "TabSheet4");
    QWidget* p = TabSheet4;
    RBFront = newRadio(p, "RBFront", "正面", true);
    RBBack = newRadio(p, "RBBack", "反面");
    RBDoubleSide = newRadio(p, "RBDoubleSide", "双面打印");
    // Grouped before RBL_To_R is created as checked further down, for otherwise that would clear
    // RBFront.
    exclusive(this, {RBFront, RBBack, RBDoubleSide});
    ckPrintPageBG_Front = newCheck(p, "ckPrintPageBG_Front", "打印页面背景", false);
    ckPrintPageBG_Back = newCheck(p, "ckPrintPageBG_Back", "打印页面背景", false);
    auto* sides = named(new QGroupBox("证卡类别", p), "GroupBox5");
    auto* sideGrid = new QGridLayout(sides);
    sideGrid->addWidget(RBFront, 0, 0);
    sideGrid->addWidget(RBBack, 0, 1);
    sideGrid->addWidget(RBDoubleSide, 0, 2);
    sideGrid->addWidget(ckPrintPageBG_Front, 1, 0);
    sideGrid->addWidget(ckPrintPageBG_Back, 1, 1);

    RBL_To_R = newRadio(p, "RBL_To_R", "从左到右", true);
    RBT_To_B = newRadio(p, "RBT_To_B", "从上到下");
    RBT_B_B_T = newRadio(p, "RBT_B_B_T", "上->下->下->上");
    RBL_R_R_L = newRadio(p, "RBL_R_R_L", "左->右->右->左");
    RBTest = newRadio(p, "RBTest", "考试座位表形式");
    exclusive(this, {RBL_To_R, RBT_To_B, RBT_B_B_T, RBL_R_R_L, RBTest});
    auto* orders = named(new QGroupBox("证卡排列方式", p), "GroupBox6");
    auto* orderGrid = new QGridLayout(orders);
    const QList<QRadioButton*> orderRadios = {RBL_To_R, RBT_To_B, RBT_B_B_T, RBL_R_R_L, RBTest};
    // Fills the grid three to a row: the fourth button (i = 3) lands at row 1, column 0 and the
    // fifth (i = 4) at row 1, column 1.
    for (int i = 0; i < orderRadios.size(); ++i)
        orderGrid->addWidget(orderRadios[i], i / 3, i % 3);

    RGPosType = new TRadioGroup(p, "RGPosType", "定位点类型", {"圆圈", "十字", "无"}, 3);
    // The constant is used directly as an item index, so the order of the captions must stay in
    // step with the constants. "无" is the third item here but the first in RGBodyLine, so the two
    // groups cannot share a constant.
    RGPosType->SetItemIndex(mkNone);
    RGBodyLine = new TRadioGroup(p, "RGBodyLine", "分界线类型", {"无", "边框", "四角"}, 3);
    RGBodyLine->SetItemIndex(clNone);
    spPosL_R = newSpin(p, "spPosL_R", 16);
    spPosT_B = newSpin(p, "spPosT_B", 16);
    spBodyL_R = newSpin(p, "spBodyL_R", 0);
    // Unlike the other three offsets, this one is limited to 0 through 100000 and cannot go
    // negative.
    spBodyT_B = newSpin(p, "spBodyT_B", 0, 0, 100000);
    GroupBox7 = newGroup(p, "GroupBox7", "定位点偏移位置(0.01cm)",
                         {{"Label9", "左右：", spPosL_R}, {"Label10", "上下：", spPosT_B}});
    GroupBox8 = newGroup(p, "GroupBox8", "分界线偏移位置(0.01cm)",
                         {{"Label11", "左右：", spBodyL_R}, {"Label12", "上下：", spBodyT_B}});
    ckPrintByPage = newCheck(p, "ckPrintByPage", "分页打印", true);
    ckPreview = newCheck(p, "ckPreview", "打印预览", true);
    // Preview pages are drawn when shown, so every page can be previewed.
    ckOnly10Prv = newCheck(p, "ckOnly10Prv", "为节省时间，只预览前10页", true);
    // Hiding does not change the tick: isChecked() keeps returning true until code alters it.
    ckOnly10Prv->hide();
    cobPrinter = named(new QComboBox(p), "cobPrinter");
    btnPre2 = newButton(p, "btnPre2", "上一步(&P)");
    btnPrint = newButton(p, "btnPrint", "打印(&P)");
    btnOKFreePrint = newButton(p, "btnOKFreePrint", "确定");
    btnOKFreePrint->hide();
    btnPrintToFile = newButton(p, "btnPrintToFile", "直接保存为图片");
    XPButton1 = newButton(p, "XPButton1", "取消");

    auto* marks = new QHBoxLayout;
    marks->addWidget(RGPosType);
    marks->addWidget(RGBodyLine);
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(GroupBox7);
    offsets->addWidget(GroupBox8);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(sides);
    layout->addWidget(orders);
    layout->addLayout(marks);
    layout->addLayout(offsets);
    layout->addLayout(rowOf({ckPrintByPage, ckPreview, ckOnly10Prv}));
    layout->addLayout(rowOf({named(new QLabel("打印机：", p), "Label21"), cobPrinter}));
    layout->addLayout(buttonRow({btnPre2, btnPrintToFile, btnPrint, btnOKFreePrint, XPButton1}));
    PageControl1->addTab(p, "定位及分界");
}

// Puts the three print panels side by side in a scroll area. They start without parents; the row
// layout hands them to the container widget, and the scroll area then takes over the container.
void TPrintOptionFrm::createCardModePage() {
    TabSheet5 = named(new QWidget, "TabSheet5");
    PnlFront = named(new TPrintPanel, "PnlFront");
    PnlBack = named(new TPrintPanel, "PnlBack");
    PnlPageBack = named(new TPrintPanel, "PnlPageBack");
    auto* panels = new QWidget;
    auto* row = new QHBoxLayout(panels);
    for (TPrintPanel* panel : {PnlFront, PnlBack, PnlPageBack}) {
        // A plain child widget does not paint its palette's background by itself, so the white
        // palette set next needs this flag to show.
        panel->setAutoFillBackground(true);
        panel->setPalette(QPalette(Qt::white));
        // Top alignment keeps a lower panel from being stretched or centred beside a taller one.
        row->addWidget(panel, 0, Qt::AlignTop);
    }
    auto* scroll = new QScrollArea(TabSheet5);
    // The container must already have its layout at this point, since QScrollArea does not show a
    // widget whose layout is added later.
    scroll->setWidget(panels);
    // The panels keep their own size and scroll when they do not fit, instead of being squeezed to
    // the viewport.
    scroll->setWidgetResizable(false);
    (new QVBoxLayout(TabSheet5))->addWidget(scroll);
    // The tab has to be added before it is hidden, because SetSheetVisible finds the sheet by its
    // index in the tab widget.
    PageControl1->addTab(TabSheet5, "卡片模式");
    // The clones as they print: a page of the dialog's own, not one the user visits.
    SetSheetVisible(TabSheet5, false);
}

void TPrintOptionFrm::createStatusPanel() {
    pnStatus = named(new QWidget(this), "pnStatus");
    ProgressBar = named(new QProgressBar(pnStatus), "ProgressBar");
    btnStop = newButton(pnStatus, "btnStop", "停止");
    auto* layout = new QHBoxLayout(pnStatus);
    layout->addWidget(named(new QLabel("打印数据整理中，请稍候......", pnStatus), "Label22"));
    layout->addWidget(ProgressBar);
    layout->addWidget(btnStop);
    // Hidden until a run needs it; the fixed-size layout gives it no room meanwhile.
    pnStatus->hide();
}

void TPrintOptionFrm::connectNavigation() {
    // The target is passed as a function and not as a widget, so the sheet pointer is read when
    // the button is clicked.
    const auto toPage = [this](QPushButton* button, auto page) {
        connect(button, &QPushButton::clicked, this,
                [this, page] { PageControl1->setCurrentWidget(page()); });
    };
    toPage(btnNext1, [this] { return TabSheet2; });
    toPage(btnPre, [this] { return TabSheet1; });
    toPage(XPButton2, [this] { return TabSheet1; });
    toPage(btnNext2, [this] { return TabSheet4; });
    toPage(btnTPPrint, [this] { return TabSheet3; });
    // Steps back by position and not to a named sheet: from the positioning sheet at index 3 it
    // opens index 2, the tray sheet.
    connect(btnPre2, &QPushButton::clicked, this,
            [this] { PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1); });
    // The preset is loaded before the jump, so the positioning sheet opens after the load is done.
    // Index 3 depends on the order of the create calls in the constructor.
    connect(XPButton3, &QPushButton::clicked, this, [this] {
        LoadTrayPreset();
        PageControl1->setCurrentIndex(3);
    });
    // These close the dialog with a rejected result. btnStop is not among them: it has its own
    // handler and leaves the dialog open to decide.
    for (QPushButton* cancel : {btnCancel, btnCancel2, XPButton1, XPButton5})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TPrintOptionFrm::btnPrintClick);
    connect(btnSaveToPic, &QPushButton::clicked, this, &TPrintOptionFrm::btnSaveToPicClick);
    connect(btnPrintToFile, &QPushButton::clicked, this, &TPrintOptionFrm::btnPrintToFileClick);
    connect(btnOKPageSet, &QPushButton::clicked, this, &TPrintOptionFrm::btnOKPageSetClick);
    connect(btnStop, &QPushButton::clicked, this, &TPrintOptionFrm::btnStopClick);
    connect(btnMulWhere, &QPushButton::clicked, this, &TPrintOptionFrm::btnMulWhereClick);
    connect(btnSelFromDB, &QPushButton::clicked, this, &TPrintOptionFrm::btnSelFromDBClick);
    connect(btnOKFreePrint, &QPushButton::clicked, this, &TPrintOptionFrm::btnOKFreePrintClick);
    connect(XPButton6, &QPushButton::clicked, this, [this] {
        // Lives on the stack for the length of the modal call, so it is destroyed before its
        // parent, this dialog.
        TTuoJiaParamsFrm presets(this);
        Dialogs::ShowModal(&presets);
    });
    // Picking a record filter implies the database source. clicked fires for user actions only, so
    // code that checks one of these buttons does not switch the source.
    for (QRadioButton* database : {RBAllData, RBRange, RBMFTJ, RBSelFromDB})
        connect(database, &QRadioButton::clicked, this, [this] { RBDataBaseCard->setChecked(true); });
    // valueChanged also fires when code changes the number. Raising spEndBh from 1 to 5, by hand
    // or by setValue, selects the database source and the range filter, clearing RBCurrCard and
    // RBAllData. Code that restores these numbers must therefore set the radio buttons afterwards.
    // The start values do not trigger it, as they are set before this connection exists.
    for (QSpinBox* range : {spBeginBh, spEndBh})
        connect(range, &QSpinBox::valueChanged, this, [this] {
            RBDataBaseCard->setChecked(true);
            RBRange->setChecked(true);
        });
}

// Hiding a tab does not renumber the others, so navigation by index stays valid. The sheet must
// already be in PageControl1.
void TPrintOptionFrm::SetSheetVisible(QWidget* sheet, bool visible) {
    PageControl1->setTabVisible(PageControl1->indexOf(sheet), visible);
}

// A disabled sheet keeps its tab in view but greyed out, where SetSheetVisible removes the tab
// from sight.
void TPrintOptionFrm::SetSheetEnabled(QWidget* sheet, bool enabled) {
    PageControl1->setTabEnabled(PageControl1->indexOf(sheet), enabled);
}

// Reports whether the sheet's tab is offered, not whether it is the sheet on screen now.
bool TPrintOptionFrm::SheetVisible(QWidget* sheet) const {
    return PageControl1->isTabVisible(PageControl1->indexOf(sheet));
}

// A document set on the dialog takes precedence; without one, the main window's active document is
// asked for at every call, so the answer can change while the dialog is open. Returns null when
// there is no main window, which callers must handle.
TChildFrm* TPrintOptionFrm::Document() const {
    if (document_)
        return document_;
    return MainFrm ? MainFrm->ActiveDocument() : nullptr;
}
