#pragma once

#include <QDialog>
#include <QImage>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TImageBatchDetailFrm;
class TPictureBox;
class TRadioGroup;

// Chooses the flip and turn of a batch run on a sample, then runs it over the batch
// window's list, taking each processed entry off the list; Cancel stops a run.
class TImageBatchDetailOptionFrm : public QDialog {
    Q_OBJECT
public:
    TImageBatchDetailOptionFrm(TImageBatchDetailFrm& batch, const QImage& sample);

    TRadioGroup *RGFZ, *RGAngle;
    QSpinBox* spAngle;
    QGroupBox* gbPreview;
    TPictureBox* imgPreview;
    QProgressBar* ProgressBar;
    QPushButton *btnOK, *btnCancel;

    int Angle() const;
    // Starts the run after asking; stays open when it was stopped.
    void okClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void preview();
    QImage flippedAndTurned(const QImage& picture) const;

    TImageBatchDetailFrm& batch_;
    QImage RotateImg; // the sample
    bool running_ = false;
};
