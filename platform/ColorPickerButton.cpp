/*
 * Builds a tool button with a drop-down of colour cells and two text entries, and keeps the chosen
 * colour. Cells and the system colour choice both end in SetSelectionColor, which stores the
 * colour, repaints the face and raises Change if the colour is new. The default entry merely
 * raises DefaultSelect, leaving it to the receiver to choose a colour and set it.
 */
#include "platform/ColorPickerButton.h"

#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

constexpr int CellSize = 16;
constexpr int Columns = 8;

// Packs red into the low byte, as TColor expects: rgb(255, 102, 0) gives 0x0066FF.
TColor rgb(int r, int g, int b) {
    return TColor(r | (g << 8) | (b << 16));
}

QIcon swatchIcon(TColor color, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.setBrush(Colors::toQColor(color));
    // A one-pixel outline reaches one pixel beyond the given width and height, so one is taken off
    // each: a 16-pixel swatch has its border on pixels 0 and 15.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

TColorPickerButton::TColorPickerButton(QWidget* parent, const QString& name) : QToolButton(parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(36, 14));

    // The menu is a child of the button and is deleted with it; the widget action below takes over
    // the cells' widget.
    dropDown_ = new QMenu(this);
    auto* cells = new QWidget(dropDown_);
    auto* grid = new QGridLayout(cells);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < Palette().size(); ++i) {
        auto* cell = new QToolButton(cells);
        cell->setAutoRaise(true);
        cell->setIconSize(QSize(CellSize, CellSize));
        cell->setIcon(swatchIcon(Palette()[i], QSize(CellSize, CellSize)));
        connect(cell, &QToolButton::clicked, this, [this, i] { PickCell(i); });
        // Fills row by row: index 10 lands in row 1, column 2, and the 40 colours make five rows.
        grid->addWidget(cell, i / Columns, i % Columns);
    }
    auto* cellsAction = new QWidgetAction(dropDown_);
    cellsAction->setDefaultWidget(cells);
    dropDown_->addAction(cellsAction);
    dropDown_->addSeparator();
    defaultItem_ = dropDown_->addAction(GetLangStr("ColorDefault", QStringLiteral("自定义")));
    customItem_ = dropDown_->addAction(GetLangStr("ColorMore", QStringLiteral("更多...")));
    connect(defaultItem_, &QAction::triggered, this, &TColorPickerButton::DefaultSelect);
    connect(customItem_, &QAction::triggered, this, &TColorPickerButton::chooseMore);
    setMenu(dropDown_);
    // The first face must be painted directly, because setting the initial black again through
    // SetSelectionColor would return early.
    paintSwatch();
}

// The position in this list is both the place in the grid and the index PickCell takes, so
// reordering changes what an index picks.
const QList<TColor>& TColorPickerButton::Palette() {
    static const QList<TColor> palette = {
        rgb(0, 0, 0),       rgb(153, 51, 0),    rgb(51, 51, 0),     rgb(0, 51, 0),      rgb(0, 51, 102),
        rgb(0, 0, 128),     rgb(51, 51, 153),   rgb(51, 51, 51),    rgb(128, 0, 0),     rgb(255, 102, 0),
        rgb(128, 128, 0),   rgb(0, 128, 0),     rgb(0, 128, 128),   rgb(0, 0, 255),     rgb(102, 102, 153),
        rgb(128, 128, 128), rgb(255, 0, 0),     rgb(255, 153, 0),   rgb(153, 204, 0),   rgb(51, 153, 102),
        rgb(51, 204, 204),  rgb(51, 102, 255),  rgb(128, 0, 128),   rgb(153, 153, 153), rgb(255, 0, 255),
        rgb(255, 204, 0),   rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 255, 255),   rgb(0, 204, 255),
        rgb(153, 51, 102),  rgb(192, 192, 192), rgb(255, 153, 204), rgb(255, 204, 153), rgb(255, 255, 153),
        rgb(204, 255, 204), rgb(204, 255, 255), rgb(153, 204, 255), rgb(204, 153, 255), rgb(255, 255, 255),
    };
    return palette;
}

void TColorPickerButton::SetSelectionColor(TColor color) {
    if (color == color_)
        return;
    // Stored before Change is raised, so a handler reads the new colour, and one that sets the
    // same colour again doesn't raise it twice.
    color_ = color;
    paintSwatch();
    emit Change();
}

QString TColorPickerButton::DefaultText() const {
    return defaultItem_->text();
}

void TColorPickerButton::SetDefaultText(const QString& text) {
    defaultItem_->setText(text);
    defaultItem_->setVisible(!text.isEmpty());
}

QString TColorPickerButton::CustomText() const {
    return customItem_->text();
}

void TColorPickerButton::SetCustomText(const QString& text) {
    customItem_->setText(text);
}

void TColorPickerButton::UseColourTexts() {
    SetDefaultText(GetLangStr("CustomColor", QStringLiteral("自定义颜色")));
    SetCustomText(GetLangStr("MoreColors", QStringLiteral("更多颜色...")));
}

void TColorPickerButton::CloseUp() {
    dropDown_->hide();
}

void TColorPickerButton::PickCell(int index) {
    // A click on a cell goes to the embedded widget and not to a menu entry, so the menu is closed
    // here, before handlers of Change run.
    CloseUp();
    // An index outside the palette, such as -1 or 40, falls back to the current colour and so
    // changes nothing.
    SetSelectionColor(Palette().value(index, color_));
}

void TColorPickerButton::paintSwatch() {
    setIcon(swatchIcon(color_, iconSize()));
}

void TColorPickerButton::chooseMore() {
    // The dialog starts from the resolved colour, so accepting it replaces a system colour by a
    // plain one: clBtnFace comes back as 0xF0F0F0, which counts as a change.
    QColor chosen = Colors::toQColor(color_);
    if (Dialogs::SelectColor(chosen))
        SetSelectionColor(Colors::fromQColor(chosen));
}
