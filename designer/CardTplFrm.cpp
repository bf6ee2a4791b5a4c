/*
 * Saves the active card as a ".bvg" file in a category folder and keeps the tree of categories in
 * step with the disk. The tree's current node decides where a template or a new category goes, and
 * the name box supplies the file name. Saving over an existing template goes through a ".bak"
 * copy, which is moved back if the writer fails. The import walks a folder tree recursively, turns
 * subfolders into categories and copies only files whose target name is still free. The tree is
 * then filled again from the template folder.
 */
#include "designer/CardTplFrm.h"

#include "designer/EntryPoints.h"
#include "designer/TemplateTree.h"
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace TemplateTree;

namespace {

// Only shown to the user, as the tooltip of the name label; the check of a typed name is made by
// isValidName.
const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

// Hands the object back, so that a control can be created, named and stored in one expression.
template <class T> T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

QPushButton* button(const QString& name, const QString& caption) {
    return named(new QPushButton(caption), name);
}

void showSaveError() {
    Dialogs::MessageBox(
        GetLangStr(QStringLiteral("SaveErr"), QStringLiteral("保存数据出错！无写权限或磁盘损害。")),
        WarningTitle(), Dialogs::MB_ICONERROR);
}

// The suffix goes after the whole name: "Card.bvg" becomes "Card.bvg.bak". Its last four
// characters are then ".bak", so importFolder passes backups by.
QString backupOf(const QString& path) {
    return path + QStringLiteral(".bak");
}

// Moves a template about to be overwritten to its ".bak" name, replacing an older backup.
bool backUpTemplate(const QString& path) {
    // QFile::rename refuses to replace an existing file, so an older backup has to go first.
    QFile::remove(backupOf(path));
    return QFile::rename(path, backupOf(path));
}

// A template whose new version could not be written gets its old one back.
void restoreBackup(const QString& path) {
    // Whatever the failed writer left under this name would block the rename. If it left nothing,
    // the removal simply has no effect.
    QFile::remove(path);
    QFile::rename(backupOf(path), path);
}

// The added slash keeps siblings apart: "/data/tpl2" starts with "/data/tpl" but is not inside it.
// An empty folder, which is what a canonical path gives for a missing directory, contains nothing.
bool isInside(const QString& path, const QString& folder) {
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + '/'));
}

// The target tree is left out when it lies inside the source: the import would
// otherwise keep finding the categories it has just made.
void importFolder(const QString& source, const QString& target, const QString& excluded) {
    const QDir from(source);
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // Links are not followed, so a link back to a parent cannot make the recursion
            // endless. The canonical path is compared because the excluded folder is given in
            // canonical form too.
            if (name.startsWith('.') || entry.isSymLink() || isInside(entry.canonicalFilePath(), excluded))
                continue;
            const QString category = QDir(target).filePath(name);
            // A category that already exists is reused, so importing the same tree again merges
            // into it. A failure ends the work on this folder only; the calling level goes on with
            // its next entry.
            if (!QFileInfo(category).isDir() && !QDir().mkdir(category)) {
                Dialogs::MessageBox(GetLangStr("NewFolderFailed", QStringLiteral("创建目录失败！")),
                                    NoticeTitle(), Dialogs::MB_ICONERROR);
                return;
            }
            importFolder(entry.filePath(), category, excluded);
        } else {
            // Compared in upper case, so "Card.BvK" is accepted as well.
            const QString extension = name.right(4).toUpper();
            if (extension != QLatin1String(".BVK") && extension != QLatin1String(".BVG"))
                continue;
            // Both kinds end up with the template extension: "Card.bvk" loses four characters and
            // becomes "Card.bvg". If a folder holds both "Card.bvk" and "Card.bvg", the one listed
            // first takes the name and the other is not copied.
            const QString copy = QDir(target).filePath(name.trimmed().chopped(4) + QStringLiteral(".bvg"));
            if (!QFileInfo::exists(copy))
                QFile::copy(entry.filePath(), copy);
        }
    }
}

} // namespace

TCardTplFrm::TCardTplFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CardTplFrm"));
    setWindowTitle(QStringLiteral("保存模板"));
    resize(420, 400);

    TreeView1 = named(new QTreeWidget, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* treeBox = named(new QGroupBox(QStringLiteral("模板分类列表")), QStringLiteral("GroupBox1"));
    (new QVBoxLayout(treeBox))->addWidget(TreeView1);
    Label2 = named(new QLabel(QStringLiteral("新模板名称：")), QStringLiteral("Label2"));
    // Set as a whole: as a platform hint the vertical bar would cut it short.
    Label2->setToolTip(ForbiddenCharacters);
    txtTplName = named(new QLineEdit, QStringLiteral("txtTplName"));
    btnOK = button(QStringLiteral("btnOK"), QStringLiteral("保存(&O)"));
    // Stays disabled until the name box holds more than blanks; the textChanged connection below
    // switches it.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("取消(&C)"));
    btnNewClass = button(QStringLiteral("btnNewClass"), QStringLiteral("新建分类"));
    btnInTpls = button(QStringLiteral("btnInTpls"), QStringLiteral("引入模板"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(treeBox, 0, 0, 1, 4);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(txtTplName, 1, 1, 1, 3);
    layout->addWidget(btnNewClass, 2, 0);
    layout->addWidget(btnInTpls, 2, 1);
    layout->addWidget(btnOK, 2, 2);
    layout->addWidget(btnCancel, 2, 3);
    auto* multilanguage = named(new TMultilanguage(this), QStringLiteral("Multilanguage"));
    multilanguage->SetActive(true);

    connect(txtTplName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnOK, &QPushButton::clicked, this, &TCardTplFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNewClass, &QPushButton::clicked, this, &TCardTplFrm::btnNewClassClick);
    connect(btnInTpls, &QPushButton::clicked, this, &TCardTplFrm::btnInTplsClick);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1DblClick(node); });
    FormCreate();
}

TCardTplFrm::~TCardTplFrm() = default;

void TCardTplFrm::FormCreate() {
    FillTree();
}

// Rebuilding drops the earlier selection and selects the first top-level node. With an empty tree
// there is no current item, so the click handlers pass a null node to categoryOf.
void TCardTplFrm::FillTree() {
    TreeView1->clear();
    fill(*TreeView1, nullptr, folder());
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

// Offers an existing template's name for overwriting. Setting the text also enables the save
// button through textChanged.
void TCardTplFrm::TreeView1DblClick(QTreeWidgetItem* node) {
    if (kindOf(*node) == TemplateNode)
        txtTplName->setText(node->text(0));
}

// A name that is no single file name is refused before anything is touched.
void TCardTplFrm::btnOKClick() {
    const QString name = txtTplName->text().trimmed();
    if (!isValidName(name)) {
        showSaveError();
        return;
    }
    const auto& writeTemplate = EntryPoints().WriteTemplate;
    if (!writeTemplate)
        return;
    // Succeeds as well when the folder is already there.
    QDir().mkpath(folder());
    const QString path = QDir(categoryOf(TreeView1->currentItem())).filePath(name + QStringLiteral(".bvg"));
    // Remembered before the file is moved away, since afterwards the path no longer tells whether
    // there is a backup to restore.
    const bool overwriting = QFileInfo::exists(path);
    if (overwriting) {
        // Any answer but yes leaves the dialog open with the name still typed in.
        if (Dialogs::MessageBox(
                GetLangStr(QStringLiteral("OverWriteTpl"), QStringLiteral("要创建的模板存在，覆盖吗？")),
                InformationTitle(), int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
            return;
        if (!backUpTemplate(path)) {
            showSaveError();
            return;
        }
    }
    WaitCursor wait;
    // The writer reports its own failure.
    if (!writeTemplate(path) && overwriting)
        restoreBackup(path);
    accept();
}

void TCardTplFrm::btnNewClassClick() {
    QString name;
    if (!Dialogs::InputQuery(
            QStringLiteral("New ..."),
            GetLangStr(QStringLiteral("NewFolder"), QStringLiteral("请输入新文件夹名称：   ")), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    QTreeWidgetItem* selected = TreeView1->currentItem();
    QDir().mkpath(folder());
    const QString category = QDir(categoryOf(selected)).filePath(name);
    // The name is tested first, so an invalid one never reaches mkdir. mkdir itself fails when the
    // folder exists, which is why both cases share one message.
    if (!isValidName(name) || !QDir().mkdir(category)) {
        Dialogs::MessageBox(GetLangStr(QStringLiteral("NewFolderErr"),
                                       QStringLiteral("创建文件夹失败,文件夹存在或不可以写！")),
                            WarningTitle(), Dialogs::MB_ICONWARNING);
        return;
    }
    // A selected category becomes the parent; a selected template makes the new category its
    // sibling. A null parent puts the node at the top level.
    QTreeWidgetItem* parent = nullptr;
    if (selected)
        parent = kindOf(*selected) == FolderNode ? selected : selected->parent();
    TreeView1->setCurrentItem(addNode(*TreeView1, parent, name, FolderNode, category));
}

void TCardTplFrm::btnInTplsClick() {
    const QString source = Dialogs::SelectFolder(QStringLiteral("Select Folder"));
    if (source.isEmpty())
        return;
    WaitCursor wait;
    // The folder must exist before ImportTemplates asks for its canonical path: for a missing
    // folder that path is empty, and nothing would be excluded from the import.
    QDir().mkpath(folder());
    ImportTemplates(AddBackslash(source), AddBackslash(folder()));
    FillTree();
}

void TCardTplFrm::ImportTemplates(const QString& source, const QString& target) {
    // The excluded path is resolved once here and handed down unchanged through the recursion.
    importFolder(source, target, QFileInfo(target).canonicalFilePath());
}

int ShowSaveAsTemplateDialog(QWidget* parent) {
    TCardTplFrm dialog(parent);
    return Dialogs::ShowModal(&dialog);
}
