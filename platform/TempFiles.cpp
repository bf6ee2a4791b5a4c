#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace TempFiles {

namespace {

std::unique_ptr<QTemporaryDir>& privateFolder() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

QString folder() {
    std::unique_ptr<QTemporaryDir>& dir = privateFolder();
    if (!dir)
        makeFolderUnder(QDir::tempPath());
    return dir->isValid() ? dir->path() : QString();
}

void makeFolderUnder(const QString& base) {
    privateFolder() = std::make_unique<QTemporaryDir>(base + "/brevolant-XXXXXX");
}

QString path(const QString& fileName) {
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == "." || name == "..")
        name = "unnamed";
    return dir + '/' + name;
}

ScopedFile::ScopedFile(const QString& fileName, const QByteArray& bytes) : path_(TempFiles::path(fileName)) {
    if (path_.isEmpty())
        return;
    QFile file(path_);
    written_ = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ScopedFile::~ScopedFile() {
    if (!path_.isEmpty())
        QFile::remove(path_);
}

} // namespace TempFiles
