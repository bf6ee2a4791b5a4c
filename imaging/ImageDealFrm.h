#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QRubberBand;
class QScrollArea;
class QToolButton;
class TPictureBox;
class TResizer;
class TStatusBar;
class TVemtuMaskShape;

// The picture editor: the caller puts a picture into ImgTmp and shows the window
// modally; after OK the edited picture is Image1's. Crop, resize, rotate and flip,
// colour adjustments and filters, with one level of undo.
class TImageDealFrm : public QDialog {
    Q_OBJECT
public:
    explicit TImageDealFrm(QWidget* owner);
    ~TImageDealFrm() override;

    TPictureBox* ImgTmp;
    TPictureBox* Image1;
    QImage Image2; // the picture before the last operation
    QGroupBox* GroupBox1;
    QScrollArea* ScrollBox1;
    TVemtuMaskShape* VemtuMaskShape;
    QWidget* ShapeSel;
    QWidget* PnlTool;
    QToolButton *btnCrop, *btnCancelCrop;
    TResizer* Resizer;
    QProgressBar* ProgressBar1;
    QToolButton *btnOK, *btnCancel, *btnUndo;
    TStatusBar* StatusBar1;
    QMenuBar* MainMenu1;
    QAction *MCut, *MSetImgSize, *MLight, *N3, *MGamma, *MSoftBmp, *MGrayBmp, *MRuiHuaBmp, *N8, *MImgExposal,
        *MReserse, *MTwovalue, *MImgTransparent, *MtwistImg, *MMirrorRight, *MMirrorDown, *N14, *MZoomIn,
        *MZoomOut, *MZoomHeight, *MZoomWidth, *MZoom0;

    // The working picture.
    const QImage& Picture() const;
    // Shows a new working picture (previews and results).
    void SetPicture(const QImage& picture);
    // The edited picture handed back: white is see-through once the transparency tool ran.
    QImage Result() const;
    void MakeUndoCopy();
    void EnableUndo();
    void Undo();

    // Takes the input picture, fits its height; done when the window is shown.
    void FormShow();
    void LayoutPicture();
    void UpdateLabels();
    void ZoomIn();
    void ZoomOut();
    void FitHeight();
    void FitWidth();
    void OwnSize();

    void EnterCropMode();
    void CancelCrop();
    // Cuts the picture to the frame; false (with a message) when the frame is empty or
    // reaches beyond the picture.
    bool Crop();
    // The crop-only mode of batch processing: no undo, no menu, no crop buttons.
    void EnterBatchCropMode();
    // Places the frame, as the rubber band does, between two points of the overlay.
    void SelectBetween(QPoint start, QPoint end);

    void ResizePicture();
    void AdjustLightness();
    void AdjustSaturation();
    void Twist();
    void Rotate();
    void PaintTransparency();
    // Runs a filter on the working picture with an undo copy first.
    void ApplyFilter(const std::function<QImage(const QImage&)>& filter);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void createMenu();
    void frameChanged();
    void placeToolPanel();
    void reattachResizer();
    bool pictureMouse(QEvent* event);
    bool overlayMouse(QEvent* event);
    // Runs one of the live-preview dialogs; the picture comes back unless it ends with OK.
    void runPreviewDialog(QDialog& dialog);

    QWidget* content_;
    QRubberBand* band_;
    bool shown_ = false;
    bool dragging_ = false;
    QPoint pressPoint_;
};

// Opens the editor on a picture; the edited picture, or none when the user cancelled.
std::optional<QImage> EditPicture(const QImage& picture, QWidget* owner);
