/*
 * Checks which installed face stands in for a font family, by laying out or drawing text and
 * measuring the result. The layout tells the face used, while drawings are reduced to an amount of
 * ink and a lean, so that two styles can be compared without knowing their exact pixels. The PDF
 * test reads its text back through pdftotext. The expected faces have to be installed and that
 * program has to be on the path, or the tests fail.
 */
#include "platform/FontSubstitutes.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The face that draws the first glyph of the text in the font.
QRawFont faceOf(const QFont& font, const QString& text) {
    // Glyph runs exist once the layout has a line. One run holds glyphs of one face, so the first
    // run belongs to the start of the text; empty text gives an invalid font.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

QFont sized(QFont font) {
    font.setPixelSize(48);
    return font;
}

QImage drawn(const QFont& font, const QString& text) {
    QImage image(240, 80, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(20, 60, text);
    return image;
}

// White adds 0 and black 255 for a pixel, and the grey of smoothed edges counts in part, so a
// heavier cut gives a larger sum.
qint64 inkOf(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// How far right the ink of the top rows lies of the ink of the bottom rows.
double leanOf(const QImage& image) {
    // Mean x of the ink in rows top to bottom - 1, weighted by darkness. A band without ink gives
    // 0 instead of dividing by zero.
    const auto meanX = [&image](int top, int bottom) {
        double sum = 0, weight = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int ink = 255 - qGray(image.pixel(x, y));
                sum += double(x) * ink;
                weight += ink;
            }
        return weight > 0 ? sum / weight : 0.0;
    };
    // Rows 20 to 34 lie in the upper part of the text, rows 50 to 64 around its baseline at 60. A
    // slant to the right pushes the upper mean further right, so the result grows.
    return meanX(20, 35) - meanX(50, 65);
}

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    // CJK faces name some ideographs by their radical forms, which fold back here.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

TEST(FontSubstitutes, ChineseFamiliesAreDrawnInAFaceOfTheirKind) {
    struct Case {
        const char* family;
        const char* face;
    };
    const Case cases[] = {
        {"宋体", "Noto Serif CJK SC"}, {"SimSun", "Noto Serif CJK SC"},
        {"仿宋", "Noto Serif CJK SC"}, {"MingLiU", "Noto Serif CJK TC"},
        {"黑体", "Noto Sans CJK SC"},  {"微软雅黑", "Noto Sans CJK SC"},
        {"幼圆", "Noto Sans CJK SC"},  {"微軟正黑體", "Noto Sans CJK TC"},
        {"楷体", "LXGW WenKai"},       {"华文行楷", "LXGW WenKai"},
        {"標楷體", "LXGW WenKai"},     {"隶书", "Noto Serif CJK SC"},
    };
    // A face found through a substitution is named in lower case.
    const auto faceName = [](const QFont& font) {
        return faceOf(sized(font), "永和").familyName().toLower().toStdString();
    };
    for (const Case& c : cases) {
        const QString family = QString::fromUtf8(c.family);
        const std::string face = QString(c.face).toLower().toStdString();
        EXPECT_EQ(faceName(FontSubstitutes::cardFont(family, false, false)), face) << c.family;
        // Fonts made anywhere from the name find the same face.
        EXPECT_EQ(faceName(QFont(family)), face) << c.family;
    }
    // Li takes a heavier cut of the serif than Song.
    const auto inkOfFamily = [](const char* family) {
        return inkOf(
            drawn(sized(FontSubstitutes::cardFont(QString::fromUtf8(family), false, false)), "田永和"));
    };
    // Both families use the same serif face, and the text is the same, so the extra fifth of ink
    // comes from weight.
    EXPECT_GT(inkOfFamily("隶书"), inkOfFamily("宋体") * 1.2);
}

TEST(FontSubstitutes, BoldAndItalicWorkInEveryKind) {
    for (const char* name : {"宋体", "黑体", "楷体", "隶书", "Arial"}) {
        const QString family = QString::fromUtf8(name);
        const QImage regular = drawn(sized(FontSubstitutes::cardFont(family, false, false)), "田永和");
        const QImage bold = drawn(sized(FontSubstitutes::cardFont(family, true, false)), "田永和");
        const QImage italic = drawn(sized(FontSubstitutes::cardFont(family, false, true)), "田永和");
        EXPECT_GT(inkOf(bold), inkOf(regular) * 1.1) << name;
        // Compared with the upright drawing, since the characters are not symmetrical themselves.
        // The bands are 30 rows apart, so 2 pixels need a slant of about 4 degrees.
        EXPECT_GT(leanOf(italic), leanOf(regular) + 2) << name;
    }
}

TEST(FontSubstitutes, HanCharactersALatinFontLacksTakeTheirChineseForms) {
    // Tahoma is not installed; the others are stood in for by metric twins.
    for (const char* family : {"Arial", "Times New Roman", "Courier New", "Tahoma", "DejaVu Sans"}) {
        // Both characters have one code point for all regions but differ in shape between Chinese
        // and Japanese faces, so the face name tells which form is drawn.
        const QString face =
            faceOf(sized(FontSubstitutes::cardFont(family, false, false)), "骨直").familyName();
        EXPECT_TRUE(face.endsWith(" SC", Qt::CaseInsensitive)) << family << ": " << qPrintable(face);
    }
}

TEST(FontSubstitutes, APrintedPdfKeepsEveryCharacterInItsTextLayer) {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("fonts.pdf");
    const QStringList families = {"宋体", "黑体", "楷体", "隶书", "MingLiU", "Arial", "Tahoma"};
    QStringList lines;
    {
        // The block ends painter and writer, in that order, so the PDF is complete before
        // pdftotext opens it.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        int y = 400;
        for (const QString& family : families) {
            QFont font = FontSubstitutes::cardFont(family, false, false);
            font.setPixelSize(200);
            painter.setFont(font);
            const QString line = family + " No.0123456789 张三 " + family;
            painter.drawText(200, y, line);
            lines << line;
            y += 400;
        }
    }
    const QString text = pdfText(pdf);
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << qPrintable(line) << "\nin:\n" << qPrintable(text);
}

TEST(FontSubstitutes, ChineseIsAskedForUnlessTheDesktopLanguageIsChinese) {
    const char* variables[] = {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"};
    struct Case {
        const char* values[4]; // in the order of the variables; nullptr: unset
        const char* asked;     // FC_LANG afterwards; nullptr: unset
    };
    // LC_ALL comes before LC_CTYPE, and that before LANG: with LC_ALL at "C", zh_CN in LANG
    // doesn't count. An FC_LANG already set is kept.
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, "zh-cn"},
        {{nullptr, nullptr, nullptr, nullptr}, "zh-cn"},
        {{nullptr, nullptr, nullptr, "zh_TW.UTF-8"}, nullptr},
        {{nullptr, "C", nullptr, "zh_CN.UTF-8"}, "zh-cn"},
        {{nullptr, nullptr, "zh_HK.UTF-8", "en_US.UTF-8"}, nullptr},
        {{"zh-tw", nullptr, nullptr, "C"}, "zh-tw"},
    };
    // An empty optional marks a variable that was unset, which differs from one set to nothing.
    std::optional<QByteArray> saved[4];
    for (int i = 0; i < 4; ++i)
        if (qEnvironmentVariableIsSet(variables[i]))
            saved[i] = qgetenv(variables[i]);
    for (const Case& c : cases) {
        // Sets or clears all four for each case, since the call below may have left FC_LANG set in
        // the case before.
        for (int i = 0; i < 4; ++i)
            c.values[i] ? qputenv(variables[i], c.values[i]) : qunsetenv(variables[i]);
        FontSubstitutes::preferChineseForms();
        EXPECT_EQ(qgetenv("FC_LANG"), QByteArray(c.asked ? c.asked : "")) << c.values[3];
    }
    for (int i = 0; i < 4; ++i)
        saved[i] ? qputenv(variables[i], *saved[i]) : qunsetenv(variables[i]);
}
