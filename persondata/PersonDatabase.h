#pragma once

#include "persondata/PersonDatabaseFiles.h"

#include <QString>

// The person databases of a program folder: the preparation at start-up, the
// one-time upgrade of the shipped template, new databases made from the
// template, and the compaction after clearing.
class PersonDatabase {
public:
    explicit PersonDatabase(const QString& programFolder);

    // Creates the database folder, the template (from the shipped schema) and
    // the default database when they are missing, then makes the remembered
    // database current (the default one when the remembered file is refused);
    // returns what came of the remembered file. Throws DatabaseError when a
    // database cannot be made.
    PersonDatabaseFiles::Acceptance prepareAtStartup() const;

    // Brings a database file to the current schema, ignoring each step that
    // fails (a column or table that is there already), then renames it: the
    // template to the template database, another file from ".qDB" to ".jDB".
    void UpgradePersonDatabase(const QString& path, bool isTemplate) const;

    // A new database at the path, copied from the template; false when the
    // path exists or cannot be written.
    bool createDatabase(const QString& path) const;

    // Deletes every person of the shared connection's database and compacts it, so that
    // AutoId starts again from 1. A failed compaction throws DatabaseError and
    // leaves the emptied database in place and usable.
    static void clearAndCompact();

private:
    void createShippedTemplate(const QString& path) const;

    QString programFolder_;
};
