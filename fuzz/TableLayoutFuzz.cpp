// Reads arbitrary bytes as a table layout text and draws it. A layout read completely is
// written and read again: it must read back and write the same lines.
#include "FuzzSupport.h"
#include "elements/TableLayoutText.h"
#include "elements/VemtuTable.h"
#include "platform/AnsiCodec.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = AnsiCodec::toUnicode(fuzzInput(data, size)).split(QStringLiteral("\r\n"));
    TVemtuTable table(nullptr);
    TStrings strings;
    strings.SetLines(lines);
    table.SetLines(strings);
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(&painter);
    table.DrawTable(canvas, true, 0, 0, 0.25f);
    painter.end();
    try {
        const std::optional<TableLayoutText::Layout> layout = TableLayoutText::Read(lines);
        if (!layout)
            return 0;
        const QStringList written = TableLayoutText::Write(*layout);
        const std::optional<TableLayoutText::Layout> again = TableLayoutText::Read(written);
        if (!again || TableLayoutText::Write(*again) != written)
            fuzzFault("a written table layout does not read back the same");
    } catch (const TableLayoutText::FormatError&) {
    }
    return 0;
}
