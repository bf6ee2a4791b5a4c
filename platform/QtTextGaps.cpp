/*
 * Supplies Qt's file icon provider with translated words from a small table in memory. Install
 * fills the table for the current language and registers the translator with the application; Qt's
 * lookups then end in translate, which answers from that table. Another call to Install refills
 * the same translator.
 */
#include "platform/QtTextGaps.h"

#include "platform/Multilanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace {

// The texts of Qt 6's context "QAbstractFileIconProvider" with their message keys.
struct Gap {
    const char* source;
    const char* key;
    const char* chinese;
};
constexpr Gap gaps[] = {{"Folder", "FileDialogFolder", "文件夹"}, {"Drive", "FileDialogDrive", "驱动器"}};

class GapTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QHash<QByteArray, QString> texts;

    bool isEmpty() const override { return texts.isEmpty(); }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        // A source without an entry gives a null string, which Qt takes as untranslated and passes
        // on to the next translator.
        return texts.value(QByteArray(source));
    }
};

} // namespace

void QtTextGaps::Install() {
    static GapTranslator* translator = nullptr;
    if (!translator)
        translator = new GapTranslator(QCoreApplication::instance());
    // Taken out before the table changes, so that a repeated call does not register it twice and
    // an empty table leaves nothing installed.
    QCoreApplication::removeTranslator(translator);
    translator->texts.clear();
    const bool chinese = CurrentLanguageName() == QStringLiteral("CHINESE_SIMPLIFIED");
    for (const Gap& gap : gaps) {
        const QString text =
            GetLangStr(QString::fromLatin1(gap.key), chinese ? QString::fromUtf8(gap.chinese) : QString());
        if (!text.isEmpty())
            translator->texts.insert(gap.source, text);
    }
    if (!translator->isEmpty())
        QCoreApplication::installTranslator(translator);
}
