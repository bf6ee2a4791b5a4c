/*
 * Maps each class in the library sources to its first public base, then climbs that map from each
 * class to see whether it ends at a Qt window type. It works on source text alone, so no window
 * has to be built.
 */
#include "WindowClasses.h"
#include "SourceTree.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// Each declared class with the class it first derives from (template arguments dropped).
QMap<QString, QString> declaredBases() {
    static const QRegularExpression declaration(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    static const QRegularExpression comment(R"(//[^\n]*)");
    QMap<QString, QString> bases;
    // Line comments are cut out before matching, so a class named only in one does not count.
    for (const QString& text : SourceTree::librarySources())
        for (const auto& match : declaration.globalMatch(QString(text).remove(comment)))
            bases.insert(match.captured(1), match.captured(2));
    return bases;
}

bool isWindow(const QString& name, const QMap<QString, QString>& bases) {
    static const QStringList roots = {"QDialog", "QMainWindow", "QMdiSubWindow"};
    QString at = name;
    // A name without an entry yields an empty base, which ends the climb; the limit of 20 ends it
    // even if the names form a circle.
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
