#pragma once

#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <sys/resource.h>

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

// The bytes of a picture file of the given format ("PNG", "BMP", "JPG", ...) holding the image.
QByteArray encodedPicture(const QImage& image, const char* format);
// The bytes of a picture file holding one colour.
QByteArray filledPicture(const char* format, QColor color, QSize size);

// A GIF of no colours and no pixel data whose one frame has the given size, on a logical
// screen 0 pixels high (26 bytes): decoded, a picture of that size.
QByteArray emptyGif(int width, int height);
// An 8-bit run-length BMP of the given size whose pixel data ends at once.
QByteArray emptyRunLengthBmp(int width, int height);
// Pictures of a few bytes that decode beyond the picture limit, each with its name: the GIF
// and the BMP just beyond it, and an icon whose directory says 16 x 16 but holds a PNG beyond it.
QList<std::pair<const char*, QByteArray>> picturesBeyondTheLimit();
// While it lives, Qt's decoders allocate whatever a picture asks for, as they do where
// QT_IMAGEIO_MAXALLOC=0 is set.
class UnlimitedDecoders {
public:
    UnlimitedDecoders();
    ~UnlimitedDecoders();

private:
    int saved_;
};
// The content streams of a PDF file's pages, inflated.
QByteArray pdfPageContents(const QString& pdf);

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

// While it lives, the font dialog is answered with the font and the colour dialog with the
// colour, both accepted.
class FontAndColourChoice {
public:
    FontAndColourChoice(const QFont& font, QColor colour);
    ~FontAndColourChoice();
};

// A PSD file (version 1) whose composite holds the channels' samples (planar, one
// list of width x height values per channel, 8 or 16 bits), raw (compression 0) or
// RLE (1), with a little data in the sections before the image that a reader must skip.
QByteArray psdFile(quint16 mode, int depth, int width, int height, const QList<QList<int>>& channels,
                   quint16 compression);

// While it lives, no file of the process can grow past the given size: a write
// beyond it fails as on a full disk. Undone at the end.
class FullDisk {
public:
    explicit FullDisk(qint64 bytesAllowed);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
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

#ifdef BREVOLANT_SOURCE_DIR
// Chooses the shipped English language file in a program folder and reads its messages;
// the built-in texts come back at the end.
class ShippedEnglish {
public:
    explicit ShippedEnglish(const TempProgramFolder& folder) : choice_(folder.file("Lang/Lang.ini")) {
        QDir().mkpath(folder.file("Lang"));
        QFile::copy(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini", folder.file("Lang/ENGLISH.ini"));
        folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
        LoadMessageTable();
    }
    ~ShippedEnglish() {
        QFile::remove(choice_);
        LoadMessageTable();
    }
    ShippedEnglish(const ShippedEnglish&) = delete;
    ShippedEnglish& operator=(const ShippedEnglish&) = delete;

private:
    QString choice_;
};

// A saved input of a fuzz target that once broke its reader.
inline QString fuzzRegression(const QString& target, const QString& name) {
    return QStringLiteral(BREVOLANT_SOURCE_DIR "/fuzz/regressions/%1/%2").arg(target, name);
}
#endif

// Writes a zip archive of the given members, as an .xlsx workbook is made.
void writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& members);
// Writes an .xlsx workbook of one sheet "Sheet1" holding the rows as text cells from A1.
void writeXlsx(const QString& path, const QList<QStringList>& rows);
