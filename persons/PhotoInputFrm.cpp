/*
 * Imports the pictures of a folder into one photo slot, either into existing records matched by a
 * field value or as new records named after the files. The caller sets the slot with
 * SetTargetPhoto before showing the dialog. OK checks the choices, remembers the folder, runs one
 * of the two import methods and accepts. Both read the field chosen in cobFName, store photos
 * through the same method and end in finish, which reports the count. Photos go straight to the
 * database, so the caller has to refresh its view.
 */
#include "persons/PhotoInputFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PhotoFolderChoice.h"
#include "platform/Application.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureFile.h"
#include "platform/RadioGroup.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString PhotoPathSection = QStringLiteral("PhotoPath");
const QString PathKey = QStringLiteral("Path");

// The bytes of a picture file; throws DatabaseError when it cannot be read or is no picture.
QByteArray readPictureFile(const QString& path) {
    // Only a readable file goes on to the content check. Returning the bytes below relies on
    // readFile giving a reason whenever it returns nothing.
    QString reason;
    const std::optional<QByteArray> bytes = PictureLimits::readFile(path, &reason);
    if (bytes)
        reason = PictureLimits::unreadableReason(*bytes);
    if (!reason.isEmpty())
        throw DatabaseError(QStringLiteral("%1: %2").arg(path, reason).toStdString());
    return *bytes;
}

} // namespace

// Builds the dialog around the caller's model, which must outlive it. The image label has no text
// until SetTargetPhoto is called.
TPhotoInputFrm::TPhotoInputFrm(PersonRecordModel* records, const QString& programFolder, QWidget* parent)
    : QDialog(parent), records_(records), settingsFile_(ProgramSettingsFile(programFolder)) {
    setObjectName(QStringLiteral("PhotoInputFrm"));
    setWindowTitle(QStringLiteral("图片导入"));

    lbImageName = named(new QLabel(this), "lbImageName");
    QFont bold = lbImageName->font();
    bold.setBold(true);
    lbImageName->setFont(bold);

    auto* fieldGroup =
        named(new QGroupBox(QStringLiteral("选择图片文件名所存放的字段(不含扩展名)"), this), "GroupBox1");
    cobFName = named(new QComboBox(fieldGroup), "cobFName");
    PhotoFolderChoice::FillFieldList(*cobFName, *records_);
    ckLike = named(new QCheckBox(QStringLiteral("模糊对应"), fieldGroup), "ckLike");
    auto* fieldLayout = new QHBoxLayout(fieldGroup);
    fieldLayout->addWidget(cobFName, 1);
    fieldLayout->addWidget(ckLike);

    auto* folderGroup = named(new QGroupBox(QStringLiteral("选择图片所存放的文件夹"), this), "GroupBox2");
    txtPath = named(new QLineEdit(folderGroup), "txtPath");
    // Read-only, so the folder comes either from the saved setting or from the picker, never from
    // typing.
    txtPath->setReadOnly(true);
    txtPath->setText(TIniFile(settingsFile_).ReadString(PhotoPathSection, PathKey, {}));
    btnSelPath = DialogParts::makeButton(folderGroup, "btnSelPath", QStringLiteral("选择"));
    auto* folderLayout = new QHBoxLayout(folderGroup);
    folderLayout->addWidget(txtPath, 1);
    folderLayout->addWidget(btnSelPath);

    RGImportType =
        new TRadioGroup(this, QStringLiteral("RGImportType"), QStringLiteral("导入方式"),
                        {QStringLiteral("根据现有字段值 >> 导入对应的图片"),
                         QStringLiteral("导入“图片文件夹”下的图片，并将字段值修改为图片文件名"),
                         QStringLiteral("只导入“图片文件夹”下的图片文件名 导入到 选择的字段值中")});
    // The item order carries meaning: 0 fills existing records, 1 adds records with photos, 2 adds
    // records with names only. btnOKClick tests these numbers.
    RGImportType->SetItemIndex(0);

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    // The maximum is at least 1, because a QProgressBar with the range 0 to 0 shows a busy
    // animation instead of an empty bar.
    ProgressBar1->setRange(0, std::max(records_->rowCount(), 1));
    ProgressBar1->setValue(0);

    QHBoxLayout* buttons = DialogParts::makeOkCancelRow(this, btnOK, btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbImageName);
    layout->addWidget(fieldGroup);
    layout->addWidget(folderGroup);
    layout->addWidget(RGImportType);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(btnSelPath, &QPushButton::clicked, this, &TPhotoInputFrm::btnSelPathClick);
    connect(btnOK, &QPushButton::clicked, this, &TPhotoInputFrm::btnOKClick);
    // Loose matching applies only when files are looked up for existing values, so the box is
    // hidden for the other two modes.
    connect(RGImportType, &TRadioGroup::Click, this,
            [this] { ckLike->setVisible(RGImportType->ItemIndex() == 0); });

    // Activated last, when all the widgets have been created.
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

void TPhotoInputFrm::SetTargetPhoto(PersonRecords::Photo photo) {
    photo_ = photo;
    lbImageName->setText(GetLangStr(QStringLiteral("Pic"), QStringLiteral("图像")) +
                         (photo == PersonRecords::Photo::WPhoto ? "1" : "2"));
}

// Lists bare file names, hidden files included, sorted by name without regard to case. That order
// decides the sequence of new records and which file wins a loose match. Filters are set on a
// copy, so the caller's QDir is unchanged.
QStringList TPhotoInputFrm::PictureFiles(const QDir& folder) {
    static const QStringList patterns = {"*.gif", "*.jpg", "*.jpeg", "*.bmp",
                                         "*.ico", "*.emf", "*.wmf",  "*.png"};
    QDir listed(folder);
    listed.setNameFilters(patterns);
    listed.setFilter(QDir::Files | QDir::Hidden);
    listed.setSorting(QDir::Name | QDir::IgnoreCase);
    return listed.entryList();
}

void TPhotoInputFrm::btnSelPathClick() {
    PhotoFolderChoice::PickFolder(*txtPath);
}

void TPhotoInputFrm::btnOKClick() {
    if (!PhotoFolderChoice::CheckFieldAndFolder(*cobFName, *txtPath))
        return;
    const QString folder = AddBackslash(txtPath->text());
    // Saved before the import starts, so the folder is remembered even if no picture gets
    // imported.
    TIniFile(settingsFile_).WriteString(PhotoPathSection, PathKey, folder);
    if (RGImportType->ItemIndex() == 0)
        importIntoRecords(QDir(folder));
    else
        importAsNewRecords(QDir(folder), RGImportType->ItemIndex() == 1);
    // Accepts after a partial import too, so that the caller refreshes and shows whatever was
    // stored.
    accept();
}

QString TPhotoInputFrm::cellText(int row) const {
    // The box index serves directly as the model column. CheckFieldAndFolder has already ruled out
    // -1.
    return records_->data(records_->index(row, cobFName->currentIndex())).toString();
}

// Finds the picture for one field value and returns an empty string if there is none. Loose
// matching searches the given list, while exact matching ignores the list and tries names in the
// folder.
QString TPhotoInputFrm::fileForValue(const QDir& folder, const QStringList& files,
                                     const QString& value) const {
    // Without this test an empty value would match the first file in loose mode, since every name
    // contains the empty string.
    if (value.isEmpty())
        return {};
    if (ckLike->isChecked()) {
        for (const QString& file : files) {
            // Case is ignored and the first hit wins. The value "10" takes "1001.jpg" ahead of
            // "210.jpg", because the list is sorted by name.
            if (QFileInfo(file).completeBaseName().toUpper().contains(value.toUpper()))
                return folder.filePath(file);
        }
        return {};
    }
    // A value that is not a plain file name names no file of the folder.
    if (SingleComponent(value) != value)
        return {};
    // Candidates are built in a fixed order of extensions: the value "1001" gives "1001.bmp", then
    // "1001.jpg" and so on. The order matters when a folder holds the same name in several
    // formats.
    QStringList names;
    for (const char* extension : {".bmp", ".jpg", ".jpeg", ".gif", ".wmf", ".emf", ".ico"})
        names.append(value + extension);
    return FirstExistingFile(folder, names);
}

// The file is read and checked before setPhoto is entered, so a bad picture never reaches the
// database. Bad files and failed writes both arrive as DatabaseError, and callers need only one
// handler.
void TPhotoInputFrm::storePhoto(qint64 autoId, const QString& file) const {
    PersonRecords::setPhoto(SharedConnection(), autoId, photo_, readPictureFile(file));
}

void TPhotoInputFrm::importIntoRecords(const QDir& folder) {
    int count = 0;
    {
        // The block ends the wait cursor before finish opens its message box.
        const WaitCursor wait;
        // Only loose matching needs the list, so the folder isn't read for exact matching.
        const QStringList files = ckLike->isChecked() ? PictureFiles(folder) : QStringList();
        for (int row = 0; row < records_->rowCount(); ++row) {
            ProgressBar1->setValue(row);
            const QString file = fileForValue(folder, files, cellText(row));
            if (file.isEmpty())
                continue;
            try {
                // Only stored photos are counted. With 100 rows, 80 matching files and 3 of them
                // unreadable, the message reports 77.
                storePhoto(records_->autoId(row), file);
                ++count;
            } catch (const DatabaseError&) {
                // An unreadable file or a failed write leaves the record as it was.
            }
        }
    }
    finish(GetLangStr(QStringLiteral("PicCount"), QStringLiteral("图像导入完毕！共导入图像：")), count);
}

// Adds one record per picture file, writes the file name without its extension into the chosen
// field and, if withPhotos is set, stores the picture too.
void TPhotoInputFrm::importAsNewRecords(const QDir& folder, bool withPhotos) {
    const QString field = records_->fieldOfColumn(cobFName->currentIndex());
    int count = 0;
    {
        const WaitCursor wait;
        const QStringList files = PictureFiles(folder);
        // The bar was set up for the number of records, but this mode counts files.
        ProgressBar1->setRange(0, std::max(int(files.size()), 1));
        for (int index = 0; index < files.size(); ++index) {
            ProgressBar1->setValue(index);
            const int row = records_->appendRecord();
            if (row < 0)
                break; // the model has reported why
            try {
                records_->storeValue(row, field, QFileInfo(files[index]).completeBaseName());
                if (withPhotos)
                    storePhoto(records_->autoId(row), folder.filePath(files[index]));
            } catch (const DatabaseError& error) {
                // The row just appended is removed, so no half-filled record remains, and the
                // import stops. Earlier records stay: a failure on the fourth file leaves three,
                // and the count is 3.
                records_->deleteRecords({records_->autoId(row)});
                Dialogs::MessageBox(DatabaseErrorText(error), ErrorTitle(), Dialogs::MB_ICONERROR);
                break;
            }
            ++count;
        }
    }
    finish(GetLangStr(QStringLiteral("RecordCount"), QStringLiteral("导入完毕！共导入：")), count);
}

void TPhotoInputFrm::finish(const QString& text, int count) {
    // The loops report the index before each step, so five files end at 4; this fills the bar,
    // also after an early stop.
    ProgressBar1->setValue(ProgressBar1->maximum());
    Dialogs::MessageBox(text + QString::number(count), Application::Title());
}
