/*
 * Lets the user choose one grid size and colour for two stages. The fields start from the front
 * stage's values, and neither stage changes until OK runs apply(); Cancel just closes the dialog.
 */
#include "designer/GridSetupFrm.h"

#include "platform/ColorPickerButton.h"
#include "platform/DsnStage.h"
#include "platform/Graphics.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TGridSetupFrm::TGridSetupFrm(TDsnStage* front, TDsnStage* back, QWidget* parent)
    : QDialog(parent), front_(front), back_(back) {
    setObjectName("GridSetupFrm");
    setWindowTitle("网格设置");
    Label1 = named(new QLabel("网格大小：", this), "Label1");
    spGridSize = named(new QSpinBox(this), "spGridSize");
    // The range goes first: a spin box clamps values to its range, 0 to 99 by default, so a grid
    // size of 150 would otherwise show as 99.
    spGridSize->setRange(1, 1000);
    spGridSize->setValue(front->GridSize());
    Label2 = named(new QLabel("网格颜色：", this), "Label2");
    colGrid = new TColorPickerButton(this, "colGrid");
    colGrid->SetDefaultText({});
    colGrid->SetSelectionColor(front->GridPen()->Color());
    btnOK = named(new QPushButton("确定(&O)", this), "btnOK");
    btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");
    connect(btnOK, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(Label1, spGridSize);
    fields->addRow(Label2, colGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

// Gives both stages the same values: with a front grid of 10 and a back grid of 8, pressing OK
// without touching the size sets the back to 10. Both stages must outlive the dialog's use.
void TGridSetupFrm::apply() {
    for (TDsnStage* stage : {front_, back_}) {
        stage->GridPen()->SetColor(colGrid->SelectionColor());
        stage->SetGridSize(spGridSize->value());
    }
}
