// The main window's menus: the main menu, the recent-file drop-down and the window list.
#include "designer/MainFrm.h"
#include "designer/MdiLayout.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace {

// The owner becomes the parent, so the menu is destroyed along with the window.
QMenu* newMenu(QWidget* owner, const char* name, const QString& title) {
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// Adds groups of items with a separator between the groups.
void addGroups(QMenu* menu, const QList<QList<QAction*>>& groups) {
    // A separator precedes every group but the first, so none is left at either end of the menu.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i > 0)
            menu->addSeparator();
        menu->addActions(groups[i]);
    }
}

} // namespace

// The actions must exist before this runs. Submenus are built ahead of the menu that holds them,
// because their menuAction() is listed there like any other item.
void TMainFrm::createMenus() {
    menuBar()->setObjectName("MainMenu1");

    MRecentFiles = newMenu(this, "MRecentFiles", "打开最近(&R)");
    MRecentFiles->addActions({MFile1, MFile2, MFile3, MFile4});
    MFile = newMenu(this, "MFile", "文件(&F)");
    addGroups(MFile, {{acNewFile},
                      {acOpenFile},
                      {MRecentFiles->menuAction()},
                      {acRestore},
                      {acSave, acSaveAs, acSaveToPic},
                      {AcSaveASTpl},
                      {AcDataBase, N26},
                      {AcPrint, MPrintFree},
                      {AcExit}});

    MAlignBetween = newMenu(this, "MAlignBetween", "元素间对齐");
    addGroups(MAlignBetween, {{acLeft, acCenter, acRight, acHS}, {acTop, acVCenter, acBottom}, {AcVs}});
    MAlignToCard = newMenu(this, "MAlignToCard", "与证卡对齐");
    addGroups(MAlignToCard, {{acLeftByCard, acCenterByCard, acRightByCard},
                             {acTopbyCard, acVCenterByCard, acBottomByCard}});
    MAdjust = newMenu(this, "MAdjust", "调整");
    MAdjust->addActions({acFWidth, acFHeight, acSameSizeAsCard});
    MEdit = newMenu(this, "MEdit", "编辑(&E)");
    addGroups(MEdit, {{acUndo, acRedo},
                      {acPropertys},
                      {acFont, acColor, acImageDeal},
                      {MAlignBetween->menuAction(), MAlignToCard->menuAction(), MAdjust->menuAction()},
                      {AcDelete},
                      {AcFront, AcBack},
                      {AcCopy},
                      {MLock, acLockSigle}});

    MInsert = newMenu(this, "MInsert", "插入(&I)");
    addGroups(MInsert, {{acPasterFromClp, acCopyScreen},
                        {MInsertQZFLabel, MInsertVemtuLabel, MInsertVemtuArcLabel, MInsertVemtuMutiLabel,
                         MInsert3DWord},
                        {MInsertVemtuShape},
                        {MInsertLine},
                        {MInsertPic, MInsertMaskPic, asInsertPsd},
                        {MInsertTable},
                        {MInsertBarCode1, MInsertBarCode2},
                        {QRCode},
                        {M_InsertDES},
                        {MInsertChar},
                        {acCopyAllFromSide}});
    // Whether paste is possible is worked out just before the menu opens, so clipboard changes
    // need not be followed in between.
    connect(MInsert, &QMenu::aboutToShow, this, &TMainFrm::insertMenuShown);

    MTools = newMenu(this, "MTools", "工具(&T)");
    addGroups(MTools, {{AcCardSize}, {acOption, acPwdSet}, {acImageBatchDetail}});
    MView = newMenu(this, "MView", "视图(&V)");
    addGroups(MView, {{MZoomOut, MZoomIn, MCancelZoom}, {MGridSetup, MDisplayGrid}});
    MWindows = newMenu(this, "MWindows", "窗口(&W)");
    MWindows->addActions({acWindowTileVertical, acWindowTileHorizontal, acWindowCascade, acWindowArrange});
    // The window list is likewise rebuilt at each opening, so titles and the check mark are
    // current.
    connect(MWindows, &QMenu::aboutToShow, this, &TMainFrm::fillWindowMenu);
    MHelp = newMenu(this, "MHelp", "帮助(&H)");
    addGroups(MHelp, {{acDayOfTips}, {acAbout}, {acHelp, acHelpBlog}, {acHomepage}, {acMail}});

    for (QMenu* menu : {MFile, MEdit, MInsert, MTools, MView, MWindows, MHelp})
        menuBar()->addMenu(menu);

    // The open button's drop-down has its own four actions, MMFile1 to MMFile4, apart from MFile1
    // to MFile4 in the File menu; a change to the recent files has to reach both sets. The title
    // is empty because the menu never appears in the menu bar.
    PopMenuFiles = newMenu(this, "PopMenuFiles", {});
    PopMenuFiles->addActions({MMFile1, MMFile2, MMFile3, MMFile4});

    // The lambdas read mdiArea_ when the command is used, not now, so the menus may be built
    // before createCentralArea has made the area.
    connect(acWindowTileVertical, &QAction::triggered, this,
            [this] { MdiLayout::tile(mdiArea_, Qt::Vertical); });
    connect(acWindowTileHorizontal, &QAction::triggered, this,
            [this] { MdiLayout::tile(mdiArea_, Qt::Horizontal); });
    connect(acWindowCascade, &QAction::triggered, this, [this] { MdiLayout::cascade(mdiArea_); });
    connect(acWindowArrange, &QAction::triggered, this, [this] { MdiLayout::arrangeMinimized(mdiArea_); });
}

void TMainFrm::fillWindowMenu() {
    // Deleting an action also takes it out of the menu. The list must be cleared right after, or
    // the next opening would delete the same pointers again.
    qDeleteAll(windowListItems_);
    windowListItems_.clear();
    // Creation order keeps each window at the same place in the menu, however often the user
    // switches between them.
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    // The separator is stored with the items so that the next call removes it too. With no window
    // open the method has already returned, and the fixed commands stand alone.
    windowListItems_ << MWindows->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* item = MWindows->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == mdiArea_->activeSubWindow());
        // The window is the connection's context object, so the connection ends when the window is
        // destroyed and an item left in the menu cannot activate a deleted window.
        connect(item, &QAction::triggered, window, [this, window] { mdiArea_->setActiveSubWindow(window); });
        windowListItems_ << item;
    }
}

// Called through the area's subWindowActivated signal. The arranging commands need at least one
// open window, whatever its type.
void TMainFrm::updateWindowActions() {
    const bool any = !mdiArea_->subWindowList().isEmpty();
    for (QAction* action : {acWindowTileVertical, acWindowTileHorizontal, acWindowCascade, acWindowArrange})
        action->setEnabled(any);
}

// EnableDocumentActions sets paste from write access alone; this narrows it to a clipboard that
// holds an image or text. A writable card with only a colour on the clipboard gets no paste. The
// null check comes first because mimeData() may return no object.
void TMainFrm::insertMenuShown() {
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const bool pasteable = clipboard && (clipboard->hasImage() || clipboard->hasText());
    acPasterFromClp->setEnabled(documentWritable_ && pasteable);
}
