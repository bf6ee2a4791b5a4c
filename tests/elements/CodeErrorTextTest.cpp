#include "TestSupport.h"
#include "WindowTexts.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

// The error text a code shows in place of its bars says why in the interface language, for
// both kinds of barcode element: read back from a PDF of the screen's drawing.
TEST(CodeErrorText, ShowsOnTheCardInTheInterfaceLanguage) {
    TempProgramFolder folder;
    const auto shownText = [&folder] {
        const QString pdf = folder.file("errors.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(96);
            writer.setPageSize(QPageSize(QSizeF(200, 60), QPageSize::Millimeter));
            QPainter painter(&writer);
            TVemtuBarCode classic(nullptr);
            classic.SetBarCodeType(ClassicBarcode::bcCodeEAN13);
            classic.SetCaption("123456789012");
            classic.SetChecksum(true);
            classic.SetCheckSumMethod(ClassicBarcode::csmNone);
            classic.SetBounds(0, 0, 700, 40);
            classic.Canvas().setPainter(&painter);
            classic.Paint();
            classic.Canvas().setPainter(nullptr);
            TVemtuGDIBarCode gdi(nullptr);
            gdi.SetBounds(0, 0, 700, 40);
            gdi.SetCode("12a45");
            TCanvas canvas(&painter);
            gdi.DrawTo(canvas, 0, 80, 1);
        }
        QProcess pdftotext;
        pdftotext.start("pdftotext", {pdf, "-"});
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    };
    const QString chinese = shownText();
    EXPECT_TRUE(chinese.contains("条码内容的位数不符合这种条码的要求")) << chinese.toStdString();
    EXPECT_TRUE(chinese.contains("“a”不是数字")) << chinese.toStdString();
    const ShippedEnglish english(folder);
    const QString shown = shownText();
    EXPECT_TRUE(shown.contains("The number of digits does not fit")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"a\" is no digit")) << shown.toStdString();
    EXPECT_FALSE(hasChinese(shown)) << shown.toStdString();
}
