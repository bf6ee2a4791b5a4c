/*
 * Shows where the cards will lie on a page by laying a mouse-transparent widget over the page
 * background. Show is the entry point: it deletes the previous outlines, resizes the stage,
 * computes one rectangle per card and leaves the drawing to paintEvent.
 */
#include "printing/CardPositionOutlines.h"

#include "designer/ChildFrm.h"
#include "platform/DsnStage.h"
#include "printing/PrintOptionFrm.h"

#include <QPainter>
#include <QSpinBox>

TCardPositionOutlines::TCardPositionOutlines(QWidget* stage) : QWidget(stage) {
    setObjectName("CardPositionOutlines");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(stage->rect());
}

void TCardPositionOutlines::Show(TChildFrm& document, const TPrintOptionFrm& dialog, bool shown) {
    TDsnStage& stage = *document.DsnStage_PageBg;
    qDeleteAll(stage.findChildren<TCardPositionOutlines*>(Qt::FindDirectChildrenOnly));
    if (!shown)
        return;
    const auto px = [](const QSpinBox* box) { return RoundHalfEven(PixelsOf(box->value())); };
    stage.SetWidth(px(dialog.spPageWidth));
    stage.SetHeight(px(dialog.spPageHeight));
    const QSize card(document.DsnStage->Width(), document.DsnStage->Height());
    auto* outlines = new TCardPositionOutlines(&stage);
    // The step is the gap plus the card size: with a margin of 40, a gap of 10 and cards 300 wide,
    // column 2 starts at 40 + 2 * 310 = 660.
    for (int column = 0; column < dialog.spColumn->value(); ++column)
        for (int row = 0; row < dialog.spQtyPerCol->value(); ++row)
            outlines->outlines_ << QRect(
                QPoint(px(dialog.spLeftMargin) + column * (px(dialog.spLeft_Right) + card.width()),
                       px(dialog.spTopMargin) + row * (px(dialog.spTop_Bottom) + card.height())),
                card);
    // Puts the outlines behind the stage's other child widgets.
    outlines->lower();
    outlines->show();
}

void TCardPositionOutlines::paintEvent(QPaintEvent*) {
    // Takes up the stage's present size, which may have changed since construction.
    setGeometry(parentWidget()->rect());
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    for (const QRect& outline : outlines_)
        painter.drawRect(outline.adjusted(0, 0, -1, -1));
}
