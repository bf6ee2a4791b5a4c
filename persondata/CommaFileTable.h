#pragma once

#include "persondata/DataTables.h"

namespace CommaFileTable {

// A comma-separated text file as a table source: one table, named after the file, whose
// first record names the columns. Throws DataTableError when the file cannot be read.
std::unique_ptr<TableSource> open(const QString& path);

} // namespace CommaFileTable
