#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontSubstitutes::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The sanitizer runtime's __tls_get_addr interception misreads glibc's dynamic TLS
// blocks now and then and crashes the leak checker at exit; leak checking does not need it.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
