#pragma once

#include <QString>
#include <string>

// Why a reader refuses a file from elsewhere, in the user's language: the text of the
// reader's exception, which the windows show after the file's name. The key looks the
// text up in the language file; the Chinese text stands without one.
std::string RefusalText(const char* key, const QString& chinese);
