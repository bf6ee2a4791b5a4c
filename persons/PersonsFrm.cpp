/*
 * Assembles the database window: a list of databases with a photo preview, the record grid with
 * its menus, and a bottom row of photo filters and buttons. The constructor's building steps
 * depend on each other, since later ones use the widgets and actions of earlier ones; only then is
 * the list filled and an entry selected. The grid's special keys and the floating select label are
 * handled in eventFilter. The window also works as a picker: a caller sets a picking mode, and
 * btnSelectClick accepts the choice. Closing goes through done, which saves the settings.
 */
#include "persons/PersonsFrm.h"

#include "capture/VideoCap.h"
#include "capture/VideoSettings.h"
#include "elements/VemtuGDIImage.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "platform/DBGridEh.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel* makeTitlePanel(const QString& name, const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title->setMinimumHeight(24);
    return title;
}

QToolButton* makeMenuButton(const QString& name, const QString& text, QMenu* menu, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QRadioButton* makeRadio(const QString& name, const QString& text, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

} // namespace

TPersonsFrm::TPersonsFrm(const QString& programFolder, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder) {
    setObjectName(QStringLiteral("PersonsFrm"));
    setWindowTitle(QStringLiteral("数据库"));
    // These flags replace the defaults, so only the listed title bar parts are asked for; a
    // minimize button is not among them.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    // The size for when the window is not maximized, as after showSelectButton.
    resize(1000, 700);

    // Comes before the building steps because buildDetailPanel gives this model to the grid and
    // connects its signals.
    QryMain = new PersonRecordModel(SharedConnection(), this);
    QryMain->setObjectName(QStringLiteral("QryMain"));
    buildLeftPanel();
    buildDetailPanel();
    // Needs the grid and pnlDetail from the step before. buildButtonPanel in turn needs the
    // actions made here, because its buttons mirror them.
    buildRecordMenus();
    buildButtonPanel();
    buildDatabaseMenu();
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage"));
    multilanguage->SetActive(true);
    // Taken after TMultilanguage is active, so that a title changed by it is the one remembered.
    caption_ = windowTitle();

    auto* top = new QHBoxLayout;
    top->addWidget(PnlLeft);
    top->addWidget(pnlDetail, 1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->addLayout(top, 1);
    // The panel is a local variable of buildButtonPanel and is found again by its object name; the
    // two strings have to stay the same.
    root->addWidget(findChild<QWidget*>(QStringLiteral("pnlbtn")));

    fillDatabaseList();
    selectStartEntry();
}

TPersonsFrm::~TPersonsFrm() = default;

void TPersonsFrm::buildLeftPanel() {
    PnlLeft = new QWidget(this);
    PnlLeft->setObjectName(QStringLiteral("PnlLeft"));
    PnlLeft->setFixedWidth(280);

    LstViewDB = new QTreeWidget(PnlLeft);
    LstViewDB->setObjectName(QStringLiteral("LstViewDB"));
    LstViewDB->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("文件路径")});
    LstViewDB->setColumnWidth(0, 150);
    LstViewDB->setColumnWidth(1, 500);
    LstViewDB->setRootIsDecorated(false);
    LstViewDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstViewDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstViewDB->setSelectionMode(QAbstractItemView::SingleSelection);
    LstViewDB->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(LstViewDB, &QTreeWidget::itemSelectionChanged, this, &TPersonsFrm::LstViewDBSelectItem);

    btnDB = DialogParts::makeButton(PnlLeft, "btnDB", QStringLiteral("操作"));
    btnUp = DialogParts::makeButton(PnlLeft, "btnUp", QStringLiteral("上移"));
    btnDown = DialogParts::makeButton(PnlLeft, "btnDown", QStringLiteral("下移"));
    // The menu is created later, in buildDatabaseMenu; the lambda reads the member only on a
    // click. The menu opens at the button's top left corner.
    connect(btnDB, &QPushButton::clicked, this, [this] { PopMenu_DB->popup(btnDB->mapToGlobal(QPoint())); });
    connect(btnUp, &QPushButton::clicked, this, &TPersonsFrm::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TPersonsFrm::btnDownClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDB);
    buttons->addWidget(btnUp);
    buttons->addWidget(btnDown);

    auto* preview = new QGroupBox(QStringLiteral("图像预览"), PnlLeft);
    preview->setObjectName(QStringLiteral("GroupBox1"));
    cobPhotoLst = new QComboBox(preview);
    cobPhotoLst->setObjectName(QStringLiteral("cobPhotoLst"));
    connect(cobPhotoLst, &QComboBox::currentIndexChanged, this, &TPersonsFrm::cobPhotoLstChange);
    // ImgPhoto is placed by fixed bounds and not by a layout, so it gets a holder of the same 150
    // x 180 that the layout can centre.
    auto* pictureHolder = new QWidget(preview);
    pictureHolder->setFixedSize(150, 180);
    ImgPhoto = new TVemtuGDIImage(this);
    ImgPhoto->SetName(QStringLiteral("ImgPhoto"));
    ImgPhoto->SetParent(pictureHolder);
    ImgPhoto->SetBounds(0, 0, 150, 180);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(cobPhotoLst);
    previewLayout->addWidget(pictureHolder, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(PnlLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTitlePanel(QStringLiteral("PnlDBTitle"), QStringLiteral("数据库列表"), PnlLeft));
    layout->addWidget(LstViewDB, 1);
    layout->addLayout(buttons);
    layout->addWidget(preview);
}

void TPersonsFrm::buildDatabaseMenu() {
    PopMenu_DB = new QMenu(this);
    PopMenu_DB->setObjectName(QStringLiteral("PopMenu_DB"));
    connect(addCommand(PopMenu_DB, N31, "N31", "新增数据库"), &QAction::triggered, this,
            &TPersonsFrm::N31Click);
    connect(addCommand(PopMenu_DB, N30, "N30", "添加数据库"), &QAction::triggered, this,
            &TPersonsFrm::N30Click);
    connect(addCommand(PopMenu_DB, N36, "N36", "另存数据库"), &QAction::triggered, this,
            &TPersonsFrm::N36Click);
    connect(addCommand(PopMenu_DB, MDeleteDB, "MDeleteDB", "删除数据库"), &QAction::triggered, this,
            &TPersonsFrm::MDeleteDBClick);
    // Runs each time the menu opens, from the button or from a right click, so the state of the
    // entries need not be kept current in between.
    connect(PopMenu_DB, &QMenu::aboutToShow, this, &TPersonsFrm::updateDatabaseMenu);
    // A scroll area reports the position relative to its viewport. Mapping it through the whole
    // widget would shift the menu by the height of the header.
    connect(LstViewDB, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopMenu_DB->popup(LstViewDB->viewport()->mapToGlobal(at)); });
}

void TPersonsFrm::buildDetailPanel() {
    pnlDetail = new QWidget(this);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    PnlTitle = makeTitlePanel(QStringLiteral("PnlTitle"), QStringLiteral("== 数 据 资 料 =="), pnlDetail);

    Splitter2 = new QSplitter(Qt::Vertical, pnlDetail);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    auto* gridArea = new QWidget(Splitter2);
    DBGMain = new TDBGridEh(gridArea);
    DBGMain->setObjectName(QStringLiteral("DBGMain"));
    DBGMain->setModel(QryMain);
    DBGMain->setRowHeight(16);
    DBGMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // Brings the grid's key events to eventFilter, which handles Delete, F2 and F3.
    DBGMain->installEventFilter(this);
    auto* gridLayout = new QVBoxLayout(gridArea);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(DBGMain);

    // A child of gridArea that is not in its layout, so it floats over the grid and can be
    // dragged. It stays hidden until a picking mode shows it.
    btnSelect = new QLabel(QStringLiteral("双击我确定选择"), gridArea);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: palette(window);"));
    btnSelect->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btnSelect->setAlignment(Qt::AlignCenter);
    btnSelect->setGeometry(40, 40, 200, 40);
    btnSelect->setCursor(Qt::SizeAllCursor);
    btnSelect->installEventFilter(this);
    btnSelect->hide();

    buildCaptureStrip();

    // Has to come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would stay silent.
    connect(DBGMain->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TPersonsFrm::QryMainAfterScroll);
    // A reset clears the selection model without sending currentRowChanged, so it needs its own
    // connection.
    connect(QryMain, &QAbstractItemModel::modelReset, this, &TPersonsFrm::QryMainAfterScroll);
    connect(QryMain, &PersonRecordModel::databaseError, this, &TPersonsFrm::reportDatabaseError);
    // Reset, insertion and removal together are the ways the number of rows changes.
    connect(QryMain, &QAbstractItemModel::modelReset, this, &TPersonsFrm::showRecordCount);
    connect(QryMain, &QAbstractItemModel::rowsInserted, this, &TPersonsFrm::showRecordCount);
    connect(QryMain, &QAbstractItemModel::rowsRemoved, this, &TPersonsFrm::showRecordCount);
}

// Stores the action in the given member and also returns it, so that a short-cut or a connection
// can be attached in the same statement. The menu owns the action.
QAction* TPersonsFrm::addCommand(QMenu* menu, QAction*& action, const QString& name, const QString& text) {
    action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

void TPersonsFrm::buildRecordMenus() {
    PopupMenu1 = new QMenu(this);
    addCommand(PopupMenu1, btnAddNew, "btnAddNew", "新增记录");
    addCommand(PopupMenu1, N21, "N21", "批量添加");
    addCommand(PopupMenu1, btnSingleRec, "btnSingleRec", "打开记录");
    addCommand(PopupMenu1, btnDelete, "btnDelete", "删除记录");
    addCommand(PopupMenu1, MPrint, "MPrint", "打印记录");
    // Outside the grid this works as a normal short-cut; inside it eventFilter takes the key
    // first. The same holds for F2 and F3 below.
    btnDelete->setShortcut(QKeySequence::Delete);

    buildPhotoMenu();

    PopupMenu3 = new QMenu(this);
    addCommand(PopupMenu3, MDataBatchInput, "MDataBatchInput", "批量输入")->setShortcut(Qt::Key_F2);
    addCommand(PopupMenu3, MBatchEdit, "MBatchEdit", "批量修改");
    addCommand(PopupMenu3, MSearch, "MSearch", "查找")->setShortcut(Qt::Key_F3);
    addCommand(PopupMenu3, MRefreshBh, "MRefreshBh", "整理序号");
    addCommand(PopupMenu3, N8, "N8", "自动编号");
    addCommand(PopupMenu3, btnInputData, "btnInputData", "导入数据(从Excel/CVS文件)");
    addCommand(PopupMenu3, ExcelCSV1, "ExcelCSV1", "导入数据");
    addCommand(PopupMenu3, N1, "N1", "导出数据");
    addCommand(PopupMenu3, btnEditFName, "btnEditFName", "字段属性");
    addCommand(PopupMenu3, MSaveColWidth, "MSaveColWidth", "保存表格宽度");
    addCommand(PopupMenu3, btnClear, "btnClear", "清空所有数据");

    PopupMenu4 = new QMenu(this);
    // The same action objects as in PopupMenu1, not copies, so disabling one affects both menus.
    PopupMenu4->addActions({btnAddNew, N21, btnSingleRec});
    PopupMenu4->addSeparator();
    // Takes the first two entries by position, so buildPhotoMenu has to run before this and keep
    // the sub-menus at the top.
    PopupMenu4->addActions(PopupMenu2->actions().mid(0, 2)); // the two photo sub-menus

    connect(btnAddNew, &QAction::triggered, this, &TPersonsFrm::btnAddNewClick);
    connect(N21, &QAction::triggered, this, &TPersonsFrm::N21Click);
    connect(btnDelete, &QAction::triggered, this, &TPersonsFrm::btnDeleteClick);
    connect(MRefreshBh, &QAction::triggered, this, &TPersonsFrm::MRefreshBhClick);
    connect(MSaveColWidth, &QAction::triggered, this, &TPersonsFrm::MSaveColWidthClick);
    connect(btnClear, &QAction::triggered, this, &TPersonsFrm::btnClearClick);
    connectRecordTools();
    // The connection is kept so that SetSinglePickMode can replace opening a record with picking
    // it.
    gridDoubleClick_ = connect(DBGMain, &QAbstractItemView::doubleClicked, btnSingleRec, &QAction::trigger);
    connect(DBGMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu4->popup(DBGMain->viewport()->mapToGlobal(at)); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(
        makeMenuButton(QStringLiteral("btnRecordMenu"), QStringLiteral(" 记录操作 "), PopupMenu1, pnlDetail));
    tools->addWidget(
        makeMenuButton(QStringLiteral("btnPhotoMenu"), QStringLiteral(" 相片操作 "), PopupMenu2, pnlDetail));
    tools->addWidget(
        makeMenuButton(QStringLiteral("btnOtherMenu"), QStringLiteral("其他操作"), PopupMenu3, pnlDetail));
    tools->addStretch();
    // The panel's layout is made here and not in buildDetailPanel because the tool row on top
    // needs the menus.
    auto* layout = new QVBoxLayout(pnlDetail);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(PnlTitle);
    layout->addWidget(Splitter2, 1);
}

void TPersonsFrm::buildButtonPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlbtn"));
    RBAll = makeRadio(QStringLiteral("RBAll"), QStringLiteral("全部"), panel);
    RBYesImg1 = makeRadio(QStringLiteral("RBYesImg1"), QStringLiteral("有图像1"), panel);
    RBNoImg1 = makeRadio(QStringLiteral("RBNoImg1"), QStringLiteral("无图像1"), panel);
    RBYesImg2 = makeRadio(QStringLiteral("RBYesImg2"), QStringLiteral("有图像2"), panel);
    RBNoImg2 = makeRadio(QStringLiteral("RBNoImg2"), QStringLiteral("无图像2"), panel);
    // Checked before the signal is connected, so the starting state does not run filterChanged.
    RBAll->setChecked(true);
    filterButtons_ = new QButtonGroup(this);
    for (QRadioButton* radio : {RBAll, RBYesImg1, RBNoImg1, RBYesImg2, RBNoImg2})
        filterButtons_->addButton(radio);
    // Switching the choice toggles two buttons, one off and one on. Testing checked makes
    // filterChanged run once per switch.
    connect(filterButtons_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            filterChanged();
    });

    ckShowCam = new QCheckBox(QStringLiteral("显示摄像区"), panel);
    ckShowCam->setObjectName(QStringLiteral("ckShowCam"));
    // clicked reports only user actions; setChecked from code does not reach ckShowCamClick.
    connect(ckShowCam, &QCheckBox::clicked, this, &TPersonsFrm::ckShowCamClick);
    btnBatchInput = DialogParts::makeButton(panel, "btnBatchInput", QStringLiteral("批量输入"));
    btnBatchEdit = DialogParts::makeButton(panel, "btnBatchEdit", QStringLiteral("批量修改"));
    btnSearch = DialogParts::makeButton(panel, "btnSearch", QStringLiteral("查找(F3)"));
    btnExit = DialogParts::makeButton(panel, "btnExit", QStringLiteral("退出(&X)"));
    btnExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Ties a button to a menu action: it copies the enabled state now, follows later changes, and
    // triggers the action on a click. Enabling or disabling is therefore done on the action alone.
    const auto follow = [](QPushButton* button, QAction* action) {
        button->setEnabled(action->isEnabled());
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    };
    follow(btnBatchInput, MDataBatchInput);
    follow(btnBatchEdit, MBatchEdit);
    follow(btnSearch, MSearch);
    // reject() leads to done(), so the settings are saved on this way out too.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(panel);
    for (QWidget* widget : std::initializer_list<QWidget*>{RBAll, RBYesImg1, RBNoImg1, RBYesImg2, RBNoImg2})
        layout->addWidget(widget);
    layout->addSpacing(20);
    layout->addWidget(ckShowCam);
    layout->addStretch();
    for (QWidget* widget : std::initializer_list<QWidget*>{btnBatchInput, btnBatchEdit, btnSearch, btnExit})
        layout->addWidget(widget);
}

// The first-time work runs once; shown_ keeps a later hide and show from repeating it.
void TPersonsFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // SetPickingMode disables the left panel before the window is shown; the focus is then left
    // where it is.
    if (PnlLeft->isEnabled() && LstViewDB->isEnabled())
        LstViewDB->setFocus();
    // Called directly because showing the window changes no selection and so sends no
    // itemSelectionChanged.
    LstViewDBSelectItem();
}

// The base class turns Escape into reject(), so the key has to be stopped before it gets there;
// the other keys keep their usual effect.
void TPersonsFrm::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the window.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// True swallows an event and false lets it go on to the watched widget. For F3 in the grid the
// ShortcutOverride is accepted, the press swallowed, and the release calls DBGMainKeyUp.
bool TPersonsFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnSelect)
        return selectButtonEvent(event);
    const QEvent::Type type = event->type();
    if (watched != DBGMain ||
        (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Delete && key->key() != Qt::Key_F2 && key->key() != Qt::Key_F3)
        return false;
    // The grid's keys act on their release (below), never through their commands' short-cuts:
    // while a cell is edited they do nothing, where a short-cut would end the edit and store
    // the half-typed value.
    if (type == QEvent::ShortcutOverride) {
        // Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary press instead of
        // running the short-cut.
        key->accept();
        return true;
    }
    if (DBGMain->isEditing())
        return false;
    // A key held down also sends repeated releases; only the real one at the end counts, so the
    // command runs once.
    if (type == QEvent::KeyRelease && !key->isAutoRepeat())
        DBGMainKeyUp(key->key());
    return true;
}

// Lets the label be dragged with the left button and confirms the choice on a double click. Event
// types not listed go on to the label, so it still paints itself.
bool TPersonsFrm::selectButtonEvent(QEvent* event) {
    const auto mousePosition = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        btnSelectClick();
        return true;
    case QEvent::MouseButtonPress:
        // The grip point inside the label, kept so that the label does not jump to the mouse when
        // the drag starts.
        dragOffset_ = mousePosition();
        return true;
    case QEvent::MouseMove:
        // With the label at (40, 40), gripped at (10, 5) and the mouse now at (30, 15) in it, the
        // parent position is (70, 55), and minus the grip the label moves to (60, 50).
        if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
            btnSelect->move(btnSelect->mapToParent(mousePosition()) - dragOffset_);
        return true;
    default:
        return false;
    }
}

// Disabling the whole panel also blocks the list's buttons and the preview box, so the user cannot
// switch to another database from there while picking.
void TPersonsFrm::SetPickingMode() {
    LstViewDB->hide();
    PnlLeft->setEnabled(false);
    showSelectButton();
}

// The old double click connection goes first; otherwise a double click would open the record as
// well as pick it. Storing the new handle lets this be called again without connecting twice.
void TPersonsFrm::SetSinglePickMode() {
    DBGMain->setMultiSelect(false);
    disconnect(gridDoubleClick_);
    gridDoubleClick_ =
        connect(DBGMain, &QAbstractItemView::doubleClicked, this, &TPersonsFrm::btnSelectClick);
    showSelectButton();
}

void TPersonsFrm::showSelectButton() {
    // Leaves the maximized state, as the window now serves as a picker for another one.
    setWindowState(Qt::WindowNoState);
    btnSelect->show();
    // Puts the label above the grid, which shares its parent and could otherwise cover it.
    btnSelect->raise();
}

void TPersonsFrm::btnSelectClick() {
    // A count equal to MaxPicked still passes; a larger one shows the message and leaves the
    // window open. The 200 in the text is written out and does not follow MaxPicked.
    if (DBGMain->selectedCount() <= MaxPicked) {
        accept();
        return;
    }
    Dialogs::MessageBox(GetLangStr("TooManyPicked", QStringLiteral("勾选数据太多,不能超过200个！")),
                        NoticeTitle(), Dialogs::MB_ICONERROR);
}

QList<qint64> TPersonsFrm::PickedAutoIds() const {
    return DBGMain->selectedBookmarks();
}

// Reads column 0 of the current row and gives an empty string when there is none, so the caller
// has to expect one.
QString TPersonsFrm::PickedOrderBh() const {
    const int row = currentRow();
    return row < 0 ? QString() : QryMain->index(row, 0).data().toString();
}

// Accepting, rejecting and closing all come through here, so the database and the capture driver
// are remembered even when the user cancels. Capture is stopped before the dialog ends.
void TPersonsFrm::done(int result) {
    PersonDatabaseFiles::rememberDatabase(programFolder_, CurrentDBPath);
    VideoCap1->StopCapture();
    VideoSettings::WriteIndex(programFolder_, VideoCap1->DriverIndex());
    QDialog::done(result);
}

// The window lives on the stack for the length of the modal run and is destroyed on return, so
// only the result code gets out. No picking mode is set here.
int ShowPersonsWindow(QWidget* parent, const QString& programFolder) {
    TPersonsFrm window(programFolder, parent);
    return Dialogs::ShowModal(&window);
}
