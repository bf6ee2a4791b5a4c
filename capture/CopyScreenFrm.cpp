/*
 * Lets the user cut a rectangle from a screen picture. The true-colour copy in old_ stays
 * unchanged, while Image1 shows a darkened version of it. A drag on Image1 or a change made with
 * the handles ends in resizerMoved, which cuts the area under Shape1 from old_ and lays it over
 * the dark picture. Shape1's geometry is the only record of the selection, and Selection and
 * SelectedPicture read it on demand.
 */
#include "capture/CopyScreenFrm.h"

#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/Resizer.h"
#include "platform/WaitCursor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRubberBand>
#include <QToolButton>

namespace {

// The selection's outline: a clear rectangle with a thin border.
class TSelectionShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0, 160, 255), 1));
        // A one-pixel outline drawn with drawRect reaches one pixel beyond the given width and
        // height, so both are reduced by one. For a 193 x 201 widget the far edges then fall on x
        // = 192 and y = 200, its last pixels.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    Hints::setHint(button, hint);
    return button;
}

} // namespace

TCopyScreenFrm::TCopyScreenFrm(const QImage& screen, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      old_(screen.convertToFormat(QImage::Format_RGB888)) {
    setObjectName("CopyScreenFrm");
    setWindowTitle("截图");
    Image1 = named(new QLabel(this), "Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label starts at the origin with old_'s width and height, so a mouse position on it can
    // be used as a position in old_ without mapping.
    Image1->setGeometry(0, 0, old_.width(), old_.height());
    Image1->installEventFilter(this);
    {
        // The braces keep the wait cursor to the darkening, which visits every pixel of the
        // screen.
        const WaitCursor wait;
        Image1->setPixmap(QPixmap::fromImage(Darkened(old_)));
    }
    ImgCopy = named(new QLabel(this), "ImgCopy");
    Shape1 = named(new TSelectionShape(this), "Shape1");
    Hints::setHint(Shape1, "ESC-退出截图");
    // A starting selection, so that accepting before any drag still has a rectangle to cut.
    Shape1->setGeometry(288, 144, 193, 201);
    PnlTool = named(new QWidget(this), "PnlTool");
    // Room for two 24-pixel buttons and the 2-pixel spacing set below: 24 + 2 + 24 = 50.
    PnlTool->setFixedSize(50, 24);
    PnlTool->setAutoFillBackground(true);
    btnCancel = toolButton(PnlTool, "btnCancel", "✕", "取消(ESC)");
    btnOK = toolButton(PnlTool, "btnOK", "✓", "剪切(回车Enter)");
    auto* tools = new QHBoxLayout(PnlTool);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    tools->addWidget(btnCancel);
    tools->addWidget(btnOK);
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QToolButton::clicked, this, &QDialog::accept);
    band_ = new QRubberBand(QRubberBand::Rectangle, Image1);

    Resizer1 = new TResizer(this);
    Resizer1->HotTrack = false;
    Resizer1->OnMoved = [this](TResizer*) { resizerMoved(); };
    Resizer1->OnSized = [this](TResizer*) { resizerMoved(); };
    Resizer1->SetResizeControl(Shape1);
    Resizer1->SetActive(true);
    setGeometry(0, 0, old_.width(), old_.height());
    // Shape1 got its rectangle before the callbacks were set, so the first cut-out and the place
    // of the buttons are worked out by a direct call.
    resizerMoved();
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

QImage TCopyScreenFrm::Darkened(const QImage& picture) {
    QImage dark = picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < dark.height(); ++y) {
        // RGB888 rows are padded to a multiple of four bytes, so the pointer is fetched anew for
        // each row and steps by three only within it.
        uchar* pixel = dark.scanLine(y);
        for (int x = 0; x < dark.width(); ++x, pixel += 3) {
            // The sum is at most 765, which gives 95, so the result fits a byte and even white
            // turns dark. A pixel of 200, 100, 60 becomes 360 >> 3 = 45.
            const uchar v = uchar((pixel[0] + pixel[1] + pixel[2]) >> 3);
            pixel[0] = pixel[1] = pixel[2] = v;
        }
    }
    return dark;
}

QRect TCopyScreenFrm::Selection() const {
    return Shape1->geometry();
}

QImage TCopyScreenFrm::SelectedPicture() const {
    return old_.copy(Selection());
}

void TCopyScreenFrm::SelectBetween(QPoint start, QPoint end) {
    // The points may come in any order: from (300, 200) to (100, 250) the corner is (100, 200) and
    // the size 200 x 50.
    const QPoint topLeft(qMin(start.x(), end.x()), qMin(start.y(), end.y()));
    Shape1->setGeometry(QRect(topLeft, QSize(qAbs(end.x() - start.x()), qAbs(end.y() - start.y()))));
    Resizer1->SetActive(false);
    Resizer1->SetActive(true);
    resizerMoved();
}

void TCopyScreenFrm::resizerMoved() {
    ImgCopy->setPixmap(QPixmap::fromImage(SelectedPicture()));
    ImgCopy->setGeometry(Shape1->geometry());
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The starting
    // selection ends at x = 481 and y = 345, so the 50-pixel tool strip goes to (431, 345), flush
    // with its right edge and just below it.
    PnlTool->move(ImgCopy->geometry().right() + 1 - PnlTool->width(), ImgCopy->geometry().bottom() + 1);
    // Raised from bottom to top: the cut-out has the same geometry as the outline and would hide
    // it if it came last.
    ImgCopy->raise();
    Shape1->raise();
    PnlTool->raise();
}

bool TCopyScreenFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Image1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        start_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        band_->setGeometry(QRect(start_, QSize()));
        band_->show();
        return true;
    case QEvent::MouseMove:
        // A drag up or to the left gives a rectangle of negative size; normalized() swaps its
        // edges so the band can show it.
        if (dragging_)
            band_->setGeometry(
                QRect(start_, static_cast<QMouseEvent*>(event)->position().toPoint()).normalized());
        return true;
    case QEvent::MouseButtonRelease:
        // A release counts only after a press on the label. The selection changes here, not during
        // the drag, when just the band moves.
        if (dragging_) {
            dragging_ = false;
            band_->hide();
            SelectBetween(start_, static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TCopyScreenFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}

// The window covers the screen without a frame: it takes the keyboard itself so that
// Esc and Enter work even where no window manager hands it the focus.
void TCopyScreenFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}
