/*
 * Shows a caption, a spin box and two buttons for entering one whole number, which the caller
 * reads with Value() after the dialog closes.
 */
#include "propertydialogs/Grid_Cell_WHFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

TGrid_Cell_WHFrm::TGrid_Cell_WHFrm(QWidget* owner, const QString& caption, int value) : QDialog(owner) {
    setObjectName("Grid_Cell_WHFrm");
    setWindowFlag(Qt::Tool);
    setWindowTitle(caption);
    lbTitle = new QLabel(caption, this);
    edtValue = new QSpinBox(this);
    edtValue->setObjectName("edtValue");
    // Must come before setValue: with the spin box's default range of 0 to 99, a value of 120
    // would be cut to 99.
    edtValue->setRange(INT_MIN, INT_MAX);
    edtValue->setValue(value);
    BitBtn1 = new QPushButton("&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("&Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle);
    layout->addWidget(edtValue);
    layout->addLayout(buttons);
}

// Gives the edited number after Cancel too, so the dialog's result decides whether it counts.
int TGrid_Cell_WHFrm::Value() const {
    return edtValue->value();
}
