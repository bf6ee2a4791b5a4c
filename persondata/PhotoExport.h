#pragma once

#include "persondata/PersonRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

class PersonRecordModel;

// Writing stored photos to picture files, one file per record, named after a field value.
namespace PhotoExport {

// The file name (without extension) for a record's naming value: "NoName" for
// an empty value; otherwise the value as one path component inside the folder
// (separators become "_"; control characters, ".." and leading points go); a
// value that leaves nothing takes the record number.
QString FileName(const QString& value, const QString& recordNumber);

// Writes a photo's bytes to folder + name + "." + the picture's format ("jpg"
// when it is not recognised). An existing file is replaced only when overwrite
// is set or the user agrees; false when nothing was written. Throws
// std::runtime_error when the file cannot be written.
bool SavePhotoFile(const QString& folder, const QString& name, bool overwrite, const QByteArray& bytes);

struct Result {
    int written = 0;
    int withoutPhoto = 0; // records skipped: they have no such photo
    int notWritten = 0;   // files not replaced
};

// Writes the photo of each of the loaded rows, named after the value of a grid
// column. Throws std::runtime_error when a file cannot be written.
Result ExportPhotos(PersonRecordModel& records, const QList<int>& rows, int namingColumn,
                    PersonRecords::Photo photo, const QString& folder, bool overwrite);

// What a run tells the user: "OK:1!" or "OK:0!" for one record, "OK!Total:n!"
// for a batch, then the records it skipped.
QString ResultText(const Result& result, bool singleRecord);

} // namespace PhotoExport
