// Reads arbitrary bytes as the XML parts of an .xlsx workbook: the input holds the sheet,
// the shared strings and the styles, separated by NUL bytes; the archive around them is
// whole, so that every input reaches the XML readers.
#include "FuzzSupport.h"
#include "persondata/Workbook.h"

#include <QFile>
#include <zip.h>

namespace {

const QByteArray WorkbookXml =
    R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)";
const QByteArray RelationsXml =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

void addMember(zip_t* archive, const char* name, const QByteArray& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
        fuzzFault("an archive member cannot be added");
}

QString writeWorkbook(const QList<QByteArray>& parts) {
    const QString path = fuzzPath(QStringLiteral("parts.xlsx"));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        fuzzFault("the archive cannot be created");
    addMember(archive, "xl/workbook.xml", WorkbookXml);
    addMember(archive, "xl/_rels/workbook.xml.rels", RelationsXml);
    addMember(archive, "xl/worksheets/sheet1.xml", parts.value(0));
    addMember(archive, "xl/sharedStrings.xml", parts.value(1));
    addMember(archive, "xl/styles.xml", parts.value(2));
    if (zip_close(archive) < 0)
        fuzzFault("the archive cannot be written");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> parts = fuzzInput(data, size).split('\0');
    try {
        const Workbook workbook = Workbook::read(writeWorkbook(parts));
        takeSheetRows(workbook.sheet(0));
    } catch (const WorkbookError&) {
    }
    return 0;
}
