#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The save-as-template dialog ("保存模板"): saves the active card as a template in
// a category of the template folder, creates categories and imports folder trees
// of card files and templates.
class TCardTplFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCardTplFrm(QWidget* parent = nullptr);
    ~TCardTplFrm() override;

    // Copies the card files (".bvk") and templates (".bvg") of the source tree into
    // the target as templates, subfolders as categories; existing templates stay.
    static void ImportTemplates(const QString& source, const QString& target);

    void btnOKClick();
    void btnNewClassClick();
    void btnInTplsClick();

    QTreeWidget* TreeView1;
    QLabel* Label2;
    QLineEdit* txtTplName;
    QPushButton *btnOK, *btnCancel, *btnNewClass, *btnInTpls;

private:
    void FormCreate();
    void FillTree();
    void TreeView1DblClick(QTreeWidgetItem* node);
};

// Shows the save-as-template dialog modally.
int ShowSaveAsTemplateDialog(QWidget* parent);
