/*
 * A table view whose selected rows are a set of ticked keys rather than Qt's own selection.
 * GridCellDelegate stores an edited value and notes whether the model refused it; commitData and
 * closeEditor of the grid use that to keep the editor open on a refused value. TRowIndicatorEh
 * draws the ticks and toggles them through the grid. A new model or a model reset clears ticks and
 * sort marker, while removed rows lose their ticks just before they go. Pasting needs a model that
 * is also a GridPasteTarget.
 */
#include "platform/DBGridEh.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

bool endsCell(const QString& text, qsizetype at) {
    return at >= text.size() || text[at] == '\t' || text[at] == '\n' || text[at] == '\r';
}

// The quoted cell whose opening quote stands at `at`, and the position after its
// closing quote; -1 when the quotes do not close right before the cell's end.
std::pair<QString, qsizetype> quotedCell(const QString& text, qsizetype at) {
    // For the text "a""b" with its quotes, the doubled quote at 2 and 3 adds one quote, the quote
    // at 5 closes, and the result is a"b with position 6.
    QString cell;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            cell += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            ++i;
        } else {
            // In "a"b the closing quote is followed by a letter, so -1 tells the caller to take
            // the cell literally, quotes included.
            return {cell, endsCell(text, i + 1) ? i + 1 : -1};
        }
    }
    return {cell, -1};
}

// Rows of tab-separated cells as spreadsheets copy them: a cell in double quotes
// may hold tabs and line breaks, a doubled quote inside standing for one; a final
// line break ends the last row.
QList<QStringList> clipboardRows(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    qsizetype at = 0;
    while (at < text.size()) {
        auto [cell, end] = text[at] == '"' ? quotedCell(text, at) : std::pair<QString, qsizetype>({}, -1);
        // No quoted cell here: the text up to the next tab or line break is taken as it stands. An
        // empty line thus becomes a row with one empty cell.
        if (end < 0) {
            for (end = at; !endsCell(text, end); ++end) {
            }
            cell = text.mid(at, end - at);
        }
        row.append(cell);
        at = end;
        if (at < text.size() && text[at] == '\t') {
            // A tab at the very end still opens an empty last cell, which the loop would not
            // reach: "a" and a tab give two cells.
            if (++at == text.size())
                row.append(QString());
            continue;
        }
        rows.append(row);
        row.clear();
        // Carriage return and line feed together count as one line break, and either alone does
        // too.
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
    }
    // Only a text ending in a tab leaves the loop with its row still open.
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

// The value an editor holds: its user property; invalid for an editor without one.
QVariant editorValue(const QWidget* editor) {
    const QMetaProperty property = editor->metaObject()->userProperty();
    return property.isValid() ? property.read(editor) : QVariant();
}

// Paints the column colour and the ticked rows, and keeps read-only columns from editing.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(TDBGridEh* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Without an editor the view does not start editing. A column index outside the configured
        // ones gets the default column, which is editable.
        if (grid_->column(index.column()).readOnly)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Enter stores the cell and closes the editor at once, before anything queued
    // behind the key (the main window's Enter-as-Tab) reaches the grid.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The value must be stored before closing is asked for, because the grid's
                // closeEditor checks whether it was refused. Returning true keeps the key from
                // going any further.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // Stores the edited value and keeps whether the model refused it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QVariant value = editorValue(editor);
        // The model is called directly because the base class drops the result of setData. An
        // editor without a user property goes to the base class, and refused_ is then false.
        refused_ = value.isValid() && !model->setData(index, value, Qt::EditRole);
        if (!value.isValid())
            QStyledItemDelegate::setModelData(editor, model, index);
    }
    bool refused() const { return refused_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A tick takes precedence over the column colour, so a ticked row looks selected across
        // its whole width.
        if (grid_->isTicked(index.row()))
            option->state |= QStyle::State_Selected;
        else if (const QColor color = grid_->column(index.column()).color; color.isValid())
            option->backgroundBrush = color;
    }

private:
    TDBGridEh* grid_;
    // Result of the last store; mutable because setModelData is const.
    mutable bool refused_ = false;
};

constexpr int IndicatorWidth = 30;
constexpr int CheckBoxSize = 13;

} // namespace

TDBGridEh::TDBGridEh(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new TRowIndicatorEh(this));
    setItemDelegate(new GridCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicks are left out of the triggers, since the grid opens the editor for them itself through
    // clickEditTimer_.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    clickEditTimer_.setSingleShot(true);
    connect(&clickEditTimer_, &QTimer::timeout, this, &TDBGridEh::editClickedCell);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means that no title shows the indicator.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGridEh::clickTitle);
}

bool TDBGridEh::holdsRefusedValue(const QWidget* editor) const {
    // Both editor and value must match: a refused "abc" is not offered to the model again, but
    // once the text is changed it is. refusedEditor_ becomes null when its editor is deleted, so a
    // later editor at the same address does not match.
    return editor && editor == refusedEditor_ && editorValue(editor) == refusedValue_;
}

void TDBGridEh::commitData(QWidget* editor) {
    if (committing_ || holdsRefusedValue(editor))
        return; // being stored already, or refused as it stands
    // Storing may show a message that takes the focus, which makes the editor ask for another
    // commit; the mark stops that nested call at the check above.
    committing_ = editor;
    QTableView::commitData(editor);
    committing_ = nullptr;
    const auto* delegate = dynamic_cast<const GridCellDelegate*>(itemDelegate());
    refusedEditor_ = delegate && delegate->refused() ? editor : nullptr;
    refusedValue_ = editorValue(editor);
}

// A value the model refused stays in its editor, on its own cell, until it is corrected or
// given up with Escape.
void TDBGridEh::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor && editor == committing_)
        return; // a message about the value took the focus while it was being stored
    // Escape arrives as RevertModelCache and passes, so the user can always give the value up.
    if (hint != QAbstractItemDelegate::RevertModelCache && holdsRefusedValue(editor)) {
        // A growing editor keeps its top left corner on its cell.
        const QPersistentModelIndex cell = indexAt(editor->geometry().topLeft() + QPoint(1, 1));
        editor->setFocus();
        // The current cell may still move after this returns, as with a click elsewhere, so cell
        // and focus are restored once more from the event loop. The persistent index copes with
        // rows that vanish meanwhile, and the editor as context drops the call if it is deleted.
        QTimer::singleShot(0, editor, [this, editor, cell] {
            if (cell.isValid() && currentIndex() != cell)
                setCurrentIndex(cell);
            editor->setFocus();
        });
        return;
    }
    refusedEditor_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

void TDBGridEh::setModel(QAbstractItemModel* model) {
    if (model == this->model())
        return;
    for (const QMetaObject::Connection& connection : std::as_const(modelConnections_))
        disconnect(connection);
    modelConnections_.clear();
    // This gives the view a new selection model, so the connections below must be made afterwards.
    QTableView::setModel(model);
    resetState();
    if (!model)
        return;
    // Rows are forgotten before their removal, while their bookmarks can still be read from the
    // model. The last connection repaints the indicator when the marker moves to another row.
    modelConnections_ = {
        connect(model, &QAbstractItemModel::modelReset, this, &TDBGridEh::resetState),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) { forgetRows(first, last); }),
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, verticalHeader()->viewport(),
                qOverload<>(&QWidget::update)),
    };
}

void TDBGridEh::setColumns(const QList<TColumnEh>& columns) {
    columns_ = columns;
    // Widths go to sections the header already has, so the model should have its columns by now.
    for (int i = 0; i < columnCount(); ++i)
        horizontalHeader()->resizeSection(i, columns_[i].width);
    viewport()->update();
}

const TColumnEh& TDBGridEh::column(int index) const {
    static const TColumnEh plain;
    // The reference points into columns_ and does not outlive the next setColumns.
    return index >= 0 && index < columnCount() ? columns_[index] : plain;
}

void TDBGridEh::setRowHeight(int height) {
    // Lowered first, so that the header's own minimum does not stand in the way of a small row
    // height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

void TDBGridEh::setMultiSelect(bool on) {
    multiSelect_ = on;
    // Since setTicked does nothing while multiple selection is off, clearing here means that no
    // tick exists in that mode.
    clearTicks();
}

void TDBGridEh::setTicked(int row, bool ticked) {
    if (!multiSelect_ || !model() || row < 0 || row >= model()->rowCount())
        return;
    if (ticked)
        ticks_.insert(bookmark(row));
    else
        ticks_.remove(bookmark(row));
    // A tick shows both in the cells and in the indicator's check box, so both are repainted.
    viewport()->update();
    verticalHeader()->viewport()->update();
}

bool TDBGridEh::isTicked(int row) const {
    // The empty check comes first, so the model is asked for a bookmark only while something is
    // ticked.
    return !ticks_.isEmpty() && ticks_.contains(bookmark(row));
}

QList<qint64> TDBGridEh::selectedBookmarks() const {
    QList<qint64> bookmarks;
    // Stops once as many rows are found as there are ticks: with rows 1 and 4 ticked, nothing
    // after row 4 is read.
    for (int row = 0; model() && row < model()->rowCount() && bookmarks.size() < ticks_.size(); ++row) {
        if (ticks_.contains(bookmark(row)))
            bookmarks.append(bookmark(row));
    }
    return bookmarks;
}

void TDBGridEh::clearTicks() {
    ticks_.clear();
    viewport()->update();
    verticalHeader()->viewport()->update();
}

TDBGridEh::SortMarker TDBGridEh::sortMarker(int column) const {
    return column == sortColumn_ ? sortMarker_ : SortMarker::None;
}

void TDBGridEh::setTitleButtons(bool on) {
    titleButtons_ = on;
    horizontalHeader()->setSectionsClickable(on);
}

void TDBGridEh::clickTitle(int column) {
    if (!titleButtons_ || !model())
        return;
    const SortMarker marker = sortMarker(column) == SortMarker::Down ? SortMarker::Up : SortMarker::Down;
    const Qt::SortOrder order = marker == SortMarker::Down ? Qt::AscendingOrder : Qt::DescendingOrder;
    model()->sort(column, order);
    // Set after sorting: should the model reset itself while it sorts, resetState clears the
    // marker, and the new one must survive that.
    sortColumn_ = column;
    sortMarker_ = marker;
    horizontalHeader()->setSortIndicator(column, order);
}

bool TDBGridEh::pasteText(const QString& text) {
    auto* target = dynamic_cast<GridPasteTarget*>(model());
    if (!target || text.isEmpty())
        return false;
    const QList<QStringList> rows = clipboardRows(text);
    const QModelIndex current = currentIndex();
    // Without a current cell the block is appended: in a model of ten rows its first line becomes
    // row 10, starting at column 0.
    const int firstRow = current.isValid() ? current.row() : model()->rowCount();
    const int firstColumn = current.isValid() ? current.column() : 0;
    QList<GridCell> cells;
    for (int line = 0; line < rows.size(); ++line) {
        const QStringList& items = rows[line];
        // From column 1 of a three-column model, a line of four cells fills columns 1 and 2 and
        // the rest is dropped. A read-only column uses up its cell, so the cells after it keep
        // their columns.
        for (int i = 0; i < items.size() && firstColumn + i < model()->columnCount(); ++i) {
            if (!column(firstColumn + i).readOnly)
                cells.append({firstRow + line, firstColumn + i, items[i]});
        }
    }
    // If no cell is left, the model is not called and the paste counts as failed.
    return !cells.isEmpty() && target->pasteCells(cells);
}

bool TDBGridEh::pasteFromClipboard() {
    return pasteText(QApplication::clipboard()->text());
}

void TDBGridEh::keyPressEvent(QKeyEvent* event) {
    clickEditTimer_.stop();
    if (event->matches(QKeySequence::Paste) && state() != EditingState) {
        pasteFromClipboard();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGridEh::mousePressEvent(QMouseEvent* event) {
    clickEditTimer_.stop();
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // Taken before the base class handles the press, because that makes the pressed cell the
    // current one and every press would then seem to hit the current cell.
    pressedOnCurrent_ = pressed.isValid() && pressed == currentIndex() && !isEditing();
    QTableView::mousePressEvent(event);
}

void TDBGridEh::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex released = indexAt(event->position().toPoint());
    if (pressedOnCurrent_ && event->button() == Qt::LeftButton && released == currentIndex()) {
        clickedCell_ = released;
        // Waits out the double click interval, so that a double click does not open the editor.
        clickEditTimer_.start(QApplication::doubleClickInterval());
    }
    pressedOnCurrent_ = false;
}

void TDBGridEh::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first release of the double click may have started the timer.
    clickEditTimer_.stop();
    QTableView::mouseDoubleClickEvent(event);
}

void TDBGridEh::editClickedCell() {
    // Checked again because during the wait the current cell may have moved, the row may have gone
    // or an editor may have opened.
    if (clickedCell_.isValid() && clickedCell_ == currentIndex() && !isEditing())
        edit(clickedCell_);
}

qint64 TDBGridEh::bookmark(int row) const {
    // The key is read from column 0 and needs a model. A row without one yields 0, so rows lacking
    // keys would share a single tick.
    return model()->index(row, 0).data(BookmarkRole).toLongLong();
}

void TDBGridEh::forgetRows(int first, int last) {
    for (int row = first; row <= last && !ticks_.isEmpty(); ++row)
        ticks_.remove(bookmark(row));
}

void TDBGridEh::resetState() {
    ticks_.clear();
    sortColumn_ = -1;
    sortMarker_ = SortMarker::None;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

TRowIndicatorEh::TRowIndicatorEh(TDBGridEh* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
}

void TRowIndicatorEh::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader section;
    initStyleOption(&section);
    section.rect = rect;
    section.section = logicalIndex;
    // Draws the section's background alone; no row number appears.
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);
    if (grid_->currentIndex().row() == logicalIndex) {
        const int middle = rect.center().y();
        // A triangle pointing right: with the middle at 10 it runs from 6 to 14, its tip 7 pixels
        // from the left edge.
        const QPoint marker[] = {
            {rect.left() + 3, middle - 4}, {rect.left() + 3, middle + 4}, {rect.left() + 7, middle}};
        painter->save();
        painter->setBrush(palette().windowText());
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(marker, 3);
        painter->restore();
    }
    if (!grid_->multiSelect())
        return;
    QStyleOptionButton box;
    // In a section 30 wide starting at 0, right() is 29, so the box begins at 13 and ends at 25,
    // clear of the marker.
    box.rect = QRect(rect.right() - CheckBoxSize - 3, rect.center().y() - CheckBoxSize / 2, CheckBoxSize,
                     CheckBoxSize);
    box.state =
        QStyle::State_Enabled | (grid_->isTicked(logicalIndex) ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}

QSize TRowIndicatorEh::sectionSizeFromContents(int) const {
    return {IndicatorWidth, defaultSectionSize()};
}

void TRowIndicatorEh::mousePressEvent(QMouseEvent* event) {
    const int row = logicalIndexAt(event->position().toPoint());
    // The row is -1 for a press below the last row.
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    const QModelIndex current = grid_->currentIndex();
    // The current column is kept. The base class is not called, so the header's own section
    // selection does not run; with multiple selection off, the press just moves the current row.
    grid_->setCurrentIndex(grid_->model()->index(row, current.isValid() ? current.column() : 0));
    grid_->setTicked(row, !grid_->isTicked(row));
}
