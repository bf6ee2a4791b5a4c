#include "elements/StBarCode.h"

#include "elements/BarcodeTables.h"

#include <QString>
#include <array>
#include <cstring>

namespace StBarCode {

namespace {

using namespace BarcodeTables;

// ---------------------------------------------------------------- pattern tables

constexpr char Code11Chars[] = "0123456789-";
constexpr std::array<const char*, 11> Code11 = {"00001", "10001", "01001", "11000", "00101", "10100",
                                                "01100", "00011", "10010", "10000", "00100"};
constexpr char Code11StartStop[] = "00110";
// Code 93 full ASCII: the shift characters ($) (%) (/) (+) follow the base characters.
constexpr char Code93Shifts[] = "$%/+";
// Values of the 8-bit control characters 130 to 139: shifts, functions, code sets, starts, stop.
constexpr std::array<int, 10> Code128Controls = {98, 97, 96, 98, 100, 99, 103, 104, 105, 106};
constexpr int Code128FirstControl = 130;
// The character that starts code set A; B and C follow it.
constexpr int Code128StartACharacter = 136;
// The values that switch to code set A, B and C.
constexpr std::array<int, 3> Code128Switch = {101, 100, 99};
constexpr int Code128Shift = 98;

constexpr quint32 Guard = bkBar | bkGuard;
constexpr quint32 GuardSpace = bkSpace | bkGuard;
constexpr quint32 BarFlags = bkBar | bkThreeQuarterBar | bkHalfBar;

// ---------------------------------------------------------------- values

// The value array: at most 255 values; a position not written reads as 0.
class Values {
public:
    static constexpr int Capacity = 255;

    void append(int value) {
        if (values_.size() == Capacity)
            throw BarCodeError("Range check error");
        values_.append(value);
    }
    // Value at a position counted from 1.
    int operator()(int position) const {
        return position >= 1 && position <= values_.size() ? values_[position - 1] : 0;
    }
    int count() const { return int(values_.size()); }
    const QList<int>& list() const { return values_; }

private:
    QList<int> values_;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void reportInvalid(const TStBarCodeSettings& settings) {
    if (settings.OnInvalidCharacter)
        settings.OnInvalidCharacter();
}

void translateDigits(const QByteArray& text, Values& values) {
    for (char c : text) {
        if (!isDigit(c))
            throw BarCodeError(QStringLiteral("'%1' is not a valid integer value")
                                   .arg(QString::fromLatin1(&c, 1))
                                   .toStdString());
        values.append(c - '0');
    }
}

// Each character by its place in the symbology's character list.
void translateByList(const QByteArray& text, const char* list, const TStBarCodeSettings& settings,
                     Values& values) {
    for (char c : text) {
        const char* found = c ? std::strchr(list, c) : nullptr;
        if (!found)
            reportInvalid(settings);
        values.append(found ? int(found - list) : 0);
    }
}

QByteArray codabarUpperCase(QByteArray text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'd')
            c = char(c - 'a' + 'A');
    return text;
}

void translateCode93(const QByteArray& text, const TStBarCodeSettings& settings, Values& values) {
    for (char ch : text) {
        const int c = uchar(ch);
        if (c > 127) {
            reportInvalid(settings);
            values.append(0);
            continue;
        }
        // One character where it stands for itself, else a shift and a base character.
        const char* pair = FullAscii[size_t(c)];
        if (pair[1])
            values.append(Code93FirstShift + int(std::strchr(Code93Shifts, pair[0]) - Code93Shifts));
        const char base = pair[1] ? pair[1] : pair[0];
        values.append(int(std::strchr(Code39Chars, base) - Code39Chars));
    }
}

int digitRunLength(const QByteArray& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return int(end - from);
}

// The code set a letter after a backslash names, or -1.
int codeSetNamed(int c) {
    switch (c) {
    case 'A':
    case 'a':
        return csCodeA;
    case 'B':
    case 'b':
        return csCodeB;
    case 'C':
    case 'c':
        return csCodeC;
    default:
        return -1;
    }
}

// Code set A holds the controls and 32 to 95, set B 32 to 127.
bool inCodeSet(int c, TStCode128CodeSubset set) {
    return set == csCodeA ? c < 96 : c >= 32 && c < 128;
}

// The value of a character in a code set that holds it.
int code128Value(int c) {
    return c < 32 ? c + 64 : c - 32;
}

// Code 128 values of a text that starts with its start character. Every character is written
// as itself: one the current code set lacks is reached by SHIFT or a change of code set, and
// code set C is left for anything but a pair of digits. Code set C, once chosen, is taken up
// again for an even run of four digits or more.
class Code128Writer {
public:
    Code128Writer(const QByteArray& text, const TStBarCodeSettings& settings, Values& values)
        : text_(text), settings_(settings), values_(values), set_(settings.Subset), chosen_(settings.Subset) {
    }

    void write() {
        while (i_ < text_.size()) {
            const int c = at(i_);
            if (settings_.ExtendedSyntax && c == '\\' && backslashSequence())
                continue;
            if (isFunction(c)) {
                writeFunction(c);
                ++i_;
            } else if (set_ == csCodeC && digitRunLength(text_, i_) >= 2) {
                values_.append(text_.mid(i_, 2).toInt());
                i_ += 2;
            } else if (set_ != csCodeC && chosen_ == csCodeC && evenDigitRunAhead()) {
                switchTo(csCodeC);
            } else {
                writeCharacter(c, at(i_ + 1));
                ++i_;
            }
        }
    }

private:
    int at(qsizetype i) const { return i < text_.size() ? uchar(text_[i]) : -1; }

    static bool isFunction(int c) {
        return c >= Code128FirstControl && c < Code128FirstControl + int(Code128Controls.size());
    }

    bool evenDigitRunAhead() const {
        const int run = digitRunLength(text_, i_);
        return run >= 4 && run % 2 == 0;
    }

    void switchTo(TStCode128CodeSubset set) {
        values_.append(Code128Switch[size_t(set)]);
        set_ = set;
    }

    // A backslash switch of the code set, or a doubled backslash; false for a plain backslash.
    bool backslashSequence() {
        const int next = at(i_ + 1);
        const int named = codeSetNamed(next);
        if (named >= 0 && named != chosen_) {
            chosen_ = TStCode128CodeSubset(named);
            if (set_ != chosen_)
                switchTo(chosen_);
            i_ += 2;
            return true;
        }
        if (next != '\\')
            return false;
        writeCharacter('\\', at(i_ + 2));
        i_ += 2;
        return true;
    }

    // The characters 130 to 139 give their values as they stand; a start or a change of code set
    // among them changes the current set.
    void writeFunction(int c) {
        const int value = Code128Controls[size_t(c - Code128FirstControl)];
        values_.append(value);
        if (c >= Code128StartACharacter && c <= Code128StartACharacter + csCodeC)
            set_ = chosen_ = TStCode128CodeSubset(c - Code128StartACharacter);
        else if (value == Code128Switch[csCodeB] && set_ != csCodeB)
            set_ = chosen_ = csCodeB;
        else if (value == Code128Switch[csCodeC] && set_ != csCodeC)
            set_ = chosen_ = csCodeC;
    }

    // A character in code set A or B: a single one the current set lacks by SHIFT, a run by a change.
    void writeCharacter(int c, int next) {
        if (set_ == csCodeC)
            switchTo(c < 32 ? csCodeA : csCodeB);
        if (c >= 128) {
            reportInvalid(settings_);
            values_.append(0);
            return;
        }
        if (!inCodeSet(c, set_)) {
            const auto other = set_ == csCodeA ? csCodeB : csCodeA;
            if (next >= 0 && next < 128 && !inCodeSet(next, set_))
                switchTo(other);
            else
                values_.append(Code128Shift);
        }
        values_.append(code128Value(c));
    }

    const QByteArray& text_;
    const TStBarCodeSettings& settings_;
    Values& values_;
    qsizetype i_ = 0;
    TStCode128CodeSubset set_;    // the code set the values are in
    TStCode128CodeSubset chosen_; // the one the user chose: at the start or by a switch
};

Values translate(const QByteArray& text, const TStBarCodeSettings& settings) {
    Values values;
    switch (settings.Type) {
    case bcUPC_A:
    case bcUPC_E:
    case bcEAN_8:
    case bcEAN_13:
    case bcInterleaved2of5:
        translateDigits(text, values);
        break;
    case bcCodabar:
        translateByList(codabarUpperCase(text), CodabarChars, settings, values);
        break;
    case bcCode11:
        translateByList(text, Code11Chars, settings, values);
        break;
    case bcCode39:
        translateByList(text, Code39Chars, settings, values);
        break;
    case bcCode93:
        translateCode93(text, settings, values);
        break;
    case bcCode128:
        Code128Writer(text, settings, values).write();
        break;
    }
    return values;
}

// ---------------------------------------------------------------- check characters

int mod10Check(int sum) {
    return (10 - sum % 10) % 10;
}

// Sum of the values at positions from, from + 2, ... up to last.
int sumEveryOther(const Values& d, int from, int last) {
    int sum = 0;
    for (int i = from; i <= last; i += 2)
        sum += d(i);
    return sum;
}

// Weights 1, 2, ... from the right end, starting again at 1 after maxWeight.
int weightedCheck(const QList<int>& values, int maxWeight, int modulus) {
    int sum = 0;
    int weight = 1;
    for (auto it = values.crbegin(); it != values.crend(); ++it) {
        sum += *it * weight;
        weight = weight % maxWeight + 1;
    }
    return sum % modulus;
}

CheckChars twoWeightedChecks(const QList<int>& values, int maxWeightC, int maxWeightK, int modulus) {
    const int c = weightedCheck(values, maxWeightC, modulus);
    return {c, weightedCheck(QList<int>(values) << c, maxWeightK, modulus)};
}

// The check digit of the UPC-A number (number system 0) that a UPC-E code stands for.
int upcECheck(const Values& d) {
    const int last = d(6);
    QList<int> upcA = {0, d(1), d(2)};
    if (last <= 2)
        upcA << last << 0 << 0 << 0 << 0 << d(3) << d(4) << d(5);
    else if (last == 3)
        upcA << d(3) << 0 << 0 << 0 << 0 << 0 << d(4) << d(5);
    else if (last == 4)
        upcA << d(3) << d(4) << 0 << 0 << 0 << 0 << 0 << d(5);
    else
        upcA << d(3) << d(4) << d(5) << 0 << 0 << 0 << 0 << last;
    int odd = 0, even = 0;
    for (int i = 0; i < upcA.size(); ++i)
        (i % 2 == 0 ? odd : even) += upcA[i];
    return mod10Check(3 * odd + even);
}

CheckChars checksOf(const Values& d, TStBarCodeType type) {
    const int n = d.count();
    switch (type) {
    case bcUPC_A:
        if (n > 10)
            return {mod10Check(3 * sumEveryOther(d, 1, 11) + sumEveryOther(d, 2, 10))};
        break;
    case bcUPC_E:
        return {upcECheck(d)};
    case bcEAN_8:
        if (n > 6)
            return {mod10Check(3 * sumEveryOther(d, 1, 7) + sumEveryOther(d, 2, 6))};
        break;
    case bcEAN_13:
        if (n > 11)
            return {mod10Check(3 * sumEveryOther(d, 2, 12) + sumEveryOther(d, 1, 11))};
        break;
    case bcInterleaved2of5: {
        // Weight 3 on the last digit, then 1 and 3 alternating leftwards.
        int sum = 0;
        for (int i = 1; i <= n; ++i)
            sum += d(i) * ((n - i) % 2 == 0 ? 3 : 1);
        return {mod10Check(sum)};
    }
    case bcCode11:
        return twoWeightedChecks(d.list(), 10, 9, 11);
    case bcCode93:
        return twoWeightedChecks(d.list(), 20, 15, 47);
    case bcCode128: {
        int sum = d(1);
        for (int i = 2; i <= n; ++i)
            sum += (i - 1) * d(i);
        return {sum % 103};
    }
    case bcCodabar:
    case bcCode39:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- bars

// A bit pattern: "0" adds a 1-module space of the kind, any other digit n an n-module element of the kind.
void addBits(TStBarCodeInfo& bars, const char* pattern, quint32 kind) {
    for (const char* p = pattern; *p; ++p) {
        if (*p == '0')
            bars.Add(1, (kind & ~BarFlags) | bkSpace);
        else
            bars.Add(*p - '0', kind);
    }
}

// Narrow (0) / wide (1) flags, bars and spaces alternating from a bar.
void addNarrowWide(TStBarCodeInfo& bars, const char* flags, int wide) {
    for (int i = 0; flags[i]; ++i)
        bars.Add(flags[i] == '1' ? wide : 1, i % 2 == 0 ? bkBar : bkSpace);
}

// Module counts, bars and spaces alternating from a bar.
void addModuleCounts(TStBarCodeInfo& bars, const char* counts) {
    for (int i = 0; counts[i]; ++i)
        bars.Add(counts[i] - '0', i % 2 == 0 ? bkBar : bkSpace);
}

// A digit in number set A (parity 'A' or 'o') or set B (parity 'B' or 'E').
const char* leftHandPattern(char parity, int digit) {
    return (parity == 'A' || parity == 'o' ? EanSetA : EanSetB)[size_t(digit)];
}

// Digits from a position on, each in the set its parity character names.
void addParityDigits(TStBarCodeInfo& bars, const Values& d, int first, const char* parity, quint32 kind) {
    for (int k = 0; parity[k]; ++k)
        addBits(bars, leftHandPattern(parity[k], d(first + k)), kind);
}

void addSetC(TStBarCodeInfo& bars, const Values& d, int first, int last) {
    for (int i = first; i <= last; ++i)
        addBits(bars, EanSetC[size_t(d(i))], bkBar);
}

void addUpcA(TStBarCodeInfo& bars, const Values& d, int check) {
    addBits(bars, "101", Guard);
    addParityDigits(bars, d, 1, "AAAAAA", bkBar);
    addBits(bars, "01010", Guard);
    addSetC(bars, d, 7, 11);
    addBits(bars, EanSetC[size_t(check)], bkBar);
    addBits(bars, "101", Guard);
}

void addUpcE(TStBarCodeInfo& bars, const Values& d) {
    addBits(bars, "101", Guard);
    addParityDigits(bars, d, 1, UpcEParity[size_t(upcECheck(d))], bkBar);
    addBits(bars, "010101", Guard);
}

void addEan8(TStBarCodeInfo& bars, const Values& d, int check) {
    addBits(bars, "101", Guard);
    addParityDigits(bars, d, 1, "AAAA", bkBar);
    addBits(bars, "01010", Guard);
    addSetC(bars, d, 5, 7);
    addBits(bars, EanSetC[size_t(check)], bkBar);
    addBits(bars, "101", Guard);
}

void addEan13(TStBarCodeInfo& bars, const Values& d, int check) {
    addBits(bars, "101", Guard);
    addParityDigits(bars, d, 2, Ean13Parity[size_t(d(1))], bkBar);
    addBits(bars, "01010", Guard);
    addSetC(bars, d, 8, 12);
    addBits(bars, EanSetC[size_t(check)], bkBar);
    addBits(bars, "101", Guard);
}

void addInterleaved(TStBarCodeInfo& bars, const Values& d, int wide) {
    for (quint32 kind : {Guard, GuardSpace, Guard, GuardSpace})
        bars.Add(1, kind);
    // The first digit of a pair gives the bars, the second the spaces between them.
    for (int i = 1; i <= d.count(); i += 2) {
        const char* barFlags = TwoOfFive[size_t(d(i))];
        const char* spaceFlags = TwoOfFive[size_t(d(i + 1))];
        for (int k = 0; k < 5; ++k) {
            bars.Add(barFlags[k] == '1' ? wide : 1, bkBar);
            bars.Add(spaceFlags[k] == '1' ? wide : 1, bkSpace);
        }
    }
    bars.Add(wide, Guard);
    bars.Add(1, GuardSpace);
    bars.Add(1, Guard);
}

void addCodabar(TStBarCodeInfo& bars, const Values& d, int wide) {
    for (int i = 1; i <= d.count(); ++i) {
        if (i > 1)
            bars.Add(1, bkSpace);
        addNarrowWide(bars, Codabar[size_t(d(i))], wide);
    }
}

void addCode11(TStBarCodeInfo& bars, const Values& d, int wide) {
    addNarrowWide(bars, Code11StartStop, wide);
    bars.Add(1, bkSpace);
    for (int v : d.list()) {
        addNarrowWide(bars, Code11[size_t(v)], wide);
        bars.Add(1, bkSpace);
    }
    addNarrowWide(bars, Code11StartStop, wide);
}

void addCode39(TStBarCodeInfo& bars, const Values& d) {
    for (int v : d.list()) {
        addNarrowWide(bars, Code39[size_t(v)], 2);
        bars.Add(1, bkSpace);
    }
}

void addCode93(TStBarCodeInfo& bars, const Values& d) {
    addModuleCounts(bars, Code93Start);
    for (int v : d.list())
        addModuleCounts(bars, Code93[size_t(v)]);
    addModuleCounts(bars, Code93Stop);
}

void addCode128(TStBarCodeInfo& bars, const Values& d) {
    for (int v : d.list())
        addModuleCounts(bars, Code128[size_t(v)]);
}

// The 2- or 5-digit add-on of UPC and EAN, after a gap of seven blank modules.
void addSupplement(TStBarCodeInfo& bars, const TStBarCodeSettings& settings) {
    const auto digits = settings.SupplementalCode.size();
    if (settings.Type > bcEAN_13 || (digits != 2 && digits != 5))
        return;
    Values d;
    translateDigits(settings.SupplementalCode, d);
    const char* parity = digits == 2
                             ? AddOn2Parity[size_t((10 * d(1) + d(2)) % 4)]
                             : UpcEParity[size_t((3 * (d(1) + d(3) + d(5)) + 9 * (d(2) + d(4))) % 10)] + 1;
    const quint32 kind = bkThreeQuarterBar | bkSupplement;
    addBits(bars, "0000000", bkThreeQuarterBar | bkBlankSpace);
    addBits(bars, "1011", kind);
    for (int k = 0; parity[k]; ++k) {
        if (k > 0)
            addBits(bars, "01", kind);
        addBits(bars, leftHandPattern(parity[k], d(k + 1)), kind);
    }
}

// The code as the symbology encodes it: padding digit, Code 39 stars, Code 128 start character.
QByteArray prepared(const QByteArray& code, const TStBarCodeSettings& settings) {
    switch (settings.Type) {
    case bcInterleaved2of5: {
        // An even count of digits once the check digit is added.
        const bool even = code.size() % 2 == 0;
        return settings.AddCheckChar == even ? '0' + code : code;
    }
    case bcCode39: {
        QByteArray text = code;
        if (!text.startsWith('*'))
            text.prepend('*');
        if (!text.endsWith('*'))
            text.append('*');
        return text;
    }
    case bcCode128: {
        const int first = uchar(code[0]);
        if (first >= Code128StartACharacter && first <= Code128StartACharacter + csCodeC)
            return code;
        return char(Code128StartACharacter + settings.Subset) + code;
    }
    default:
        return code;
    }
}

} // namespace

QList<int> CodeToValues(const QByteArray& text, const TStBarCodeSettings& settings) {
    return translate(text, settings).list();
}

CheckChars ComputeCheckChars(const QByteArray& text, const TStBarCodeSettings& settings) {
    return checksOf(translate(text, settings), settings.Type);
}

void BuildBarList(const QByteArray& code, const TStBarCodeSettings& settings, TStBarCodeInfo& bars) {
    bars.Clear();
    if (code.isEmpty())
        return;
    const QByteArray text = prepared(code, settings);
    Values d = translate(text, settings);
    const int wide = settings.NarrowToWide;
    const auto computedCheck = [&] { return checksOf(d, settings.Type).first; };
    const auto appendChecks = [&] {
        const CheckChars checks = checksOf(d, settings.Type);
        d.append(checks.first);
        if (settings.Type == bcCode11 || settings.Type == bcCode93)
            d.append(checks.second);
    };
    switch (settings.Type) {
    case bcUPC_A:
        addUpcA(bars, d, text.size() == 11 ? computedCheck() : d(12));
        break;
    case bcUPC_E:
        addUpcE(bars, d);
        break;
    case bcEAN_8:
        addEan8(bars, d, text.size() == 7 ? computedCheck() : d(8));
        break;
    case bcEAN_13:
        addEan13(bars, d, text.size() == 12 ? computedCheck() : d(13));
        break;
    case bcInterleaved2of5:
        if (settings.AddCheckChar)
            appendChecks();
        addInterleaved(bars, d, wide);
        break;
    case bcCodabar:
        addCodabar(bars, d, wide);
        break;
    case bcCode11:
        if (settings.AddCheckChar)
            appendChecks();
        addCode11(bars, d, wide);
        break;
    case bcCode39:
        addCode39(bars, d);
        break;
    case bcCode93:
        if (settings.AddCheckChar)
            appendChecks();
        addCode93(bars, d);
        break;
    case bcCode128:
        if (settings.AddCheckChar)
            appendChecks();
        d.append(Code128Stop);
        addCode128(bars, d);
        break;
    }
    addSupplement(bars, settings);
}

BarListWidths MeasureBarList(const TStBarCodeInfo& bars, double barWidth, double spaceWidth) {
    BarListWidths widths;
    for (const TStBarData& bar : bars.bars()) {
        const double width = bar.Modules * ((bar.Kind & bkSpace) ? spaceWidth : barWidth);
        if (bar.Kind & bkBlankSpace)
            widths.blank += width;
        else if (bar.Kind & bkSupplement)
            widths.addOn += width;
        else
            widths.main += width;
    }
    return widths;
}

} // namespace StBarCode
