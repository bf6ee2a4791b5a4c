#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <optional>

// A 32-bit colour value: red in the low byte, or $80000000 + index for a system colour.
using TColor = qint32;

namespace Colors {
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = TColor(0x8000000F);
constexpr TColor clWindow = TColor(0x80000005);
constexpr TColor clWindowText = TColor(0x80000008);
constexpr TColor clHighlight = TColor(0x8000000D);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr bool isSystemColor(TColor color) {
    return quint32(color) & 0x80000000u;
}

// The colour a GDI+ element draws with: the low three bytes as they stand, alpha as given.
QColor gdiColor(TColor color, int alpha = 255);

// The colour a window shows: system colours resolved through the system colour table.
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);
} // namespace Colors

// The name tables of integer properties (colour, font character set, cursor).
// Lookups by name ignore case; a value maps to the first name that has it.
enum class IntNameTable { None, Color, Charset, Cursor };

namespace NameTables {
std::optional<QString> nameOf(IntNameTable table, qint64 value);
std::optional<qint64> valueOf(IntNameTable table, const QString& name);
} // namespace NameTables
