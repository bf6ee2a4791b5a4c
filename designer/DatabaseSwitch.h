#pragma once

#include "persondata/PersonDatabaseFiles.h"

#include <QString>

// The person database steps that windows take, each telling the user what came of it.
namespace DatabaseSwitch {

// What converting an original database came to: the report, or why it failed; nothing
// when there was nothing to convert.
void tellConversion(const PersonDatabaseFiles::ConversionNotice& notice);
// Tells the user about a conversion and why a file is refused; true when it was accepted.
bool tell(const PersonDatabaseFiles::Acceptance& acceptance);
// Converts an original database and checks the file, telling the user why it is refused;
// true when it is a person database.
bool accept(const QString& path);
// Makes the file the current database, telling the user about a conversion; a refused
// file is told and changes nothing (false then).
bool switchTo(const QString& path);

} // namespace DatabaseSwitch
