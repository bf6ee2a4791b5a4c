#pragma once

#include <QString>

class QWidget;
struct SourceChoice;

// Asks for the file of an import source, with the open dialog the window's choice gives;
// empty when the user cancels.
QString ChooseSourceFile(QWidget* parent, const SourceChoice& choice);
