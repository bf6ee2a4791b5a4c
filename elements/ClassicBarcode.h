#pragma once

// The 23 symbologies of the classic barcode element as plain encoders: a text in, a module
// string and the text to print under the bars out, or the error text.
//
// Module string: "0"-"3" a space of width class 0-3, "5"-"8" a full-height bar of width
// class 0-3, "A"-"D" a bar of 2/5 height (POSTNET) of width class 0-3.

#include <QString>
#include <QStringList>
#include <array>

// The enumerations live in this namespace: the GDI+ barcode names some enumerators alike.
namespace ClassicBarcode {

enum TBarcodeType {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C
};

enum TCheckSumMethod { csmNone, csmModulo10 };

constexpr int TypeCount = bcCodeEAN128C + 1;

// The identifiers of TBarcodeType in value order, as card files store them.
const QStringList& TypeIdentifiers();
// The symbology's name ("2_5_interleaved", "Code39", "Codebar", ...).
QString TypeName(TBarcodeType type);
// Whether the symbology takes digits only.
bool IsNumeric(TBarcodeType type);

// Widths in pixels of the four width classes.
using WidthClasses = std::array<int, 4>;
// The wide/narrow ratio held in the range the symbology allows.
double RatioInRange(TBarcodeType type, double ratio);
// Whether the symbology is drawn in a narrow and a wide width, so that the wide/narrow
// ratio shapes it. EAN/UPC, Code 128, EAN-128 and Code 93 patterns are module counts.
bool UsesWidthRatio(TBarcodeType type);
// Module counts: 1, 2, 3 and 4 x modul. Two widths: w0 = modul, w1 = modul x ratio rounded
// (halves to even), w2 = w1 x 3 / 2, w3 = 2 x w1.
WidthClasses ClassesFor(TBarcodeType type, int modul, double ratio);

struct Symbol {
    QString modules;
    // The text that was encoded, with the check digit where the symbology shows it.
    QString text;
    // Why the text cannot be encoded; empty on success.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Encodes a text. `checksum` adds the symbology's check digit where it is optional;
// `method` csmNone leaves the EAN/UPC and EAN-128 texts without one.
Symbol Encode(const QString& text, TBarcodeType type, bool checksum, TCheckSumMethod method);

// EAN/UPC check digit: weights 3 and 1 from the rightmost digit.
int Mod10CheckDigit(QStringView digits);
// Check digit of the 5-digit add-on: weights 3 and 9 from the rightmost digit.
int AddOnCheckDigit(QStringView digits);

} // namespace ClassicBarcode
