#pragma once

#include <QColor>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTableView>
#include <QTimer>

// One cell of a block pasted into a grid; a row at or past the model's row
// count stands for a new row, appended in row order.
struct GridCell {
    int row = 0;
    int column = 0;
    QString text;
};

// A model that takes a pasted block at once: every cell or, on failure, none.
class GridPasteTarget {
public:
    virtual ~GridPasteTarget() = default;
    virtual bool pasteCells(const QList<GridCell>& cells) = 0;
};

// The look and rules of one grid column.
struct TColumnEh {
    int width = 64;
    QColor color; // cell background; invalid: the base colour
    bool readOnly = false;
};

// A database grid: a row indicator with a check box per row whose ticks are the
// selected rows, title buttons that toggle a sort marker and sort the model,
// per-column width, colour and read-only flag, and pasting tab-separated
// clipboard text from the current cell. Rows are told apart by the model's
// BookmarkRole (an integer key), so ticks survive sorting.
class TDBGridEh : public QTableView {
    Q_OBJECT
public:
    static constexpr int BookmarkRole = Qt::UserRole + 1;
    enum class SortMarker { None, Down, Up };

    explicit TDBGridEh(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    void setColumns(const QList<TColumnEh>& columns);
    const TColumnEh& column(int index) const;
    int columnCount() const { return int(columns_.size()); }
    void setRowHeight(int height);
    bool isEditing() const { return state() == EditingState; }

    // Row ticks (the selected rows).
    void setMultiSelect(bool on);
    bool multiSelect() const { return multiSelect_; }
    void setTicked(int row, bool ticked);
    bool isTicked(int row) const;
    // The bookmarks of the ticked rows, in row order.
    QList<qint64> selectedBookmarks() const;
    int selectedCount() const { return int(ticks_.size()); }
    void clearTicks();

    // Title buttons: a click gives the title the down marker (ascending) when it
    // has none or the up one, else the up marker (descending), clears the others
    // and sorts the model.
    void setTitleButtons(bool on);
    SortMarker sortMarker(int column) const;
    void clickTitle(int column);

    // Fills the cells from the current one: one line per row downwards, one
    // tab-separated cell per column rightwards (a cell in double quotes may hold
    // line breaks); read-only columns and cells past the last column are left
    // out, lines past the last row become new rows.
    bool pasteText(const QString& text);
    bool pasteFromClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Typing edits the current cell; it never moves to another row.
    void keyboardSearch(const QString&) override {}

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void editClickedCell();

    qint64 bookmark(int row) const;
    void forgetRows(int first, int last);
    void resetState();

    // Whether the editor holds the value the model refused last.
    bool holdsRefusedValue(const QWidget* editor) const;

    QWidget* committing_ = nullptr; // the editor whose value is being stored
    QPointer<QWidget> refusedEditor_;
    QVariant refusedValue_;
    QList<QMetaObject::Connection> modelConnections_;
    QList<TColumnEh> columns_;
    QSet<qint64> ticks_;
    bool multiSelect_ = true;
    bool titleButtons_ = true;
    int sortColumn_ = -1;
    SortMarker sortMarker_ = SortMarker::None;
    // A click on the current cell opens its editor once no double click can follow;
    // a key pressed meanwhile opens it at once, with that key.
    QPersistentModelIndex clickedCell_;
    bool pressedOnCurrent_ = false;
    QTimer clickEditTimer_;
};

// The row indicator of a database grid: a check box per row and a marker on
// the current row. A press on a row toggles its tick.
class TRowIndicatorEh : public QHeaderView {
    Q_OBJECT
public:
    explicit TRowIndicatorEh(TDBGridEh* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    TDBGridEh* grid_;
};
