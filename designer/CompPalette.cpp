/*
 * Shows pages of checkable class buttons above a tab bar and lets one class at a time be chosen. A
 * tab and its page share the same index, so both are added and removed together. The class name
 * travels on the button as a property, and the checked button is the only record of the choice: a
 * click releases the others and signals what is then down, while SelectedClass reads it back on
 * demand.
 */
#include "designer/CompPalette.h"

#include "designer/MainImages.h"
#include "platform/Hints.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char* const classProperty = "ComponentClass";
}

TDCCompPalette::TDCCompPalette(QWidget* parent, const QString& name)
    : QWidget(parent), pages_(new QStackedWidget(this)), tabs_(new QTabBar(this)) {
    setObjectName(name);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setStyleSheet("QTabBar::tab { height: 13px; padding: 0 8px; font-size: 10px; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pages_);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

void TDCCompPalette::ClearPages() {
    // Tab and page are taken from the front together to keep the indexes matched. Removing a
    // widget from the stack doesn't delete it, so the page is deleted explicitly, and its buttons
    // go with it.
    while (tabs_->count() > 0) {
        tabs_->removeTab(0);
        QWidget* first = pages_->widget(0);
        pages_->removeWidget(first);
        delete first;
    }
}

QWidget* TDCCompPalette::page(const QString& name) {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == name)
            return pages_->widget(i);
    auto* created = new QWidget(pages_);
    auto* layout = new QHBoxLayout(created);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    // The stretch stays last in the row and pushes the buttons to the left.
    layout->addStretch();
    // The page enters the stack before its tab is added, so an index signalled by the tab bar
    // already has its page.
    pages_->addWidget(created);
    tabs_->addTab(name);
    return created;
}

void TDCCompPalette::RegisterComponents(const QString& pageName, const QStringList& classNames) {
    QWidget* target = page(pageName);
    auto* layout = static_cast<QHBoxLayout*>(target->layout());
    for (const QString& className : classNames) {
        auto* button = new QToolButton(target);
        button->setProperty(classProperty, className);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(MainImages::forElementClass(className));
        button->setIconSize(QSize(16, 16));
        Hints::setHint(button, className.startsWith('T') ? className.mid(1) : className);
        connect(button, &QToolButton::clicked, this, [this, button] { buttonClicked(button); });
        // Inserts before the closing stretch: with two buttons the layout holds three items, and
        // the new button goes to index 2.
        layout->insertWidget(layout->count() - 1, button);
    }
}

QStringList TDCCompPalette::Pages() const {
    QStringList names;
    for (int i = 0; i < tabs_->count(); ++i)
        names << tabs_->tabText(i);
    return names;
}

QStringList TDCCompPalette::PageClasses(const QString& pageName) const {
    QStringList names;
    const int index = int(Pages().indexOf(pageName));
    // An unknown page gives an empty list, the same as a page without buttons.
    if (index < 0)
        return names;
    for (const QToolButton* button :
         pages_->widget(index)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        names << button->property(classProperty).toString();
    return names;
}

QList<QToolButton*> TDCCompPalette::buttons() const {
    return pages_->findChildren<QToolButton*>();
}

QToolButton* TDCCompPalette::ClassButton(const QString& className) const {
    for (QToolButton* button : buttons())
        if (button->property(classProperty).toString() == className)
            return button;
    return nullptr;
}

QString TDCCompPalette::SelectedClass() const {
    for (const QToolButton* button : buttons())
        if (button->isChecked())
            return button->property(classProperty).toString();
    return {};
}

// Unchecking from code raises no clicked signal, so classSelected is not emitted for a reset.
void TDCCompPalette::ResetSelection() {
    for (QToolButton* button : buttons())
        button->setChecked(false);
}

// The button has already toggled when this runs. Pressing the one that was down therefore leaves
// none checked, and the signal carries an empty name.
void TDCCompPalette::buttonClicked(QToolButton* button) {
    for (QToolButton* other : buttons())
        if (other != button)
            other->setChecked(false);
    emit classSelected(SelectedClass());
}
