/*
 * Shows a run of pages one at a time and sends them to a printer or to the picture dialog, without
 * knowing what is on them. The opener passes a drawing function to SetPages and a printing
 * function to SetPrint. Paging and zooming all end in goToPage, which makes TPreviewPage drop its
 * picture; the new one is drawn at the next paint. Printing turns the choice in the print dialog
 * into a page range and calls the printing function with a callback that moves the progress bar
 * and reports whether a stop was asked for.
 */
#include "printing/PrintFrm.h"

#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "printing/LastPrintTarget.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintToFileFrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int MinZoom = 1; // tenths: 10 %
// 30 tenths, shown as 300 %. setZoom keeps the zoom within these two limits.
constexpr int MaxZoom = 30;

// Hands the component back, so it can be created, named and assigned in one expression.
template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

QToolButton* newTool(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!hint.isEmpty())
        Hints::setHint(button, hint);
    return button;
}

// A label whose text reads from bottom to top.
class TurnedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // After the move to the lower left corner and the quarter turn, x runs up the widget and y to
    // the right. The text rectangle therefore swaps the sides: a bar 14 wide and 600 high draws
    // into 600 by 14.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.translate(0, height());
        painter.rotate(-90);
        painter.setPen(palette().windowText().color());
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// A bar marking the page's top or bottom, turned for landscape sheets.
QLabel* newMarker(QWidget* parent, const char* name, const QString& caption, bool vertical) {
    auto* bar = named(vertical ? new TurnedLabel(parent) : new QLabel(parent), name);
    bar->setAlignment(Qt::AlignCenter);
    if (vertical) {
        bar->setFixedWidth(14);
        bar->setAutoFillBackground(true);
        // TurnedLabel paints with the palette's colours, so the upright bar is coloured there,
        // while the flat one uses a style sheet.
        QPalette colours = bar->palette();
        colours.setColor(QPalette::Window, QColor(119, 187, 255));
        colours.setColor(QPalette::WindowText, QColor(255, 198, 140));
        bar->setPalette(colours);
        bar->setText(caption);
    } else {
        bar->setFixedHeight(12);
        bar->setStyleSheet("background: rgb(255, 198, 140); font-size: 9px;");
        bar->setText(caption);
    }
    // Both pairs of bars start hidden; SetPortrait brings out the pair that fits the sheet.
    bar->hide();
    return bar;
}

} // namespace

TPreviewPage::TPreviewPage(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the background before painting. That holds because the picture is
    // made in the widget's full size and covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Sets page and zoom and forgets the old picture without drawing a new one, so paging quickly
// costs nothing for pages that are never painted. Page 0 stands for an empty sheet.
void TPreviewPage::Show(int page, QSize baseSize, double zoom) {
    page_ = page;
    zoom_ = zoom;
    drawn_ = false;
    picture_ = QImage();
    // At least one pixel each way, so the picture made from this size is never a null image. A
    // base of 595 by 842 at zoom 0.5 becomes 298 by 421.
    resize(std::max(1, int(std::lround(baseSize.width() * zoom))),
           std::max(1, int(std::lround(baseSize.height() * zoom))));
    update();
}

// Draws the page on the first call after Show and returns the kept picture from then on, so
// scrolling does not run the drawing function again.
const QImage& TPreviewPage::Picture() {
    if (drawn_)
        return picture_;
    // Set before drawing: if the drawing function lets events through, for instance with a message
    // box, a repaint gets the picture as it is instead of starting a second drawing.
    drawn_ = true;
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    // Without a drawing function, or for page 0, the sheet stays white.
    if (render_ && page_ > 0)
        render_(picture_, page_, zoom_);
    return picture_;
}

void TPreviewPage::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, Picture());
}

TPrintFrm::TPrintFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintFrm");
    setWindowTitle("打印预览");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    btnFirst = newTool(this, "btnFirst", "|<", "首页");
    btnPrior = newTool(this, "btnPrior", "<", "上一页");
    btnNext = newTool(this, "btnNext", ">", "下一页");
    btnLast = newTool(this, "btnLast", ">|", "末页");
    btnZoomIn = newTool(this, "btnZoomIn", "+", "放大");
    btnZoomOut = newTool(this, "btnZoomOut", "-", "缩小");
    btnZoom100 = newTool(this, "btnZoom100", "100%", "原始大小");
    ckIsMirror = named(new QCheckBox("镜相输出", this), "ckIsMirror");
    btnPrint = newTool(this, "btnPrint", "打印(&P)", "打印");
    btnPrintToFile = newTool(this, "btnPrintToFile", "保存为图片", "保存为图片");
    btnExit = newTool(this, "btnExit", "退出(&X)", "退出");
    auto* tools = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast, btnZoomIn, btnZoomOut,
                                         btnZoom100, ckIsMirror, btnPrint, btnPrintToFile, btnExit})
        tools->addWidget(widget);
    tools->addStretch();

    ScrollBox = named(new QScrollArea(this), "ScrollBox");
    ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox->setStyleSheet("QScrollArea { background: grey; }");
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ImgPage = named(new TPreviewPage, "ImgPage");
    // The scroll area takes ownership of the page, which is why it is created without a parent.
    // The area does not resize its widget by default, so the size set in Show decides how far it
    // scrolls.
    ScrollBox->setWidget(ImgPage);
    // Wheel and mouse events arrive at the viewport, not at the scroll area, so the filter has to
    // sit there.
    ScrollBox->viewport()->installEventFilter(this);
    txtFoucs = named(new QLineEdit(this), "txtFoucs");
    txtFoucs->setGeometry(-100, -100, 10, 10); // outside: it only holds the focus
    PnlTop =
        newMarker(this, "PnlTop", "----------------------------页顶部----------------------------", false);
    PnlBottom =
        newMarker(this, "PnlBottom", "----------------------------页底部----------------------------", false);
    PnlLeft = newMarker(this, "PnlLeft", "页顶部", true);
    PnlRight = newMarker(this, "PnlRight", "页底部", true);
    auto* middle = new QHBoxLayout;
    middle->addWidget(PnlLeft);
    middle->addWidget(ScrollBox, 1);
    middle->addWidget(PnlRight);

    pnlProgress = named(new QWidget(this), "pnlProgress");
    Label2 = named(new QLabel("正在发送打印，请稍侯...........", pnlProgress), "Label2");
    Label2->setStyleSheet("font-weight: bold;");
    ProgressBar1 = named(new QProgressBar(pnlProgress), "ProgressBar1");
    btnCancel = named(new QPushButton("停止", pnlProgress), "btnCancel");
    auto* progressRow = new QHBoxLayout(pnlProgress);
    progressRow->addWidget(Label2);
    progressRow->addWidget(ProgressBar1, 1);
    progressRow->addWidget(btnCancel);
    pnlProgress->hide();

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    ZoomPanel = named(new QLabel("100%", StatusBar1), "ZoomPanel");
    ZoomPanel->setFixedWidth(100);
    PagePanel = named(new QLabel("第 1 页", StatusBar1), "PagePanel");
    PagePanel->setMinimumWidth(50);
    StatusBar1->addWidget(ZoomPanel);
    StatusBar1->addWidget(PagePanel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(PnlTop);
    layout->addLayout(middle, 1);
    layout->addWidget(PnlBottom);
    layout->addWidget(pnlProgress);
    layout->addWidget(StatusBar1);

    connect(btnFirst, &QToolButton::clicked, this, &TPrintFrm::btnFirstClick);
    connect(btnPrior, &QToolButton::clicked, this, &TPrintFrm::btnPriorClick);
    connect(btnNext, &QToolButton::clicked, this, &TPrintFrm::btnNextClick);
    connect(btnLast, &QToolButton::clicked, this, &TPrintFrm::btnLastClick);
    connect(btnZoomIn, &QToolButton::clicked, this, &TPrintFrm::btnZoomInClick);
    connect(btnZoomOut, &QToolButton::clicked, this, &TPrintFrm::btnZoomOutClick);
    connect(btnZoom100, &QToolButton::clicked, this, &TPrintFrm::btnZoom100Click);
    connect(btnPrint, &QToolButton::clicked, this, &TPrintFrm::btnPrintClick);
    connect(btnPrintToFile, &QToolButton::clicked, this, &TPrintFrm::btnPrintToFileClick);
    connect(btnExit, &QToolButton::clicked, this, &QDialog::accept);
    // Just raises a flag; the callback from progress() passes it on at the run's next step.
    connect(btnCancel, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
    resize(1000, 760);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

// Starts a new document at page 1 and 100 %. The size is the page's at 100 %, in pixels; a count
// of 0 is allowed and shows an empty sheet.
void TPrintFrm::SetPages(int pageCount, QSize pageSize, TPreviewPage::Render render) {
    pageCount_ = pageCount;
    pageSize_ = pageSize;
    ImgPage->SetRender(std::move(render));
    currentPage_ = 1;
    zoom_ = 10;
    goToPage(1);
}

// For landscape the bars move to the sides, with the page's top marked on the left.
void TPrintFrm::SetPortrait(bool portrait) {
    PnlTop->setVisible(portrait);
    PnlBottom->setVisible(portrait);
    PnlLeft->setVisible(!portrait);
    PnlRight->setVisible(!portrait);
}

void TPrintFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TPrintFrm::goToPage(int page) {
    // The limits are kept here, so the buttons can ask for any page: on page 1 of 5, "previous"
    // asks for 0 and stays at 1. The inner max keeps the upper limit from falling below the lower
    // one when there are no pages, which std::clamp does not allow.
    currentPage_ = std::clamp(page, 1, std::max(1, pageCount_));
    // The zoom is kept in whole tenths, so repeated steps add no rounding error; 10 becomes the
    // factor 1.0 here.
    ImgPage->Show(pageCount_ > 0 ? currentPage_ : 0, pageSize_, zoom_ / 10.0);
    showPanels();
}

void TPrintFrm::showPanels() {
    ZoomPanel->setText(QStringLiteral("%1%").arg(zoom_ * 10));
    PagePanel->setText(
        GetLangStr("PreviewPageOf", QStringLiteral("第 %1 页 / 共 %2 页")).arg(currentPage_).arg(pageCount_));
}

void TPrintFrm::btnFirstClick() {
    goToPage(1);
}

void TPrintFrm::btnPriorClick() {
    goToPage(currentPage_ - 1);
}

void TPrintFrm::btnNextClick() {
    goToPage(currentPage_ + 1);
}

void TPrintFrm::btnLastClick() {
    goToPage(pageCount_);
}

void TPrintFrm::setZoom(int tenths) {
    // Going to the current page again redraws it at the new size and updates the status bar.
    zoom_ = std::clamp(tenths, MinZoom, MaxZoom);
    goToPage(currentPage_);
}

void TPrintFrm::btnZoomInClick() {
    setZoom(zoom_ + 1);
}

void TPrintFrm::btnZoomOutClick() {
    setZoom(zoom_ - 1);
}

void TPrintFrm::btnZoom100Click() {
    setZoom(10);
}

// A click on the page area moves the focus to the off-screen edit field, then goes on as usual.
// Ctrl with the wheel scrolls sideways.
bool TPrintFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox->viewport() && event->type() == QEvent::MouseButtonPress)
        txtFoucs->setFocus();
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() == Qt::ControlModifier && wheel->buttons() == Qt::NoButton) {
            QScrollBar* bar = ScrollBox->horizontalScrollBar();
            // A wheel notch is 120 units, and turning up moves left: 240 units with a single step
            // of 20 move the bar back by 40. Returning true afterwards keeps the scroll area from
            // scrolling vertically as well.
            bar->setValue(bar->value() - wheel->angleDelta().y() / 120 * bar->singleStep());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Makes the callback a run calls as it goes. It captures this window, which has to stay alive
// until the run is over.
TRunProgress TPrintFrm::progress() {
    return [this](int done, int total) {
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(done);
        // The run keeps the event loop waiting, so events are handled here; otherwise the bar
        // would not repaint and a click on the stop button would not arrive.
        QCoreApplication::processEvents();
        // False means a stop was asked for; what follows from it is up to the printing function.
        return !stopRequested_;
    };
}

void TPrintFrm::btnPrintClick() {
    // Nothing happens until SetPrint has supplied a printing function and there is at least one
    // page.
    if (!print_ || pageCount_ < 1)
        return;
    QPrinter printer(QPrinter::HighResolution);
    LastPrintTarget::Restore(printer);
    // Suggests the whole run in the dialog; setMinMax below limits what can be entered to the same
    // pages.
    printer.setFromTo(1, pageCount_);
    QPrintDialog PrintDlg(&printer, this);
    PrintDlg.setObjectName("PrintDlg");
    PrintDlg.setMinMax(1, pageCount_);
    PrintDlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                        QAbstractPrintDialog::PrintToFile);
    if (Dialogs::ShowModal(&PrintDlg) != QDialog::Accepted)
        return;
    // Comes after the dialog is accepted, so cancelling leaves the remembered target alone.
    LastPrintTarget::AddPdfSuffix(printer);
    LastPrintTarget::Remember(printer);
    // The whole run unless the dialog says otherwise. The current page is the one on view. For an
    // entered range, an end below its start is raised to the start: from 3 to 0 prints page 3.
    TPageRange range{1, pageCount_};
    if (printer.printRange() == QPrinter::CurrentPage)
        range = {currentPage_, currentPage_};
    else if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        range = {printer.fromPage(), std::max(printer.fromPage(), printer.toPage())};
    // The run picks its own pages from the range.
    printer.setPrintRange(QPrinter::AllPages);
    // A stop left over from an earlier run would make the callback answer false from its first
    // call.
    stopRequested_ = false;
    pnlProgress->show();
    // The function draws on the printer PrintWhole hands it, not on the local one directly, and
    // reads the mirror box when it is called.
    const TRunResult result = PrintWhole(printer, [&](QPrinter& target) {
        return print_(target, range, ckIsMirror->isChecked(), progress());
    });
    pnlProgress->hide();
    stopRequested_ = false;
    ReportPrintRun(result);
}

void TPrintFrm::btnPrintToFileClick() {
    TPrintToFileFrm pictures(this);
    pictures.SetSource(source_);
    // The page size comes from the print dialog's fields, so it is passed on just when that dialog
    // exists.
    if (PrintOptionFrm)
        pictures.SetPageSize(PrintOptionFrm->spPageWidth->value(), PrintOptionFrm->spPageHeight->value());
    Dialogs::ShowModal(&pictures);
}
