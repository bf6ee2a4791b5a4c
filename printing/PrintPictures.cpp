/*
 * Draws the dialog's pictures with QPainter on transparent 64 x 64 pixmaps. CarrierPicture divides
 * a tray into cells and fits a card of the right shape into each. FillOrderPicture asks
 * TSheetLayout for the filling order, so the picture follows the layout's own rule instead of
 * repeating it here.
 */
#include "printing/PrintPictures.h"

#include <QLineF>
#include <QPainter>

namespace PrintPictures {

namespace {

constexpr int PictureSize = 64;
const QColor Ink(60, 60, 60);
const QColor CardColour(250, 250, 250);
const QColor TrayColour(190, 200, 215);
const QColor PathColour(0, 90, 200);

// A new QPixmap holds undefined pixels, so it is filled before anything is drawn on it.
QPixmap blank() {
    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    return picture;
}

// One card: a rounded rectangle; an exhibition card has a slot for its strap.
void drawCard(QPainter& painter, const QRectF& card, bool exhibition) {
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(CardColour);
    painter.drawRoundedRect(card, 2, 2);
    if (exhibition) {
        const qreal slotWidth = card.width() / 3;
        painter.setBrush(TrayColour);
        painter.drawRoundedRect(QRectF(card.center().x() - slotWidth / 2, card.top() + 2, slotWidth, 2.5), 1,
                                1);
    }
}

// The line runs from the tip back towards the start, so turning it by 25 degrees either way gives
// the two rear corners. Both wings keep the length of 5, and the outline uses the pen the caller
// has set.
void drawArrowHead(QPainter& painter, const QPointF& from, const QPointF& to) {
    const QLineF line(to, from);
    const qreal length = 5;
    QLineF side = line;
    side.setLength(length);
    QPolygonF head({to});
    for (const qreal turn : {25.0, -25.0}) {
        QLineF wing = side;
        wing.setAngle(line.angle() + turn);
        head << wing.p2();
    }
    painter.setBrush(PathColour);
    painter.drawPolygon(head);
}

} // namespace

QPixmap CarrierPicture(Carrier carrier) {
    const bool exhibition = carrier == Carrier::LandscapeExhibition || carrier == Carrier::PortraitExhibition;
    const bool portrait = carrier == Carrier::PortraitStandard || carrier == Carrier::PortraitExhibition;
    // Standard cards lie 2 x 3 (portrait) or 3 x 2 in the tray; exhibition cards 2 x 2.
    const int across = exhibition ? 2 : portrait ? 3 : 2;
    // By the code, upright standard cards lie three across and two down, lying ones two across and
    // three down.
    const int down = exhibition ? 2 : portrait ? 2 : 3;
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tray(1.5, 1.5, PictureSize - 3, PictureSize - 3);
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(TrayColour);
    painter.drawRoundedRect(tray, 4, 4);
    const qreal gap = 4;
    // There is a gap before, between and after the cells. For upright standard cards the tray is
    // 61 wide, so a cell is (61 - 4 * 4) / 3 = 15 wide and (61 - 4 * 3) / 2 = 24.5 high.
    const qreal cellWidth = (tray.width() - gap * (across + 1)) / across;
    const qreal cellHeight = (tray.height() - gap * (down + 1)) / down;
    // A card keeps its shape inside its cell: upright or lying.
    const qreal ratio = exhibition ? 1.4 : 1.58;
    // The ratio is long side to short side. An upright standard card starts as 15.5 x 24.5, too
    // wide for its cell of 15, and the scaling below brings it to 15 x 23.7.
    QSizeF card = portrait ? QSizeF(cellHeight / ratio, cellHeight) : QSizeF(cellWidth, cellWidth / ratio);
    card = card.scaled(QSizeF(cellWidth, cellHeight), Qt::KeepAspectRatio);
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column) {
            const QPointF centre(tray.left() + gap + cellWidth / 2 + column * (cellWidth + gap),
                                 tray.top() + gap + cellHeight / 2 + row * (cellHeight + gap));
            drawCard(painter, QRectF(centre - QPointF(card.width() / 2, card.height() / 2), card),
                     exhibition);
        }
    return picture;
}

QPixmap FillOrderPicture(TFillOrder order) {
    TSheetSettings settings;
    settings.columns = 3;
    settings.rows = 3;
    settings.order = order;
    // The card size of 1 x 1 is a filler: only the cell numbers are used, which count columns and
    // rows from 1.
    const QList<QPoint> cells = TSheetLayout(settings, QSize(1, 1)).FillingCells();

    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pitch is 60 / 3 = 20. Cell (1, 1) covers 2 to 22 and shrinks to 4 to 22 - 2 = 20, with
    // its centre at 12; the centre of cell (3, 3) is at 52.
    const qreal pitch = (PictureSize - 4) / 3.0;
    const auto cellRect = [pitch](QPoint cell) {
        return QRectF(2 + (cell.x() - 1) * pitch, 2 + (cell.y() - 1) * pitch, pitch, pitch)
            .adjusted(2, 2, -2, -2);
    };
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) {
            const bool first = !cells.isEmpty() && cells.first() == QPoint(column, row);
            painter.setPen(QPen(Ink, 1));
            painter.setBrush(first ? QColor(255, 220, 120) : CardColour);
            painter.drawRect(cellRect(QPoint(column, row)));
        }
    QPolygonF path;
    for (const QPoint& cell : cells)
        path << cellRect(cell).center();
    painter.setPen(QPen(PathColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    // The arrow needs the last two points for its direction, so a path of fewer than two cells
    // gets none.
    if (path.size() > 1)
        drawArrowHead(painter, path[path.size() - 2], path.last());
    return picture;
}

} // namespace PrintPictures
