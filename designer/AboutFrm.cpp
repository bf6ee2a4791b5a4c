/*
 * Builds the about box and its clickable links. Both the link labels and the emblem end in
 * OpenWebAddress, which hands the address to the desktop. A TLinkLabel handles its own mouse
 * events, while the emblem is a plain QLabel whose clicks the dialog catches through an event
 * filter. The constructor creates the widgets, lays them out, activates the translation and then
 * writes the texts that translation must not change.
 */
#include "designer/AboutFrm.h"

#include "designer/WebAddresses.h"
#include "platform/Application.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The program's emblem: a card with a photo box and text lines.
QPixmap emblem(int size) {
    // All measures are fractions of size, so the drawing scales as a whole. At 96 pixels the card
    // starts at (4.8, 19.2), is 86.4 by 57.6 and has an outline 3 wide.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(size * 0.05, size * 0.2, size * 0.9, size * 0.6);
    painter.setPen(QPen(QColor(0, 70, 140), size / 32.0));
    painter.setBrush(QColor(220, 235, 250));
    painter.drawRoundedRect(card, size * 0.06, size * 0.06);
    painter.setBrush(QColor(0, 110, 200));
    painter.drawRect(QRectF(card.left() + size * 0.08, card.top() + size * 0.1, size * 0.22, size * 0.3));
    // The three bars start 0.12, 0.24 and 0.36 of size below the card's top edge, all to the right
    // of the photo box.
    for (int line = 0; line < 3; ++line)
        painter.drawRect(QRectF(card.left() + size * 0.38, card.top() + size * (0.12 + 0.12 * line),
                                size * 0.4, size * 0.04));
    return pixmap;
}

} // namespace

void OpenWebAddress(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

TLinkLabel::TLinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent), address_(address) {
    setCursor(Qt::PointingHandCursor);
    QFont face = font();
    face.setFamily("宋体");
    setFont(face);
    // Gives the label its blue look from the start, before the mouse has entered it.
    showHot(false);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    showHot(true);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    showHot(false);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Other buttons go only to QLabel.
    if (event->button() == Qt::LeftButton)
        OpenWebAddress(address_);
}

void TLinkLabel::showHot(bool hot) {
    // Works on copies of the palette and font, so that just the text colour and the underline
    // change and the family set in the constructor stays.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hot ? Qt::red : Qt::blue);
    setPalette(colours);
    QFont face = font();
    face.setUnderline(hot);
    setFont(face);
}

TAboutFrm::TAboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutFrm");
    setWindowTitle("关于......");
    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(emblem(96));
    Image1->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    Image1->installEventFilter(this);
    lbSoftname = named(new QLabel(this), "lbSoftname");
    QFont titleFont = lbSoftname->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lbSoftname->setFont(titleFont);
    lbSoftVer = named(new QLabel("版本", this), "lbSoftVer");
    lbVer = named(new QLabel(this), "lbVer");
    imgRight = named(new QLabel(this), "imgRight");
    imgRight->setPixmap(emblem(48));
    lbWebSite = named(new TLinkLabel(WebAddresses::HomePage, this), "lbWebSite");
    lbTaoBaoSite = named(new TLinkLabel(WebAddresses::Shop, this), "lbTaoBaoSite");
    btnOk = named(new QPushButton("关闭", this), "btnOk");
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* version = new QHBoxLayout;
    version->addWidget(lbSoftVer);
    version->addWidget(lbVer);
    version->addStretch();
    auto* texts = new QVBoxLayout;
    texts->addWidget(lbSoftname);
    texts->addLayout(version);
    texts->addWidget(lbWebSite);
    texts->addWidget(lbTaoBaoSite);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    top->addWidget(imgRight, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    // Made with the dialog as parent, this becomes its layout and takes over the nested ones added
    // below.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Activated once all the widgets exist and have their object names.
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
    // Set after the language file: the title and version are the program's own,
    // and the links keep their fixed addresses whatever a language file says.
    lbSoftname->setText(Application::Title());
    lbVer->setText("7.20");
    lbWebSite->setText(lbWebSite->Address());
    lbTaoBaoSite->setText(lbTaoBaoSite->Address());
    imgRight->show();
}

bool TAboutFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        OpenWebAddress(WebAddresses::HomePage);
        // True ends the handling here, so the label does not receive this release. Everything else
        // goes on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
