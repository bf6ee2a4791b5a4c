/*
 * Reads the template folder into a tree and answers questions about its nodes. Nodes store their
 * kind and path in item data, which addNode writes and the query functions read back, so callers
 * need not work out a path from captions. fill calls itself for subfolders and lets pending events
 * run between entries.
 */
#include "designer/TemplateTree.h"

#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace TemplateTree {

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int PathRole = Qt::UserRole + 1;

QIcon templateIcon() {
    QStyle* style = QApplication::style();
    QIcon icon = style->standardIcon(QStyle::SP_FileIcon);
    icon.addPixmap(style->standardPixmap(QStyle::SP_FileDialogContentsView), QIcon::Selected);
    return icon;
}

// Lets the window repaint during a long fill but holds back clicks and keys, which could otherwise
// change the tree while it is being built.
void processPendingMessages() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString programEntry(const QString& name) {
    const QDir program(ProgramFolder::path());
    // QDir name filters ignore case unless told otherwise, so "Tpls" also finds a folder named
    // "tpls" on a case-sensitive file system.
    const QStringList found =
        program.entryList({name}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return program.filePath(found.isEmpty() ? name : found.first());
}

QString folder() {
    return programEntry(QStringLiteral("Tpls"));
}

bool isValidName(const QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); });
}

void fill(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& folder) {
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.bvg")}, QDir::Files | QDir::Hidden,
                                                   QDir::Name | QDir::IgnoreCase)) {
        // Cuts the four characters of ".bvg": "Card.bvg" is shown as "Card", while the node keeps
        // the full path.
        addNode(tree, parent, file.fileName().chopped(4), TemplateNode, file.filePath());
        processPendingMessages();
    }
    // Linked folders are left out: a link back up the tree would never end.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                  QDir::Name | QDir::IgnoreCase)) {
        if (sub.fileName().startsWith('.'))
            continue;
        // The folder node is made first because its contents are added beneath it.
        fill(tree, addNode(tree, parent, sub.fileName(), FolderNode, sub.filePath()), sub.filePath());
        processPendingMessages();
    }
}

QTreeWidgetItem* addNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& caption, NodeKind kind,
                         const QString& path) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    node->setText(0, caption);
    node->setData(0, KindRole, kind);
    node->setData(0, PathRole, path);
    // Shows the expander even on an empty category, which would otherwise have none.
    if (kind == FolderNode)
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    else
        node->setIcon(0, templateIcon());
    return node;
}

NodeKind kindOf(const QTreeWidgetItem& node) {
    return static_cast<NodeKind>(node.data(0, KindRole).toInt());
}

// True for the default and blank card nodes as well, since only folders are excluded; a null node
// gives false.
bool isTemplate(const QTreeWidgetItem* node) {
    return node && kindOf(*node) != FolderNode;
}

QString pathOf(const QTreeWidgetItem& node) {
    return node.data(0, PathRole).toString();
}

void setPath(QTreeWidgetItem& node, const QString& path) {
    node.setData(0, PathRole, path);
}

QString categoryOf(const QTreeWidgetItem* node) {
    if (node && kindOf(*node) == FolderNode)
        return pathOf(*node);
    // Reached only by non-folder nodes, whose parent, if they have one, supplies the category
    // path.
    if (node && node->parent())
        return pathOf(*node->parent());
    return folder();
}

} // namespace TemplateTree
