/*
 * Edits the ImageLst rows of the person database in a grid with a few edit controls below it.
 * links_ holds the rows as last read, plus one unsaved row while a new link is being entered, and
 * a grid row number is also the index into links_. readFields has to run before readLinks, because
 * the grid shows captions looked up from the stored field names. Add and Edit switch to editing; a
 * successful Save or a Cancel ends it, and both then read the table again.
 */
#include "persons/PhotoLstFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int NameSize = 50;
// Counted with the separator that btnSelPathClick adds. DBEdit2 sets no limit of its own, so
// storeLink checks this one.
constexpr int PathSize = 200;

void warn(const QString& text) {
    Dialogs::MessageBox(text, NoticeTitle(), Dialogs::MB_ICONERROR);
}

} // namespace

TPhotoLstFrm::TPhotoLstFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PhotoLstFrm"));
    setWindowTitle(QStringLiteral("数据库外置图像连接设置"));
    resize(640, 420);
    // The grid goes first because the layout and setEditing use it. buildGrid also connects
    // rowChanged, which writes to edit controls that do not exist yet; this works because no cell
    // becomes current before readLinks at the end.
    buildGrid();

    DBEdit1 = named(new QLineEdit(this), "DBEdit1");
    DBEdit1->setMaxLength(NameSize);
    cobFCName = named(new QComboBox(this), "cobFCName");
    DBEdit2 = named(new QLineEdit(this), "DBEdit2");
    DBEdit2->setReadOnly(true);
    btnSelPath = DialogParts::makeButton(this, "btnSelPath", QStringLiteral("..."));
    btnSelPath->setToolTip(QStringLiteral("选择保存图像的文件夹"));
    Label4 =
        named(new QLabel(QStringLiteral("说明：只支持BMP、JPG、GIF和PNG图像格式，\n"
                                        "且按BMP->JPG->JPEG->GIF->PNG的图像格式顺序在图像路径下搜寻图像"),
                         this),
              "Label4");
    auto* edits = new QGridLayout;
    auto* Label1 = named(new QLabel(QStringLiteral("图像名"), this), "Label1");
    auto* Label2 = named(new QLabel(QStringLiteral("图像名字段"), this), "Label2");
    auto* Label3 = named(new QLabel(QStringLiteral("图像路径"), this), "Label3");
    edits->addWidget(Label1, 0, 0);
    edits->addWidget(DBEdit1, 0, 1, 1, 2);
    edits->addWidget(Label2, 1, 0);
    edits->addWidget(cobFCName, 1, 1, 1, 2);
    edits->addWidget(Label3, 2, 0);
    edits->addWidget(DBEdit2, 2, 1);
    edits->addWidget(btnSelPath, 2, 2);
    edits->addWidget(Label4, 3, 0, 1, 3);

    btnAdd = DialogParts::makeButton(this, "btnAdd", QStringLiteral("新增"));
    btnEdit = DialogParts::makeButton(this, "btnEdit", QStringLiteral("编辑"));
    btnSave = DialogParts::makeButton(this, "btnSave", QStringLiteral("保存"));
    btnCancel = DialogParts::makeButton(this, "btnCancel", QStringLiteral("取消"));
    btnDel = DialogParts::makeButton(this, "btnDel", QStringLiteral("删除"));
    btnExit = DialogParts::makeButton(this, "btnExit", QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnAdd, btnEdit, btnSave, btnCancel, btnDel, btnExit})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGMain, 1);
    layout->addLayout(edits);
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &TPhotoLstFrm::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TPhotoLstFrm::btnEditClick);
    connect(btnSelPath, &QPushButton::clicked, this, &TPhotoLstFrm::btnSelPathClick);
    connect(btnSave, &QPushButton::clicked, this, &TPhotoLstFrm::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPhotoLstFrm::btnCancelClick);
    connect(btnDel, &QPushButton::clicked, this, &TPhotoLstFrm::btnDelClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    (new TMultilanguage(this))->SetActive(true);
    // Set after TMultilanguage is activated, so that the headers take the label texts as they
    // stand then.
    DBGMain->setHorizontalHeaderLabels({GetLangStr("AutoIdColumn", QStringLiteral("自动编号")),
                                        Label1->text(), Label2->text(), Label3->text()});
    setEditing(false);
    readFields();
    readLinks(0);
}

void TPhotoLstFrm::buildGrid() {
    DBGMain = named(new QTableWidget(0, 4, this), "DBGMain");
    DBGMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGMain->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGMain->horizontalHeader()->setStretchLastSection(true);
    DBGMain->verticalHeader()->setDefaultSectionSize(20);
    connect(DBGMain, &QTableWidget::currentCellChanged, this, &TPhotoLstFrm::rowChanged);
}

// Fills fields_ and the combo box in step. After a database error both keep what was read up to
// then; with no field at all, Save stops at its check for an empty caption.
void TPhotoLstFrm::readFields() {
    fields_.clear();
    cobFCName->clear();
    try {
        for (const PersonSchema::FieldDefinition& field :
             PersonSchema::readFieldDictionary(SharedConnection())) {
            fields_.append({field.name, field.caption});
            cobFCName->addItem(field.caption);
        }
    } catch (const DatabaseError& error) {
        warn(DatabaseErrorText(error));
    }
}

// Finds the row by AutoId and not by its number, which may have shifted after a save or a delete.
// Callers pass 0 when they have no stored row to return to.
void TPhotoLstFrm::readLinks(qint64 currentAutoId) {
    links_.clear();
    try {
        QSqlQuery query = SharedConnection().exec(
            QStringLiteral("SELECT AutoId, ImgName, ImgFieldName, ImgPath FROM ImageLst ORDER BY AutoId"));
        while (query.next())
            links_.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString()});
    } catch (const DatabaseError& error) {
        warn(DatabaseErrorText(error));
    }
    showLinks();
    int row = 0;
    for (int i = 0; i < links_.size(); ++i) {
        if (links_[i].autoId == currentAutoId)
            row = i;
    }
    // Row -1 clears the current cell when there are no links.
    DBGMain->setCurrentCell(links_.isEmpty() ? -1 : row, 1);
    // Called directly because the grid reports a change only when the current cell moves. After a
    // save the cell often stays where it was, yet the controls must show the values just read.
    rowChanged();
}

void TPhotoLstFrm::showLinks() {
    // Changing the row count can move the current cell, and rowChanged would then run while the
    // grid is only partly filled.
    const QSignalBlocker blocker(DBGMain);
    DBGMain->setRowCount(int(links_.size()));
    for (int row = 0; row < links_.size(); ++row) {
        const Link& link = links_[row];
        const QStringList cells = {link.autoId ? QString::number(link.autoId) : QString(), link.name,
                                   captionOf(link.fieldName), link.path};
        for (int column = 0; column < cells.size(); ++column)
            DBGMain->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

// Ignores case. A field name that the dictionary does not have gives an empty caption, so its link
// shows a blank cell and can still be edited.
QString TPhotoLstFrm::captionOf(const QString& fieldName) const {
    for (const Field& field : fields_) {
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.caption;
    }
    return {};
}

// Gives -1 both for no current row and for one beyond links_, so callers need a single test before
// they index links_.
int TPhotoLstFrm::currentRow() const {
    const int row = DBGMain->currentRow();
    return row >= 0 && row < links_.size() ? row : -1;
}

void TPhotoLstFrm::rowChanged() {
    const int row = currentRow();
    // Without a current row a default Link empties the controls.
    const Link link = row < 0 ? Link() : links_[row];
    DBEdit1->setText(link.name);
    DBEdit2->setText(link.path);
    // A caption that is not in the list gives index -1, which leaves the combo box without a
    // selection.
    cobFCName->setCurrentIndex(cobFCName->findText(captionOf(link.fieldName), Qt::MatchFixedString));
}

// The grid is disabled during editing so that the user cannot move to another row: Save and Cancel
// ask currentRow which link is being edited. btnExit is not touched here and works in both states.
void TPhotoLstFrm::setEditing(bool editing) {
    editing_ = editing;
    DBEdit1->setReadOnly(!editing);
    const QString background = editing ? QStringLiteral("white") : QStringLiteral("#C0C0C0");
    for (QWidget* edit : std::initializer_list<QWidget*>{DBEdit1, cobFCName})
        edit->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    cobFCName->setEnabled(editing);
    btnSelPath->setEnabled(editing);
    for (QWidget* browse : std::initializer_list<QWidget*>{DBGMain, btnAdd, btnEdit, btnDel})
        browse->setEnabled(!editing);
    btnSave->setEnabled(editing);
    btnCancel->setEnabled(editing);
}

void TPhotoLstFrm::btnAddClick() {
    Link link;
    // The number comes from the count before the append: with two links in the list the new one
    // gets 5.
    link.name = GetLangStr("NewPictureName", QStringLiteral("图像")) + QString::number(links_.size() + 3);
    links_.append(link);
    // Makes storeLink insert a row. Until then the new link exists only in links_, with AutoId 0.
    adding_ = true;
    showLinks();
    DBGMain->setCurrentCell(int(links_.size()) - 1, 1);
    rowChanged();
    setEditing(true);
    DBEdit1->setFocus();
}

void TPhotoLstFrm::btnEditClick() {
    if (currentRow() < 0)
        return;
    adding_ = false;
    setEditing(true);
}

void TPhotoLstFrm::btnSelPathClick() {
    const QString folder = Dialogs::SelectFolder(
        GetLangStr("PicLinkChooseFolder", QStringLiteral("请选择图像存放的文件夹")), DBEdit2->text());
    // An empty result keeps the earlier path. A chosen folder goes only into the edit control, so
    // Cancel can still drop it.
    if (!folder.isEmpty())
        DBEdit2->setText(AddBackslash(folder));
}

void TPhotoLstFrm::btnSaveClick() {
    const int row = currentRow();
    if (row < 0)
        return;
    // Works on a copy. If a check or the database refuses the values, links_ is unchanged and the
    // dialog stays in editing with the entries in place.
    Link link = links_[row];
    link.name = DBEdit1->text();
    link.path = DBEdit2->text();
    const QString caption = cobFCName->currentText();
    if (link.name.isEmpty() || link.path.isEmpty() || caption.isEmpty()) {
        warn(GetLangStr("PicLinkFillIn", QStringLiteral("请填写内容！")));
        return;
    }
    // The combo box shows captions but the table stores field names, so the caption is turned back
    // into its field here.
    const auto field = std::find_if(fields_.cbegin(), fields_.cend(), [&](const Field& f) {
        return f.caption.compare(caption, Qt::CaseInsensitive) == 0;
    });
    if (field == fields_.cend()) {
        warn(GetLangStr("PicLinkChooseField", QStringLiteral("请选择图像名字段！")));
        return;
    }
    link.fieldName = field->name;
    try {
        link.autoId = storeLink(link);
    } catch (const DatabaseError&) {
        warn(GetLangStr("PicLinkSaveErr", QStringLiteral("保存出错！")));
        return;
    }
    setEditing(false);
    // Cleared only after storeLink, which chooses between INSERT and UPDATE by this flag.
    adding_ = false;
    readLinks(link.autoId);
}

// The returned AutoId lets readLinks select the saved row, also when it is new. A path that is too
// long is thrown as a DatabaseError, so btnSaveClick treats it like a failed statement: 200
// characters pass, 201 do not.
qint64 TPhotoLstFrm::storeLink(const Link& link) {
    if (link.path.size() > PathSize)
        throw DatabaseError("The picture folder is too long");
    PersonConnection& connection = SharedConnection();
    if (adding_)
        return connection
            .exec(QStringLiteral("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES (?, ?, ?)"),
                  {link.name, link.fieldName, link.path})
            .lastInsertId()
            .toLongLong();
    connection.exec(
        QStringLiteral("UPDATE ImageLst SET ImgName = ?, ImgFieldName = ?, ImgPath = ? WHERE AutoId = ?"),
        {link.name, link.fieldName, link.path, link.autoId});
    return link.autoId;
}

void TPhotoLstFrm::btnCancelClick() {
    const int row = currentRow();
    // A new row has AutoId 0, so reading again drops it and selects the first row. An edited row
    // is selected again with its stored values.
    const qint64 autoId = row < 0 ? 0 : links_[row].autoId;
    setEditing(false);
    adding_ = false;
    readLinks(autoId);
}

void TPhotoLstFrm::btnDelClick() {
    const int row = currentRow();
    if (row < 0 || Dialogs::MessageBox(
                       GetLangStr("PicLinkConfirmDelete", QStringLiteral("确认删除图像记录吗？")),
                       NoticeTitle(), int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    try {
        SharedConnection().exec(QStringLiteral("DELETE FROM ImageLst WHERE AutoId = ?"),
                                {links_[row].autoId});
    } catch (const DatabaseError& error) {
        warn(DatabaseErrorText(error));
    }
    // links_ still holds the list from before the delete, so the row below is at row + 1. With
    // AutoIds 3, 5 and 8, deleting 5 selects 8, while deleting 8 passes 0 and selects the first
    // row.
    readLinks(row + 1 < links_.size() ? links_[row + 1].autoId : 0);
}
