#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The template folder "Tpls" of the program folder: each subfolder is a category,
// each ".bvg" file a template. Both template dialogs show it as a tree whose nodes
// carry their kind and the path of their file or folder.
namespace TemplateTree {

enum NodeKind { DefaultCardNode, BlankCardNode, TemplateNode, FolderNode };

// An entry of the program folder whose name matches without regard to case; the
// path under the given spelling when there is none.
QString programEntry(const QString& name);
// The template folder.
QString folder();

// Whether a typed template or category name names one entry inside its folder:
// not empty, not "." or "..", and none of \ / : * ? " < > |.
bool isValidName(const QString& name);

// Adds the ".bvg" files of the folder as template nodes, then every subfolder not
// starting with "." as a folder node filled the same way.
void fill(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& folder);
QTreeWidgetItem* addNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& caption, NodeKind kind,
                         const QString& path);

NodeKind kindOf(const QTreeWidgetItem& node);
bool isTemplate(const QTreeWidgetItem* node);
// The file of a template node, the folder of a folder node.
QString pathOf(const QTreeWidgetItem& node);
void setPath(QTreeWidgetItem& node, const QString& path);
// The category a node stands for: a folder node's folder, a template's parent
// folder, the template folder itself at the top level or without a node.
QString categoryOf(const QTreeWidgetItem* node);

} // namespace TemplateTree
