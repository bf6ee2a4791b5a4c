#pragma once

#include <QString>

// Jet (Access) SQL forms turned into SQLite's, in one place: a [bracketed]
// name becomes a quoted identifier, a #date# literal an ISO text literal, and
// the * and ? wildcards of a LIKE pattern literal become % and _. Quoted text
// and quoted identifiers pass unchanged. IIf is SQLite's own iif.
namespace JetSql {

QString toSqlite(const QString& jetSql);

} // namespace JetSql
