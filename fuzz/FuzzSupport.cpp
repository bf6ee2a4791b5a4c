#include "FuzzSupport.h"

#include "cardfile/ComponentClasses.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

void startFuzzing(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The replay test brings its own; under libFuzzer it lives as long as the process.
    if (!QCoreApplication::instance())
        new QApplication(*argc, *argv);
    RegisterElementClasses();
    Dialogs::setHook([](const Dialogs::Request&) {
        Dialogs::Answer answer;
        answer.result = Dialogs::IDCANCEL;
        answer.accepted = false;
        return answer;
    });
}

QByteArray fuzzInput(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void fuzzFault(const char* reason) {
    std::fprintf(stderr, "fuzz target fault: %s\n", reason);
    std::abort();
}

FuzzCard::FuzzCard() {
    window.setObjectName("ChildFrm");
    const char* names[] = {"DsnStage", "DsnStage_Back", "DsnStage_PageBg"};
    TDsnStage* stages[] = {&front, &back, &pageBackground};
    for (int i = 0; i < 3; ++i) {
        stages[i]->SetName(names[i]);
        stages[i]->SetParent(&window);
    }
}
