#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace TempFiles {

QString folder() {
    static QTemporaryDir dir(QDir::tempPath() + "/brevolant-XXXXXX");
    return dir.path();
}

QString path(const QString& fileName) {
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == "." || name == "..")
        name = "unnamed";
    return folder() + '/' + name;
}

ScopedFile::ScopedFile(const QString& fileName, const QByteArray& bytes) : path_(TempFiles::path(fileName)) {
    QFile file(path_);
    written_ = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ScopedFile::~ScopedFile() {
    QFile::remove(path_);
}

} // namespace TempFiles
