#pragma once

#include <QString>

// The messages of the import windows, each with its language key and built-in Chinese text.
namespace ImportMessages {

QString ChooseDatabaseFile();
QString FillInServerParameters();
QString ConnectionFailed();
QString TableUnreadable();
QString ChooseSuitableTable();
QString PairFieldsInOrder();
// A row the database refused: its number (from 1) and the reason; asks whether to go on.
QString RowFailed(int row, const QString& reason);
QString ConfirmStart();
QString NoFieldPaired();
QString ConfirmImport();
// A file that holds no text.
QString NotTextFile(const QString& file);
// A text file without a single row.
QString EmptyFile(const QString& file);

} // namespace ImportMessages
