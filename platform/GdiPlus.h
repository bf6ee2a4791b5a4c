#pragma once

// The drawing operations the GDI+ elements call, over QPainter, with GDI+'s
// conventions: page unit and page scale, prepended world transforms, clockwise
// angles on a y-down page, layout rectangles and string-format flags.

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/GlyphBatch.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <array>
#include <optional>

namespace Gdiplus {

using REAL = float;
using RectF = QRectF;
using PointF = QPointF;
using Point = QPoint;
using Rect = QRect;

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 1,
    StringFormatFlagsDirectionVertical = 2,
    StringFormatFlagsNoWrap = 4096,
    StringFormatFlagsNoClip = 16384,
};
enum StringTrimming { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2 };
enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};
enum SmoothingMode {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};
enum InterpolationMode {
    InterpolationModeDefault = 0,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBicubic = 7
};
enum DashStyle {
    DashStyleSolid,
    DashStyleDash,
    DashStyleDot,
    DashStyleDashDot,
    DashStyleDashDotDot,
    DashStyleCustom
};
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };
enum LinearGradientMode {
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal
};
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

// Identifiers of the DashStyle enumeration as stored in card files.
QStringList dashStyleNames();
// Identifiers of the six text-rendering hints in order.
QStringList textRenderingHintNames();
// The number of hatch styles; also the value of "HatchStyleTotal".
constexpr int HatchStyleTotal = 53;
// Identifiers of the 53 hatch styles in GDI+ order, then "HatchStyleTotal".
QStringList hatchStyleNames();
// The 8 x 8 device-pixel pattern of a hatch style: one byte per row, top row first, bit 7 the
// leftmost pixel; all background for a value outside the styles.
std::array<quint8, 8> hatchPattern(int hatchStyle);

// An opaque colour from a colour value's low three bytes (system colours not resolved).
inline QColor ColorFrom(TColor color, int alpha = 255) {
    return Colors::gdiColor(color, alpha);
}

class FontFamily {
public:
    explicit FontFamily(const QString& name) : name_(name) {}
    const QString& name() const { return name_; }

private:
    QString name_;
};

class Font {
public:
    Font(const FontFamily& family, REAL emSize, int style = FontStyleRegular, Unit unit = UnitPixel);
    // The GDI+ font of a platform font: em size = size in points x pixels per inch / 72.
    static Font fromTFont(const TFont& font);
    REAL emSize() const { return emSize_; }
    int style() const { return style_; }
    const QString& family() const { return family_; }
    // Line spacing of the text's lines in pixels, with every face that draws the text.
    REAL GetHeight(const QString& text) const;
    // Sizes of text drawn one character at a time, in pixels: the sum of the characters'
    // advances, and the height of a line of the text without leading.
    REAL CharacterAdvances(const QString& text) const;
    REAL LineHeight(const QString& text) const;
    // A QFont whose pixel size is emSize x scale (text is drawn scaled down by scale).
    QFont qfont(int scale) const;
    // The font text is laid out and drawn with (at TextScale), made on first use.
    const QFont& textFont() const;

private:
    // The metrics of the font text is laid out with, made on first use: one font object
    // answers every character's advance.
    const QFontMetricsF& metrics() const;

    QString family_;
    REAL emSize_;
    int style_;
    mutable std::optional<QFont> textFont_;
    mutable std::optional<QFontMetricsF> metrics_;
};

class StringFormat {
public:
    explicit StringFormat(int flags = 0) : flags_(flags) {}
    void SetAlignment(StringAlignment a) { alignment_ = a; }
    void SetLineAlignment(StringAlignment a) { lineAlignment_ = a; }
    void SetFormatFlags(int flags) { flags_ = flags; }
    void SetTrimming(StringTrimming t) { trimming_ = t; }
    StringAlignment alignment() const { return alignment_; }
    StringAlignment lineAlignment() const { return lineAlignment_; }
    int flags() const { return flags_; }
    StringTrimming trimming() const { return trimming_; }

private:
    int flags_;
    StringAlignment alignment_ = StringAlignmentNear;
    StringAlignment lineAlignment_ = StringAlignmentNear;
    StringTrimming trimming_ = StringTrimmingCharacter;
};

// A text with the rectangle and format it is drawn in.
struct PlacedString {
    QString text;
    RectF layout;
    StringFormat format;
};

class Brush {
public:
    virtual ~Brush() = default;
    // Paints an area, given in the painter's current coordinates, with this brush.
    virtual void fill(QPainter& painter, const QPainterPath& area) const;
    // The Qt brush for a painter whose current transform is given (hatches stay in device pixels).
    virtual QBrush qbrush(const QTransform& deviceTransform) const = 0;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const QColor& color) : color_(color) {}
    QBrush qbrush(const QTransform&) const override { return QBrush(color_); }

private:
    QColor color_;
};

class HatchBrush : public Brush {
public:
    HatchBrush(int hatchStyle, const QColor& fore, const QColor& back);
    QBrush qbrush(const QTransform& deviceTransform) const override;

private:
    QImage tile_;
};

class TextureBrush : public Brush {
public:
    explicit TextureBrush(const QImage& image) : image_(image) {}
    QBrush qbrush(const QTransform&) const override { return QBrush(image_); }

private:
    QImage image_;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const RectF& rect, const QColor& c1, const QColor& c2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const QColor& c1, const QColor& c2, REAL angle);
    QBrush qbrush(const QTransform&) const override;

private:
    QPointF start_, end_;
    QColor c1_, c2_;
};

class GraphicsPath;

// Colours run from the centre colour at the centroid of the boundary path to the surround
// colour on the boundary, along each ray from the centre; nothing is painted outside the boundary.
class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath& path);
    void SetCenterColor(const QColor& color) { center_ = color; }
    void SetSurroundColors(const QList<QColor>& colors) {
        surround_ = colors.isEmpty() ? QColor() : colors.first();
    }
    PointF GetCenterPoint() const { return centre_; }
    void fill(QPainter& painter, const QPainterPath& area) const override;
    // An elliptic approximation over the boundary's bounds, for drawing text.
    QBrush qbrush(const QTransform&) const override;

private:
    void fillSector(QPainter& painter, const QPointF& from, const QPointF& to) const;

    QPainterPath boundary_;
    QList<QPolygonF> outline_; // the boundary flattened to closed polygons
    QPointF centre_;
    QRectF bounds_;
    QColor center_ = Qt::black;
    QColor surround_ = Qt::white;
};

class Pen {
public:
    Pen(const QColor& color, REAL width = 1.0f) : color_(color), width_(width) {}
    void SetDashStyle(DashStyle style) { dash_ = style; }
    void SetAlignment(PenAlignment alignment) { alignment_ = alignment; }
    void SetLineJoin(LineJoin join) { join_ = join; }
    void SetStartCap(LineCap cap) { startCap_ = cap; }
    void SetEndCap(LineCap cap) { endCap_ = cap; }
    REAL GetWidth() const { return width_; }
    PenAlignment alignment() const { return alignment_; }
    QPen qpen() const;

private:
    QColor color_;
    REAL width_;
    DashStyle dash_ = DashStyleSolid;
    PenAlignment alignment_ = PenAlignmentCenter;
    LineJoin join_ = LineJoinMiter;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
};

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate);
    void AddPolygon(const QList<Point>& points);
    void AddPolygon(const QList<PointF>& points);
    void AddRectangle(const RectF& rect);
    void AddEllipse(const RectF& rect);
    void AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    void AddLine(const PointF& from, const PointF& to);
    void AddString(const QString& text, const FontFamily& family, int style, REAL emSize, const RectF& layout,
                   const StringFormat& format);
    void StartFigure();
    void CloseFigure();
    RectF GetBounds() const { return path_.boundingRect(); }
    const QPainterPath& path() const { return path_; }

private:
    QPainterPath path_;
    bool newFigure_ = true;
};

class Region {
public:
    explicit Region(const RectF& rect) { path_.addRect(rect); }
    explicit Region(const GraphicsPath& path) : path_(path.path()) {}
    const QPainterPath& path() const { return path_; }

private:
    QPainterPath path_;
};

class Image {
public:
    Image() = default;
    explicit Image(const QImage& image) : image_(image) {}
    static Image FromFile(const QString& fileName);
    int GetWidth() const { return image_.width(); }
    int GetHeight() const { return image_.height(); }
    bool isNull() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    // Saves with the encoder of the MIME type "image/bmp".
    bool SaveBmp(const QString& fileName) const;

private:
    QImage image_;
};

class ImageAttributes {
public:
    // The colour matrix's overall opacity (its [3][3] entry).
    void SetOpacity(REAL opacity) { opacity_ = opacity; }
    // A colour remap table entry that makes one colour transparent.
    void SetTransparentColor(const QColor& color) { transparent_ = color; }
    REAL opacity() const { return opacity_; }
    QImage apply(const QImage& source) const;

private:
    REAL opacity_ = 1.0f;
    std::optional<QColor> transparent_;
};

// A graphics object on a canvas; it draws nothing when the canvas has no painter.
class Graphics {
public:
    explicit Graphics(TCanvas& canvas);
    explicit Graphics(QPainter* painter);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void SetPageUnit(Unit unit) { unit_ = unit; }
    void SetPageScale(REAL scale);
    REAL GetPageScale() const { return pageScale_; }
    void TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    void RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
    void ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    void ResetTransform();
    QTransform worldTransform() const { return world_; }
    void SetTextRenderingHint(TextRenderingHint hint);
    void SetSmoothingMode(SmoothingMode mode);
    void SetInterpolationMode(InterpolationMode mode);
    void SetClip(const Region& region);
    void ResetClip();

    void FillRectangle(const Brush& brush, const RectF& rect);
    // Several rectangles filled as one area.
    void FillRectangles(const Brush& brush, const QList<RectF>& rects);
    void FillPath(const Brush& brush, const GraphicsPath& path);
    void DrawRectangle(const Pen& pen, const RectF& rect);
    void DrawEllipse(const Pen& pen, const RectF& rect);
    void DrawArc(const Pen& pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    void DrawLine(const Pen& pen, const PointF& from, const PointF& to);
    void DrawLines(const Pen& pen, const QList<PointF>& points);
    void DrawPath(const Pen& pen, const GraphicsPath& path);

    void DrawString(const QString& text, const Font& font, const RectF& layout, const StringFormat& format,
                    const Brush& brush);
    void DrawString(const QString& text, const Font& font, const PointF& origin, const StringFormat& format,
                    const Brush& brush);
    // Texts in one font and brush, as DrawString draws each; the painter's state is set once for
    // all of them, so that a printer is not sent it again for every text.
    void DrawStrings(const QList<PlacedString>& texts, const Font& font, const Brush& brush);
    // The bounding box of the text laid out in the rectangle (zero size: unbounded).
    RectF MeasureString(const QString& text, const Font& font, const RectF& layout,
                        const StringFormat& format = StringFormat()) const;

    void DrawImage(const Image& image, const RectF& dest, const RectF& source,
                   const ImageAttributes* attributes = nullptr);
    void DrawImage(const Image& image, const RectF& dest);

private:
    // A text of DrawStrings where it is drawn: its frame, the area its glyphs are laid out in
    // and its glyphs when a PDF gets them as a batch, both scaled up, under the transform.
    struct PlacedText {
        const QString* text = nullptr;
        QRectF frame;
        QRectF inner;
        int flags = 0;
        QTransform transform;
        std::optional<QList<QGlyphRun>> glyphs;
        bool clipped = false;      // clipped to its frame
        std::optional<QRectF> ink; // where its glyphs can put ink, when known
    };
    QList<PlacedText> placeTexts(const QList<PlacedString>& texts, const Font& font, const QFont& qfont,
                                 const std::optional<GlyphBatch>& batch) const;

    void apply();
    void setRenderHint(QPainter::RenderHint hint, bool on);
    // Puts this graphics' clip on the painter when drawing within the bounds, in device
    // coordinates (unknown: anywhere), could cross it.
    void clipFor(const std::optional<QRectF>& deviceBounds);
    QRectF deviceBounds(const QRectF& bounds) const;
    void restoreDeviceClip();
    void fill(const Brush& brush, const QPainterPath& area);
    void drawOutline(const Pen& pen, const QPainterPath& path);

    QPainter* painter_;
    // The painter's state when this graphics was made, put back when it ends.
    QTransform base_;
    QPainter::RenderHints hints_;
    QPen pen_;
    QBrush brush_;
    std::optional<QPainterPath> deviceClip_;
    // This graphics' clip in device coordinates, and whether the painter carries it, another
    // one set before, or the device's clip alone.
    std::optional<QPainterPath> clip_;
    enum class PainterClip { Device, Own, Stale } painterClip_ = PainterClip::Device;
    QTransform world_;
    REAL pageScale_ = 1.0f;
    Unit unit_ = UnitDisplay;
};

} // namespace Gdiplus
