#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class QImage;

// Saving a file whole: the bytes go to a new file that replaces the old one only
// when every write and the flush to disk succeeded. After any failure nothing is
// committed and the old file stays as it was.
class FileSave {
public:
    explicit FileSave(const QString& path);
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    // False once a write failed; later writes and the commit then do nothing.
    bool write(const QByteArray& bytes);
    bool commit();
    // Why the file was not saved, naming it, in the current language; empty while all went well.
    const QString& failure() const { return failure_; }

private:
    void fail(int error);

    QString path_;
    QSaveFile file_;
    QString failure_;
};

// Why a file was not saved, naming it and, where it can tell, its folder; the
// system's text when nothing more precise is known.
QString SaveFailureText(const QString& path, int error, const QString& systemText = {});
// A PDF file written by a printer, which wants a path of its own: it prints to a new
// file beside the target, which replaces the target only when it was written to its
// end. Otherwise the new file goes and the old one stays as it was.
class PdfFileSave {
public:
    explicit PdfFileSave(const QString& path);
    ~PdfFileSave();
    PdfFileSave(const PdfFileSave&) = delete;
    PdfFileSave& operator=(const PdfFileSave&) = delete;

    // Where the printer writes; empty when no new file can be made there (see failure()).
    const QString& printPath() const { return printPath_; }
    bool commit();
    const QString& failure() const { return failure_; }

private:
    QString path_;
    QString printPath_;
    QString failure_;
};

// One save of a whole file; on failure `failure` (when given) receives the reason naming the file.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, QString* failure = nullptr);
// The bytes of a picture file in a format Qt writes ("JPG", "BMP", "PNG"); empty when it cannot be encoded.
QByteArray EncodePicture(const QImage& image, const char* format, int quality = -1);
// A picture saved whole as a file of the given format.
bool SavePictureWhole(const QString& path, const QImage& image, const char* format, int quality = -1,
                      QString* failure = nullptr);
