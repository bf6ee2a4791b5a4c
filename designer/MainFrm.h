#pragma once

#include "persondata/SharedRoutines.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QComboBox;
class QCheckBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;
class QToolBar;
class QToolButton;
class TChildFrm;
class TColorDialog;
class TDCCompPalette;
class TFontDialog;
class TMultilanguage;
class TRichEdit;
class TOpenDialog;
class TSaveDialog;

// The frame window of the whole program: menus, tool bars, the element palette,
// the side selector, the status bar, and one document window per open card.
// It wires the application when created and keeps the commands in step with the
// active document.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The application title for a system language id.
    static QString ApplicationTitle(int langId);
    // The application's message hook: every Enter key press also presses Tab.
    static void EnterAsTab(QEvent* event, bool& handled);
    // The "OpenAtStart" setting of the tips file; true when it cannot be read.
    static bool TipsAtStart();

    // First activation: no-document state, then the command line's card file or the
    // new command, then the tip of the day. Runs once.
    void FormActivate();
    void DisableDocumentActions();
    void EnableDocumentActions(bool writeAccess);
    void UpdateSelectionActions(int selectedCount, bool writeAccess, const QObject* firstSelected);
    // The application's hint handler: the hint, or an element class's description, in rsPnlHint.
    void ShowHintInStatus();
    void AddRecentFile(const QString& path);
    void LoadRecentFiles();
    void LoadDatabaseList();
    void cobDBLstChange();
    // The shared connection to the current person database (opened on first use).
    QMdiArea* MdiArea() const { return mdiArea_; }

    // View commands on the active document window
    TChildFrm* ActiveDocument() const;
    void RBFrontClick();
    void cobZoomEnter();
    void cobZoomSelect();
    void TZoomOutClick();
    void TZoomInClick();
    void TCancelZoomClick();
    void MDisplayGridClick(bool shown);
    void MLockClick(bool locked);
    void TLockClick(bool locked);
    void PageControlChange(int index);

    // The binding choices of the property dialogs for the side being edited, in
    // the current language, from the current person database.
    QString GetLinkFieldList(bool withPhotos, bool withFields) const;
    // Selects the item of a binding key in a combo filled from GetLinkFieldList.
    void SelectLinkField(QComboBox* combo, const QString& key) const;
    QString FieldNameFromCaption(const QString& caption) const;
    QString FieldCaptionFromName(const QString& key) const;

    // Own fields
    quint16 SubLangId = 0;
    bool ClosingAllowed = false;
    int NewCardCount = 0;
    bool SwitchingSide = false;
    // The zoom in force (percent), kept beside the zoom box.
    int cobZoomTag = 0;
    // The arguments after the program's name, read by the first activation.
    QStringList CommandLine;

    // Actions: file
    QAction *acNewFile, *acOpenFile, *acRestore, *acSave, *acSaveAs, *acSaveToPic, *AcSaveASTpl, *AcDataBase,
        *AcPrint, *AcPrintFree, *AcExit;
    // edit
    QAction *acUndo, *acRedo, *acPropertys, *acFont, *acColor, *acImageDeal, *AcDelete, *AcCopy, *AcFront,
        *AcBack, *acLockSigle;
    // alignment between elements
    QAction *acLeft, *acCenter, *acRight, *acHS, *acTop, *acVCenter, *acBottom, *AcVs;
    // alignment and size to the card
    QAction *acLeftByCard, *acCenterByCard, *acRightByCard, *acTopbyCard, *acVCenterByCard, *acBottomByCard,
        *acFWidth, *acFHeight, *acSameSizeAsCard;
    // insert and tools
    QAction *acPasterFromClp, *acCopyScreen, *asInsertPsd, *acCopyAllFromSide, *AcCardSize, *acOption,
        *acPwdSet, *acImageBatchDetail, *acInDataFast;
    // help
    QAction *acDayOfTips, *acAbout, *acHelp, *acHelpBlog, *acHomepage, *acMail;
    // window
    QAction *acWindowTileVertical, *acWindowTileHorizontal, *acWindowCascade, *acWindowArrange;

    // Menu items of their own
    QAction *MFile1, *MFile2, *MFile3, *MFile4, *MMFile1, *MMFile2, *MMFile3, *MMFile4;
    QAction *MPrintFree, *N26;
    QAction* MLock;
    QAction *MInsertQZFLabel, *MInsertVemtuLabel, *MInsertVemtuArcLabel, *MInsertVemtuMutiLabel,
        *MInsert3DWord, *MInsertVemtuShape, *MInsertLine, *MInsertPic, *MInsertMaskPic, *MInsertTable,
        *MInsertBarCode1, *MInsertBarCode2, *QRCode, *M_InsertDES, *MInsertChar;
    QAction *MZoomOut, *MZoomIn, *MCancelZoom, *MGridSetup, *MDisplayGrid;
    QMenu *MFile, *MRecentFiles, *MEdit, *MAlignBetween, *MAlignToCard, *MAdjust, *MInsert, *MTools, *MView,
        *MWindows, *MHelp;
    QMenu *PopMenuFiles, *PopMenuCompLst;

    // Tool bar
    QToolBar* ToolBar1;
    QToolButton *TLock, *TDisplayGrid, *TZoomOut, *TZoomIn, *TCancelZoom;
    QComboBox* cobZoom;
    // Tool panel
    QFrame *PanelTool, *PnlComps, *Panel13, *Panel10, *PnlCurrControl;
    TDCCompPalette* DCCompPalette1;
    QToolBar *ToolBar3, *ToolBar2;
    QToolButton* btnShowCompLst;
    // Document tabs and the bottom panel
    QFrame* Panel2;
    QTabBar* PageControl;
    QFrame *Panel11, *pnlSideSel, *Panel1, *PnlInputQuick;
    QRadioButton *RBFront, *RBBack, *RBPageBg;
    QLabel *lbCardSize_Set, *lbPageBg_Set;
    QCheckBox* ckShowCard;
    QComboBox* cobDBLst;
    QToolButton* SpeedButton1;
    // Hidden scratch boxes
    QPlainTextEdit* Memo_Tmp;
    TRichEdit* RichEdit_GDILB; // the hidden line breaker of text boxes with line-wise alignment
    // Status bar panes
    QLabel *RzPnlVer, *rsPnlHint, *RZPnlWebsite;
    // Dialogs
    TFontDialog* FontDialog;
    TColorDialog* ColorDlg;
    TSaveDialog *FileSaveDlg, *OutPicDlg;
    TOpenDialog *OpenFileDlg, *PicDlg, *OpenDlg1;
    TMultilanguage* Multilanguage;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void connectActions();
    void connectViewCommands();
    void setLockAll(bool locked);
    void createMenus();
    void createToolBar();
    void createToolPanel();
    void createCentralArea();
    void createBottomPanel();
    void createStatusBar();
    void createDialogs();
    void FormCreate();

    QList<QAction*> alignmentBetweenElements() const;
    QList<QAction*> alignmentToCard() const;
    QList<QAction*> insertItems() const;
    void fillWindowMenu();
    void updateWindowActions();
    void insertMenuShown();
    bool hasActiveDocument() const;

    QMdiArea* mdiArea_ = nullptr;
    QList<QAction*> windowListItems_;
    bool activated_ = false;
    bool documentWritable_ = false;
};

// The program-wide main window and current person database.
extern TMainFrm* MainFrm;
