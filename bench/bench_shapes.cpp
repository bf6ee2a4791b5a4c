/*
 * Times drawing a shape and a photo onto an in-memory page image at printer scale. Each benchmark
 * sets its element up once, then every iteration opens a painter on the page, wraps it in a
 * TCanvas and calls DrawTo, so the setup is not timed.
 */
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDIShape.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <benchmark/benchmark.h>

// Printer scale: 600 dpi over the 96 design pixels per inch.
constexpr float PrinterScale = 6.25f;

// Shapes drawn at printer scale onto a page image, one per fill kind.
static void BM_ShapeDrawToAtPrinterScale(benchmark::State& state) {
    TVemtuGDIShape shape(nullptr);
    shape.SetBounds(0, 0, 200, 120);
    shape.SetVemtuShapeType(qzExplodeLeft);
    // The argument runs from 0 to 3 and is cast straight to the fill type, so the DenseRange below
    // must follow the enum's values.
    shape.SetFillType(VemtuGDIShape::TFillType(state.range(0)));
    shape.SetGradientType(VemtuGDIShape::gdEllipse);
    shape.SetHatchStyle(40);
    shape.SetAngle(15);
    shape.SetCaption(QStringLiteral("员工证"));
    if (shape.FillType() == VemtuGDIShape::ftBitmap) {
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        TPicture graphic;
        graphic.SetImage(picture);
        shape.SetPicture(graphic);
    }
    // At 6.25 the 200 x 120 shape becomes 1250 x 750 pixels, which the page holds with a margin.
    QImage page(1400, 900, QImage::Format_ARGB32);
    for (auto _ : state) {
        // The painter ends with the iteration; Qt allows one active painter per image.
        QPainter painter(&page);
        TCanvas canvas(&painter);
        shape.DrawTo(canvas, 5, 5, PrinterScale);
    }
}
BENCHMARK(BM_ShapeDrawToAtPrinterScale)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A photo-sized JPEG drawn turned and clipped to an ellipse at printer scale.
static void BM_PictureDrawToAtPrinterScale(benchmark::State& state) {
    QImage photo(480, 640, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    // SetPicStream is given encoded bytes, so the photo is first saved as a JPEG in memory.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG", 90);
    TVemtuGDIImage image(nullptr);
    image.SetBounds(0, 0, 90, 120);
    image.SetPicStream(jpeg);
    image.SetVemtuImgShape(VemtuGDIImage::isEllipse);
    image.SetAngle(int(state.range(0)));
    QImage page(700, 900, QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter painter(&page);
        TCanvas canvas(&painter);
        image.DrawTo(canvas, 5, 5, PrinterScale);
    }
}
BENCHMARK(BM_PictureDrawToAtPrinterScale)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt reads this variable while constructing QApplication, so it must be set before; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
