#include "printing/CardPainter.h"

#include "elements/ElementPrinting.h"
#include "printing/PrintPanel.h"

void PaintCardPanel(const TPrintPanel& panel, TCanvas& device, const TCardPlacement& place) {
    QPainter* painter = device.painter();
    if (!painter)
        return;
    const QRect card = place.map(QRectF(QPointF(0, 0), QSizeF(panel.CardSize())));
    painter->save();
    painter->setClipRect(card);
    if (panel.Tag() != -1)
        painter->fillRect(card, Colors::toQColor(panel.Color()));
    for (TGraphicControl* element : panel.Elements())
        if (element->Tag() >= 0)
            ElementPrinting::Paint(*element, device, place);
    painter->restore();
}
