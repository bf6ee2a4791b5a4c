/*
 * Converts colours between TColor and QColor, and translates colour, character set and cursor
 * values to and from their names. System colours are resolved through a fixed table rather than
 * asked of the desktop, so they look the same on every machine. The name lookups share one path:
 * tableOf picks the table and a linear scan returns the first match, or nothing.
 */
#include "platform/Colors.h"

#include <array>
#include <utility>

namespace {

// The value is 64 bits wide so that it compares with a caller's qint64 without being cut.
struct NamedValue {
    const char* name;
    qint64 value;
};

// System colours go through qint32 to become negative, as a TColor is once widened: clBtnFace is
// stored as -2147483633. Without the cast they would be large positive numbers, and a widened
// TColor would never match them.
constexpr NamedValue colorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", qint32(0x8000000A)},
    {"clActiveCaption", qint32(0x80000002)},
    {"clAppWorkSpace", qint32(0x8000000C)},
    {"clBackground", qint32(0x80000001)},
    {"clBtnFace", qint32(0x8000000F)},
    {"clBtnHighlight", qint32(0x80000014)},
    {"clBtnShadow", qint32(0x80000010)},
    {"clBtnText", qint32(0x80000012)},
    {"clCaptionText", qint32(0x80000009)},
    {"clGradientActiveCaption", qint32(0x8000001B)},
    {"clGradientInactiveCaption", qint32(0x8000001C)},
    {"clGrayText", qint32(0x80000011)},
    {"clHighlight", qint32(0x8000000D)},
    {"clHighlightText", qint32(0x8000000E)},
    {"clHotLight", qint32(0x8000001A)},
    {"clInactiveBorder", qint32(0x8000000B)},
    {"clInactiveCaption", qint32(0x80000003)},
    {"clInactiveCaptionText", qint32(0x80000013)},
    {"clInfoBk", qint32(0x80000018)},
    {"clInfoText", qint32(0x80000017)},
    {"clMenu", qint32(0x80000004)},
    {"clMenuBar", qint32(0x8000001E)},
    {"clMenuHighlight", qint32(0x8000001D)},
    {"clMenuText", qint32(0x80000007)},
    {"clScrollBar", qint32(0x80000000)},
    {"cl3DDkShadow", qint32(0x80000015)},
    {"cl3DLight", qint32(0x80000016)},
    {"clWindow", qint32(0x80000005)},
    {"clWindowFrame", qint32(0x80000006)},
    {"clWindowText", qint32(0x80000008)},
    {"clDefault", 0x20000000},
    {"clNone", 0x1FFFFFFF},
};

constexpr NamedValue charsetNames[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},      {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},  {"OEM_CHARSET", 255},
};

// crSizeAll and crSize share -22, so the order matters: both names can be read, but nameOf(-22)
// gives crSizeAll, which stands first.
constexpr NamedValue cursorNames[] = {
    {"crDefault", 0},   {"crArrow", -2},    {"crCross", -3},     {"crIBeam", -4},    {"crSizeNESW", -6},
    {"crSizeNS", -7},   {"crSizeNWSE", -8}, {"crSizeWE", -9},    {"crUpArrow", -10}, {"crHourGlass", -11},
    {"crDrag", -12},    {"crNoDrop", -13},  {"crHSplit", -14},   {"crVSplit", -15},  {"crMultiDrag", -16},
    {"crSQLWait", -17}, {"crNo", -18},      {"crAppStart", -19}, {"crHelp", -20},    {"crHandPoint", -21},
    {"crSizeAll", -22}, {"crSize", -22},
};

// Gives the table as a range from its first entry to one past its last. None gives two null
// pointers, an empty range, so both lookups find nothing without a special case.
std::pair<const NamedValue*, const NamedValue*> tableOf(IntNameTable table) {
    switch (table) {
    case IntNameTable::Color:
        return {std::begin(colorNames), std::end(colorNames)};
    case IntNameTable::Charset:
        return {std::begin(charsetNames), std::end(charsetNames)};
    case IntNameTable::Cursor:
        return {std::begin(cursorNames), std::end(cursorNames)};
    case IntNameTable::None:
        break;
    }
    return {nullptr, nullptr};
}

// Classic Windows system colours by index, used wherever a window resolves them.
constexpr std::array<quint32, 31> systemColorTable = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

} // namespace

namespace Colors {

// Drops the high byte without looking at it, so a system colour isn't resolved here: clBtnFace,
// 0x8000000F, comes out as red 15, green 0, blue 0. Callers that want the window's colour use
// toQColor.
QColor gdiColor(TColor color, int alpha) {
    const quint32 value = quint32(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF), alpha);
}

QColor toQColor(TColor color) {
    // Just the top bit marks a system colour. clNone and clDefault don't have it and are treated
    // as plain colours, giving white and black.
    if (isSystemColor(color)) {
        const quint32 index = quint32(color) & 0xFF;
        // The table holds TColor byte order, red lowest. clHighlight has index 13, whose entry
        // 0xFF9933 means red 0x33, green 0x99 and blue 0xFF. An index past the table's 31 entries
        // gives black.
        const quint32 rgb = index < systemColorTable.size() ? systemColorTable[index] : 0;
        return gdiColor(TColor(rgb));
    }
    return gdiColor(color);
}

// Alpha is lost, and the high byte is zero, so the result is never a system colour: one that
// passed through toQColor doesn't come back as itself.
TColor fromQColor(const QColor& color) {
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

} // namespace Colors

namespace NameTables {

// Most colours have no name, so callers must be ready for an empty result and write the number
// some other way.
std::optional<QString> nameOf(IntNameTable table, qint64 value) {
    auto [first, last] = tableOf(table);
    for (auto it = first; it != last; ++it)
        if (it->value == value)
            return QString::fromLatin1(it->name);
    return std::nullopt;
}

// The optional is needed because 0 is a real value in each table (clBlack, ANSI_CHARSET,
// crDefault) and can't stand for an unknown name.
std::optional<qint64> valueOf(IntNameTable table, const QString& name) {
    auto [first, last] = tableOf(table);
    for (auto it = first; it != last; ++it) {
        const QLatin1String candidate(it->name);
        // Texts of other lengths never compare equal, in any case.
        if (name.size() == candidate.size() && name.compare(candidate, Qt::CaseInsensitive) == 0)
            return it->value;
    }
    return std::nullopt;
}

} // namespace NameTables
