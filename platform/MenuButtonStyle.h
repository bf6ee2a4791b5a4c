#pragma once

// A tool button whose menu opens on a press draws its arrow in its bottom-right corner,
// over its text unless the button is made wider for it. Installed once for the program.
namespace MenuButtonStyle {

void Install();

} // namespace MenuButtonStyle
