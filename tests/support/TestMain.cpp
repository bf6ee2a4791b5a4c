#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <gtest/gtest.h>

// The sanitizer runtime of clang 14 can take a heap block for an old glibc's dynamic TLS
// header and crash its leak check at exit; the leak check itself stays on.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontSubstitutes::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
