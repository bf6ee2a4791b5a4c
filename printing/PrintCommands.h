#pragma once

// The main window's print commands: print, save as picture, page set-up of the page
// background. They choose the print dialog's mode and show it for the active document.
namespace PrintCommands {

// Fills the designer's entry points for these commands.
void Connect();

} // namespace PrintCommands
