#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>

// A status bar made of text panels, left to right.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent, const QString& name = {});
    // Adds a panel; width 0 lets it take the rest of the bar.
    QLabel* AddPanel(const QString& text, int width);
    const QList<QLabel*>& Panels() const { return panels_; }

private:
    QList<QLabel*> panels_;
};
