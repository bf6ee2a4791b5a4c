/*
 * Edits six presets of sheet settings on tab pages and keeps them in an ini file. The constructor
 * builds each page and at once fills it from its section. Afterwards the controls alone hold the
 * edited values, until btnOKClick writes all pages back; cancelling writes nothing. Loading and
 * saving use the same section and key names, so a setting has to be added to both.
 */
#include "printing/TuoJiaParamsFrm.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/RadioGroup.h"
#include "printing/PaperSizes.h"
#include "printing/SheetLayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the concrete type, so a control can be created, named and assigned in one expression.
template <class T> T* named(T* component, const QString& name) {
    component->setObjectName(name);
    return component;
}

// The only place that forms a section name; loading and saving agree because both call it.
QString section(int preset) {
    return QStringLiteral("TJParam%1").arg(preset);
}

TIniFile presetsFile() {
    return TIniFile(ProgramFolder::file("TJParams.ini"));
}

// Sets a radio button, or clears it while its siblings stay as they are.
void setRadio(QRadioButton* radio, bool checked) {
    // Qt does not let an auto-exclusive button be unchecked while it is the checked one of its
    // group, so exclusivity is off while clearing. When setting, it stays on and the sibling is
    // unchecked as usual.
    radio->setAutoExclusive(checked);
    radio->setChecked(checked);
    // Exclusive again, so that later clicks switch between the two buttons.
    radio->setAutoExclusive(true);
}

} // namespace

// The tab widget must exist before the loop, as createPage adds its page there. The translation
// object is created last, when all controls and their names are in place.
TTuoJiaParamsFrm::TTuoJiaParamsFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("TuoJiaParamsFrm");
    setWindowTitle("托架参数设定");
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // The position in this list is the preset number and so selects the ini section; reordering
    // captions would attach them to other saved settings.
    const QStringList captions = {"竖版标准卡",       "竖版标准卡(单张)", "横版标准卡",
                                  "横版标准卡(单张)", "横版参展卡",       "竖版参展卡"};
    for (int preset = 0; preset < PresetCount; ++preset) {
        Pages[preset] = createPage(preset, captions[preset]);
        // Reads Pages[preset], so it has to come after the assignment above.
        loadPreset(preset);
    }
    // The dialog opens on the fourth page, the single landscape standard card.
    PageControl1->setCurrentIndex(3);
    btnOK = named(new QPushButton("保存(&S)", this), "btnOK");
    btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TTuoJiaParamsFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

// Builds the controls of one page and returns the pointers to them. The values set here are
// overwritten by loadPreset straight afterwards, so the fall-backs for missing keys are the ones
// given there.
TTuoJiaParamsFrm::TPresetPage TTuoJiaParamsFrm::createPage(int preset, const QString& caption) {
    const QString n = QString::number(preset);
    auto* p = named(new QWidget, "TabSheet" + n);
    // The range also limits what loadPreset sets: a stored column count of 0 shows as 1, since
    // counts have a minimum of 1 and distances of 0.
    const auto spin = [&](const QString& name, int minimum, int value) {
        auto* box = named(new QSpinBox(p), name + n);
        box->setRange(minimum, 100000);
        box->setValue(value);
        return box;
    };
    // Each label takes its name from its field, for example LabelspColumn0, so fields must be
    // named before they are passed in.
    const auto group = [&](const QString& name, const QString& title,
                           const QList<QPair<QString, QWidget*>>& rows) {
        auto* box = named(new QGroupBox(title, p), "GroupBox" + name + n);
        auto* form = new QFormLayout(box);
        for (const auto& [label, field] : rows)
            form->addRow(named(new QLabel(label, box), "Label" + field->objectName()), field);
        return box;
    };
    TPresetPage page{};
    page.sheet = p;
    page.spLeft_Right = spin("spLeft_Right", 0, 0);
    page.spTop_Bottom = spin("spTop_Bottom", 0, 0);
    page.spColumn = spin("spColumn", 1, 2);
    page.spQtyPerCol = spin("spQtyPerCol", 1, 5);
    page.spLeftMargin = spin("spLeftMargin", 0, 0);
    page.spTopMargin = spin("spTopMargin", 0, 0);
    page.cobPageType = named(new QComboBox(p), "cobPageType" + n);
    // The preset stores the index in this list, not the paper's name, so the order of the names
    // matters to saved files.
    page.cobPageType->addItems(PaperSizes::TrayPaperNames());
    page.rbPortrait = named(new QRadioButton("竖向", p), "rbPortrait" + n);
    page.rbPortrait->setChecked(true);
    page.rbLandscape = named(new QRadioButton("横向", p), "rbLandscape" + n);
    page.imgPortrait = named(new QLabel(p), "imgPortrait" + n);
    page.imgPortrait->setPixmap(PaperSizes::OrientationPicture(true));
    page.imgLandScape = named(new QLabel(p), "imgLandScape" + n);
    page.imgLandScape->setPixmap(PaperSizes::OrientationPicture(false));
    // Matches the portrait button checked above; only one of the two pictures is meant to show.
    page.imgLandScape->hide();
    // The captions follow the order of TCutLineType, because the item index serves directly as the
    // enum value.
    page.RGBodyLine = new TRadioGroup(p, "RGBodyLine" + n, "分界线类型", {"无", "边框", "四角"}, 3);
    page.RGBodyLine->SetItemIndex(clNone);
    // Same rule for TMarkType: circle, cross, none.
    page.RGPosType = new TRadioGroup(p, "RGPosType" + n, "定位点类型", {"圆圈", "十字", "无"}, 3);
    page.RGPosType->SetItemIndex(mkCircle);

    auto* paper = group("Paper", "纸张设置", {{"纸张类别：", page.cobPageType}});
    auto* orientation = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{page.rbPortrait, page.rbLandscape,
                                                           page.imgPortrait, page.imgLandScape})
        orientation->addWidget(widget);
    // The cast holds because the group lambda gives every box a QFormLayout.
    static_cast<QFormLayout*>(paper->layout())->addRow(orientation);
    auto* grid = new QGridLayout(p);
    grid->addWidget(group("Gap", "卡间距离(0.01cm)",
                          {{"左右距离：", page.spLeft_Right}, {"上下距离：", page.spTop_Bottom}}),
                    0, 0);
    grid->addWidget(
        group("Page", "页面参数", {{"每页分栏：", page.spColumn}, {"每栏数量：", page.spQtyPerCol}}), 0, 1);
    grid->addWidget(paper, 1, 0);
    grid->addWidget(group("Margin", "边距设置(0.01cm)",
                          {{"左边距：", page.spLeftMargin}, {"上边距：", page.spTopMargin}}),
                    1, 1);
    grid->addWidget(page.RGBodyLine, 2, 0);
    grid->addWidget(page.RGPosType, 2, 1);
    PageControl1->addTab(p, caption);
    // The lambda keeps its own copy of the pointers: page is a local that ends with this call, and
    // Pages[preset] is not assigned until it returns.
    const TPresetPage shown = page;
    for (QRadioButton* radio : {page.rbPortrait, page.rbLandscape})
        connect(radio, &QRadioButton::clicked, this, [shown] { showOrientation(shown); });
    return page;
}

// Each picture follows its own button, so with neither checked both would be hidden.
void TTuoJiaParamsFrm::showOrientation(const TPresetPage& page) {
    page.imgPortrait->setVisible(page.rbPortrait->isChecked());
    page.imgLandScape->setVisible(page.rbLandscape->isChecked());
}

// Sets the controls from the preset's section; the last argument of each read is the value for a
// missing key. Setting a radio button by code does not emit clicked, so the picture has to be
// updated here explicitly.
void TTuoJiaParamsFrm::loadPreset(int preset) {
    const TIniFile presets = presetsFile();
    const QString name = section(preset);
    const TPresetPage& page = Pages[preset];
    page.spColumn->setValue(presets.ReadInteger(name, "spColumn", 1));
    page.spQtyPerCol->setValue(presets.ReadInteger(name, "spQtyPerCol", 1));
    page.spLeft_Right->setValue(presets.ReadInteger(name, "spLeft_Right", 0));
    page.spTop_Bottom->setValue(presets.ReadInteger(name, "spTop_Bottom", 0));
    page.spLeftMargin->setValue(presets.ReadInteger(name, "spLeftMargin", 0));
    page.spTopMargin->setValue(presets.ReadInteger(name, "spTopMargin", 0));
    page.RGPosType->SetItemIndex(presets.ReadInteger(name, "RGPosType", mkNone));
    page.RGBodyLine->SetItemIndex(presets.ReadInteger(name, "RGBodyLine", clNone));
    page.cobPageType->setCurrentIndex(presets.ReadInteger(name, "cobPageType", 1));
    const bool portrait = presets.ReadBool(name, "rbPortrait", true);
    const bool landscape = presets.ReadBool(name, "rbLandscape", false);
    // Landscape comes second, so if both are stored as true it wins and portrait is unchecked. If
    // both are false, both buttons end up cleared.
    setRadio(page.rbPortrait, portrait);
    setRadio(page.rbLandscape, landscape);
    // With neither orientation stored, the pictures stay as createPage left them, portrait
    // visible.
    if (portrait || landscape)
        showOrientation(page);
}

// One TIniFile object takes the writes of all six sections, and the result of UpdateFile decides
// whether the dialog closes.
void TTuoJiaParamsFrm::btnOKClick() {
    TIniFile presets = presetsFile();
    presets.BeginUpdate();
    for (int preset = 0; preset < PresetCount; ++preset) {
        const QString name = section(preset);
        const TPresetPage& page = Pages[preset];
        presets.WriteInteger(name, "spColumn", page.spColumn->value());
        presets.WriteInteger(name, "spQtyPerCol", page.spQtyPerCol->value());
        presets.WriteInteger(name, "spLeft_Right", page.spLeft_Right->value());
        presets.WriteInteger(name, "spTop_Bottom", page.spTop_Bottom->value());
        presets.WriteInteger(name, "spLeftMargin", page.spLeftMargin->value());
        presets.WriteInteger(name, "spTopMargin", page.spTopMargin->value());
        // Both groups are stored as plain index numbers; changing the order of their enums or
        // captions would change the meaning of existing files.
        presets.WriteInteger(name, "RGPosType", page.RGPosType->ItemIndex());
        presets.WriteInteger(name, "RGBodyLine", page.RGBodyLine->ItemIndex());
        presets.WriteInteger(name, "cobPageType", page.cobPageType->currentIndex());
        // The two buttons are written separately, so the state with neither checked survives
        // saving and loading.
        presets.WriteBool(name, "rbPortrait", page.rbPortrait->isChecked());
        presets.WriteBool(name, "rbLandscape", page.rbLandscape->isChecked());
    }
    if (!presets.UpdateFile()) {
        ShowSaveError(presets.SaveFailure());
        // The dialog stays open with its values, so the user can try again or cancel.
        return;
    }
    accept();
}
