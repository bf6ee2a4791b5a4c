#pragma once

#include "platform/Colors.h"
#include "platform/RadioGroup.h"
#include "printing/PrintOutput.h"
#include "printing/SerialCards.h"

#include <QDialog>
#include <QPoint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TBindingValues;
class TChildFrm;
class TDsnStage;
class TGraphicControl;
class TMultilanguage;
class TPrintFrm;
class TPrintOptionFrm;
class TRecordCards;
class TVemtuRuler;

// What the positions are filled with: the card as designed, serial numbers, person records.
enum TFreeFillMode { fmCurrentCard = 1, fmSerialNumber = 2, fmDatabaseRecord = 3 };

// One card position on a page of the free layout: a panel of the card's size in the side's
// colour holding copies of the side's elements, a dotted outline and a move button on top.
class TFreeCardPanel : public QWidget {
    Q_OBJECT
public:
    TFreeCardPanel(QWidget* page, int number, TColor color);
    int Number() const { return number_; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The card's elements in drawing order, bottom first (the background picture lowest).
    QList<TGraphicControl*> Elements() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int number_;
    TColor color_;
};

// The free layout ("自由拼板设置"): copies of the active card on one sheet, first on the
// print dialog's grid, then moved, hidden, edited and replaced position by position, saved
// and loaded as layout styles, and previewed, printed and exported as it stands or filled
// with serial numbers or records.
class TPrintFreeFrm : public QDialog {
    Q_OBJECT
public:
    // Builds every position from the print dialog's settings and the document's sides.
    TPrintFreeFrm(TPrintOptionFrm& options, TChildFrm& document, QWidget* parent = nullptr);
    ~TPrintFreeFrm() override;

    TPrintOptionFrm& Options() const { return options_; }
    TChildFrm& Document() const { return document_; }
    int PositionCount() const { return count_; }
    bool ShowsBack() const;
    // The panel of a position (1-based) on a side, or null.
    TFreeCardPanel* Panel(int number, bool back) const;
    TFreeCardPanel* ShownPanel(int number) const { return Panel(number, ShowsBack()); }

    // Copies the printed elements of a stage onto a panel or page, named with the number, and
    // fills them by the mode: the next serial number or the next record.
    void FillCardPanel(const TDsnStage& stage, QWidget& target, TFreeFillMode mode, int number);
    // Replaces the cards of position n, both sides, by copies of two stages, unbound.
    void RebuildCardFromStyle(int number, const TDsnStage& front, const TDsnStage& back);

    // Opens the card editor at a position index (0-based).
    void btnEditClick(int index);
    void btnSaveCardPosClick();
    void btnLoadCardPosClick();
    void lbShowAllClick(bool show);
    void ckShowMoveBtnClick();
    void RBFrontClick();
    // The preview of the sheets ("打印预览").
    void btnPrintClick();
    std::unique_ptr<TPrintFrm> MakePreview();
    // Pages of the run by the print type, as the preview counts them.
    int PageCount();
    // The pages of a range on a printer, or mirrored page pictures on it.
    TRunResult PrintFreeLayoutTo(QPrinter& printer, TPageRange range, bool mirror,
                                 const TRunProgress& progress = {});
    // Every page as a picture file named prefix + "_" + page number.
    TRunResult PrintFreeLayoutToFiles(const QString& filePrefix, double zoom, QSize pictureSize,
                                      int bitsPerPixel, bool asBmp, bool mirror);
    // Draws the pages of a range on a target; the output routine of all the above. Preview
    // pages show the page background below the cards.
    TRunResult RunPages(TPageTarget& target, TPageRange range, const TRunProgress& progress = {},
                        bool withPageBackground = false);
    // The page in design pixels.
    QSize PageSize() const;
    // The present time in the date-format setting.
    QString DateText() const;

    QLabel* Label1;
    QRadioButton *RBFront, *RBBack;
    QCheckBox* ckShowMoveBtn;
    QLabel *lbShowAll, *lbHideAll;
    QToolButton *btnSaveCardPos, *btnLoadCardPos;
    QScrollArea* ScrollBox;
    QWidget *PnlCardFather, *pnlCardBackFather;
    TVemtuRuler *VemtuRuler1, *VemtuRuler2;
    QLineEdit* txtFoucs;
    TRadioGroup* RGBodyLine = nullptr;
    TRadioGroup* RGPrintType = nullptr;
    QCheckBox* ckDoubleSide;
    QToolButton *btnPrint, *btnEdit, *btnExit;
    TMultilanguage* Multilanguage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void buildPositions();
    TFreeCardPanel* addPanel(QWidget* page, int number, QPoint position, const TDsnStage& stage, bool back);
    void addBackground(TFreeCardPanel& panel, const TDsnStage& stage, const QString& name);
    void addOutlineAndMoveButton(TFreeCardPanel& panel, bool back);
    bool openRecords();
    // The numbers of the positions that exist, in order.
    QList<int> positionNumbers() const;
    // Fills both sides of the sheet's positions by the print type when asked, and returns
    // how many positions the sheet holds.
    int bindSheet(int sheet, bool bind);
    int bindSerialSheet(int sheet, bool bind);
    // The final digits the options exclude, and a number's text with the options' prefix
    // and width.
    TNumberExclusions serialExclusions() const;
    QString serialText(qint64 number) const;
    void bindPosition(int number, TBindingValues& values);
    void paintPosition(TFreeCardPanel& panel, TPageTarget& target);
    void paintPageBackground(TPageTarget& target, bool back);
    // Sheets of the run by the print type; opens the records for a run of records.
    int sheetCount();
    // A new output run walks the serial numbers and reads the records from the start.
    void startRun();

    TPrintOptionFrm& options_;
    TChildFrm& document_;
    int count_ = 0;
    TFreeFillMode fillMode_ = fmCurrentCard;
    // The filling's serial counter: the next number and the numbers handed out.
    qint64 serialNext_ = 0;
    int serialsGiven_ = 0;
    std::unique_ptr<TRecordCards> records_;
    bool recordsFailed_ = false;
    // The output's number walk: the next number and the numbers used at the start of each
    // sheet walked so far.
    struct SerialWalk {
        qint64 next = 0;
        int given = 0;
    };
    QList<SerialWalk> serialSheets_;
    QPoint dragStart_;
};

// The free layout window while it is open.
extern TPrintFreeFrm* PrintFreeFrm;
