#include "persondata/StreamedXml.h"

#include <expat.h>

namespace {

// Separates a namespace from the local name in the names expat reports; it cannot occur in XML.
constexpr char NamespaceSeparator = '\x01';

std::string_view localName(const char* name) {
    const std::string_view qualified(name);
    const auto separator = qualified.rfind(NamespaceSeparator);
    return separator == std::string_view::npos ? qualified : qualified.substr(separator + 1);
}

} // namespace

StreamedXml::StreamedXml(Handler& handler)
    : parser_(XML_ParserCreateNS(nullptr, NamespaceSeparator)), handler_(handler) {
    if (!parser_)
        throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(
        parser_,
        [](void* self, const char* name, const char** attributes) {
            guarded(self, [&](Handler& handler) { handler.start(localName(name), attributes); });
        },
        [](void* self, const char*) { guarded(self, [](Handler& handler) { handler.end(); }); });
    XML_SetCharacterDataHandler(parser_, [](void* self, const char* text, int length) {
        guarded(self, [&](Handler& handler) { handler.text(std::string_view(text, size_t(length))); });
    });
}

StreamedXml::~StreamedXml() {
    XML_ParserFree(parser_);
}

// Runs a handler's call; an exception stops the parser (it must not pass through expat's C
// frames) and is thrown on when parse() returns.
template <class Call> void StreamedXml::guarded(void* self, Call call) {
    auto* xml = static_cast<StreamedXml*>(self);
    if (xml->thrown_)
        return;
    try {
        call(xml->handler_);
    } catch (...) {
        xml->thrown_ = std::current_exception();
        XML_StopParser(xml->parser_, XML_FALSE);
    }
}

bool StreamedXml::parse(QByteArrayView piece, bool last) {
    const XML_Status status = XML_Parse(parser_, piece.data(), int(piece.size()), last);
    if (thrown_)
        std::rethrow_exception(thrown_);
    return status == XML_STATUS_OK;
}

std::string_view StreamedXml::attribute(const char** attributes, std::string_view name) {
    for (const char** at = attributes; at[0]; at += 2) {
        if (name == at[0])
            return at[1];
    }
    return {};
}
