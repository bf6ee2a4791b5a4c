#pragma once

#include <QString>

// The message of a key in the person windows: the built-in Simplified Chinese
// text. The one place to read the language files' message table from.
inline QString LangText(const char* key, const QString& defaultText) {
    Q_UNUSED(key);
    return defaultText;
}
