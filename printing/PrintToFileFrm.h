#pragma once

#include "platform/RadioGroup.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TMultilanguage;

// The settings of writing printed sheets as picture files: folder, names, size or zoom,
// file type, depth and mirroring. Starting hands them to the print dialog's renderer of
// the source, reports completion and opens the folder.
class TPrintToFileFrm : public QDialog {
    Q_OBJECT
public:
    // Sources as the start button's tag: 1 current card, 2 database records, 3 serial numbers,
    // 4 free layout.
    explicit TPrintToFileFrm(QWidget* parent = nullptr);

    void SetSource(int source);
    int Source() const { return source_; }
    // The page in 0.01 cm; its size at 96 pixels per inch is the base size of zoom 1.
    void SetPageSize(int pageWidth, int pageHeight);
    QSize BaseSize() const { return base_; }

    // The start button: checks the settings, writes the pictures, reports.
    void btnOKClick();

    QLineEdit* txtPath;
    QPushButton* btnSel;
    QRadioButton *RGFType1, *RGFType2;
    QLineEdit* txtFName;
    QComboBox* cobFName;
    QLineEdit* spZoom;
    QSpinBox *spWidth, *spHeight;
    QCheckBox* ckFixW_H;
    QLabel* Label5;
    QComboBox* cobFileType;
    QCheckBox* ckIsMirror;
    TRadioGroup* RGPixelFormat = nullptr;
    QPushButton *btnOK, *btnCancel, *btnStop;
    TMultilanguage* Multilanguage;

private:
    void btnSelClick();
    void ZoomChanged();
    void WidthChanged();
    void HeightChanged();
    void SetZoomText(double zoom);
    double Zoom() const;
    int BitsPerPixel() const;
    // The first setting that stops a start, or nothing.
    QString SettingsFault() const;

    int source_ = 1;
    QSize base_{1, 1};
    bool updating_ = false;
};
