#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Languages. "Lang/Lang.ini" in the program folder names the current language
// (section "Default", key "Language"); "Lang/<name>.ini" holds one section per
// window, named after the window, and the message table in section "strings".
// The built-in texts are Simplified Chinese.

// The language named in Lang.ini, else the one of the system language (empty when none).
QString CurrentLanguageName();
// The current language file, worked out anew at each call.
QString LanguageFileName();
// Reads the message table of the current language file (empty when it does not exist).
void LoadMessageTable();
// Installs Qt's own translations (its dialogs and standard buttons) for the
// current language, replacing those installed before; none for English.
void LoadQtTranslations();
// The message of a key (compared without regard to case), or the default when
// the table has no value for it or its value is beyond the bounds of a message
// (2000 characters, 9 placeholders).
QString GetLangStr(const QString& key, const QString& defaultText);
// The title of the system's notices, "提示" in the built-in texts.
QString NoticeTitle();

// The language component of a window. When it becomes active it applies the
// window's section of the language file to the window and to the components that
// exist at that moment; components made afterwards keep their built-in texts.
class TMultilanguage : public QObject {
    Q_OBJECT
public:
    explicit TMultilanguage(QWidget* owner);

    bool Active() const { return active_; }
    void SetActive(bool active);
    void ApplyLanguage();

private:
    QWidget* owner_;
    bool active_ = false;
};
