/*
 * Lets the user choose how sheets are written as pictures and starts the run in the print dialog
 * or the free layout dialog. SetSource and SetPageSize prepare the dialog for one kind of print.
 * Zoom, width and height are three views of one size relative to base_; a change to one updates
 * the others, with updating_ stopping the updates from setting each other off. btnOKClick checks
 * the settings, picks the renderer by source_ and reports the result.
 */
#include "printing/PrintToFileFrm.h"

#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/WaitCursor.h"
#include "printing/PrintFreeFrm.h"
#include "printing/PrintOptionFrm.h"
#include "printing/SheetLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace {

template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

// File names are appended straight to the folder text, so it has to end with a slash.
QString withSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

TIniFile programSettings() {
    return TIniFile(ProgramSettingsFile(ProgramFolder::path()));
}

} // namespace

TPrintToFileFrm::TPrintToFileFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintToFileFrm");
    setWindowTitle("另寸为图片");
    txtPath = named(new QLineEdit(this), "txtPath");
    txtPath->setReadOnly(true);
    txtPath->setStyleSheet("background: silver");
    txtPath->setText(programSettings().ReadString("SaveImg", "Path", withSlash(ProgramFolder::path())));
    btnSel = named(new QPushButton("...", this), "btnSel");
    RGFType1 = named(new QRadioButton("固定前缀：", this), "RGFType1");
    RGFType1->setChecked(true);
    txtFName = named(new QLineEdit(QDateTime::currentDateTime().toString("yyMMddhhmmss"), this), "txtFName");
    RGFType2 = named(new QRadioButton("字段内容：", this), "RGFType2");
    cobFName = named(new QComboBox(this), "cobFName");
    spZoom = named(new QLineEdit("1", this), "spZoom");
    // The pattern only limits the characters: "1.2.3" can still be typed. ZoomChanged ignores such
    // text, and Zoom() reads it as 0.
    spZoom->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), spZoom));
    spWidth = named(new QSpinBox(this), "spWidth");
    spHeight = named(new QSpinBox(this), "spHeight");
    for (QSpinBox* size : {spWidth, spHeight})
        size->setRange(1, 1000000);
    ckFixW_H = named(new QCheckBox("保持宽高比", this), "ckFixW_H");
    ckFixW_H->setChecked(true);
    Label5 = named(new QLabel("注：图形太大，会引起内存不足、死机。", this), "Label5");
    cobFileType = named(new QComboBox(this), "cobFileType");
    cobFileType->addItems({"BMP", "JPG"});
    ckIsMirror = named(new QCheckBox("镜相输出", this), "ckIsMirror");
    RGPixelFormat = new TRadioGroup(this, "RGPixelFormat", "深度", {"16位", "24位", "32位"}, 3);
    RGPixelFormat->SetItemIndex(1);
    btnOK = named(new QPushButton("开始导出", this), "btnOK");
    btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");
    btnStop = named(new QPushButton("停止", this), "btnStop");
    // Stopping is possible only while btnOKClick has a run going.
    btnStop->setEnabled(false);

    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtPath);
    folderRow->addWidget(btnSel);
    form->addRow(named(new QLabel("存放位置：", this), "Label1"), folderRow);
    form->addRow(RGFType1, txtFName);
    form->addRow(RGFType2, cobFName);
    form->addRow(named(new QLabel("图片放大倍数：", this), "Label2"), spZoom);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(spWidth);
    sizeRow->addWidget(named(new QLabel("高", this), "Label4"));
    sizeRow->addWidget(spHeight);
    sizeRow->addWidget(ckFixW_H);
    form->addRow(named(new QLabel("图片大小(像素)：宽", this), "Label3"), sizeRow);
    form->addRow(Label5);
    form->addRow(named(new QLabel("文件类型：", this), "Label6"), cobFileType);
    form->addRow(ckIsMirror);
    form->addRow(RGPixelFormat);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnStop, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnSel, &QPushButton::clicked, this, &TPrintToFileFrm::btnSelClick);
    // The activated signal comes from the user's choice alone, so filling the list in SetSource
    // does not switch the naming to the field.
    connect(cobFName, &QComboBox::activated, this, [this] { RGFType2->setChecked(true); });
    // textEdited is not sent for setText, so SetZoomText can rewrite the field without starting
    // ZoomChanged.
    connect(spZoom, &QLineEdit::textEdited, this, &TPrintToFileFrm::ZoomChanged);
    connect(spWidth, &QSpinBox::valueChanged, this, &TPrintToFileFrm::WidthChanged);
    connect(spHeight, &QSpinBox::valueChanged, this, &TPrintToFileFrm::HeightChanged);
    // Ticking the box again brings the height back into proportion with the present width.
    connect(ckFixW_H, &QCheckBox::clicked, this, [this](bool keep) {
        if (keep)
            WidthChanged();
    });
    // The depth can be chosen for BMP only; for JPG the group is hidden, though its value is still
    // handed to the renderer.
    connect(cobFileType, &QComboBox::currentIndexChanged, this,
            [this](int index) { RGPixelFormat->setVisible(index == 0); });
    connect(btnOK, &QPushButton::clicked, this, &TPrintToFileFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStop, &QPushButton::clicked, this, [] {
        if (PrintOptionFrm)
            PrintOptionFrm->btnStopClick();
    });
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

// Only database records (2) have fields to name files by. Their list is copied from the print
// dialog, including the item data that btnOKClick later passes on as the field.
void TPrintToFileFrm::SetSource(int source) {
    source_ = source;
    RGFType2->setEnabled(source == 2);
    cobFName->setEnabled(source == 2);
    cobFName->clear();
    if (source == 2 && PrintOptionFrm)
        for (int i = 0; i < PrintOptionFrm->cobFieldLst->count(); ++i)
            cobFName->addItem(PrintOptionFrm->cobFieldLst->itemText(i),
                              PrintOptionFrm->cobFieldLst->itemData(i));
    // A combo box selects its first item by itself when filled. Clearing that makes the user
    // choose, and SettingsFault recognises a missing choice by the index -1.
    cobFName->setCurrentIndex(-1);
}

// A page 254 units wide is 2.54 cm, or one inch, and gives a base width of 96 pixels. The minimum
// of 1 matters because the base sizes are divisors when the zoom is worked out.
void TPrintToFileFrm::SetPageSize(int pageWidth, int pageHeight) {
    base_ = QSize(std::max(1, RoundHalfEven(PixelsOf(pageWidth))),
                  std::max(1, RoundHalfEven(PixelsOf(pageHeight))));
    // While this is set, WidthChanged and HeightChanged return at once; the old value comes back
    // on leaving the method.
    QScopedValueRollback<bool> quiet(updating_, true);
    spWidth->setValue(base_.width());
    spHeight->setValue(base_.height());
}

void TPrintToFileFrm::btnSelClick() {
    const QString folder = Dialogs::SelectFolder(Messages::ChooseFolderTitle(), txtPath->text());
    if (!folder.isEmpty())
        txtPath->setText(withSlash(QDir::fromNativeSeparators(folder)));
}

// Fifteen digits keep the rounding loss small when Zoom() reads the text back. With a base of 300
// x 189, a width of 100 gives "0.333333333333333", and the height still rounds to 63.
void TPrintToFileFrm::SetZoomText(double zoom) {
    spZoom->setText(QString::number(zoom, 'g', 15));
}

double TPrintToFileFrm::Zoom() const {
    return spZoom->text().toDouble();
}

// Sets both sides from the typed zoom, whether or not the ratio is kept: with a base of 300 x 200,
// "1.5" gives 450 x 300. Text that is no number, or not above zero, leaves the sizes alone, so
// half-typed input does no harm. The spin boxes hold the results within 1 to 1000000.
void TPrintToFileFrm::ZoomChanged() {
    bool number = false;
    const double zoom = spZoom->text().toDouble(&number);
    if (!number || zoom <= 0)
        return;
    QScopedValueRollback<bool> quiet(updating_, true);
    spWidth->setValue(RoundHalfEven(zoom * base_.width()));
    spHeight->setValue(RoundHalfEven(zoom * base_.height()));
}

// Works out the zoom from the width, then the height from the zoom: with a base of 300 x 200, a
// width of 600 gives zoom 2 and height 400. If the ratio is not kept, the height stays and the
// zoom follows the side changed last.
void TPrintToFileFrm::WidthChanged() {
    if (updating_)
        return;
    QScopedValueRollback<bool> quiet(updating_, true);
    SetZoomText(double(spWidth->value()) / base_.width());
    if (ckFixW_H->isChecked())
        spHeight->setValue(RoundHalfEven(Zoom() * base_.height()));
}

// The counterpart of WidthChanged. Without updating_, setting the width here would call
// WidthChanged, which would work out zoom and height anew from the rounded width.
void TPrintToFileFrm::HeightChanged() {
    if (updating_)
        return;
    QScopedValueRollback<bool> quiet(updating_, true);
    SetZoomText(double(spHeight->value()) / base_.height());
    if (ckFixW_H->isChecked())
        spWidth->setValue(RoundHalfEven(Zoom() * base_.width()));
}

// The cases follow the order of the items in the group; 24 also serves when nothing is selected.
int TPrintToFileFrm::BitsPerPixel() const {
    switch (RGPixelFormat->ItemIndex()) {
    case 0:
        return 16;
    case 2:
        return 32;
    default:
        return 24;
    }
}

// Checks the folder first, then only the naming that is selected, so an empty prefix does not
// matter when files are named by a field.
QString TPrintToFileFrm::SettingsFault() const {
    if (txtPath->text().isEmpty())
        return GetLangStr(QStringLiteral("ChooseOutputFolder"), QStringLiteral("请选择存放位置！"));
    if (RGFType1->isChecked() && txtFName->text().isEmpty())
        return GetLangStr(QStringLiteral("EnterPictureFileName"), QStringLiteral("请输入输出的图片文件名！"));
    if (RGFType2->isChecked() && cobFName->currentIndex() < 0)
        return GetLangStr(QStringLiteral("ChooseNameField"), QStringLiteral("请输入选择字段！"));
    return {};
}

void TPrintToFileFrm::btnOKClick() {
    const QString fault = SettingsFault();
    if (!fault.isEmpty()) {
        Dialogs::MessageBox(fault, WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    if (spZoom->text().isEmpty())
        spZoom->setText("0");
    // With free proportions the smaller ratio counts, so that the page fits the picture both ways.
    // With a base of 300 x 200 and a picture of 600 x 300, the ratios are 2 and 1.5; at 1.5 the
    // page takes 450 x 300.
    if (!ckFixW_H->isChecked())
        SetZoomText(
            std::min(double(spWidth->value()) / base_.width(), double(spHeight->value()) / base_.height()));
    if (Zoom() <= 0) {
        Dialogs::MessageBox(GetLangStr("PictureSizeWrong", QStringLiteral("图片输出大小不合理！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    if (!PrintOptionFrm)
        return;
    // File names come from the typed prefix: one path component in the chosen folder.
    const QString prefix = QFileInfo(txtFName->text()).fileName();
    btnStop->setEnabled(true);
    TIniFile settings = programSettings();
    // Saved before the run, so the folder is remembered even if the run fails or is stopped.
    settings.WriteString("SaveImg", "Path", txtPath->text());
    TRunResult result;
    {
        // The block ends the wait cursor before a message box opens.
        WaitCursor wait;
        const QSize size(spWidth->value(), spHeight->value());
        const bool asBmp = cobFileType->currentIndex() == 0;
        const QString fileBase = txtPath->text() + prefix;
        // Sources 1, 3 and 4 are given the joined folder and prefix. The record run takes the
        // folder apart from the name, and either the prefix or the field, with the one not
        // selected passed empty.
        if (source_ == 4 && PrintFreeFrm)
            result = PrintFreeFrm->PrintFreeLayoutToFiles(fileBase, Zoom(), size, BitsPerPixel(), asBmp,
                                                          ckIsMirror->isChecked());
        else if (source_ == 1)
            result = PrintOptionFrm->PrintCurrentCardToFiles(fileBase, Zoom(), size, BitsPerPixel(), asBmp,
                                                             ckIsMirror->isChecked());
        else if (source_ == 3)
            result = PrintOptionFrm->PrintSerialCardsToFiles(fileBase, Zoom(), size, BitsPerPixel(), asBmp,
                                                             ckIsMirror->isChecked());
        else
            result = PrintOptionFrm->PrintDataCardsToFiles(
                txtPath->text(), RGFType1->isChecked() ? prefix : QString(),
                RGFType2->isChecked() ? cobFName->currentData().toString() : QString(), Zoom(), size,
                BitsPerPixel(), asBmp, ckIsMirror->isChecked());
    }
    btnStop->setEnabled(false);
    // After a failed or stopped run the dialog stays open with its settings, ready for another
    // start.
    if (!result.Succeeded()) {
        ReportPrintRun(result);
        return;
    }
    // Cards whose codes could not be encoded do not fail the run; they add a second line to the
    // completion message.
    const QString note = CardsWithoutCodeNote(result);
    Dialogs::MessageBox(GetLangStr("PicturesExported", QStringLiteral("图片导出完成!")) +
                            (note.isEmpty() ? QString() : "\n" + note),
                        NoticeTitle());
    accept();
    QDesktopServices::openUrl(QUrl::fromLocalFile(txtPath->text()));
}
