#pragma once

#include <stdexcept>

// A workbook that cannot be read; the text says why, in the user's language.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static WorkbookError cannotOpen();
    static WorkbookError notExcelWorkbook();
    // A workbook of Excel 4.0 or older, which is not read.
    static WorkbookError excelTooOld();
    static WorkbookError noWorksheet();
    // A cell beyond the 1,048,576 rows and 16,384 columns of a worksheet.
    static WorkbookError cellBeyondLimits();
    // A cell holding more than the 32,767 characters of a cell.
    static WorkbookError cellTooLong();

    // An Excel 5.0-2003 file whose structure contradicts itself.
    static WorkbookError damagedXls();
    static WorkbookError encryptedXls();
    // A sheet larger than the 65,536 rows and 256 columns of an Excel 97-2003 sheet.
    static WorkbookError xlsSheetTooLarge();
    // The sheets read from one Excel 5.0-2003 workbook together pass the budget of records.
    static WorkbookError xlsSheetsTooLarge();

    // The parts of an .xlsx archive.
    static WorkbookError notArchive();
    static WorkbookError partMissing();
    static WorkbookError partDamaged();
    // A part that would inflate too far beyond its compressed size.
    static WorkbookError partInflatesTooFar();
    static WorkbookError workbookTooLarge();
    static WorkbookError partUnreadable();
    static WorkbookError sheetDamaged();
};
