#pragma once

#include "persondata/Workbook.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

// The sheets of an Office Open XML workbook (.xlsx), read from its zip archive as they inflate.
// Opening reads the sheet names, the styles and which shared strings hold text; the first
// request for a sheet surveys its part once for its used range, logging its cells when they come
// in order; its rows are then read back from that log, or stream from the part again.
class XlsxSheets : public Workbook::SheetReader {
public:
    // Throws WorkbookError when the file cannot be read as a workbook.
    explicit XlsxSheets(const QString& path);
    ~XlsxSheets() override;
    // Each sheet's name and its part in the archive, in workbook order.
    const QList<std::pair<QString, QString>>& parts() const;
    // The workbook view's active tab; 0 when it names none.
    int activeTab() const;

    Worksheet read(int index, const QString& name) const override;
    SheetRange range(int index) const override;
    // Rows in order are read back from the log of their survey, or stream as their part inflates
    // when the log did not fit; the others are read whole.
    std::unique_ptr<UsedRows> usedRows(int index) const override;

private:
    struct Contents;
    std::unique_ptr<Contents> contents_;
};
