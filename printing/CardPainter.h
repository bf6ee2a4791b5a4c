#pragma once

class TCanvas;
class TPrintPanel;
struct TCardPlacement;

// Draws one card side: clipped to the card, its colour first unless the side is printed
// without it, then every element with a tag of 0 or more through its own printing, at the
// device's resolution.
void PaintCardPanel(const TPrintPanel& panel, TCanvas& device, const TCardPlacement& place);
