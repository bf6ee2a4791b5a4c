#include "platform/PdfTextLayer.h"
#include "TestSupport.h"
#include "platform/FontSubstitutes.h"
#include "platform/Printers.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The ideographs whose glyph in the face a radical reaches too, found from the face's
// character map: per glyph the first ideograph of the basic block, else of extension A.
QList<char32_t> ideographsSharingARadicalsGlyph(const QRawFont& face) {
    const auto glyphOf = [&face](char32_t c) {
        const QString text = QString::fromUcs4(&c, 1);
        quint32 glyph = 0;
        int count = 1;
        face.glyphIndexesForChars(text.constData(), int(text.size()), &glyph, &count);
        return glyph;
    };
    QSet<quint32> radicalGlyphs;
    for (char32_t c = 0x2E80; c <= 0x2FDF; ++c)
        if (const quint32 glyph = glyphOf(c))
            radicalGlyphs.insert(glyph);
    QList<char32_t> ideographs;
    QSet<quint32> seen;
    for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}})
        for (char32_t c = first; c <= last; ++c) {
            const quint32 glyph = glyphOf(c);
            if (radicalGlyphs.contains(glyph) && !seen.contains(glyph)) {
                seen.insert(glyph);
                ideographs << c;
            }
        }
    return ideographs;
}

QString pdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QRegularExpression(R"(\s)"));
}

// Every page rendered by poppler, one picture after the other.
QByteArray renderedPages(const QString& pdf) {
    const QString base = pdf + "-page";
    QProcess::execute("pdftoppm", {"-r", "40", "-png", pdf, base});
    QByteArray pages;
    for (int page = 1; QFile::exists(base + QString("-%1.png").arg(page)); ++page) {
        QFile png(base + QString("-%1.png").arg(page));
        if (png.open(QIODevice::ReadOnly))
            pages += png.readAll();
    }
    return pages;
}

// Paints each family's text on a page of its own, in lines that fit the page.
void paintTexts(QPrinter& printer, QPainter& painter, const QList<QPair<QString, QString>>& texts) {
    for (const auto& [family, text] : texts) {
        if (&text != &texts.first().second)
            printer.newPage();
        QFont font = FontSubstitutes::cardFont(family, false, false);
        font.setPixelSize(20);
        painter.setFont(font);
        for (qsizetype at = 0; at < text.size(); at += 30)
            painter.drawText(40, 60 + int(at / 30) * 30, text.mid(at, 30));
    }
}

// Writes the texts to a PDF file, ended as every print job ends or with Qt's own text layer.
void printTexts(const QString& pdf, const QList<QPair<QString, QString>>& texts, bool mend) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(96);
    QPainter painter(&printer);
    paintTexts(printer, painter, texts);
    if (mend)
        EXPECT_TRUE(Printers::EndPainting(painter));
}

} // namespace

// Every ideograph that shares its glyph with a radical, printed in the Song, Hei and Ming
// faces, reads back from the PDF as itself, and mending the text layer changes no ink.
TEST(PdfTextLayer, IdeographsSharingARadicalsGlyphReadBackAsPrinted) {
    const QTemporaryDir dir;
    QList<QPair<QString, QString>> texts;
    QString printed;
    for (const char* family : {"宋体", "黑体", "MingLiU"}) {
        QFont font = FontSubstitutes::cardFont(QString::fromUtf8(family), false, false);
        const QList<char32_t> ideographs = ideographsSharingARadicalsGlyph(QRawFont::fromFont(font));
        EXPECT_GT(ideographs.size(), 250) << family;
        texts.append(
            {QString::fromUtf8(family), QString::fromUcs4(ideographs.constData(), ideographs.size())});
        printed += texts.last().second;
    }
    const QString plain = dir.filePath("plain.pdf");
    const QString mended = dir.filePath("mended.pdf");
    printTexts(mended, texts, true);
    printTexts(plain, texts, false);
    EXPECT_EQ(pdfText(mended), printed);
    EXPECT_NE(pdfText(plain), printed) << "Qt names these glyphs by their radicals";
    EXPECT_EQ(renderedPages(mended), renderedPages(plain));
    // A file that needs no mending stays byte for byte.
    QFile file(mended);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(PdfTextLayer::Mended(bytes), bytes);
}

// Only a code point whose glyph the ideograph shares is read as the ideograph.
TEST(PdfTextLayer, ReadingsNameOnlyGlyphsTheIdeographShares) {
    const QRawFont song = QRawFont::fromFont(FontSubstitutes::cardFont("宋体", false, false));
    PdfTextLayer::SharedGlyphReadings readings(song);
    EXPECT_EQ(readings.IdeographOf(0x2ED4), char32_t(0x95E8)); // ⻔ 门
    EXPECT_EQ(readings.IdeographOf(0x2F1D), char32_t(0x53E3)); // ⼝ 口
    EXPECT_EQ(readings.IdeographOf(0x95E8), char32_t(0));
    int read = 0;
    for (char32_t c = 0x2E80; c < 0x4E00; ++c) {
        const char32_t ideograph = readings.IdeographOf(c);
        if (ideograph == 0)
            continue;
        ++read;
        const char32_t pair[] = {c, ideograph};
        const QString text = QString::fromUcs4(pair, 2);
        quint32 glyphs[2] = {};
        int count = 2;
        song.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count);
        EXPECT_EQ(glyphs[0], glyphs[1]) << std::hex << unsigned(c);
    }
    EXPECT_GT(read, 250);
}
