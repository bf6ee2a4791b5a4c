#pragma once

#include "platform/DsnStage.h"

#include <QByteArray>
#include <QWidget>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

// Stream bytes written as C string pieces; embedded zero bytes are kept.
template <size_t N> QByteArray raw(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// A document window stand-in: the owner of the elements, holding one stage.
struct Document {
    QWidget window;
    TDsnStage stage{&window};

    Document() {
        window.setObjectName("ChildFrm");
        stage.SetName("DsnStage");
        stage.SetParent(&window);
    }
};
