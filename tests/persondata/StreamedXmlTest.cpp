#include "persondata/StreamedXml.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The events of a parse written out as one text, texts handed over in parts joined.
class EventLog : public StreamedXml::Handler {
public:
    void start(std::string_view name, StreamedXml::Attributes attributes) override {
        log += "<" + std::string(name);
        for (const StreamedXml::Attribute& attribute : attributes)
            log += " " + std::string(attribute.name) + "=[" + std::string(attribute.value) + "]";
        log += ">";
    }
    void end() override { log += "</>"; }
    void text(std::string_view text) override { log += text; }

    std::string log;
};

struct Parsed {
    bool wellFormed = true;
    std::string events;
};

// Parses the document in pieces of `size` bytes (the whole at once when 0), then the end.
Parsed parseInPieces(std::string_view document, size_t size) {
    EventLog events;
    StreamedXml xml(events);
    Parsed parsed;
    const size_t step = size == 0 ? std::max<size_t>(document.size(), 1) : size;
    for (size_t at = 0; at < document.size() && parsed.wellFormed; at += step)
        parsed.wellFormed = xml.parse(QByteArrayView(document.substr(at, step)), false);
    parsed.wellFormed = parsed.wellFormed && xml.parse(QByteArrayView(), true);
    parsed.events = events.log;
    return parsed;
}

// However a document is cut into pieces, it reads the same: tokens that straddle pieces, with
// '>' inside quotes, comments and sections, references and line breaks cut in two.
TEST(StreamedXml, ReadsTheSameInPiecesOfEverySize) {
    const std::string documents[] = {
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<root a=\"x>y\" b='1&amp;2'>"
        "<!-- a > b --><c r=\"A1\" t=\"s\"><v>12</v></c>text &#x4E2D;&lt;\r\nline<![CDATA[<raw>]]></root>",
        "<sst><si><t>one</t></si><si><r><t xml:space=\"preserve\"> two "
        "</t></r><rPh><t>x</t></rPh></si></sst>",
        "<a><b/><b q=\"&#10;\t\"/>tail\r</a>",
        "<a  x='it\"s' ><b\ty=\"1\"/><b y = \"2\" /><b y=\"3\"\r\n/><c:d e:f=\"g\"></c:d></a>",
        "<a><b></b ><c:d/></a\t>",
        // Children that hold plain text only, or are empty, and what ends a run of them.
        "<r><c r=\"A1\" t=\"s\"><v>1</v><f/><x:v>2</x:v></c><c><is><t>x</t></is></c><d><e>1</e> <e>2</e></d>"
        "<g><h>1</h><!--c--></g><k><h>1</h><?p?></k><m><h>a&amp;b</h></m><n><h>1</h></n ></r>",
        "<a/><b/>",                   // not well-formed: two roots
        "<a><b><c>x</c></bc></a>",    // not well-formed: an end tag naming more than the element of plain
                                      // children
        "<a><b><c>x</c></a>",         // not well-formed: the element of plain children never closed
        "<a><b><c>x</c></b></a><d/>", // not well-formed: two roots
        "<a><ab></a></a>",            // not well-formed: an end tag naming only the start of the open element
        "<a><b></bc></a>",            // not well-formed: an end tag naming more than the open element
        "<a><b / ></a>",              // not well-formed: blank inside "/>"
        "<a><1b/></a>",               // not well-formed: a name starting with a digit
        "<a><b -c=\"1\"/></a>",       // not well-formed: an attribute name starting with '-'
        "<a><b c=1/></a>",            // not well-formed: a value without quotes
        "<a><b c=\"<\"/></a>",        // not well-formed: '<' in a value
        "<a><b></a>",                 // not well-formed: mismatched end tag
        "<a x=\"1\"y=\"2\"/>",        // not well-formed: attributes not set apart
        "<a>&bogus;</a>",             // not well-formed: unknown reference
        "<a>",                        // not well-formed: never closed
    };
    constexpr size_t WellFormed = 6; // the documents before the first not well-formed one
    for (size_t i = 0; i < std::size(documents); ++i) {
        const std::string& document = documents[i];
        const Parsed whole = parseInPieces(document, 0);
        EXPECT_EQ(whole.wellFormed, i < WellFormed) << document;
        for (size_t size = 1; size <= document.size(); ++size) {
            const Parsed pieces = parseInPieces(document, size);
            EXPECT_EQ(pieces.wellFormed, whole.wellFormed) << document << " in pieces of " << size;
            if (whole.wellFormed)
                EXPECT_EQ(pieces.events, whole.events) << document << " in pieces of " << size;
        }
    }
    EXPECT_EQ(parseInPieces(documents[3], 0).events,
              "<a x=[it\"s]><b y=[1]></><b y=[2]></><b y=[3]></><d e:f=[g]></></>");
    EXPECT_EQ(parseInPieces(documents[0], 0).events, "<root a=[x>y] b=[1&2]><c r=[A1] t=[s]><v>12</>"
                                                     "</>text \xE4\xB8\xAD<\nline<raw></>");
    EXPECT_EQ(parseInPieces(documents[5], 0).events,
              "<r><c r=[A1] t=[s]><v>1</><f></><v>2</></><c><is><t>x</></></><d><e>1</> <e>2</></>"
              "<g><h>1</></><k><h>1</></><m><h>a&b</></><n><h>1</></></>");
}

} // namespace
