/*
 * Lets the user set the program's date format, either from a list of presets or part by part. Both
 * ways end in buildFormat, which puts format_ together from the check boxes, radio buttons and
 * separator boxes and refreshes the sample. choosePreset first sets those controls from the
 * preset's text, with choosing_ holding back the rebuilds their signals would cause. The
 * constructor shows the stored format before it connects these signals, and OK writes format_ to
 * the settings file.
 */
#include "designer/OptionFrm.h"

#include "persondata/SharedRoutines.h"
#include "platform/FormatDateTime.h"
#include "platform/Hints.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Joins the codes with separators in double quotes, for example YYYY"/"M"/"D, or YYYY"年"MM"月"DD"日"
// with the closing character. choosePreset finds the separators again by position, so each must
// stay one character between two quotes.
QString presetOf(const QString& year, const QString& separator1, const QString& separator2, bool closing,
                 bool twoDigits) {
    const QString month = twoDigits ? "MM" : "M";
    const QString day = twoDigits ? "DD" : "D";
    QString preset = year + '"' + separator1 + '"' + month + '"' + separator2 + '"' + day;
    if (closing)
        preset += QString::fromUtf8("\"日\"");
    return preset;
}

// Two year lengths, four separators and two digit counts give 16 presets, beginning with
// YYYY"年"MM"月"DD"日". The Chinese style alone has a different second separator and a closing
// character.
QStringList makePresets() {
    QStringList presets;
    for (const QString year : {"YYYY", "YY"}) {
        const QString separators[] = {QString::fromUtf8("年"), "/", "-", "."};
        for (const QString& separator : separators) {
            const bool chinese = separator == QString::fromUtf8("年");
            for (const bool twoDigits : {true, false})
                presets << presetOf(year, separator, chinese ? QString::fromUtf8("月") : separator, chinese,
                                    twoDigits);
        }
    }
    return presets;
}

QComboBox* separatorBox(QWidget* parent, const char* name, const QString& first) {
    auto* box = named(new QComboBox(parent), name);
    // The user may type any text here, also several characters or none; buildFormat takes it as it
    // is.
    box->setEditable(true);
    box->addItems({first, "/", "-", "."});
    box->setEditText("-");
    return box;
}

// The character at a position of the text, empty past its end or before its start.
QString characterAt(const QString& text, qsizetype position) {
    return position >= 0 && position < text.size() ? QString(text[position]) : QString();
}

// The separator after a month or day code: three places after the two-letter code
// begins, two after the one-letter one; empty when the code is missing.
QString separatorAfter(const QString& preset, const QString& code) {
    // In YYYY"-"MM"-"DD the code MM begins at 7, so the separator is at 7 + 2 + 1 = 10. For DD, at
    // 12, the sum 15 lies past the end and the result is empty.
    const qsizetype start = preset.indexOf(code);
    return start < 0 ? QString() : characterAt(preset, start + code.size() + 1);
}

// Doubles each quote inside the text so that it cannot end the quoted part early: o'c becomes
// 'o''c'. The quotes keep letters in a separator from being taken for date codes.
QString quoted(const QString& separator) {
    return '\'' + QString(separator).replace('\'', "''") + '\'';
}

} // namespace

const QStringList& TOptionFrm::DatePresets() {
    static const QStringList presets = makePresets();
    return presets;
}

TOptionFrm::TOptionFrm(const QString& programFolder, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder), format_(GetDateFormatSetting(programFolder)) {
    setObjectName("OptionFrm");
    setWindowTitle("选项");
    createControls();
    layOut();
    // A stored format that is not among the presets gives -1, so no row is selected, choosePreset
    // returns at once and the controls keep the values from createControls. This runs before the
    // connections below, so selecting the row changes nothing yet.
    LstDates->setCurrentRow(int(DatePresets().indexOf(format_)));
    showStoredFormat();
    connect(LstDates, &QListWidget::currentRowChanged, this, &TOptionFrm::choosePreset);
    // A click on the selected preset takes it again, over any change made since.
    connect(LstDates, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choosePreset(LstDates->row(item)); });
    for (QCheckBox* box : {ckY, ckM, ckD})
        connect(box, &QCheckBox::toggled, this, &TOptionFrm::buildFormat);
    for (QRadioButton* button : {RBY4, RBY2, RBM2, RBM1, RBD2, RBD1})
        connect(button, &QRadioButton::toggled, this, &TOptionFrm::buildFormat);
    for (QComboBox* box : {cobY, cobM, cobD})
        connect(box, &QComboBox::editTextChanged, this, &TOptionFrm::buildFormat);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

void TOptionFrm::createControls() {
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    LstDates = named(new QListWidget(this), "LstDates");
    LstDates->addItems(DatePresets());
    LstDates->addItem(" ");
    Label1 = named(new QLabel("示例：", this), "Label1");
    lbDateSample = named(new QLabel("1999-01-01", this), "lbDateSample");
    ckY = named(new QCheckBox("显示年", this), "ckY");
    ckM = named(new QCheckBox("显示月", this), "ckM");
    ckD = named(new QCheckBox("显示日", this), "ckD");
    for (QCheckBox* box : {ckY, ckM, ckD})
        box->setChecked(true);
    RBY4 = named(new QRadioButton("4位年", this), "RBY4");
    RBY2 = named(new QRadioButton("2位年", this), "RBY2");
    RBM2 = named(new QRadioButton("2位", this), "RBM2");
    RBM1 = named(new QRadioButton("1位", this), "RBM1");
    RBD2 = named(new QRadioButton("2位", this), "RBD2");
    RBD1 = named(new QRadioButton("1位", this), "RBD1");
    // Each pair needs its own group: radio buttons with a common parent exclude one another, so
    // without the groups only one of the six could be checked.
    for (auto [on, off] : {std::pair{RBY4, RBY2}, std::pair{RBM2, RBM1}, std::pair{RBD2, RBD1}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(on);
        group->addButton(off);
        on->setChecked(true);
    }
    Label2 = named(new QLabel("分隔符", this), "Label2");
    Label3 = named(new QLabel("分隔符", this), "Label3");
    Label4 = named(new QLabel("分隔符", this), "Label4");
    cobY = separatorBox(this, "cobY", "年");
    cobM = separatorBox(this, "cobM", "月");
    cobD = separatorBox(this, "cobD", "日");
    btnOK = named(new QPushButton("确定(&O)", this), "btnOK");
    btnCancel = named(new QPushButton("取消", this), "btnCancel");
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // When saving fails the dialog stays open, so the chosen format is not lost and OK can be
        // tried again.
        if (save())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptionFrm::layOut() {
    auto* page = named(new QWidget(PageControl1), "TabSheet1");
    auto* parts = new QGridLayout;
    const struct {
        QCheckBox* shown;
        QRadioButton* two;
        QRadioButton* one;
        QLabel* label;
        QComboBox* separator;
    } rows[] = {
        {ckY, RBY4, RBY2, Label2, cobY}, {ckM, RBM2, RBM1, Label3, cobM}, {ckD, RBD2, RBD1, Label4, cobD}};
    int row = 0;
    for (const auto& r : rows) {
        parts->addWidget(r.shown, row, 0);
        parts->addWidget(r.two, row, 1);
        parts->addWidget(r.one, row, 2);
        parts->addWidget(r.label, row, 3);
        parts->addWidget(r.separator, row, 4);
        ++row;
    }
    auto* sample = new QHBoxLayout;
    sample->addWidget(Label1);
    sample->addWidget(lbDateSample, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(sample);
    right->addLayout(parts);
    right->addStretch();
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(LstDates);
    pageLayout->addLayout(right, 1);
    PageControl1->addTab(page, "日期格式");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
}

void TOptionFrm::buildFormat() {
    if (choosing_)
        return;
    const struct {
        QCheckBox* shown;
        QRadioButton* two;
        const char* twoCode;
        const char* oneCode;
        QComboBox* separator;
    } parts[] = {{ckY, RBY4, "YYYY", "YY", cobY}, {ckM, RBM2, "MM", "M", cobM}, {ckD, RBD2, "DD", "D", cobD}};
    QString format;
    for (const auto& part : parts) {
        // A hidden part drops its separator as well: with the month off, "-" after the year and
        // nothing after the day, the result is YYYY'-'DD.
        if (!part.shown->isChecked())
            continue;
        format += part.two->isChecked() ? part.twoCode : part.oneCode;
        if (!part.separator->currentText().isEmpty())
            format += quoted(part.separator->currentText());
    }
    format_ = format;
    showSample();
}

// The controls follow the stored preset; the stored text itself stays until the user changes it.
void TOptionFrm::showStoredFormat() {
    // choosePreset ends in buildFormat, which would replace the stored text with its own spelling,
    // such as YYYY'-'MM'-'DD for YYYY"-"MM"-"DD. The text is therefore kept aside and put back.
    const QString stored = format_;
    choosePreset(LstDates->currentRow());
    format_ = stored;
    showSample();
}

void TOptionFrm::showSample() {
    lbDateSample->setText(FormatDateTime(format_, QDateTime::currentDateTime()));
    Hints::setHint(lbDateSample, format_);
}

void TOptionFrm::choosePreset(int row) {
    if (row < 0)
        return;
    const QString preset = LstDates->item(row)->text();
    // Each setter below can emit a signal that calls buildFormat while the controls are still a
    // mixture of old and new. The flag suppresses those calls, and one rebuild follows at the end.
    choosing_ = true;
    for (QCheckBox* box : {ckY, ckM, ckD})
        box->setChecked(true);
    const bool fourDigitYear = preset.contains("YYYY");
    (fourDigitYear ? RBY4 : RBY2)->setChecked(true);
    // The separator comes after the year code and a quote: at 5 in YYYY"/"MM, at 3 in YY"/"MM.
    cobY->setEditText(characterAt(preset, fourDigitYear ? 5 : 3));
    // The two-letter code has to be looked for, since "M" is also found in "MM" and would not tell
    // them apart.
    const bool twoDigitMonth = preset.contains("MM");
    (twoDigitMonth ? RBM2 : RBM1)->setChecked(true);
    cobM->setEditText(separatorAfter(preset, twoDigitMonth ? "MM" : "M"));
    const bool twoDigitDay = preset.contains("DD");
    (twoDigitDay ? RBD2 : RBD1)->setChecked(true);
    cobD->setEditText(separatorAfter(preset, twoDigitDay ? "DD" : "D"));
    choosing_ = false;
    buildFormat();
}

// Returns true only when the setting was written; otherwise it has already shown the reason, so
// the caller just keeps the dialog open.
bool TOptionFrm::save() {
    TIniFile settings(ProgramSettingsFile(programFolder_));
    if (settings.WriteString("Options", "DateFormat", format_))
        return true;
    ShowSaveError(settings.SaveFailure());
    return false;
}
