#pragma once

#include <QStringList>
#include <QWidget>

class QStackedWidget;
class QTabBar;
class QToolButton;

// The component palette: pages of element class buttons with their tabs at the
// bottom. Each button's hint is its class name without the leading "T". Pressing a
// button chooses its class for the designer to place; pressing it again, or
// another one, releases it.
class TDCCompPalette : public QWidget {
    Q_OBJECT
public:
    explicit TDCCompPalette(QWidget* parent, const QString& name = {});

    void ClearPages();
    // Adds buttons for the classes to a page, made when missing, in order.
    void RegisterComponents(const QString& page, const QStringList& classNames);
    QStringList Pages() const;
    QStringList PageClasses(const QString& page) const;
    // The button of a class; nullptr when no page has it.
    QToolButton* ClassButton(const QString& className) const;

    // The class whose button is down; empty when none is.
    QString SelectedClass() const;
    void ResetSelection();

signals:
    void classSelected(const QString& className);

private:
    QWidget* page(const QString& name);
    void buttonClicked(QToolButton* button);
    QList<QToolButton*> buttons() const;

    QStackedWidget* pages_;
    QTabBar* tabs_;
};
