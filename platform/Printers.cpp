#include "platform/Printers.h"

#include <QDir>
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

// The test printer whose files the printer writes, and the job it is at; no name and 0
// when it is no test printer.
std::pair<QString, int> testPrinterJob(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (!testing() || file.isEmpty())
        return {};
    for (const QString& name : testPrinters().names + QStringList{QString::fromLatin1(NoTestPrinter)}) {
        if (file == TestPrinterFile(name))
            return {name, 1};
        const QString later = TestPrinterFile(name, 2);
        const qsizetype numberAt = later.lastIndexOf('-') + 1;
        bool number = false;
        const int job = file.mid(numberAt, file.size() - numberAt - 4).toInt(&number);
        if (number && file == TestPrinterFile(name, job))
            return {name, job};
    }
    return {};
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

bool WritesFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && testPrinterJob(printer).second == 0;
}

void NextJob(QPrinter& printer) {
    const auto [name, job] = testPrinterJob(printer);
    if (job > 0)
        printer.setOutputFileName(TestPrinterFile(name, job + 1));
}

void UseTestPrinters(const QStringList& names, const QString& folder) {
    testPrinters() = {names, folder};
}

QString TestPrinterFile(const QString& name, int job) {
    const QString suffix = job > 1 ? QStringLiteral("-%1").arg(job) : QString();
    return QDir(testPrinters().folder).filePath(name + suffix + ".pdf");
}

} // namespace Printers
