/*
 * Runs a dialog in which several new person records are entered in a grid, given up to two photos
 * each and saved together. Showing the window runs FormShow, which checks the file named in
 * lbDBName, makes it the current database and rebuilds the grid's fields only when the path
 * differs from the last prepared one. QryMain holds the records and their photo bytes, while the
 * two image boxes merely display those of the current row. Photo commands write through storePhoto
 * into the model, and those reached by menu or double click take their target from menuTarget_.
 * btnOKClick saves through the shared connection and accepts the dialog only on success.
 */
#include "persons/InDataQuickFrm.h"

#include "capture/VideoForm.h"
#include "designer/DatabaseSwitch.h"
#include "designer/ImageCommands.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/QuickEntryModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonMessages.h"
#include "persons/PhotoFiles.h"
#include "platform/Application.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Hints.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/ProgramFolder.h"
#include "platform/StdControls.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Dialogs;
using PersonRecords::Photo;

// The constructor does not set this pointer, so the code that creates the program-wide window has
// to assign it.
TInDataQuickFrm* InDataQuickFrm = nullptr;

// The program folder is looked up at each call, not when this static is initialised.
std::function<std::optional<QByteArray>(QWidget*)> TInDataQuickFrm::CapturePhoto = [](QWidget* parent) {
    return TakeCapturePhoto(parent, ProgramFolder::path());
};

namespace {

constexpr QSize PhotoSize(120, 150);
// Opens a photo box's commands on a double click.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    // Returning true consumes the double click, so the watched widget does not handle it as well.
    // Other events go on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

TInDataQuickFrm::TInDataQuickFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InDataQuickFrm"));
    setWindowTitle(QStringLiteral("快速输入数据并制作证卡"));
    resize(900, 560);

    Label1 = named(new QLabel(QStringLiteral("数据库："), this), "Label1");
    lbDBName = named(new QLabel(this), "lbDBName");
    btnPaste = named(new QPushButton(QStringLiteral("粘贴"), this), "btnPaste");
    Hints::setHint(btnPaste, QStringLiteral("粘贴提示：\n1、Excel表中选择需要复制的单元格内容；\n"
                                            "2、选择中下表中某一个开始单元格；\n3、点击“粘贴”按钮。"));
    Label2 = named(new QLabel(QStringLiteral("说明：可以从Excel、数据库等处复制粘贴数据"), this), "Label2");

    QryMain = new TQuickEntryModel(this);
    QryMain->setObjectName(QStringLiteral("QryMain"));
    DBGMain = named(new TDBGridEh(this), "DBGMain");
    DBGMain->setModel(QryMain);
    DBGMain->setRowHeight(18);
    DBGMain->setTitleButtons(false); // the records keep the order they were entered in

    // The photo buttons touch PopMenu and MDealImg only when clicked, so the groups can be built
    // before the menu.
    GroupBox1 = makePhotoGroup(QStringLiteral("GroupBox1"), QStringLiteral("图像1"), Photo::WPhoto);
    GroupBox2 = makePhotoGroup(QStringLiteral("GroupBox2"), QStringLiteral("图像2"), Photo::WPhoto1);

    PopMenu = named(new QMenu(this), "PopMenu");
    MFromConnox = named(PopMenu->addAction(QStringLiteral("数码相机/摄像头")), "MFromConnox");
    PopMenu->addSeparator();
    MFromEos = named(PopMenu->addAction(QStringLiteral("单反相机")), "MFromEos");
    MFromEos->setEnabled(false);
    PopMenu->addSeparator();
    MDealImg = named(PopMenu->addAction(QStringLiteral("图像处理")), "MDealImg");
    connect(MFromConnox, &QAction::triggered, this, &TInDataQuickFrm::MFromConnoxClick);
    connect(MDealImg, &QAction::triggered, this, &TInDataQuickFrm::MDealImgClick);

    btnOK = named(new QPushButton(QStringLiteral("保存并打印"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
    btnDel = named(new QPushButton(QStringLiteral("删除记录"), this), "btnDel");
    btnDelAll = named(new QPushButton(QStringLiteral("清空记录"), this), "btnDelAll");
    ckSetParam = named(new QCheckBox(QStringLiteral("打印前设置参数"), this), "ckSetParam");
    (new TMultilanguage(this))->SetActive(true);
    // Push buttons in a QDialog are auto-default, so Enter pressed while typing records could
    // trigger one of them. Switching this off keeps Enter from pasting, saving or deleting.
    for (QPushButton* button : {btnPaste, btnOK, btnCancel, btnDel, btnDelAll})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(lbDBName, 1);
    auto* pasteRow = new QHBoxLayout;
    pasteRow->addWidget(btnPaste);
    pasteRow->addWidget(Label2, 1);
    auto* photos = new QVBoxLayout;
    photos->addWidget(GroupBox1);
    photos->addWidget(GroupBox2);
    photos->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGMain, 1);
    middle->addLayout(photos);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnDel);
    bottom->addWidget(btnDelAll);
    bottom->addStretch();
    bottom->addWidget(ckSetParam);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(pasteRow);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    connect(btnPaste, &QPushButton::clicked, this, &TInDataQuickFrm::btnPasteClick);
    connect(btnOK, &QPushButton::clicked, this, &TInDataQuickFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDel, &QPushButton::clicked, this, &TInDataQuickFrm::btnDelClick);
    connect(btnDelAll, &QPushButton::clicked, this, &TInDataQuickFrm::btnDelAllClick);
    // The selection model comes with the model, so this connection has to follow setModel. Setting
    // another model on the grid later would leave it tied to the old selection.
    connect(DBGMain->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TInDataQuickFrm::ShowPhotos);
    // After a reset or a removal the same row number can stand for another record, or for none,
    // without a reported row change. The photos are therefore refreshed on these signals too.
    connect(QryMain, &QAbstractItemModel::modelReset, this, &TInDataQuickFrm::ShowPhotos);
    connect(QryMain, &QAbstractItemModel::rowsRemoved, this, &TInDataQuickFrm::ShowPhotos);
    connect(QryMain, &TQuickEntryModel::refused, this,
            [](const QString& message) { MessageBox(message, WarningTitle(), MB_ICONERROR); });
}

// Clears the global pointer only if it refers to this window, so destroying a second instance
// leaves the program-wide one reachable.
TInDataQuickFrm::~TInDataQuickFrm() {
    if (InDataQuickFrm == this)
        InDataQuickFrm = nullptr;
}

// Builds one photo's box and three buttons, and stores them in the members for image 1 or image 2.
// The lambdas capture the photo by value, so one set of handlers serves both groups.
QGroupBox* TInDataQuickFrm::makePhotoGroup(const QString& name, const QString& title, Photo photo) {
    const bool first = photo == Photo::WPhoto;
    auto* group = new QGroupBox(title, this);
    group->setObjectName(name);
    auto* holder = new QWidget(group);
    holder->setFixedSize(PhotoSize);
    TImage* image = new TImage(this);
    image->setObjectName(first ? QStringLiteral("Image1") : QStringLiteral("Image2"));
    image->SetParent(holder);
    image->SetBounds(0, 0, PhotoSize.width(), PhotoSize.height());
    image->SetProportional(true);
    image->SetStretch(true);
    image->SetCenter(true);
    Hints::setHint(image, GetLangStr("DoubleClickToCapture", QStringLiteral("双击摄像")));
    // The filter is a child of the image and goes away with it. The target is set before the
    // capture because MFromConnoxClick stores into whichever photo menuTarget_ names.
    image->installEventFilter(new DoubleClickFilter(image, [this, photo] {
        menuTarget_ = photo;
        MFromConnoxClick();
    }));
    (first ? Image1 : Image2) = image;

    auto makeButton = [group](const char* objectName, const QString& text) {
        auto* button = named(new QToolButton(group), objectName);
        button->setText(text);
        button->setAutoRaise(true);
        return button;
    };
    QToolButton* modify = makeButton(first ? "btnModifyPhoto" : "btnModifyPhoto1", QStringLiteral("修改"));
    QToolButton* remove = makeButton(first ? "btnDeletePhoto" : "btnDeletePhoto1", QStringLiteral("删除"));
    QToolButton* change = makeButton(first ? "btnChangePhoto" : "btnChangePhoto1", QStringLiteral("相片"));
    (first ? btnModifyPhoto : btnModifyPhoto1) = modify;
    (first ? btnDeletePhoto : btnDeletePhoto1) = remove;
    (first ? btnChangePhoto : btnChangePhoto1) = change;
    connect(modify, &QToolButton::clicked, this, [this, photo] { ModifyPhoto(photo); });
    connect(remove, &QToolButton::clicked, this, [this, photo] { DeletePhoto(photo); });
    connect(change, &QToolButton::clicked, this, [this, photo] { ChangePhoto(photo); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    buttons->addWidget(change);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(holder, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    return group;
}

void TInDataQuickFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is still being shown at this point, so closing it is put off until control is
    // back in the event loop.
    if (!FormShow())
        QTimer::singleShot(0, this, &QDialog::reject);
    DBGMain->setFocus(); // typing starts in the current cell
}

bool TInDataQuickFrm::FormShow() {
    const QString path = lbDBName->text();
    if (!QFileInfo(path).isFile()) {
        MessageBox(GetLangStr("QuickFileMissing", QStringLiteral("文件不存在!")), WarningTitle(),
                   MB_ICONERROR);
        return false;
    }
    // Both the recorded path and the connection's own path must match; if either differs, the
    // switch is made. A failed switch also returns false, and the window closes.
    if ((CurrentDBPath != path || SharedConnection().path() != path) && !DatabaseSwitch::switchTo(path))
        return false;
    // Returning here keeps records typed earlier for this database, since the setFields calls
    // below are skipped.
    if (path == preparedPath_)
        return true;
    // The path is forgotten before preparing, so a failure leaves it empty and the next showing
    // tries again instead of taking the early return. The window then stays open with a model that
    // has no fields.
    preparedPath_.clear();
    QryMain->setFields({}, {});
    if (prepare(path))
        preparedPath_ = path;
    ShowPhotos();
    return true;
}

// Fills the model and the grid from the current shared connection, so the switch to the path must
// already have happened. A DatabaseError is reported here and turned into false.
bool TInDataQuickFrm::prepare(const QString& path) {
    const WaitCursor wait;
    try {
        QStringList shown;
        QList<TColumnEh> columns;
        // Field names and column widths are gathered in one loop, so the grid's columns keep the
        // same order as the model's shown fields.
        for (const PersonRecords::ShownField& field : PersonRecords::shownFields(SharedConnection())) {
            shown.append(field.name);
            columns.append({field.width, {}, false});
        }
        QryMain->setFields(BuildPersonFields(path), shown);
        DBGMain->setColumns(columns);
        SetCurrentRow(0);
        return true;
    } catch (const DatabaseError& error) {
        MessageBox(DatabaseErrorText(error), WarningTitle(), MB_ICONERROR);
        return false;
    }
}

// Reads the number of row 0, so it is meaningful only after a successful save. With no records it
// gives 0.
qint64 TInDataQuickFrm::FirstSavedAutoId() const {
    return QryMain->recordCount() > 0 ? QryMain->autoId(0) : 0;
}

// Without a valid current index the result is the record count, which is the empty row's number:
// three records fill rows 0 to 2, so the answer is 3.
int TInDataQuickFrm::CurrentRow() const {
    const QModelIndex current = DBGMain->currentIndex();
    return current.isValid() ? current.row() : QryMain->recordCount();
}

// Keeps the current column; an invalid index reports column -1, which becomes 0. ShowPhotos is
// called directly because setting the row that is already current emits no row change, though its
// photo may be new.
void TInDataQuickFrm::SetCurrentRow(int row) {
    DBGMain->setCurrentIndex(QryMain->index(row, std::max(DBGMain->currentIndex().column(), 0)));
    ShowPhotos();
}

TImage* TInDataQuickFrm::photoBox(Photo photo) const {
    return photo == Photo::WPhoto ? Image1 : Image2;
}

void TInDataQuickFrm::ShowPhotos() {
    const int row = CurrentRow();
    for (Photo photo : {Photo::WPhoto, Photo::WPhoto1}) {
        TImage* box = photoBox(photo);
        LoadStreamIntoPicture(QryMain->photo(row, photo), *box->Picture(), PictureLoadFailure::ClearFirst);
        // The picture is loaded in place through its pointer, so the box is asked to repaint.
        box->update();
    }
}

void TInDataQuickFrm::storePhoto(Photo photo, const QByteArray& bytes) {
    // The row is read before the model changes, so the cursor returns to it even if storing the
    // photo moves the current cell. SetCurrentRow then also refreshes the boxes.
    const int row = CurrentRow();
    QryMain->setPhoto(row, photo, bytes);
    SetCurrentRow(row);
}

void TInDataQuickFrm::ModifyPhoto(Photo photo) {
    if (const std::optional<QByteArray> bytes = ChoosePhotoFile())
        storePhoto(photo, *bytes);
}

void TInDataQuickFrm::DeletePhoto(Photo photo) {
    // The empty row below the records has no photo to delete, so the question is not asked there.
    if (QryMain->recordCount() == 0 || QryMain->isNewRow(CurrentRow()))
        return;
    if (MessageBox(PersonMessages::ConfirmDeletePhoto(), WarningTitle(), int(MB_YESNO) | MB_ICONQUESTION) !=
        IDYES)
        return;
    // Empty bytes stand for no photo.
    storePhoto(photo, {});
}

// The menu is shared by both photos and popup returns before a choice is made, so the target is
// kept in a member for the action that follows. Image editing is enabled only when the box holds a
// picture with a width.
void TInDataQuickFrm::ChangePhoto(Photo photo) {
    menuTarget_ = photo;
    MDealImg->setEnabled(photoBox(photo)->Picture()->Width() > 0);
    QToolButton* button = photo == Photo::WPhoto ? btnChangePhoto : btnChangePhoto1;
    PopMenu->popup(button->mapToGlobal(QPoint()));
}

void TInDataQuickFrm::MFromConnoxClick() {
    if (const std::optional<QByteArray> bytes = CapturePhoto(this))
        storePhoto(menuTarget_, *bytes);
}

void TInDataQuickFrm::MDealImgClick() {
    // Editing starts from the bytes stored in the model, not from the scaled picture on screen.
    // Without a result the stored photo stays unchanged.
    const QByteArray photo = QryMain->photo(CurrentRow(), menuTarget_);
    if (const std::optional<QByteArray> edited = ImageCommands::EditPhoto(photo, this))
        storePhoto(menuTarget_, *edited);
}

void TInDataQuickFrm::btnPasteClick() {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    // A clipboard holding only an image or an empty text is refused before the grid is touched.
    if (!clipboard || !clipboard->hasText() || clipboard->text().isEmpty()) {
        MessageBox(GetLangStr("QuickPasteWrong", QStringLiteral("请选复制正确的内容！")), NoticeTitle(),
                   MB_ICONERROR);
        return;
    }
    DBGMain->setFocus();
    DBGMain->pasteFromClipboard();
}

void TInDataQuickFrm::btnDelClick() {
    const int row = CurrentRow();
    if (QryMain->recordCount() == 0 || QryMain->isNewRow(row))
        return;
    if (MessageBox(GetLangStr("QuickDeleteRecord", QStringLiteral("确认删除记录吗？")), InformationTitle(),
                   int(MB_YESNO) | MB_ICONQUESTION) != IDYES)
        return;
    QryMain->deleteRecord(row);
    // The record that moved up becomes current. Of three records, deleting row 0 stays on row 0,
    // while deleting row 2 leaves two records and min(2, 2) selects the empty row.
    SetCurrentRow(std::min(row, QryMain->recordCount()));
}

void TInDataQuickFrm::btnDelAllClick() {
    if (MessageBox(GetLangStr("QuickDeleteAll", QStringLiteral("确认删除当前所有记录吗？")),
                   InformationTitle(), int(MB_YESNO) | MB_ICONQUESTION) != IDYES)
        return;
    QryMain->deleteAll();
    SetCurrentRow(0);
}

void TInDataQuickFrm::btnOKClick() {
    DBGMain->setFocus(); // an open cell editor hands its text over first
    TQuickEntryModel::SaveResult result;
    {
        // The inner block ends the wait cursor before any message box opens.
        const WaitCursor wait;
        result = QryMain->save(SharedConnection());
    }
    // Each result other than Saved shows its message and returns with the dialog open, so the user
    // can correct the entries and press the button again.
    switch (result) {
    case TQuickEntryModel::SaveResult::Empty:
        MessageBox(GetLangStr("QuickNoData", QStringLiteral("无数据！")), NoticeTitle(), MB_ICONERROR);
        return;
    case TQuickEntryModel::SaveResult::Failed:
        MessageBox(GetLangStr("QuickSaveFailed", QStringLiteral("保存失败！")) + "\n" + QryMain->error(),
                   NoticeTitle(), MB_ICONERROR);
        return;
    case TQuickEntryModel::SaveResult::NumberingFailed:
        MessageBox(GetLangStr("QuickNumberingFailed", QStringLiteral("保存失败--编号！")) + "\n" +
                       QryMain->error(),
                   NoticeTitle(), MB_ICONERROR);
        return;
    // The model is not emptied here, because FirstSavedAutoId reads its first row after the dialog
    // has been accepted.
    case TQuickEntryModel::SaveResult::Saved:
        SetCurrentRow(0);
        accept();
        return;
    }
}

// Calling this without a window is harmless, as deleting a null pointer does nothing. Pointers to
// the window or its widgets held elsewhere become invalid.
void FreeInDataQuickFrm() {
    delete InDataQuickFrm;
    InDataQuickFrm = nullptr;
}
