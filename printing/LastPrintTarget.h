#pragma once

#include <QString>

class QPrinter;

// Where the user printed last: a printer or a PDF file, kept in pirvo.ini so that the
// next print starts from it instead of the default printer or a fresh file name.
namespace LastPrintTarget {

// Points the printer at the last target: the PDF file, the printer if it still exists,
// else the default printer.
void Restore(QPrinter& printer);
// Keeps the printer's target.
void Remember(const QPrinter& printer);
// A PDF file named without a suffix gets ".pdf": file dialogs keep a typed name as it is.
void AddPdfSuffix(QPrinter& printer);
// The last PDF file, also after a job to a printer; empty when none was chosen yet.
QString PdfFile();

} // namespace LastPrintTarget
