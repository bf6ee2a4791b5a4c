#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PersonConnection;

// The field dictionary as the field editor edits it, and its saving, which
// creates and drops the persons table's columns in the same transaction.
namespace FieldDefinitions {

struct Row {
    QString caption;     // FCName
    QString name;        // FEName; empty for a field not saved yet
    int size = 50;       // FSize
    bool hidden = false; // IsSingle
};

// Every dictionary row in OrderId order.
QList<Row> load(PersonConnection& connection);

// Writes the rows in order as OrderId 1..n. A loaded name missing from the rows
// is removed with its column; a row without a name becomes a new column
// "fd" + a number no field of this database has had before, so that a card
// bound to a removed field never shows another one. All in one transaction:
// on failure nothing changes and DatabaseError is thrown.
void save(PersonConnection& connection, const QList<Row>& rows, const QStringList& loadedNames);

} // namespace FieldDefinitions
