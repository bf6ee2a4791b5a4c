#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TMultilanguage;
class TRadioGroup;

// The six tray presets ("托架参数设定"): the sheet settings of six kinds of card carrier,
// one page each, kept in TJParams.ini beside the program in sections TJParam0 to TJParam5.
class TTuoJiaParamsFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr int PresetCount = 6;

    explicit TTuoJiaParamsFrm(QWidget* parent = nullptr);

    // Writes every preset, also those of pages never opened, and closes with OK.
    void btnOKClick();

    // The controls of one preset's page; their names end in the preset's number.
    struct TPresetPage {
        QWidget* sheet;
        QSpinBox *spLeft_Right, *spTop_Bottom, *spColumn, *spQtyPerCol, *spLeftMargin, *spTopMargin;
        QComboBox* cobPageType;
        QRadioButton *rbPortrait, *rbLandscape;
        QLabel *imgPortrait, *imgLandScape;
        TRadioGroup *RGBodyLine, *RGPosType;
    };
    QTabWidget* PageControl1;
    std::array<TPresetPage, PresetCount> Pages;
    QPushButton *btnOK, *btnCancel;
    TMultilanguage* Multilanguage;

private:
    TPresetPage createPage(int preset, const QString& caption);
    void loadPreset(int preset);
    static void showOrientation(const TPresetPage& page);
};
