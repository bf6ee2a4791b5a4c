#include "elements/VemtuQRCode.h"

#include "elements/CodeErrors.h"
#include "elements/ElementKinds.h"
#include "elements/IconDrawing.h"
#include "platform/GridRects.h"
#include "platform/Multilanguage.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace {

constexpr int MaxQuietZone = 100;

// The part of the module bitmap that Paint copies and the rectangle it fills.
struct Placement {
    QRect source;
    QRect dest;
};

// With Stretch the code fills the largest square inside the quiet zone, centred along the
// longer side; otherwise it is drawn one pixel per module. A code larger than the area inside
// the quiet zone is cut at the top left, not shrunk.
Placement placement(int width, int height, int quietZone, int modules, bool center, bool stretch) {
    const int w = width - 2 * quietZone;
    const int h = height - 2 * quietZone;
    const QRect cut(0, 0, w, h);
    const QRect whole(0, 0, modules, modules);
    if ((!stretch && !center) || w < modules || h < modules)
        return {cut, cut};
    if (!stretch)
        return {whole, QRect((w - modules) / 2, (h - modules) / 2, modules, modules)};
    if (h > w)
        return {whole, QRect(quietZone, quietZone + (h - w) / 2, w, w)};
    return {whole, QRect(quietZone + (w - h) / 2, quietZone, h, h)};
}

// The dark modules of an area as rectangles of modules: each run of dark modules in a row,
// carried down over the rows below that have the same run. Fewer edges, the same squares,
// and a compact PDF. Rectangles come in the order they end: by row, then by column.
template <class Dark> QList<QRect> darkAreas(const QRect& area, Dark dark) {
    struct Run {
        int first;
        int last;
        int top = 0;
    };
    QList<QRect> areas;
    const auto close = [&](const Run& run, int row) {
        areas.append(QRect(QPoint(run.first, run.top), QPoint(run.last, row - 1)));
    };
    // The runs still open from the rows above and those of this row, both from left to right.
    std::vector<Run> open;
    std::vector<Run> runs;
    for (int row = area.top(); row <= area.bottom() + 1; ++row) {
        runs.clear();
        size_t above = 0;
        for (int column = area.left(); row <= area.bottom() && column <= area.right(); ++column) {
            if (!dark(row, column))
                continue;
            Run run{.first = column, .last = column, .top = row};
            while (run.last < area.right() && dark(row, run.last + 1))
                ++run.last;
            column = run.last;
            for (; above < open.size() && open[above].first < run.first; ++above)
                close(open[above], row);
            if (above < open.size() && open[above].first == run.first && open[above].last == run.last)
                run.top = open[above++].top;
            runs.push_back(run);
        }
        for (; above < open.size(); ++above)
            close(open[above], row);
        std::swap(open, runs);
    }
    return areas;
}

} // namespace

TVemtuQRCode::TVemtuQRCode(QObject* owner, QWidget* stage)
    : TGraphicControl(owner, stage), bitmap_(std::make_unique<TBitmap>()) {
    SetColor(Colors::clWhite);
    SetBounds(0, 0, 100, 100);
    Regenerate();
}

const PropertyTable& TVemtuQRCode::Properties() const {
    using C = TVemtuQRCode;
    static const PropertyTable table =
        PropertyTableBuilder<C>(&baseProperties())
            .wideString("Code", &C::Code, &C::SetCode)
            .enumeration("Encoding", &C::Encoding, &C::SetEncoding,
                         {"qrAuto", "qrNumeric", "qrAlphanumeric", "qrISO88591", "qrUTF8NoBOM", "qrUTF8BOM"})
            .integer("QuietZone", &C::QuietZone, &C::SetQuietZone, 4)
            .integer("QuietZoneCode", &C::QuietZoneCode, &C::SetQuietZoneCode, 0)
            .integer("Rows", &C::Rows, nullptr)
            .integer("Columns", &C::Columns, nullptr)
            .color("ColorCode", &C::ColorCode, &C::SetColorCode, Colors::clBlack)
            .add(platformProperties({"Color", "Align", "Anchors", "AutoSize"}))
            .boolean("Center", &C::Center, &C::SetCenter, false)
            .add(platformProperties({"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled",
                                     "ParentShowHint", "PopupMenu", "ShowHint"}))
            .boolean("Stretch", &C::Stretch, &C::SetStretch, false)
            .add(platformProperty("Visible"))
            .build();
    return table;
}

void TVemtuQRCode::SetCode(const QString& value) {
    if (code_ == value)
        return;
    code_ = value;
    Regenerate();
}

void TVemtuQRCode::SetEncoding(TQRCodeEncoding value) {
    if (encoding_ == value)
        return;
    encoding_ = value;
    Regenerate();
}

void TVemtuQRCode::SetQuietZone(int value) {
    if (quietZone_ == value || value < 0 || value > MaxQuietZone)
        return;
    quietZone_ = value;
    Regenerate();
}

void TVemtuQRCode::SetQuietZoneCode(int value) {
    if (quietZoneCode_ == value || value < 0 || value > MaxQuietZone)
        return;
    quietZoneCode_ = value;
    Regenerate();
}

void TVemtuQRCode::SetColorCode(TColor value) {
    if (colorCode_ == value)
        return;
    colorCode_ = value;
    Regenerate();
}

void TVemtuQRCode::SetBitmap(const TBitmap& value) {
    bitmap_->Assign(value);
    Invalidate();
}

void TVemtuQRCode::SetCenter(bool value) {
    if (center_ == value)
        return;
    center_ = value;
    Invalidate();
}

void TVemtuQRCode::SetStretch(bool value) {
    if (stretch_ == value)
        return;
    stretch_ = value;
    Invalidate();
}

void TVemtuQRCode::Regenerate() {
    matrix_.reset();
    Invalidate();
}

const TQRModuleMatrix& TVemtuQRCode::matrix() const {
    if (!matrix_)
        matrix_ = EncodeQRMatrix(code_, encoding_);
    return *matrix_;
}

QString TVemtuQRCode::ErrorText() const {
    if (code_.trimmed().isEmpty())
        return QLatin1String(CodeErrors::Empty);
    // The symbol is encoded only when it is drawn: checking every record before a print run
    // encodes none.
    const bool fits = matrix_ ? !matrix_->isEmpty() : QRContentFits(code_, encoding_);
    return fits ? QString() : QStringLiteral("QR code data too long");
}

int TVemtuQRCode::Rows() const {
    return int(matrix().size()) + 2 * quietZoneCode_;
}

bool TVemtuQRCode::IsDarkModule(int row, int col) const {
    const TQRModuleMatrix& modules = matrix();
    const int r = row - quietZoneCode_;
    const int c = col - quietZoneCode_;
    const int size = int(modules.size());
    return r >= 0 && c >= 0 && r < size && c < size && modules[r][c];
}

void TVemtuQRCode::RenderModules() {
    const int rows = Rows();
    QImage image(rows, rows, QImage::Format_RGB32);
    image.fill(Colors::toQColor(Color()));
    const QRgb dark = Colors::toQColor(colorCode_).rgb();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < rows; ++x)
            if (IsDarkModule(y, x))
                image.setPixel(x, y, dark);
    bitmap_->SetImage(image);
}

void TVemtuQRCode::Paint() {
    RenderModules();
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(QRect(0, 0, Width(), Height()));
    const Placement place = placement(Width(), Height(), quietZone_, Columns(), center_, stretch_);
    canvas.CopyRect(place.dest, bitmap_->image(), place.source);
}

void TVemtuQRCode::PrintTo(TCanvas& device, const TCardPlacement& place) const {
    QPainter* painter = device.painter();
    if (!painter)
        return;
    const QRectF bounds(Left(), Top(), Width(), Height()); // on the card
    // Pen, brush and smoothing are put back by hand: on a printer save() would first send the
    // state still pending.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->fillRect(place.map(bounds), Colors::toQColor(Color()));
    const Placement spot = placement(Width(), Height(), quietZone_, Columns(), center_, stretch_);
    const QRectF dest = place.map(QRectF(spot.dest).translated(bounds.topLeft()));
    const QRect& source = spot.source;
    // Module edges on whole device dots, counted from the symbol's own first module.
    const auto edges = [](double first, double length, int modules) {
        const double module = length / modules;
        std::vector<double> dots(size_t(modules) + 1);
        for (int i = 0; i <= modules; ++i)
            dots[size_t(i)] = double(std::lround(first + i * module));
        return dots;
    };
    const std::vector<double> xs = edges(dest.left(), dest.width(), source.width());
    const std::vector<double> ys = edges(dest.top(), dest.height(), source.height());
    // The area's modules looked up once, row after row.
    std::vector<char> dark(size_t(source.width()) * size_t(source.height()));
    for (int row = 0; row < source.height(); ++row)
        for (int column = 0; column < source.width(); ++column)
            dark[size_t(row) * size_t(source.width()) + size_t(column)] =
                IsDarkModule(source.top() + row, source.left() + column);
    const QList<QRect> areas = darkAreas(source, [&](int row, int column) {
        return dark[size_t(row - source.top()) * size_t(source.width()) + size_t(column - source.left())] !=
               0;
    });
    QList<QRectF> modules;
    modules.reserve(areas.size());
    for (const QRect& area : areas) {
        const QRect at = area.translated(-source.topLeft());
        modules.append(QRectF(QPointF(xs[size_t(at.left())], ys[size_t(at.top())]),
                              QPointF(xs[size_t(at.right()) + 1], ys[size_t(at.bottom()) + 1])));
    }
    painter->setBrush(Colors::toQColor(colorCode_));
    DrawGridRects(*painter, modules.constData(), int(modules.size()));
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

namespace {

void bindQRCode(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    auto& code = static_cast<TVemtuQRCode&>(clone);
    code.SetCode(ElementPrinting::BoundQRContent(code.Hint(), values)
                     .value_or(static_cast<const TVemtuQRCode&>(designed).Code()));
}

// A content that gives no symbol leaves its place on the card empty.
[[maybe_unused]] const bool printing = ElementPrinting::Register<TVemtuQRCode>(
    {.paint =
         [](TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
             const auto& code = static_cast<TVemtuQRCode&>(element);
             if (code.ErrorText().isEmpty())
                 code.PrintTo(device, place);
         },
     .bind = bindQRCode,
     .codeError = [](TGraphicControl& element) { return static_cast<TVemtuQRCode&>(element).ErrorText(); }});

void drawPaletteIcon(QPainter& p) {
    using namespace IconDrawing;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF at : {QPointF(1, 1), QPointF(10, 1), QPointF(1, 10)}) {
        p.drawRect(QRectF(at, QSizeF(5, 5)));
        p.setBrush(paper);
        p.drawRect(QRectF(at + QPointF(1, 1), QSizeF(3, 3)));
        p.setBrush(ink);
        p.drawRect(QRectF(at + QPointF(2, 2), QSizeF(1, 1)));
    }
    for (const QPointF at : {QPointF(8, 8), QPointF(11, 9), QPointF(9, 12), QPointF(13, 13), QPointF(7, 3)})
        p.drawRect(QRectF(at, QSizeF(2, 2)));
}

QString sampleContent() {
    return GetLangStr(QStringLiteral("QRSample"), QStringLiteral("Brevolant-二维条码:Brevolant"));
}

// A new code keeps its own size and shows the sample content.
void setUpInserted(TGraphicControl& element, const TNewElement& n) {
    element.SetLeft(n.at.x());
    element.SetTop(n.at.y());
    static_cast<TVemtuQRCode&>(element).SetCode(sampleContent());
}

// A code placed from the palette shows the sample content in place of its class name.
void givePaletteLook(TGraphicControl& element, const QString&) {
    auto& code = static_cast<TVemtuQRCode&>(element);
    if (code.Code() == "VemtuQRCode")
        code.SetCode(sampleContent());
}

[[maybe_unused]] const bool kind = ElementKinds::Register<TVemtuQRCode>({
    .namePrefix = "xQRCode",
    .palettePosition = 10,
    .paletteIcon = drawPaletteIcon,
    .hintKey = "InsVemtuQRCode",
    .hintText = "插入二维条码",
    .valueText = [](const TGraphicControl& e) { return static_cast<const TVemtuQRCode&>(e).Code(); },
    .setValueText = [](TGraphicControl& e,
                       const QString& text) { static_cast<TVemtuQRCode&>(e).SetCode(text); },
    .freeLayoutCopies = true,
    .freeLayoutRow = TFreeLayoutRow{.kindKey = "QRCode",
                                    .kindText = "二维条码",
                                    .showsText = true,
                                    .typed = true,
                                    .iconClass = "TVemtuGDIBarCode"},
    .insertion = {.command = "QRCode", .setUp = setUpInserted, .paletteLook = givePaletteLook},
});

} // namespace
