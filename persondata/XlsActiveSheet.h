#pragma once

#include <QByteArray>

// The sheet an Excel 97-2003 file marks as active (the tab shown when it was saved),
// read from the workbook window record of the file's workbook stream; 0 when the file
// names none or cannot be read that far.
int XlsActiveSheet(const QByteArray& file);
