#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QFile;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TOpenDialog;

// What the new/open dialog chose: 0 nothing, 1 a new card from the template copy
// named by DialogResultText (an empty card when it is empty), 2 the card file
// named by DialogResultText.
extern int NewDialogChoice;

// The new/open dialog ("新建/打开"): a new card from a template of the template
// tree, a recent or chosen card file, or a person database to edit. It also
// deletes and renames templates and categories.
class TNewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TNewFrm(QWidget* parent = nullptr);
    ~TNewFrm() override;

    // The copy of the template last previewed, which a new card is made from.
    static QString TemplateCopyPath();
    // Deletes a folder with everything in it; false when the folder remains.
    static bool DeleteFolderTree(const QString& folder);

    // Builds the template tree and the database list; run when first shown.
    void FormShow();
    void btnOKClick();
    void MdeleteClick();
    void MRenameClick();

    QTabWidget* PgMain;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QTreeWidget* TreeView1;
    QMenu* PopupMenu1;
    QAction *Mdelete, *MRename;
    QRadioButton *RBFront, *RBBack;
    QScrollArea* ScrollBox1;
    QLabel *DsnStage, *DsnStage_Back;
    QListWidget* lstFiles;
    QTreeWidget* LstViewDB;
    QPushButton *btnOK, *btnCancel;
    TOpenDialog* OpenFileDlg;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    QWidget* createTemplatePage();
    QWidget* createPreview();
    QWidget* createRecentPage();
    QWidget* createDatabasePage();
    void createButtons();

    void MigrateOldTemplates();
    void FillDatabaseList();
    void TreeView1Change(QTreeWidgetItem* node);
    void TreeView1DblClick(QTreeWidgetItem* node);
    void PreviewFile(const QString& path);
    void PreviewTemplate(QFile& file);
    void ShowPreview(const QImage& front, const QImage& back);
    void SideChanged();
    void PgMainChange(int index);
    void TabSheet2Show();
    bool ChooseCardFile();
    bool ChooseDatabase();

    QStringList recentFiles_;
    QString chosenTemplateCopy_;
    bool shown_ = false;
    bool recentListed_ = false;
};

// Shows the new/open dialog modally after clearing its results; returns NewDialogChoice.
int ShowNewDialog(QWidget* parent);
