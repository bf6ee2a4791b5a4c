/*
 * Edits the grid's current record as a column of line edits with two photos; the row is read from
 * the grid each time, not kept here. Moving, adding a record, choosing or capturing a photo and
 * closing first go through PostEdits, which writes the boxes marked as modified to the model.
 * LoadRecord refills the boxes and clears those marks, so the marks are the list of pending edits.
 * Photos bypass the model: they are read and written over SharedConnection() by the record's auto
 * id.
 */
#include "persons/PersonSingleRecFrm.h"

#include "capture/VideoForm.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "persons/PersonMessages.h"
#include "persons/PhotoFiles.h"
#include "platform/Application.h"
#include "platform/DBGridEh.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using PersonRecords::Photo;

namespace {

constexpr int RowPitch = 22;
// Both the fixed size of the photo labels and the bound that pictures are scaled to, so a large
// photo cannot stretch the window.
constexpr QSize PhotoSize(150, 180);

void reportError(const DatabaseError& error) {
    Dialogs::MessageBox(DatabaseErrorText(error), Application::Title(), Dialogs::MB_ICONERROR);
}

} // namespace

TPersonSingleRecFrm::TPersonSingleRecFrm(PersonRecordModel* records, TDBGridEh* grid, QWidget* parent)
    : QDialog(parent), records_(records), grid_(grid) {
    setObjectName(QStringLiteral("PersonSingleRecFrm"));
    setWindowTitle(QStringLiteral("单记录编辑模式"));
    resize(760, 480);

    Label15 = new QLabel(QStringLiteral("序号："), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setMinimumWidth(60);
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    // The table holds references to the member pointers, so assigning to button in the loop sets
    // nbFirst, nbPrior and so on. Its order is the order on screen.
    const std::pair<QToolButton*&, std::pair<const char*, QString>> moves[] = {
        {nbFirst, {"nbFirst", QStringLiteral("|◀")}},
        {nbPrior, {"nbPrior", QStringLiteral("◀")}},
        {nbNext, {"nbNext", QStringLiteral("▶")}},
        {nbLast, {"nbLast", QStringLiteral("▶|")}},
    };
    for (const auto& [button, look] : moves) {
        button = new QToolButton(DBNavigator1);
        button->setObjectName(QLatin1String(look.first));
        button->setText(look.second);
        button->setAutoRaise(true);
        navigator->addWidget(button);
    }
    // The targets are not range-checked here, because moveTo ignores a row outside the model.
    // Prior on the first record passes -1: pending edits are stored and the record stays.
    connect(nbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { moveTo(currentRow() - 1); });
    connect(nbNext, &QToolButton::clicked, this, [this] { moveTo(currentRow() + 1); });
    connect(nbLast, &QToolButton::clicked, this, [this] { moveTo(records_->rowCount() - 1); });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setMinimumWidth(380);
    buildFieldRows();

    btnAddNew = DialogParts::makeButton(this, "btnAddNew", QStringLiteral("添加记录(&A)"));
    btnExit = DialogParts::makeButton(this, "btnExit", QStringLiteral("退出"));
    connect(btnAddNew, &QPushButton::clicked, this, &TPersonSingleRecFrm::btnAddNewClick);
    // accept() ends in done(), so leaving with this button stores pending edits too.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);

    // buildPhotoBox assigns the label and button members through reference parameters, so it has
    // to run before the connections below use them.
    GroupBox1 = buildPhotoBox("GroupBox1", QStringLiteral("图像1"), Image1, btnModifyPhoto, btnDeletePhoto,
                              XPButton1, "btnModifyPhoto", "btnDeletePhoto", "XPButton1");
    GroupBox2 = buildPhotoBox("GroupBox2", QStringLiteral("图像2"), Image2, btnModifyPhoto1, btnDeletePhoto1,
                              XPButton4, "btnModifyPhoto1", "btnDeletePhoto1", "XPButton4");
    connect(btnModifyPhoto, &QPushButton::clicked, this, [this] { ModifyPhoto(Photo::WPhoto); });
    connect(btnModifyPhoto1, &QPushButton::clicked, this, [this] { ModifyPhoto(Photo::WPhoto1); });
    connect(btnDeletePhoto, &QPushButton::clicked, this, [this] { DeletePhoto(Photo::WPhoto); });
    connect(btnDeletePhoto1, &QPushButton::clicked, this, [this] { DeletePhoto(Photo::WPhoto1); });
    connect(XPButton1, &QPushButton::clicked, this, [this] { CapturePhoto(Photo::WPhoto); });
    connect(XPButton4, &QPushButton::clicked, this, [this] { CapturePhoto(Photo::WPhoto1); });

    auto* top = new QHBoxLayout;
    top->addWidget(Label15);
    top->addWidget(DBText1);
    top->addStretch();
    top->addWidget(DBNavigator1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(ScrollBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAddNew);
    buttons->addWidget(btnExit);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);

    // Follows the grid whoever moves it, including this window's own moveTo and PostEdits.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TPersonSingleRecFrm::LoadRecord);
    // Reloads only when the changed rows include the shown one: a change of rows 3 to 5 matters to
    // row 4 but not to row 6. setData in PostEdits can come through here as well.
    connect(records_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                if (currentRow() >= first.row() && currentRow() <= last.row())
                    LoadRecord();
            });

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
    LoadRecord();
}

// Box i belongs to model column i + 1, a mapping LoadRecord and PostEdits depend on. Places are
// computed, not laid out: column 3 has top = 44, its label at y 58 and its box at y 53. The
// columns are read once, when the window is built.
void TPersonSingleRecFrm::buildFieldRows() {
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("FieldRows"));
    for (int column = 1; column < records_->columnCount(); ++column) {
        const int top = RowPitch * (column - 1);
        auto* label = new QLabel(records_->headerData(column, Qt::Horizontal).toString(), rows);
        label->adjustSize();
        label->move(16, 14 + top);
        auto* edit = new QLineEdit(rows);
        edit->setGeometry(107, 9 + top, 230, 21);
        // Enter stores the box; the program's Enter-as-Tab then moves on to the next one.
        connect(edit, &QLineEdit::returnPressed, this, &TPersonSingleRecFrm::PostEdits);
        fieldLabels.append(label);
        fieldEdits.append(edit);
    }
    // The widget has no layout to report a size, so the scroll area needs this minimum. Ten boxes
    // give 14 + 220 = 234, just below the last box, which ends at 228. setWidget then takes
    // ownership of rows.
    rows->setMinimumSize(345, 14 + RowPitch * int(fieldEdits.size()));
    ScrollBox1->setWidget(rows);
}

// Creates one photo group and hands its label and buttons back through the reference parameters.
// The group box owns them all; the caller connects the buttons.
QGroupBox* TPersonSingleRecFrm::buildPhotoBox(const char* name, const QString& title, QLabel*& image,
                                              QPushButton*& modify, QPushButton*& remove,
                                              QPushButton*& capture, const char* modifyName,
                                              const char* removeName, const char* captureName) {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QLatin1String(name));
    image = new QLabel(box);
    // Wrapping the literal in QLatin1String compares the text; two plain char pointers would
    // compare addresses. A name other than GroupBox1 gives Image2.
    image->setObjectName(name == QLatin1String("GroupBox1") ? QStringLiteral("Image1")
                                                            : QStringLiteral("Image2"));
    image->setFixedSize(PhotoSize);
    image->setAlignment(Qt::AlignCenter);
    image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    modify = DialogParts::makeButton(box, modifyName, QStringLiteral("修改"));
    remove = DialogParts::makeButton(box, removeName, QStringLiteral("删除"));
    capture = DialogParts::makeButton(box, captureName, QStringLiteral("从摄像头捕获图像"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(image);
    layout->addLayout(buttons);
    layout->addWidget(capture);
    layout->addStretch();
    return box;
}

// Returns -1 only for an empty model. When there are records but the grid has no current cell, its
// row of -1 is raised to 0, so the first record counts as current.
int TPersonSingleRecFrm::currentRow() const {
    return records_->rowCount() == 0 ? -1 : std::max(grid_->currentIndex().row(), 0);
}

// PostEdits is tested first on purpose: it stores the edits even when the target is out of range,
// a refused value blocks the move, and it may append a record that the range check must then
// count.
void TPersonSingleRecFrm::moveTo(int row) {
    if (!PostEdits() || row < 0 || row >= records_->rowCount())
        return;
    // Keeps the grid's column while changing the row; without a current cell, column 0 is used.
    const int column = std::max(grid_->currentIndex().column(), 0);
    grid_->setCurrentIndex(records_->index(row, column));
    // Needed when the target is already the current row, since the grid then sends no
    // currentRowChanged.
    LoadRecord();
}

// Overwrites whatever is in the boxes, so text not yet stored is lost; callers that want to keep
// it run PostEdits first. With no record the boxes, the number and the photos are emptied.
void TPersonSingleRecFrm::LoadRecord() {
    holdsRefusedValue_ = false;
    const int row = currentRow();
    DBText1->setText(row < 0 ? QString() : records_->index(row, 0).data().toString());
    for (int i = 0; i < fieldEdits.size(); ++i) {
        fieldEdits[i]->setText(row < 0 ? QString() : records_->index(row, i + 1).data().toString());
        // Text filled in from the model must not count as an edit, or the next PostEdits would
        // write it back.
        fieldEdits[i]->setModified(false);
    }
    showPhotos();
}

// With boxes 0 and 2 edited and the second refused, column 1 is stored, while the text for column
// 3 returns to its box, still marked, with the focus on it, and the result is false.
bool TPersonSingleRecFrm::PostEdits() {
    // Each stored value reloads the boxes, so the edited texts are taken first.
    QList<std::pair<int, QString>> edited;
    for (int i = 0; i < fieldEdits.size(); ++i) {
        if (fieldEdits[i]->isModified())
            edited.append({i, fieldEdits[i]->text()});
    }
    if (edited.isEmpty())
        return true;
    // Typing into an empty database creates the record. Making it current reloads the boxes, which
    // is harmless because the texts are already in edited.
    if (records_->rowCount() == 0) {
        const int added = records_->appendRecord();
        if (added < 0)
            return false;
        grid_->setCurrentIndex(records_->index(added, 0));
    }
    const int row = currentRow();
    QList<std::pair<int, QString>> refused;
    for (const auto& [column, text] : edited) {
        if (!records_->setData(records_->index(row, column + 1), text))
            refused.append({column, text});
    }
    // Shows accepted values as the model now returns them. It has to come before the refused texts
    // are put back, and it also resets holdsRefusedValue_, which is why that is set further down.
    LoadRecord();
    for (const auto& [column, text] : refused) {
        fieldEdits[column]->setText(text);
        // setText clears the mark. Without setting it again the next PostEdits would pass over
        // this box and report success.
        fieldEdits[column]->setModified(true);
    }
    if (refused.isEmpty())
        return true;
    holdsRefusedValue_ = true;
    // Only the first refused box gets the focus; the others keep their text and mark.
    fieldEdits[refused.front().first]->setFocus();
    return false;
}

void TPersonSingleRecFrm::showPhotos() {
    const int row = currentRow();
    for (auto [image, photo] : {std::pair{Image1, Photo::WPhoto}, std::pair{Image2, Photo::WPhoto1}}) {
        // Cleared before anything is read, so with no record, no photo, an unreadable picture or a
        // failed query the frame stays empty instead of showing the previous record's photo.
        image->clear();
        if (row < 0)
            continue;
        QImage picture;
        try {
            picture = PictureLimits::decode(
                PersonRecords::photoBytes(SharedConnection(), records_->autoId(row), photo));
        } catch (const DatabaseError&) {
        }
        // The picture is fitted into the frame with its proportions kept: 600 x 400 becomes 150 x
        // 100. Smaller pictures are enlarged the same way.
        if (!picture.isNull())
            image->setPixmap(
                QPixmap::fromImage(picture.scaled(PhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TPersonSingleRecFrm::btnAddNewClick() {
    if (!PostEdits())
        return;
    Image1->clear();
    Image2->clear();
    const int row = records_->appendRecord();
    // The boxes carry no marks after the PostEdits above, so moveTo has nothing left to store and
    // goes straight to the new row.
    if (row >= 0)
        moveTo(row);
    if (!fieldEdits.isEmpty())
        fieldEdits.front()->setFocus();
}

// Edits are stored before the file is chosen, so a refused value stops the photo change as well.
// No bytes returned means the photo stays as it is.
void TPersonSingleRecFrm::ModifyPhoto(Photo photo) {
    if (records_->rowCount() == 0 || !PostEdits())
        return;
    if (const std::optional<QByteArray> bytes = ChoosePhotoFile())
        storePhoto(photo, *bytes);
}

void TPersonSingleRecFrm::CapturePhoto(Photo photo) {
    if (records_->rowCount() == 0) {
        const int added = records_->appendRecord();
        if (added < 0)
            return;
        grid_->setCurrentIndex(records_->index(added, 0));
    }
    if (!PostEdits())
        return;
    if (const std::optional<QByteArray> bytes = TakeCapturePhoto(this, ProgramFolder::path())) {
        // Lives only inside this block, so the wait cursor covers the storing and not the time the
        // capture window is open.
        const WaitCursor wait;
        storePhoto(photo, *bytes);
    }
}

// Expects a current record, which its three callers make sure of. Photos are not model data, so no
// dataChanged arrives and the display is refreshed here; after an error this shows again what the
// database holds.
void TPersonSingleRecFrm::storePhoto(Photo photo, const QByteArray& bytes) {
    try {
        PersonRecords::setPhoto(SharedConnection(), records_->autoId(currentRow()), photo, bytes);
    } catch (const DatabaseError& error) {
        reportError(error);
    }
    showPhotos();
}

// Pending edits are not stored here; they stay in their boxes, because storePhoto refreshes only
// the pictures.
void TPersonSingleRecFrm::DeletePhoto(Photo photo) {
    if (records_->rowCount() == 0)
        return;
    if (Dialogs::MessageBox(PersonMessages::ConfirmDeletePhoto(), WarningTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    // Empty bytes stand for no photo.
    storePhoto(photo, {});
}

// QDialog sends accept(), reject() and the title bar's close button through here, so this one
// check guards every way out.
void TPersonSingleRecFrm::done(int result) {
    if (PostEdits())
        QDialog::done(result);
}

// After a refusal the first Escape reloads the record, which drops the refused text and resets the
// flag; the second one closes. Edits that were not refused are not dropped by Escape:
// QDialog::reject() leads to done(), which stores them.
void TPersonSingleRecFrm::reject() {
    if (holdsRefusedValue_)
        LoadRecord();
    else
        QDialog::reject();
}
