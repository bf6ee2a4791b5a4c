#pragma once

#include <QString>
#include <optional>

class TableSource;

// The original program's person databases are Jet (Access) files. A Jet file
// opened as a person database is converted into our form at its own path; the
// original is kept untouched beside it.
namespace JetPersonDatabase {

struct Conversion {
    QString keptAs; // where the original file now lies
    int persons = 0;
    int photos = 0;
    int pictureLinks = 0;
};

// Converts the file when it is a Jet database, starting from the template
// database; nothing when it is not. Throws DatabaseError when it cannot be
// converted: the original then stays where it was and nothing else is left.
std::optional<Conversion> convertIfJet(const QString& path, const QString& templatePath);

// Converts the file at the path from the source's tables (MainData, TbRec,
// ImageLst) the same way.
Conversion convert(const QString& path, const QString& templatePath, const TableSource& source);

// What the user is told about a conversion.
QString report(const QString& path, const Conversion& conversion);

} // namespace JetPersonDatabase
