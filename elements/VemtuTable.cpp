/*
 * Draws a grid of cells described by layout text and puts record data into that text for printing.
 * The lines are the only source of the layout: DrawTable parses header and cell blocks anew at
 * every call and keeps no parsed copy, so a change needs only new lines and a repaint. Paint calls
 * it with auto-sizing on, DrawTo with it off. For printing, bindTable derives a clone's lines from
 * the designed table's. The registrations run during static initialisation.
 */
#include "elements/VemtuTable.h"

#include "elements/ElementKinds.h"
#include "elements/ElementPrinting.h"
#include "elements/IconDrawing.h"
#include "elements/TableLayoutText.h"

using namespace Gdiplus;
namespace Layout = TableLayoutText;

namespace {

// Start of each column (row) and the total extent, each line taking `pen` pixels.
struct Axis {
    QList<qint64> starts; // data index i - 1; one more entry: the far edge
    // Extent of lines first to last, both 1-based and inclusive, with the pen on both outer sides;
    // last may not exceed the number of extents. Extents 50 and 30 with pen 1 give starts 0, 51
    // and 82, so span(1, 1) is 1 + 51 - 0 = 52 and span(1, 2) is 83.
    qint64 span(int first, int last, int pen) const { return pen + starts[last] - starts[first - 1]; }
};

Axis axisOf(const QList<int>& extents, int pen) {
    Axis axis;
    qint64 at = 0;
    for (int extent : extents) {
        axis.starts << at;
        at += extent + pen;
    }
    // The far edge is added even when there are no extents, so starts.last() is valid for an empty
    // layout.
    axis.starts << at;
    return axis;
}

// Other codes fall back to the near side here but to the centre in verticalAlignment, where 1 and
// 2 also mean different sides.
StringAlignment horizontalAlignment(int align) {
    return align == 1 ? StringAlignmentFar : align == 2 ? StringAlignmentCenter : StringAlignmentNear;
}

StringAlignment verticalAlignment(int vAlign) {
    return vAlign == 1 ? StringAlignmentNear : vAlign == 2 ? StringAlignmentFar : StringAlignmentCenter;
}

int gdiFontStyle(int styleBits) {
    int style = styleBits & 3; // bold 1, italic 2
    if (styleBits & 4)
        style |= FontStyleUnderline;
    if (styleBits & 8)
        style |= FontStyleStrikeout;
    return style;
}

// The frame of a cell: a first row or column also draws its top or left side.
QList<PointF> framePolyline(const Layout::Cell& cell, REAL x0, REAL y0, REAL right, REAL bottom) {
    if (cell.startRow == 1 && cell.startCol == 1)
        return {{x0, y0}, {right, y0}, {right, bottom}, {x0, bottom}, {x0, y0}};
    if (cell.startRow == 1)
        return {{x0, bottom}, {right, bottom}, {right, y0}, {x0, y0}};
    if (cell.startCol == 1)
        return {{x0, y0}, {x0, bottom}, {right, bottom}, {right, y0}};
    // The top and left sides were left to the neighbouring cells, which draw them as their own
    // bottom and right.
    return {{x0, bottom}, {right, bottom}, {right, y0}};
}

} // namespace

TVemtuTable::TVemtuTable(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), lines_(std::make_unique<TStrings>()),
      linkFileds_(std::make_unique<TStrings>()) {
    lines_->SetLines(Layout::DefaultLines());
    // Set after the default lines are loaded, so construction asks for no repaint; later edits
    // made through Lines() do.
    lines_->OnChange = [this] { Invalidate(); };
}

TVemtuTable::~TVemtuTable() = default;

const PropertyTable& TVemtuTable::Properties() const {
    using C = TVemtuTable;
    // Built once and shared by all tables. The defaults must match the field initialisers, because
    // a value equal to its declared default is not stored and reads back as a new element's.
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .object("Lines", &C::Lines)
            .color("GridColor", &C::GridColor, &C::SetGridColor, Colors::clBlack)
            .boolean("Transparent", &C::Transparent, &C::SetTransparent)
            .integer("PenWidth", &C::PenWidth, &C::SetPenWidth, 1)
            .enumeration("PenStyle", &C::PenStyle, &C::SetPenStyle, dashStyleNames(), DashStyleSolid)
            .object("LinkFileds", &C::LinkFileds)
            .build();
    return table;
}

void TVemtuTable::SetLines(const TStrings& value) {
    lines_->Assign(value);
    Invalidate();
}

void TVemtuTable::SetGridColor(TColor value) {
    gridColor_ = value;
    Invalidate();
}

void TVemtuTable::SetTransparent(bool value) {
    transparent_ = value;
    Invalidate();
}

// A negative width is ignored and the old one stays; 0 is accepted and makes DrawTable leave out
// the grid lines.
void TVemtuTable::SetPenWidth(int value) {
    if (value >= 0)
        Store(penWidth_, value);
}

void TVemtuTable::SetPenStyle(DashStyle value) {
    Store(penStyle_, value);
}

void TVemtuTable::Paint() {
    DrawTable(Canvas(), true, 0, 0, 1.0f);
}

void TVemtuTable::DrawTable(TCanvas& canvas, bool autoSize, float x, float y, float scale) {
    try {
        const QStringList& lines = lines_->lines();
        const std::optional<Layout::Layout> header = Layout::ReadHeader(lines, 0, 0);
        if (!header)
            return;
        const int P = penWidth_;
        const Axis columns = axisOf(header->colWidths, P);
        const Axis rows = axisOf(header->rowHeights, P);
        // Sizing comes before the cells are read, so a format error in a cell still leaves the
        // element at the layout's size. The 64-bit totals are capped before they are narrowed to
        // int.
        if (autoSize) {
            const qint64 width = P + columns.starts.last() + P;
            const qint64 height = P + rows.starts.last() + P;
            SetBounds(Left(), Top(), int(qMin<qint64>(width, QWIDGETSIZE_MAX)),
                      int(qMin<qint64>(height, QWIDGETSIZE_MAX)));
        }

        Graphics graphics(canvas);
        graphics.SetPageUnit(UnitPixel);
        graphics.SetPageScale(scale);
        graphics.TranslateTransform(x + P / 2.0f, y + P / 2.0f);
        // Lives outside the loop because a cell without a font colour takes that of the block
        // before it: after a red cell, one that names no colour is red too.
        TColor fontColor = TFont().Color();
        for (const QStringList& block : Layout::CellBlocks(lines)) {
            const Layout::Cell cell = Layout::ReadCell(block, *header);
            const REAL x0 = columns.starts[cell.startCol - 1];
            const REAL y0 = rows.starts[cell.startRow - 1];
            const REAL ws = columns.span(cell.startCol, cell.endCol, P);
            const REAL hs = rows.span(cell.startRow, cell.endRow, P);
            if (!transparent_ && cell.bgColor)
                graphics.FillRectangle(SolidBrush(ColorFrom(*cell.bgColor)), RectF(x0, y0, ws - P, hs - P));
            if (P > 0) {
                // Puts the right and bottom sides half a pen before the next start: a first column
                // of 50 with pen 1 gives 52 - 1.5 = 50.5. A centred stroke then ends at 51, where
                // the neighbour's fill begins, so that later fill does not cover it.
                const REAL d = 1.5f * P;
                Pen pen(ColorFrom(gridColor_), REAL(P));
                pen.SetDashStyle(penStyle_);
                pen.SetAlignment(PenAlignmentInset);
                pen.SetLineJoin(LineJoinMiter);
                pen.SetStartCap(LineCapSquare);
                pen.SetEndCap(LineCapSquare);
                graphics.DrawLines(pen, framePolyline(cell, x0, y0, x0 + ws - d, y0 + hs - d));
            }
            fontColor = cell.fontColor.value_or(fontColor);
            // Points become pixels at the cell's own resolution, 12 points at 96 per inch being 16
            // pixels; the page scale then enlarges text and grid alike.
            const Gdiplus::Font font(FontFamily(cell.fontName), REAL(cell.fontSize) * cell.pixelsPerInch / 72,
                                     gdiFontStyle(cell.fontStyle), UnitPixel);
            StringFormat format;
            format.SetAlignment(horizontalAlignment(cell.align));
            format.SetLineAlignment(verticalAlignment(cell.vAlign));
            graphics.DrawString(cell.text, font, RectF(x0 + P, y0 + P, ws - 2 * P, hs - 2 * P), format,
                                SolidBrush(ColorFrom(fontColor)));
        }
    } catch (const Layout::FormatError&) {
        // The cells drawn so far stay; painting asks nothing (the dialog reports the text).
    }
}

namespace {

// Each bound cell's text from the record, the serial number or the present time; the
// designed layout is the start every time, so a clone can be bound again.
void bindTable(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    const auto& design = static_cast<const TVemtuTable&>(designed);
    Layout::Binding binding;
    binding.continuous = values.tableContinuous;
    binding.firstRowTitle = values.tableHeader;
    binding.noDatabase = values.noDatabase;
    binding.linkFields = design.LinkFileds()->lines();
    binding.dateText = values.dateText;
    binding.serialText = values.serialText;
    binding.isField = [&values](const QString& key) { return values.FieldExists(key); };
    binding.atEnd = [&values] { return values.AtEnd(); };
    // Advances the caller's own record position, so the records a table has used stay used after
    // binding.
    binding.nextRecord = [&values] { values.Next(); };
    binding.fieldValue = [&values](const QString& key) { return values.FieldValue(key); };
    binding.caption = [&values](const QString& key) { return values.FieldCaption(key); };
    TStrings lines;
    lines.SetLines(Layout::Bind(design.Lines()->lines(), binding));
    static_cast<TVemtuTable&>(clone).SetLines(lines);
}

[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuTable>(
    {.paint = ElementPrinting::DrawToHook<TVemtuTable>(), .bind = bindTable});

void drawPaletteIcon(QPainter& p) {
    p.setBrush(IconDrawing::paper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.drawLine(QPointF(6, 5.5), QPointF(6, 13.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 13.5));
    p.drawLine(QPointF(1.5, 9.5), QPointF(14.5, 9.5));
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuTable>({
    .namePrefix = "xTable",
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsVemtuTable",
    .hintText = "插入表格",
    .bindsOwnKeys = true,
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "Table", .kindText = "表格", .fixedKey = "Table"},
    // A new table starts small at the card's corner and sizes itself when shown.
    .insertion = {.command = "MInsertTable",
                  .setUp = [](TGraphicControl& e, const TNewElement&) { e.SetBounds(20, 20, 20, 20); }},
});

} // namespace
