#pragma once

#include "persondata/PersonRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PersonRecordModel;

// Writing stored photos to picture files, one file per record, named after a field value.
namespace PhotoExport {

// The file name (without extension) for a record's naming value: "NoName" for
// an empty value; otherwise the value as one path component inside the folder
// (separators become "_"; control characters, ".." and leading points go); a
// value that leaves nothing takes the record number.
QString FileName(const QString& value, const QString& recordNumber);

enum class SaveOutcome { Written, NotReplaced, Failed };

// Whether an existing file (its path) is to be replaced.
using ReplaceFile = std::function<bool(const QString& path)>;

// Writes a photo's bytes whole to folder + name + "." + the picture's format
// ("jpg" when it is not recognised). An existing file is replaced only when
// `replace` agrees. When the file cannot be written, the old one stays and
// `failure` receives the reason, naming the file.
SaveOutcome SavePhotoFile(const QString& folder, const QString& name, const ReplaceFile& replace,
                          const QByteArray& bytes, QString* failure);

struct Result {
    int written = 0;
    int withoutPhoto = 0; // records skipped: they have no such photo
    int notWritten = 0;   // files not replaced
    QStringList failures; // files that could not be written, each with its reason
};

// Writes the photo of each of the loaded rows, named after the value of a grid
// column; a file that cannot be written does not stop the others.
Result ExportPhotos(PersonRecordModel& records, const QList<int>& rows, int namingColumn,
                    PersonRecords::Photo photo, const QString& folder, const ReplaceFile& replace);

// What a run tells the user: "OK:1!" or "OK:0!" for one record, "OK!Total:n!"
// for a batch, then the records it skipped and the files it could not write
// with their reasons (the first ten).
QString ResultText(const Result& result, bool singleRecord);

} // namespace PhotoExport
