/*
 * Asks how photos are to be exported and keeps the answers in its controls; it writes no files
 * itself. The constructor fills the list of naming fields from the records. OK closes the dialog
 * only when PhotoFolderChoice accepts the field and the folder, after which cobFName, CheckBox1
 * and Folder() hold the result.
 */
#include "persons/PhotoOutFrm.h"

#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PhotoFolderChoice.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The records must not be null: they are dereferenced here to fill the field list. The dialog does
// not keep the pointer.
TPhotoOutFrm::TPhotoOutFrm(const PersonRecordModel* records, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PhotoOutFrm"));
    setWindowTitle(QStringLiteral("相片导出"));

    auto* fieldGroup =
        named(new QGroupBox(QStringLiteral("图片文件命名字段(不含扩展名)"), this), "GroupBox1");
    cobFName = named(new QComboBox(fieldGroup), "cobFName");
    PhotoFolderChoice::FillFieldList(*cobFName, *records);
    (new QVBoxLayout(fieldGroup))->addWidget(cobFName);

    CheckBox1 = named(new QCheckBox(QStringLiteral("同名,直接覆盖"), this), "CheckBox1");

    auto* folderGroup = named(new QGroupBox(QStringLiteral("选择图片保存的文件夹"), this), "GroupBox2");
    txtPath = named(new QLineEdit(folderGroup), "txtPath");
    // Read-only, so that the user sets the path through btnSelPath and not by typing.
    txtPath->setReadOnly(true);
    btnSelPath = DialogParts::makeButton(folderGroup, "btnSelPath", QStringLiteral("选择"));
    auto* folderLayout = new QHBoxLayout(folderGroup);
    folderLayout->addWidget(txtPath, 1);
    folderLayout->addWidget(btnSelPath);

    // Sets btnOK and btnCancel, so it has to run before btnOK is connected below.
    QHBoxLayout* buttons = DialogParts::makeOkCancelRow(this, btnOK, btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldGroup);
    layout->addWidget(CheckBox1);
    layout->addWidget(folderGroup);
    layout->addLayout(buttons);

    connect(btnSelPath, &QPushButton::clicked, this, &TPhotoOutFrm::btnSelPathClick);
    connect(btnOK, &QPushButton::clicked, this, &TPhotoOutFrm::btnOKClick);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

QString TPhotoOutFrm::Folder() const {
    return AddBackslash(txtPath->text());
}

void TPhotoOutFrm::btnSelPathClick() {
    PhotoFolderChoice::PickFolder(*txtPath);
}

void TPhotoOutFrm::btnOKClick() {
    // A failed check leaves the dialog open with its entries.
    if (!PhotoFolderChoice::CheckFieldAndFolder(*cobFName, *txtPath))
        return;
    accept();
}
