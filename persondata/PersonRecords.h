#pragma once

#include "persondata/SharedRoutines.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <utility>
#include <vector>

class PersonConnection;

// The rules every writer of the persons table keeps: a new record takes the
// next display order number, a missing photo is NULL, and column names come
// only from the field dictionary, checked against the table.
namespace PersonRecords {

enum class Photo { WPhoto, WPhoto1 };

// Which records a listing holds, by their photos.
enum class PhotoFilter { All, WithPhoto1, WithoutPhoto1, WithPhoto2, WithoutPhoto2 };
// The condition on MainData that a filter adds; empty for All.
QString photoFilterCondition(PhotoFilter filter);

// The OrderBH of a new record: the largest plus 1, or 1 when there is none.
int nextOrderNumber(PersonConnection& connection);

// Stores a new record with the next OrderBH and the given field values (by
// FEName; a null text stores NULL) and returns its AutoId.
qint64 appendRecord(PersonConnection& connection, const QList<std::pair<QString, QString>>& values);

// Stores new records in one transaction, numbered on from the next OrderBH;
// each row holds the values of the named fields in order.
void appendRecords(PersonConnection& connection, const QStringList& fieldNames,
                   const QList<QStringList>& rows);

// The OrderBH of each of the records with these AutoIds (each once), the lowest number for
// a record without one or gone. Throws DatabaseError.
std::vector<qint64> orderNumbers(PersonConnection& connection, const std::vector<qint64>& autoIds);

// Refuses a text longer than the person field takes; throws DatabaseError.
void checkLength(const PersonField& field, const QString& text);
// The same for a text of that many UTF-16 units.
void checkLength(const PersonField& field, qsizetype length);
// The most UTF-16 units the person field takes.
int lengthLimit(const PersonField& field);

// The same for the field of that name among the fields.
void checkLength(const QList<PersonField>& fields, const QString& field, const QString& text);

// A person field that a record grid shows, with its column width.
struct ShownField {
    QString name;
    int width = 0;
};
// The grid columns of the field dictionary: the rows that are not hidden, in OrderId order, each ColWidth
// wide or DefaultColumnWidth when it has none. A dictionary made before widths were kept gets its ColWidth
// column first. Throws DatabaseError.
constexpr int DefaultColumnWidth = 70;
QList<ShownField> shownFields(PersonConnection& connection);

// Rewrites OrderBH as 1, 2, 3 ... in the present OrderBH order.
void renumber(PersonConnection& connection);

// Stores a photo of a record; empty bytes leave it without one (NULL).
void setPhoto(PersonConnection& connection, qint64 autoId, Photo photo, const QByteArray& bytes);

// The stored bytes of a record's photo; empty when it has none.
QByteArray photoBytes(PersonConnection& connection, qint64 autoId, Photo photo);

// AutoId, OrderBH and the given fields of the records that pass the filter, in OrderBH order.
QSqlQuery listRecords(PersonConnection& connection, const QList<PersonField>& fields, PhotoFilter filter);

} // namespace PersonRecords
