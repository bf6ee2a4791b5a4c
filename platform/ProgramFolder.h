#pragma once

#include <QString>

// The program folder: the executable's folder, where settings, languages,
// templates and databases live. Tests point it at a folder of their own.
namespace ProgramFolder {

QString path();
// A file or folder inside the program folder ("pirvo.ini", "Lang/Lang.ini").
QString file(const QString& relativePath);
// Replaces the folder (a test's own program folder); an empty path removes the override.
void setOverride(const QString& folder);

} // namespace ProgramFolder
