/*
 * Gives the process one private temporary folder, made on first use, and builds file paths inside
 * it. A failed attempt is remembered, so later calls return empty paths instead of trying again.
 * An explicit makeFolderUnder replaces the folder at any time, after which paths handed out
 * earlier no longer lead to it.
 */
#include "platform/TempFiles.h"

#include "platform/FileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace TempFiles {

namespace {

struct PrivateFolder {
    bool made = false;
    std::unique_ptr<QTemporaryDir> dir; // none when the base folder was missing
};

PrivateFolder& privateFolder() {
    static PrivateFolder folder;
    return folder;
}

} // namespace

QString folder() {
    const PrivateFolder& folder = privateFolder();
    if (!folder.made)
        makeFolderUnder(QDir::tempPath());
    return folder.dir && folder.dir->isValid() ? folder.dir->path() : QString();
}

// A missing base folder reads as an empty path, which must not become the root.
void makeFolderUnder(const QString& base) {
    PrivateFolder& folder = privateFolder();
    folder.made = true;
    // Dropping the old QTemporaryDir deletes its folder and contents, even when no new one
    // follows.
    folder.dir.reset();
    if (!base.isEmpty() && QFileInfo(base).isDir())
        folder.dir = std::make_unique<QTemporaryDir>(base + "/brevolant-XXXXXX");
}

QString path(const QString& fileName) {
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    QString name = QFileInfo(fileName).fileName();
    // These names would denote the folder itself or its parent.
    if (name.isEmpty() || name == "." || name == "..")
        name = "unnamed";
    return dir + '/' + name;
}

ScopedFile::ScopedFile(const QString& fileName, const QByteArray& bytes) : path_(TempFiles::path(fileName)) {
    if (path_.isEmpty())
        return;
    written_ = SaveFileWhole(path_, bytes);
}

ScopedFile::~ScopedFile() {
    if (!path_.isEmpty())
        QFile::remove(path_);
}

} // namespace TempFiles
