/*
 * Sends a table of awkward values out through the export window and back in through the import
 * windows, then expects the same records. The fixture stores the values, a test reads them with
 * storedRecords, exportAndEmpty writes the file and clears the table, and run drives one import at
 * a time. Workbooks must return everything unchanged, while CSV may lose the characters its code
 * page lacks. The expected records have to be read before the export, because afterwards the table
 * is empty.
 */
#include "TestSupport.h"
#include "persondata/ImportSources.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecords.h"
#include "persons/DataInput_otherFrm.h"
#include "persons/DataOutFrm.h"
#include "persons/ImportDataFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/RadioGroup.h"
#include "platform/Shell.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

using Dialogs::Answer;
using Dialogs::Request;

namespace {

// One list serves for writing and for reading back, so value n of a record belongs to the same
// column on both sides. Its length also decides how the hard values spread over the records.
const QStringList Fields = {"WId",      "WName", "DepName",    "ZhiCheng",   "ZhiWei",
                            "WorkDate", "Addr",  "Cn_Company", "Eg_Company", "CodeBar",
                            "Tel",      "Fax",   "Email",      "Homepage"};
// Characters that the CSV code page does not hold; the first one also takes two UTF-16 units.
const QString Rare = QString::fromUtf8("𠀀䶮");

// Values that a writer or reader could easily change, spread over the fields of six records,
// and a last record whose every field is empty.
QList<QStringList> hardRecords() {
    const QStringList hard = {"",
                              QString(50, 'x'),
                              QString(50, QChar(0x957F)),
                              Rare,
                              "0042",
                              "1e5",
                              "2024-01-01",
                              "3.10",
                              "=1+2",
                              "+86 10",
                              "-5",
                              "@home",
                              "say \"hi\"",
                              "a,b",
                              "a;b",
                              "a\tb",
                              "l1\r\nl2",
                              "l1\nl2",
                              "trail  ",
                              " lead",
                              "楼",
                              "\"",
                              ",",
                              "x\"y"};
    QList<QStringList> records;
    // 6 records of 14 fields take 84 values from a list of 24, so each hard value is used at least
    // three times. Record 1 starts at position 14 with "a;b" and record 2 at 28 % 24 = 4 with
    // "0042", so a value meets different columns.
    for (int record = 0; record < 6; ++record) {
        QStringList values;
        for (int field = 0; field < Fields.size(); ++field)
            values.append(hard[(record * Fields.size() + field) % hard.size()]);
        records.append(values);
    }
    records.append(QStringList(Fields.size()));
    return records;
}

QList<QStringList> storedRecords() {
    // Records are compared by position, so the order must be fixed; AutoId settles equal order
    // numbers. A NULL column reads as a null string, which QString treats as equal to an empty
    // one.
    QSqlQuery query =
        SharedConnection().exec("SELECT " + Fields.join(',') + " FROM MainData ORDER BY OrderBH, AutoId");
    QList<QStringList> records;
    while (query.next()) {
        QStringList values;
        for (int field = 0; field < Fields.size(); ++field)
            values.append(query.value(field).toString());
        records.append(values);
    }
    return records;
}

// Exports every person column through the export window, then empties the table and
// imports the file again through an import window.
class RoundTripTest : public ::testing::Test {
protected:
    // The rows go in once per test, before any window exists. The empty hook swallows requests to
    // open a document, so an export does not start another program.
    RoundTripTest() {
        PersonDatabase(program.path()).prepareAtStartup();
        PersonRecords::appendRecords(SharedConnection(), Fields, hardRecords());
        Shell::setOpenDocumentHook([](const QString&) {});
    }
    ~RoundTripTest() override {
        Shell::setOpenDocumentHook({});
        Dialogs::setHook({});
        PersonDatabaseFiles::switchCurrentDatabase("");
    }

    // Runs a window through its opener; every file dialog gets the file, every question Yes.
    void run(const std::function<void()>& open, const std::function<void(QDialog*)>& drive) {
        // The lambda refers to locals of this call, which is sound because the hook is removed
        // before run returns. Window requests go to drive, and message texts are kept for the test
        // to count.
        Dialogs::setHook([&](const Request& request) {
            if (request.kind == Request::Kind::Window) {
                auto* dialog = qobject_cast<QDialog*>(request.window);
                drive(dialog);
                return Answer{dialog->result(), true, {}, {}};
            }
            if (request.kind == Request::Kind::Message)
                messages.append(request.text);
            return Answer{Dialogs::IDYES, true, file, {}};
        });
        open();
        Dialogs::setHook({});
    }

    // The kind is a pointer to a member button, so a test can name the format before the export
    // window exists.
    void exportAndEmpty(TPersonsFrm& window, QRadioButton* TDataOutFrm::*kind) {
        run([&] { window.N1Click(); },
            [&](QDialog* dialog) {
                auto* out = qobject_cast<TDataOutFrm*>(dialog);
                out->lbAllSelClick();
                out->ckFields->item(0)->setCheckState(Qt::Unchecked); // the order number
                (out->*kind)->setChecked(true);
                out->btnOK->click();
            });
        // An empty table means that whatever the import leaves there came from the file.
        SharedConnection().exec("DELETE FROM MainData");
    }

    TempProgramFolder program;
    QString file;
    QStringList messages;
};

TEST_F(RoundTripTest, WorkbooksBringBackEveryValueThroughBothImports) {
    TPersonsFrm window(program.path());
    // Read from the table rather than taken from hardRecords, so the comparison covers the export
    // and import alone and not the first storing.
    const QList<QStringList> before = storedRecords();
    file = program.file("persons.xls");
    exportAndEmpty(window, &TDataOutFrm::RBToExcel);
    run([&] { window.btnInputDataClick(); },
        [](QDialog* dialog) {
            auto* import = qobject_cast<TImportDataFrm*>(dialog);
            import->btnSelFileClick();
            import->SpRow->setValue(2); // after the labels
            import->btnOKClick();
        });
    EXPECT_EQ(storedRecords(), before);

    // Without emptying again, the second import would add its rows to those of the first.
    SharedConnection().exec("DELETE FROM MainData");
    run([&] { window.ExcelCSV1Click(); },
        [&](QDialog* dialog) {
            auto* wizard = qobject_cast<TDataInput_otherFrm*>(dialog);
            if (!wizard)
                return;
            // Looks the entry up by its caption, so the test does not depend on the order of the
            // file types. The file name must be set before the first Next, as the later pages work
            // from it.
            wizard->RGFType->SetItemIndex(
                int(wizard->RGFType->Items().indexOf(ImportSources::Find("Excel")->wizard->caption)));
            wizard->txtFileName->setText(file);
            wizard->btnNext1->click();
            wizard->btnNext2->click(); // pairs the columns by their labels
            wizard->btnInputData->click();
            wizard->btnExit3->click();
        });
    EXPECT_EQ(storedRecords(), before);
}

TEST_F(RoundTripTest, CsvBringsBackEveryValueTheCodePageHolds) {
    TPersonsFrm window(program.path());
    QList<QStringList> before = storedRecords();
    file = program.file("persons.csv");
    exportAndEmpty(window, &TDataOutFrm::RBToCSV);
    // Only the export's question may have come up by now, since the import has not run yet.
    ASSERT_EQ(messages.size(), 1); // asked about the characters, answered Yes
    // The start row is left alone here, unlike in the workbook test, so the label line is imported
    // as a record and has to be dropped below.
    run([&] { window.btnInputDataClick(); },
        [&](QDialog* dialog) {
            auto* import = qobject_cast<TImportDataFrm*>(dialog);
            import->PageControl1->setCurrentIndex(1);
            import->txtCVSFName->setText(file);
            import->btnOKClick();
        });
    QList<QStringList> after = storedRecords();
    // Stops before removeFirst, which needs a list with at least one element.
    ASSERT_FALSE(after.isEmpty());
    after.removeFirst(); // the labels
    for (QStringList& record : before)
        record.replaceInStrings(Rare, "??");
    EXPECT_EQ(after, before);
}

} // namespace
