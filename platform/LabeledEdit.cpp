/*
 * Stacks a label over an edit box in a column without margins; the buddy link lets the label's
 * mnemonic focus the edit.
 */
#include "platform/LabeledEdit.h"

#include <QVBoxLayout>

TLabeledEdit::TLabeledEdit(QWidget* parent, const QString& name)
    : QWidget(parent), label_(new QLabel(this)), edit_(new QLineEdit(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    label_->setBuddy(edit_);
}
