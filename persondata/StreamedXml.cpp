/*
 * Reads XML that arrives in pieces and tells handler_ of start tags, text and end tags in document
 * order. parse() passes bytes to parseKeepingRest(), whose parseTokens() loop gives each token to
 * markup() or characters(); a token cut off by the end of a piece waits in pending_. Tags in the
 * common form are taken by plainStartTag() and plainEndTag(); where these answer npos, the general
 * methods read the same bytes again and decide whether they are malformed. names_ and nameStarts_
 * hold the open elements. An error is final, and only the call with last set checks that the
 * document is complete.
 */
#include "persondata/StreamedXml.h"

#include <algorithm>

namespace {

constexpr size_t npos = std::string_view::npos;
// The longest character or entity reference read: "&#x" and up to eight digits with leading
// zeros, with room to spare.
constexpr size_t MaxReference = 32;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpaces(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isSpace);
}

// Takes what follows the last colon, so "x:row" and "row" reach the handler alike.
std::string_view localName(std::string_view qualified) {
    for (size_t i = qualified.size(); i > 0; --i) {
        if (qualified[i - 1] == ':')
            return qualified.substr(i);
    }
    return qualified;
}

// Whether two texts as short as names are equal, told without a call to memcmp.
bool isSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Whether `text` is the beginning of `whole`, or all of it.
bool isStartOf(std::string_view text, std::string_view whole) {
    return text.size() <= whole.size() && whole.substr(0, text.size()) == text;
}

// A set of bytes, tested by one lookup each.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes) {
        // A char may be signed, and bytes of UTF-8 text from 0x80 up would then give a negative
        // index; the cast keeps it within 0 to 255.
        for (const char c : bytes)
            in_[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool contains(char c) const { return in_[static_cast<unsigned char>(c)]; }
    bool containsAny(std::string_view text) const {
        return std::any_of(text.begin(), text.end(), [this](char c) { return contains(c); });
    }

private:
    bool in_[256] = {};
};

constexpr ByteSet NotInNames(" \t\n\r\"'=<>&/");
// What ends text that goes to the handler as it stands.
constexpr ByteSet PlainTextStops("<&\r");
// What an attribute's value cannot hold, or holds to be replaced.
constexpr ByteSet SpecialInValues("<&\r\n\t");

// Whether text with none of NotInNames starts as a name may.
bool startsAsName(std::string_view text) {
    return !text.empty() && text.front() != '-' && text.front() != '.' &&
           !(text.front() >= '0' && text.front() <= '9');
}

// Looser than XML's own rule: bytes from 0x80 up pass without being decoded.
bool isName(std::string_view name) {
    return startsAsName(name) && !NotInNames.containsAny(name);
}

// Expects a valid code point, as referenced() returns. U+20AC, for example, takes the three-byte
// branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The character a reference's name (between '&' and ';') stands for; 0 when it names none.
char32_t referenced(std::string_view name) {
    static const std::pair<std::string_view, char> entities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : entities) {
        if (name == entity)
            return char32_t(c);
    }
    if (name.size() < 2 || name.front() != '#')
        return 0;
    // "#x41" is read as hexadecimal 41, which is 65 or 'A'; "#65" gives the same. Only a small x
    // marks hexadecimal.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return 0;
    char32_t value = 0;
    for (const char d : digits) {
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
        // Checked after each digit, which also keeps the value from overflowing, however many
        // digits follow.
        if (value > 0x10FFFF)
            return 0;
    }
    // Control characters other than tab, line feed and carriage return, surrogates, U+FFFE and
    // U+FFFF are not XML characters. Since 0 is among those refused, it can serve as the sign of
    // failure.
    const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value < 0xD800) ||
                         (value >= 0xE000 && value != 0xFFFE && value != 0xFFFF);
    return allowed ? value : 0;
}

} // namespace

bool StreamedXml::parse(QByteArrayView piece, bool last) {
    // After an error the handler hears nothing more, whatever is passed in.
    if (malformed_)
        return false;
    std::string_view data(piece.data(), size_t(piece.size()));
    // An unfinished token takes from the piece what it needs, up to a '>' at a time, so that
    // the piece itself is not copied.
    while (started_ && !pending_.isEmpty() && !data.empty()) {
        // With <row a="1 pending and "><c> arriving, only "> is added; the row tag is then
        // complete, pending_ runs empty, and <c> is read straight from the piece. A '>' inside a
        // quoted value leaves the tag unfinished, and the loop takes the next stretch.
        const size_t close = data.find('>');
        const size_t taken = close == npos ? data.size() : close + 1;
        pending_.append(data.data(), qsizetype(taken));
        data.remove_prefix(taken);
        if (!parseKeepingRest(std::string_view(pending_.constData(), size_t(pending_.size())),
                              last && data.empty()))
            return false;
    }
    // Until the start of the document has been examined its bytes are gathered here, since a first
    // piece may be shorter than a byte order mark. Later pieces come this way only while a token
    // is still unfinished.
    if (!pending_.isEmpty() || !started_) {
        pending_.append(data.data(), qsizetype(data.size()));
        data = std::string_view(pending_.constData(), size_t(pending_.size()));
    }
    return parseKeepingRest(data, last);
}

bool StreamedXml::parseKeepingRest(std::string_view data, bool last) {
    size_t at = 0;
    if (!started_) {
        // Too short to tell whether a byte order mark is coming; the bytes stay in pending_, where
        // parse() has put them.
        if (data.size() < 3 && !last)
            return true;
        started_ = true;
        if (data.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
    }
    const Step step = parseTokens(data, at, last);
    // At the end of the document a token cut short, an element still open or a missing root
    // element is an error; before that, each of them only means that more is to come.
    if (step == Step::Malformed || (last && (step == Step::NeedMore || !nameStarts_.empty() || !rootSeen_))) {
        malformed_ = true;
        pending_.clear();
        return false;
    }
    // The bytes read lie either in pending_ itself, where the used front is dropped, or in the
    // caller's piece, whose unread tail has to be copied because the piece need not outlive the
    // call.
    if (data.data() == pending_.constData())
        pending_.remove(0, qsizetype(at));
    else
        pending_ = QByteArray(data.data() + at, qsizetype(data.size() - at));
    return true;
}

StreamedXml::Step StreamedXml::parseTokens(std::string_view data, size_t& at, bool last) {
    while (at < data.size()) {
        const Step step = data[at] == '<' ? markup(data, at, last) : characters(data, at, last);
        if (step != Step::Done)
            return step;
        // Both describe the token just finished; carried over, they would make the search for the
        // next one's end skip bytes.
        resumeAt_ = 0;
        resumeQuote_ = 0;
    }
    return Step::Done;
}

// The text of one element may reach the handler in several calls, since it is cut at the ends of
// pieces and around comments and CDATA sections.
StreamedXml::Step StreamedXml::characters(std::string_view data, size_t& at, bool last) {
    // Text with nothing to replace up to the next markup, as most text is, goes to the handler as it stands.
    if (!nameStarts_.empty()) {
        size_t stop = at;
        while (stop < data.size() && !PlainTextStops.contains(data[stop]))
            ++stop;
        if (stop < data.size() && data[stop] == '<') {
            handler_.text(data.substr(at, stop - at));
            at = stop;
            return Step::Done;
        }
    }
    const size_t lessThan = data.find('<', at);
    size_t end = lessThan == npos ? data.size() : lessThan;
    if (lessThan == npos && !last) {
        // Text goes on in the next piece: keep back a reference or a line break that may. Only an
        // ampersand among the last bytes can start an unfinished reference.
        const size_t from = std::max(at, end >= MaxReference ? end - MaxReference + 1 : 0);
        const size_t ampersand = data.substr(from, end - from).rfind('&');
        // A piece ending in "a &am" gives "a " now and keeps "&am" until the rest of the reference
        // arrives.
        if (ampersand != npos && data.find(';', from + ampersand) == npos)
            end = from + ampersand;
        // A line feed at the start of the next piece belongs to this carriage return; given
        // separately, the two would become two line breaks.
        if (end > at && data[end - 1] == '\r')
            --end;
        if (end == at)
            return Step::NeedMore;
    }
    const std::string_view raw = data.substr(at, end - at);
    // Outside the root element only white space may stand, and the handler is not told of it.
    if (nameStarts_.empty() ? !isSpaces(raw) : !giveText(raw, Kind::Text, text_))
        return Step::Malformed;
    at = end;
    return Step::Done;
}

// Reads the one token that starts at the '<' and moves `at` behind it only when it is complete. On
// NeedMore `at` stays, so that the whole token is kept for the next piece.
StreamedXml::Step StreamedXml::markup(std::string_view data, size_t& at, bool last) {
    const Step incomplete = last ? Step::Malformed : Step::NeedMore;
    const std::string_view rest = data.substr(at);
    // The second byte decides the kind of markup.
    if (rest.size() < 2)
        return incomplete;
    size_t end = npos;
    switch (rest[1]) {
    case '?':
        end = find(data, at + 2, "?>");
        if (end == npos)
            return incomplete;
        at = end + 2;
        return Step::Done;
    case '!':
        if (rest.substr(0, 4) == "<!--") {
            end = find(data, at + 4, "-->");
            if (end == npos)
                return incomplete;
            at = end + 3;
            return Step::Done;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            end = find(data, at + 9, "]]>");
            if (end == npos)
                return incomplete;
            // Character data needs an open element around it, even when the section is empty.
            if (nameStarts_.empty())
                return Step::Malformed;
            // The result needs no check: in a CDATA section only line breaks are replaced, which
            // cannot fail.
            giveText(data.substr(at + 9, end - at - 9), Kind::Cdata, text_);
            at = end + 3;
            return Step::Done;
        }
        // A document type declaration, or markup that is none.
        return isStartOf(rest, "<!--") || isStartOf(rest, "<![CDATA[") ? incomplete : Step::Malformed;
    case '/':
        // Above zero, resumeAt_ shows that the general search has already begun on this token; it
        // goes on from there instead of trying the plain form again.
        if (resumeAt_ == 0 && !nameStarts_.empty()) {
            end = plainEndTag(data, at, std::string_view(names_).substr(nameStarts_.back()));
            if (end != npos) {
                at = end + 1;
                closeElement();
                return Step::Done;
            }
        }
        end = find(data, at + 2, ">");
        if (end == npos)
            return incomplete;
        if (endTag(data.substr(at + 2, end - at - 2)) == Step::Malformed)
            return Step::Malformed;
        at = end + 1;
        return Step::Done;
    default:
        if (resumeAt_ == 0) {
            std::string_view name;
            bool empty = false;
            end = plainStartTag(data, at, name, empty);
            if (end != npos) {
                // The root goes through openElement() instead, which checks that there is no
                // second one; openPlainElement() relies on being inside an element.
                if (!empty && !nameStarts_.empty()) {
                    at = openPlainElement(data, end, name);
                    return Step::Done;
                }
                if (openElement(name, empty) == Step::Malformed)
                    return Step::Malformed;
                at = end + 1;
                return Step::Done;
            }
        }
        end = tagEnd(data, at);
        if (end == npos)
            return incomplete;
        if (startTag(data.substr(at + 1, end - at - 1)) == Step::Malformed)
            return Step::Malformed;
        at = end + 1;
        return Step::Done;
    }
}

// Looks for the terminator of the current token. resumeAt_ counts from `from`, not from the start
// of the data, so it stays right when the token moves to the front of pending_.
size_t StreamedXml::find(std::string_view data, size_t from, std::string_view terminator) {
    const size_t found = terminator.size() == 1 ? data.find(terminator.front(), from + resumeAt_)
                                                : data.find(terminator, from + resumeAt_);
    // The last bytes may be the beginning of the terminator and are searched again: after 10 bytes
    // without "-->" the search resumes at offset 8, since the last two may be "--".
    if (found == npos)
        resumeAt_ = data.size() > from + terminator.size() ? data.size() - from - terminator.size() + 1 : 0;
    return found;
}

// Finds the '>' that ends a tag, passing over those inside quoted values: in <a b="x>y"> it
// returns 10, not 7. If the data ends after the first '>', resumeAt_ becomes 7 and resumeQuote_
// the open quote, and the next call goes on at 8, still inside the value.
size_t StreamedXml::tagEnd(std::string_view data, size_t from) {
    static constexpr ByteSet tagStops(">\"'");
    char quote = resumeQuote_;
    size_t i = from + 1 + resumeAt_;
    for (;;) {
        if (quote) {
            const size_t close = data.find(quote, i);
            if (close == npos)
                break;
            quote = 0;
            i = close + 1;
        }
        while (i < data.size() && !tagStops.contains(data[i]))
            ++i;
        if (i == data.size())
            break;
        if (data[i] == '>')
            return i;
        quote = data[i++];
    }
    resumeAt_ = data.size() - from - 1;
    resumeQuote_ = quote;
    return npos;
}

// Reads any well-formed start tag from the text between '<' and '>', and fills attributes_ before
// openElement() hands them to the handler. Attribute names keep their prefix, unlike element
// names.
StreamedXml::Step StreamedXml::startTag(std::string_view tag) {
    const bool empty = !tag.empty() && tag.back() == '/';
    if (empty)
        tag.remove_suffix(1);
    size_t i = 0;
    while (i < tag.size() && !isSpace(tag[i]))
        ++i;
    const std::string_view name = tag.substr(0, i);
    if (!isName(name))
        return Step::Malformed;
    attributes_.clear();
    attributeText_.clear();
    // Replacing references and line breaks never lengthens a value: views into the text stay valid.
    attributeText_.reserve(tag.size());
    while (i < tag.size()) {
        const size_t spaceStart = i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i == tag.size())
            break;
        if (i == spaceStart)
            return Step::Malformed; // attributes are set apart by white space
        const size_t nameStart = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=')
            ++i;
        const std::string_view attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (!isName(attribute) || i == tag.size() || tag[i] != '=')
            return Step::Malformed;
        ++i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i == tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return Step::Malformed;
        // Only the same kind of quote ends the value; the other kind may stand inside it.
        const size_t close = tag.find(tag[i], i + 1);
        if (close == npos)
            return Step::Malformed;
        const std::string_view value = tag.substr(i + 1, close - i - 1);
        if (!SpecialInValues.containsAny(value)) {
            attributes_.push_back({attribute, value});
        } else {
            // Replaced values lie one after another in attributeText_, so this one runs from here
            // to its present end.
            const size_t start = attributeText_.size();
            // giveText() does not look for '<', so it is refused here.
            if (value.find('<') != npos || !giveText(value, Kind::Attribute, attributeText_))
                return Step::Malformed;
            attributes_.push_back({attribute, std::string_view(attributeText_).substr(start)});
        }
        i = close + 1;
    }
    return openElement(name, empty);
}

// Reads a start tag with spaces only between its parts, no space around '=' and values that need
// no replacing. Returns the place of its '>', which is 15 for <c r="A1" s="3"> at 0, or npos for
// any other form, also one cut off. On npos, name and attributes_ may be partly filled and must
// not be used.
size_t StreamedXml::plainStartTag(std::string_view data, size_t at, std::string_view& name, bool& empty) {
    size_t i = at + 1;
    while (i < data.size() && !NotInNames.contains(data[i]))
        ++i;
    name = data.substr(at + 1, i - at - 1);
    if (!startsAsName(name))
        return npos;
    attributes_.clear();
    for (;;) {
        if (i >= data.size())
            return npos;
        if (data[i] == '>') {
            empty = false;
            return i;
        }
        if (data[i] == '/') {
            empty = true;
            return i + 1 < data.size() && data[i + 1] == '>' ? i + 1 : npos;
        }
        if (data[i] != ' ')
            return npos;
        while (i < data.size() && data[i] == ' ')
            ++i;
        // Spaces may also stand before the end of the tag; the top of the loop deals with that.
        if (i == data.size() || data[i] == '>' || data[i] == '/')
            continue;
        const size_t nameStart = i;
        while (i < data.size() && !NotInNames.contains(data[i]))
            ++i;
        const std::string_view attribute = data.substr(nameStart, i - nameStart);
        if (!startsAsName(attribute) || i + 1 >= data.size() || data[i] != '=' ||
            (data[i + 1] != '"' && data[i + 1] != '\''))
            return npos;
        const size_t close = data.find(data[i + 1], i + 2);
        if (close == npos)
            return npos;
        const std::string_view value = data.substr(i + 2, close - i - 2);
        if (SpecialInValues.containsAny(value))
            return npos;
        Attribute& added = attributes_.emplace_back(); // set in place: a copy of a whole one stalls
        added.name = attribute;
        added.value = value;
        i = close + 1;
    }
}

// Returns the place of the '>' of the end tag when plain text, possibly empty, runs right up to
// it; otherwise npos, with `text` left as it was.
size_t StreamedXml::plainTextElement(std::string_view data, size_t at, std::string_view name,
                                     std::string_view& text) {
    size_t stop = at;
    while (stop < data.size() && !PlainTextStops.contains(data[stop]))
        ++stop;
    const size_t end = plainEndTag(data, stop, name);
    if (end != npos)
        text = data.substr(at, stop - at);
    return end;
}

// Tells the handler of the start, then reads ahead as far as the content is plain:
// <c><v>12</v></c> is finished here without c or v being entered in names_. Returns where
// parseTokens() goes on, which is behind the element, or within it when it stays open.
size_t StreamedXml::openPlainElement(std::string_view data, size_t tagEnd, std::string_view name) {
    handler_.start(localName(name), attributes_);
    std::string_view text;
    size_t at = plainTextElement(data, tagEnd + 1, name, text);
    if (at != npos) {
        if (!text.empty())
            handler_.text(text);
        handler_.end();
        return at + 1;
    }
    // Children written plainly that are empty or hold plain text only, up to its own end tag.
    for (at = tagEnd + 1; at + 1 < data.size() && data[at] == '<';) {
        if (data[at + 1] == '/') {
            const size_t end = plainEndTag(data, at, name);
            if (end == npos)
                break;
            handler_.end();
            return end + 1;
        }
        if (data[at + 1] == '!' || data[at + 1] == '?')
            break;
        std::string_view child;
        bool empty = false;
        const size_t childEnd = plainStartTag(data, at, child, empty);
        if (childEnd == npos)
            break;
        const size_t close = empty ? childEnd : plainTextElement(data, childEnd + 1, child, text);
        if (close == npos)
            break;
        // The handler hears of a child only once its end is known. A child given up above is still
        // unreported, so the general methods can read it again from `at` without repeating
        // anything.
        handler_.start(localName(child), attributes_);
        if (!empty && !text.empty())
            handler_.text(text);
        handler_.end();
        at = close + 1;
    }
    // The element stays open: its name is needed for an end tag that comes later.
    nameStarts_.push_back(names_.size());
    names_.append(name);
    return at;
}

StreamedXml::Step StreamedXml::openElement(std::string_view name, bool empty) {
    // A document has one root element; once it has closed, another start tag is an error.
    if (nameStarts_.empty() && rootSeen_)
        return Step::Malformed;
    rootSeen_ = true;
    // The names of the open elements lie end to end in names_: "a" and "bc" inside it give "abc"
    // with the starts 0 and 1. They are kept with their prefixes, which the end tag has to repeat.
    nameStarts_.push_back(names_.size());
    names_.append(name);
    handler_.start(localName(name), attributes_);
    // An empty element gives the handler both a start and an end, like one written with two tags.
    if (empty)
        closeElement();
    return Step::Done;
}

size_t StreamedXml::plainEndTag(std::string_view data, size_t at, std::string_view name) {
    // Where the '>' must stand if the end tag is written without white space. Testing it against
    // the size first keeps the reads below within the data.
    const size_t end = at + 2 + name.size();
    return end < data.size() && data[at] == '<' && data[at + 1] == '/' && data[end] == '>' &&
                   isSameName(data.substr(at + 2, name.size()), name)
               ? end
               : npos;
}

StreamedXml::Step StreamedXml::endTag(std::string_view tag) {
    // White space may follow the name in an end tag, as in "</a >", but not come before it.
    while (!tag.empty() && isSpace(tag.back()))
        tag.remove_suffix(1);
    if (nameStarts_.empty() || std::string_view(names_).substr(nameStarts_.back()) != tag)
        return Step::Malformed;
    closeElement();
    return Step::Done;
}

void StreamedXml::closeElement() {
    // Only the innermost element can be closed, so cutting names_ at its start removes just its
    // name.
    names_.resize(nameStarts_.back());
    nameStarts_.pop_back();
    handler_.end();
}

// Resolves references and line breaks as the kind of text requires. Element text and CDATA go to
// the handler, with `out` as a buffer; an attribute value is appended to `out` instead. Returns
// false for a reference that cannot be resolved, and then the handler gets none of this text.
bool StreamedXml::giveText(std::string_view raw, Kind kind, std::string& out) {
    const bool attributeValue = kind == Kind::Attribute;
    static constexpr ByteSet specialInAttribute("&\r\n\t"), specialInText("&\r"), specialInCdata("\r");
    // Holds the same characters as the set chosen below: the set decides whether there is anything
    // to replace, this string finds each place.
    const char* special = attributeValue ? "&\r\n\t" : kind == Kind::Text ? "&\r" : "\r";
    const ByteSet& specials = attributeValue       ? specialInAttribute
                              : kind == Kind::Text ? specialInText
                                                   : specialInCdata;
    if (!specials.containsAny(raw)) {
        if (attributeValue)
            out.append(raw);
        else
            handler_.text(raw);
        return true;
    }
    // An attribute value is added behind earlier ones that attributes_ still points to, so only
    // the text buffer may be cleared.
    if (!attributeValue)
        out.clear();
    for (size_t i = 0; i < raw.size();) {
        const size_t stop = raw.find_first_of(special, i);
        out.append(raw.substr(i, std::min(stop, raw.size()) - i));
        if (stop == npos)
            break;
        if (raw[stop] == '&') {
            const size_t semicolon = raw.find(';', stop);
            if (semicolon == npos || semicolon - stop > MaxReference)
                return false;
            const char32_t c = referenced(raw.substr(stop + 1, semicolon - stop - 1));
            if (c == 0)
                return false;
            // The character goes in as it is: a line feed written as &#10; stays one in an
            // attribute value, while a bare one becomes a space.
            appendUtf8(out, c);
            i = semicolon + 1;
            continue;
        }
        // A carriage return and line feed count as one break: "a&lt;b", CR, LF, "c" becomes "a<b",
        // LF, "c" as text, and "a<b c" as an attribute value.
        out += attributeValue ? ' ' : '\n';
        i = stop + 1;
        if (raw[stop] == '\r' && i < raw.size() && raw[i] == '\n')
            ++i;
    }
    if (!attributeValue)
        handler_.text(out);
    return true;
}

// The name is compared with its prefix, and the first match wins. A missing attribute gives an
// empty view, just as one with an empty value does.
std::string_view StreamedXml::attribute(Attributes attributes, std::string_view name) {
    for (const Attribute& attribute : attributes) {
        if (isSameName(attribute.name, name))
            return attribute.value;
    }
    return {};
}
