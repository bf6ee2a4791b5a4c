#pragma once

// Fills the designer's entry points with the windows and routines of the
// subsystems built on it, so the designer never includes their headers.
void ConnectSubsystems();
