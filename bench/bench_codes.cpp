/*
 * Times QR encoding, the building of bar lists in two bar code implementations, and the drawing of
 * their elements onto a page image. Texts, settings and elements are prepared before the timed
 * loop, so the figures cover the encoding or drawing itself. The benchmark arguments choose a code
 * type, a text length or whether the label is shown. Encoded results pass through DoNotOptimize,
 * which keeps the compiler from dropping the work.
 */
#include "elements/ClassicBarcode.h"
#include "elements/StBarCode.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuQRCode.h"

#include <QPainter>
#include <benchmark/benchmark.h>

// A person's card data as a QR code: UTF-8 with the byte-order mark (ZXing's encoder).
static void BM_EncodeQRChineseCard(benchmark::State& state) {
    const QString content = QStringLiteral("姓名:张三\r\n部门:研发部\r\n工号:20240117\r\n电话:13800138000");
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeQRMatrix(content, qrAuto));
}
BENCHMARK(BM_EncodeQRChineseCard);

// Digits forced into alphanumeric mode (libqrencode's encoder).
static void BM_EncodeQRForcedAlphanumeric(benchmark::State& state) {
    const QString content(int(state.range(0)), u'7');
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeQRMatrix(content, qrAlphanumeric));
}
BENCHMARK(BM_EncodeQRForcedAlphanumeric)->Arg(20)->Arg(1000);

// The largest 8-bit symbol, version 40.
static void BM_EncodeQRVersion40(benchmark::State& state) {
    // 2953 bytes is the most a version 40 symbol holds in 8-bit mode at the lowest error
    // correction level, and each letter takes one byte in ISO 8859-1. One more letter would not
    // fit.
    const QString content(2953, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeQRMatrix(content, qrISO88591));
}
BENCHMARK(BM_EncodeQRVersion40);

static void BM_BuildBarList(benchmark::State& state) {
    TStBarCodeSettings settings;
    settings.Type = TStBarCodeType(state.range(0));
    settings.Subset = csCodeB;
    // EAN-13 gets twelve digits, without the thirteenth, the check digit, and a five-digit
    // supplement. The other types get a text with letters and a space, which EAN-13 cannot hold.
    const QByteArray code = settings.Type == bcEAN_13 ? "400638133393" : "Staff 20240117";
    settings.SupplementalCode = settings.Type == bcEAN_13 ? "52495" : "";
    TStBarCodeInfo bars;
    for (auto _ : state) {
        StBarCode::BuildBarList(code, settings, bars);
        benchmark::DoNotOptimize(bars.Count());
    }
}
BENCHMARK(BM_BuildBarList)->Arg(bcEAN_13)->Arg(bcCode93)->Arg(bcCode128);

// A Code 128 element drawn at 300 dots per inch.
static void BM_GDIBarCodeDrawToAtPrinterScale(benchmark::State& state) {
    TVemtuGDIBarCode barcode(nullptr);
    barcode.SetCode128Subset(csCodeB);
    barcode.SetBarCodeType(bcCode128);
    barcode.SetCode("Staff 20240117");
    QImage page(2480, 1240, QImage::Format_ARGB32);
    for (auto _ : state) {
        // Painter and canvas are made anew in each pass, so their set-up is part of the measured
        // time. The scale 3.125 is 300 / 96.
        QPainter painter(&page);
        TCanvas canvas(&painter);
        barcode.DrawTo(canvas, 10, 10, 3.125f);
    }
}
BENCHMARK(BM_GDIBarCodeDrawToAtPrinterScale);

static void BM_EncodeClassicBarcode(benchmark::State& state) {
    // These types come from ClassicBarcode's own enumeration, separate from the TStBarCodeType
    // values used above, so the arguments of the two benchmarks must not be mixed.
    const auto type = ClassicBarcode::TBarcodeType(state.range(0));
    const QString text = type == ClassicBarcode::bcCodeEAN13 ? "400638133393" : "Staff 20240117";
    for (auto _ : state)
        benchmark::DoNotOptimize(ClassicBarcode::Encode(text, type, true, ClassicBarcode::csmModulo10));
}
BENCHMARK(BM_EncodeClassicBarcode)
    ->Arg(ClassicBarcode::bcCodeEAN13)
    ->Arg(ClassicBarcode::bcCode39Extended)
    ->Arg(ClassicBarcode::bcCode128B);

// A classic Code 128 element drawn at 300 dots per inch, without and with its label.
static void BM_ClassicBarCodeDrawToAtPrinterScale(benchmark::State& state) {
    TVemtuBarCode barcode(nullptr);
    barcode.SetBarCodeType(ClassicBarcode::bcCode128B);
    barcode.SetCaption("Staff 20240117");
    // The argument is 0 or 1 and serves as the label switch; the gap between the two results is
    // the cost of the label.
    barcode.SetBarShowLabel(state.range(0));
    QImage page(2480, 1240, QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter painter(&page);
        TCanvas canvas(&painter);
        barcode.DrawTo(canvas, 10, 10, 0, 0, 3.125, 3.125);
    }
}
BENCHMARK(BM_ClassicBarCodeDrawToAtPrinterScale)->Arg(false)->Arg(true);
