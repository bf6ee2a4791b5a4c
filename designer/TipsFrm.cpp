/*
 * Builds the tip window in code, with a title, the tip, a start-up check box and two buttons. The
 * constructor ends by showing a first tip, and the Next button calls the same ShowNextTip. The
 * check box writes its state to the tips file at each toggle, not when the window closes.
 */
#include "designer/TipsFrm.h"

#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

TTipsFrm::TTipsFrm(const QString& tipsFile, bool openAtStart, QWidget* parent)
    : QDialog(parent), tipsFile_(tipsFile) {
    setObjectName("TipsFrm");
    setWindowTitle("每日一诀");
    lbTitle = named(new QLabel("你知道吗...", this), "lbTitle");
    QFont titleFont = lbTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lbTitle->setFont(titleFont);
    lbTip = named(new QLabel(this), "lbTip");
    lbTip->setWordWrap(true);
    lbTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbTip->setMinimumSize(360, 120);
    lbTip->setFrameShape(QFrame::StyledPanel);
    lbTip->setMargin(8);
    ckOpen = named(new QCheckBox("系统启动时显示", this), "ckOpen");
    // Set before the toggled signal is connected, so that showing the stored state does not write
    // it back.
    ckOpen->setChecked(openAtStart);
    btnNext = named(new QPushButton("下一条(&N)", this), "btnNext");
    btnClose = named(new QPushButton("关闭(&X)", this), "btnClose");
    connect(btnNext, &QPushButton::clicked, this, &TTipsFrm::ShowNextTip);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Write errors are of no concern: the tip just shows again next time.
    connect(ckOpen, &QCheckBox::toggled, this,
            [this](bool on) { TIniFile(tipsFile_).WriteBool("Options", "OpenAtStart", on); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckOpen);
    buttons->addStretch();
    buttons->addWidget(btnNext);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle);
    layout->addWidget(lbTip, 1);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
    ShowNextTip();
}

void TTipsFrm::ShowNextTip() {
    // Read anew for each tip, so the dialog holds no tips of its own.
    const TIniFile tips(tipsFile_);
    const int count = tips.ReadInteger("Options", "Tipscount", 5);
    // The upper bound is exclusive: a count of 5 gives 1 to 5. A count below 1 falls back to Tip1,
    // and the same tip can come up twice running.
    const int n = count < 1 ? 1 : QRandomGenerator::global()->bounded(1, count + 1);
    lbTip->setText(tips.ReadString("Tips", "Tip" + QString::number(n), {}));
}
