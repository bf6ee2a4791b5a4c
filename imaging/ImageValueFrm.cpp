/*
 * Provides the common frame of dialogs that hold a column of whole-number settings, a preview box
 * and two buttons. A changed setting or a click on the box leads to one slot, which decides
 * whether Preview runs. Confirming with the box unticked runs it first, so the values on show are
 * applied.
 */
#include "imaging/ImageValueFrm.h"

#include "imaging/ImageDealFrm.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Wide enough for any sensible setting, small enough that no arithmetic overflows.
constexpr int ValueLimit = 1000000;
} // namespace

TImageValueFrm::TImageValueFrm(TImageDealFrm& editor, const char* name, const QString& caption)
    : QDialog(&editor), editor_(editor) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    values_ = new QFormLayout;
    ckPreview = named(new QCheckBox(QStringLiteral("预览"), this), "ckPreview");
    ckPreview->setChecked(true);
    connect(ckPreview, &QCheckBox::clicked, this, &TImageValueFrm::changed);
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &TImageValueFrm::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckPreview);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values_);
    layout->addLayout(buttons);
}

QSpinBox* TImageValueFrm::addValue(const char* name, const char* labelName, const QString& label) {
    auto* spin = named(new QSpinBox(this), name);
    spin->setRange(-ValueLimit, ValueLimit);
    spin->setValue(0);
    // Connected after the value is set, so adding a row starts no preview. A spin box reports each
    // keystroke by default, so typing 120 leads to changed with 1, 12 and 120.
    connect(spin, &QSpinBox::valueChanged, this, &TImageValueFrm::changed);
    values_->addRow(named(new QLabel(label, this), labelName), spin);
    return spin;
}

void TImageValueFrm::translate() {
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

void TImageValueFrm::changed() {
    if (ckPreview->isChecked() || PreviewsAlways())
        Preview();
}

void TImageValueFrm::okClick() {
    if (!ckPreview->isChecked()) {
        // setChecked does not emit clicked, so changed has to be called by hand. With the box
        // already ticked, the last change has been previewed and nothing is left to apply.
        ckPreview->setChecked(true);
        changed();
    }
    accept();
}
