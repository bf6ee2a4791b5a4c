/*
 * Shows the person fields as rows of a tree widget and lets the user rename, reorder, hide, add
 * and delete them. The widget itself is the working copy: loadFields fills it, the buttons and
 * TCardFieldsEditFrm change its items, and rows turns it back into definitions. lstOldFields keeps
 * the field names as loaded, and btnSaveClick hands both to FieldDefinitions::save. Leaving by
 * btnExit drops the changes.
 */
#include "persons/CardFieldsFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persons/CardFieldsEditFrm.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TCardFieldsFrm::TCardFieldsFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CardFieldsFrm"));
    setWindowTitle(QStringLiteral("字段属性设置"));
    resize(560, 420);

    lvFields = new QTreeWidget(this);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setHeaderLabels(
        {QStringLiteral("隐藏"), QStringLiteral("字段名称"), QStringLiteral(" "), QStringLiteral("宽度")});
    lvFields->headerItem()->setTextAlignment(WidthColumn, Qt::AlignCenter);
    lvFields->setColumnWidth(HiddenColumn, 40);
    lvFields->setColumnWidth(NameColumn, 150);
    // Hidden from the user but still in use: it carries the database field name, which rows and
    // TCardFieldsEditFrm read back. An empty text there means a new field.
    lvFields->setColumnHidden(FieldColumn, true);
    lvFields->setColumnWidth(WidthColumn, 55);
    lvFields->setRootIsDecorated(false);
    lvFields->setAllColumnsShowFocus(true);
    // Names are not edited in the cell, so a change goes through TCardFieldsEditFrm, which trims
    // the name and refuses an empty one.
    lvFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFields->setSelectionMode(QAbstractItemView::SingleSelection);

    btnPrev = DialogParts::makeButton(this, "btnPrev", QStringLiteral("上移字段"));
    btnNext = DialogParts::makeButton(this, "btnNext", QStringLiteral("下移字段"));
    btnAddNew = DialogParts::makeButton(this, "btnAddNew", QStringLiteral("增加字段"));
    btnEdit = DialogParts::makeButton(this, "btnEdit", QStringLiteral("修改字段"));
    btnDelete = DialogParts::makeButton(this, "btnDelete", QStringLiteral("删除字段"));
    btnExit = DialogParts::makeButton(this, "btnExit", QStringLiteral("退出(&X)"));
    btnSave = DialogParts::makeButton(this, "btnSave", QStringLiteral("保存(&S)"));

    GroupBox1 = new QGroupBox(QStringLiteral("操作说明"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* notes = new QVBoxLayout(GroupBox1);
    const std::pair<const char*, QString> texts[] = {
        {"Label1", QStringLiteral("隐藏：某字段是否在数据库列表显示！")},
        {"Label2", QStringLiteral("字段的排列顺序即为显示时的字段顺序。")},
        {"Label3", QStringLiteral("宽度：字段所能能保存的最大字符数。")},
    };
    for (const auto& [name, text] : texts) {
        auto* label = new QLabel(text, GroupBox1);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        notes->addWidget(label);
    }

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnPrev, btnNext, btnAddNew, btnEdit, btnDelete})
        buttons->addWidget(button);
    buttons->addWidget(GroupBox1);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lvFields, 1);
    layout->addLayout(buttons);

    connect(btnPrev, &QPushButton::clicked, this, &TCardFieldsFrm::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TCardFieldsFrm::btnNextClick);
    connect(btnAddNew, &QPushButton::clicked, this, &TCardFieldsFrm::btnAddNewClick);
    connect(btnEdit, &QPushButton::clicked, this, &TCardFieldsFrm::btnEditClick);
    // The signal's item and column are dropped; btnEditClick works on the current item, which the
    // double click has just set.
    connect(lvFields, &QTreeWidget::itemDoubleClicked, this, &TCardFieldsFrm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TCardFieldsFrm::btnDeleteClick);
    connect(btnSave, &QPushButton::clicked, this, &TCardFieldsFrm::btnSaveClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
    // Needs lvFields to exist, so it comes after the widgets are built.
    loadFields();
}

// The item is created without a parent. The caller must add it to lvFields, which then owns it.
QTreeWidgetItem* TCardFieldsFrm::makeRow(const FieldDefinitions::Row& row) {
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(HiddenColumn, row.hidden ? Qt::Checked : Qt::Unchecked);
    item->setText(NameColumn, row.caption);
    item->setText(FieldColumn, row.name);
    // A size of zero or less is shown as 50, and rows will return that 50; a size of 20 stays
    // "20".
    item->setText(WidthColumn, QString::number(row.size > 0 ? row.size : 50));
    item->setTextAlignment(WidthColumn, Qt::AlignCenter);
    return item;
}

// Clears the list and the old names together, so that both describe the same load. Later edits
// leave lstOldFields alone.
void TCardFieldsFrm::loadFields() {
    lvFields->clear();
    lstOldFields.clear();
    for (const FieldDefinitions::Row& row : FieldDefinitions::load(SharedConnection())) {
        lvFields->addTopLevelItem(makeRow(row));
        lstOldFields.append(row.name);
    }
}

// The order of the result is the order on screen. A new field comes out with an empty field name,
// for example {"电话", "", 30, false} for a visible one of width 30.
QList<FieldDefinitions::Row> TCardFieldsFrm::rows() const {
    QList<FieldDefinitions::Row> result;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvFields->topLevelItem(i);
        result.append({item->text(NameColumn), item->text(FieldColumn), item->text(WidthColumn).toInt(),
                       item->checkState(HiddenColumn) == Qt::Checked});
    }
    return result;
}

// Compares the captions the user sees, not the database field names in the hidden column.
bool TCardFieldsFrm::hasName(const QString& name) const {
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i) {
        if (lvFields->topLevelItem(i)->text(NameColumn).toUpper() == name.toUpper())
            return true;
    }
    return false;
}

void TCardFieldsFrm::addRow(const QString& name, int size) {
    // The empty field name marks the row as new, which also keeps its length editable until it is
    // saved.
    QTreeWidgetItem* item = makeRow({name, QString(), size, false});
    lvFields->addTopLevelItem(item);
    lvFields->setCurrentItem(item);
}

void TCardFieldsFrm::moveSelected(int step) {
    QTreeWidgetItem* item = lvFields->currentItem();
    // An item can be current without being selected, so both are checked; the edit and delete
    // buttons do the same.
    if (!item || !item->isSelected())
        return;
    const int from = lvFields->indexOfTopLevelItem(item);
    const int to = from + step;
    // Stops at the ends: with 4 rows, moving row 3 down gives 4 and nothing happens.
    if (to < 0 || to >= lvFields->topLevelItemCount())
        return;
    // Taking the item out does not delete it. The target still fits afterwards: in A, B, C, moving
    // B down takes it from 1, leaving A, C, and inserting at 2 gives A, C, B.
    lvFields->takeTopLevelItem(from);
    lvFields->insertTopLevelItem(to, item);
    // Removing the item lost its selection; restoring it lets repeated clicks keep moving the same
    // row.
    lvFields->setCurrentItem(item);
}

void TCardFieldsFrm::btnPrevClick() {
    moveSelected(-1);
}

void TCardFieldsFrm::btnNextClick() {
    moveSelected(1);
}

void TCardFieldsFrm::btnAddNewClick() {
    TCardFieldsEditFrm edit(this, nullptr, this);
    // The result is not needed, since the dialog has added its row through addRow by the time it
    // is accepted.
    Dialogs::ShowModal(&edit);
}

void TCardFieldsFrm::btnEditClick() {
    QTreeWidgetItem* item = lvFields->currentItem();
    if (!item || !item->isSelected())
        return;
    TCardFieldsEditFrm edit(this, item, this);
    Dialogs::ShowModal(&edit);
}

void TCardFieldsFrm::btnDeleteClick() {
    QTreeWidgetItem* item = lvFields->currentItem();
    // Deleting the item also removes it from the tree. Its name stays in lstOldFields, so save
    // receives an old field that no row has any more.
    if (item && item->isSelected())
        delete item;
}

void TCardFieldsFrm::btnSaveClick() {
    if (lvFields->topLevelItemCount() == 0) {
        Dialogs::MessageBox(GetLangStr(QStringLiteral("NoFields"), QStringLiteral("字段数量不能为零！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    try {
        // Declared inside the try block, so it is destroyed before the handler shows its message.
        const WaitCursor wait;
        FieldDefinitions::save(SharedConnection(), rows(), lstOldFields);
    } catch (const DatabaseError& error) {
        // Nothing was changed; the list stays as the user left it.
        Dialogs::MessageBox(GetLangStr("FieldsSaveFailed", QStringLiteral("字段设置保存失败")) + "\n" +
                                DatabaseErrorText(error),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    // Reached after save has returned without an error, so an accepted dialog means the list was
    // stored.
    accept();
}
