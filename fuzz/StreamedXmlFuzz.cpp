// Reads arbitrary bytes as an XML part of a workbook, whole and cut into pieces: however the
// bytes arrive, the reader must find the same events and the same verdict. The first byte
// sets the size of the pieces.
#include "FuzzSupport.h"
#include "persondata/StreamedXml.h"

#include <string>

namespace {

// The events of a parse as one text; texts handed over in parts are joined.
class EventText : public StreamedXml::Handler {
public:
    void start(std::string_view name, StreamedXml::Attributes attributes) override {
        text_ += '<';
        text_ += name;
        for (const StreamedXml::Attribute& attribute : attributes)
            text_.append(" ").append(attribute.name).append("=[").append(attribute.value).append("]");
        text_ += '>';
    }
    void end() override { text_ += "</>"; }
    void text(std::string_view text) override { text_ += text; }
    const std::string& events() const { return text_; }

private:
    std::string text_;
};

struct Reading {
    bool wellFormed = true;
    std::string events;
};

Reading readInPieces(std::string_view document, size_t pieceSize) {
    EventText events;
    StreamedXml xml(events);
    Reading reading;
    for (size_t at = 0; at < document.size() && reading.wellFormed; at += pieceSize)
        reading.wellFormed = xml.parse(QByteArrayView(document.substr(at, pieceSize)), false);
    reading.wellFormed = reading.wellFormed && xml.parse(QByteArrayView(), true);
    reading.events = events.events();
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const size_t pieceSize = 1 + data[0] % 64;
    const std::string_view document(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Reading whole = readInPieces(document, std::max<size_t>(document.size(), 1));
    const Reading pieces = readInPieces(document, pieceSize);
    if (pieces.wellFormed != whole.wellFormed)
        fuzzFault("the verdict depends on where the pieces are cut");
    if (whole.wellFormed && pieces.events != whole.events)
        fuzzFault("the events depend on where the pieces are cut");
    return 0;
}
