#pragma once

#include "cardfile/CardDocument.h"
#include "platform/RadioGroup.h"
#include "printing/PrintOutput.h"
#include "printing/RecordSelection.h"
#include "printing/SheetLayout.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TChildFrm;
class TMultilanguage;
class TPrintFrm;
class TPrintPanel;
class TRecordCards;
class TSerialCards;
struct TSerialSettings;

// What a command of the main window shows the dialog for.
enum TPrintDialogMode { pmPrint, pmFreePrint, pmSaveAsPicture, pmPageSetup };

// The print dialog: one instance for the whole run, made at start-up and shown by every
// print-related command after it has chosen which pages, buttons and check boxes show.
// Page values are whole numbers, lengths in units of 0.01 cm. Each showing clones the
// active document's sides into the card-mode panels, which the runs bind and draw.
class TPrintOptionFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintOptionFrm(QWidget* parent = nullptr);
    ~TPrintOptionFrm() override;

    // Shows or hides a page's tab.
    void SetSheetVisible(QWidget* sheet, bool visible);
    void SetSheetEnabled(QWidget* sheet, bool enabled);
    bool SheetVisible(QWidget* sheet) const;

    // Shows the pages, buttons and check boxes of a mode.
    void SetMode(TPrintDialogMode mode);

    // The document the dialog works for; the main window's active one unless set (tests).
    void SetDocument(TChildFrm* document) { document_ = document; }
    TChildFrm* Document() const;

    // Clones the document's sides and loads its print parameters (the showing steps).
    void FormShow();
    // The print button: prints the current card with the dialog's settings, then writes
    // the parameters back into the document and marks it modified.
    void btnPrintClick();
    // Writes the 18 print-parameter lines into the document.
    void SavePrintParams();
    // Loads the document's print-parameter lines into the controls.
    void LoadPrintParams();
    // The picture-file dialog for the current card; closes this dialog on OK when asked.
    void btnSaveToPicClick();
    void btnPrintToFileClick();
    void btnOKPageSetClick();
    // Closes the dialog and opens the free layout on its settings.
    void btnOKFreePrintClick();
    void btnStopClick();

    // Paper list (standard papers, the card-sized paper, custom) and its application.
    void FillPaperTypes();
    void SetPaperType(int position);
    void FitCardsToPage();
    // The card's width and height in 0.01 cm.
    int CardWidthCm() const;
    int CardHeightCm() const;

    // The sheet settings as the controls hold them.
    TSheetSettings SheetSettings() const;
    // The free layout starts from the margins and gaps as typed, between card edges.
    TSheetSettings FreeLayoutSettings() const;
    TPrintSide PrintSide() const;
    // The current card in picture files named base + "_0"/"_1"; returns how it went.
    TRunResult PrintCurrentCardToFiles(const QString& fileBase, double zoom, QSize pictureSize,
                                       int bitsPerPixel, bool asBmp, bool mirror);
    // The current card on a printer (a CUPS printer, or a PDF file when the printer says so).
    TRunResult PrintCurrentCardTo(QPrinter& printer, TPageRange range = {}, bool mirror = false,
                                  const TRunProgress& progress = {});

    // Database records: which ones and in which order, as the data-source page says.
    TRecordSelection RecordSelection() const;
    // The selected records of the current database; null, after saying so, when they
    // cannot be read.
    std::unique_ptr<TRecordCards> OpenRecords();
    // The selected records' cards on a printer; the page range counts pages in output order.
    TRunResult PrintDataCardsTo(QPrinter& printer, TPageRange range = {}, bool mirror = false,
                                const TRunProgress& progress = {});
    // The selected records' cards as picture files in a folder, one a page, named by the
    // prefix and the page number ("prefix-1.jpg"), or by a field of the page's last record.
    TRunResult PrintDataCardsToFiles(const QString& folder, const QString& prefix, const QString& fieldName,
                                     double zoom, QSize pictureSize, int bitsPerPixel, bool asBmp,
                                     bool mirror);
    // Serial numbers: the settings of the data-source page, and the cards they give; null,
    // after saying so, when the excluded endings leave too few numbers.
    TSerialSettings SerialSettings() const;
    std::unique_ptr<TSerialCards> OpenSerialCards();
    // The serial-number cards on a printer; the page range counts pages in output order.
    TRunResult PrintSerialCardsTo(QPrinter& printer, TPageRange range = {}, bool mirror = false,
                                  const TRunProgress& progress = {});
    // The serial-number cards as picture files, one a page, named base + "-" + page number.
    TRunResult PrintSerialCardsToFiles(const QString& fileBase, double zoom, QSize pictureSize,
                                       int bitsPerPixel, bool asBmp, bool mirror);
    // The preview window of the chosen source with its pages; null when there is nothing
    // to show (the records cannot be read).
    std::unique_ptr<TPrintFrm> MakePreview();
    // The query builder: its conditions replace the condition list on OK.
    void btnMulWhereClick();
    // Records ticked in the person window replace the picked list on OK.
    void btnSelFromDBClick();
    // The condition list as the builder left it.
    void SetConditions(const QList<TQueryEntry>& entries);
    void SetPicked(const QList<qint64>& autoIds);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    // Data source
    QRadioButton *RBCurrCard, *RBSerialNo, *RBDataBaseCard, *RBAllData, *RBRange, *RBMFTJ, *RBSelFromDB;
    QLineEdit *txtSerialPre, *txtNoNum;
    QSpinBox *spSerialBeginNo, *spSerialEndNo, *spSerialLen, *spBeginBh, *spEndBh;
    QListWidget *LstMutilQuery, *lstSelWhere;
    QPushButton *btnMulWhere, *btnSelFromDB;
    QComboBox* cobFieldLst;
    QCheckBox* ckDESC;
    QWidget* pnlGrid;
    QRadioButton *RB_Grid_Continue, *RB_Grid_Single;
    QCheckBox* ckGridTitle;
    QPushButton *btnNext1, *btnSaveToPic, *btnTPPrint, *btnCancel;
    // Page parameters
    QSpinBox *spColumn, *spQtyPerCol, *spLeft_Right, *spTop_Bottom, *spLeftMargin, *spTopMargin,
        *spPageHeight, *spPageWidth;
    QRadioButton *rbPortrait, *rbLandscape;
    QLabel *imgPortrait, *imgLandScape;
    QComboBox* cobPageType;
    QCheckBox *ckPrintDefaultParam, *ckCenterDot;
    QPushButton *btnPre, *btnNext2, *btnOKPageSet, *btnCancel2;
    // Tray printing
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QCheckBox *CheckBox1, *CheckBox2;
    QLabel *imgCarrier1, *imgCarrier2, *imgCarrier3, *imgCarrier4;
    QPushButton *XPButton6, *XPButton2, *XPButton3, *XPButton5;
    // Positioning and cut lines
    QRadioButton *RBFront, *RBBack, *RBDoubleSide;
    QCheckBox *ckPrintPageBG_Front, *ckPrintPageBG_Back;
    QRadioButton *RBL_To_R, *RBT_To_B, *RBT_B_B_T, *RBL_R_R_L, *RBTest;
    // The picture of the checked filling order; the others are hidden.
    QLabel *imgL_To_R, *imgT_To_B, *imgT_B_B_T, *imgL_R_R_L, *imgTest;
    TRadioGroup* RGPosType = nullptr;
    TRadioGroup* RGBodyLine = nullptr;
    QGroupBox *GroupBox7, *GroupBox8;
    QSpinBox *spPosL_R, *spPosT_B, *spBodyL_R, *spBodyT_B;
    QCheckBox *ckPrintByPage, *ckPreview, *ckOnly10Prv;
    // The printer the run goes to: the system's printers and, last, a PDF file.
    QComboBox* cobPrinter;
    QPushButton *btnPre2, *btnPrint, *btnOKFreePrint, *btnPrintToFile, *XPButton1;
    // Card mode: the clones of front, back and page background
    TPrintPanel *PnlFront, *PnlBack, *PnlPageBack;
    // Progress of a run
    QWidget* pnStatus;
    QProgressBar* ProgressBar;
    QPushButton* btnStop;
    TMultilanguage* Multilanguage;

private:
    void createDataSourcePage();
    void createPageParametersPage();
    void createTrayPage();
    void createPositioningPage();
    void createCardModePage();
    void createStatusPanel();
    void connectNavigation();
    void connectPageParameters();

    void FillPrinters();
    // A printer target for a run, the paper set, mirrored or not, a job per sheet when asked.
    std::unique_ptr<TPageTarget> PrinterTarget(QPrinter& printer, bool mirror);
    // The sheet a printer run lays out: the page set here, or the printer's own paper when
    // its settings are kept.
    TSheetLayout PrinterLayout(const QPrinter& printer, bool mirror) const;
    TRunSides RunSides(const TRunProgress& progress);
    // Cards filled from a cursor (records or serial numbers) on a printer.
    TRunResult PrintCardsTo(QPrinter& printer, TRecordCursor& cards, TPageRange range, bool mirror,
                            const TRunProgress& progress);
    void BindPageBackground(TPageTarget& target, int sheet, bool backPage, int sheets);
    // Date, table mode and header of a records run.
    void PrepareRecords(TRecordCards& records) const;
    // Before a run of records or serial numbers, preview included: lists the cards whose
    // codes cannot be encoded (empty ones included), if any, and asks whether to print them
    // without the codes; false cancels the run.
    bool ConfirmCodes(TRecordCursor& cards);
    void FillSortFields();
    // Before a run: when cards of the grid lie off the paper, names them; refuses the run when
    // no card is left on the paper, else asks whether to print the cards that fit. False stops.
    bool ConfirmLayout(const TSheetLayout& layout);
    bool PrintsToPdf() const;
    void PrintToPrinter(const QString& printerName);
    // The card size of the side printed: the back's when only the back is printed.
    QSize PrintedCardSize() const;
    bool SavePicturesThroughDialog();
    // Recentres the left or top margin from the gap, the count and the page size.
    void CentreLeftMargin();
    void CentreTopMargin();
    void ckCenterDotClick();
    void cobPageTypeChange();
    void OrientationClick();
    void LoadTrayPreset();
    // The list position saved with the card's print parameters.
    int PaperPosition() const;
    TPrintParams ShownPrintParams() const;
    void ShowPrintParams(const TPrintParams& params);
    void ShowOrientationPicture();
    void ApplySaveAsPictureValues();
    bool SaveAsPictureMode() const;
    TRunProgress Progress();
    void ShowStatus(bool visible);
    void FinishRun();

    TChildFrm* document_ = nullptr;
    TPrintDialogMode mode_ = pmPrint;
    QList<TQueryEntry> conditions_; // beside LstMutilQuery, entry for entry
    QList<qint64> picked_;          // beside lstSelWhere
    bool stopRequested_ = false;
    bool loading_ = false; // change handlers wait while values are loaded
    bool portraitPaper_ = true;
    QSizeF paperMm_;       // the current paper, width and length in millimetres
    int storedPaper_ = -1; // the position loaded from the card
};

// The program-wide print dialog.
extern TPrintOptionFrm* PrintOptionFrm;

// Tells the user how a run that stopped or failed ended, with the pages it output, and
// how many cards were printed without their codes.
void ReportPrintRun(const TRunResult& result);
// The note on the cards printed without their codes; empty when there were none.
QString CardsWithoutCodeNote(const TRunResult& result);
