#pragma once

#include <QString>

// The messages of the person windows, each with its language key and built-in Chinese text.
namespace PersonMessages {

// A file another program holds open, which cannot be overwritten.
QString FileInUse();
// The name of a new file nobody named yet.
QString Untitled();
QString TooManyRowsForExcel();
// Questions before a text export that would change a value: %1 the record, %2 the value.
QString ExportLosesCharacters();
QString ExportLosesSeparators();
QString ChooseReportItems();
QString ConfirmDeletePhoto();
// Photo 1 or 2 of the current record, or of every record.
QString ConfirmDeleteNumberedPhoto(int photo);
QString ConfirmDeleteAllPhotos(int photo);
QString ConfirmDeleteDatabaseEntry();
QString ConfirmDeleteDatabaseFile();
QString ConfirmDeleteRecords();
QString NewDatabaseFailed();
QString SaveDatabaseFailed();

} // namespace PersonMessages
