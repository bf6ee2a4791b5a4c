#pragma once

// The bars and spaces of the one-dimensional symbologies the GDI+ barcode element
// draws, in modules: plain data, drawn by the element.

#include <QByteArray>
#include <QList>
#include <functional>
#include <stdexcept>

enum TStBarCodeType {
    bcUPC_A,
    bcUPC_E,
    bcEAN_8,
    bcEAN_13,
    bcInterleaved2of5,
    bcCodabar,
    bcCode11,
    bcCode39,
    bcCode93,
    bcCode128
};

enum TStCode128CodeSubset { csCodeA, csCodeB, csCodeC };

// Kind flags of one bar or space.
enum TStBarKind : quint32 {
    bkSpace = 1,
    bkBar = 2,
    bkThreeQuarterBar = 4,
    bkHalfBar = 8,
    bkGuard = 16,
    bkSupplement = 32,
    bkBlankSpace = 64,
};

struct TStBarData {
    int Modules = 1;
    quint32 Kind = 0;
    bool operator==(const TStBarData&) const = default;
};

// The ordered bar list of one symbol.
class TStBarCodeInfo {
public:
    void Add(int modules, quint32 kind) { bars_.append({modules, kind}); }
    void Clear() { bars_.clear(); }
    int Count() const { return int(bars_.size()); }
    const TStBarData& operator[](int index) const { return bars_[index]; }
    const QList<TStBarData>& bars() const { return bars_; }

private:
    QList<TStBarData> bars_;
};

// A non-digit in a digits-only code, or a code that needs more than 255 values.
class BarCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the bar list depends on.
struct TStBarCodeSettings {
    TStBarCodeType Type = bcUPC_A;
    bool AddCheckChar = true;
    int NarrowToWide = 2;
    TStCode128CodeSubset Subset = csCodeA;
    bool ExtendedSyntax = false;
    QByteArray SupplementalCode;
    // Told of every character the symbology cannot encode; it then counts as value 0.
    std::function<void()> OnInvalidCharacter;
};

namespace StBarCode {

// The symbol values of an 8-bit text. Throws BarCodeError.
QList<int> CodeToValues(const QByteArray& text, const TStBarCodeSettings& settings);

struct CheckChars {
    int first = 0;
    int second = 0;
    bool operator==(const CheckChars&) const = default;
};
// The check value(s) of a text as the symbology computes them. Throws BarCodeError.
CheckChars ComputeCheckChars(const QByteArray& text, const TStBarCodeSettings& settings);

// Rebuilds the bar list of a code. Throws BarCodeError; the bars added before the error stay.
void BuildBarList(const QByteArray& code, const TStBarCodeSettings& settings, TStBarCodeInfo& bars);

// Widths of the main symbol, the gap before the add-on and the add-on, for given module widths.
struct BarListWidths {
    double main = 0;
    double blank = 0;
    double addOn = 0;
    double total() const { return main + blank + addOn; }
};
BarListWidths MeasureBarList(const TStBarCodeInfo& bars, double barWidth, double spaceWidth);

} // namespace StBarCode
