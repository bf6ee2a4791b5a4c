/*
 * Offers three ways to start work, each on its own tab: a new card from a template, an existing
 * card file, or a database to edit. Selecting a template copies it to a temporary file and draws
 * its preview; OK then turns the current tab into NewDialogChoice and DialogResultText, the
 * globals through which the result leaves the dialog. The template tree and database list are
 * filled on first show, the recent files when their tab is first opened. Templates can also be
 * deleted and renamed, and are imported from an old database while the template folder does not
 * exist.
 */
#include "designer/NewFrm.h"

#include "designer/DatabaseSwitch.h"
#include "designer/EntryPoints.h"
#include "designer/TemplateTree.h"
#include "persondata/DataTables.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/SharedRoutines.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FileSave.h"
#include "platform/Hints.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/TempFiles.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Editing a database leaves this at 0, just as cancelling does, because ChooseDatabase starts the
// person window itself and leaves the caller nothing to open.
int NewDialogChoice = 0;

using namespace TemplateTree;

namespace {

// Page indexes within PgMain; they must follow the order of the addTab calls in the constructor,
// since btnOKClick and PgMainChange choose their branch by them.
enum Tab { NewCardTab, OpenCardTab, DatabaseTab };

// A card of 85.6 mm x 54 mm at 96 pixels per inch, the stages' size before a template is read.
constexpr QSize CardPreviewSize(324, 204);
const QString BackSideNote = QStringLiteral("证卡反面，制作方法和正面同！");

// Returns the object with its own type, so that a control can be created, named and assigned to
// its member in one expression.
template <class T> T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

// The layout makes the content a child of the box, so the box deletes it and callers need not give
// the content a parent.
QGroupBox* groupBox(const QString& name, const QString& title, QWidget* content) {
    auto* box = named(new QGroupBox(title), name);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

TNewFrm::TNewFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewFrm"));
    setWindowTitle(QStringLiteral("新建/打开"));
    resize(760, 520);

    PgMain = named(new QTabWidget(this), QStringLiteral("PgMain"));
    PgMain->setDocumentMode(true);
    TabSheet1 = named(createTemplatePage(), QStringLiteral("TabSheet1"));
    TabSheet2 = named(createRecentPage(), QStringLiteral("TabSheet2"));
    TabSheet3 = named(createDatabasePage(), QStringLiteral("TabSheet3"));
    PgMain->addTab(TabSheet1, QStringLiteral("新建证卡"));
    PgMain->addTab(TabSheet2, QStringLiteral("打开证卡"));
    PgMain->addTab(TabSheet3, QStringLiteral("编辑数据库"));
    createButtons();
    OpenFileDlg = new TOpenDialog(this, QStringLiteral("OpenFileDlg"));
    OpenFileDlg->SetFilter(QStringLiteral("Brevolant文件|*.bvk"));
    auto* multilanguage = named(new TMultilanguage(this), QStringLiteral("Multilanguage"));
    multilanguage->SetActive(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(PgMain, 1);
    root->addLayout(buttons);

    connect(PgMain, &QTabWidget::currentChanged, this, &TNewFrm::PgMainChange);
    FormCreate();
}

TNewFrm::~TNewFrm() = default;

QWidget* TNewFrm::createTemplatePage() {
    TreeView1 = named(new QTreeWidget, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hints::setHint(TreeView1, QStringLiteral("右键更多功能..."));
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    Mdelete = named(PopupMenu1->addAction(QStringLiteral("删除")), QStringLiteral("Mdelete"));
    Mdelete->setShortcut(QKeySequence::Delete);
    MRename = named(PopupMenu1->addAction(QStringLiteral("更名")), QStringLiteral("MRename"));
    MRename->setShortcut(Qt::Key_F2);
    for (QAction* item : {Mdelete, MRename}) {
        // The actions are added to the tree as well as the menu so that their keys work without
        // opening the menu. The widget context limits them to the tree having the focus, so Delete
        // pressed on another tab removes no template.
        item->setShortcutContext(Qt::WidgetShortcut);
        TreeView1->addAction(item);
    }
    connect(Mdelete, &QAction::triggered, this, &TNewFrm::MdeleteClick);
    connect(MRename, &QAction::triggered, this, &TNewFrm::MRenameClick);
    connect(TreeView1, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The node under the pointer must become current before the menu opens: the delete and
        // rename handlers act on the current item, and the change of item runs TreeView1Change,
        // which enables or disables both entries. A click on empty space opens no menu.
        if (QTreeWidgetItem* node = TreeView1->itemAt(at)) {
            TreeView1->setCurrentItem(node);
            PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
        }
    });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeView1Change(node); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1DblClick(node); });

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(groupBox(QStringLiteral("GroupBox1"), QStringLiteral("选择模板"), TreeView1), 1);
    layout->addWidget(groupBox(QStringLiteral("GroupBox2"), QStringLiteral("预览"), createPreview()), 2);
    return page;
}

QWidget* TNewFrm::createPreview() {
    RBFront = named(new QRadioButton(QStringLiteral("正面")), QStringLiteral("RBFront"));
    RBBack = named(new QRadioButton(QStringLiteral("反面")), QStringLiteral("RBBack"));
    RBFront->setChecked(true);
    // One connection is enough: the two buttons exclude each other, so each change of side toggles
    // RBFront exactly once, on or off.
    connect(RBFront, &QRadioButton::toggled, this, &TNewFrm::SideChanged);

    ScrollBox1 = named(new QScrollArea, QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // The two sides are placed by hand instead of by a layout, because they have to overlap;
    // raising one of them decides which is seen.
    auto* stages = new QWidget;
    DsnStage = named(new QLabel(stages), QStringLiteral("DsnStage"));
    DsnStage_Back = named(new QLabel(BackSideNote, stages), QStringLiteral("DsnStage_Back"));
    DsnStage_Back->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidget(stages);

    auto* sides = new QHBoxLayout;
    sides->addWidget(RBFront);
    sides->addWidget(RBBack);
    sides->addStretch();
    auto* preview = new QWidget;
    auto* layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sides);
    layout->addWidget(ScrollBox1, 1);
    return preview;
}

QWidget* TNewFrm::createRecentPage() {
    lstFiles = named(new QListWidget, QStringLiteral("lstFiles"));
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, &TNewFrm::btnOKClick);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(groupBox(QStringLiteral("GroupBox3"), QStringLiteral("最近打开的证卡文件"), lstFiles));
    return page;
}

QWidget* TNewFrm::createDatabasePage() {
    LstViewDB = named(new QTreeWidget, QStringLiteral("LstViewDB"));
    LstViewDB->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("文件路径")});
    LstViewDB->setColumnWidth(0, 150);
    LstViewDB->setColumnWidth(1, 500);
    LstViewDB->setRootIsDecorated(false);
    LstViewDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstViewDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(LstViewDB, &QTreeWidget::itemDoubleClicked, this, &TNewFrm::btnOKClick);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LstViewDB);
    return page;
}

void TNewFrm::createButtons() {
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), QStringLiteral("btnOK"));
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TNewFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the finished controls into their starting state, so it has to run after the pages are
// built. Both stages get one geometry and the front is raised over the back. The call with a null
// node disables delete and rename until a node becomes current.
void TNewFrm::FormCreate() {
    PgMain->setCurrentIndex(NewCardTab);
    DsnStage->resize(CardPreviewSize);
    DsnStage_Back->setGeometry(DsnStage->geometry());
    ScrollBox1->widget()->resize(CardPreviewSize);
    DsnStage->raise();
    TreeView1Change(nullptr);
}

void TNewFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog appears, so the flag keeps the tree and the
    // database list from being filled a second time.
    if (!shown_)
        FormShow();
}

void TNewFrm::FormShow() {
    shown_ = true;
    // The missing folder is the sign that the import has not been done. It has to run before fill
    // reads the folder, so that imported templates are in the tree from the start.
    if (!QFileInfo(folder()).isDir())
        MigrateOldTemplates();
    addNode(*TreeView1, nullptr, GetLangStr(QStringLiteral("DefaultCard"), QStringLiteral("默认证卡")),
            DefaultCardNode, programEntry("brevolant.dft"));
    addNode(*TreeView1, nullptr, GetLangStr(QStringLiteral("BlankCard"), QStringLiteral("空白证卡")),
            BlankCardNode, programEntry("Blank.dft"));
    fill(*TreeView1, nullptr, folder());
    TreeView1->setFocus();
    FillDatabaseList();
}

namespace {

// A name from the old template database as one path component: the characters
// a file name cannot hold become "_", and no name may point at a folder.
QString templateFileName(const QString& name) {
    // For example, "A/B:1" becomes "A_B_1", which stays one component instead of naming a file in
    // a folder "A".
    QString safe = name;
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        safe.replace(c, '_');
    return safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..") ? QStringLiteral("_")
                                                                                       : safe;
}

} // namespace

// The old template database (a Jet file) is read once: each template becomes a
// card file in its category's folder. The old file stays as it was.
void TNewFrm::MigrateOldTemplates() {
    // Creating the folder comes first and also marks the import as done: FormShow calls this only
    // while the folder is missing, so once it exists no later start tries again, even when the old
    // database is absent or cannot be read.
    if (!QDir().mkpath(folder()))
        return;
    const QString oldTemplates = programEntry(QStringLiteral("Tarnvilo.DB_"));
    if (!QFileInfo(oldTemplates).isFile())
        return;
    DataTable templates;
    try {
        templates = DataTables::openAccess(oldTemplates)->readTable(QStringLiteral("CardTpls"));
    } catch (const DataTableError&) {
        Dialogs::MessageBox(GetLangStr("OldTemplatesUnreadable",
                                       QStringLiteral("旧模板库“%1”无法读取，其中的模板没有转入模板文件夹。"))
                                .arg(QDir::toNativeSeparators(oldTemplates)),
                            WarningTitle(), Dialogs::MB_ICONWARNING);
        return;
    }
    const WaitCursor wait;
    const int category = templates.columnIndex(QStringLiteral("ClassName"));
    const int name = templates.columnIndex(QStringLiteral("TplName"));
    const int stream = templates.columnIndex(QStringLiteral("TplStream"));
    // A negative index means that the column was not found. All three are needed to place and fill
    // a card file, so without one of them no row is imported.
    if (category < 0 || name < 0 || stream < 0)
        return;
    int migrated = 0;
    for (int row = 0; row < templates.rows.size(); ++row) {
        const QDir categoryFolder(QDir(folder()).filePath(templateFileName(templates.text(row, category))));
        // mkpath also succeeds for a folder that already exists, so templates of the same category
        // end up side by side. When a folder cannot be made, only this row is passed over.
        if (!QDir().mkpath(categoryFolder.path()))
            continue;
        const QString path = categoryFolder.filePath(templateFileName(templates.text(row, name)) + ".bvg");
        // A template that cannot be written is reported by itself and the loop goes on; the count
        // in the closing notice covers only the files really saved.
        QString failure;
        if (SaveFileWhole(path, templates.rows[row][stream].toByteArray(), &failure))
            ++migrated;
        else
            Dialogs::MessageBox(failure, WarningTitle(), Dialogs::MB_ICONWARNING);
    }
    if (migrated > 0)
        Dialogs::MessageBox(
            GetLangStr("OldTemplatesMoved", QStringLiteral("已从旧模板库“%1”转入 %2 个模板。"))
                .arg(QDir::toNativeSeparators(oldTemplates))
                .arg(migrated),
            NoticeTitle(), Dialogs::MB_ICONINFORMATION);
}

void TNewFrm::FillDatabaseList() {
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& path : PersonDatabaseFiles::databaseList(ProgramFolder::path(), true)) {
        const QFileInfo file(path);
        // ChooseDatabase rebuilds the path by putting column 0 directly after column 1, so the
        // folder text has to end with its separator. The entry adds itself to the list, which then
        // owns it.
        auto* entry = new QTreeWidgetItem(LstViewDB, {file.fileName(), AddBackslash(file.path())});
        entry->setIcon(0, icon);
    }
}

// Runs whenever the current node changes, with null when there is none; isTemplate is called with
// that null too and has to accept it. The default and blank cards can be neither deleted nor
// renamed. Renaming also requires a template, because MRenameClick gives the new name the ending
// of a card file.
void TNewFrm::TreeView1Change(QTreeWidgetItem* node) {
    const bool builtIn = node && (kindOf(*node) == DefaultCardNode || kindOf(*node) == BlankCardNode);
    Mdelete->setEnabled(node && !builtIn);
    MRename->setEnabled(Mdelete->isEnabled() && isTemplate(node));
    if (isTemplate(node))
        PreviewFile(pathOf(*node));
}

void TNewFrm::TreeView1DblClick(QTreeWidgetItem* node) {
    // A double click counts as OK on the two built-in cards and on any node below the top level.
    // On other top-level nodes it is left to the tree, which opens or closes them.
    if (kindOf(*node) == DefaultCardNode || kindOf(*node) == BlankCardNode || node->parent())
        btnOKClick();
}

void TNewFrm::PreviewFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::MessageBox(
            GetLangStr(QStringLiteral("OpenCardFileErr"), QStringLiteral("打开卡证文件出错！")),
            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    PreviewTemplate(file);
}

QString TNewFrm::TemplateCopyPath() {
    return TempFiles::path(QStringLiteral("BrevolantTpl.bvk"));
}

// The copy is written before the preview is read, so that the card made on OK is
// always the template chosen here, whether or not its preview could be drawn.
void TNewFrm::PreviewTemplate(QFile& file) {
    WaitCursor wait;
    const QString copy = TemplateCopyPath();
    QString failure;
    const QByteArray bytes = file.readAll();
    // Fewer bytes than the file's size count as a failed read, so a truncated template never
    // becomes the basis of a new card.
    if (bytes.size() == file.size() && SaveFileWhole(copy, bytes, &failure)) {
        chosenTemplateCopy_ = copy;
    } else {
        // Forgetting the copy makes OK hand over an empty name, which stands for an empty card,
        // instead of the template chosen before this one.
        chosenTemplateCopy_.clear();
        ShowSaveError(failure, WarningTitle());
    }
    // The preview function may not be set. The template can still be chosen then, since its copy
    // has already been made; only the pictures are left as they are.
    const auto& preview = EntryPoints().TemplatePreview;
    if (!preview)
        return;
    try {
        const TEntryPoints::TemplatePictures pictures = preview(file.fileName());
        ShowPreview(pictures.front, pictures.back);
    } catch (const std::exception& error) {
        // Both sides are emptied so that the pictures of the previous template do not appear to
        // belong to this one. The copy stays in use for OK.
        DsnStage->clear();
        DsnStage_Back->clear();
        Dialogs::MessageBox(QString::fromUtf8(error.what()), ErrorTitle(), Dialogs::MB_ICONERROR);
    }
}

// Both sides lie at the same place; the scroll box centres them while they are smaller.
void TNewFrm::ShowPreview(const QImage& front, const QImage& back) {
    DsnStage->setPixmap(QPixmap::fromImage(front));
    DsnStage->resize(front.size());
    DsnStage_Back->setPixmap(QPixmap::fromImage(back));
    DsnStage_Back->resize(back.size());
    // The common parent takes the larger width and the larger height, so neither side is cut off:
    // a front of 324 x 204 and a back of 204 x 324 give 324 x 324.
    ScrollBox1->widget()->resize(front.size().expandedTo(back.size()));
}

void TNewFrm::SideChanged() {
    (RBFront->isChecked() ? DsnStage : DsnStage_Back)->raise();
}

void TNewFrm::PgMainChange(int index) {
    if (index == OpenCardTab)
        TabSheet2Show();
    else if (index == DatabaseTab && LstViewDB->topLevelItemCount() > 0) {
        // Selecting the first database lets OK work at once, without the message ChooseDatabase
        // shows when there is no current entry.
        LstViewDB->setCurrentItem(LstViewDB->topLevelItem(0));
        LstViewDB->setFocus();
    }
}

void TNewFrm::TabSheet2Show() {
    // The list is built on the first visit only; a second pass would add the same rows again.
    if (recentListed_)
        return;
    recentListed_ = true;
    // This entry takes row 0 and has no path in recentFiles_, so the file at row r is
    // recentFiles_[r - 1]. ChooseCardFile relies on that shift, and the loop below must add to
    // both lists together.
    lstFiles->addItem(GetLangStr(QStringLiteral("MoreFile"), QStringLiteral("打开更多文件.....")));
    const TIniFile settings(ProgramSettingsFile(ProgramFolder::path()));
    for (int i = 1; i <= 4; ++i) {
        const QString path = settings.ReadString(QStringLiteral("OpenHistory"),
                                                 QStringLiteral("OpenFile") + QString::number(i), {});
        // Files that no longer exist are passed over and leave no gap: when the second of three
        // stored paths is gone, the third appears at row 2 and is recentFiles_[1].
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            recentFiles_ << path;
            lstFiles->addItem(path);
        }
    }
    lstFiles->setCurrentRow(0);
}

// Also serves as the double-click action of the lists. A choice that fails or is cancelled returns
// before accept, so the dialog stays open for another try.
void TNewFrm::btnOKClick() {
    switch (PgMain->currentIndex()) {
    case NewCardTab:
        // The copy lies among the temporary files and may have been removed since the preview, so
        // it is looked up again here. When it is gone, or no template was ever chosen, the empty
        // name asks for an empty card.
        DialogResultText = QFileInfo::exists(chosenTemplateCopy_) ? chosenTemplateCopy_ : QString();
        NewDialogChoice = 1;
        break;
    case OpenCardTab:
        if (!ChooseCardFile())
            return;
        NewDialogChoice = 2;
        break;
    case DatabaseTab:
        if (!ChooseDatabase())
            return;
        break;
    }
    accept();
}

bool TNewFrm::ChooseCardFile() {
    const int row = lstFiles->currentRow();
    // Row 0, and also -1 when no row is current, goes on to the file dialog; cancelling that
    // leaves DialogResultText unchanged.
    if (row > 0) {
        DialogResultText = recentFiles_[row - 1];
        return true;
    }
    if (!OpenFileDlg->Execute())
        return false;
    DialogResultText = OpenFileDlg->FileName();
    return true;
}

bool TNewFrm::ChooseDatabase() {
    const QTreeWidgetItem* entry = LstViewDB->currentItem();
    if (!entry) {
        Dialogs::MessageBox(
            GetLangStr(QStringLiteral("SelDBFile"), QStringLiteral("请选择需要编辑的数据库！")),
            WarningTitle(), Dialogs::MB_ICONWARNING);
        return false;
    }
    const QString path = entry->text(1) + entry->text(0);
    // The list was filled when the dialog was first shown, so the file may have been moved or
    // deleted since then.
    if (!QFileInfo(path).isFile()) {
        Dialogs::MessageBox(GetLangStr("DatabaseFileMissing", QStringLiteral("数据库文件不存在！")),
                            WarningTitle(), Dialogs::MB_ICONWARNING);
        return false;
    }
    // The person window is started only after the switch has succeeded, and before btnOKClick
    // closes this dialog. A failed switch leaves the user at the list.
    if (!DatabaseSwitch::switchTo(path))
        return false;
    EntryPoint::Run(EntryPoints().PersonWindow);
    return true;
}

void TNewFrm::MdeleteClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    // The handler is public and can be called without the menu, so it checks the action's state
    // itself; this is what protects the built-in cards.
    if (!node || !Mdelete->isEnabled())
        return;
    if (Dialogs::MessageBox(Messages::ConfirmDelete(), InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    const bool isFolder = kindOf(*node) == FolderNode;
    const bool deleted = isFolder ? DeleteFolderTree(pathOf(*node)) : QFile::remove(pathOf(*node));
    if (!deleted) {
        const QString text =
            isFolder
                ? GetLangStr(QStringLiteral("DelFolderError"), QStringLiteral("删除文件夹失败,请手工删除！"))
                : GetLangStr(QStringLiteral("DelFileError"), QStringLiteral("删除文件失败！"));
        Dialogs::MessageBox(text, WarningTitle(), Dialogs::MB_ICONWARNING);
        return;
    }
    // Done last, so the tree keeps the node while anything of it remains on disk. Deleting the
    // item also takes it and its children out of the tree.
    delete node;
}

// Links are removed themselves, never followed: nothing outside the folder is touched.
bool TNewFrm::DeleteFolderTree(const QString& folder) {
    // The owner's rights are added first, because the entries of a write-protected folder could be
    // neither listed nor removed.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOwner | QFile::WriteOwner |
                                      QFile::ExeOwner);
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // isDir is also true for a link to a folder, so the second test sends such links to the
        // branch that removes the link alone.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!entry.fileName().startsWith('.'))
                DeleteFolderTree(entry.filePath());
        } else if (!QFile::remove(entry.filePath())) {
            break;
        }
    }
    // rmdir removes only an empty folder, so its result speaks for the whole tree: a subfolder
    // that could not be deleted makes this call fail too, and the results of the nested calls need
    // no checking.
    return QDir().rmdir(folder);
}

void TNewFrm::MRenameClick() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || !MRename->isEnabled())
        return;
    QString name = node->text(0);
    if (!Dialogs::InputQuery(QStringLiteral("Rename"),
                             GetLangStr(QStringLiteral("Rename"), QStringLiteral("请输入新的名称：  ")),
                             name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    // The new file stays in the same folder. The tree shows names without their ending, so it is
    // added here: "Card" becomes "Card.bvg".
    const QString newPath = QFileInfo(pathOf(*node)).dir().filePath(name + QStringLiteral(".bvg"));
    // The name is checked first, so an invalid one never reaches the file system. QFile::rename
    // does not overwrite, so a name already taken by another template fails as well and leaves
    // both files alone.
    if (!isValidName(name) || !QFile::rename(pathOf(*node), newPath)) {
        Dialogs::MessageBox(
            GetLangStr(QStringLiteral("RenameErr"), QStringLiteral("重命名失败,文件名不能包含：")) +
                QStringLiteral("\\/:*?\"<>|！"),
            WarningTitle(), Dialogs::MB_ICONWARNING);
        return;
    }
    node->setText(0, name);
    // The stored path has to follow the file, since previewing, deleting and renaming this node
    // later all start from pathOf.
    setPath(*node, newPath);
}

int ShowNewDialog(QWidget* parent) {
    // Cancelling writes neither result, so without this reset a caller would see the choice of the
    // previous run.
    DialogResultText.clear();
    NewDialogChoice = 0;
    TNewFrm dialog(parent);
    Dialogs::ShowModal(&dialog);
    return NewDialogChoice;
}
