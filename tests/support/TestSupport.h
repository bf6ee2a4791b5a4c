#pragma once

#include "platform/Dialogs.h"

#include <QImage>
#include <QList>
#include <QRect>

// The bounding box of every pixel that differs from the background colour.
QRect inkBounds(const QImage& image, QRgb background = 0xFFFFFFFF);

// Answers modal requests in order from a script while alive, and records them.
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(QList<Dialogs::Answer> answers);
    ~ScriptedDialogs();
    const QList<Dialogs::Request>& requests() const { return requests_; }

private:
    QList<Dialogs::Answer> answers_;
    QList<Dialogs::Request> requests_;
};
