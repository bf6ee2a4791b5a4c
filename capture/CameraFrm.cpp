/*
 * Builds a small dialog with only OK and Cancel at its bottom, wired to accept and reject, so the
 * caller learns the choice from the dialog's result.
 */
#include "capture/CameraFrm.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TCameraFrm::TCameraFrm(QWidget* owner, const QString& name, const QString& caption) : QDialog(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The stretch takes the spare height and keeps the buttons down.
    layout->addStretch();
    layout->addWidget(buttons);
    resize(320, 240);
}
