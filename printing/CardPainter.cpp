/*
 * Draws one card side onto a device. The panel version unpacks its panel and passes on to the
 * general one, which maps the card to device coordinates, clips, fills and then paints the
 * elements in list order.
 */
#include "printing/CardPainter.h"

#include "elements/ElementPrinting.h"
#include "printing/PrintPanel.h"

// A tag of -1 means no fill colour is passed.
void PaintCardPanel(const TPrintPanel& panel, TCanvas& device, const TCardPlacement& place) {
    PaintCard(panel.Elements(), panel.CardSize(),
              panel.Tag() != -1 ? std::optional<TColor>(panel.Color()) : std::nullopt, device, place);
}

void PaintCard(const QList<TGraphicControl*>& elements, QSize cardSize, std::optional<TColor> fill,
               TCanvas& device, const TCardPlacement& place) {
    QPainter* painter = device.painter();
    if (!painter)
        return;
    const QRect card = place.map(QRectF(QPointF(0, 0), QSizeF(cardSize)));
    // Keeps the clip set here from reaching later drawing.
    painter->save();
    painter->setClipRect(card);
    if (fill)
        painter->fillRect(card, Colors::toQColor(*fill));
    for (TGraphicControl* element : elements)
        if (element->Tag() >= 0)
            ElementPrinting::Paint(*element, device, place);
    painter->restore();
}
