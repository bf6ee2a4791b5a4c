#pragma once

#include "platform/Colors.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// The stamp parameter text of the seal maker: the parameter table of the seal type, then
// the type, drawing style, colour and picture effects. A stamp picture element keeps it
// in its Caption lines, so the seal can be edited again.
namespace StampParameters {

// Name=value lines in order; names are looked up without regard to case, the first
// occurrence counting.
class Table {
public:
    Table() = default;
    explicit Table(QStringList lines) : lines_(std::move(lines)) {}

    const QStringList& lines() const { return lines_; }
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // The value under the name; empty when absent.
    QString value(const QString& name) const;
    // An existing line takes the value; a name the table lacks is appended.
    void setValue(const QString& name, const QString& value);

private:
    int indexOf(const QString& name) const;

    QStringList lines_;
};

// The seal types (the tags of the type menu) and the drawing styles they use.
enum SealType {
    Round = 0,
    Oval = 1,
    Flat = 3,
    Diamond = 4,
    Triangle = 5,
    FourCharacterSquare = 6,
    LeftOneRightTwoSquare = 7,
    LeftTwoRightOneSquare = 8,
    TopOneBottomTwoSquare = 9,
    TopTwoBottomOneSquare = 10,
    FinanceSquare = 11,
};
enum DrawStyle { RoundStyle, OvalStyle, SquareStyle, FlatStyle, DiamondStyle, TriangleStyle };

// The eleven types in the order of the type menu.
const QList<int>& SealTypes();
int DrawStyleOfType(int type);
// The name of the type's parameter table (VC0 .. VC5, VF1 .. VF5); VC0 for an unknown type.
QString TableName(int type);
// The preset parameter table of a type.
Table Preset(int type);

// Keys whose values are numbers: lengths in design pixels, angles, weights, item indexes.
bool IsNumberKey(const QString& key);
// The three combo box keys, whose values are item indexes (0 or 1).
bool IsIndexKey(const QString& key);

// The picture effects as the raw positions of their controls.
struct Effects {
    bool HorizontallyFlipped = false;
    bool VerticallyFlipped = false;
    bool Transparent = true;
    bool GrayScale = false;
    bool Embossed = false;
    bool Inverted = false;
    int Rotate = 0;       // -360 .. 360 degrees
    int GaussianBlur = 0; // 0 .. 20
    int Lightness = 0;    // 0 .. 255
    int Contrast = 0;     // -500 .. 500
    int Saturation = -1;  // -256 .. 254; -1 is neutral
    int Sharpen = 0;      // 0 .. 100
    int Sponge = 0;       // 0 .. 20
    int Frosting = 0;     // 0 .. 10 passes
    int Block = 1;        // 1 .. 5 coarseness of the frosting

    // Each value limited to its control's range.
    Effects clamped() const;
    bool operator==(const Effects&) const = default;
};

struct Stamp {
    int Type = Round;
    int Style = RoundStyle;
    TColor Color = Colors::clRed;
    Table Parameters = Preset(Round);
    Effects Effect;
    // The custom symbol picture (none for the star).
    QImage Symbol;
};

// A real number in its shortest form, up to 15 significant digits, "." as separator.
QString FormatReal(double value);
// The platform's colour name, else "$" and eight hexadecimal digits.
QString FormatColor(TColor color);
std::optional<TColor> ParseColor(const QString& text);

// The custom symbol picture travels as one last line, "DES_SYMBOL=" and the picture as
// base64 PNG, which readers that look values up by name pass over.
QStringList Write(const Stamp& stamp);
// Reads a parameter text as the seal maker writes it; nothing when it is malformed: no
// "VC_END" line, a type, style or colour that is not one, or a table value that is no
// number where a number belongs. Missing or non-numeric effects read as 0, and every
// effect is limited to its range.
std::optional<Stamp> Read(const QStringList& lines);

} // namespace StampParameters
