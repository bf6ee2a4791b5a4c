/*
 * Checks that the settings dialogs and the shipped language files agree, and that no shown control
 * is left outside a layout. The dialogs take their texts when they are made, so each test first
 * sets up a program folder, with or without language files, and then creates them. textsOf turns a
 * dialog into a map from component name to text, which lets two sets of dialogs be compared whole.
 * sectionKeys reads the language files straight from the source tree, whatever language is
 * current.
 */
#include "TestSupport.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "propertydialogs/ColorSZFrm.h"
#include "propertydialogs/ImageSelFrm.h"
#include "propertydialogs/LinkFieldsLstFrm.h"
#include "propertydialogs/Property_BackFrm.h"
#include "propertydialogs/Property_QZFLabelFrm.h"
#include "propertydialogs/Property_VemtuArcLabelsFrm.h"
#include "propertydialogs/Property_VemtuGDIBarCodeFrm.h"
#include "propertydialogs/Property_VemtuGDILBFrm.h"
#include "propertydialogs/Property_VemtuGDILabelFrm.h"
#include "propertydialogs/Property_VemtuGDIShapeFrm.h"
#include "propertydialogs/Property_VemtuLineFrm.h"
#include "propertydialogs/Property_VemtuMutiLabelFrm.h"
#include "propertydialogs/Property_VemtuTablePas.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The dialogs that carry the language component, made in the current language.
std::vector<std::unique_ptr<QWidget>> languageDialogs() {
    // Keep the order the same from call to call: the Chinese test pairs the dialogs of two calls
    // by their index.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new TProperty_VemtuGDILBFrm);
    dialogs.emplace_back(new TProperty_VemtuLineFrm);
    dialogs.emplace_back(new TProperty_VemtuGDIShapeFrm);
    dialogs.emplace_back(new TProperty_VemtuGDIBarCodeFrm);
    dialogs.emplace_back(new TProperty_BackFrm);
    dialogs.emplace_back(new TProperty_VemtuTableFrm);
    dialogs.emplace_back(new TColorSZFrm(nullptr));
    dialogs.emplace_back(new TImageSelFrm(nullptr));
    dialogs.emplace_back(new TLinkFieldsLstFrm(nullptr));
    return dialogs;
}

// Every settings dialog of this folder.
std::vector<std::unique_ptr<QWidget>> allDialogs() {
    // The dialogs added here have no part in the language tests and are covered by the layout
    // check alone.
    std::vector<std::unique_ptr<QWidget>> dialogs = languageDialogs();
    dialogs.emplace_back(new TProperty_VemtuArcLabelsFrm);
    dialogs.emplace_back(new TProperty_VemtuGDILabelFrm);
    dialogs.emplace_back(new TProperty_QZFLabelFrm);
    dialogs.emplace_back(new TProperty_VemtuMutiLabelFrm);
    return dialogs;
}

// The captions and fixed list items of a dialog's named components.
QMap<QString, QString> textsOf(const QWidget* dialog) {
    // The title has no component of its own, so it goes under "Caption", the key the language
    // files use for it.
    QMap<QString, QString> texts{{"Caption", dialog->windowTitle()}};
    for (const QObject* component : dialog->findChildren<QObject*>()) {
        const QString name = component->objectName();
        // Unnamed children and Qt's own helpers, whose names begin with "qt_", cannot be addressed
        // by a language file.
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        if (auto* action = qobject_cast<const QAction*>(component))
            texts[name] = action->text();
        else if (auto* menu = qobject_cast<const QMenu*>(component))
            texts[name] = menu->title();
        else if (auto* button = qobject_cast<const QAbstractButton*>(component))
            texts[name] = button->text();
        else if (auto* label = qobject_cast<const QLabel*>(component))
            texts[name] = label->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(component))
            texts[name] = group->title();
        else if (auto* combo = qobject_cast<const QComboBox*>(component)) {
            // All items go into one string, so a missing, changed or reordered item makes the maps
            // differ. Items "A" and "B" become "A" and "B" on two lines.
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            texts[name] = items.join('\n');
        }
    }
    return texts;
}

// Searches nested layouts as well. A null layout ends the search, which is why the result of
// item->layout() can be passed on without a test.
bool inLayout(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; layout && i < layout->count(); ++i) {
        // A spacer has neither widget nor layout, so it matches nothing.
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || inLayout(item->layout(), widget))
            return true;
    }
    return false;
}

QStringList sectionKeys(const QString& language, const QString& section) {
    return TIniFile(BREVOLANT_SOURCE_DIR "/resources/Lang/" + language + ".ini").ReadSection(section);
}

// A program folder holding the shipped language files, with one of them chosen.
struct ShippedLanguage {
    explicit ShippedLanguage(const QString& language) {
        const QDir shipped(BREVOLANT_SOURCE_DIR "/resources/Lang");
        QDir().mkpath(folder.file("Lang"));
        for (const QString& file : shipped.entryList({"*.ini"}, QDir::Files))
            QFile::copy(shipped.filePath(file), folder.file("Lang/" + file));
        // A choice that came along with the copied files must not stay: the file written next
        // names the language the test asked for.
        QFile::remove(folder.file("Lang/Lang.ini"));
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=" + language + "\r\n");
        // The messages are read from the files, so this has to come after they are in place.
        LoadMessageTable();
    }
    ~ShippedLanguage() { LoadMessageTable(); }
    TempProgramFolder folder;
};

} // namespace

TEST(DialogLanguages, EveryKeyNamesAComponentAndEnglishCoversChinese) {
    // Without language files the dialogs come up with their built-in texts. The component names,
    // which this test is about, do not depend on them.
    TempProgramFolder noLanguageFiles;
    // Cuts the property off a key and leaves the component's name. The pattern is tied to the end,
    // so "lb_colFillColor_Caption" gives "lb_colFillColor" with its first underscore kept.
    const QRegularExpression suffix(R"(_(Caption|hint|items)$)", QRegularExpression::CaseInsensitiveOption);
    for (const auto& dialog : languageDialogs()) {
        const QString section = dialog->objectName();
        const QStringList english = sectionKeys("ENGLISH", section);
        // An empty section would let the loop over the English keys pass without checking
        // anything.
        EXPECT_FALSE(english.isEmpty()) << section.toStdString();
        // The check goes one way: English may hold keys that Chinese lacks, but not the reverse.
        for (const QString& key : sectionKeys("CHINESE_SIMPLIFIED", section))
            EXPECT_TRUE(english.contains(key, Qt::CaseInsensitive))
                << section.toStdString() << " " << key.toStdString();
        for (const QString& key : english) {
            QString name = key;
            name.remove(suffix);
            // "Caption" belongs to the window itself, so there is no child to look for.
            if (key != "Caption")
                EXPECT_NE(dialog->findChild<QObject*>(name), nullptr)
                    << section.toStdString() << " " << key.toStdString();
        }
    }
}

TEST(DialogLanguages, ChineseHoldsTheBuiltInTextsAndEnglishReplacesThem) {
    std::vector<QMap<QString, QString>> builtIn;
    {
        // The block ends this folder's life before the next one is set up, so the two never
        // overlap.
        TempProgramFolder noLanguageFiles;
        for (const auto& dialog : languageDialogs())
            builtIn.push_back(textsOf(dialog.get()));
    }
    {
        ShippedLanguage chinese("CHINESE_SIMPLIFIED");
        const auto dialogs = languageDialogs();
        // Compares every text at once. Changing a built-in text without the Chinese file, or the
        // file without the dialog, fails here.
        for (size_t i = 0; i < dialogs.size(); ++i)
            EXPECT_EQ(textsOf(dialogs[i].get()), builtIn[i]) << dialogs[i]->objectName().toStdString();
    }
    // Must stand before the dialogs below, which pick up their texts as they are made.
    ShippedLanguage english("ENGLISH");
    TProperty_VemtuTableFrm table;
    EXPECT_EQ(table.windowTitle(), "Table settings: ");
    EXPECT_EQ(table.MColLinkField->text(), "Database field (this column)");
    EXPECT_EQ(table.btnSave->text(), "&OK");
    TProperty_VemtuGDIShapeFrm shape;
    EXPECT_EQ(shape.findChild<QLabel*>("lb_colFillColor")->text(), "Fill colour");
}

// A control left out of its parent's layout would lie over the others at the top left.
TEST(DialogLanguages, EveryShownControlIsLaidOut) {
    TempProgramFolder noLanguageFiles;
    for (const auto& dialog : allDialogs()) {
        // Children of a hidden window count as not visible, and the loop would skip them all.
        dialog->show();
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            const QLayout* layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr;
            // Left out are popups with a window of their own, hidden controls, Qt's helpers, and
            // children of a parent without a layout, such as the inner parts of a list.
            if (widget->isWindow() || !widget->isVisible() || !layout ||
                widget->objectName().startsWith("qt_"))
                continue;
            // The control may sit in a layout nested in that of its parent, so the whole tree is
            // searched.
            EXPECT_TRUE(inLayout(layout, widget))
                << dialog->objectName().toStdString() << " " << widget->objectName().toStdString() << " "
                << widget->metaObject()->className();
        }
    }
}
