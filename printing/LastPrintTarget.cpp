/*
 * Keeps the target of the last print job in pirvo.ini and puts it back on a printer. Two entries
 * encode it: an empty printer name beside a PDF path stands for a PDF job, any other state for a
 * printer. Remember writes them and Restore reads them; both open the ini file anew, so nothing is
 * cached between calls.
 */
#include "printing/LastPrintTarget.h"

#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QPrinter>

namespace LastPrintTarget {

namespace {

const QString Section = QStringLiteral("PrintOption");
const QString PrinterKey = QStringLiteral("Printer"); // empty when the last job went to a PDF file
const QString PdfFileKey = QStringLiteral("PdfFile");

TIniFile settings() {
    return TIniFile(ProgramFolder::file("pirvo.ini"));
}

} // namespace

void Restore(QPrinter& printer) {
    const TIniFile ini = settings();
    const QString printerName = ini.ReadString(Section, PrinterKey, {});
    const QString pdfFile = ini.ReadString(Section, PdfFileKey, {});
    if (printerName.isEmpty() && !pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return;
    }
    Printers::Select(printer, Printers::Exists(printerName) ? printerName : QString());
}

void Remember(const QPrinter& printer) {
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    TIniFile ini = settings();
    ini.WriteString(Section, PrinterKey, toFile ? QString() : printer.printerName());
    // A printer job leaves the old path in place, so PdfFile can still return it.
    if (toFile)
        ini.WriteString(Section, PdfFileKey, printer.outputFileName());
}

void AddPdfSuffix(QPrinter& printer) {
    const QString file = printer.outputFileName();
    // Only a name without a suffix changes: card becomes card.pdf, while card.v2 already has the
    // suffix v2 and stays.
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty() &&
        QFileInfo(file).suffix().isEmpty())
        printer.setOutputFileName(file + ".pdf");
}

QString PdfFile() {
    return settings().ReadString(Section, PdfFileKey, {});
}

} // namespace LastPrintTarget
