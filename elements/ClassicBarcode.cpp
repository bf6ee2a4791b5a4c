/*
 * Encodes a text as one of the linear barcode types and returns a Symbol with the module string,
 * the text to show and an error. Encode checks type and content, then passes the text to one
 * function per symbology. In the module string "0" to "3" are spaces and "5" to "8" bars of width
 * classes 0 to 3, while "A" is the short POSTNET bar. ClassesFor turns those classes into widths,
 * so encoding itself never deals with sizes. Failures travel back as a Symbol with only the error
 * set.
 */
#include "elements/ClassicBarcode.h"

#include "elements/BarcodeTables.h"
#include "elements/CodeErrors.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace ClassicBarcode {

namespace {

using namespace BarcodeTables;

const QString ClassName = QStringLiteral("TVemtuBarCode");

struct TypeData {
    const char* identifier;
    const char* name;
    bool numeric;
};

// Indexed directly by TBarcodeType, so the rows must keep the order of the enumeration. The
// numeric flag makes Encode trim the text and refuse anything but digits.
constexpr std::array<TypeData, TypeCount> Types = {{
    {"bcCode_2_5_interleaved", "2_5_interleaved", true},
    {"bcCode_2_5_industrial", "2_5_industrial", true},
    {"bcCode_2_5_matrix", "2_5_matrix", true},
    {"bcCode39", "Code39", false},
    {"bcCode39Extended", "Code39 Extended", false},
    {"bcCode128A", "Code128A", false},
    {"bcCode128B", "Code128B", false},
    {"bcCode128C", "Code128C", true},
    {"bcCode93", "Code93", false},
    {"bcCode93Extended", "Code93 Extended", false},
    {"bcCodeMSI", "MSI", true},
    {"bcCodePostNet", "PostNet", true},
    {"bcCodeCodabar", "Codebar", false},
    {"bcCodeEAN8", "EAN8", true},
    {"bcCodeEAN13", "EAN13", true},
    {"bcCodeUPC_A", "UPC_A", true},
    {"bcCodeUPC_E0", "UPC_E0", true},
    {"bcCodeUPC_E1", "UPC_E1", true},
    {"bcCodeUPC_Supp2", "UPC Supp2", true},
    {"bcCodeUPC_Supp5", "UPC Supp5", true},
    {"bcCodeEAN128A", "EAN128A", false},
    {"bcCodeEAN128B", "EAN128B", false},
    {"bcCodeEAN128C", "EAN128C", true},
}};

Symbol failure(const QString& error) {
    return {{}, {}, error};
}

Symbol badData(TBarcodeType type, const QString& text) {
    // The three values are filled in by one arg call, so a "%1" inside the user's text is not
    // replaced. BarcodeErrorText looks for the words "bad Data".
    return failure(QStringLiteral("%1:%2 bad Data <%3>").arg(ClassName, TypeName(type), text));
}

QString lengthError(TBarcodeType type) {
    return QStringLiteral("Invalid Text len (%1)").arg(TypeName(type));
}

QString checkDigitError(TBarcodeType type) {
    return QStringLiteral("Invalid check digit (%1)").arg(TypeName(type));
}

// Accepts ASCII digits only. Digits of other scripts would give table indexes outside 0 to 9 in
// digitAt. An empty text passes, so emptiness is tested separately.
bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The caller must have made sure that the character is a digit and that the index exists.
int digitAt(QStringView text, qsizetype i) {
    return text[i].unicode() - '0';
}

QChar digitChar(int digit) {
    return QChar(u'0' + digit);
}

// A run of module bits ("0001101") as spaces and bars of width classes 0 to 3.
QString fromBits(const char* bits) {
    QString modules;
    for (const char* p = bits; *p;) {
        const char bit = *p;
        int run = 0;
        // Each run of equal bits becomes one element: "0001101" has runs of 3, 2, 1 and 1 and
        // gives "2605".
        while (*p == bit) {
            ++run;
            ++p;
        }
        modules += QChar((bit == '1' ? u'5' : u'0') + run - 1);
    }
    return modules;
}

// Module counts 1 to 4, bars at odd positions.
QString fromCounts(const QByteArray& counts) {
    QString modules;
    // The count "1" is class 0, so "212222" gives "606161". Characters of six elements end with a
    // space, which lets the next one start with a bar again when counts are joined.
    for (qsizetype i = 0; i < counts.size(); ++i)
        modules += QChar((i % 2 == 0 ? u'5' : u'0') + counts[i] - '1');
    return modules;
}

// Narrow (0) / wide (1) flags of alternating bars and spaces.
QString fromFlags(const char* flags, bool barFirst = true) {
    QString modules;
    bool bar = barFirst;
    // Bars and spaces take turns: "00110" starting with a bar gives "50615".
    for (const char* p = flags; *p; ++p, bar = !bar)
        modules += QChar((bar ? u'5' : u'0') + (*p - '0'));
    return modules;
}

// ---------------------------------------------------------------- 2 of 5

Symbol interleaved2of5(QString digits) {
    // Digits are encoded in pairs, so an odd count gets a leading zero, which also appears in the
    // returned text: "123" becomes "0123".
    if (digits.size() % 2)
        digits.prepend(u'0');
    QString modules = QStringLiteral("5050");
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char* bars = TwoOfFive[digitAt(digits, i)];
        const char* spaces = TwoOfFive[digitAt(digits, i + 1)];
        // The first digit of the pair sets the five bars, the second the five spaces between them.
        // The pair "01" gives "5150606051".
        for (int k = 0; k < 5; ++k) {
            modules += bars[k] == '1' ? u'6' : u'5';
            modules += spaces[k] == '1' ? u'1' : u'0';
        }
    }
    return {modules + QStringLiteral("605"), digits, {}};
}

Symbol industrial2of5(const QString& digits) {
    QString modules = QStringLiteral("606050");
    // Only the bars carry data here and each is followed by a narrow space: digit 1, "10001",
    // gives "6050505060".
    for (qsizetype i = 0; i < digits.size(); ++i)
        for (const char* flag = TwoOfFive[digitAt(digits, i)]; *flag; ++flag)
            modules += *flag == '1' ? QStringLiteral("60") : QStringLiteral("50");
    return {modules + QStringLiteral("605060"), digits, {}};
}

Symbol matrix2of5(const QString& digits) {
    QString modules = QStringLiteral("705050");
    // Three bars and the two spaces between them carry the digit, so a narrow space must separate
    // it from the next bar. Digit 1 gives "605060".
    for (qsizetype i = 0; i < digits.size(); ++i)
        modules += fromFlags(TwoOfFive[digitAt(digits, i)]) + u'0';
    return {modules + QStringLiteral("70505"), digits, {}};
}

// ---------------------------------------------------------------- Code 39

constexpr int Code39Star = 43;

int code39Value(QChar c) {
    // The zero character is excluded first because strchr would find the terminator of the table
    // string and report a match.
    const char* found = c.unicode() && c.unicode() < 128 ? std::strchr(Code39Chars, c.toLatin1()) : nullptr;
    const int value = found ? int(found - Code39Chars) : -1;
    // "*" is in the table at index 43 but is the start and stop character, so it is refused as
    // data along with unknown characters.
    return value < Code39Star ? value : -1;
}

// `encoded` holds Code 39 characters only; `shown` is the text the label prints.
Symbol code39(const QString& encoded, const QString& shown, bool checksum, TBarcodeType type) {
    // A character has nine elements and both begins and ends with a bar, so a narrow space has to
    // follow it. The final stop character needs none.
    QString modules = fromFlags(Code39[Code39Star]) + u'0';
    int sum = 0;
    for (const QChar c : encoded) {
        const int value = code39Value(c);
        if (value < 0)
            return badData(type, shown);
        modules += fromFlags(Code39[value]) + u'0';
        sum += value;
    }
    // The check character is the sum of the values modulo 43: "AB" gives 10 + 11 = 21, which is
    // "L". It is drawn but not added to the shown text.
    if (checksum)
        modules += fromFlags(Code39[sum % 43]) + u'0';
    return {modules + fromFlags(Code39[Code39Star]), shown, {}};
}

// The full-ASCII sequences of a text; false when a character has none.
bool expandFullAscii(const QString& text, QString& expanded) {
    for (const QChar c : text) {
        // The table has 128 entries, so this test must come before the lookup. On failure the
        // output may already hold the sequences of earlier characters.
        if (c.unicode() >= 128)
            return false;
        expanded += QLatin1String(FullAscii[c.unicode()]);
    }
    return true;
}

Symbol code39Extended(const QString& text, bool checksum) {
    QString expanded;
    // The error and the label use the text as typed, while the bars come from the expanded one:
    // "a" is drawn as "+A".
    if (!expandFullAscii(text, expanded))
        return badData(bcCode39Extended, text);
    return code39(expanded, text, checksum, bcCode39Extended);
}

// ---------------------------------------------------------------- Code 93

// The Code 93 values of a text: base characters as themselves, the others (extended only) as a
// shift and a letter.
bool code93Values(const QString& text, bool extended, QList<int>& values) {
    for (const QChar c : text) {
        const int value = code39Value(c);
        if (value >= 0) {
            values << value;
            continue;
        }
        if (!extended || c.unicode() >= 128)
            return false;
        static constexpr char shifts[] = "$%/+";
        // Each character that reaches this line has a two-character entry, since those standing
        // for themselves were handled above. "a" is "+A" and gives the values 46 and 10.
        const char* pair = FullAscii[c.unicode()];
        values << Code93FirstShift + int(std::strchr(shifts, pair[0]) - shifts)
               << code39Value(QChar(pair[1]));
    }
    return true;
}

int code93Check(const QList<int>& values, int maxWeight) {
    int sum = 0;
    // Weights count up from 1 at the last value and start over after maxWeight. The values 1, 2, 3
    // give 3*1 + 2*2 + 1*3 = 10.
    for (qsizetype i = values.size() - 1, weight = 1; i >= 0; --i) {
        sum += values[i] * int(weight);
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

Symbol code93(const QString& text, TBarcodeType type) {
    QList<int> values;
    if (!code93Values(text, type == bcCode93Extended, values)) {
        if (type == bcCode93)
            return failure(QStringLiteral("%1:Code93 bad Data <%2>").arg(ClassName, text));
        return badData(type, text);
    }
    // The order matters: the second check value is calculated over the data and the first check
    // value together, with a shorter weight cycle.
    values << code93Check(values, 20);
    values << code93Check(values, 15);
    QByteArray counts = Code93Start;
    for (const int value : values)
        counts += Code93[value];
    return {fromCounts(counts + Code93Stop), text, {}};
}

// ---------------------------------------------------------------- Code 128

// The value of a character in code set A (0) or B (1); -1 when the set has none.
int code128Value(QChar c, int set) {
    // Both sets map codes from 32 up to values from 0. Set A then puts the control codes 0 to 31
    // at 64 to 95, where set B has the lower-case letters: "a" is 65 in B and -1 in A.
    const int code = c.unicode();
    if (code >= 32 && code <= (set == 0 ? 95 : 127))
        return code - 32;
    if (set == 0 && code < 32)
        return code + 64;
    return -1;
}

Symbol code128(QString text, TBarcodeType type, bool checksum, TCheckSumMethod method) {
    // Relies on the enumeration order: the three EAN128 types come last, and in both groups A, B
    // and C follow each other, giving set 0, 1 or 2.
    const bool ean = type >= bcCodeEAN128A;
    const int set = ean ? type - bcCodeEAN128A : type - bcCode128A;
    // The modulo 10 digit becomes part of the data, so it is added before the pairing and the
    // symbol's own check value, and shows in the text. Sets A and B may hold letters, hence the
    // digit test.
    if (ean && checksum && method == csmModulo10) {
        if (!allDigits(text))
            return failure(QStringLiteral("Barcode must be numeric"));
        text += digitChar(Mod10CheckDigit(text));
    }
    QList<int> values = {Code128StartA + set};
    if (ean)
        values << Code128Fnc1;
    // Set C packs two digits into one value, so an odd count gets a leading zero: "123" becomes
    // the values 1 and 23. Encode has already refused other characters for these types.
    if (set == 2) {
        if (text.size() % 2)
            text.prepend(u'0');
        for (qsizetype i = 0; i < text.size(); i += 2)
            values << digitAt(text, i) * 10 + digitAt(text, i + 1);
    } else {
        for (const QChar c : text) {
            const int value = code128Value(c, set);
            if (value < 0)
                return badData(type, text);
            values << value;
        }
    }
    // The start value and the first value after it both have weight 1, later ones their position.
    // "12" in Code128C gives 105 + 12*1 = 117, and 117 % 103 = 14. This check value is part of
    // each symbol, whatever `checksum` says.
    int sum = values[0];
    for (qsizetype i = 1; i < values.size(); ++i)
        sum += values[i] * int(i);
    values << sum % 103 << Code128Stop;
    QByteArray counts;
    for (const int value : values)
        counts += Code128[value];
    return {fromCounts(counts), text, {}};
}

// ---------------------------------------------------------------- MSI, POSTNET, Codabar

// MSI modulo 10: every other digit from the rightmost doubled, digit sums added.
int msiCheckDigit(QStringView digits) {
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, doubled = !doubled) {
        // A doubled digit can reach 18, so its two digits are added: for "18", 8 doubled is 16 and
        // counts 7, plus 1 makes 8, and the check digit is 2.
        const int d = digitAt(digits, i) * (doubled ? 2 : 1);
        sum += d / 10 + d % 10;
    }
    return (10 - sum % 10) % 10;
}

QString msiDigit(int digit) {
    QString modules;
    // Four bits, highest first: a set bit is a wide bar with a narrow space, a clear bit the
    // reverse. Digit 5 gives "51605160".
    for (int bit = 3; bit >= 0; --bit)
        modules += (digit >> bit) & 1 ? QStringLiteral("60") : QStringLiteral("51");
    return modules;
}

Symbol msi(const QString& digits) {
    QString modules = QStringLiteral("60");
    for (qsizetype i = 0; i < digits.size(); ++i)
        modules += msiDigit(digitAt(digits, i));
    // The check digit is always drawn, but the returned text holds only the digits given.
    return {modules + msiDigit(msiCheckDigit(digits)) + QStringLiteral("515"), digits, {}};
}

QString postNetDigit(int digit) {
    QString modules;
    // Height carries the data, not width: tall bars are "5", short ones "A", and all have the same
    // space after them.
    for (const char* bar = PostNet[digit]; *bar; ++bar)
        modules += *bar == '1' ? QStringLiteral("51") : QStringLiteral("A1");
    return modules;
}

// The POSTNET correction digit makes the sum of all digits a multiple of ten.
Symbol postNet(const QString& digits) {
    QString modules = QStringLiteral("51");
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        modules += postNetDigit(digitAt(digits, i));
        sum += digitAt(digits, i);
    }
    // For "12345" the sum is 15, so the correction digit is 5. The outer modulo turns 10 into 0
    // when the sum is already a multiple of ten. A tall bar frames the code on both sides.
    return {modules + postNetDigit((10 - sum % 10) % 10) + u'5', digits, {}};
}

// The start and stop characters A to D cannot stand in the data.
constexpr int CodabarDataChars = 16;

Symbol codabar(const QString& text) {
    const auto pattern = [](int index) { return fromFlags(Codabar[index]); };
    // Index 16 is "A", used as the start character, and 17 is "B", the stop. Each pattern ends
    // with a bar, so a narrow space separates it from the next.
    QString modules = pattern(CodabarDataChars) + u'0';
    for (const QChar c : text) {
        const char* found =
            c.unicode() && c.unicode() < 128 ? std::strchr(CodabarChars, c.toLatin1()) : nullptr;
        const int index = found ? int(found - CodabarChars) : -1;
        if (index < 0 || index >= CodabarDataChars)
            return badData(bcCodeCodabar, text);
        modules += pattern(index) + u'0';
    }
    return {modules + pattern(CodabarDataChars + 1), text, {}};
}

// ---------------------------------------------------------------- EAN/UPC

using CheckDigitOf = std::function<int(QStringView)>;

// The digits of a fixed-length symbol with their check digit: computed and appended when
// `checksum` asks for it, else the given last digit verified.
Symbol withCheckDigit(QString digits, int dataLength, bool checksum, TCheckSumMethod method,
                      TBarcodeType type, const CheckDigitOf& checkDigit) {
    // For EAN-13 this allows 12 digits when the check digit is computed and 13 when it is part of
    // the input.
    const int length = checksum ? dataLength : dataLength + 1;
    if (digits.size() > length || (checksum && method == csmNone))
        return failure(lengthError(type));
    // Short input is filled with zeros on the left, so the last digit stays the check digit when
    // one was given. The padding must come before the calculation, which needs all positions.
    digits = digits.rightJustified(length, u'0');
    const int check = checkDigit(QStringView(digits).left(dataLength));
    if (checksum)
        digits += digitChar(check);
    else if (digitAt(digits, dataLength) != check)
        return failure(checkDigitError(type));
    // Modules stay empty here; the caller fills them from the completed digits after testing ok().
    return {{}, digits, {}};
}

QString eanDigit(QStringView digits, qsizetype i, QChar set) {
    const int d = digitAt(digits, i);
    // Sets A and B start with a space and end with a bar, set C the other way round. That fits the
    // guards, so bars and spaces keep alternating through the whole symbol.
    return fromBits(set == u'A' ? EanSetA[d] : set == u'B' ? EanSetB[d] : EanSetC[d]);
}

QString eanDigits(QStringView digits, qsizetype from, qsizetype to, QChar set) {
    QString modules;
    for (qsizetype i = from; i < to; ++i)
        modules += eanDigit(digits, i, set);
    return modules;
}

Symbol ean8(const QString& text, bool checksum, TCheckSumMethod method) {
    Symbol symbol = withCheckDigit(text, 7, checksum, method, bcCodeEAN8, Mod10CheckDigit);
    if (symbol.ok())
        symbol.modules = QStringLiteral("505") + eanDigits(symbol.text, 0, 4, u'A') +
                         QStringLiteral("05050") + eanDigits(symbol.text, 4, 8, u'C') + QStringLiteral("505");
    return symbol;
}

Symbol ean13(const QString& text, bool checksum, TCheckSumMethod method) {
    Symbol symbol = withCheckDigit(text, 12, checksum, method, bcCodeEAN13, Mod10CheckDigit);
    if (!symbol.ok())
        return symbol;
    // The first digit has no bars of its own; it shows only in the choice of sets for the next
    // six. A leading 1 selects "AABABB", so digits 3, 5 and 6 of those use set B.
    const char* parity = Ean13Parity[digitAt(symbol.text, 0)];
    symbol.modules = QStringLiteral("505");
    for (int i = 1; i <= 6; ++i)
        symbol.modules += eanDigit(symbol.text, i, QChar(parity[i - 1]));
    symbol.modules += QStringLiteral("05050") + eanDigits(symbol.text, 7, 13, u'C') + QStringLiteral("505");
    return symbol;
}

Symbol upcA(const QString& text, bool checksum, TCheckSumMethod method) {
    Symbol symbol = withCheckDigit(text, 11, checksum, method, bcCodeUPC_A, Mod10CheckDigit);
    if (symbol.ok())
        symbol.modules = QStringLiteral("505") + eanDigits(symbol.text, 0, 6, u'A') +
                         QStringLiteral("05050") + eanDigits(symbol.text, 6, 12, u'C') +
                         QStringLiteral("505");
    return symbol;
}

// The UPC-A number a UPC-E symbol stands for, without its check digit.
QString expandUpcE(QStringView d, int numberSystem) {
    const QString s = d.toString();
    QString body;
    // The sixth digit tells where the dropped zeros belong. "123450" in system 0 expands to
    // "01200000345", and "123456" to "01234500006". Each case yields ten digits after the number
    // system.
    switch (digitAt(d, 5)) {
    case 0:
    case 1:
    case 2:
        body = s.left(2) + s[5] + QStringLiteral("0000") + s.mid(2, 3);
        break;
    case 3:
        body = s.left(3) + QStringLiteral("00000") + s.mid(3, 2);
        break;
    case 4:
        body = s.left(4) + QStringLiteral("00000") + s[4];
        break;
    default:
        body = s.left(5) + QStringLiteral("0000") + s[5];
        break;
    }
    return digitChar(numberSystem) + body;
}

// UPC-E of number system 0 (E0) or 1 (E1): the check digit is the expanded UPC-A's.
Symbol upcE(const QString& text, bool checksum, TCheckSumMethod method, TBarcodeType type) {
    const int numberSystem = type == bcCodeUPC_E1 ? 1 : 0;
    const auto check = [numberSystem](QStringView d) { return Mod10CheckDigit(expandUpcE(d, numberSystem)); };
    Symbol symbol = withCheckDigit(text, 6, checksum, method, type, check);
    if (!symbol.ok())
        return symbol;
    // Only six digits are drawn, and the check digit is carried by their sets. "123456" in system
    // 0 has check digit 5 and so the pattern "EooEEo".
    const char* parity = UpcEParity[digitAt(symbol.text, 6)];
    symbol.modules = QStringLiteral("505");
    for (int i = 0; i < 6; ++i) {
        // Number system 1 uses the same patterns with the two sets exchanged, so "EooEEo" is drawn
        // as "oEEooE".
        const bool even = (parity[i] == 'E') != (numberSystem == 1);
        symbol.modules += eanDigit(symbol.text, i, even ? u'B' : u'A');
    }
    symbol.modules += QStringLiteral("050505");
    return symbol;
}

// A 2- or 5-digit add-on, each digit in set B (E) or A (o) by the parity.
QString addOnModules(QStringView digits, const char* parity) {
    QString modules = QStringLiteral("506");
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // The separator stands between digits only, since an add-on has no closing guard.
        if (i > 0)
            modules += QStringLiteral("05");
        modules += eanDigit(digits, i, parity[i] == 'E' ? u'B' : u'A');
    }
    return modules;
}

Symbol supplement(const QString& text, bool checksum, TBarcodeType type) {
    const int length = type == bcCodeUPC_Supp2 ? 2 : 5;
    if (text.size() > length)
        return failure(lengthError(type));
    const QString digits = text.rightJustified(length, u'0');
    // The number modulo 4 chooses the sets: "53" leaves 1, so the pattern is "oE".
    if (length == 2)
        return {addOnModules(digits, AddOn2Parity[digits.toInt() % 4]), digits, {}};
    const int check = AddOnCheckDigit(digits);
    // The check digit is not drawn but selects the sets; adding 1 skips the leading "E" of the
    // six-character pattern. "12345" has check digit 1 and uses "EoEoo". `checksum` only decides
    // whether that digit appears in the text.
    return {addOnModules(digits, UpcEParity[check] + 1), checksum ? digits + digitChar(check) : digits, {}};
}

} // namespace

const QStringList& TypeIdentifiers() {
    // Built once on first use, in table order, so a position in the list equals the type's number.
    static const QStringList identifiers = [] {
        QStringList list;
        for (const TypeData& type : Types)
            list << QLatin1String(type.identifier);
        return list;
    }();
    return identifiers;
}

QString TypeName(TBarcodeType type) {
    // The type is used as an index unchecked, so callers must pass a valid one; Encode tests the
    // range first.
    return QLatin1String(Types[type].name);
}

bool IsNumeric(TBarcodeType type) {
    return Types[type].numeric;
}

double RatioInRange(TBarcodeType type, double ratio) {
    switch (type) {
    case bcCode_2_5_matrix:
        return std::clamp(ratio, 2.25, 3.0);
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
    case bcCode93:
    case bcCode93Extended:
    case bcCodeMSI:
    case bcCodePostNet:
        return ratio;
    default:
        return std::clamp(ratio, 2.0, 3.0);
    }
}

bool UsesWidthRatio(TBarcodeType type) {
    switch (type) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
    case bcCode39:
    case bcCode39Extended:
    case bcCodeMSI:
    case bcCodePostNet:
    case bcCodeCodabar:
        return true;
    default:
        return false;
    }
}

WidthClasses ClassesFor(TBarcodeType type, int modul, double ratio) {
    // Without a ratio the classes are exact multiples of the module, as the types built from
    // module counts need.
    if (!UsesWidthRatio(type))
        return {modul, 2 * modul, 3 * modul, 4 * modul};
    // The wide class is rounded to a whole number and the larger ones derive from it: module 3 and
    // ratio 2.5 give 7.5, rounded to 8, and the widths 3, 8, 12 and 16.
    const int w1 = int(std::nearbyint(modul * ratio));
    return {modul, w1, w1 * 3 / 2, 2 * w1};
}

int Mod10CheckDigit(QStringView digits) {
    int sum = 0;
    // Weights alternate 3 and 1 from the right, so leading zeros don't change the result. "123"
    // gives 9 + 2 + 3 = 14 and the check digit 6.
    for (qsizetype i = digits.size() - 1, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += digitAt(digits, i) * int(weight);
    return (10 - sum % 10) % 10;
}

int AddOnCheckDigit(QStringView digits) {
    int sum = 0;
    // Weights alternate 3 and 9 from the right: "12345" gives 15 + 36 + 9 + 18 + 3 = 81, so the
    // result is 1.
    for (qsizetype i = digits.size() - 1, weight = 3; i >= 0; --i, weight = 12 - weight)
        sum += digitAt(digits, i) * int(weight);
    return sum % 10;
}

Symbol Encode(const QString& text, TBarcodeType type, bool checksum, TCheckSumMethod method) {
    // Must come first, because IsNumeric and TypeName index the table with the type.
    if (type < 0 || type >= TypeCount)
        return failure(QStringLiteral("%1: wrong BarcodeType").arg(ClassName));
    QString working = text;
    // Spaces around a number are dropped, but in the other types they may be data and stay. The
    // empty test follows, so a numeric text of spaces alone counts as empty.
    if (IsNumeric(type))
        working = working.trimmed();
    if (working.isEmpty())
        return failure(QLatin1String(CodeErrors::Empty));
    // The numeric encoders read digits without testing them again, so nothing else may pass this
    // point.
    if (IsNumeric(type) && !allDigits(working))
        return failure(QStringLiteral("Barcode must be numeric"));
    switch (type) {
    case bcCode_2_5_interleaved:
        return interleaved2of5(working);
    case bcCode_2_5_industrial:
        return industrial2of5(working);
    case bcCode_2_5_matrix:
        return matrix2of5(working);
    case bcCode39:
        return code39(working, working, checksum, type);
    case bcCode39Extended:
        return code39Extended(working, checksum);
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
        return code128(working, type, checksum, method);
    case bcCode93:
    case bcCode93Extended:
        return code93(working, type);
    case bcCodeMSI:
        return msi(working);
    case bcCodePostNet:
        return postNet(working);
    case bcCodeCodabar:
        return codabar(working);
    case bcCodeEAN8:
        return ean8(working, checksum, method);
    case bcCodeEAN13:
        return ean13(working, checksum, method);
    case bcCodeUPC_A:
        return upcA(working, checksum, method);
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return upcE(working, checksum, method, type);
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        return supplement(working, checksum, type);
    }
    return failure(QStringLiteral("%1: wrong BarcodeType").arg(ClassName));
}

} // namespace ClassicBarcode
