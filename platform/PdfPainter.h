#pragma once

#include <QPaintEngine>
#include <QPainter>

// Whether the painter writes a PDF, where drawing is worth writing compactly.
inline bool WritesPdf(const QPainter& painter) {
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
}
