#pragma once

#include "platform/Canvas.h"
#include "platform/Dialogs.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Readable QStrings in test failures.
void PrintTo(const QString& text, std::ostream* out);

// What an element's DrawTo draws at (x, y) and the scale onto a new image of that size and background.
template <class Element>
QImage drawnImage(Element& element, QSize size, float x = 0, float y = 0, float scale = 1,
                  const QColor& background = Qt::white) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    element.DrawTo(canvas, x, y, scale);
    return image;
}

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

// Answers every modal window by running a step on it and every other request
// with the next scripted result (Yes when the script is used up) and the next
// of files as its text; records the message texts.
class WindowDriver {
public:
    explicit WindowDriver(std::function<void(QDialog*)> drive, QList<int> answers = {});
    ~WindowDriver();
    QStringList messages;
    QStringList files;

private:
    std::function<void(QDialog*)> drive_;
    QList<int> answers_;
};

// A program folder of the test's own and a fixed system language, both undone at the end.
class TempProgramFolder {
public:
    explicit TempProgramFolder(int langId = 0x0804);
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relativePath) const { return dir_.filePath(relativePath); }
    // Writes a file as 8-bit text in the code page, making its folders.
    void write(const QString& relativePath, const QString& text) const;

private:
    QTemporaryDir dir_;
};
