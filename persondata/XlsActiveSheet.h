#pragma once

#include <QByteArray>

// The sheet an Excel workbook marks as active (the tab shown when it was saved), read from
// the workbook window record in the globals of its workbook stream; 0 when the globals name
// none or cannot be read that far.
int XlsActiveSheet(const QByteArray& workbookStream);
