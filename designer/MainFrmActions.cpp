// The main window's actions: captions, short-cuts, hints, images, and what they run.
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "designer/MainImages.h"
#include "platform/Hints.h"

#include <QAction>
#include <QMdiArea>

namespace {

// The name does three jobs: it is the object name, it selects the icon, and for actions wired
// through runNamed it is the command name handed to the entry point. The owner becomes the Qt
// parent and frees the action. Short-cuts are parsed as portable text, so "Shift+Ctrl+S" means the
// same in every user language.
QAction* newAction(QObject* owner, const char* name, const QString& caption, const QString& shortCut = {}) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    if (!shortCut.isEmpty())
        action->setShortcut(QKeySequence::fromString(shortCut, QKeySequence::PortableText));
    action->setIcon(MainImages::forAction(QLatin1String(name)));
    return action;
}

// A menu item or button with a caption of its own that runs an action and follows its state.
QAction* linkedAction(QObject* owner, const char* name, const QString& caption, QAction* target) {
    QAction* item = newAction(owner, name, caption);
    // Replaces the icon looked up under the item's own name with the target's.
    item->setIcon(target->icon());
    // Goes through the target's trigger, so a disabled target does not run, even if the item
    // itself still looks enabled.
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
    // Only the enabled and visible states are copied, and only from target to item; caption, icon
    // and short-cut stay apart. The copy happens at the target's next change, not when the link is
    // made. The item is the context object, so the connection ends with it.
    QObject::connect(target, &QAction::changed, item, [item, target] {
        item->setEnabled(target->isEnabled());
        item->setVisible(target->isVisible());
    });
    return item;
}

} // namespace

// Creates the actions without connecting them to commands, apart from the link of MPrintFree. It
// must run before connectActions, which reads both the pointers and the object names. Keep each
// name string equal to what the command handlers expect: a changed one still compiles but sends
// another command name.
void TMainFrm::createActions() {
    acNewFile = newAction(this, "acNewFile", "新建(&N)", "Ctrl+N");
    acOpenFile = newAction(this, "acOpenFile", "打开(&O)...", "Ctrl+O");
    acRestore = newAction(this, "acRestore", "恢复");
    acSave = newAction(this, "acSave", "保存", "Ctrl+S");
    acSaveAs = newAction(this, "acSaveAs", "另存为", "Shift+Ctrl+S");
    acSaveToPic = newAction(this, "acSaveToPic", "另存为图片");
    AcSaveASTpl = newAction(this, "AcSaveASTpl", "保存为模板(&T)");
    AcDataBase = newAction(this, "AcDataBase", "数据库(&D)");
    // The hint is the caption without its "(&D)" mnemonic.
    Hints::setHint(AcDataBase, "数据库");
    AcPrint = newAction(this, "AcPrint", "打印(&P)", "Ctrl+P");
    AcPrintFree = newAction(this, "AcPrintFree", "自由打印(&R)");
    // Needs AcPrintFree to exist already, since the link takes its icon and connects to its
    // signals at once.
    MPrintFree = linkedAction(this, "MPrintFree", "自由拼版(&R)", AcPrintFree);
    Hints::setHint(MPrintFree, "自由拼版");
    AcExit = newAction(this, "AcExit", "退出", "Ctrl+X");

    acUndo = newAction(this, "acUndo", "撤消", "Ctrl+Z");
    acRedo = newAction(this, "acRedo", "重做", "Shift+Ctrl+Z");
    acPropertys = newAction(this, "acPropertys", "属性设置", "F11");
    acFont = newAction(this, "acFont", "字体(&O)...");
    acColor = newAction(this, "acColor", "颜色(&C)...");
    acImageDeal = newAction(this, "acImageDeal", "图像处理");
    AcDelete = newAction(this, "AcDelete", "删除物件");
    AcCopy = newAction(this, "AcCopy", "复制物件", "Alt+C");
    AcFront = newAction(this, "AcFront", "置前物件", "Alt+F");
    AcBack = newAction(this, "AcBack", "置后物件", "Alt+B");
    acLockSigle = newAction(this, "acLockSigle", "锁定物件");

    // These align the selected elements with each other; the "ByCard" group further down aligns
    // them with the card.
    acLeft = newAction(this, "acLeft", "左对齐");
    acCenter = newAction(this, "acCenter", "居中");
    acRight = newAction(this, "acRight", "右对齐");
    acHS = newAction(this, "acHS", "相等水平距离");
    acTop = newAction(this, "acTop", "顶边对齐");
    acVCenter = newAction(this, "acVCenter", "垂直居中");
    acBottom = newAction(this, "acBottom", "底边对齐");
    AcVs = newAction(this, "AcVs", "相等垂直距离");

    acLeftByCard = newAction(this, "acLeftByCard", "靠左对齐");
    acCenterByCard = newAction(this, "acCenterByCard", "水平居中");
    acRightByCard = newAction(this, "acRightByCard", "靠右对齐");
    acTopbyCard = newAction(this, "acTopbyCard", "证卡顶部");
    // Has the same caption as acVCenter, so captions cannot identify a command; only the object
    // name tells the two apart.
    acVCenterByCard = newAction(this, "acVCenterByCard", "垂直居中");
    acBottomByCard = newAction(this, "acBottomByCard", "证卡底部");
    acFWidth = newAction(this, "acFWidth", "与证卡等宽");
    acFHeight = newAction(this, "acFHeight", "与证卡等高");
    acSameSizeAsCard = newAction(this, "acSameSizeAsCard", "与证卡等大");

    acPasterFromClp = newAction(this, "acPasterFromClp", "从粘贴板复制");
    acCopyScreen = newAction(this, "acCopyScreen", "截图", "Ctrl+D");
    asInsertPsd = newAction(this, "asInsertPsd", "导入PSD格式文件");
    acCopyAllFromSide = newAction(this, "acCopyAllFromSide", "复制另一面内容到此面");
    AcCardSize = newAction(this, "AcCardSize", "证卡大小(I)");
    acOption = newAction(this, "acOption", "选项(&O)");
    acPwdSet = newAction(this, "acPwdSet", "密码设置");
    acImageBatchDetail = newAction(this, "acImageBatchDetail", "批量图片处理");
    // The key appears twice, in the caption's text and as the real short-cut; a change to one
    // needs the same change to the other.
    acInDataFast = newAction(this, "acInDataFast", "快捷制卡(F2)", "F2");

    acDayOfTips = newAction(this, "acDayOfTips", "每日一诀");
    acAbout = newAction(this, "acAbout", "关于(&A)...");
    acHelp = newAction(this, "acHelp", "帮助(&H)", "F1");
    acHelpBlog = newAction(this, "acHelpBlog", "软件博客...");
    acHomepage = newAction(this, "acHomepage", "公司网站(&P)");
    acMail = newAction(this, "acMail", "技术支持");

    acWindowTileVertical = newAction(this, "acWindowTileVertical", "垂直排列(&V)");
    acWindowTileHorizontal = newAction(this, "acWindowTileHorizontal", "水平排列(&H)");
    acWindowCascade = newAction(this, "acWindowCascade", "层叠(&C)");
    acWindowArrange = newAction(this, "acWindowArrange", "平铺(&A)");

    // The recent file items start without a caption. LoadRecentFiles gives them a path as text and
    // hides those without one. MFile1 to MFile4 and MMFile1 to MMFile4 are two sets showing the
    // same four paths.
    MFile1 = newAction(this, "MFile1", {});
    MFile2 = newAction(this, "MFile2", {});
    MFile3 = newAction(this, "MFile3", {});
    MFile4 = newAction(this, "MFile4", {});
    MMFile1 = newAction(this, "MMFile1", {});
    MMFile2 = newAction(this, "MMFile2", {});
    MMFile3 = newAction(this, "MMFile3", {});
    MMFile4 = newAction(this, "MMFile4", {});
    N26 = newAction(this, "N26", "图象批量处理(&G)");
    // Starts out hidden; when triggered it runs the same batch command as acImageBatchDetail.
    N26->setVisible(false);
    MLock = newAction(this, "MLock", "锁定");
    // Checkable, so its signals carry the new locked state.
    MLock->setCheckable(true);

    // The names of these insert items tell the shared Insert command which kind of element is
    // wanted.
    MInsertQZFLabel = newAction(this, "MInsertQZFLabel", "变体文字");
    MInsertVemtuLabel = newAction(this, "MInsertVemtuLabel", "通用文字");
    MInsertVemtuArcLabel = newAction(this, "MInsertVemtuArcLabel", "弧形文字");
    MInsertVemtuMutiLabel = newAction(this, "MInsertVemtuMutiLabel", "多行文字");
    MInsert3DWord = newAction(this, "MInsert3DWord", "立体文字");
    MInsertVemtuShape = newAction(this, "MInsertVemtuShape", "形状");
    MInsertLine = newAction(this, "MInsertLine", "线条");
    MInsertPic = newAction(this, "MInsertPic", "图片");
    MInsertMaskPic = newAction(this, "MInsertMaskPic", "蒙版图片");
    MInsertTable = newAction(this, "MInsertTable", "表格");
    MInsertBarCode1 = newAction(this, "MInsertBarCode1", "一维条码1");
    MInsertBarCode2 = newAction(this, "MInsertBarCode2", "一维条码2");
    QRCode = newAction(this, "QRCode", "二维条码(QRCode)");
    M_InsertDES = newAction(this, "M_InsertDES", "图章/印章");
    MInsertChar = newAction(this, "MInsertChar", "特殊符号", "F7");

    // The short-cuts of MZoomOut, MZoomIn, MCancelZoom and MDisplayGrid are not given here but set
    // later, in FormCreate.
    MZoomOut = newAction(this, "MZoomOut", "放大");
    MZoomIn = newAction(this, "MZoomIn", "缩小");
    MCancelZoom = newAction(this, "MCancelZoom", "取消缩放");
    MGridSetup = newAction(this, "MGridSetup", "网格设置");
    MDisplayGrid = newAction(this, "MDisplayGrid", "显示网格");
    MDisplayGrid->setCheckable(true);
}

// Connects actions to slots of the shared entry points. Two helpers cover most of them: run for
// commands without an argument, runNamed for groups that share one command and differ by name. The
// rest are connected by hand because they do more than one step, pass another argument or call the
// window itself.
void TMainFrm::connectActions() {
    // Captures which slot to use, not the function in it. The function is fetched at each trigger,
    // so a slot filled or replaced after this connection takes effect.
    const auto run = [this](QAction* action, TEntryPoints::Command TEntryPoints::*slot) {
        connect(action, &QAction::triggered, this, [slot] { EntryPoint::Run(EntryPoints().*slot); });
    };
    // The object name is copied when connecting, so it must be set by then and later renaming has
    // no effect. Example: AcDelete runs EditSelection with "AcDelete", while AcCopy runs the same
    // slot with "AcCopy".
    const auto runNamed = [this](QList<QAction*> actions, TEntryPoints::NamedCommand TEntryPoints::*slot) {
        for (QAction* action : actions)
            connect(action, &QAction::triggered, this,
                    [slot, name = action->objectName()] { EntryPoint::Run(EntryPoints().*slot, name); });
    };

    run(acNewFile, &TEntryPoints::NewCard);
    run(acOpenFile, &TEntryPoints::OpenCard);
    run(acRestore, &TEntryPoints::RestoreCard);
    run(acSave, &TEntryPoints::SaveCard);
    run(acSaveAs, &TEntryPoints::SaveCardAs);
    run(acSaveToPic, &TEntryPoints::SaveAsPicture);
    run(AcSaveASTpl, &TEntryPoints::SaveAsTemplate);
    // The list is read again once the person window's command returns, so the database box matches
    // the databases present then. This also reapplies the selected database through
    // cobDBLstChange.
    connect(AcDataBase, &QAction::triggered, this, [this] {
        EntryPoint::Run(EntryPoints().PersonWindow);
        LoadDatabaseList();
    });
    run(AcPrint, &TEntryPoints::PrintCard);
    run(AcPrintFree, &TEntryPoints::PrintFree);
    // Uses close rather than quitting directly, so closeEvent still gives every open document the
    // chance to refuse.
    connect(AcExit, &QAction::triggered, this, &TMainFrm::close);

    run(acUndo, &TEntryPoints::Undo);
    run(acRedo, &TEntryPoints::Redo);
    run(acPropertys, &TEntryPoints::EditProperties);
    // One command serves all of these, so a new action on the selection needs an entry here and a
    // matching name in the EditSelection handler.
    runNamed({acFont,      acColor,         AcDelete,       AcCopy,       AcFront,        AcBack,
              acLockSigle, acLeft,          acCenter,       acRight,      acHS,           acTop,
              acVCenter,   acBottom,        AcVs,           acLeftByCard, acCenterByCard, acRightByCard,
              acTopbyCard, acVCenterByCard, acBottomByCard, acFWidth,     acFHeight,      acSameSizeAsCard},
             &TEntryPoints::EditSelection);
    // Has a slot of its own and therefore passes no name, although it also works on the selection.
    run(acImageDeal, &TEntryPoints::ImageProcessing);

    // Mixes actions and plain menu items; the handler sees no difference, since it receives only
    // the name.
    runNamed({acPasterFromClp, asInsertPsd, acCopyAllFromSide, MInsertQZFLabel, MInsertVemtuLabel,
              MInsertVemtuArcLabel, MInsertVemtuMutiLabel, MInsert3DWord, MInsertVemtuShape, MInsertLine,
              MInsertPic, MInsertMaskPic, MInsertTable, MInsertBarCode1, MInsertBarCode2, QRCode, M_InsertDES,
              MInsertChar},
             &TEntryPoints::Insert);
    run(acCopyScreen, &TEntryPoints::ScreenCapture);
    run(AcCardSize, &TEntryPoints::CardSize);
    run(acOption, &TEntryPoints::Options);
    run(acPwdSet, &TEntryPoints::PasswordSetting);
    run(acImageBatchDetail, &TEntryPoints::BatchImageProcessing);
    run(N26, &TEntryPoints::BatchImageProcessing);
    run(acInDataFast, &TEntryPoints::QuickCard);
    run(MGridSetup, &TEntryPoints::GridSetup);

    // Reads the start setting at each trigger and passes it on. At program start FormActivate
    // passes true instead, having just checked the same setting.
    connect(acDayOfTips, &QAction::triggered, this,
            [] { EntryPoint::Run(EntryPoints().TipOfTheDay, TipsAtStart()); });
    run(acAbout, &TEntryPoints::About);
    run(acHelp, &TEntryPoints::Help);
    run(acHelpBlog, &TEntryPoints::HelpBlog);
    run(acHomepage, &TEntryPoints::HomePage);
    run(acMail, &TEntryPoints::SupportMail);

    // The item's text is the path to open. It is read at the trigger, so after LoadRecentFiles
    // changes the texts the items open the new files without being reconnected. Anything added to
    // the caption, such as a number, would become part of the path.
    for (QAction* item : {MFile1, MFile2, MFile3, MFile4, MMFile1, MMFile2, MMFile3, MMFile4})
        connect(item, &QAction::triggered, this,
                [item] { EntryPoint::Run(EntryPoints().OpenCardFile, item->text()); });
}
