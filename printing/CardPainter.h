#pragma once

#include "platform/Colors.h"

#include <QList>
#include <QSize>
#include <optional>

class TCanvas;
class TGraphicControl;
class TPrintPanel;
struct TCardPlacement;

// Draws one card side: clipped to the card, its colour first unless the side is printed
// without it, then every element with a tag of 0 or more through its own printing, at the
// device's resolution.
void PaintCardPanel(const TPrintPanel& panel, TCanvas& device, const TCardPlacement& place);

// Draws a card of a size from its elements in drawing order, clipped to the card, on the
// fill colour when one is given; elements with a negative tag are left out.
void PaintCard(const QList<TGraphicControl*>& elements, QSize cardSize, std::optional<TColor> fill,
               TCanvas& device, const TCardPlacement& place);
