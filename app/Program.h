#pragma once

#include <memory>

class TMainFrm;
class TPrintOptionFrm;

// The two windows that live from start-up to the end of the run.
struct TProgramWindows {
    std::unique_ptr<TMainFrm> mainFrm;
    std::unique_ptr<TPrintOptionFrm> printOptionFrm;
};

// What the program's units prepare before anything is shown: the font
// substitutes, the subsystems' entry points, the message table of the chosen
// language and the application's hint window.
void InitializeUnits();

// Shows the splash window while the main window and then the print dialog are
// made, with the plain program title until the main window sets its own; the
// splash window is gone when this returns.
TProgramWindows StartProgram();
