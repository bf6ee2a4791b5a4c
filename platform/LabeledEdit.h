#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// An edit box with its own label above it.
class TLabeledEdit : public QWidget {
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent, const QString& name = {});
    QLabel* EditLabel() const { return label_; }
    QLineEdit* Edit() const { return edit_; }

private:
    QLabel* label_;
    QLineEdit* edit_;
};
