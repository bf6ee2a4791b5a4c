// Reads arbitrary bytes as a stamp parameter text, as a picture element's Caption lines
// hand it to the seal maker, and places the seal's texts. A text read completely is
// written and read again: it must read back and write the same lines.
#include "FuzzSupport.h"
#include "platform/AnsiCodec.h"
#include "seal/SealDrawing.h"
#include "seal/StampParameters.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace StampParameters;
    const QStringList lines = AnsiCodec::toUnicode(fuzzInput(data, size)).split(QStringLiteral("\r\n"));
    const std::optional<Stamp> stamp = Read(lines);
    if (!stamp)
        return 0;
    const QStringList written = Write(*stamp);
    const std::optional<Stamp> again = Read(written);
    if (!again || Write(*again) != written)
        fuzzFault("a written stamp parameter text does not read back the same");

    const double k = 25.4 / 96;
    const Table& table = stamp->Parameters;
    SealSettings settings =
        SealSettings::Read([&](const QString& name) { return table.value(name).trimmed().toDouble() * k; },
                           [&](const QString& name) { return table.value(name); });
    settings.DrawStyle = stamp->Style;
    static SealDrawing drawing(k, 1);
    (void)drawing.Glyphs(settings);
    return 0;
}
