/*
 * Finds the program's language, reads its INI file from the folder "Lang" and puts the texts in
 * place. CurrentLanguageName picks the language and LanguageFileName the file. GetLangStr serves
 * single messages from one shared table, loaded on demand from the section "strings", while
 * TMultilanguage sets the texts of a whole window from the section named after it.
 * LoadQtTranslations covers Qt's own texts for the same language. Texts without an entry stay as
 * they are or take the caller's default.
 */
#include "platform/Multilanguage.h"

#include "platform/CommaText.h"
#include "platform/ComponentTexts.h"
#include "platform/Hints.h"
#include "platform/IniFile.h"
#include "platform/LabeledEdit.h"
#include "platform/LangId.h"
#include "platform/ProgramFolder.h"
#include "platform/StatusBar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTreeWidget>

namespace {

// "key=value" lines looked up by key without regard to case; the first line counts.
class KeyValues {
public:
    KeyValues() = default;
    explicit KeyValues(const QStringList& lines) {
        for (const QString& line : lines) {
            const qsizetype equals = line.indexOf('=');
            const QString key = line.left(equals).toLower();
            // A plain insert would let a later duplicate replace the first line; TIniFile also
            // takes the first match.
            if (!values_.contains(key))
                values_.insert(key, line.mid(equals + 1));
        }
    }
    // Empty when the key is missing.
    QString value(const QString& key) const { return values_.value(key.toLower()); }

private:
    QHash<QString, QString> values_;
};

// The message table and the program folder whose language file it was read from.
struct MessageTable {
    KeyValues values;
    // Starts empty, which differs from a real folder path and so makes the first GetLangStr load
    // the table.
    QString programFolder;
};

MessageTable& messageTable() {
    static MessageTable table;
    return table;
}

// A message of a language file stays within these, so that what one message
// expands to (each placeholder filled with a name or a text) stays bounded.
constexpr qsizetype MaxMessageLength = 2000;
constexpr int MaxPlaceholders = 9;

bool isBoundedMessage(const QString& message) {
    if (message.size() > MaxMessageLength)
        return false;
    // Counts a percent sign followed by a digit: "%1 of %2" gives 2 and "%12" gives 1. The loop
    // stops one short of the end, as it looks a character ahead.
    int placeholders = 0;
    for (qsizetype i = 0; i + 1 < message.size(); ++i)
        if (message[i] == '%' && message[i + 1].isDigit())
            ++placeholders;
    return placeholders <= MaxPlaceholders;
}

QString chineseName(int subLanguage) {
    switch (subLanguage) {
    case 2:
        return QStringLiteral("CHINESE_SIMPLIFIED");
    case 1:
    case 3:
    case 4:
        return QStringLiteral("CHINESE_TRADITIONAL");
    default:
        return {};
    }
}

// Splits the identifier first: 0x0804 has primary language 4 and sub-language 2, which gives
// CHINESE_SIMPLIFIED, and 0x0C0A has primary language 10, which gives SPANISH. Primary languages
// not in the table give an empty name.
QString systemLanguageName(int langId) {
    static const QHash<int, QString> names = {
        {0, "NEUTRAL"},     {1, "ARABIC"},      {2, "BULGARIAN"},  {3, "CATALAN"},    {5, "CZECH"},
        {6, "DANISH"},      {7, "GERMAN"},      {8, "GREEK"},      {10, "SPANISH"},   {11, "FINNISH"},
        {12, "FRENCH"},     {13, "HEBREW"},     {14, "HUNGARIAN"}, {15, "ICELANDIC"}, {16, "ITALIAN"},
        {17, "JAPANESE"},   {18, "KOREAN"},     {19, "DUTCH"},     {20, "NORWEGIAN"}, {21, "POLISH"},
        {22, "PORTUGUESE"}, {24, "ROMANIAN"},   {25, "RUSSIAN"},   {26, "CROATIAN"},  {27, "SLOVAK"},
        {28, "ALBANIAN"},   {29, "SWEDISH"},    {30, "THAI"},      {31, "TURKISH"},   {33, "INDONESIAN"},
        {35, "BELARUSIAN"}, {36, "SLOVENIAN"},  {37, "ESTONIAN"},  {38, "LATVIAN"},   {39, "LITHUANIAN"},
        {41, "FARSI"},      {42, "VIETNAMESE"}, {45, "BASQUE"},    {54, "AFRIKAANS"}, {56, "FAEROESE"},
    };
    const int primary = LangId::primaryLanguage(langId);
    const int sub = LangId::subLanguage(langId);
    if (primary == 4)
        return chineseName(sub);
    if (primary == 9)
        return sub >= 1 && sub <= 11 ? QStringLiteral("ENGLISH") : QString();
    return names.value(primary);
}

// The locale of Qt's translation files for a language name; empty for English and unknown names.
QString qtTranslationLocale(const QString& languageName) {
    static const QHash<QString, QString> locales = {
        {"CHINESE_SIMPLIFIED", "zh_CN"},
        {"CHINESE_TRADITIONAL", "zh_TW"},
        {"AFRIKAANS", "af"},
        {"ALBANIAN", "sq"},
        {"ARABIC", "ar"},
        {"BASQUE", "eu"},
        {"BELARUSIAN", "be"},
        {"BULGARIAN", "bg"},
        {"CATALAN", "ca"},
        {"CROATIAN", "hr"},
        {"CZECH", "cs"},
        {"DANISH", "da"},
        {"DUTCH", "nl"},
        {"ESTONIAN", "et"},
        {"FAEROESE", "fo"},
        {"FARSI", "fa"},
        {"FINNISH", "fi"},
        {"FRENCH", "fr"},
        {"GERMAN", "de"},
        {"GREEK", "el"},
        {"HEBREW", "he"},
        {"HUNGARIAN", "hu"},
        {"ICELANDIC", "is"},
        {"INDONESIAN", "id"},
        {"ITALIAN", "it"},
        {"JAPANESE", "ja"},
        {"KOREAN", "ko"},
        {"LATVIAN", "lv"},
        {"LITHUANIAN", "lt"},
        {"NORWEGIAN", "nb"},
        {"POLISH", "pl"},
        {"PORTUGUESE", "pt"},
        {"ROMANIAN", "ro"},
        {"RUSSIAN", "ru"},
        {"SLOVAK", "sk"},
        {"SLOVENIAN", "sl"},
        {"SPANISH", "es"},
        {"SWEDISH", "sv"},
        {"THAI", "th"},
        {"TURKISH", "tr"},
        {"VIETNAMESE", "vi"},
    };
    return locales.value(languageName.trimmed().toUpper());
}

// A name from a file is used as one file name inside the folder "Lang", nothing more.
QString asFileStem(const QString& name) {
    // "..\x\French" becomes "French". With no slash lastIndexOf gives -1, so the cut starts at 0
    // and keeps the whole name.
    QString stem = name;
    stem.replace('\\', '/');
    stem = stem.mid(stem.lastIndexOf('/') + 1);
    return stem == "." || stem == ".." ? QString() : stem;
}

// Texts are keyed by object name, so unnamed objects have no key; names starting with "qt_" belong
// to Qt's own inner widgets.
bool isTranslatable(const QObject* component) {
    return !component->objectName().isEmpty() && !component->objectName().startsWith("qt_");
}

// A separate window inside the owner (a dialog it made) is not one of its components; menus are.
bool isOtherWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->windowType() != Qt::Popup;
}

// The window-level keys and the keys of the indexed kinds apply only when they hold more than blanks.
void applyIfSet(const QString& value, const std::function<void(const QString&)>& apply) {
    // Blanks decide only whether to apply; the value is passed on untrimmed, so leading and
    // trailing blanks survive.
    if (!value.trimmed().isEmpty())
        apply(value);
}

void applyToLabeledEdit(TLabeledEdit* edit, const QString& name, const KeyValues& values) {
    applyIfSet(values.value(name + "_EditLabel_Caption"),
               [edit](const QString& v) { edit->EditLabel()->setText(v); });
    applyIfSet(values.value(name + "_EditLabel_Hint"),
               [edit](const QString& v) { Hints::setHint(edit->EditLabel(), v); });
}

void applyToListView(QTreeWidget* list, const QString& name, const KeyValues& values) {
    // Column 0 of a list named Cards reads "Cards_Columns[0]_Caption". Only existing columns are
    // asked for, so keys beyond them have no effect.
    for (int i = 0; i < list->columnCount(); ++i)
        applyIfSet(values.value(name + "_Columns[" + QString::number(i) + "]_Caption"),
                   [list, i](const QString& v) { list->headerItem()->setText(i, v); });
}

void applyToStatusBar(TStatusBar* bar, const QString& name, const KeyValues& values) {
    for (int i = 0; i < bar->Panels().size(); ++i)
        applyIfSet(values.value(name + "_Panels[" + QString::number(i) + "]_Text"),
                   [bar, i](const QString& v) { bar->Panels()[i]->setText(v); });
}

// Every other component takes each text its class has; an empty value changes nothing.
void applyGeneric(QObject* component, const QString& name, const KeyValues& values) {
    using namespace ComponentTexts;
    const auto apply = [&](const char* suffix, const std::function<void(const QString&)>& set) {
        // Unlike in applyIfSet, a value of blanks alone counts here. The case of the suffix
        // doesn't matter, as KeyValues lowers both keys.
        const QString value = values.value(name + suffix);
        if (!value.isEmpty())
            set(value);
    };
    apply("_Filter", [component](const QString& v) { setFilter(component, v); });
    apply("_Caption", [component](const QString& v) { setCaption(component, v); });
    apply("_DisplayLabel", [component](const QString& v) { setDisplayLabel(component, v); });
    apply("_hint", [component](const QString& v) { setHint(component, v); });
    apply("_Lines", [component](const QString& v) { setLines(component, CommaText::split(v)); });
    apply("_items", [component](const QString& v) { setItems(component, CommaText::split(v)); });
    apply("_font_name", [component](const QString& v) { setFontName(component, v); });
    apply("_font_Charset", [component](const QString& v) { setFontCharset(component, v); });
}

// A tree widget showing its column titles is a list view; a tree view takes the generic keys.
void applyToComponent(QObject* component, const KeyValues& values) {
    const QString name = component->objectName();
    // The special kinds are tested before the general case, so they never receive the generic
    // keys; a labelled edit, for one, ignores a "_Caption" key and needs "_EditLabel_Caption".
    if (auto* edit = qobject_cast<TLabeledEdit*>(component))
        applyToLabeledEdit(edit, name, values);
    else if (auto* list = qobject_cast<QTreeWidget*>(component); list && !list->isHeaderHidden())
        applyToListView(list, name, values);
    else if (auto* bar = qobject_cast<TStatusBar*>(component))
        applyToStatusBar(bar, name, values);
    else
        applyGeneric(component, name, values);
}

void applyToComponents(QObject* parent, const KeyValues& values) {
    for (QObject* child : parent->children()) {
        if (isOtherWindow(child))
            continue;
        if (isTranslatable(child))
            applyToComponent(child, values);
        // Runs even when the child has no name, so named controls inside an unnamed container are
        // reached. Skipping another window above skips its whole subtree.
        applyToComponents(child, values);
    }
}

void applyToWindow(QWidget* window, const KeyValues& values) {
    // The window's own keys have no name prefix, because the section already belongs to the
    // window.
    applyIfSet(values.value("Caption"), [window](const QString& v) { window->setWindowTitle(v); });
    applyIfSet(values.value("Hint"), [window](const QString& v) { Hints::setHint(window, v); });
    applyIfSet(values.value("Font_Name"),
               [window](const QString& v) { ComponentTexts::setFontName(window, v); });
    applyIfSet(values.value("Font_Charset"),
               [window](const QString& v) { ComponentTexts::setFontCharset(window, v); });
}

} // namespace

QString CurrentLanguageName() {
    const QString langIni = ProgramFolder::file("Lang/Lang.ini");
    const QString named =
        QFileInfo::exists(langIni) ? TIniFile(langIni).ReadString("Default", "Language", {}) : QString();
    // A name in Lang.ini wins over the system language; a missing file, key or value falls through
    // to it.
    return named.isEmpty() ? systemLanguageName(LangId::systemDefault()) : named;
}

QString LanguageFileName() {
    return ProgramFolder::file("Lang/" + asFileStem(CurrentLanguageName()) + ".ini");
}

// Raw values are read so that blanks and quotes around a message survive, as in the built-in
// overwrite question that starts with a blank. The folder is recorded even when there is no file;
// otherwise each GetLangStr would try again.
void LoadMessageTable() {
    const QString fileName = LanguageFileName();
    messageTable().values = QFileInfo::exists(fileName)
                                ? KeyValues(TIniFile(fileName).ReadRawSectionValues("strings"))
                                : KeyValues();
    messageTable().programFolder = ProgramFolder::path();
}

void LoadQtTranslations() {
    static QTranslator* installed = nullptr;
    // The old translator goes before the new one is looked up, so switching to English or an
    // unknown language leaves Qt's built-in texts.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString locale = qtTranslationLocale(CurrentLanguageName());
    if (locale.isEmpty())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Looks for a file such as "qt_de" for German in Qt's translations folder, with the fallbacks
    // of QTranslator.
    if (!translator->load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

QString GetLangStr(const QString& key, const QString& defaultText) {
    // Messages read for another program folder are not this one's: read its own.
    if (messageTable().programFolder != ProgramFolder::path())
        LoadMessageTable();
    const QString value = messageTable().values.value(key);
    // A message that is missing, empty or out of bounds gives the caller's default, so an empty
    // translation can't blank a text.
    return value.isEmpty() || !isBoundedMessage(value) ? defaultText : value;
}

QString NoticeTitle() {
    return GetLangStr(QStringLiteral("NoticeTitle"), QStringLiteral("提示"));
}

// The owner becomes the Qt parent and deletes this object. It must not be null, as ApplyLanguage
// reads its name and children.
TMultilanguage::TMultilanguage(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QStringLiteral("Multilanguage"));
}

void TMultilanguage::SetActive(bool active) {
    // Only the step from inactive to active applies the texts, so a second SetActive(true) doesn't
    // set them again.
    const bool becomesActive = active && !active_;
    active_ = active;
    if (becomesActive)
        ApplyLanguage();
}

// Works on the components that exist at the time of the call, so it belongs after the window and
// its controls are built and named. A missing file or section leaves the window as it is.
void TMultilanguage::ApplyLanguage() {
    const QString fileName = LanguageFileName();
    if (!QFileInfo::exists(fileName))
        return;
    const TIniFile file(fileName);
    const QString section = owner_->objectName();
    if (!file.SectionExists(section))
        return;
    const KeyValues values(file.ReadRawSectionValues(section));
    applyToWindow(owner_, values);
    applyToComponents(owner_, values);
}
