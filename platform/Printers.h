#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// The printers the program offers and prints to. Everything that picks a printer goes
// through here, so that a test can put printers of its own in place of the machine's:
// their jobs are written to PDF files and never reach a real printer.
namespace Printers {

// The names of the printers, and the default one (empty when there is none).
QStringList Names();
QString DefaultName();
bool Exists(const QString& name);

// Points the printer at the named printer; an empty name is the default printer.
void Select(QPrinter& printer, const QString& name);

// True when the printer writes a file the user chose rather than printing: a document
// that is one file and cannot be split into print jobs.
bool WritesFile(const QPrinter& printer);
// Called between two print jobs of a run. A test printer writes each job to a file of its
// own: the first to "<name>.pdf", the next ones to "<name>-2.pdf", "<name>-3.pdf" ...
void NextJob(QPrinter& printer);

// Replaces the machine's printers by test printers (the first one is the default; none at
// all is allowed) whose jobs go to "<name>.pdf" in the folder. An empty folder brings the
// machine's printers back.
void UseTestPrinters(const QStringList& names, const QString& folder);
// The PDF file a test printer's first job (or a later one, counted from 1) is written to.
QString TestPrinterFile(const QString& name, int job = 1);
// The name whose file takes the jobs sent to no test printer.
constexpr const char* NoTestPrinter = "(no printer)";

} // namespace Printers
