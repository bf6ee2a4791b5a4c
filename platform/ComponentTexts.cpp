/*
 * Writes translated texts into components of many classes and reports whether the component could
 * take them. A setter tries the Qt widgets it knows first and then falls back to setDeclared,
 * which writes a Qt property of the platform's name; filter and display label have that second
 * route alone. The font setters ask hasFont instead. Nothing is remembered between calls, so they
 * may come in any order.
 */
#include "platform/ComponentTexts.h"

#include "platform/Hints.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace ComponentTexts {

namespace {

// Sets a Qt property of the given name when the class declares one of that type.
bool setDeclared(QObject* component, const char* name, const QVariant& value) {
    // The types must match exactly, without conversion: a QString is not written to a QStringList
    // property. Dynamic properties are not found, since the meta-object lists declared ones.
    const QMetaObject* meta = component->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).isWritable() ||
        meta->property(index).metaType() != value.metaType())
        return false;
    return meta->property(index).write(component, value);
}

// The tab widget showing a page, with the page's index.
QTabWidget* tabWidgetOf(QWidget* page, int& index) {
    // QTabWidget keeps its pages in a stacked widget of its own, so the tab widget is the page's
    // grandparent.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(page) : -1;
    return index >= 0 ? tabs : nullptr;
}

bool hasFont(QObject* component) {
    return component->isWidgetType() && !qobject_cast<QMenu*>(component);
}

} // namespace

bool setCaption(QObject* component, const QString& caption) {
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(caption);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(component)) {
        menu->setTitle(caption);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setText(caption);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(caption);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(caption);
        return true;
    }
    // Tab pages come after the classes above: a group box that is itself a page gets its own
    // title, and the tab text stays.
    int index = -1;
    if (auto* page = qobject_cast<QWidget*>(component); page && tabWidgetOf(page, index)) {
        tabWidgetOf(page, index)->setTabText(index, caption);
        return true;
    }
    return setDeclared(component, "Caption", caption);
}

bool setHint(QObject* component, const QString& hint) {
    if (auto* menu = qobject_cast<QMenu*>(component))
        return Hints::setHint(menu->menuAction(), hint);
    // The declared property is written just when Hints::setHint returns false.
    return Hints::setHint(component, hint) || setDeclared(component, "Hint", hint);
}

bool setFilter(QObject* component, const QString& filter) {
    return setDeclared(component, "Filter", filter);
}

bool setDisplayLabel(QObject* component, const QString& label) {
    return setDeclared(component, "DisplayLabel", label);
}

bool setLines(QObject* component, const QStringList& lines) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
        memo->setPlainText(lines.join('\n'));
    else if (auto* rich = qobject_cast<QTextEdit*>(component))
        rich->setPlainText(lines.join('\n'));
    else
        return setDeclared(component, "Lines", lines);
    return true;
}

bool setItems(QObject* component, const QStringList& items) {
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        // The chosen item stays chosen: no change is signalled for a new text alone.
        const QString text = combo->currentText();
        // Text and index are read before clear(), which resets both. An editable box gets its text
        // back even if no item matches; otherwise the position counts: index 2 stays with five new
        // items and becomes -1 with two.
        const int index = combo->currentIndex();
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(index < combo->count() ? index : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        list->clear();
        list->addItems(items);
    } else {
        return setDeclared(component, "Items", items);
    }
    return true;
}

bool setFontName(QObject* component, const QString& name) {
    if (!hasFont(component))
        return false;
    // hasFont has made sure that this is a widget.
    auto* widget = static_cast<QWidget*>(component);
    QFont font = widget->font();
    font.setFamilies({name});
    widget->setFont(font);
    return true;
}

bool setFontCharset(QObject* component, const QString& charset) {
    bool ok = false;
    // " 204 " gives 204; an empty text, "x" and "300" are refused.
    const int value = charset.trimmed().toInt(&ok);
    if (!hasFont(component) || !ok || value < 0 || value > 255)
        return false;
    component->setProperty("Charset", value);
    return true;
}

} // namespace ComponentTexts
