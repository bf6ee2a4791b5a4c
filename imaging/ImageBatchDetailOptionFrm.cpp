/*
 * Shows a sample picture flipped and turned as chosen, then applies the same change to each file
 * listed in the batch window. A change in either radio group or in the angle box leads to
 * preview(), and since the preview and the run share flippedAndTurned(), the sample shows what the
 * files will get. The run works in the GUI thread and handles waiting events between files.
 * running_ and the enabled state of btnCancel carry a stop request from reject() to the loop in
 * okClick().
 */
#include "imaging/ImageBatchDetailOptionFrm.h"

#include "imaging/ImageBatch.h"
#include "imaging/ImageBatchDetailFrm.h"
#include "imaging/ImageFilters.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureBox.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TImageBatchDetailOptionFrm::TImageBatchDetailOptionFrm(TImageBatchDetailFrm& batch, const QImage& sample)
    : QDialog(&batch), batch_(batch), RotateImg(sample) {
    setObjectName(QStringLiteral("ImageBatchDetailOptionFrm"));
    setWindowTitle(QStringLiteral("图象处理方式"));
    resize(480, 420);
    RGFZ =
        new TRadioGroup(this, QStringLiteral("RGFZ"), QStringLiteral("翻转"),
                        {QStringLiteral("无翻转"), QStringLiteral("上下翻转"), QStringLiteral("左右翻转")});
    RGFZ->SetItemIndex(0);
    // The order of the entries matters: their index goes to ChosenAngle(), and preview() takes
    // index 4, the last one, as the free angle.
    RGAngle = new TRadioGroup(this, QStringLiteral("RGAngle"), QStringLiteral("旋转角度"),
                              {"0", "90", "180", "270", QStringLiteral("任意角度")}, 2);
    RGAngle->SetItemIndex(0);
    spAngle = named(new QSpinBox(this), "spAngle");
    spAngle->setRange(0, 360);
    spAngle->hide();
    gbPreview = named(new QGroupBox(QStringLiteral("预  览"), this), "gbPreview");
    gbPreview->setMinimumSize(200, 200);
    // The group box has no layout, so preview() places this picture box by hand.
    imgPreview = new TPictureBox(gbPreview, "imgPreview");
    imgPreview->Stretch = true;
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    // Connected only after the controls exist, because preview() reads both groups and the angle
    // box and draws into imgPreview.
    connect(RGFZ, &TRadioGroup::Click, this, &TImageBatchDetailOptionFrm::preview);
    connect(RGAngle, &TRadioGroup::Click, this, &TImageBatchDetailOptionFrm::preview);
    connect(spAngle, &QSpinBox::valueChanged, this, &TImageBatchDetailOptionFrm::preview);
    connect(btnOK, &QPushButton::clicked, this, &TImageBatchDetailOptionFrm::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &TImageBatchDetailOptionFrm::reject);

    auto* choices = new QVBoxLayout;
    choices->addWidget(RGFZ);
    choices->addWidget(RGAngle);
    choices->addWidget(spAngle);
    choices->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(choices);
    middle->addWidget(gbPreview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

int TImageBatchDetailOptionFrm::Angle() const {
    return ImageFilters::ChosenAngle(RGAngle->ItemIndex(), spAngle->value());
}

QImage TImageBatchDetailOptionFrm::flippedAndTurned(const QImage& picture) const {
    // A negative index counts as 0, the entry without a flip.
    return ImageFilters::FlipAndRotate(picture, std::max(RGFZ->ItemIndex(), 0), Angle());
}

void TImageBatchDetailOptionFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Drawn here and not in the constructor, because the group box gets its laid-out size only
    // when the window is shown.
    preview();
}

void TImageBatchDetailOptionFrm::preview() {
    spAngle->setVisible(RGAngle->ItemIndex() == 4);
    const QImage shown = flippedAndTurned(RotateImg);
    imgPreview->SetPicture(shown);
    if (shown.isNull())
        return;
    const int gw = gbPreview->width(), gh = gbPreview->height();
    // In a 200x200 group box a 400x300 sample becomes 190x142 at (5, 34) and a 300x400 one 135x180
    // at (32, 15). The 64-bit products keep large sizes from overflowing int.
    QSize size;
    if (shown.width() > shown.height())
        size = {gw - 10, int(qint64(shown.height()) * (gw - 10) / shown.width())};
    else
        size = {int(qint64(gh - 20) * shown.width() / shown.height()), gh - 20};
    imgPreview->setGeometry((gw - size.width()) / 2, (gh - size.height()) / 2 + 5, size.width(),
                            size.height());
}

void TImageBatchDetailOptionFrm::okClick() {
    if (Dialogs::MessageBox(GetLangStr("ImageBatchStart", QStringLiteral("开始处理吗?")), InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    running_ = true;
    btnOK->setEnabled(false);
    const QString source = batch_.txtSource->text(), dest = batch_.txtDest->text();
    QDir().mkpath(dest);
    ProgressBar->setRange(0, batch_.FileLst->count());
    ProgressBar->setValue(0);
    ImageBatch::Report report;
    const auto operation = [this](const QImage& picture) { return flippedAndTurned(picture); };
    // Each pass takes the first entry off the list, whether done or skipped, so after a stop the
    // list holds just the files still to do.
    while (batch_.FileLst->count() > 0) {
        // Must come before the check below: it delivers a click on Cancel, which reject() turns
        // into a disabled btnCancel.
        QApplication::processEvents();
        if (!btnCancel->isEnabled()) {
            report.stopped = true;
            break;
        }
        const QString name = batch_.FileLst->item(0)->text();
        if (ImageBatch::ProcessFile(QDir(source).filePath(name), QDir(dest).filePath(name), operation))
            report.done << name;
        else
            report.skipped << name;
        // takeItem() hands the entry over to the caller, so it is deleted here.
        delete batch_.FileLst->takeItem(0);
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    ProgressBar->setValue(0);
    // Cleared before the messages, so that reject() closes the window again instead of requesting
    // a stop.
    running_ = false;
    QApplication::restoreOverrideCursor();
    if (ImageBatch::NeedsReport(report))
        Dialogs::MessageBox(ImageBatch::ReportText(report), WarningTitle(), Dialogs::MB_ICONWARNING);
    // Both buttons become usable again, so OK can go on with the remaining entries.
    if (report.stopped) {
        btnOK->setEnabled(true);
        btnCancel->setEnabled(true);
        return;
    }
    if (report.skipped.isEmpty())
        Dialogs::MessageBox(GetLangStr("ImageBatchDone", QStringLiteral("完成！!")), NoticeTitle());
    accept();
}

// Escape and the window's close button also end up here. During a run the window must stay open,
// because okClick() is still working with its members.
void TImageBatchDetailOptionFrm::reject() {
    if (running_)
        btnCancel->setEnabled(false);
    else
        QDialog::reject();
}
