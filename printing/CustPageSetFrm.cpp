/*
 * Edits the user's own paper sizes and writes them to the settings file. The list holds the names:
 * row 0 stands for a new paper, and saved paper i sits in row i + 1 with its size under keys
 * numbered i. Selecting a row loads the boxes, editing them can enable Save, and OK saves before
 * it closes. Rows and key numbers must agree, so a deletion also moves the later sizes down.
 */
#include "printing/CustPageSetFrm.h"

#include "persondata/SharedRoutines.h"
#include "platform/CommaText.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/PaperSizes.h"
#include "printing/SheetLayout.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Pages");

template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

QString widthKey(int position) {
    return QStringLiteral("PW%1").arg(position);
}

QString heightKey(int position) {
    return QStringLiteral("PH%1").arg(position);
}

} // namespace

TCustPageSetFrm::TCustPageSetFrm(QSize cardPixels, QWidget* parent)
    : QDialog(parent), cardPixels_(cardPixels),
      settings_(std::make_unique<TIniFile>(ProgramSettingsFile(ProgramFolder::path()))) {
    setObjectName("CustPageSetFrm");
    setWindowTitle("自定义纸张");
    LstPages = named(new QListWidget(this), "LstPages");
    LstPages->addItem(GetLangStr("Custom", QStringLiteral("自定义...")));
    LstPages->addItems(PaperSizes::CustomPaperNames(*settings_));
    LstPages->setCurrentRow(0);
    txtPName = named(new QLineEdit(this), "txtPName");
    spPageHeight = named(new QSpinBox(this), "spPageHeight");
    spPageWidth = named(new QSpinBox(this), "spPageWidth");
    // A spin box stops at 99 by default and would cut off real paper sizes.
    for (QSpinBox* size : {spPageHeight, spPageWidth})
        size->setRange(0, 100000);
    btnSelfPageSize = named(new QPushButton("设为卡证大小", this), "btnSelfPageSize");
    btnSelfPageSize->setFlat(true);
    btnSave = named(new QPushButton("保存", this), "btnSave");
    btnDelete = named(new QPushButton("删除", this), "btnDelete");
    btnSave->setEnabled(false);
    btnDelete->setEnabled(false);
    btnOK = named(new QPushButton("确定", this), "btnOK");
    btnCancel = named(new QPushButton("取消", this), "btnCancel");

    auto* form = new QFormLayout;
    form->addRow(named(new QLabel("纸张名称：", this), "Label2"), txtPName);
    form->addRow(named(new QLabel("高(0.01cm)", this), "Label3"), spPageHeight);
    form->addRow(named(new QLabel("宽(0.01cm)", this), "Label4"), spPageWidth);
    form->addRow(btnSelfPageSize);
    auto* edits = new QVBoxLayout;
    edits->addLayout(form);
    edits->addStretch();
    auto* papers = new QVBoxLayout;
    papers->addWidget(named(new QLabel("自定义纸张：", this), "Label1"));
    papers->addWidget(LstPages);
    auto* columns = new QHBoxLayout;
    columns->addLayout(papers);
    columns->addLayout(edits);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnSave, btnDelete})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Connected after the list is filled and its first row selected, so none of these handlers
    // runs during the setup above.
    connect(LstPages, &QListWidget::currentRowChanged, this, &TCustPageSetFrm::LstPagesClick);
    // textEdited reports only typing, so LstPagesClick can set the name without a call to
    // BoxesChanged. The spin boxes' valueChanged also fires for values set by code.
    connect(txtPName, &QLineEdit::textEdited, this, &TCustPageSetFrm::BoxesChanged);
    connect(spPageHeight, &QSpinBox::valueChanged, this, &TCustPageSetFrm::BoxesChanged);
    connect(spPageWidth, &QSpinBox::valueChanged, this, &TCustPageSetFrm::BoxesChanged);
    connect(btnSelfPageSize, &QPushButton::clicked, this, &TCustPageSetFrm::btnSelfPageSizeClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { SavePaper(SelectedPaper()); });
    connect(btnDelete, &QPushButton::clicked, this, &TCustPageSetFrm::btnDeleteClick);
    connect(btnOK, &QPushButton::clicked, this, &TCustPageSetFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

TCustPageSetFrm::~TCustPageSetFrm() = default;

// No current row (-1) counts as row 0, so both give -1 for a new paper; row 3 gives 2.
int TCustPageSetFrm::SelectedPaper() const {
    return std::max(0, LstPages->currentRow()) - 1;
}

void TCustPageSetFrm::LstPagesClick() {
    const int paper = SelectedPaper();
    txtPName->setText(LstPages->currentItem() ? LstPages->currentItem()->text() : QString());
    if (paper >= 0) {
        spPageWidth->setValue(settings_->ReadInteger(Section, widthKey(paper), 0));
        spPageHeight->setValue(settings_->ReadInteger(Section, heightKey(paper), 0));
    } else {
        btnSelfPageSizeClick();
    }
    btnDelete->setEnabled(paper >= 0);
    // Must come last: setting the sizes above can run BoxesChanged, which would leave Save enabled
    // for a paper nobody has edited.
    btnSave->setEnabled(false);
}

void TCustPageSetFrm::BoxesChanged() {
    // A new paper has no position to save to, so Save stays off for it and OK is the way to add
    // it.
    btnSave->setEnabled(!txtPName->text().isEmpty() && SelectedPaper() >= 0);
}

void TCustPageSetFrm::btnSelfPageSizeClick() {
    spPageWidth->setValue(HundredthsOfCmOf(cardPixels_.width()));
    spPageHeight->setValue(HundredthsOfCmOf(cardPixels_.height()));
}

void TCustPageSetFrm::WriteNames() {
    QStringList names;
    // Starts at 1 to leave out the new-paper item.
    for (int row = 1; row < LstPages->count(); ++row)
        names << LstPages->item(row)->text();
    settings_->WriteString(Section, "PName", CommaText::join(names));
}

bool TCustPageSetFrm::SavePaper(int position) {
    const QString name = txtPName->text();
    if (name.isEmpty()) {
        Dialogs::MessageBox(GetLangStr("PaperNameMissing", QStringLiteral("请输入纸张名称！")), NoticeTitle(),
                            Dialogs::MB_ICONERROR);
        return false;
    }
    if (position >= 0) {
        LstPages->item(position + 1)->setText(name);
    } else {
        LstPages->addItem(name);
        // The list now counts the new-paper item and the added one: with two papers saved before,
        // the count is 4 and the new position 2, the next free key number.
        position = LstPages->count() - 2;
    }
    settings_->BeginUpdate();
    // Reads the names back from the list, so the list has to be changed first.
    WriteNames();
    settings_->WriteInteger(Section, widthKey(position), spPageWidth->value());
    settings_->WriteInteger(Section, heightKey(position), spPageHeight->value());
    if (!settings_->UpdateFile()) {
        ShowSaveError(settings_->SaveFailure());
        return false;
    }
    btnSave->setEnabled(false);
    return true;
}

void TCustPageSetFrm::btnOKClick() {
    // A missing name or a failed write keeps the dialog open with its input.
    if (SavePaper(SelectedPaper()))
        accept();
}

void TCustPageSetFrm::btnDeleteClick() {
    const int deleted = SelectedPaper();
    if (deleted < 0 ||
        Dialogs::MessageBox(Messages::ConfirmDelete(), InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    // Removing the row can change the current one, and LstPagesClick would then load sizes by the
    // new row numbers while the keys still have the old ones.
    QSignalBlocker quiet(LstPages);
    // takeItem hands the item over to the caller, who must delete it.
    delete LstPages->takeItem(deleted + 1);
    settings_->BeginUpdate();
    WriteNames();
    const int left = LstPages->count() - 1;
    // Moves each later size down one number, in ascending order so that a value is read before it
    // is overwritten. With papers 0 to 3 and paper 1 deleted, left is 3: 1 takes the size of 2, 2
    // takes that of 3, and the keys numbered 3 are removed. Deleting the last paper skips the
    // loop.
    for (int i = deleted; i < left; ++i) {
        settings_->WriteInteger(Section, widthKey(i), settings_->ReadInteger(Section, widthKey(i + 1), 0));
        settings_->WriteInteger(Section, heightKey(i), settings_->ReadInteger(Section, heightKey(i + 1), 0));
    }
    settings_->DeleteKey(Section, widthKey(left));
    settings_->DeleteKey(Section, heightKey(left));
    if (!settings_->UpdateFile())
        ShowSaveError(settings_->SaveFailure());
    LstPages->setCurrentRow(0);
    // Called by hand because the list's signals are still blocked here.
    LstPagesClick();
}
