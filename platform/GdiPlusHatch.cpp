/*
 * Supplies the data for patterned fills: a list of style names and, for a style number, a tile of
 * eight bytes. The two functions share no state and can be called in any order. What ties them is
 * position: the first six names stand at the indexes 0 to 5, which are the numbers hatchPattern
 * has cases for.
 */
#include "platform/GdiPlus.h"

namespace Gdiplus {

// Order matters here, since a name's index serves as its number: "HatchStyleCross" stands at 4,
// the case for the cross tile. The closing "HatchStyleTotal" stands at 53, which equals the number
// of names before it.
QStringList hatchStyleNames() {
    return {"HatchStyleHorizontal",
            "HatchStyleVertical",
            "HatchStyleForwardDiagonal",
            "HatchStyleBackwardDiagonal",
            "HatchStyleCross",
            "HatchStyleDiagonalCross",
            "HatchStyle05Percent",
            "HatchStyle10Percent",
            "HatchStyle20Percent",
            "HatchStyle25Percent",
            "HatchStyle30Percent",
            "HatchStyle40Percent",
            "HatchStyle50Percent",
            "HatchStyle60Percent",
            "HatchStyle70Percent",
            "HatchStyle75Percent",
            "HatchStyle80Percent",
            "HatchStyle90Percent",
            "HatchStyleLightDownwardDiagonal",
            "HatchStyleLightUpwardDiagonal",
            "HatchStyleDarkDownwardDiagonal",
            "HatchStyleDarkUpwardDiagonal",
            "HatchStyleWideDownwardDiagonal",
            "HatchStyleWideUpwardDiagonal",
            "HatchStyleLightVertical",
            "HatchStyleLightHorizontal",
            "HatchStyleNarrowVertical",
            "HatchStyleNarrowHorizontal",
            "HatchStyleDarkVertical",
            "HatchStyleDarkHorizontal",
            "HatchStyleDashedDownwardDiagonal",
            "HatchStyleDashedUpwardDiagonal",
            "HatchStyleDashedHorizontal",
            "HatchStyleDashedVertical",
            "HatchStyleSmallConfetti",
            "HatchStyleLargeConfetti",
            "HatchStyleZigZag",
            "HatchStyleWave",
            "HatchStyleDiagonalBrick",
            "HatchStyleHorizontalBrick",
            "HatchStyleWeave",
            "HatchStylePlaid",
            "HatchStyleDivot",
            "HatchStyleDottedGrid",
            "HatchStyleDottedDiamond",
            "HatchStyleShingle",
            "HatchStyleTrellis",
            "HatchStyleSphere",
            "HatchStyleSmallGrid",
            "HatchStyleSmallCheckerBoard",
            "HatchStyleLargeCheckerBoard",
            "HatchStyleOutlinedDiamond",
            "HatchStyleSolidDiamond",
            "HatchStyleTotal"};
}

// Each byte is a row of the tile. In style 2 the single set bit moves one place a row, from 0x80
// down to 0x01, so repeated tiles join into unbroken diagonals.
std::array<quint8, 8> hatchPattern(int hatchStyle) {
    switch (hatchStyle) {
    case 0: // horizontal
        return {0xFF, 0, 0, 0, 0, 0, 0, 0};
    case 1: // vertical
        return {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    case 2: // forward diagonal
        return {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    case 3: // backward diagonal
        return {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    case 4: // cross
        // The horizontal and vertical tiles combined: a full first row, then the one column.
        return {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    case 5: // diagonal cross
        // The two diagonals combined row by row: 0x80 | 0x01 gives 0x81, 0x40 | 0x02 gives 0x42.
        return {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    // A number without a case, a negative one included, gets the tile of style 0.
    default:
        return {0xFF, 0, 0, 0, 0, 0, 0, 0};
    }
}

} // namespace Gdiplus
