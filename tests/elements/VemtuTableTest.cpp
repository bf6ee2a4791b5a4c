/*
 * Checks the table element, whose content is a layout text of cell blocks and row and column
 * sizes. Most tests edit that text, hand it over with setLines(), draw through drawn(), and
 * measure the bounding box of one colour or of all ink. Drawing also changes the element, as it
 * sets the size from the layout. The last test goes through ElementPrinting instead: Bind fills a
 * clone from records, then Paint draws it at the device scale.
 */
#include "elements/VemtuTable.h"
#include "TestSupport.h"
#include "elements/ElementPrinting.h"
#include "elements/TableLayoutText.h"

#include <gtest/gtest.h>

namespace {

// The white ground matters: inkBounds and the colour searches treat whatever is left white as not
// drawn.
QImage drawn(TVemtuTable& table, QSize size, float x = 0, float y = 0, float scale = 1) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    table.DrawTable(canvas, true, x, y, scale);
    return image;
}

// The bounding box of the pixels of one colour.
QRect colourBounds(const QImage& image, QRgb colour) {
    // A null QRect united with another gives the other, so the first match sets the box; without a
    // match it stays empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

void setLines(TVemtuTable& table, const QStringList& lines) {
    TStrings strings;
    strings.SetLines(lines);
    table.SetLines(strings);
}

} // namespace

TEST(VemtuTable, PublishesItsLayoutAndPenAndStartsWithTheDefaultTable) {
    TVemtuTable table(nullptr);
    EXPECT_EQ(table.Properties().names(),
              QStringList({"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType",
                           "HelpKeyword", "HelpContext", "Lines", "GridColor", "Transparent", "PenWidth",
                           "PenStyle", "LinkFileds"}));
    EXPECT_EQ(table.Lines()->lines(), TableLayoutText::DefaultLines());
    EXPECT_EQ(table.LinkFileds()->Count(), 0);
    // Fails only when a new table holds a declared default for Transparent. Either having no
    // declared default or differing from it passes.
    EXPECT_FALSE(table.Properties().find("Transparent")->holdsDefault(table) &&
                 table.Properties().find("Transparent")->defaultValue.has_value());
    EXPECT_EQ(table.Width(), 0);

    table.SetPenWidth(3);
    // The negative width is ignored, so the 3 set before it stays.
    table.SetPenWidth(-1);
    EXPECT_EQ(table.PenWidth(), 3);
}

TEST(VemtuTable, DrawingSizesTheElementToTheLayout) {
    struct Case {
        int penWidth;
        QSize size;
    };
    // The element ends up as the layout's 128 by 36 plus four pen widths each way: 128 + 4 * 1 =
    // 132 for pen 1, 128 + 4 * 3 = 140 for pen 3. The position (5, 6) stays, while the 20 by 20
    // given before is replaced.
    for (const Case& c : {Case{1, {132, 40}}, Case{0, {128, 36}}, Case{3, {128 + 12, 36 + 12}}}) {
        TVemtuTable table(nullptr);
        table.SetBounds(5, 6, 20, 20);
        table.SetPenWidth(c.penWidth);
        drawn(table, QSize(200, 100));
        EXPECT_EQ(table.BoundsRect(), QRect(QPoint(5, 6), c.size)) << c.penWidth;
    }
}

TEST(VemtuTable, AMergedCellFillsItsWholeRangeAndTheGridLinesFrameIt) {
    TVemtuTable table(nullptr);
    QStringList lines = TableLayoutText::DefaultLines();
    // Cell (1,1) spans both columns; (2,1) is dropped; the range is red, the grid blue.
    const int second = lines.indexOf("<Cell>", lines.indexOf("<Cell>") + 1);
    // The 17 lines are one whole cell block of the default layout, so this number has to follow
    // any change to the lines written per cell. The edits below use the first match, which is the
    // cell that remains.
    lines.remove(second, 17);
    lines[lines.indexOf("EndCol=1")] = "EndCol=2";
    lines[lines.indexOf("BGColor=00FFFFFF")] = "BGColor=000000FF";
    setLines(table, lines);
    // Colours are ordered blue, green, red from the high byte down: 0xFF0000 is blue, and 000000FF
    // in the layout is red.
    table.SetGridColor(0xFF0000);
    const QImage image = drawn(table, QSize(200, 100));
    EXPECT_EQ(colourBounds(image, qRgb(255, 0, 0)), QRect(1, 1, 129, 18)) << "130 wide less the pen";
    EXPECT_EQ(colourBounds(image, qRgb(0, 0, 255)), QRect(0, 0, 131, 39)); // the last line ends 1.5 pens in

    table.SetTransparent(true);
    // Transparent suppresses the cell background, so no red is left.
    EXPECT_TRUE(colourBounds(drawn(table, QSize(200, 100)), qRgb(255, 0, 0)).isEmpty());
}

// Dashed grid lines show their gaps: the dashes do not take the square end caps.
TEST(VemtuTable, DashedGridLinesKeepTheirGaps) {
    using namespace Gdiplus;
    for (const DashStyle style : {DashStyleDash, DashStyleDot, DashStyleDashDot}) {
        TVemtuTable table(nullptr);
        table.SetGridColor(0xFF0000);
        table.SetPenWidth(2);
        table.SetPenStyle(style);
        const QImage image = drawn(table, QSize(200, 100));
        const QRect grid = colourBounds(image, qRgb(0, 0, 255));
        ASSERT_FALSE(grid.isEmpty()) << style;
        int gaps = 0;
        // Walks along the top grid line, leaving out 4 pixels at each end, where the lines meet.
        for (int x = grid.left() + 4; x < grid.right() - 4; ++x)
            gaps += image.pixel(x, grid.top()) != qRgb(0, 0, 255) ? 1 : 0;
        // The bound is loose on purpose of the style: it proves that gaps exist without fixing the
        // dash pattern.
        EXPECT_GT(gaps, 10) << style;
    }
    // The counterpart: a solid line has to be closed from corner to corner, so every pixel of the
    // top row is tested, ends included.
    TVemtuTable solid(nullptr);
    solid.SetGridColor(0xFF0000);
    solid.SetPenWidth(2);
    const QImage image = drawn(solid, QSize(200, 100));
    const QRect grid = colourBounds(image, qRgb(0, 0, 255));
    for (int x = grid.left(); x <= grid.right(); ++x)
        EXPECT_EQ(image.pixel(x, grid.top()), qRgb(0, 0, 255)) << x;
}

TEST(VemtuTable, TextFollowsItsAlignmentsAndAPrinterScale) {
    TVemtuTable table(nullptr);
    QStringList lines = {"Cols=1",   "Rows=1",      "Row1_Height=40", "Col1_Width=200",     "<Cell>",
                         "Text=WWW", "FontSize=12", "Align=1",        "FontColor=00000000", "</Cell>"};
    setLines(table, lines);
    // Pen width 0 draws no grid, so the ink measured below is the text alone.
    table.SetPenWidth(0);
    const QRect right = inkBounds(drawn(table, QSize(300, 100)));
    // With Align=1 the text sits at the right of the 200 pixel column, with Align=0 it starts at
    // the left edge.
    EXPECT_GT(right.left(), 120);
    EXPECT_NEAR(right.center().y(), 20, 3); // VAlign 0 centres

    lines[lines.indexOf("Align=1")] = "Align=0";
    setLines(table, lines);
    const QRect left = inkBounds(drawn(table, QSize(300, 100)));
    EXPECT_LT(left.left(), 5);

    QImage big(QSize(900, 300), QImage::Format_ARGB32);
    big.fill(Qt::white);
    QPainter painter(&big);
    TCanvas canvas(&painter);
    table.DrawTable(canvas, false, 10, 20, 3.0f);
    const QRect scaled = inkBounds(big);
    // The offset is scaled too: x = 10 at scale 3 starts at 30. The tolerances allow for glyphs
    // that do not grow by exactly three.
    EXPECT_NEAR(scaled.left(), 30 + left.left() * 3, 4);
    EXPECT_NEAR(scaled.height(), left.height() * 3, 6);
}

TEST(VemtuTable, AMalformedLayoutKeepsTheCellsDrawnBeforeIt) {
    TVemtuTable table(nullptr);
    QStringList lines = TableLayoutText::DefaultLines();
    lines[lines.indexOf("BGColor=00FFFFFF")] = "BGColor=000000FF";
    // lastIndexOf aims the bad values at the last cell, so the first one, made red above, is read
    // before the layout fails. Its 64 by 18 area must still be painted.
    lines[lines.lastIndexOf("FontSize=9")] = "FontSize=big";
    lines[lines.lastIndexOf("BGColor=00FFFFFF")] = "BGColor=nothex";
    setLines(table, lines);
    const QImage image = drawn(table, QSize(200, 100));
    EXPECT_EQ(colourBounds(image, qRgb(255, 0, 0)), QRect(1, 1, 64, 18));

    // No pixels are compared for the huge column count; the call just has to return. A layout
    // without Cols, tested next, draws nothing.
    setLines(table, {"Cols=9999999", "Rows=1"});
    drawn(table, QSize(10, 10));
    setLines(table, {"Rows=1"});
    EXPECT_TRUE(inkBounds(drawn(table, QSize(50, 50))).isEmpty());
}

namespace {

// Records of one column "Name", moved through by continuous tables.
class NameRecords : public TBindingValues {
public:
    QStringList names;
    // Index of the current record. It may move past the end, where AtEnd turns true.
    int current = 0;
    bool FieldExists(const QString& name) const override {
        return name.compare("name", Qt::CaseInsensitive) == 0;
    }
    // value() gives an empty string for an index past the end, where at() would assert.
    QString FieldValue(const QString&) const override { return names.value(current); }
    QString FieldCaption(const QString& name) const override { return name == "Name" ? "姓名" : QString(); }
    bool AtEnd() const override { return current >= names.size(); }
    void Next() override { ++current; }
};

} // namespace

TEST(VemtuTable, PrintingBindsEachRowToTheNextRecordAndDrawsAtTheDeviceScale) {
    TVemtuTable designed(nullptr);
    TableLayoutText::Layout layout;
    layout.cols = 1;
    layout.rows = 3;
    layout.colWidths = {64};
    layout.rowHeights = {18, 18, 18};
    for (int row = 1; row <= 3; ++row) {
        TableLayoutText::Cell cell;
        // One cell per row, so each row can be bound separately.
        cell.startRow = cell.endRow = row;
        layout.cells << cell;
    }
    setLines(designed, TableLayoutText::Write(layout));
    TStrings links;
    links.SetLines({"Name", ""});
    designed.SetLinkFileds(links);
    TVemtuTable clone(nullptr);
    NameRecords records;
    records.names = {"张三", "李四"};
    ElementPrinting::Bind(clone, designed, records);
    QStringList texts;
    for (const QString& line : clone.Lines()->lines())
        if (line.startsWith("Text="))
            texts << line.mid(5);
    // The first row takes the field's caption, the following rows one record each.
    EXPECT_EQ(texts, QStringList({"姓名", "张三", "李四"}));
    // Next ran once, between the two records; the source is left on the last record and not past
    // it.
    EXPECT_EQ(records.current, 1);

    clone.SetBounds(10, 5, 66, 58);
    clone.SetTransparent(true);
    QImage page(QSize(400, 300), QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    TCanvas device(&painter);
    TCardPlacement place;
    place.sx = place.sy = 3;
    ElementPrinting::Paint(clone, device, place);
    painter.end();
    const QRect ink = inkBounds(page);
    // The clone's position is scaled with the drawing: 10 * 3 = 30 and 5 * 3 = 15.
    EXPECT_EQ(ink.topLeft(), QPoint(30, 15));
    EXPECT_NEAR(ink.width(), 3 * 65, 3);
}
