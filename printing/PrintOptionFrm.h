#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TMultilanguage;

// The print dialog: one instance for the whole run, made at start-up and shown by
// every print-related command after it has chosen which pages, buttons and check
// boxes show. Page values are whole numbers, lengths in units of 0.01 cm.
class TPrintOptionFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintOptionFrm(QWidget* parent = nullptr);
    ~TPrintOptionFrm() override;

    // Shows or hides a page's tab.
    void SetSheetVisible(QWidget* sheet, bool visible);
    void SetSheetEnabled(QWidget* sheet, bool enabled);
    bool SheetVisible(QWidget* sheet) const;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet4;
    // Data source
    QRadioButton *RBDataBaseCard, *RBMFTJ;
    QListWidget* LstMutilQuery;
    QPushButton* btnNext1;
    // Page parameters
    QSpinBox *spColumn, *spQtyPerCol, *spLeft_Right, *spTop_Bottom, *spLeftMargin, *spTopMargin,
        *spPageHeight, *spPageWidth;
    QCheckBox* ckPrintDefaultParam;
    QPushButton *btnPre, *btnNext2;
    // Positioning and cut lines
    QRadioButton *RBFront, *RBBack, *RBDoubleSide;
    QGroupBox *GroupBox7, *GroupBox8;
    QSpinBox *spPosL_R, *spPosT_B, *spBodyL_R, *spBodyT_B;
    QCheckBox *ckPrintByPage, *ckPreview, *ckOnly10Prv;
    QPushButton *btnPrint, *btnPrintToFile;
    TMultilanguage* Multilanguage;

private:
    void createDataSourcePage();
    void createPageParametersPage();
    void createPositioningPage();
};

// The program-wide print dialog.
extern TPrintOptionFrm* PrintOptionFrm;
