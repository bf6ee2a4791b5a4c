#pragma once

#include <QByteArray>
#include <QString>

// The program's temporary files ("BrevoTmp.bmp", "gditmp.jpg", ...) keep their
// names but live in one private folder of the running process. When that folder
// cannot be made, there is no temporary path at all and nothing is written.
namespace TempFiles {

// The private folder; empty when it could not be made.
QString folder();
// The path of a temporary file; the name is reduced to one path component. Empty
// without a private folder.
QString path(const QString& fileName);
// Makes a new private folder under another base folder (the system temporary folder
// by default), dropping the one in use. A base that is no folder (a missing system
// temporary folder reads as an empty path) leaves the program without one.
void makeFolderUnder(const QString& base);

// A temporary file that holds the given bytes while it lives and is removed with it.
class ScopedFile {
public:
    ScopedFile(const QString& fileName, const QByteArray& bytes);
    ~ScopedFile();
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    const QString& path() const { return path_; }
    // False when the bytes could not be written.
    bool written() const { return written_; }

private:
    QString path_;
    bool written_ = false;
};

} // namespace TempFiles
