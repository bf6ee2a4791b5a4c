#pragma once

#include "persondata/DataTables.h"
#include "persondata/Workbook.h"

// A workbook as a table source: a table per sheet, named by the sheet, its first row
// naming the columns. Throws WorkbookError where a sheet cannot be read.
class WorkbookTables : public TableSource {
public:
    explicit WorkbookTables(Workbook workbook) : workbook_(std::move(workbook)) {}
    const Workbook& workbook() const { return workbook_; }

    QStringList tableNames() const override { return workbook_.sheetNames(); }
    std::unique_ptr<TableRows> openRows(const QString& name) const override;

private:
    Workbook workbook_;
};
