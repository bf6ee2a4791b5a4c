/*
 * Builds the bar from sunken labels and keeps them in the order they were added.
 */
#include "platform/StatusBar.h"

TStatusBar::TStatusBar(QWidget* parent, const QString& name) : QStatusBar(parent) {
    setObjectName(name);
}

QLabel* TStatusBar::AddPanel(const QString& text, int width) {
    auto* panel = new QLabel(text, this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    if (width > 0)
        panel->setFixedWidth(width);
    // Stretch 1 gives an unsized panel the spare width.
    addWidget(panel, width > 0 ? 0 : 1);
    panels_ << panel;
    return panel;
}
