#include "platform/GridRects.h"
#include "TestSupport.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr int Dpi = 1200;

// A page of 1 x 0.5 inch with the rectangles filled in black, drawn after the transform.
QString pdfOf(const QTemporaryDir& dir, const QString& name, const QTransform& transform,
              const QList<QRectF>& rects, bool onGrid) {
    const QString pdf = dir.filePath(name + ".pdf");
    QPdfWriter writer(pdf);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QSizeF(72, 36), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setTransform(transform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (onGrid)
        DrawGridRects(painter, rects.constData(), int(rects.size()));
    else
        painter.drawRects(rects.constData(), int(rects.size()));
    return pdf;
}

QImage rendered(const QString& pdf) {
    QProcess::execute("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, pdf});
    return QImage(pdf + ".png");
}

// The numbers of the rectangle operators of a content stream.
QStringList rectNumbers(const QByteArray& content) {
    static const QRegularExpression rect(R"(^(\S+) (\S+) (\S+) (\S+) re$)",
                                         QRegularExpression::MultilineOption);
    QStringList numbers;
    for (const QRegularExpressionMatch& found : rect.globalMatch(QString::fromLatin1(content)))
        numbers << found.capturedTexts().mid(1);
    return numbers;
}

struct Case {
    const char* name;
    QTransform transform;
    QList<QRectF> rects;
    bool compact; // whether the numbers come out as short whole numbers
};

// QR code modules of 46 dots on whole dots; barcode bars of 14 dots from a half dot, in
// float design units scaled by 12.5 as a card is printed; edges off any grid.
const QList<Case> cases = {
    {"modules",
     QTransform(),
     {QRectF(175, 150, 322, 46), QRectF(543, 150, 92, 92), QRectF(175, 196, 46, 230)},
     true},
    {"bars",
     QTransform(12.5, 0, 0, 12.5, 100, 20),
     {QRectF(float(26.12), 6, float(2.24), 34), QRectF(float(29.48), 6, float(1.12), 34),
      QRectF(float(35.08), 6, float(3.36), 34)},
     true},
    {"off the grid",
     QTransform(3, 0, 0, 3, 0.3, 0),
     {QRectF(10.1, 20, 7, 40), QRectF(30, 20, 3.3, 40)},
     false},
};

} // namespace

// Rectangles on a grid of device dots are written in steps of the grid with short whole
// numbers; the page looks the same as with the rectangles in their own coordinates.
TEST(GridRects, RectanglesOnDotsAreWrittenInGridStepsAndLookTheSame) {
    const QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = pdfOf(dir, "grid", c.transform, c.rects, true);
        const QStringList numbers = rectNumbers(pdfPageContents(pdf));
        ASSERT_EQ(numbers.size(), 4 * c.rects.size());
        if (c.compact)
            for (const QString& number : numbers)
                EXPECT_LE(number.size(), 2) << number.toStdString();
        const QImage page = rendered(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_FALSE(inkBounds(page).isEmpty());
        EXPECT_EQ(page, rendered(pdfOf(dir, "plain", c.transform, c.rects, false)));
    }
}
