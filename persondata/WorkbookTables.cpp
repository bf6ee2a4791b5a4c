/*
 * Looks the sheet up by name, throws when there is none, and otherwise builds rows over the
 * sheet's used range.
 */
#include "persondata/WorkbookTables.h"

std::unique_ptr<TableRows> WorkbookTables::openRows(const QString& name) const {
    const int index = int(workbook_.sheetNames().indexOf(name));
    if (index < 0)
        throw WorkbookError::noWorksheet();
    return std::make_unique<SheetRows>(workbook_, index, workbook_.range(index), 0);
}
