#include "platform/Printers.h"

#include <QFileInfo>
#include <QPrinter>
#include <gtest/gtest.h>

// Under test printers no job reaches the machine's printers: the default printer, a named
// one and one that does not exist all point the printer at a PDF file of the test folder.
TEST(Printers, UnderTestPrintersEveryChoiceWritesAPdfFile) {
    const QString folder = QFileInfo(Printers::TestPrinterFile("any")).absolutePath();
    const QString none = QString::fromLatin1(Printers::NoTestPrinter);
    const struct {
        QStringList printers;
        QString chosen;
        QString file;
    } cases[] = {
        {{}, {}, none},
        {{"Card", "Plain"}, {}, "Card"},
        {{"Card", "Plain"}, "Plain", "Plain"},
        {{"Card"}, "Gone", none},
    };
    for (const auto& c : cases) {
        Printers::UseTestPrinters(c.printers, folder);
        QPrinter printer;
        Printers::Select(printer, c.chosen);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat) << c.chosen.toStdString();
        EXPECT_EQ(printer.outputFileName(), Printers::TestPrinterFile(c.file)) << c.chosen.toStdString();
    }
    Printers::UseTestPrinters({}, folder);
}
