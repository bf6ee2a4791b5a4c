/*
 * Builds paths from the executable's folder unless a non-empty override is set; the override is
 * one static string shared by all calls.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace ProgramFolder {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString path() {
    return overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
}

QString file(const QString& relativePath) {
    return path() + '/' + relativePath;
}

void setOverride(const QString& folder) {
    overrideFolder() = folder;
}

} // namespace ProgramFolder
