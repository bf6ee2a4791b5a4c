#include "WindowClasses.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// The folders of the program's libraries, as the top-level build names them.
QStringList libraryFolders() {
    QFile build(BREVOLANT_SOURCE_DIR "/CMakeLists.txt");
    if (!build.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression subdirectory(R"(^\s*add_subdirectory\((\w+)\))",
                                                 QRegularExpression::MultilineOption);
    QStringList folders;
    for (const auto& match : subdirectory.globalMatch(QString::fromUtf8(build.readAll()))) {
        if (!QStringList{"tests", "fuzz", "bench"}.contains(match.captured(1)))
            folders << match.captured(1);
    }
    return folders;
}

// Each declared class with the class it first derives from (template arguments dropped).
QMap<QString, QString> declaredBases() {
    static const QRegularExpression declaration(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    static const QRegularExpression comment(R"(//[^\n]*)");
    QMap<QString, QString> bases;
    for (const QString& folder : libraryFolders()) {
        QDirIterator files(QStringLiteral(BREVOLANT_SOURCE_DIR "/") + folder, {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const auto& match :
                 declaration.globalMatch(QString::fromUtf8(file.readAll()).remove(comment)))
                bases.insert(match.captured(1), match.captured(2));
        }
    }
    return bases;
}

bool isWindow(const QString& name, const QMap<QString, QString>& bases) {
    static const QStringList roots = {"QDialog", "QMainWindow", "QMdiSubWindow"};
    QString at = name;
    for (int depth = 0; depth < 20 && !at.isEmpty(); ++depth, at = bases.value(at)) {
        if (roots.contains(at))
            return true;
    }
    return false;
}

} // namespace

QStringList declaredWindowClasses() {
    const QMap<QString, QString> bases = declaredBases();
    const QList<QString> baseNames = bases.values();
    const QSet<QString> derivedFrom(baseNames.begin(), baseNames.end());
    QStringList windows;
    for (const QString& name : bases.keys()) {
        if (isWindow(name, bases) && !derivedFrom.contains(name))
            windows << name;
    }
    return windows;
}
