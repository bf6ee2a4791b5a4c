// The main window's controls, top to bottom, and its dialogs.
#include "designer/CompPalette.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "designer/MainImages.h"
#include "platform/CommonDialogs.h"
#include "platform/Hints.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns its argument with the concrete type kept, so a control can be created, named and
// assigned to its member in one expression.
template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

// The horizontal layout installed here is what rowOf later relies on.
QFrame* newPanel(QWidget* parent, const char* name) {
    auto* panel = named(new QFrame(parent), name);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    return panel;
}

// The cast is unchecked, so pass only panels made by newPanel. A frame with another kind of layout
// would be misread.
QHBoxLayout* rowOf(QFrame* panel) {
    return static_cast<QHBoxLayout*>(panel->layout());
}

// The object name doubles as the key for the icon, so it must match an entry in MainImages letter
// for letter. Without one the button gets an empty icon.
QToolButton* newToolButton(QWidget* parent, const char* name, const QString& hint, bool checkable) {
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(MainImages::forAction(QLatin1String(name)));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    Hints::setHint(button, hint);
    return button;
}

// The separator goes in before every group but the first, so the bar neither starts nor ends with
// one. Two groups give one separator.
QToolBar* newToolBar(QWidget* parent, const char* name, const QList<QList<QAction*>>& groups) {
    auto* bar = named(new QToolBar(parent), name);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i > 0)
            bar->addSeparator();
        bar->addActions(groups[i]);
    }
    return bar;
}

// Only the active and inactive colours turn blue. The disabled colour stays as the style has it,
// so a switched-off link still looks disabled. The label does not react to clicks by itself; the
// caller installs an event filter for that.
QLabel* newLinkLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = named(new QLabel(caption, parent), name);
    QPalette palette = label->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// Run this after createMenus, which creates PopMenuFiles: the pointer is handed to the open button
// here and not looked up again.
void TMainFrm::createToolBar() {
    ToolBar1 = newToolBar(this, "ToolBar1",
                          {{acNewFile, acOpenFile, acSave}, {AcSaveASTpl, acSaveToPic, AcPrint, MPrintFree}});
    ToolBar1->setFixedHeight(26);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // A tool bar makes a QToolButton for each plain action added to it, which is what allows the
    // cast. In MenuButtonPopup mode a click on the button still opens a file, and only the arrow
    // beside it drops down the recent files.
    auto* openButton = static_cast<QToolButton*>(ToolBar1->widgetForAction(acOpenFile));
    openButton->setMenu(PopMenuFiles);
    openButton->setPopupMode(QToolButton::MenuButtonPopup);

    ToolBar1->addSeparator();
    ToolBar1->addAction(AcDataBase);
    ToolBar1->addSeparator();
    ToolBar1->addActions({acColor, acFont, AcCardSize});
    ToolBar1->addSeparator();
    // TLock is a button of its own and not a view of the MLock action, so their check marks do not
    // follow each other by themselves. setLockAll keeps them equal, as MDisplayGridClick does for
    // the grid pair.
    TLock = newToolButton(ToolBar1, "TLock", "锁定/取消锁定证卡元素位置", true);
    ToolBar1->addWidget(TLock);
    ToolBar1->addAction(acPropertys);
    TDisplayGrid = newToolButton(ToolBar1, "TDisplayGrid", "显示/不显示网格", true);
    ToolBar1->addWidget(TDisplayGrid);
    ToolBar1->addSeparator();
    ToolBar1->addActions({acUndo, acRedo});
    ToolBar1->addSeparator();
    // Mind the names: TZoomOut enlarges the card and TZoomIn shrinks it, as their hints and
    // handlers show.
    TZoomOut = newToolButton(ToolBar1, "TZoomOut", "放大", false);
    TZoomIn = newToolButton(ToolBar1, "TZoomIn", "缩小", false);
    TCancelZoom = newToolButton(ToolBar1, "TCancelZoom", "取消放大和缩小", false);
    for (QToolButton* button : {TZoomOut, TZoomIn, TCancelZoom})
        ToolBar1->addWidget(button);
    cobZoom = named(new QComboBox(ToolBar1), "cobZoom");
    // The combo must be editable before connectViewCommands runs, because lineEdit() is null
    // otherwise. The listed values are only suggestions: cobZoomSelect accepts typed ones from 30
    // to 400.
    cobZoom->setEditable(true);
    cobZoom->setFixedWidth(57);
    cobZoom->addItems({"50", "100", "150", "200", "250", "300", "350", "400"});
    Hints::setHint(cobZoom, "证卡放大倍数，输入数据后回车");
    ToolBar1->addWidget(cobZoom);
    ToolBar1->addSeparator();
    ToolBar1->addActions({acHelp, AcExit});
}

// The panel is parented to centralWidget(), so the central widget must already be set.
void TMainFrm::createToolPanel() {
    PanelTool = newPanel(centralWidget(), "PanelTool");
    PanelTool->setMinimumHeight(34);

    PnlComps = newPanel(PanelTool, "PnlComps");
    PnlComps->setFixedWidth(350);
    DCCompPalette1 = new TDCCompPalette(PnlComps, "DCCompPalette1");
    rowOf(PnlComps)->addWidget(DCCompPalette1);

    Panel13 = newPanel(PanelTool, "Panel13");
    ToolBar3 = newToolBar(Panel13, "ToolBar3",
                          {{acLeft, acCenter, acRight}, {acTop, acVCenter, acBottom}, {acHS, AcVs}});
    rowOf(Panel13)->addWidget(ToolBar3);
    Panel10 = newPanel(PanelTool, "Panel10");
    ToolBar2 = newToolBar(Panel10, "ToolBar2", {{AcCopy, AcDelete, AcFront, AcBack}});
    rowOf(Panel10)->addWidget(ToolBar2);

    PnlCurrControl = newPanel(PanelTool, "PnlCurrControl");
    btnShowCompLst = newToolButton(PnlCurrControl, "btnShowCompLst", "显示组件列表", false);
    // EntryPoints() is called inside the lambda, at the click, so an entry filled in after the
    // window is built is still found. The button's name goes along as the argument.
    connect(btnShowCompLst, &QToolButton::clicked, this,
            [] { EntryPoint::Run(EntryPoints().EditSelection, QStringLiteral("btnShowCompLst")); });
    rowOf(PnlCurrControl)->addWidget(btnShowCompLst);

    QHBoxLayout* row = rowOf(PanelTool);
    for (QFrame* panel : {PnlComps, Panel13, Panel10})
        row->addWidget(panel);
    // The stretch takes up the spare width and pushes PnlCurrControl to the right edge.
    row->addStretch();
    row->addWidget(PnlCurrControl);
}

// The central widget is set before anything else because createToolPanel and createBottomPanel ask
// for it through centralWidget(). The column layout comes last, once the panels it stacks exist.
void TMainFrm::createCentralArea() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    createToolPanel();

    mdiArea_ = named(new QMdiArea(central), "MdiClient");
    mdiArea_->setBackground(QColor(192, 192, 192));
    // Qt also sends this signal, with a null window, when no window is active any more, so the
    // window commands are brought up to date after the last one closes.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainFrm::updateWindowActions);

    Panel2 = newPanel(central, "Panel2");
    Panel2->setFixedHeight(28);
    PageControl = named(new QTabBar(Panel2), "PageControl");
    PageControl->setShape(QTabBar::RoundedSouth);
    PageControl->setDocumentMode(true);
    rowOf(Panel2)->addWidget(PageControl);
    rowOf(Panel2)->addStretch();

    createBottomPanel();

    // Memo_Tmp is hidden and stays out of the column below, so it takes no space. RichEdit_GDILB
    // is not placed in the column either.
    Memo_Tmp = named(new QPlainTextEdit(central), "Memo_Tmp");
    Memo_Tmp->hide();
    RichEdit_GDILB = named(new TRichEdit(this), "RichEdit_GDILB");

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PanelTool);
    // Stretch 1 gives all spare height to the document area; the other rows have no stretch.
    column->addWidget(mdiArea_, 1);
    column->addWidget(Panel2);
    column->addWidget(Panel11);
}

// acInDataFast must already have its icon, because the picture beside the button is taken from it
// once and does not follow later changes.
void TMainFrm::createBottomPanel() {
    Panel11 = newPanel(centralWidget(), "Panel11");
    Panel11->setFixedHeight(27);

    pnlSideSel = newPanel(Panel11, "pnlSideSel");
    // Radio buttons with the same parent exclude one another, so the three sides must stay
    // together in pnlSideSel. The front starts checked, which matches side 1 in RBFrontClick.
    RBFront = named(new QRadioButton("正面", pnlSideSel), "RBFront");
    RBFront->setChecked(true);
    RBBack = named(new QRadioButton("反面", pnlSideSel), "RBBack");
    RBPageBg = named(new QRadioButton("纸张背景", pnlSideSel), "RBPageBg");
    lbCardSize_Set = newLinkLabel(pnlSideSel, "lbCardSize_Set", "卡证大小");
    lbPageBg_Set = newLinkLabel(pnlSideSel, "lbPageBg_Set", "页面设置");
    ckShowCard = named(new QCheckBox("显示证卡位置", pnlSideSel), "ckShowCard");
    // The element type is spelled out because radio buttons, labels and a check box are different
    // pointer types, from which no common list type can be deduced.
    for (QWidget* control :
         std::initializer_list<QWidget*>{RBFront, RBBack, RBPageBg, lbCardSize_Set, lbPageBg_Set, ckShowCard})
        rowOf(pnlSideSel)->addWidget(control);
    // QLabel has no clicked signal, so mouse events on both links go through the main window's
    // event filter.
    lbCardSize_Set->installEventFilter(this);
    lbPageBg_Set->installEventFilter(this);
    connect(ckShowCard, &QCheckBox::clicked, this, [] { EntryPoint::Run(EntryPoints().ShowCardPositions); });

    Panel1 = newPanel(Panel11, "Panel1");
    cobDBLst = named(new QComboBox(Panel1), "cobDBLst");
    cobDBLst->setMinimumWidth(260);
    // activated reports only choices made by the user. Filling the list or setting its index in
    // code does not call cobDBLstChange.
    connect(cobDBLst, &QComboBox::activated, this, &TMainFrm::cobDBLstChange);
    PnlInputQuick = newPanel(Panel1, "PnlInputQuick");
    auto* quickPicture = named(new QLabel(PnlInputQuick), "Image1");
    quickPicture->setPixmap(acInDataFast->icon().pixmap(16, 16));
    SpeedButton1 = named(new QToolButton(PnlInputQuick), "SpeedButton1");
    SpeedButton1->setDefaultAction(acInDataFast);
    // Text only, because the picture already stands beside the button as a label.
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setAutoRaise(true);
    rowOf(PnlInputQuick)->addWidget(quickPicture);
    rowOf(PnlInputQuick)->addWidget(SpeedButton1);
    rowOf(Panel1)->addWidget(named(new QLabel("  ==> 当前数据库：", Panel1), "Label2"));
    rowOf(Panel1)->addWidget(cobDBLst);
    rowOf(Panel1)->addWidget(PnlInputQuick);

    rowOf(Panel11)->addWidget(named(new QLabel(" 显示 ", Panel11), "Label1"));
    rowOf(Panel11)->addWidget(pnlSideSel);
    rowOf(Panel11)->addWidget(Panel1);
    rowOf(Panel11)->addStretch();
}

// The two framed panes have fixed widths, so a changing text does not shift its neighbours.
// RZPnlWebsite has stretch 1 and takes the rest of the bar.
void TMainFrm::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("RzStatusBar1");
    auto* icon = named(new QLabel(bar), "RzGlyphStatus1");
    icon->setPixmap(MainImages::forAction("AcCardSize").pixmap(16, 16));
    RzPnlVer = named(new QLabel("版本号", bar), "RzPnlVer");
    RzPnlVer->setFixedWidth(60);
    rsPnlHint = named(new QLabel(bar), "rsPnlHint");
    rsPnlHint->setFixedWidth(360);
    RZPnlWebsite = named(new QLabel(bar), "RZPnlWebsite");
    RZPnlWebsite->installEventFilter(this);
    bar->addWidget(icon);
    for (QLabel* pane : {RzPnlVer, rsPnlHint}) {
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar->addWidget(pane);
    }
    bar->addWidget(RZPnlWebsite, 1);
}

// The dialogs belong to the window and are only set up here, not shown. Filter strings alternate a
// caption and its patterns, separated by a bar, with semicolons between patterns.
void TMainFrm::createDialogs() {
    FontDialog = new TFontDialog(this, "FontDialog");
    ColorDlg = new TColorDialog(this, "ColorDlg");
    FileSaveDlg = new TSaveDialog(this, "FileSaveDlg");
    FileSaveDlg->SetFilter(".bvk文件|*.bvk|所有文件(*.*)|*.*");
    OpenFileDlg = new TOpenDialog(this, "OpenFileDlg");
    OpenFileDlg->SetFilter(".bvk文件|*.bvk");
    OutPicDlg = new TSaveDialog(this, "OutPicDlg");
    OutPicDlg->SetFilter("图片文件(*.BMP)|*.bmp");
    OutPicDlg->SetDefaultExt("*.bmp");
    PicDlg = new TOpenDialog(this, "PicDlg");
    PicDlg->SetFilter(Messages::PictureKindsFilter({"*.bmp"}, false));
    PicDlg->SetDefaultExt("*.bmp");
    OpenDlg1 = new TOpenDialog(this, "OpenDlg1");
    // The first pair joins the patterns of all the later ones. A new picture type has to go into
    // its caption, into its pattern list and into a pair of its own.
    OpenDlg1->SetFilter(
        "图像文件(*.tif;*.tiff;*.jpeg;*.jpe;*.jpg;*.emf;*.wmf;*.ico;*.bmp;*.png)|*.tif;*.tiff;*.jpeg;"
        "*.jpe;*.jpg;*.emf;*.wmf;*.ico;*.bmp;*.png|JPG|*.jpeg;*.jpe;*.jpg|BMP|*.bmp|TIFF/TIF|*.tif;"
        "*.tiff|WMF/EMF|*.emf;*.wmf|ICO|*.ico|PNG|*.png");
    // The menu is created empty; its items are not added here.
    PopMenuCompLst = new QMenu(this);
    PopMenuCompLst->setObjectName("PopMenuCompLst");
}
