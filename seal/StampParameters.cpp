/*
 * Turns a stamp into name=value lines and back, and supplies the starting table of each seal type.
 * Write lists the parameter table, then a marker line, then type, style, colour, effects and a
 * picture if there is one. Read cuts at that marker, refuses malformed text and brings the effects
 * into range. Both directions walk one list of effect fields, which keeps names and members
 * paired. Presets come from a grid of values whose column is picked by type, joined with texts
 * looked up in the user's language.
 */
#include "seal/StampParameters.h"

#include "platform/Graphics.h"
#include "platform/Multilanguage.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <cmath>

namespace StampParameters {

namespace {

// Read looks for this as a whole line with exact case, so "vc_end" or a trailing blank would not
// count as the marker.
const QString EndOfTable = QStringLiteral("VC_END");
const QString SymbolKey = QStringLiteral("DES_SYMBOL");
// Preset writes no line at all for such a cell, so Table::contains can tell a lacking key from an
// empty value.
const QString Absent = QStringLiteral("-");

// One row per key, one column per table: VC0 .. VC5, then VF1 .. VF5; "-" where a table
// lacks the key.
struct PresetRow {
    const char* key;
    // The position is the number tableIndex returns, and presetTexts uses the same order. Moving a
    // column means changing all three together.
    std::array<const char*, 11> values;
};

QString text(const char* key, const QString& chinese) {
    return GetLangStr(QLatin1String(key), chinese);
}

// clang-format off
const PresetRow PresetRows[] = {
    {"PLAN_H",      {"150", "130", "100", "25", "100", "150", "70", "70", "70", "70", "70"}},
    {"PLAN_W",      {"150", "170", "100", "60", "170", "170", "70", "70", "70", "70", "70"}},
    {"SPE_W",       {"3", "3", "3", "3", "2", "3", "5", "5", "5", "5", "5"}},
    {"SPE_STAR",    {"50", "40", "50", "50", "50", "40", "50", "50", "50", "50", "50"}},
    {"CB_STYLE",    {"0", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"SPB_H",       {"54", "54", "54", "54", "54", "54", "54", "54", "54", "54", "54"}},
    {"SPB_W",       {"54", "54", "54", "54", "54", "54", "54", "54", "54", "54", "54"}},
    {"SPB_L",       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"SPB_T",       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"CL_W",        {"150", "150", "150", "150", "75", "80", "150", "150", "150", "150", "150"}},
    {"CL_L",        {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"CL_T",        {"0", "0", "0", "0", "0", "-26", "0", "0", "0", "0", "0"}},
    {"CL_H",        {"1", "0.5", "1", "1", "18", "18", "1", "1", "1", "1", "1"}},
    {"CL_LW",       {"0", "1", "0", "0", "1.1", "1.1", "0", "0", "0", "0", "0"}},
    {"CL_JJ",       {"50", "50", "50", "50", "0", "0", "50", "50", "50", "50", "50"}},
    {"SPE_JD",      {"230", "145", "230", "230", "230", "230", "230", "230", "230", "230", "230"}},
    {"SPE_F_H",     {"24", "24", "27", "27", "20", "23", "30", "60", "30", "30", "30"}},
    {"SPE_F_W",     {"8", "6", "8", "8", "6", "7", "15", "15", "13", "30", "15"}},
    {"SPE_F_R",     {"70", "70", "70", "70", "70", "70", "70", "70", "70", "70", "70"}},
    {"SPE_F_B",     {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4"}},
    {"CB_F1_STYLE", {"0", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"F1_W",        {"165", "165", "95", "80", "55", "130", "60", "60", "60", "60", "60"}},
    {"F1_H",        {"125", "125", "95", "80", "80", "145", "60", "60", "60", "60", "60"}},
    {"F1_L",        {"0", "0", "4", "4", "58", "20", "4", "-15", "-15", "0", "5"}},
    {"F1_T",        {"0", "0", "25", "0", "38", "0", "40", "40", "40", "40", "40"}},
    {"SPE_F2_H",    {"27", "27", "27", "20", "25", "25", "30", "30", "30", "30", "30"}},
    {"SPE_F2_W",    {"6", "6", "8", "8", "6", "9", "15", "13", "13", "13", "25"}},
    {"SPE_F2_T",    {"27", "20", "-13", "-10", "15", "-12", "0", "-30", "0", "0", "0"}},
    {"SPE_F2_XW",   {"70", "90", "95", "55", "35", "50", "60", "60", "60", "60", "60"}},
    {"SPE_F2_L",    {"3", "3", "2", "1", "3", "4", "0", "8", "-21", "2", "-13"}},
    {"CODE_JD",     {"80", "60", "60", "60", "60", "60", "60", "60", "60", "60", "60"}},
    {"CODE_R",      {"61.8", "60", "60", "60", "60", "60", "60", "60", "60", "60", "60"}},
    {"CODE_W",      {"5", "5", "8", "8", "8", "6", "8", "13", "15", "15", "15"}},
    {"CODE_H",      {"10", "10", "27", "27", "27", "20", "27", "30", "60", "60", "60"}},
    {"CODE_WT",     {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", "4"}},
    {"CODE_STYLE",  {"0", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"CODE_L",      {"0", "0", "4", "4", "4", "-3", "4", "48", "48", "48", "48"}},
    {"CODE_WIDTH",  {"145", "145", "95", "95", "95", "145", "95", "95", "95", "95", "95"}},
    {"CODE_T",      {"40", "40", "18", "18", "18", "16", "18", "0", "-30", "-30", "-30"}},
    {"CODE_HEIGHT", {"-", "110", "-", "-", "-", "41", "145", "145", "145", "145", "145"}},
    {"DRAWSTYLE",   {"-", "-", "-", "-", "-", "-", "2", "2", "2", "2", "2"}},
};
// clang-format on

// Text 1, text 2 and text 3 of each table.
struct PresetTexts {
    QString text1, text2, text3;
};

// In the user's language: a seal's texts are made once, when the seal is new.
std::array<PresetTexts, 11> presetTexts() {
    const QString title = text("SealCompany", QStringLiteral("布雷沃兰特有限公司"));
    const QString titleStart = text("SealCompanyStart", QStringLiteral("布雷沃兰特"));
    const QString titleEnd = text("SealCompanyEnd", QStringLiteral("有限公司"));
    const QString paid = text("SealPaid", QStringLiteral("转讫"));
    const QString family = text("SealFamilyName", QStringLiteral("李"));
    const QString given1 = text("SealGivenName1", QStringLiteral("文"));
    const QString given2 = text("SealGivenName2", QStringLiteral("华"));
    const QString stamp = text("SealStampWord", QStringLiteral("印"));
    return {{
        {title, {}, QStringLiteral("brevolant")},
        {title, text("SealContract", QStringLiteral("合同专用章")), {}},
        {titleStart, titleEnd, text("SealFinance", QStringLiteral("财务专用章"))},
        {{}, family + given1 + given2, {}},
        {titleStart, paid, {}},
        {title, text("SealTransfer", QStringLiteral("转帐   ")), paid},
        {family + given1, given2 + stamp, {}},
        {family, given1, given2},
        {family, given1, stamp},
        {family, given1 + given2, {}},
        {family + given1, stamp, {}},
    }};
}

// Maps a type to a column from 0 to 10. FinanceSquare (11) goes to 2, types 6 to 10 and the four
// named styles keep their own number, and anything else, 2 and negative numbers included, falls
// back to 0.
int tableIndex(int type) {
    switch (type) {
    case FinanceSquare:
        return 2;
    case Oval:
    case Flat:
    case Diamond:
    case Triangle:
        return type;
    default:
        return type >= FourCharacterSquare && type <= TopTwoBottomOneSquare ? type : 0;
    }
}

// IsNumberKey upper-cases a key before looking here, so an entry with a lower-case letter would
// never match.
const QStringList TextKeys = {"FONTD", "LE_TXT", "FONTD2", "SPE_TXT_2", "FONT_CODE", "TXT_CODE"};

// " 7 " gives 7; an empty text, "12.5" or a number too large for int gives nothing.
std::optional<int> integerValue(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> realValue(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// An absent name has an empty value, which is no integer and so becomes 0. For a missing line this
// overrides the defaults in Effects: Transparent reads as false and Saturation as 0.
int effectValue(const Table& tail, const char* name) {
    return integerValue(tail.value(QLatin1String(name))).value_or(0);
}

// The effect lines: the six check boxes, then the raw positions.
struct EffectField {
    // Exactly one of the two member pointers is set in each row. Write and Read test the flag and
    // otherwise use the position unchecked, so a row needs one or the other.
    const char* name;
    bool Effects::*flag;
    int Effects::*position;
};

// The order here is the order of the written lines; Read goes by name. Renaming an entry would
// make texts already written read as 0 for that effect.
const EffectField EffectFields[] = {
    {"CB_HorizontallyFlipped", &Effects::HorizontallyFlipped, nullptr},
    {"CB_VerticallyFlipped", &Effects::VerticallyFlipped, nullptr},
    {"CB_Transparent", &Effects::Transparent, nullptr},
    {"CB_GrayScale", &Effects::GrayScale, nullptr},
    {"CB_Embossed", &Effects::Embossed, nullptr},
    {"CB_Inverted", &Effects::Inverted, nullptr},
    {"SP_rotate", nullptr, &Effects::Rotate},
    {"TB_Gaussianblur", nullptr, &Effects::GaussianBlur},
    {"TB_Lightness", nullptr, &Effects::Lightness},
    {"TB_Contrast", nullptr, &Effects::Contrast},
    {"TB_Saturation", nullptr, &Effects::Saturation},
    {"TB_Sharpen", nullptr, &Effects::Sharpen},
    {"TB_Sponge", nullptr, &Effects::Sponge},
    {"TB_MS", nullptr, &Effects::Frosting},
    {"TB_Block", nullptr, &Effects::Block},
};

// PNG is lossless, so a symbol keeps its pixels however often the stamp is saved and edited again.
QByteArray pngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One bad number refuses the whole table. Text keys are passed over, and so are later duplicates:
// after "CL_W=150", a line "CL_W=abc" differs from the value that counts and is not looked at.
bool validTable(const Table& table) {
    for (const QString& line : table.lines()) {
        const QString key = line.section('=', 0, 0).trimmed().toUpper();
        if (!IsNumberKey(key) || table.value(key) != line.section('=', 1))
            continue; // not a number, or a later occurrence that does not count
        // Everything after the first sign is taken, so "CL_W=1=2" yields "1=2" and is refused as
        // no number.
        const QString text = line.section('=', 1).trimmed();
        if (text.isEmpty())
            continue; // an empty value leaves its control as it is
        const std::optional<double> number = realValue(text);
        // The comparison is made on the real value, so "1.0" passes for an index key and "2" does
        // not.
        if (!number || (IsIndexKey(key) && *number != 0 && *number != 1))
            return false;
    }
    return true;
}

} // namespace

// A line without "=" counts as a name in full. Blanks around a name are part of it, so "CL_W =5"
// is not found under "CL_W". Returns -1 when nothing matches.
int Table::indexOf(const QString& name) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const qsizetype equals = lines_[i].indexOf('=');
        const QString key = equals < 0 ? lines_[i] : lines_[i].left(equals);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Table::value(const QString& name) const {
    const int index = indexOf(name);
    if (index < 0)
        return {};
    const qsizetype equals = lines_[index].indexOf('=');
    // The value comes back untrimmed, which is why the number and colour parsers trim for
    // themselves. A bare name gives the same empty text as an absent one.
    return equals < 0 ? QString() : lines_[index].mid(equals + 1);
}

// Changes the first match, the same line that value reads. The stored spelling of the name stays:
// setting "CL_W" to 80 turns "Cl_W=150" into "Cl_W=80". A bare name is replaced by a full line.
void Table::setValue(const QString& name, const QString& value) {
    const int index = indexOf(name);
    const QString line = name + '=' + value;
    if (index < 0)
        lines_.append(line);
    else if (lines_[index].contains('='))
        lines_[index] = lines_[index].left(lines_[index].indexOf('=') + 1) + value;
    else
        lines_[index] = line;
}

const QList<int>& SealTypes() {
    static const QList<int> types = {Round,
                                     Oval,
                                     FinanceSquare,
                                     FourCharacterSquare,
                                     LeftOneRightTwoSquare,
                                     LeftTwoRightOneSquare,
                                     TopOneBottomTwoSquare,
                                     TopTwoBottomOneSquare,
                                     Flat,
                                     Diamond,
                                     Triangle};
    return types;
}

// Relies on the enum numbers: types 0 to 5 equal their drawing style, such as Triangle and
// TriangleStyle, both 5. From 6 up, FinanceSquare included, the style is square.
int DrawStyleOfType(int type) {
    return type < FourCharacterSquare ? type : SquareStyle;
}

// Columns 6 to 10 are numbered from 1 again: type 8 gives "VF3", while FinanceSquare uses column 2
// and gives "VC2".
QString TableName(int type) {
    const int index = tableIndex(type);
    return index <= 5 ? QStringLiteral("VC%1").arg(index) : QStringLiteral("VF%1").arg(index - 5);
}

Table Preset(int type) {
    const int index = tableIndex(type);
    QStringList lines;
    // Taken by value, because the array is a temporary that ends with this statement.
    const PresetTexts texts = presetTexts()[index];
    const QString font = QStringLiteral("宋体");
    for (const PresetRow& row : PresetRows) {
        const QString value = QLatin1String(row.values[index]);
        if (value != Absent)
            lines << QLatin1String(row.key) + '=' + value;
    }
    lines << "FONTD=" + font << "LE_TXT=" + texts.text1 << "FONTD2=" + font << "SPE_TXT_2=" + texts.text2
          << "FONT_CODE=" + font << "TXT_CODE=" + texts.text3;
    return Table(lines);
}

// Decides by exclusion: an unknown key counts as a number, so Read refuses a table holding
// "FOO=abc".
bool IsNumberKey(const QString& key) {
    return !TextKeys.contains(key.toUpper());
}

bool IsIndexKey(const QString& key) {
    const QString upper = key.toUpper();
    return upper == "CB_STYLE" || upper == "CB_F1_STYLE" || upper == "CODE_STYLE";
}

// Starts from a copy, so the six flags pass through unchanged. Block begins at 1, which raises the
// 0 of a missing line to 1.
Effects Effects::clamped() const {
    Effects e = *this;
    e.Rotate = std::clamp(Rotate, -360, 360);
    e.GaussianBlur = std::clamp(GaussianBlur, 0, 20);
    e.Lightness = std::clamp(Lightness, 0, 255);
    e.Contrast = std::clamp(Contrast, -500, 500);
    e.Saturation = std::clamp(Saturation, -256, 254);
    e.Sharpen = std::clamp(Sharpen, 0, 100);
    e.Sponge = std::clamp(Sponge, 0, 20);
    e.Frosting = std::clamp(Frosting, 0, 10);
    e.Block = std::clamp(Block, 1, 5);
    return e;
}

// Fifteen digits hide binary rounding, so 0.1 + 0.2 gives "0.3", and trailing zeros are dropped.
// Very large values come out with an exponent, as in "1e+15", which realValue reads back.
QString FormatReal(double value) {
    return QString::number(value, 'g', 15);
}

QString FormatColor(TColor color) {
    if (const std::optional<QString> name = NameTables::nameOf(IntNameTable::Color, color))
        return *name;
    // The unsigned cast keeps a minus sign out of the digits, and padding gives a fixed width:
    // 0x12AB34 without a name becomes "$0012AB34".
    return '$' + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> ParseColor(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith('$')) {
        bool ok = false;
        const quint32 value = trimmed.mid(1).toUInt(&ok, 16);
        // A lone "$", a character that is no hexadecimal digit, or a value beyond 32 bits gives
        // nothing.
        return ok && trimmed.size() > 1 ? std::optional<TColor>(TColor(value)) : std::nullopt;
    }
    if (const std::optional<qint64> value = NameTables::valueOf(IntNameTable::Color, trimmed))
        return TColor(*value);
    return std::nullopt;
}

QStringList Write(const Stamp& stamp) {
    QStringList lines = stamp.Parameters.lines();
    lines << EndOfTable << "DES_Type=" + QString::number(stamp.Type)
          << "DRAWStyle=" + QString::number(stamp.Style) << "DES_COLOR=" + FormatColor(stamp.Color);
    for (const EffectField& field : EffectFields) {
        const int value = field.flag ? int(stamp.Effect.*field.flag) : stamp.Effect.*field.position;
        lines << QLatin1String(field.name) + '=' + QString::number(value);
    }
    // Base64 may end in "=" padding; that survives reading, since Table cuts a line at its first
    // sign.
    if (!stamp.Symbol.isNull())
        lines << SymbolKey + '=' + QString::fromLatin1(pngBytes(stamp.Symbol).toBase64());
    return lines;
}

std::optional<Stamp> Read(const QStringList& lines) {
    const qsizetype end = lines.indexOf(EndOfTable);
    if (end < 0)
        return std::nullopt;
    // The tail gets a table of its own because names repeat across the marker: the VF presets hold
    // DRAWSTYLE, which would match "DRAWStyle" first if all lines were searched together.
    const Table tail(lines.mid(end + 1));
    const std::optional<int> type = integerValue(tail.value("DES_Type"));
    const std::optional<int> style = integerValue(tail.value("DRAWStyle"));
    const std::optional<TColor> color = ParseColor(tail.value("DES_COLOR"));
    Stamp stamp;
    // The marker stays out of the parameters, so Write can add it again without doubling it.
    stamp.Parameters = Table(lines.mid(0, end));
    // The type may be any integer, since the lookups by type have a fallback, but the style must
    // be one of the six.
    if (!type || !style || *style < RoundStyle || *style > TriangleStyle || !color ||
        !validTable(stamp.Parameters))
        return std::nullopt;
    stamp.Type = *type;
    stamp.Style = *style;
    stamp.Color = *color;
    for (const EffectField& field : EffectFields) {
        const int value = effectValue(tail, field.name);
        if (field.flag)
            stamp.Effect.*field.flag = value != 0;
        else
            stamp.Effect.*field.position = value;
    }
    stamp.Effect = stamp.Effect.clamped();
    // The format is fixed to the one pngBytes writes. The decoded result is stored as it comes, so
    // a bad symbol does not refuse the stamp.
    stamp.Symbol = PictureLimits::decode(QByteArray::fromBase64(tail.value(SymbolKey).trimmed().toLatin1()),
                                         nullptr, {.format = "PNG"});
    return stamp;
}

} // namespace StampParameters
