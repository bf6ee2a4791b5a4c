#pragma once

#include "printing/SheetLayout.h"

#include <QPixmap>

// The small pictures of the print dialog, drawn at run time: the card carriers of
// the tray page and the filling orders of the positioning page.
namespace PrintPictures {

enum class Carrier { PortraitStandard, LandscapeStandard, LandscapeExhibition, PortraitExhibition };

// A tray holding cards of the carrier's kind and orientation.
QPixmap CarrierPicture(Carrier carrier);
// A sheet of three by three positions, the first marked, joined in the order the cards fill them.
QPixmap FillOrderPicture(TFillOrder order);

} // namespace PrintPictures
