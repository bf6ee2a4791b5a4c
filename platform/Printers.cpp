#include "platform/Printers.h"

#include "platform/PdfTextLayer.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Printers {

namespace {

struct TestPrinters {
    QStringList names;
    QString folder;
};

TestPrinters& testPrinters() {
    static TestPrinters printers;
    return printers;
}

bool testing() {
    return !testPrinters().folder.isEmpty();
}

} // namespace

QStringList Names() {
    return testing() ? testPrinters().names : QPrinterInfo::availablePrinterNames();
}

QString DefaultName() {
    if (!testing())
        return QPrinterInfo::defaultPrinterName();
    return testPrinters().names.value(0);
}

bool Exists(const QString& name) {
    return !name.isEmpty() && Names().contains(name);
}

void Select(QPrinter& printer, const QString& name) {
    const QString chosen = name.isEmpty() ? DefaultName() : name;
    if (!testing()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(chosen);
        return;
    }
    // A test printer is a PDF file. A job for no test printer goes to a file too: Qt takes
    // an empty file name for the system's default printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(TestPrinterFile(Exists(chosen) ? chosen : QString::fromLatin1(NoTestPrinter)));
}

bool EndPainting(QPainter& painter) {
    const auto* printer = dynamic_cast<const QPrinter*>(painter.device());
    if (!painter.end())
        return false;
    if (printer && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        PdfTextLayer::MendFile(printer->outputFileName());
    return true;
}

void UseTestPrinters(const QStringList& names, const QString& folder) {
    testPrinters() = {names, folder};
}

QString TestPrinterFile(const QString& name) {
    return QDir(testPrinters().folder).filePath(name + ".pdf");
}

} // namespace Printers
