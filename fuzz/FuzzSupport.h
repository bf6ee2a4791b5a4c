#pragma once

#include "cardfile/CardFile.h"
#include "platform/DsnStage.h"

#include <QByteArray>
#include <QWidget>
#include <cstddef>
#include <cstdint>

// The entry points every fuzz target defines; libFuzzer or the replay test calls them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Starts Qt on the offscreen platform (unless an application exists) with the element
// classes registered, and answers every modal request with Cancel so that no input waits
// for a user.
void startFuzzing(int* argc, char*** argv);

QByteArray fuzzInput(const std::uint8_t* data, std::size_t size);

// Stops the target with the reason, so that the fuzzer keeps the input.
[[noreturn]] void fuzzFault(const char* reason);

// A document window with its three sides, as a card file fills them.
struct FuzzCard {
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TDsnStage pageBackground{&window};
    CardFileContent content{&window, &front, &back, &pageBackground, {}, {}, {}, {}};

    FuzzCard();
};
