#include "platform/FontSubstitutes.h"
#include "platform/Printers.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The sanitizer runtime of clang 14 takes some dynamic thread-local blocks (a dlopened
// image plugin's) for an old glibc layout and its leak check then reads a bogus range
// and crashes after the tests have passed; without the interception it does not look
// at dynamic thread-local blocks at all.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontSubstitutes::install();
    // No test reaches the machine's printers: without printers of its own a test has none.
    const QTemporaryDir printed;
    Printers::UseTestPrinters({}, printed.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
