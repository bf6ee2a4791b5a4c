#pragma once

// The program's own sources, read from the source tree of the test program
// (BREVOLANT_SOURCE_DIR).

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace SourceTree {

// The folders of the program's libraries, as the top-level build names them.
inline QStringList libraryFolders() {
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

// The text of each header and source file of the libraries, by its path from the source
// root ("printing/EditFrm.cpp").
inline QMap<QString, QString> librarySources() {
    const QString root = QStringLiteral(BREVOLANT_SOURCE_DIR "/");
    QMap<QString, QString> sources;
    for (const QString& folder : libraryFolders()) {
        QDirIterator files(root + folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                sources.insert(file.fileName().mid(root.size()), QString::fromUtf8(file.readAll()));
        }
    }
    return sources;
}

} // namespace SourceTree
