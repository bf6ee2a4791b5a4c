/*
 * Collects the texts a window shows and picks out those that pass a caller's test. textsWhere
 * walks all the objects beneath a window, keeps those that windowOf assigns to that same window
 * and isWithin does not exclude, and runs the test on what ownTexts reads from each. The helpers
 * find owners by climbing QObject parents, so an object without a parent chain to the window is
 * not reached. Nothing is changed in the widgets.
 */
#include "WindowTexts.h"

#include "platform/CommonDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

QStringList columnTitles(const QAbstractItemView* view) {
    QStringList titles;
    // A hidden header shows no titles, yet its model would still return some.
    if (const auto* tree = qobject_cast<const QTreeWidget*>(view); tree && tree->isHeaderHidden())
        return titles;
    if (const QAbstractItemModel* model = view->model()) {
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

// The climb starts at the component itself, so naming a container skips it and everything below
// it.
bool isWithin(const QObject* component, const QStringList& names) {
    for (const QObject* owner = component; owner; owner = owner->parent()) {
        if (names.contains(owner->objectName()))
            return true;
    }
    return false;
}

} // namespace

const QWidget* windowOf(const QObject* component) {
    for (const QObject* owner = component; owner; owner = owner->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(owner);
        // A menu is a popup window of its own; passing over it lets its actions count towards the
        // window that owns the menu.
        if (widget && widget->isWindow() && widget->windowType() != Qt::Popup)
            return widget;
    }
    return nullptr;
}

QStringList ownTexts(const QObject* component) {
    QStringList texts;
    // The checks are not exclusive: a QListWidget gives column titles, its items and then its
    // tips.
    if (auto* action = qobject_cast<const QAction*>(component))
        texts << action->text() << action->statusTip() << action->toolTip();
    if (auto* menu = qobject_cast<const QMenu*>(component))
        texts << menu->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(component))
        texts << button->text();
    if (auto* label = qobject_cast<const QLabel*>(component))
        texts << label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(component))
        texts << group->title();
    if (auto* tabs = qobject_cast<const QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(component))
        texts << columnTitles(view);
    if (auto* list = qobject_cast<const QListWidget*>(component)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(component); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (auto* dialog = qobject_cast<const TOpenDialog*>(component))
        texts << dialog->Filter() << dialog->Title();
    if (auto* widget = qobject_cast<const QWidget*>(component))
        texts << widget->statusTip() << widget->toolTip();
    return texts;
}

QStringList textsWhere(const QWidget* window, bool (*test)(const QString& text), const QStringList& skipped) {
    QStringList found;
    // findChildren leaves out the window itself, so its title is tested separately, and `skipped`
    // has no effect on it.
    if (test(window->windowTitle()))
        found << window->objectName() + ": " + window->windowTitle();
    for (const QObject* component : window->findChildren<QObject*>()) {
        if (windowOf(component) != window || isWithin(component, skipped))
            continue;
        for (const QString& text : ownTexts(component)) {
            if (test(text))
                found << window->objectName() + "/" + component->objectName() + ": " + text;
        }
    }
    // An action without a tooltip of its own returns its text as one, so "Open" would be listed
    // twice.
    found.removeDuplicates();
    return found;
}

bool hasChinese(const QString& text) {
    static const QRegularExpression han("\\p{Han}");
    return text.contains(han);
}
