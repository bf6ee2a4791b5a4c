#pragma once

#include "seal/SealDrawing.h"
#include "seal/StampParameters.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class TGraphicControl;
class TfcImager;

// The seal maker: eleven seal types with their preset tables, the outline, symbol,
// three texts and picture effects, a zoomable preview; on OK the finished stamp
// picture and its stamp parameter text.
class TF_DES : public QDialog {
    Q_OBJECT
public:
    explicit TF_DES(QWidget* parent = nullptr);
    ~TF_DES() override;

    // The stamp parameter text, in (empty for a new seal) and out.
    QStringList ListBox_Param;

    // Loads ListBox_Param and shows the window modally; true on OK. A malformed
    // parameter text is reported and gives a new round seal.
    bool Execute();
    // Puts the stamp made on OK into a picture element: picture, transparency, colour
    // key and parameter text. Other elements are left as they are.
    void ApplyTo(TGraphicControl& element) const;
    // The picture made on OK and the colour of its processed preview's pixel (1, 1).
    const QImage& StampPicture() const { return stampPicture_; }

    int DES_Type() const { return desType_; }
    int DRAWStyle() const { return drawStyle_; }
    TColor SealColor() const { return color_; }
    int PreviewSize() const { return previewSize_; }
    const SealDrawing& Drawing() const { return drawing_; }
    // The parameter table of a type as this use of the window has it.
    StampParameters::Table TableOf(int type) const;
    // The stamp as the window holds it now.
    StampParameters::Stamp CurrentStamp() const;

    // Redraws the seal; a changed parameter control is first recorded in the table.
    void RE_DRAW(QObject* sender = nullptr);
    void PaintValue(const StampParameters::Table& table);
    void C0Click(QAction* item);
    QImage GetPIC() const;
    void TB_GaussianblurChange();
    void TB_MSChange();
    void N23Click();
    void Btn_THClick();
    void CB_StyleChange();
    void CB_ViewChange();
    void btnOKClick();

    QToolBar* ToolBar1;
    QToolButton *tbSavePic, *tbCopyPic, *tbType;
    QMenu* PopupMenu;
    QMenu* C2;
    QAction *C0, *C1, *N1, *NF_4, *N6, *N18, *N19, *N20, *C3, *C4, *C5, *N23;
    QGroupBox* GroupBox2;
    QComboBox* CB_View;
    QScrollArea* ScrollBox1;
    TfcImager* fcImage;
    QTabWidget* PageCont;
    // outline, symbol, centre box
    QDoubleSpinBox *SPE_W, *PLAN_H, *PLAN_W;
    QComboBox* CB_Style;
    QPushButton* Btn_TH;
    QDoubleSpinBox *SPE_STAR, *SPB_H, *SPB_W, *SPB_L, *SPB_T;
    QDoubleSpinBox *CL_LW, *CL_JJ, *CL_H, *CL_W, *CL_L, *CL_T;
    QLabel *StaticText3, *ST_MJ;
    // text 1
    QComboBox* FontD;
    QLineEdit* LE_TXT;
    QComboBox* CB_F1_Style;
    QDoubleSpinBox *F1_H, *F1_W, *SPE_F_H, *SPE_F_W, *SPE_F_R, *SPE_F_B, *SPE_JD, *F1_L, *F1_T;
    // text 2
    QComboBox* FontD2;
    QLineEdit* SPE_TXT_2;
    QDoubleSpinBox *SPE_F2_XW, *SPE_F2_H, *SPE_F2_W, *SPE_F2_L, *SPE_F2_T;
    // text 3
    QComboBox* Font_Code;
    QLineEdit* TXT_Code;
    QComboBox* Code_Style;
    QDoubleSpinBox *CODE_HEIGHT, *CODE_WIDTH, *CODE_H, *CODE_W, *CODE_WT, *CODE_R, *CODE_JD, *CODE_L, *CODE_T;
    // effects
    QCheckBox *CB_HorizontallyFlipped, *CB_VerticallyFlipped, *CB_Transparent, *CB_GrayScale, *CB_Embossed,
        *CB_Inverted;
    QSpinBox* SP_rotate;
    QSlider *TB_Gaussianblur, *TB_Lightness, *TB_Contrast, *TB_Saturation, *TB_Sharpen, *TB_Sponge, *TB_MS,
        *TB_Block;
    QPushButton *btnOK, *btnCancel;

private:
    enum class Kind { Text, Length, Raw, Index, Font };
    struct ParameterControl {
        QWidget* widget;
        Kind kind;
    };

    void createToolBar();
    QWidget* createPreview();
    QWidget* createOutlinePage();
    QWidget* createText1Page();
    QWidget* createText2Page();
    QWidget* createText3Page();
    QWidget* createEffectsPage();
    QDoubleSpinBox* length(const char* name, bool offset = false);
    QDoubleSpinBox* raw(const char* name, double minimum, double maximum);
    QComboBox* choice(const char* name, const QStringList& items);
    QComboBox* fontBox(const char* name);
    QLineEdit* textBox(const char* name);
    QSlider* trackBar(const char* name, int minimum, int maximum, int position);
    void record(QObject* sender);
    QString recordedValue(const ParameterControl& control) const;
    void updateEnabled();
    SealSettings currentSettings() const;
    StampParameters::Effects currentEffects() const;
    void showEffects(const StampParameters::Effects& effects);
    void updateEffectLabels();
    void loadParameters(const StampParameters::Stamp& stamp);
    QAction* typeItem(int type) const;
    void savePicture();
    void copyPicture();

    double k_;
    SealDrawing drawing_;
    QList<ParameterControl> parameterControls_;
    QHash<QString, StampParameters::Table> tables_;
    QHash<QSlider*, QLabel*> trackBarLabels_;
    QList<QAction*> typeItems_;
    QImage symbol_;
    QImage stampPicture_;
    QColor stampKeyColor_;
    int desType_ = StampParameters::Round;
    int drawStyle_ = StampParameters::RoundStyle;
    TColor color_ = Colors::clRed;
    int previewSize_ = SealDrawing::PreviewSize;
    bool busy_ = false; // loading or drawing: no drawing, no recording
};

// Edits a stamp picture element in the seal maker; true on OK, false for other elements.
bool EditStamp(TGraphicControl& element);
