/*
 * Pins down the text form of a stamp: a table of key=value lines, then VC_END, then type, style,
 * colour and effects. A sample stamp made from a type's preset goes through Write and back through
 * Read; Read also gets edited or hand-written lines, to see what it tolerates, clamps or refuses.
 * The tests share no state and can run in any order.
 */
#include "seal/StampParameters.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace StampParameters;

namespace {

Stamp sampleStamp(int type) {
    Stamp stamp;
    stamp.Type = type;
    stamp.Style = DrawStyleOfType(type);
    stamp.Color = 0x123456;
    stamp.Parameters = Preset(type);
    // 40 / (25.4 / 96) is 151.181102362205 to 15 digits, so a long fraction has to survive the
    // trip through text.
    stamp.Parameters.setValue("PLAN_W", FormatReal(40 / (25.4 / 96)));
    stamp.Parameters.setValue("LE_TXT", "印章 text, \"quoted\"");
    stamp.Effect.HorizontallyFlipped = true;
    stamp.Effect.Transparent = false;
    stamp.Effect.Rotate = -45;
    stamp.Effect.Contrast = -500;
    stamp.Effect.Saturation = 254;
    stamp.Effect.Frosting = 3;
    stamp.Effect.Block = 5;
    return stamp;
}

} // namespace

TEST(StampParameters, EverySealTypeRoundTrips) {
    for (int type : SealTypes()) {
        SCOPED_TRACE(type);
        const Stamp stamp = sampleStamp(type);
        const QStringList lines = Write(stamp);
        const std::optional<Stamp> read = Read(lines);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Type, type);
        EXPECT_EQ(read->Style, stamp.Style);
        EXPECT_EQ(read->Color, stamp.Color);
        EXPECT_EQ(read->Parameters.lines(), stamp.Parameters.lines());
        EXPECT_EQ(read->Effect, stamp.Effect);
        // Covers the order and spelling of the lines too, which the field comparisons above cannot
        // see.
        EXPECT_EQ(Write(*read), lines);
    }
}

TEST(StampParameters, TextIsTheTableThenTypeStyleColourAndEffects) {
    Stamp stamp = sampleStamp(FourCharacterSquare);
    stamp.Color = Colors::clRed;
    const QStringList lines = Write(stamp);
    const qsizetype end = stamp.Parameters.lines().size();
    EXPECT_EQ(lines.mid(0, end), stamp.Parameters.lines());
    EXPECT_EQ(lines.mid(end),
              QStringList({"VC_END", "DES_Type=6", "DRAWStyle=2", "DES_COLOR=clRed",
                           "CB_HorizontallyFlipped=1", "CB_VerticallyFlipped=0", "CB_Transparent=0",
                           "CB_GrayScale=0", "CB_Embossed=0", "CB_Inverted=0", "SP_rotate=-45",
                           "TB_Gaussianblur=0", "TB_Lightness=0", "TB_Contrast=-500", "TB_Saturation=254",
                           "TB_Sharpen=0", "TB_Sponge=0", "TB_MS=3", "TB_Block=5"}));
    EXPECT_TRUE(Preset(FourCharacterSquare).lines().contains("DRAWSTYLE=2"));
    EXPECT_FALSE(Preset(Round).contains("CODE_HEIGHT"));
    EXPECT_EQ(Preset(Oval).value("CODE_HEIGHT"), "110");
    EXPECT_EQ(Preset(Round).value("code_r"), "61.8");
    EXPECT_EQ(Preset(Triangle).value("CL_T"), "-26");
}

TEST(StampParameters, NumbersAndColoursAreWrittenInTheirShortForms) {
    EXPECT_EQ(FormatReal(61.8), "61.8");
    EXPECT_EQ(FormatReal(150), "150");
    EXPECT_EQ(FormatReal(-0.5), "-0.5");
    // Fifteen significant digits are kept, which is also why 61.8 shows no binary noise at its
    // end.
    EXPECT_EQ(FormatReal(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FormatColor(Colors::clRed), "clRed");
    EXPECT_EQ(FormatColor(0x123456), "$00123456");
    EXPECT_EQ(ParseColor("$00123456"), 0x123456);
    EXPECT_EQ(ParseColor("CLRED"), Colors::clRed);
    EXPECT_EQ(ParseColor("$"), std::nullopt);
    EXPECT_EQ(ParseColor("reddish"), std::nullopt);
}

TEST(StampParameters, ValuesAreFoundWithoutRegardToCaseAndTheFirstCounts) {
    Table table({"PLAN_W=150", "plan_w=99", "LE_TXT=a=b"});
    EXPECT_EQ(table.value("Plan_W"), "150");
    EXPECT_EQ(table.value("LE_TXT"), "a=b");
    EXPECT_EQ(table.value("MISSING"), "");
    // An existing key is matched without case and keeps its spelling and place: PLAN_W=150 becomes
    // PLAN_W= and the second entry, plan_w=99, stays. An empty value does not remove the line; an
    // unknown key goes to the end.
    table.setValue("plan_W", "");
    table.setValue("SPB_H", "54");
    EXPECT_EQ(table.lines(), QStringList({"PLAN_W=", "plan_w=99", "LE_TXT=a=b", "SPB_H=54"}));

    QStringList lines = Write(sampleStamp(Round));
    // The extra type goes in ahead of the written DES_Type, the extra TB_MS behind the written
    // one. The first match counts, so type 4 wins here but the written 3 wins over 9.
    lines.insert(lines.indexOf("VC_END") + 1, "des_type=4");
    lines << "TB_MS=9";
    const std::optional<Stamp> read = Read(lines);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Type, 4);
    EXPECT_EQ(read->Effect.Frosting, 3);
}

TEST(StampParameters, MissingOrNonNumericEffectsReadAsZeroWithinTheirRanges) {
    // Effects are clamped where type, style and colour would be refused: 9999 becomes 255, -720
    // becomes -360, the word much gives 0, and the absent TB_Block is 0 raised to 1.
    const std::optional<Stamp> read =
        Read({"PLAN_W=150", "VC_END", "DES_Type=1", "DRAWStyle=1", "DES_COLOR=$000000FF", "TB_Lightness=9999",
              "SP_rotate=-720", "TB_Contrast=much", "CB_Transparent=1"});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Color, Colors::clRed);
    EXPECT_EQ(read->Parameters.lines(), QStringList({"PLAN_W=150"}));
    EXPECT_TRUE(read->Effect.Transparent);
    EXPECT_FALSE(read->Effect.GrayScale);
    EXPECT_EQ(read->Effect.Lightness, 255);
    EXPECT_EQ(read->Effect.Rotate, -360);
    EXPECT_EQ(read->Effect.Contrast, 0);
    EXPECT_EQ(read->Effect.Saturation, 0);
    EXPECT_EQ(read->Effect.Block, 1);
}

TEST(StampParameters, MalformedTextsAreRefused) {
    const QStringList good = Write(sampleStamp(Oval));
    // The line to replace must stand in the good text exactly as given, since indexOf returns -1
    // for a missing line and that is no valid index. A changed preset value, such as PLAN_H, must
    // be changed here too.
    const auto replaced = [&](const QString& from, const QString& to) {
        QStringList lines = good;
        lines[lines.indexOf(from)] = to;
        return lines;
    };
    // Apart from the empty text, each case spoils a single line, so the refusal can be traced to
    // it. 13O ends in the letter O; inf has its own case because number parsing accepts it as
    // infinity.
    const struct {
        const char* what;
        QStringList lines;
    } cases[] = {
        {"empty", {}},
        {"no end of table", replaced("VC_END", "VC_ENDS")},
        {"type not a number", replaced("DES_Type=1", "DES_Type=round")},
        {"no type", replaced("DES_Type=1", "DES_Typ=1")},
        {"style out of range", replaced("DRAWStyle=1", "DRAWStyle=6")},
        {"colour not a colour", replaced("DES_COLOR=$00123456", "DES_COLOR=$XYZ")},
        {"length not a number", replaced("PLAN_H=130", "PLAN_H=13O")},
        {"length not finite", replaced("PLAN_H=130", "PLAN_H=inf")},
        {"style index out of range", replaced("CB_STYLE=0", "CB_STYLE=2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.lines).has_value());
    }
    // A number key left empty keeps its control as it is; a text may be anything.
    EXPECT_TRUE(Read(replaced("PLAN_H=130", "PLAN_H=")).has_value());
    EXPECT_TRUE(Read(replaced("FONTD=宋体", "FONTD=12")).has_value());
}

// A symbol read from stamp text is a picture from outside: one that decodes beyond the
// picture limit is left out, and the rest of the stamp is read.
TEST(StampParameters, ASymbolDecodingBeyondThePictureLimitIsLeftOut) {
    Stamp stamp = sampleStamp(SealTypes().first());
    stamp.Symbol = QImage(4, 4, QImage::Format_ARGB32);
    stamp.Symbol.fill(Qt::red);
    QStringList lines = Write(stamp);
    // The list matches the expression against whole lines, so the trailing .* is needed to find
    // the line whatever its data.
    const qsizetype symbol = lines.indexOf(QRegularExpression("DES_SYMBOL=.*"));
    ASSERT_GE(symbol, 0);
    ASSERT_EQ(Read(lines)->Symbol.size(), QSize(4, 4));
    // Lifts Qt's own allocation limit, so that Read has to refuse the pictures and not Qt's image
    // reader.
    const UnlimitedDecoders unlimited;
    for (const auto& [picture, bytes] : picturesBeyondTheLimit()) {
        lines[symbol] = "DES_SYMBOL=" + QString::fromLatin1(bytes.toBase64());
        const std::optional<Stamp> read = Read(lines);
        ASSERT_TRUE(read.has_value()) << picture;
        EXPECT_TRUE(read->Symbol.isNull()) << picture;
        EXPECT_EQ(read->Parameters.lines(), stamp.Parameters.lines()) << picture;
    }
}
