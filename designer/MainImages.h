#pragma once

#include <QIcon>
#include <QString>

// The main window's images, drawn at run time on a 16 x 16 grid.
namespace MainImages {

// The image of an action or button, by its name; a null icon when it has none.
QIcon forAction(const QString& name);
// The palette image of an element kind by class name, as the kind draws it.
QIcon forElementClass(const QString& className);

} // namespace MainImages
