/*
 * Scans the records up to the end of the globals and falls back to sheet 0 when reading fails.
 */
#include "persondata/XlsActiveSheet.h"

#include "persondata/BiffRecords.h"
#include "persondata/Workbook.h"

namespace {

constexpr quint16 Window1Record = 0x003D;

} // namespace

int XlsActiveSheet(const QByteArray& workbookStream) {
    try {
        BiffRecords records(workbookStream, 0);
        while (records.next() && records.type() != BiffRecords::Eof) {
            // The active tab is the two bytes at offset 10, so a record under 12 bytes is passed
            // over.
            if (records.type() == Window1Record && records.data().size() >= 12)
                return records.u16(10);
        }
    } catch (const WorkbookError&) {
    }
    return 0;
}
