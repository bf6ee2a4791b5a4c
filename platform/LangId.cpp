/*
 * Picks the language identifier for the program: a non-zero override wins, otherwise the system
 * locale is mapped by fixed cases. systemDefault and setOverride share one static value, which
 * starts from the environment.
 */
#include "platform/LangId.h"

#include <QtGlobal>

namespace LangId {

namespace {
int& overrideValue() {
    // An unset or non-numeric variable gives 0, which means no override.
    static int value = qEnvironmentVariableIntValue("BREVOLANT_LANGID");
    return value;
}
} // namespace

int systemDefault() {
    return overrideValue() ? overrideValue() : fromLocale(QLocale::system());
}

void setOverride(int langId) {
    overrideValue() = langId;
}

int fromLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Chinese:
        switch (locale.territory()) {
        case QLocale::Taiwan:
            return 0x0404;
        case QLocale::HongKong:
            return 0x0C04;
        case QLocale::Singapore:
            return 0x1004;
        case QLocale::Macao:
            return 0x1404;
        default:
            // Chinese without a listed territory goes by script; 0x0404 and 0x0804 share primary
            // language 4 and differ in sub-language, 1 against 2.
            return locale.script() == QLocale::TraditionalChineseScript ? 0x0404 : 0x0804;
        }
    case QLocale::English:
        return locale.territory() == QLocale::UnitedKingdom ? 0x0809 : 0x0409;
    case QLocale::German:
        return 0x0407;
    case QLocale::French:
        return 0x040C;
    case QLocale::Japanese:
        return 0x0411;
    case QLocale::Korean:
        return 0x0412;
    case QLocale::Russian:
        return 0x0419;
    case QLocale::Spanish:
        return 0x0C0A;
    default:
        return 0x0409;
    }
}

} // namespace LangId
