/*
 * Edits a table element through a grid that mirrors it, with row 0 and column 0 holding headers,
 * so the grid is one larger than the table each way. AfterFill parses the element's Lines into the
 * grid; edits then change grid cells, and preview writes the grid back through SaveGridToLines
 * while the preview box is ticked. Links between columns and fields are kept apart in LinkFileds,
 * where column i has index i - 1. Handlers of user input mostly run through change, while values
 * set by code are wrapped in Refill or done with Shown cleared.
 */
#include "propertydialogs/Property_VemtuTablePas.h"

#include "designer/MainFrm.h"
#include "elements/TableLayoutText.h"
#include "persondata/LinkFields.h"
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "platform/ColorPickerButton.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "propertydialogs/FieldChoice.h"
#include "propertydialogs/Grid_Cell_LinkFieldFrm.h"
#include "propertydialogs/Grid_Cell_WHFrm.h"
#include "propertydialogs/StringGridEx.h"
#include "propertydialogs/frmSetGridproperty.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <climits>

namespace Layout = TableLayoutText;

// The initialiser runs during static initialisation and ties this dialog to the element's class
// name, so the string must match the name used for lookup.
static const bool registered = RegisterPropertyDialog<TProperty_VemtuTableFrm>("TVemtuTable");

namespace {

QSpinBox* wholeBox(QWidget* parent, const char* name, int low, int high) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    return box;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setCheckable(true);
    return button;
}

// Column headers: "A" to "Z", then "AA" to "ZZ", then three letters, and so on.
QString columnName(int index) {
    // Works from the last letter to the first in a base 26 without a zero, hence the n - 1 in both
    // steps. Index 25 gives "Z"; index 27 starts with n = 28, prepends "B", goes on with n = 1 and
    // prepends "A", giving "AB".
    QString name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

// Limits a table count, headers not included: 0 and negative numbers become 1, and anything above
// MaxCount becomes MaxCount.
int clampedCount(int value) {
    return qBound(1, value, Layout::MaxCount);
}

// Derives the label's name from the control's, so the control must have its object name before
// this is called.
QLabel* labelFor(QWidget* parent, QWidget* control, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("lb_" + control->objectName());
    return label;
}

} // namespace

// connectControls uses both the widgets and the menu actions, so it has to come after the two
// functions that create them.
TProperty_VemtuTableFrm::TProperty_VemtuTableFrm()
    : PropertyDialogFor("Property_VemtuTableFrm", QStringLiteral("表格属性设置："), "VemtuTable_Old") {
    createControls();
    createPopupMenu();
    connectControls();
    finishCreation();
}

TProperty_VemtuTableFrm::~TProperty_VemtuTableFrm() = default;

// Cell texts, formats, merges and extents have no names of their own here: they are all carried by
// Lines, and the column links by LinkFileds.
QStringList TProperty_VemtuTableFrm::RevertedProperties() const {
    return {"Height",   "Left",        "Top",   "Width",      "PenStyle", "GridColor",
            "PenWidth", "Transparent", "Lines", "LinkFileds", "Tag"};
}

void TProperty_VemtuTableFrm::createControls() {
    QWidget* page = body();
    auto* position = new QGroupBox(QStringLiteral("(单位：mm)"), page);
    position->setObjectName("GroupBox1");
    spHeight = new MillimetreBox(position, "spHeight");
    spWidth = new MillimetreBox(position, "spWidth");
    // Both are display only. The table's size results from its rows, columns and pen, and
    // refillSize puts it into the boxes.
    spHeight->setEnabled(false);
    spWidth->setEnabled(false);
    addFill([this] { refillSize(); });
    spLeft = createSizeBox("spLeft", "Left");
    spTop = createSizeBox("spTop", "Top");
    auto* positionLayout = new QGridLayout(position);
    positionLayout->addWidget(labelFor(position, spHeight, QStringLiteral("高")), 0, 0);
    positionLayout->addWidget(spHeight, 0, 1);
    positionLayout->addWidget(labelFor(position, spWidth, QStringLiteral("宽")), 0, 2);
    positionLayout->addWidget(spWidth, 0, 3);
    positionLayout->addWidget(labelFor(position, spLeft, QStringLiteral("左")), 1, 0);
    positionLayout->addWidget(spLeft, 1, 1);
    positionLayout->addWidget(labelFor(position, spTop, QStringLiteral("上")), 1, 2);
    positionLayout->addWidget(spTop, 1, 3);

    auto* gridProps = new QGroupBox(QStringLiteral("网格属性"), page);
    gridProps->setObjectName("GroupBox2");
    // The boxes take any int; the real limits are applied by clampedCount when the grid is
    // resized.
    edtCol = wholeBox(gridProps, "edtCol", INT_MIN, INT_MAX);
    edtrow = wholeBox(gridProps, "edtrow", INT_MIN, INT_MAX);
    // A count applies once typed (Enter, leaving the box) or stepped, never while a number
    // passes through smaller values on its way.
    for (QSpinBox* count : {edtCol, edtrow})
        count->setKeyboardTracking(false);
    ckPreview = new QCheckBox(QStringLiteral("预览"), gridProps);
    ckPreview->setObjectName("ckPreview");
    // Ticked before connectControls attaches its handler, so this does not trigger a save.
    ckPreview->setChecked(true);
    auto* gridLayout = new QHBoxLayout(gridProps);
    gridLayout->addWidget(labelFor(gridProps, edtCol, QStringLiteral("列数：")));
    gridLayout->addWidget(edtCol);
    gridLayout->addWidget(labelFor(gridProps, edtrow, QStringLiteral("行数：")));
    gridLayout->addWidget(edtrow);
    gridLayout->addWidget(ckPreview);

    auto* pen = new QGroupBox(QStringLiteral("边框"), page);
    pen->setObjectName("GroupBox3");
    cobPenType = createPenStyleCombo("cobPenType", "PenStyle");
    colPenColor = createColorButton("colPenColor", "GridColor");
    spPenWidth = wholeBox(pen, "spPenWidth", 0, 10000);
    // The size is read again after a new pen width, since the boxes would otherwise keep the old
    // figures.
    bind(spPenWidth, "PenWidth", [this] { refillSize(); });
    ckTransparent = new QCheckBox(QStringLiteral("透明背景"), pen);
    ckTransparent->setObjectName("ckTransparent");
    bind(ckTransparent, "Transparent");
    auto* penLayout = new QHBoxLayout(pen);
    penLayout->addWidget(labelFor(pen, cobPenType, QStringLiteral("样式")));
    penLayout->addWidget(cobPenType);
    penLayout->addWidget(labelFor(pen, colPenColor, QStringLiteral("颜色")));
    penLayout->addWidget(colPenColor);
    penLayout->addWidget(labelFor(pen, spPenWidth, QStringLiteral("宽度")));
    penLayout->addWidget(spPenWidth);
    penLayout->addWidget(ckTransparent);
    penLayout->addStretch();

    auto* table = new QGroupBox(QStringLiteral("表格设置(右键更多属性......)"), page);
    table->setObjectName("GroupBox4");
    Grid = new TStringGridEx(table);
    Grid->setObjectName("Grid");
    Grid->SetDefaultColWidth(25);
    Grid->SetDefaultRowHeight(18);
    Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                     goRowSizing | goColSizing | goEditing);
    Grid->SetFixedCellStyle(cdsFlat);
    Grid->SetNormalCellStyle(cdsNone);
    Grid->SetGridEditStyle(esSimple);
    Grid->SetListDropDownRows(5);
    Grid->Font()->SetName(QStringLiteral("宋体"));
    Grid->Font()->SetSize(9);
    Grid->Font()->SetCharset(GB2312_CHARSET);
    Grid->Loaded();
    // The form's cells are stored in the grid's font.
    for (int c = 0; c < Grid->ColAmount(); ++c)
        for (int r = 0; r < Grid->RowAmount(); ++r)
            Grid->GetCellInfo(c, r)->SetFont(*Grid->Font());
    // Two by two is the smallest grid used here: the header row and column plus one table cell.
    // The delete commands keep to the same minimum.
    Grid->SetColAmount(2);
    Grid->SetRowAmount(2);
    Grid->setMinimumSize(520, 220);
    // Makes Qt emit customContextMenuRequested on a right click, which popupMenu answers.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    colFontColor = new TColorPickerButton(table, "colFontColor");
    colBgColor = new TColorPickerButton(table, "colBgColor");
    btnBold = toolButton(table, "btnBold", QStringLiteral("加粗"));
    btnItalic = toolButton(table, "btnItalic", QStringLiteral("倾斜"));
    btnUnderline = toolButton(table, "btnUnderline", QStringLiteral("下划线"));
    btnleft = toolButton(table, "btnleft", QStringLiteral("左对齐"));
    btnCenter = toolButton(table, "btnCenter", QStringLiteral("居中"));
    btnRight = toolButton(table, "btnRight", QStringLiteral("右对齐"));
    btnTop = toolButton(table, "btnTop", QStringLiteral("顶部对齐"));
    btnVCenter = toolButton(table, "btnVCenter", QStringLiteral("垂直居中"));
    btnBottom = toolButton(table, "btnBottom", QStringLiteral("底部对齐"));
    for (const auto& group :
         {std::array{btnleft, btnCenter, btnRight}, std::array{btnTop, btnVCenter, btnBottom}}) {
        // QButtonGroup is exclusive by default, so one horizontal and one vertical alignment stay
        // down. The three style buttons are in no group because all of them may be up.
        auto* buttons = new QButtonGroup(this);
        for (QToolButton* button : group)
            buttons->addButton(button);
    }
    btnleft->setChecked(true);
    btnVCenter->setChecked(true);
    btnMerge = new QPushButton(QStringLiteral("合并单元格"), table);
    btnMerge->setObjectName("btnMerge");
    btnRevert = new QPushButton(QStringLiteral("拆分单元格"), table);
    btnRevert->setObjectName("btnRevert");
    auto* tools = new QHBoxLayout;
    tools->addWidget(labelFor(table, colFontColor, QStringLiteral("字体颜色")));
    tools->addWidget(colFontColor);
    tools->addWidget(labelFor(table, colBgColor, QStringLiteral("背景颜色")));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{colBgColor, btnBold, btnItalic, btnUnderline, btnleft, btnCenter,
                                         btnRight, btnTop, btnVCenter, btnBottom, btnMerge, btnRevert})
        tools->addWidget(widget);
    tools->addStretch();
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->addLayout(tools);
    tableLayout->addWidget(Grid);

    ckNoPrint = createNoPrintBox();

    auto* top = new QHBoxLayout;
    top->addWidget(position);
    top->addWidget(gridProps);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(pen);
    layout->addWidget(table, 1);
    layout->addWidget(ckNoPrint);
}

// The actions are kept in members for connectControls to attach handlers; the two alignment
// submenus are needed only here, and their parent menu owns them.
void TProperty_VemtuTableFrm::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    const auto item = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    N18 = item(PopupMenu1, "N18", QStringLiteral("表格属性"));
    N18->setVisible(false);
    N1 = item(PopupMenu1, "N1", QStringLiteral("字体"));
    N2 = item(PopupMenu1, "N2", QStringLiteral("背景颜色"));
    QMenu* N4 = PopupMenu1->addMenu(QStringLiteral("左右对齐"));
    N4->setObjectName("N4");
    N5 = item(N4, "N5", QStringLiteral("左对齐"));
    N10 = item(N4, "N10", QStringLiteral("居中"));
    N11 = item(N4, "N11", QStringLiteral("右对齐"));
    QMenu* N6 = PopupMenu1->addMenu(QStringLiteral("垂直对齐"));
    N6->setObjectName("N6");
    N7 = item(N6, "N7", QStringLiteral("顶边对齐"));
    N8 = item(N6, "N8", QStringLiteral("垂直居中"));
    N9 = item(N6, "N9", QStringLiteral("底边对齐"));
    PopupMenu1->addSeparator();
    N13 = item(PopupMenu1, "N13", QStringLiteral("合并单元格"));
    N14 = item(PopupMenu1, "N14", QStringLiteral("拆分单元格"));
    PopupMenu1->addSeparator();
    MInsertRow = item(PopupMenu1, "MInsertRow", QStringLiteral("插入行(&H)"));
    MInsertCol = item(PopupMenu1, "MInsertCol", QStringLiteral("插入列(&L)"));
    MDeleteRow = item(PopupMenu1, "MDeleteRow", QStringLiteral("删除行(&D)"));
    MDeleteCol = item(PopupMenu1, "MDeleteCol", QStringLiteral("删除列(&E)"));
    PopupMenu1->addSeparator();
    MRowHeight = item(PopupMenu1, "MRowHeight", QStringLiteral("行高"));
    MColWidth = item(PopupMenu1, "MColWidth", QStringLiteral("列宽"));
    PopupMenu1->addSeparator();
    MLinkField = item(PopupMenu1, "MLinkField", QStringLiteral("连接数据库字段(当前单元格)"));
    MColLinkField = item(PopupMenu1, "MColLinkField", QStringLiteral("连接数据库字段(当前列)"));
}

// ---- change handlers ----

void TProperty_VemtuTableFrm::change(const std::function<void()>& step) {
    // Wraps the step as a signal handler would be and runs it at once, which lets grid callbacks
    // and nested lambdas use the same wrapper. Handlers that open a dialog do not come through
    // here and call Changed themselves.
    whenShown(step)();
}

// The element is refreshed first so that the boxes receive its new size. Refill encloses the
// assignments because they come from code and not from the user.
void TProperty_VemtuTableFrm::refillSize() {
    RefreshElement(TargetElement);
    Refill([this] {
        spHeight->setPixels(TargetElement->Height());
        spWidth->setPixels(TargetElement->Width());
    });
}

// With the box unticked, edits stay in the grid alone until it is ticked again or another step
// calls SaveGridToLines.
void TProperty_VemtuTableFrm::preview() {
    if (ckPreview->isChecked())
        SaveGridToLines();
}

// Visits the selection column by column with both ends included: columns 1 to 2 and rows 1 to 3
// give six calls.
void TProperty_VemtuTableFrm::forSelection(const std::function<void(TCellRCinfo*)>& apply) {
    const TGridRect sel = Grid->Selection();
    for (int c = sel.Left; c <= sel.Right; ++c)
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            apply(Grid->GetCellInfo(c, r));
}

TCellRCinfo* TProperty_VemtuTableFrm::currentCell() const {
    return Grid->GetCellInfo(Grid->Col(), Grid->Row());
}

// styleBit is a bit number, not a mask. With bit 2 the mask is 4, so style 1 becomes 5 when
// switched on and 5 goes back to 1 when switched off; the other bits are kept.
void TProperty_VemtuTableFrm::setFontStyle(int styleBit, bool on) {
    forSelection([&](TCellRCinfo* cell) {
        const TFontStyles style = cell->Font()->Style();
        cell->Font()->SetStyle(on ? style | (1u << styleBit) : style & ~(1u << styleBit));
    });
}

void TProperty_VemtuTableFrm::connectControls() {
    // Ticking the box saves at once whatever was edited while it was off; unticking writes
    // nothing.
    connect(ckPreview, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            change([this] { SaveGridToLines(); });
    });
    // Both boxes share one slot, which reads the two values itself and so needs no argument.
    connect(edtCol, &QSpinBox::valueChanged, this, &TProperty_VemtuTableFrm::countsChanged);
    connect(edtrow, &QSpinBox::valueChanged, this, &TProperty_VemtuTableFrm::countsChanged);

    Grid->OnSetEditText = [this](int, int, const QString&) { change([this] { preview(); }); };
    Grid->OnExtentDragged = [this] { change([this] { preview(); }); };
    // Allows every selection and shows the format of the cell named by the arguments, not of
    // currentCell, which may still be the cell being left.
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        canSelect = true;
        ShowCellFormat(Grid->GetCellInfo(col, row));
    };
    connect(Grid, &QWidget::customContextMenuRequested, this, &TProperty_VemtuTableFrm::popupMenu);

    // The button shows the colour of the current cell alone, but a chosen colour goes to the whole
    // selection.
    bindColor(
        colFontColor, [this] { return currentCell()->Font()->Color(); },
        [this](TColor color) {
            forSelection([color](TCellRCinfo* cell) { cell->Font()->SetColor(color); });
            preview();
        });
    bindColor(
        colBgColor, [this] { return currentCell()->BGColor(); },
        [this](TColor color) {
            forSelection([color](TCellRCinfo* cell) { cell->SetBGColor(color); });
            preview();
        });
    // The two arrays run in parallel: index i joins a button to its style bit.
    const std::array styleButtons = {btnBold, btnItalic, btnUnderline};
    const int styleBits[] = {fsBold, fsItalic, fsUnderline};
    // Listens to clicked, which Qt does not emit for setChecked, so raising the other buttons
    // below does not strip their styles from the cells.
    for (int i = 0; i < 3; ++i)
        connect(styleButtons[i], &QToolButton::clicked, this,
                [this, styleButtons, i, styleBits](bool checked) {
                    // One group that may be all up: the others show up, their styles stay.
                    for (QToolButton* other : styleButtons)
                        if (other != styleButtons[i])
                            other->setChecked(false);
                    change([&] {
                        setFontStyle(styleBits[i], checked);
                        preview();
                    });
                });
    // One lambda serves both the tool button and the menu item of an alignment, so the two act
    // alike on the selection.
    const auto align = [this](TAlignment value) {
        change([&] {
            forSelection([value](TCellRCinfo* cell) { cell->SetAlign(value); });
            preview();
        });
    };
    const auto vAlign = [this](TVAlignment value) {
        change([&] {
            forSelection([value](TCellRCinfo* cell) { cell->SetVAlign(value); });
            preview();
        });
    };
    // Each tuple joins a button, its menu item and the value both apply. The init capture copies
    // the value, as the loop's binding is gone by the time the handler runs.
    for (const auto& [button, action, value] :
         {std::tuple{btnleft, N5, taLeftJustify}, std::tuple{btnCenter, N10, taCenter},
          std::tuple{btnRight, N11, taRightJustify}}) {
        connect(button, &QToolButton::clicked, this, [align, value = value] { align(value); });
        connect(action, &QAction::triggered, this, [align, value = value] { align(value); });
    }
    for (const auto& [button, action, value] :
         {std::tuple{btnTop, N7, vaTop}, std::tuple{btnVCenter, N8, vaCenter},
          std::tuple{btnBottom, N9, vaBottom}}) {
        connect(button, &QToolButton::clicked, this, [vAlign, value = value] { vAlign(value); });
        connect(action, &QAction::triggered, this, [vAlign, value = value] { vAlign(value); });
    }
    // Shared by the push button and the menu item, as is split below.
    const auto merge = [this] {
        change([this] {
            Grid->MergeSelection();
            preview();
        });
    };
    const auto split = [this] {
        change([this] {
            const TGridRect sel = Grid->Selection();
            Grid->SplitRange(sel.Left, sel.Right, sel.Top, sel.Bottom);
            preview();
        });
    };
    connect(btnMerge, &QPushButton::clicked, this, merge);
    connect(N13, &QAction::triggered, this, merge);
    connect(btnRevert, &QPushButton::clicked, this, split);
    connect(N14, &QAction::triggered, this, split);

    connect(N18, &QAction::triggered, this, &TProperty_VemtuTableFrm::N18Click);
    connect(N1, &QAction::triggered, this, &TProperty_VemtuTableFrm::N1Click);
    connect(N2, &QAction::triggered, this, &TProperty_VemtuTableFrm::N2Click);
    // Turns a step that adds or removes rows or columns into a complete handler. The order
    // matters: headers and counts are derived from the changed grid, so the step has to run first,
    // and the save comes last. The step is captured by copy because the handler outlives this
    // call.
    const auto structural = [this](const std::function<void()>& step) {
        return [this, step] {
            change([&] {
                step();
                BuildGridHeaders();
                showCounts();
                preview();
            });
        };
    };
    connect(MInsertRow, &QAction::triggered, this, structural([this] { Grid->InsertRowAt(Grid->Row()); }));
    connect(MInsertCol, &QAction::triggered, this, structural([this] { Grid->InsertColumnAt(Grid->Col()); }));
    connect(MDeleteRow, &QAction::triggered, this, [this, structural] {
        // The amount includes the header row, so 3 means two table rows and one remains after
        // deleting. With 2 the command does nothing.
        if (Grid->RowAmount() >= 3)
            structural([this] { Grid->DeleteRow(Grid->Row()); })();
    });
    connect(MDeleteCol, &QAction::triggered, this, [this, structural] {
        // Same limit for columns: the last table column cannot be deleted.
        if (Grid->ColAmount() >= 3)
            structural([this] { Grid->DeleteColumn(Grid->Col()); })();
    });
    connect(MRowHeight, &QAction::triggered, this, [this] { sizeSelection(true); });
    connect(MColWidth, &QAction::triggered, this, [this] { sizeSelection(false); });
    connect(MLinkField, &QAction::triggered, this, &TProperty_VemtuTableFrm::MLinkFieldClick);
    connect(MColLinkField, &QAction::triggered, this, &TProperty_VemtuTableFrm::MColLinkFieldClick);
}

// Adds one to each clamped count for the headers, so 3 columns make a grid of 4. The headers are
// rebuilt because new rows and columns have no labels yet.
void TProperty_VemtuTableFrm::countsChanged() {
    change([this] {
        Grid->SetColAmount(clampedCount(edtCol->value()) + 1);
        Grid->SetRowAmount(clampedCount(edtrow->value()) + 1);
        BuildGridHeaders();
        preview();
    });
}

// The link items are enabled or disabled afresh at each opening, as the answer of OnPageBackground
// can change between two. The position arrives in the grid's coordinates and is converted to
// screen coordinates for the menu.
void TProperty_VemtuTableFrm::popupMenu(const QPoint& at) {
    const bool pageBackground = FieldChoice::OnPageBackground();
    MLinkField->setEnabled(!pageBackground);
    MColLinkField->setEnabled(!pageBackground);
    PopupMenu1->popup(Grid->mapToGlobal(at));
}

void TProperty_VemtuTableFrm::N18Click() {
    // The dialog works with table counts, so the header is taken off here and added back below: a
    // grid of 5 columns is offered as 4.
    TfrmSetGridproperty counts(this, Grid->ColAmount() - 1, Grid->RowAmount() - 1);
    if (Dialogs::ShowModal(&counts) == QDialog::Accepted) {
        Grid->SetColAmount(clampedCount(counts.edtCol->value()) + 1);
        Grid->SetRowAmount(clampedCount(counts.edtrow->value()) + 1);
    }
    BuildGridHeaders();
    showCounts();
    preview();
    Changed();
}

// setValue emits valueChanged, which leads to countsChanged; Refill marks these changes as made by
// code.
void TProperty_VemtuTableFrm::showCounts() {
    Refill([this] {
        edtCol->setValue(Grid->ColAmount() - 1);
        edtrow->setValue(Grid->RowAmount() - 1);
    });
}

// The dialog starts from the current cell's font. On acceptance each selected cell gets the
// complete font, so differences in name, size or colour between the cells are lost.
void TProperty_VemtuTableFrm::N1Click() {
    TFontDialog dialog(this);
    dialog.Font()->Assign(*currentCell()->Font());
    if (!dialog.Execute())
        return;
    forSelection([&](TCellRCinfo* cell) { cell->SetFont(*dialog.Font()); });
    preview();
    Changed();
}

// Starts from the current cell's background and applies the accepted colour to the whole
// selection; cancelling leaves the cells and the element as they were.
void TProperty_VemtuTableFrm::N2Click() {
    TColorDialog dialog(this);
    dialog.SetColor(currentCell()->BGColor());
    if (!dialog.Execute())
        return;
    forSelection([&](TCellRCinfo* cell) { cell->SetBGColor(dialog.Color()); });
    preview();
    Changed();
}

// One routine for both directions: rows selects between row heights and column widths. The dialog
// starts with the extent of the first selected row or column, and its result is given to all in
// the selection.
void TProperty_VemtuTableFrm::sizeSelection(bool rows) {
    const TGridRect sel = Grid->Selection();
    QAction* item = rows ? MRowHeight : MColWidth;
    TGrid_Cell_WHFrm dialog(this, item->text(), rows ? Grid->RowHeights(sel.Top) : Grid->ColWidths(sel.Left));
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    // Keeps the extent between 1 and MaxExtent, so an entry of 0 is stored as 1.
    const int value = qBound(1, dialog.Value(), Layout::MaxExtent);
    for (int i = rows ? sel.Top : sel.Left; i <= (rows ? sel.Bottom : sel.Right); ++i) {
        if (rows)
            Grid->SetRowHeights(i, value);
        else
            Grid->SetColWidths(i, value);
    }
    preview();
    Changed();
}

// Links only the top left cell of the selection, however large that is. The key is kept as the
// cell's hint, which SaveGridToLines writes into the layout.
void TProperty_VemtuTableFrm::MLinkFieldClick() {
    const TGridRect sel = Grid->Selection();
    TCellRCinfo* cell = Grid->GetCellInfo(sel.Left, sel.Top);
    TGrid_Cell_LinkFieldFrm dialog(this, cell->Hint());
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    cell->SetHint(dialog.Key());
    // Saves directly instead of through preview, so the link reaches the element even when the
    // preview box is unticked.
    SaveGridToLines();
    Changed();
}

// Links a whole column, taking the leftmost one selected. The header cell shows the chosen field,
// but the layout text leaves headers out, so the lasting record is the entry in LinkFileds.
void TProperty_VemtuTableFrm::MColLinkFieldClick() {
    const int column = Grid->Selection().Left;
    TCellRCinfo* header = Grid->GetCellInfo(column, 0);
    TGrid_Cell_LinkFieldFrm dialog(this, header->Hint());
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    header->setText(dialog.ItemText());
    header->SetHint(dialog.Key());
    TStrings links;
    links.SetLines(TargetElement->LinkFileds()->lines());
    // Pads with empty entries up to this column so that Set has an entry to replace. For column 3
    // with one link stored, two are added and index 2 is set.
    while (links.Count() < column)
        links.Add(QString());
    links.Set(column - 1, dialog.Key());
    TargetElement->SetLinkFileds(links);
    Changed();
}

// ---- showing ----

void TProperty_VemtuTableFrm::AfterFill() {
    // The grid has to be loaded first, as the tool buttons then show the format of a cell just
    // read.
    LoadGridFromLines();
    ShowCellFormat(currentCell());
}

// ---- the grid and the layout text ----

void TProperty_VemtuTableFrm::LoadGridFromLines() {
    // If the text cannot be read, the user is told and the default table is shown. The element's
    // Lines are not overwritten here; they change with the next save.
    try {
        loadLayout(TargetElement->Lines()->lines());
    } catch (const Layout::FormatError& error) {
        Dialogs::MessageBox(
            error.message + "\n" +
                GetLangStr("TableLayoutErr", QStringLiteral("表格布局无法读取，显示默认表格。")),
            windowTitle(), Dialogs::MB_ICONWARNING);
        // Clears merges left in the grid by an earlier table, because the default layout is loaded
        // over the same cells.
        Grid->SplitRange(0, Grid->ColAmount() - 1, 0, Grid->RowAmount() - 1);
        loadLayout(Layout::DefaultLines());
    }
}

void TProperty_VemtuTableFrm::loadLayout(const QStringList& lines) {
    // Without a header there is nothing to show, and the grid stays as it is.
    const std::optional<Layout::Layout> header = Layout::ReadHeader(lines);
    if (!header)
        return;
    // All blocks are parsed before the grid is touched, so a format error in a late cell does not
    // leave a half-loaded table.
    const QList<QStringList> blocks = Layout::CellBlocks(lines);
    QList<Layout::Cell> cells;
    for (const QStringList& block : blocks)
        cells << Layout::ReadCell(block, *header);

    Grid->SetColAmount(header->cols + 1);
    Grid->SetRowAmount(header->rows + 1);
    edtCol->setValue(header->cols);
    edtrow->setValue(header->rows);
    BuildGridHeaders();
    // Fills the link list up to one entry per grid column, the header column included: 3 table
    // columns with one link give 4 entries.
    TStrings links;
    links.SetLines(TargetElement->LinkFileds()->lines());
    while (links.Count() < header->cols + 1)
        links.Add(QString());
    TargetElement->SetLinkFileds(links);
    // The layout's lists start at 0 and the grid's table cells at 1, so colWidths[0] belongs to
    // grid column 1. Row heights are shifted likewise.
    for (int i = 1; i <= header->cols; ++i)
        Grid->SetColWidths(i, header->colWidths[i - 1]);
    for (int j = 1; j <= header->rows; ++j)
        Grid->SetRowHeights(j, header->rowHeights[j - 1]);

    for (const Layout::Cell& cell : cells) {
        // Merges before the cell is filled, and then writes to the start cell, which is the one
        // SaveGridToLines reads back.
        if (cell.startCol != cell.endCol || cell.startRow != cell.endRow)
            Grid->MergeRange(cell.startCol, cell.startRow, cell.endCol, cell.endRow);
        TCellRCinfo* info = Grid->GetCellInfo(cell.startCol, cell.startRow);
        // A cell without a stored colour keeps the one already in the grid.
        if (cell.bgColor)
            info->SetBGColor(*cell.bgColor);
        // Starts from the font the cell has, so attributes that are not set below, such as the
        // charset, carry over.
        TFont font;
        font.Assign(*info->Font());
        font.SetName(cell.fontName);
        font.SetPixelsPerInch(cell.pixelsPerInch);
        font.SetSize(cell.fontSize);
        font.SetStyle(TFontStyles(cell.fontStyle));
        if (cell.fontColor)
            font.SetColor(*cell.fontColor);
        info->SetFont(font);
        // Numbers outside 0 to 2 fall back to a default: an align of 7 becomes left, and a vAlign
        // of 7 becomes centred.
        info->SetAlign(cell.align >= 0 && cell.align <= 2 ? TAlignment(cell.align) : taLeftJustify);
        info->SetVAlign(cell.vAlign >= 0 && cell.vAlign <= 2 ? TVAlignment(cell.vAlign) : vaCenter);
        info->SetHint(cell.hint);
        info->setText(cell.text);
    }
    ShowColumnLinkNames();
}

// Rebuilds the complete layout from the grid, starting at row and column 1 so that headers stay
// out, and replaces the element's Lines with it.
void TProperty_VemtuTableFrm::SaveGridToLines() {
    Layout::Layout layout;
    layout.cols = Grid->ColAmount() - 1;
    layout.rows = Grid->RowAmount() - 1;
    for (int j = 1; j <= layout.rows; ++j)
        layout.rowHeights << Grid->RowHeights(j);
    for (int i = 1; i <= layout.cols; ++i)
        layout.colWidths << Grid->ColWidths(i);
    for (int j = 1; j <= layout.rows; ++j)
        for (int i = 1; i <= layout.cols; ++i) {
            TCellRCinfo* info = Grid->GetCellInfo(i, j);
            // A merged area is written once, by its start cell. For a merge from column 1, row 1
            // to column 2, row 2, the cell at 1, 1 is stored with both ends at 2 and the other
            // three are skipped.
            if (info->StartCol != i || info->StartRow != j)
                continue;
            // Changes the grid cell as well as the saved value, so both hold plain white instead
            // of a colour that depends on the system's settings.
            if (info->BGColor() == Colors::clWindow)
                info->SetBGColor(Colors::clWhite);
            Layout::Cell cell;
            cell.startCol = i;
            cell.endCol = info->EndCol;
            cell.startRow = j;
            cell.endRow = info->EndRow;
            cell.hint = info->Hint();
            cell.text = info->text();
            cell.bgColor = info->BGColor();
            cell.fontName = info->Font()->Name();
            cell.fontColor = info->Font()->Color();
            cell.fontSize = info->Font()->Size();
            cell.pixelsPerInch = info->Font()->PixelsPerInch();
            // Keeps the four lowest style bits only; a value of 0x15 would be stored as 5.
            cell.fontStyle = int(info->Font()->Style() & 0xF);
            cell.fontCharset = info->Font()->Charset();
            cell.align = info->Align();
            cell.vAlign = info->VAlign();
            layout.cells << cell;
        }
    TStrings lines;
    lines.SetLines(Layout::Write(layout));
    TargetElement->SetLines(lines);
    // New rows, columns or extents change the table's size, so the boxes are updated after the
    // lines are set.
    refillSize();
}

// Numbers the rows and letters the columns with invalidation locked, then repaints once at the
// end. This overwrites field captions in row 0, so ShowColumnLinkNames has to run afterwards to
// put them back.
void TProperty_VemtuTableFrm::BuildGridHeaders() {
    Grid->LockCellInvalidation();
    for (int j = 1; j < Grid->RowAmount(); ++j)
        Grid->SetCellTextAt(0, j, QString::number(j));
    for (int i = 1; i < Grid->ColAmount(); ++i)
        Grid->SetCellTextAt(i, 0, columnName(i - 1));
    Grid->UnlockCellInvalidation();
    Grid->InvalidateGrid();
    ShowColumnLinkNames();
}

// Replaces the letter of each linked column with the caption of its field. The list is first
// padded to the grid's column count, which keeps links[i - 1] within range for every column in the
// loop.
void TProperty_VemtuTableFrm::ShowColumnLinkNames() {
    TStrings links;
    links.SetLines(TargetElement->LinkFileds()->lines());
    while (links.Count() < Grid->ColAmount())
        links.Add(QString());
    TargetElement->SetLinkFileds(links);
    const LinkFields::LangLookup lang = [](const QString& k, const QString& text) {
        return GetLangStr(k, text);
    };
    for (int i = 1; i < Grid->ColAmount(); ++i) {
        const QString key = links[i - 1];
        // An unlinked column keeps its letter.
        if (key.isEmpty())
            continue;
        QString caption;
        // A failed lookup leaves the caption empty, so the column keeps its letter and the loop
        // goes on with the next one.
        try {
            caption = LinkFields::FieldCaptionFromName(CurrentDBPath, key, lang);
        } catch (const DatabaseError&) {
        }
        if (!caption.isEmpty())
            Grid->SetCellTextAt(i, 0, caption);
    }
}

// Sets the colour and format buttons from one cell; the cell itself is only read.
void TProperty_VemtuTableFrm::ShowCellFormat(TCellRCinfo* cell) {
    // Cleared so that setting the controls does not count as user input. The earlier value is put
    // back at the end, not simply true, because this also runs while the dialog is still being
    // filled.
    const bool wasShown = std::exchange(Shown, false);
    colFontColor->SetSelectionColor(cell->Font()->Color());
    colBgColor->SetSelectionColor(cell->BGColor());
    // One group that may be all up: the last style the font has shows down.
    QToolButton* down = nullptr;
    // The loop does not stop at a match, so a bold and underlined font shows only the underline
    // button down.
    for (const auto& [button, style] :
         {std::pair{btnBold, fsBold}, std::pair{btnItalic, fsItalic}, std::pair{btnUnderline, fsUnderline}})
        if (cell->Font()->hasStyle(style))
            down = button;
    for (QToolButton* button : {btnBold, btnItalic, btnUnderline})
        button->setChecked(button == down);
    // Ordered by alignment value and not by position on screen: 1 stands for right and 2 for
    // centre. The value is bounded to 0 to 2 to stay inside the array, and the exclusive group
    // raises the other buttons.
    const std::array alignButtons = {btnleft, btnRight, btnCenter};
    alignButtons[qBound(0, int(cell->Align()), 2)]->setChecked(true);
    // Here value 0 is centred, 1 top and 2 bottom, which again differs from the order of the
    // buttons.
    const std::array vAlignButtons = {btnVCenter, btnTop, btnBottom};
    vAlignButtons[qBound(0, int(cell->VAlign()), 2)]->setChecked(true);
    Shown = wasShown;
}
