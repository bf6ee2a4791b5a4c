/*
 * Each factory pairs a fixed identifier with a Chinese sentence for the user in a RefusalText and
 * builds the error from it. The error is returned, not thrown, so the throw stands at the place
 * that finds the problem, as in WorkbookTables::openRows().
 */
#include "persondata/WorkbookError.h"

#include "persondata/RefusalText.h"

WorkbookError WorkbookError::cannotOpen() {
    return WorkbookError(RefusalText("FileCannotOpen", QStringLiteral("文件无法打开")));
}

WorkbookError WorkbookError::notExcelWorkbook() {
    return WorkbookError(RefusalText("NotExcelWorkbook", QStringLiteral("这不是 Excel 工作簿文件")));
}

WorkbookError WorkbookError::excelTooOld() {
    return WorkbookError(RefusalText(
        "ExcelWorkbookTooOld", QStringLiteral("这是 Excel 4.0 或更早版本的工作簿，请用新版本另存后再导入")));
}

WorkbookError WorkbookError::noWorksheet() {
    return WorkbookError(RefusalText("NoWorksheet", QStringLiteral("工作簿中没有工作表")));
}

WorkbookError WorkbookError::cellBeyondLimits() {
    return WorkbookError(RefusalText("CellBeyondExcelLimits",
                                     QStringLiteral("有单元格超出 Excel 的 1,048,576 行、16,384 列")));
}

WorkbookError WorkbookError::cellTooLong() {
    return WorkbookError(
        RefusalText("CellTooLong", QStringLiteral("有单元格超过 Excel 每个单元格 32,767 个字符的上限")));
}

WorkbookError WorkbookError::damagedXls() {
    return WorkbookError(RefusalText("ExcelWorkbookDamaged", QStringLiteral("Excel 工作簿已损坏")));
}

WorkbookError WorkbookError::encryptedXls() {
    return WorkbookError(RefusalText("ExcelWorkbookEncrypted", QStringLiteral("Excel 工作簿已加密")));
}

WorkbookError WorkbookError::xlsSheetTooLarge() {
    return WorkbookError(
        RefusalText("ExcelSheetTooLarge", QStringLiteral("有工作表超出 Excel 的 65,536 行、256 列")));
}

WorkbookError WorkbookError::xlsSheetsTooLarge() {
    return WorkbookError(
        RefusalText("ExcelSheetsTooLarge", QStringLiteral("读出的工作表合计超过 256 MB 的上限")));
}

// Raised when zip_open() fails for whatever reason, so the text names the file type and not the
// cause.
WorkbookError WorkbookError::notArchive() {
    return WorkbookError(RefusalText("NotWorkbookArchive", QStringLiteral("这不是 .xlsx 工作簿文件")));
}

// Also raised for a required part that is listed without its sizes, since the limits cannot be
// checked then.
WorkbookError WorkbookError::partMissing() {
    return WorkbookError(RefusalText("WorkbookPartMissing", QStringLiteral("工作簿缺少一部分")));
}

// Covers a part whose inflated length differs from its declared one, as well as malformed XML in
// the shared strings or styles.
WorkbookError WorkbookError::partDamaged() {
    return WorkbookError(RefusalText("WorkbookPartDamaged", QStringLiteral("工作簿的一部分已损坏")));
}

// ZipArchive::open() applies the ratio only above a floor size, so a small part that compresses
// very well still opens.
WorkbookError WorkbookError::partInflatesTooFar() {
    return WorkbookError(RefusalText("WorkbookPartInflatesTooFar",
                                     QStringLiteral("工作簿的一部分解压后超过压缩大小的 200 倍的上限")));
}

// Counts what is kept in memory; pieces that only stream by are not charged.
WorkbookError WorkbookError::workbookTooLarge() {
    return WorkbookError(
        RefusalText("WorkbookTooLarge", QStringLiteral("工作簿需要存放在内存中的内容超过 256 MB 的上限")));
}

WorkbookError WorkbookError::partUnreadable() {
    return WorkbookError(RefusalText("WorkbookPartUnreadable", QStringLiteral("工作簿的一部分无法读取")));
}

WorkbookError WorkbookError::sheetDamaged() {
    return WorkbookError(RefusalText("WorksheetDamaged", QStringLiteral("工作表已损坏")));
}
