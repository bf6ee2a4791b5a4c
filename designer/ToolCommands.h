#pragma once

// The main window's settings and help commands: options, design grid, tip of the
// day, about box, the web pages and support mail, and screen capture.
namespace ToolCommands {

// Fills the designer's entry points for these commands.
void Connect();

} // namespace ToolCommands
