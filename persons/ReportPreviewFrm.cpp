/*
 * Shows a finished report page by page and passes printing and export on to the report. page_ and
 * zoom_ are the whole view state: ShowPage and SetZoom bring a requested value into range, store
 * it and call drawPage, which paints the page into a new image. Printing and export work on the
 * report itself, so neither the shown page nor the zoom affects them.
 */
#include "persons/ReportPreviewFrm.h"

#include "persondata/RecordListReport.h"
#include "platform/Application.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/Printers.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

void reportFailure(const QString& path) {
    Dialogs::MessageBox(GetLangStr(QStringLiteral("ReportSaveErr"), QStringLiteral("报表文件无法写入：")) +
                            path,
                        Application::Title(), Dialogs::MB_ICONERROR);
}

} // namespace

// Keeps a reference to the report and no copy, so the report must outlive the dialog.
TReportPreviewFrm::TReportPreviewFrm(const TRecordListReport& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("ReportPreviewFrm"));
    setWindowTitle(QStringLiteral("报表预览"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(900, 700);

    btnPrint = DialogParts::makeButton(this, "btnPrint", QStringLiteral("打印"));
    btnExportPdf = DialogParts::makeButton(this, "btnExportPdf", QStringLiteral("导出PDF"));
    btnExportJpeg = DialogParts::makeButton(this, "btnExportJpeg", QStringLiteral("导出JPEG"));
    btnZoomIn = DialogParts::makeButton(this, "btnZoomIn", QStringLiteral("放大"));
    btnZoomOut = DialogParts::makeButton(this, "btnZoomOut", QStringLiteral("缩小"));
    btnFirst = DialogParts::makeButton(this, "btnFirst", QStringLiteral("首页"));
    btnPrior = DialogParts::makeButton(this, "btnPrior", QStringLiteral("上一页"));
    btnNext = DialogParts::makeButton(this, "btnNext", QStringLiteral("下一页"));
    btnLast = DialogParts::makeButton(this, "btnLast", QStringLiteral("末页"));
    btnClose = DialogParts::makeButton(this, "btnClose", QStringLiteral("关闭"));
    lbPage = named(new QLabel(this), "lbPage");
    auto* tools = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{btnPrint, btnExportPdf, btnExportJpeg, btnZoomIn, btnZoomOut,
                                         btnFirst, btnPrior, lbPage, btnNext, btnLast})
        tools->addWidget(widget);
    tools->addStretch();
    tools->addWidget(btnClose);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    PageImage = named(new QLabel(scroll_), "PageImage");
    scroll_->setWidget(PageImage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);
    (new TMultilanguage(this))->SetActive(true);

    connect(btnPrint, &QPushButton::clicked, this, &TReportPreviewFrm::btnPrintClick);
    connect(btnExportPdf, &QPushButton::clicked, this, &TReportPreviewFrm::btnExportPdfClick);
    connect(btnExportJpeg, &QPushButton::clicked, this, &TReportPreviewFrm::btnExportJpegClick);
    // Each click multiplies or divides by 1.25, so one step in and one step out cancel each other
    // until a limit is met. From 1 the steps go 1.25, 1.5625 and so on; the seventh would be about
    // 4.77 and is held at 4.
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { SetZoom(zoom_ * 1.25); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { SetZoom(zoom_ / 1.25); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this] { ShowPage(report_.PageCount() - 1); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it sets the page label and the page buttons and draws into PageImage.
    ShowPage(0);
}

void TReportPreviewFrm::ShowPage(int page) {
    // The buttons pass page_ - 1 and page_ + 1 unchecked and rely on this line. In a report of 3
    // pages, index 3 becomes 2 and the label reads 3 / 3. The report needs at least one page,
    // since std::clamp requires an upper bound not below the lower one.
    page_ = std::clamp(page, 0, report_.PageCount() - 1);
    lbPage->setText(QStringLiteral("%1 / %2").arg(page_ + 1).arg(report_.PageCount()));
    btnFirst->setEnabled(page_ > 0);
    btnPrior->setEnabled(page_ > 0);
    btnNext->setEnabled(page_ + 1 < report_.PageCount());
    btnLast->setEnabled(page_ + 1 < report_.PageCount());
    drawPage();
}

void TReportPreviewFrm::SetZoom(double zoom) {
    // Keeps the image between a quarter and four times the page size, which also bounds the memory
    // that drawPage takes.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    drawPage();
}

// Paints the page anew for each zoom instead of stretching a finished picture, so text and lines
// stay sharp.
void TReportPreviewFrm::drawPage() {
    QImage image((report_.PageSize() * zoom_).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image is already sized for the zoom; scaling the painter lets the report draw in its own
    // page units at any zoom.
    painter.scale(zoom_, zoom_);
    report_.DrawPage(painter, page_);
    // Ends the painting before the image is read for the pixmap.
    painter.end();
    PageImage->setPixmap(QPixmap::fromImage(image));
    // The scroll area leaves its widget's size alone by default, so the label must be resized for
    // the scroll bars to fit the new zoom.
    PageImage->resize(image.size());
}

void TReportPreviewFrm::btnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    Printers::Select(printer, {});
    // Done before the dialog opens, so that it starts from the report's settings. The dialog then
    // changes this same printer object, which Print receives.
    report_.SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    // Created after the dialog has closed, so it is not in force while the user is choosing.
    const WaitCursor wait;
    if (!report_.Print(printer))
        Dialogs::MessageBox(GetLangStr(QStringLiteral("ReportPrintErr"), QStringLiteral("打印失败！")),
                            Application::Title(), Dialogs::MB_ICONERROR);
}

void TReportPreviewFrm::btnExportPdfClick() {
    const QString path = Dialogs::SaveFile(btnExportPdf->text(), QStringLiteral("PDF (*.pdf)"));
    // An empty path means that no file was chosen; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    const WaitCursor wait;
    if (!report_.WritePdf(path))
        reportFailure(path);
}

void TReportPreviewFrm::btnExportJpegClick() {
    const QString path = Dialogs::SaveFile(btnExportJpeg->text(), QStringLiteral("JPEG (*.jpg)"));
    if (path.isEmpty())
        return;
    const WaitCursor wait;
    // WriteJpegs signals failure by an empty result, unlike Print and WritePdf, which return
    // false.
    if (report_.WriteJpegs(path).isEmpty())
        reportFailure(path);
}
