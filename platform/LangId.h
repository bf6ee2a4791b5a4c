#pragma once

#include <QLocale>

// The Windows language identifier (LANGID) of the system language: primary
// language in bits 0-9, sub-language in bits 10-15.
namespace LangId {

constexpr int primaryLanguage(int langId) {
    return langId & 0x3FF;
}
constexpr int subLanguage(int langId) {
    return langId >> 10;
}
constexpr bool isChinese(int langId) {
    return primaryLanguage(langId) == 4;
}

// The system default language: the override when set, else the locale's.
int systemDefault();
// Sets an override (a setting or a test); 0 removes it.
void setOverride(int langId);
int fromLocale(const QLocale& locale);

} // namespace LangId
