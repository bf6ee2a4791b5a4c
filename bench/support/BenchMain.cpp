#include "platform/FontSubstitutes.h"
#include "platform/ProcessHeap.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of every benchmark program: a QApplication on the offscreen platform, the heap
// kept as the program keeps it.
int main(int argc, char** argv) {
    ProcessHeap::KeepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FontSubstitutes::preferChineseForms();
    QApplication app(argc, argv);
    FontSubstitutes::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
