#pragma once

#include "printing/PrintOutput.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QLineEdit;
class QToolButton;
class TMultilanguage;

// The page shown in the preview: drawn when it is shown, at the zoom, and kept until the
// page or the zoom changes, so a preview of any length holds one page picture.
class TPreviewPage : public QWidget {
    Q_OBJECT
public:
    using Render = std::function<void(QPaintDevice& device, int page, double zoom)>;
    explicit TPreviewPage(QWidget* parent = nullptr);
    void SetRender(Render render) { render_ = std::move(render); }
    void Show(int page, QSize baseSize, double zoom);
    // The page as drawn, for tests and the first paint.
    const QImage& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Render render_;
    int page_ = 0;
    double zoom_ = 1;
    QImage picture_;
    bool drawn_ = false;
};

// The print preview ("打印预览"): the sheets of a run page by page, zoom, printing a page
// range through the platform's print dialog, and saving the pages as picture files.
class TPrintFrm : public QDialog {
    Q_OBJECT
public:
    // Prints a page range to the printer the user chose, mirrored when asked.
    using Print = std::function<TRunResult(QPrinter& printer, TPageRange range, bool mirror,
                                           const TRunProgress& progress)>;

    explicit TPrintFrm(QWidget* parent = nullptr);

    // The pages (their size in design pixels at 100 %) and how one is drawn.
    void SetPages(int pageCount, QSize pageSize, TPreviewPage::Render render);
    // Portrait sheets show the page-top and page-bottom bars, landscape ones the side bars.
    void SetPortrait(bool portrait);
    void SetPrint(Print print) { print_ = std::move(print); }
    // The source whose renderer prints and exports: 1 current card, 2 database records,
    // 3 serial numbers, 4 free layout.
    void SetSource(int source) { source_ = source; }

    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    // The zoom in tenths: 10 is 100 %.
    int Zoom() const { return zoom_; }

    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnZoom100Click();
    // Asks for a page range and a printer, then prints; reports a run that stopped or failed.
    void btnPrintClick();
    void btnPrintToFileClick();

    QToolButton *btnFirst, *btnPrior, *btnNext, *btnLast, *btnZoomIn, *btnZoomOut, *btnZoom100;
    QCheckBox* ckIsMirror;
    QToolButton *btnPrint, *btnPrintToFile, *btnExit;
    QStatusBar* StatusBar1;
    QLabel *ZoomPanel, *PagePanel;
    QScrollArea* ScrollBox;
    TPreviewPage* ImgPage;
    QLineEdit* txtFoucs;
    QLabel *PnlTop, *PnlBottom, *PnlLeft, *PnlRight;
    QWidget* pnlProgress;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QPushButton* btnCancel;
    TMultilanguage* Multilanguage;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goToPage(int page);
    void setZoom(int tenths);
    void showPanels();
    TRunProgress progress();

    int pageCount_ = 0;
    int currentPage_ = 1;
    int zoom_ = 10;
    int source_ = 1;
    QSize pageSize_;
    Print print_;
    bool stopRequested_ = false;
};
