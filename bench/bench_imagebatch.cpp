/*
 * Times batch cropping, resizing and turning of a folder of JPEG files, and one in-memory effect
 * for comparison. The batch benchmarks differ only in the operation they hand to runBatch, which
 * passes it to ImageBatch::Run with the shared photo folder. Their figures therefore include the
 * file work, while the effect works on images already in memory.
 */
#include "imaging/ImageBatch.h"
#include "imaging/ImageEffects.h"
#include "imaging/ImageFilters.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Photos = 200;

// A folder of 1,000 x 1,000 JPEG photos with a gradient, written once.
struct PhotoFolder {
    PhotoFolder() {
        QImage photo(1000, 1000, QImage::Format_RGB888);
        for (int y = 0; y < photo.height(); ++y) {
            uchar* pixel = photo.scanLine(y);
            // The pointer moves three bytes per pixel, one for each channel of RGB888. The
            // divisors keep the values in a byte: 999 / 4 and 1998 / 8 both give 249.
            for (int x = 0; x < photo.width(); ++x, pixel += 3) {
                pixel[0] = uchar(x / 4);
                pixel[1] = uchar(y / 4);
                pixel[2] = uchar((x + y) / 8);
            }
        }
        for (int i = 0; i < Photos; ++i) {
            // Three digits padded with zeros: photo000.jpg to photo199.jpg.
            const QString name = QString("photo%1.jpg").arg(i, 3, 10, QChar('0'));
            photo.save(QDir(source.path()).filePath(name), "JPG", 90);
            files << name;
        }
    }
    // Members are built before the constructor's body runs, so the source folder exists when the
    // photos are saved. Both folders are removed with the object.
    QTemporaryDir source, dest;
    QStringList files;
};

const PhotoFolder& photoFolder() {
    // Built on the first call and kept until the process ends, so the batch benchmarks share one
    // set of photos.
    static const PhotoFolder folder;
    return folder;
}

void runBatch(benchmark::State& state, const ImageBatch::Operation& operation) {
    // Fetched before the loop, so that making the photos is not timed.
    const PhotoFolder& folder = photoFolder();
    for (auto _ : state) {
        const ImageBatch::Report report =
            ImageBatch::Run(folder.source.path(), folder.files, folder.dest.path(), operation, {});
        benchmark::DoNotOptimize(report.done.size());
    }
    // The benchmark library divides this total by the measured time: 200 photos in 4 seconds show
    // as 50 per second.
    state.counters["photos/s"] =
        benchmark::Counter(double(Photos) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Batch crop: the same 600 x 800 rectangle cut from every photo.
void BM_BatchCropPhotos(benchmark::State& state) {
    runBatch(state, [](const QImage& photo) {
        return ImageFilters::CopyRect(photo, QRect(200, 100, 600, 800), QSize(600, 800));
    });
}
// One iteration already handles 200 files, so the count is fixed instead of being left to the
// library.
BENCHMARK(BM_BatchCropPhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

// Batch resize to 480 x 640 without smoothing.
void BM_BatchResizePhotos(benchmark::State& state) {
    runBatch(state, [](const QImage& photo) { return ImageFilters::StretchDraw(photo, QSize(480, 640)); });
}
BENCHMARK(BM_BatchResizePhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

// Batch turn by a quarter.
void BM_BatchRotatePhotos(benchmark::State& state) {
    runBatch(state, [](const QImage& photo) { return ImageFilters::FlipAndRotate(photo, 0, 90); });
}
BENCHMARK(BM_BatchRotatePhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

// One effect over a whole photo in memory, for comparison with the file work above.
void BM_TwirlPhoto(benchmark::State& state) {
    QImage photo(1000, 1000, QImage::Format_RGB888);
    photo.fill(Qt::gray);
    // The target is allocated once with the photo's size and format, which keeps the allocation
    // out of the timing.
    QImage twisted(photo.size(), QImage::Format_RGB888);
    for (auto _ : state) {
        ImageEffects::TwirlBitmap(photo, twisted, 200);
        benchmark::DoNotOptimize(twisted.constBits());
    }
}
BENCHMARK(BM_TwirlPhoto)->Unit(benchmark::kMillisecond);

} // namespace
