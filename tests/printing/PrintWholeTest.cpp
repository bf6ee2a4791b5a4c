/*
 * Checks that PrintWhole keeps an existing PDF file when the disk fills up during a run, and
 * replaces it when the run succeeds. The same printer goes through both runs, first within the
 * scope of FullDisk and then after it, so the second run also shows that a failure leaves the
 * printer fit for use.
 */
#include "TestSupport.h"
#include "printing/PrintOutput.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run that prints one page of text.
TRunResult onePage(QPrinter& printer) {
    QPainter painter(&printer);
    painter.drawText(100, 100, QString(2000, 'x'));
    TRunResult result;
    result.pages = painter.end() ? 1 : 0;
    return result;
}

} // namespace

TEST(PrintWhole, APdfFileIsReplacedOnlyOnceItIsWrittenWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cards.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old cards");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    TRunResult result;
    {
        // The limit must end with this block, or the second run below would fail as well.
        const FullDisk full(1000);
        result = PrintWhole(printer, onePage);
    }
    EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(path))) << result.error.toStdString();
    EXPECT_EQ(bytesOf(path), "old cards");
    // No partly written file may remain beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cards.pdf"});
    EXPECT_EQ(printer.outputFileName(), path);

    result = PrintWhole(printer, onePage);
    EXPECT_TRUE(result.Succeeded()) << result.error.toStdString();
    EXPECT_TRUE(bytesOf(path).startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"cards.pdf"});
}
