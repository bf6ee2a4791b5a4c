#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An XML document parsed as its bytes arrive, piece by piece, in UTF-8 and without a
// document type declaration (the parts of an .xlsx archive never carry one; a document
// that declares one is refused). Elements are told by their local name, without namespace
// prefix (as QXmlStreamReader's name() tells them); attributes by the name they are
// written with. Line breaks read as line feeds, references as the characters they name.
class StreamedXml {
public:
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    // The attributes of a start tag, valid while its handler is called.
    using Attributes = std::span<const Attribute>;

    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void start(std::string_view name, Attributes attributes) = 0;
        virtual void end() = 0;
        // The text of an element, perhaps handed over in several parts.
        virtual void text(std::string_view text) = 0;
    };

    explicit StreamedXml(Handler& handler) : handler_(handler) {}
    StreamedXml(const StreamedXml&) = delete;
    StreamedXml& operator=(const StreamedXml&) = delete;

    // Parses the next piece; the last one says so. False once the document is found
    // not well-formed. What a handler throws is thrown on from here.
    bool parse(QByteArrayView piece, bool last);

    // The value of the attribute written with that name; empty when there is none.
    static std::string_view attribute(Attributes attributes, std::string_view name);

private:
    enum class Step { Done, NeedMore, Malformed };
    enum class Kind { Text, Attribute, Cdata };

    // Parses `data` (the pending bytes themselves, or a piece when none are pending) and keeps
    // its unfinished end pending; false once the document is found not well-formed.
    bool parseKeepingRest(std::string_view data, bool last);
    // Parses the whole tokens of `data` from `at` on, leaving `at` after the last.
    Step parseTokens(std::string_view data, size_t& at, bool last);
    Step markup(std::string_view data, size_t& at, bool last);
    Step characters(std::string_view data, size_t& at, bool last);
    Step startTag(std::string_view tag);
    // Reads a start tag written plainly (attributes set apart by blanks, '=' right after their name,
    // values without references or white space to replace) in one pass: the position of its '>', its
    // name and whether it is empty, its attributes in attributes_; npos when it is not plain or not
    // whole in `data`, to be read by startTag().
    size_t plainStartTag(std::string_view data, size_t at, std::string_view& name, bool& empty);
    // Where the element named `name`, whose start tag ends before `at`, ends (its end tag's '>') when it
    // holds plain text only, handed over as it stands, and its end tag names it exactly, without blanks; npos
    // when not, or not whole in `data`.
    static size_t plainTextElement(std::string_view data, size_t at, std::string_view name,
                                   std::string_view& text);
    // Opens the element named `name`, not the root, whose plain start tag ends at `tagEnd`, and reads on as
    // long as what follows is plain: text up to its end tag, or children that are empty or hold plain text
    // only, up to its end tag. Returns where reading goes on; the element stays open when its end tag was not
    // reached.
    size_t openPlainElement(std::string_view data, size_t tagEnd, std::string_view name);
    // Opens the element, and closes it again when it is empty.
    Step openElement(std::string_view name, bool empty);
    Step endTag(std::string_view tag);
    // Where the end tag at `at` ends (its '>') when it is whole in `data` and names `name` exactly, without
    // blanks; npos when not.
    static size_t plainEndTag(std::string_view data, size_t at, std::string_view name);
    // Closes the innermost open element.
    void closeElement();
    // Finds `terminator` after `from`, resuming where the last search of the same token stopped.
    size_t find(std::string_view data, size_t from, std::string_view terminator);
    // Where the tag starting at `from` ends (its '>'), quotes considered; npos when not yet read.
    size_t tagEnd(std::string_view data, size_t from);
    // Hands text (references replaced, line breaks made line feeds) to the handler, or appends an
    // attribute's value (white space made blanks) to `out`; false when a reference is malformed.
    bool giveText(std::string_view raw, Kind kind, std::string& out);

    Handler& handler_;
    QByteArray pending_;  // the bytes of an unfinished token
    size_t resumeAt_ = 0; // where the search for the end of the pending token goes on
    char resumeQuote_ = 0;
    std::string names_; // the names of the open elements, one after another
    std::vector<size_t> nameStarts_;
    bool rootSeen_ = false;
    bool started_ = false;
    bool malformed_ = false;
    std::string text_; // room for text with references
    std::string
        attributeText_; // the values of the tag's attributes that had references or white space replaced
    std::vector<Attribute> attributes_;
};
