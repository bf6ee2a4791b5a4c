#pragma once

#include <QString>
#include <functional>

// Opens a file with the program the system associates with it.
namespace Shell {

void OpenDocument(const QString& path);
// A test replaces the opening (an empty function restores it).
void setOpenDocumentHook(std::function<void(const QString&)> hook);

} // namespace Shell
