#pragma once

// Maps the Windows font names that card files name (宋体, 黑体, MingLiU, ...) to the
// CJK fonts installed here, so Chinese text measures and draws the same everywhere.
namespace FontSubstitutes {

void install();

} // namespace FontSubstitutes
