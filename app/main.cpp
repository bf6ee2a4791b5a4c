#include "app/Program.h"
#include "designer/MainFrm.h"
#include "platform/FontSubstitutes.h"
#include "platform/MainStack.h"
#include "platform/ProcessHeap.h"
#include "printing/PrintOptionFrm.h"

#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
#define BREVOLANT_LEAK_CHECK
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVOLANT_LEAK_CHECK
#endif
#endif

#ifdef BREVOLANT_LEAK_CHECK
// The session bus library keeps what it sets up for the life of the process. The leak check
// leaves it out, as the fuzz targets leave out fontconfig, so that a leak of our own stands out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char* argv[]) {
    MainStack::ensure(argv);
    ProcessHeap::KeepFreedMemory();
    FontSubstitutes::preferChineseForms();
    QApplication application(argc, argv);
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    windows.mainFrm->showMaximized();
    return application.exec();
}
