/*
 * Watches the application's tool tip events and shows a replacement itself when the hint text
 * converts to something else; other hints go on to Qt's own handling.
 */
#include "designer/ResetHint.h"

#include "cardfile/ElementHints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

void TNewHint::Install() {
    // Turns null when the application object deletes its child, so the filter can be installed
    // again later.
    static QPointer<TNewHint> hintWindow;
    if (!hintWindow && qApp) {
        hintWindow = new TNewHint(qApp);
        qApp->installEventFilter(hintWindow);
    }
}

QString TNewHint::HintText(const QString& hint) {
    return ElementHintText(hint, ElementHintPlace::HintWindow);
}

bool TNewHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString text = HintText(widget->toolTip());
    if (text == widget->toolTip())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}
