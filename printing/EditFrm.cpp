/*
 * Lets the user edit one card position of the free layout, with changes going straight to the live
 * panel and its elements. Choosing a position runs RGCardNoClick, which copies the panel's
 * geometry into the boxes and rebuilds the element list; choosing a row then sets up the photo box
 * or the value box for its element. Handlers look up the panel and the element anew from the
 * chosen position and the current row instead of keeping pointers. Ready blocks the box and row
 * handlers during a refill. Loading a person record walks the same rows and reuses the typed-value
 * path.
 */
#include "printing/EditFrm.h"

#include "designer/MainImages.h"
#include "designer/PropertyDialogRegistry.h"
#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WaitCursor.h"
#include "printing/PrintFreeChageStyleFrm.h"
#include "printing/PrintFreeFrm.h"
#include "printing/RecordCards.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

TEditFrm* EditFrm = nullptr;

namespace {

constexpr double PixelsPerMillimetre = 3.78;
// The position choice scrolls beyond this height, so that many positions leave the rest
// of the editor on the screen.
constexpr int MostPositionRowsHeight = 160;

// The name and hint columns are hidden and serve as data: SelectedElement finds the element by the
// name, and loadInto reads the binding key from the hint. The order must match the header labels
// and the texts given to each item in fillList.
enum Column { ValueColumn, KindColumn, NameColumn, HintColumn };

// An element's row: what it shows, its kind, and whether it takes a typed value.
struct RowKind {
    QString value;
    QString kind;
    // The binding key that loadInto reads; a row with an empty one is skipped when a record is
    // loaded.
    QString hint;
    // Decides both whether the value box is enabled and whether ApplyValue writes to the element.
    bool typed = false;
    QString iconClass; // the element class whose palette image marks the kind
};

bool isStamp(const TGraphicControl& element) {
    const TElementKind* kind = ElementKinds::Of(element);
    return kind && kind->IsStamp(element);
}

// The row of an element as its kind gives it; none for kinds without one (multi-line
// labels). A stamp is a picture element of its own kind.
std::optional<RowKind> rowKindOf(const TGraphicControl& element) {
    const TElementKind* kind = ElementKinds::Of(element);
    if (!kind || !kind->freeLayoutRow)
        return std::nullopt;
    const TFreeLayoutRow& row = *kind->freeLayoutRow;
    const QString iconClass = row.iconClass.isEmpty() ? kind->className : row.iconClass;
    // Stamps are handled before the general case and get an empty hint, so loadInto passes over
    // their rows.
    if (kind->IsStamp(element))
        return RowKind{{}, QStringLiteral("图章"), {}, false, iconClass};
    // A fixed key of the kind takes the place of the element's own hint in the row; the element
    // itself is not changed.
    return RowKind{row.showsText ? kind->ValueText(element) : QString(),
                   GetLangStr(row.kindKey, row.kindText), row.fixedKey.value_or(element.Hint()), row.typed,
                   iconClass};
}

// The picture of an element that shows one of its own, for the photo box; null for others.
const TElementPicture* pictureOf(const TGraphicControl& element) {
    const TElementKind* kind = ElementKinds::Of(element);
    // The pointer leads into the kind's own description, not to a copy, so it is valid only as
    // long as the kind is.
    return kind && kind->picture ? &*kind->picture : nullptr;
}

bool bindsOwnKeys(const TGraphicControl& element) {
    const TElementKind* kind = ElementKinds::Of(element);
    return kind && kind->bindsOwnKeys;
}

QDoubleSpinBox* newSizeBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    // The upper end is far beyond any widget size, so PixelsOfMillimetres has to limit the result;
    // a value below 0 cannot be entered.
    box->setRange(0, 1000000000);
    box->setSingleStep(1);
    return box;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The layout window is both the parent and the target of layout_, so the editor is deleted with it
// at the latest.
TEditFrm::TEditFrm(TPrintFreeFrm& layout) : QDialog(&layout), layout_(layout) {
    EditFrm = this;
    setObjectName("EditFrm");
    setWindowTitle("资料编辑");
    createControls();
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
}

TEditFrm::~TEditFrm() {
    // Another editor may have registered itself since; its pointer must not be cleared here.
    if (EditFrm == this)
        EditFrm = nullptr;
}

// The size boxes are connected while they are laid out, which moves no panel yet because Ready
// starts as false. The position choice is built once, from the number of positions at this moment.
void TEditFrm::createControls() {
    QStringList numbers;
    for (int n = 1; n <= layout_.PositionCount(); ++n)
        numbers << QString::number(n);
    RGCardNo = new TRadioGroup(this, "RGCardNo", "卡证位置", numbers, 10);
    RGCardNo->setStyleSheet("QGroupBox { color: maroon; font-weight: bold }");
    spHeight = newSizeBox(this, "spHeight");
    spWidth = newSizeBox(this, "spWidth");
    spLeft = newSizeBox(this, "spLeft");
    spTop = newSizeBox(this, "spTop");
    ckVisible = new QCheckBox("显示当前卡证", this);
    ckVisible->setObjectName("ckVisible");
    pnlCardNo = new QLabel(this);
    pnlCardNo->setObjectName("pnlCardNo");
    pnlCardNo->setStyleSheet("background: navy; color: lime; font-weight: bold");
    lstComps = new QTreeWidget(this);
    lstComps->setObjectName("lstComps");
    lstComps->setHeaderLabels({"显示内容", "类别", "元素名称", "hint"});
    lstComps->setRootIsDecorated(false);
    lstComps->setColumnWidth(ValueColumn, 200);
    lstComps->setColumnWidth(KindColumn, 150);
    lstComps->hideColumn(NameColumn);
    lstComps->hideColumn(HintColumn);
    // Cells are not edited in place: a value has to go through txtValue and ApplyValue, so that
    // the element changes together with its row.
    lstComps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    imgPhoto = new QLabel(this);
    imgPhoto->setObjectName("imgPhoto");
    imgPhoto->setFixedSize(124, 138);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setFrameShape(QFrame::Box);
    btnClearPhoto = newButton(this, "btnClearPhoto", "清除图像");
    btnEditPhoto = newButton(this, "btnEditPhoto", "修改图像");
    for (QPushButton* photo : {btnClearPhoto, btnEditPhoto}) {
        photo->setFlat(true);
        photo->setStyleSheet("font-weight: bold; text-decoration: underline");
        photo->setEnabled(false);
    }
    lbValue = new QLabel("请选择对应元素", this);
    lbValue->setObjectName("lbValue");
    txtValue = new QLineEdit(this);
    txtValue->setObjectName("txtValue");
    txtValue->setEnabled(false);
    txtValue->installEventFilter(this);
    XPButton1 = newButton(this, "XPButton1", "从数据库中读入数据(按编号)");
    btnLoadData = newButton(this, "btnLoadData", "从数据库中读入数据");
    btnProperty = newButton(this, "btnProperty", "属性修改");
    btnModify = newButton(this, "btnModify", "修改卡证样式");
    XPButton2 = newButton(this, "XPButton2", "关闭(&X)");

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(newLabel(this, "Label1", "证卡大小(单位：mm)："));
    const QList<std::tuple<const char*, const char*, QDoubleSpinBox*>> boxes = {{"Label2", "高", spHeight},
                                                                                {"Label3", "宽", spWidth},
                                                                                {"Label4", "左", spLeft},
                                                                                {"Label5", "上", spTop}};
    for (const auto& [name, caption, box] : boxes) {
        sizes->addWidget(newLabel(this, name, QString::fromUtf8(caption)));
        sizes->addWidget(box);
        connect(box, &QDoubleSpinBox::valueChanged, this, &TEditFrm::sizeChanged);
    }
    sizes->addWidget(ckVisible);
    sizes->addWidget(pnlCardNo);
    auto* elements = new QGroupBox("元素列表", this);
    elements->setObjectName("GroupBox1");
    auto* elementRow = new QHBoxLayout(elements);
    elementRow->addWidget(lstComps, 1);
    auto* photo = new QVBoxLayout;
    photo->addWidget(imgPhoto);
    photo->addWidget(btnClearPhoto);
    photo->addWidget(btnEditPhoto);
    photo->addStretch();
    elementRow->addLayout(photo);
    auto* value = new QHBoxLayout;
    value->addWidget(lbValue, 1);
    value->addWidget(txtValue, 1);
    value->addWidget(newLabel(this, "Label6", "(回车--确认修改)"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {XPButton1, btnLoadData, btnProperty, btnModify})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(XPButton2);
    auto* positions = new QScrollArea(this);
    positions->setObjectName("ScrollCardNo");
    positions->setFrameShape(QFrame::NoFrame);
    positions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    positions->setWidgetResizable(true);
    positions->setWidget(RGCardNo);
    positions->setFixedHeight(std::min(RGCardNo->sizeHint().height(), MostPositionRowsHeight));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(positions);
    layout->addLayout(sizes);
    layout->addWidget(elements, 1);
    layout->addLayout(value);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(RGCardNo, &TRadioGroup::Click, this, &TEditFrm::RGCardNoClick);
    // The clicked signal comes only from the user, unlike toggled, so setChecked in RGCardNoClick
    // does not set the visibility of the panels.
    connect(ckVisible, &QCheckBox::clicked, this, &TEditFrm::ckVisibleClick);
    connect(lstComps, &QTreeWidget::currentItemChanged, this, &TEditFrm::lstCompsChange);
    // The first click of the double click has already made the row current, so btnPropertyClick
    // finds the right element through SelectedElement.
    connect(lstComps, &QTreeWidget::itemDoubleClicked, this, &TEditFrm::btnPropertyClick);
    connect(btnClearPhoto, &QPushButton::clicked, this, &TEditFrm::btnClearPhotoClick);
    connect(btnEditPhoto, &QPushButton::clicked, this, &TEditFrm::btnEditPhotoClick);
    connect(XPButton1, &QPushButton::clicked, this, &TEditFrm::XPButton1Click);
    connect(btnLoadData, &QPushButton::clicked, this, &TEditFrm::btnLoadDataClick);
    connect(btnProperty, &QPushButton::clicked, this, &TEditFrm::btnPropertyClick);
    connect(btnModify, &QPushButton::clicked, this, &TEditFrm::btnModifyClick);
    connect(XPButton2, &QPushButton::clicked, this, &QDialog::accept);
}

// Scales to tenths of a millimetre, rounds, then divides by 10: 100 pixels give 264.55 tenths,
// rounded to 265, so 26.5 mm. PixelsOfMillimetres turns 26.5 mm into 100.17 and so back into 100
// pixels.
double TEditFrm::MillimetresOf(int pixels) {
    return std::nearbyint(pixels * 100.0 / (PixelsPerMillimetre * 10)) / 10;
}

int TEditFrm::PixelsOfMillimetres(double millimetres) {
    // The boxes go far beyond what a widget can hold: such lengths keep to its largest size.
    const double pixels = std::nearbyint(millimetres * PixelsPerMillimetre);
    // The clamp must come before the cast: the boxes' maximum of 1000000000 mm gives 3780000000
    // pixels, more than an int can hold.
    return int(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

// The refill is called directly, so it also happens when the index was already the chosen one.
void TEditFrm::SetPosition(int index) {
    RGCardNo->SetItemIndex(index);
    RGCardNoClick();
}

int TEditFrm::Position() const {
    // Positions count from 1 while the radio group counts from 0. With nothing chosen, an index of
    // -1 is raised to 0 and gives position 1.
    return std::max(0, RGCardNo->ItemIndex()) + 1;
}

// Looked up on each call, so a rebuilt card or a change of the shown side is picked up; callers
// must handle null.
TFreeCardPanel* TEditFrm::CurrentPanel() const {
    return layout_.ShownPanel(Position());
}

void TEditFrm::RGCardNoClick() {
    // Each setValue below can emit valueChanged. Without this, the first box set would write the
    // new height together with the previous position's width, left and top into the panel. With no
    // panel Ready stays false, so sizeChanged and lstCompsChange do nothing until a position with
    // a panel is chosen.
    Ready = false;
    TFreeCardPanel* panel = CurrentPanel();
    if (!panel)
        return;
    spHeight->setValue(MillimetresOf(panel->height()));
    spWidth->setValue(MillimetresOf(panel->width()));
    spLeft->setValue(MillimetresOf(panel->x()));
    spTop->setValue(MillimetresOf(panel->y()));
    // isHidden tells the panel's own state; isVisible would also be false while a parent window is
    // not shown.
    ckVisible->setChecked(!panel->isHidden());
    layout_.ScrollBox->ensureWidgetVisible(panel);
    fillList();
    pnlCardNo->setText(GetLangStr("CardPositionNo", QStringLiteral("第 %1 张")).arg(Position()));
    Ready = true;
}

// A change in one box writes all four values. The untouched ones give back the same pixels, since
// rounding to 0.1 mm shifts a length by at most 0.05 mm, about 0.19 pixels.
void TEditFrm::sizeChanged() {
    TFreeCardPanel* panel = CurrentPanel();
    if (!Ready || !panel)
        return;
    panel->setGeometry(PixelsOfMillimetres(spLeft->value()), PixelsOfMillimetres(spTop->value()),
                       PixelsOfMillimetres(spWidth->value()), PixelsOfMillimetres(spHeight->value()));
}

// Visibility applies to the front and the back of the position, while size and place are set only
// on the shown side. A side without a panel is skipped.
void TEditFrm::ckVisibleClick() {
    for (bool back : {false, true})
        if (TFreeCardPanel* panel = layout_.Panel(Position(), back))
            panel->setVisible(ckVisible->isChecked());
}

void TEditFrm::fillList() {
    lstComps->clear();
    TFreeCardPanel* panel = CurrentPanel();
    if (!panel)
        return;
    // Elements whose kind has no row are left out, so a row number is not an index into
    // Elements(); the name links the two.
    for (TGraphicControl* element : panel->Elements())
        if (const std::optional<RowKind> row = rowKindOf(*element)) {
            auto* item = new QTreeWidgetItem(lstComps, {row->value, row->kind, element->Name(), row->hint});
            item->setIcon(ValueColumn, MainImages::forElementClass(row->iconClass));
        }
}

// Matches by the name in the hidden column and takes the first hit, so names have to be unique
// within a panel for each row to reach its own element.
TGraphicControl* TEditFrm::SelectedElement() const {
    const QTreeWidgetItem* row = lstComps->currentItem();
    TFreeCardPanel* panel = CurrentPanel();
    if (!row || !panel)
        return nullptr;
    for (TGraphicControl* element : panel->Elements())
        if (element->Name() == row->text(NameColumn))
            return element;
    return nullptr;
}

void TEditFrm::SelectRow(int row) {
    lstComps->setCurrentItem(lstComps->topLevelItem(row));
}

// A null image empties the box. Others are scaled, up or down, to fit 124 x 138 with their
// proportions kept: 248 x 138 becomes 124 x 69.
void TEditFrm::showPhoto(const QImage& image) {
    imgPhoto->setPixmap(image.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(image.scaled(imgPhoto->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
}

// Resets the photo and value controls first, then enables only what the element's kind supports,
// so nothing stays enabled from the previous row. During a refill, or without an element, the
// controls are left as they are.
void TEditFrm::lstCompsChange() {
    TGraphicControl* element = Ready ? SelectedElement() : nullptr;
    if (!element)
        return;
    showPhoto({});
    btnClearPhoto->setEnabled(false);
    btnEditPhoto->setEnabled(false);
    txtValue->setEnabled(false);
    txtValue->setToolTip(element->Name());
    lbValue->setText(GetLangStr("SelOne", QStringLiteral("请选择对应元素")));
    if (const TElementPicture* picture = pictureOf(*element)) {
        showPhoto(picture->image(*element));
        // A stamp's picture is shown but can be neither cleared nor replaced here.
        const bool photoButtons = !isStamp(*element);
        btnClearPhoto->setEnabled(photoButtons);
        btnEditPhoto->setEnabled(photoButtons);
        return;
    }
    const std::optional<RowKind> row = rowKindOf(*element);
    if (!row || !row->typed)
        return;
    // The kind needs no null check, because rowKindOf gives a row only when there is one.
    txtValue->setText(ElementKinds::Of(*element)->ValueText(*element));
    lbValue->setText(txtValue->text());
    txtValue->setEnabled(true);
}

// Enter is consumed here, because a QDialog would otherwise take it as a press of its default
// button, such as the one that closes the editor or opens a file. Other keys go on to the box.
bool TEditFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtValue && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyValue();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Works on the current row, so a caller that fills the value box by code must select the row
// first, as loadInto does.
void TEditFrm::ApplyValue() {
    QTreeWidgetItem* row = lstComps->currentItem();
    TGraphicControl* element = SelectedElement();
    if (!row || !element)
        return;
    const QString text = txtValue->text();
    // value_or covers elements without a row: the default RowKind is not typed, so nothing is
    // written to them.
    if (rowKindOf(*element).value_or(RowKind{}).typed)
        ElementKinds::Of(*element)->SetValueText(*element, text);
    lbValue->setText(text);
    row->setText(ValueColumn, text);
}

void TEditFrm::btnClearPhotoClick() {
    TGraphicControl* element = SelectedElement();
    // The element is tested first, so without a selection the question is not asked.
    if (!element ||
        Dialogs::MessageBox(GetLangStr("ClearPic", QStringLiteral("确认清除图象？")), InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    if (const TElementPicture* picture = pictureOf(*element))
        picture->clear(*element);
    showPhoto({});
}

void TEditFrm::btnEditPhotoClick() {
    TGraphicControl* element = SelectedElement();
    if (!element)
        return;
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(),
                                           Messages::PictureFilter("*.bmp *.jpg *.jpeg *.gif *.png *.ico"));
    if (file.isEmpty())
        return;
    const TElementPicture* picture = pictureOf(*element);
    if (!picture)
        return;
    WaitCursor wait;
    // A non-empty result of load means failure; the photo box then keeps what it showed.
    if (!picture->load(*element, file).isEmpty()) {
        Dialogs::MessageBox(Messages::PictureUnreadable(), WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    showPhoto(picture->image(*element));
}

void TEditFrm::btnLoadDataClick() {
    std::unique_ptr<TPersonsFrm> persons;
    {
        WaitCursor wait;
        persons = std::make_unique<TPersonsFrm>(ProgramFolder::path(), this);
    }
    persons->SetSinglePickMode();
    if (Dialogs::ShowModal(persons.get()) != QDialog::Accepted)
        return;
    bool number = false;
    // An empty or non-numeric pick leaves number false and loads nothing, instead of loading order
    // number 0.
    const int orderBh = persons->PickedOrderBh().toInt(&number);
    if (number)
        LoadRecord(orderBh);
}

void TEditFrm::XPButton1Click() {
    QString text;
    if (!Dialogs::InputQuery("Input", GetLangStr("InputBh", QStringLiteral("请输入序号：   a")), text))
        return;
    bool number = false;
    // Blanks around the number are accepted, so " 12 " loads record 12; text that is not a number
    // is ignored without a message.
    const int orderBh = text.trimmed().toInt(&number);
    if (number)
        LoadRecord(orderBh);
}

void TEditFrm::LoadRecord(int orderBh) {
    TRecordSelection selection;
    selection.which = TRecordSelection::Range;
    // A range with equal ends selects a single order number.
    selection.rangeFrom = selection.rangeTo = orderBh;
    try {
        // The record is also read inside this try block, so a database error in the middle of
        // loadInto ends here too; rows handled before it keep their new values.
        TRecordCards record(SharedConnection(), selection);
        loadInto(record);
    } catch (const DatabaseError&) {
        // No readable record: nothing is loaded.
    }
}

// Selects the bound rows one after another, because ApplyValue works on the current row; the last
// one stays selected afterwards. Kinds with a picture are tried first, then kinds that bind their
// own keys, then typed kinds. Without a record nothing is changed.
void TEditFrm::loadInto(TBindingValues& record) {
    if (record.AtEnd())
        return;
    // Both settings must be in place before the loop, since Bind works with this same record
    // object.
    record.tableContinuous = false;
    record.dateText = layout_.DateText();
    for (int row = 0; row < lstComps->topLevelItemCount(); ++row) {
        const QString key = lstComps->topLevelItem(row)->text(HintColumn);
        if (key.isEmpty())
            continue;
        // This also runs lstCompsChange, which prepares the photo and value controls for the row.
        SelectRow(row);
        TGraphicControl* element = SelectedElement();
        if (!element)
            return;
        // Upper case is used only to recognise the special keys, so "wPhoto" counts as "WPHOTO";
        // fields are looked up by the hint as it is written.
        const QString upper = key.toUpper();
        if (const TElementPicture* picture = pictureOf(*element)) {
            loadPicture(*element, *picture, upper, record);
        } else if (bindsOwnKeys(*element)) {
            // The cells keep their keys, so the next record fills them again.
            ElementPrinting::Bind(*element, *element, record);
        } else if (rowKindOf(*element).value_or(RowKind{}).typed && upper != "WPHOTO" && upper != "WPHOTO1" &&
                   record.FieldExists(element->Hint())) {
            // Goes the same way as typing and pressing Enter, so the element, the label and the
            // row change together. When the record lacks the field, the element keeps its text.
            txtValue->setText(record.FieldValue(element->Hint()));
            ApplyValue();
        }
    }
}

void TEditFrm::loadPicture(TGraphicControl& element, const TElementPicture& picture, const QString& key,
                           TBindingValues& record) {
    showPhoto({});
    QByteArray bytes;
    if (key == "WPHOTO" || key == "WPHOTO1") {
        bytes = record.Photo(element.Hint());
    } else if (key.startsWith("[PIC]")) {
        // Drops the 5 characters of "[PIC]" and takes up to 200 after it, in their original case:
        // "[PIC]Abc" asks for "Abc".
        const QString file = record.PictureFile(element.Hint().mid(5, 200));
        if (!file.isEmpty())
            bytes = PictureLimits::readFile(file).value_or(QByteArray());
    }
    // A missing photo, an unreadable file and bytes that are no picture all end as a null image,
    // which empties the photo box.
    const QImage image = PictureLimits::decode(bytes);
    showPhoto(image);
    // Kinds that take the record's picture lose their own when the record has none; the
    // others only show the record's picture here.
    if (picture.takeRecordPicture)
        picture.takeRecordPicture(element, image.isNull() ? QByteArray() : bytes);
}

// The stamp check is needed here because a double click on a row also leads here, whatever the
// state of the buttons.
void TEditFrm::btnPropertyClick() {
    TGraphicControl* element = SelectedElement();
    if (!element || isStamp(*element))
        return;
    // Uses the element's runtime class name; for a class without a registered dialog the opener is
    // null and nothing happens.
    if (const PropertyDialogRegistry::Opener open =
            PropertyDialogRegistry::Find(element->metaObject()->className()))
        open(*element);
}

void TEditFrm::btnModifyClick() {
    const QString file = Dialogs::OpenFile(Messages::OpenTitle(), Messages::CardFileFilter());
    if (!file.isEmpty())
        ReplaceCard(file);
}

bool TEditFrm::ReplaceCard(const QString& fileName) {
    TPrintFreeChageStyleFrm change(this);
    change.SetFileName(fileName);
    // Accepting the dialog is not enough: a card must also have been loaded, or the stages hold
    // nothing to build from.
    if (Dialogs::ShowModal(&change) != QDialog::Accepted || !change.Loaded())
        return false;
    // Must run while the dialog still exists, because both stages are reached through it.
    layout_.RebuildCardFromStyle(Position(), *change.DsnStage, *change.DsnStage_Back);
    // The rebuild can change the size and the elements, so the boxes and the list are read again.
    RGCardNoClick();
    return true;
}
