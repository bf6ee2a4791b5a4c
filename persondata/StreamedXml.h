#pragma once

#include <QByteArrayView>
#include <exception>
#include <string_view>

struct XML_ParserStruct;

// An XML document parsed through expat as its bytes arrive, piece by piece.
// Elements are told by their local name, without namespace or prefix (as
// QXmlStreamReader's name() tells them); attributes by the name they are written with.
class StreamedXml {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // `attributes` holds name, value, name, value, ... and then a null.
        virtual void start(std::string_view name, const char** attributes) = 0;
        virtual void end() = 0;
        virtual void text(std::string_view text) = 0;
    };

    explicit StreamedXml(Handler& handler);
    ~StreamedXml();
    StreamedXml(const StreamedXml&) = delete;
    StreamedXml& operator=(const StreamedXml&) = delete;

    // Parses the next piece; the last one says so. False once the document is found
    // not well-formed. What a handler throws is thrown on from here.
    bool parse(QByteArrayView piece, bool last);

    // The value of the attribute written with that name; empty when there is none.
    static std::string_view attribute(const char** attributes, std::string_view name);

private:
    template <class Call> static void guarded(void* self, Call call);

    XML_ParserStruct* parser_;
    Handler& handler_;
    std::exception_ptr thrown_;
};
