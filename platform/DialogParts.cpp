/*
 * Builds named push buttons and the row of confirm and cancel buttons for dialogs.
 */
#include "platform/DialogParts.h"

#include "platform/Named.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace DialogParts {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = named(new QPushButton(text, parent), name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // focused one.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* makeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = named(new QPushButton(QStringLiteral("确定(&O)"), dialog), "btnOK");
    cancel = makeButton(dialog, "btnCancel", QStringLiteral("取消(&C)"));
    ok->setDefault(true);
    // Only cancel is connected here; ok is left to the caller.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace DialogParts
