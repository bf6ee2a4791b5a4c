#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PersonConnection;

// The tables of a person database and the rules for names that come from data.
namespace PersonSchema {

// Persons (`MainData`), the field dictionary (`TbRec`) and the picture links (`ImageLst`).
inline const QString MainData = QStringLiteral("MainData");
inline const QString TbRec = QStringLiteral("TbRec");
inline const QString ImageLst = QStringLiteral("ImageLst");

// A field size of 0 or none means this many characters.
constexpr int DefaultFieldSize = 50;

struct DefaultField {
    QString name;    // FEName
    QString caption; // FCName
};
// The fourteen default fields in order.
const QList<DefaultField>& defaultFields();

// One row of the field dictionary.
struct FieldDefinition {
    double orderId = 0;
    QString name;    // FEName: the MainData column and the binding key
    QString caption; // FCName: the display name
    int size = DefaultFieldSize;
    bool hidden = false; // IsSingle: hidden from the person grid
    int columnWidth = 0; // ColWidth; 0 when not set
};

// The program makes every field name: a default name or "fd" followed by a number.
bool isAllowedFieldName(const QString& name);
// The name as an SQL identifier, in double quotes.
QString quotedName(const QString& name);
// The quoted column for a field name that comes from data: it must be an
// allowed name and one of the given columns. Throws DatabaseError otherwise.
QString checkedFieldColumn(const QStringList& mainDataColumns, const QString& name);

// Refuses (DatabaseError, NotADatabase) a file whose persons, field dictionary or
// picture links are not plain tables with their columns: a view, a virtual table
// or a computed column could make any read of it endless or huge. The picture
// links may be missing: they are made when needed.
void checkPersonDatabase(PersonConnection& connection);

// Every dictionary row in OrderId order.
QList<FieldDefinition> readFieldDictionary(PersonConnection& connection);

} // namespace PersonSchema
