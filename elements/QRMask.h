#pragma once

#include "elements/QRCodeEncoder.h"

// The same QR symbol (level L) under the data mask of the lowest ISO/IEC 18004 penalty,
// the lowest-numbered of equals, with its format information rewritten; the four
// penalty rules are counted as ZXing's encoder counts them. A matrix that is no level-L
// QR symbol comes back unchanged.
TQRModuleMatrix WithBestMask(const TQRModuleMatrix& symbol);
