// The report window's saved layouts: files of the layout folder that keep the
// settings of the new-layout page (title, fields and widths, paper, margins).

#include "persons/WageTBPrintFrm.h"

#include "persons/PersonMessages.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/Printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

namespace {

// These names belong to the file format: saveLayout writes them and loadLayout looks them up, so a
// renamed section no longer matches layouts already saved. PrintParams goes into the settings file
// instead.
const QString LayoutSection = QStringLiteral("Report");
const QString FieldsSection = QStringLiteral("Fields");
const QString SettingsSection = QStringLiteral("PrintParams");

// The margin boxes by their keys in a layout file.
QList<std::pair<QString, QSpinBox*>> marginKeys(const TWageTBPrintFrm& window) {
    // Saving and loading both walk this list, so a margin added here is written and read back
    // alike.
    return {{QStringLiteral("LeftMargin"), window.spLeftMargin},
            {QStringLiteral("RightMargin"), window.spRightMargin},
            {QStringLiteral("TopMargin"), window.spTopMargin},
            {QStringLiteral("BottomMargin"), window.spBottomMargin}};
}

} // namespace

// The list holds bare file names, which selectedLayout joins to layoutFolder_, so the folder and
// the list must change together, as they do here. Refilling drops the selection; btnNewDesignClick
// sets it again afterwards.
void TWageTBPrintFrm::OpenFolder(const QString& folder) {
    layoutFolder_ = folder;
    lbDirectory->setText(QDir::toNativeSeparators(folder));
    FileListBox1->clear();
    QDir listed(folder);
    listed.setNameFilters({QStringLiteral("*.fr3")});
    listed.setFilter(QDir::Files);
    listed.setSorting(QDir::Name | QDir::IgnoreCase);
    FileListBox1->addItems(listed.entryList());
}

void TWageTBPrintFrm::btnSelDirClick() {
    const QString folder = Dialogs::SelectFolder(
        GetLangStr("ReportChooseFolder", QStringLiteral("请选择报表所在的文件夹")), layoutFolder_);
    if (!folder.isEmpty())
        OpenFolder(folder);
}

QString TWageTBPrintFrm::selectedLayout() const {
    if (!FileListBox1->currentItem()) {
        warn(GetLangStr("ReportChooseLayout", QStringLiteral("请选择报表格式文件!")));
        return {};
    }
    return QDir(layoutFolder_).filePath(FileListBox1->currentItem()->text());
}

// Works through the widgets: loadLayout puts the file's settings on the new-layout page and
// BuildReport reads them from there, so previewing or printing a saved layout replaces whatever
// that page held.
void TWageTBPrintFrm::btnPreviewClick() {
    const QString path = selectedLayout();
    if (path.isEmpty() || !loadLayout(path))
        return;
    rememberLayout(path);
    const std::unique_ptr<TRecordListReport> report = BuildReport();
    // A layout can load and still give no report: when none of its field names matches a row,
    // every row is left unticked.
    if (!report) {
        warn(PersonMessages::ChooseReportItems());
        return;
    }
    if (ckPreview->isChecked()) {
        showReport(*report);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    Printers::Select(printer, {});
    report->SetUpPrinter(printer);
    // An empty default printer name ends the test at once, so Print runs only when there is a
    // default printer.
    if (Printers::DefaultName().isEmpty() || !report->Print(printer))
        Dialogs::MessageBox(GetLangStr(QStringLiteral("ReportPrintErr"), QStringLiteral("打印失败！")),
                            Application::Title(), Dialogs::MB_ICONERROR);
}

void TWageTBPrintFrm::btnDesignClick() {
    const QString path = selectedLayout();
    if (path.isEmpty() || !loadLayout(path))
        return;
    rememberLayout(path);
    PageControl1->setCurrentWidget(TabSheet2);
}

void TWageTBPrintFrm::btnNewDesignClick() {
    if (tickedCount() == 0) {
        warn(PersonMessages::ChooseReportItems());
        return;
    }
    QString path = Dialogs::SaveFile(GetLangStr("ReportSaveLayout", QStringLiteral("保存报表格式")),
                                     GetLangStr("ReportLayoutFilter", QStringLiteral("报表格式 (*.fr3)")),
                                     QDir(layoutFolder_).filePath(txtTitle->text() + QStringLiteral(".fr3")));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    TIniFile layout(path);
    layout.BeginUpdate();
    // Without this, saving a two-field layout over a five-field one would leave the old Field3 to
    // Field5 in the file.
    layout.Clear();
    saveLayout(layout);
    if (!layout.UpdateFile()) {
        warn(GetLangStr(QStringLiteral("ReportSaveErr"), QStringLiteral("报表文件无法写入：")) + '\n' +
             layout.SaveFailure());
        return;
    }
    // Reads the folder again so that the new file is listed before it is looked up; a folder
    // picked in the dialog also becomes the layout folder. MatchFixedString ignores case, and a
    // file without the .fr3 suffix is not found.
    OpenFolder(QFileInfo(path).path());
    const QList<QListWidgetItem*> saved =
        FileListBox1->findItems(QFileInfo(path).fileName(), Qt::MatchFixedString);
    if (!saved.isEmpty())
        FileListBox1->setCurrentItem(saved.front());
    rememberLayout(path);
}

void TWageTBPrintFrm::saveLayout(TIniFile& layout) const {
    layout.WriteString(LayoutSection, QStringLiteral("Title"), txtTitle->text());
    // The paper is kept as its position in the combo box, so reordering the papers would change
    // what saved layouts mean. Position 0 is the one for which loadLayout takes the saved width
    // and height.
    layout.WriteInteger(LayoutSection, QStringLiteral("PaperType"), cobPageType->currentIndex());
    layout.WriteInteger(LayoutSection, QStringLiteral("PageWidth"), spPageWidth->value());
    layout.WriteInteger(LayoutSection, QStringLiteral("PageHeight"), spPageHeight->value());
    layout.WriteBool(LayoutSection, QStringLiteral("Landscape"), rbLandscape->isChecked());
    for (const auto& [key, box] : marginKeys(*this))
        layout.WriteInteger(LayoutSection, key, box->value());
    // Counts ticked rows only, so the keys run without gaps: with the second and fifth rows
    // ticked, the file gets Field1, Width1, Field2, Width2 and a Count of 2.
    int count = 0;
    for (const FieldRow& row : fieldRows_) {
        if (!row.check->isChecked())
            continue;
        ++count;
        layout.WriteString(FieldsSection, QStringLiteral("Field%1").arg(count), row.field);
        layout.WriteInteger(FieldsSection, QStringLiteral("Width%1").arg(count), row.width->value());
    }
    layout.WriteInteger(FieldsSection, QStringLiteral("Count"), count);
}

bool TWageTBPrintFrm::loadLayout(const QString& path) {
    const TIniFile layout(path);
    // saveLayout always writes PaperType, so a file without it is not taken for a layout. The
    // check comes before any widget is touched, which leaves the page as it was on failure.
    if (!layout.ValueExists(LayoutSection, QStringLiteral("PaperType"))) {
        warn(GetLangStr("ReportLayoutUnreadable", QStringLiteral("报表格式文件无法读取：")) +
             QDir::toNativeSeparators(path));
        return false;
    }
    // The layout's own widths stand.
    const QSignalBlocker blockFit(ckAutoSetParam);
    // Its signals are blocked, so no slot connected to the box runs; the blocker lasts until the
    // method returns.
    ckAutoSetParam->setChecked(false);
    txtTitle->setText(layout.ReadString(LayoutSection, QStringLiteral("Title"), {}));
    (layout.ReadBool(LayoutSection, QStringLiteral("Landscape"), false) ? rbLandscape : rbPortrait)
        ->setChecked(true);
    cobPageType->setCurrentIndex(std::clamp(layout.ReadInteger(LayoutSection, QStringLiteral("PaperType"), 1),
                                            0, cobPageType->count() - 1));
    if (cobPageType->currentIndex() == 0) {
        spPageWidth->setValue(layout.ReadInteger(LayoutSection, QStringLiteral("PageWidth"), 210));
        spPageHeight->setValue(layout.ReadInteger(LayoutSection, QStringLiteral("PageHeight"), 297));
    }
    for (const auto& [key, box] : marginKeys(*this))
        box->setValue(layout.ReadInteger(LayoutSection, key, 100));
    for (const FieldRow& row : fieldRows_)
        row.check->setChecked(false);
    const int count =
        layout.ReadCount(FieldsSection, QStringLiteral("Count"), layout.ReadSection(FieldsSection).size());
    // Fields are matched by name and not by position, so a layout still loads after the rows
    // change order. A name without a row is passed over, and a missing width becomes 50.
    for (int i = 1; i <= count; ++i) {
        const QString field = layout.ReadString(FieldsSection, QStringLiteral("Field%1").arg(i), {});
        for (const FieldRow& row : fieldRows_) {
            if (row.field.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            row.check->setChecked(true);
            row.width->setValue(layout.ReadInteger(FieldsSection, QStringLiteral("Width%1").arg(i), 50));
        }
    }
    return true;
}

// Called only after a layout has been loaded or saved, so a file that could not be read or written
// is not remembered.
void TWageTBPrintFrm::rememberLayout(const QString& path) const {
    TIniFile settings(settingsFile_);
    settings.WriteString(SettingsSection, QStringLiteral("WageTBDir"), QFileInfo(path).path());
    settings.WriteString(SettingsSection, QStringLiteral("WageTBReportName"), QFileInfo(path).fileName());
}
