#pragma once

#include <QRect>

class TDsnStage;

// Bounds scaled edge by edge with MulDiv, so neighbouring elements stay flush.
QRect ScaledBounds(const QRect& bounds, int multiplier, int divider);

// The platform's proportional scaling of a stage by multiplier / divider: the
// stage's size and its elements' positions, sizes and fonts (where not taken from
// the parent); the stage keeps its place. Edges are scaled and rounded as Windows
// MulDiv does, so neighbouring elements stay flush.
void ScaleStage(TDsnStage& stage, int multiplier, int divider);
