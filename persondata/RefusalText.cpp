/*
 * Looks a message up and returns it as UTF-8 text.
 */
#include "persondata/RefusalText.h"

#include "platform/Multilanguage.h"

std::string RefusalText(const char* key, const QString& chinese) {
    return GetLangStr(QLatin1String(key), chinese).toStdString();
}
