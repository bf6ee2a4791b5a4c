#pragma once

#include <QStringList>

// The window classes the program's sources declare: the classes that derive, directly
// or through others, from QDialog, QMainWindow or QMdiSubWindow, read from the headers
// of the program's libraries. Classes that only serve as the base of other windows are
// left out: a window of theirs is always one of the classes derived from them.
QStringList declaredWindowClasses();
