#pragma once

#include <QString>

// The program's temporary files ("BrevoTmp.bmp", "gditmp.jpg", ...) keep their
// names but live in one private folder of the running process.
namespace TempFiles {

QString folder();
// The path of a temporary file; the name is reduced to one path component.
QString path(const QString& fileName);

} // namespace TempFiles
