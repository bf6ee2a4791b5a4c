#include "platform/TempFiles.h"

#include <QDir>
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

} // namespace TempFiles
