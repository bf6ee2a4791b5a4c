#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class TRecordListReport;

// The report preview ("报表预览"): one page at a time at a zoom, with printing
// and export to PDF and JPEG files.
class TReportPreviewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TReportPreviewFrm(const TRecordListReport& report, QWidget* parent = nullptr);

    QPushButton* btnPrint = nullptr;
    QPushButton* btnExportPdf = nullptr;
    QPushButton* btnExportJpeg = nullptr;
    QPushButton* btnZoomIn = nullptr;
    QPushButton* btnZoomOut = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lbPage = nullptr;
    QLabel* PageImage = nullptr;

    int CurrentPage() const { return page_; }
    double Zoom() const { return zoom_; }

public slots:
    void ShowPage(int page);
    void SetZoom(double zoom);
    // The printer dialog, then every page on the chosen printer.
    void btnPrintClick();
    void btnExportPdfClick();
    void btnExportJpegClick();

private:
    void drawPage();

    const TRecordListReport& report_;
    QScrollArea* scroll_ = nullptr;
    int page_ = 0;
    double zoom_ = 1;
};
