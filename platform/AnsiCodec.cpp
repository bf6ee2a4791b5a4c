/*
 * Converts between QString and 8-bit text through iconv, with UCS-4 as the form on the Unicode
 * side. The main calls try an ASCII shortcut first, then a converter pair cached per thread and
 * reopened when the code page name has changed; if iconv does not know that name, Latin-1 takes
 * its place. The name is one value for the whole process, so setting it affects later conversions
 * on other threads too. Text of unknown encoding is tried as UTF-8 before the code page.
 */
#include "platform/AnsiCodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

QByteArray& currentCodePage() {
    static QByteArray name = "GBK";
    return name;
}

// Runs iconv over the input unit by unit; each input unit that cannot be
// converted is replaced by "?" in the output and skipped.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts from the initial shift state.
    QByteArray run(const QByteArray& input, int unitSize, const QByteArray& replacement) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        QByteArray output;
        // A first guess and not a bound: 100 ASCII bytes need 400 bytes as UCS-4 but start with
        // 216, so the E2BIG branch doubles the buffer to 432 and iconv goes on where it stopped.
        output.resize(input.size() * 2 + 16);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = size_t(input.size());
        char* out = output.data();
        size_t outLeft = size_t(output.size());
        while (inLeft > 0) {
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != size_t(-1))
                break;
            if (errno == E2BIG) {
                // Resizing may move the buffer, so the offset is taken first and the write pointer
                // rebuilt from it.
                const qsizetype used = out - output.data();
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = size_t(output.size() - used);
                continue;
            }
            // Unconvertible or truncated unit: emit the replacement and skip it.
            const size_t skip = std::min(size_t(unitSize), inLeft);
            in += skip;
            // Each failure uses up input, so the loop ends. With one-byte units a stray lead byte
            // costs one "?" and decoding resumes at the very next byte.
            inLeft -= skip;
            if (outLeft < size_t(replacement.size()) + 8) {
                const qsizetype used = out - output.data();
                output.resize(output.size() * 2 + 16);
                out = output.data() + used;
                outLeft = size_t(output.size() - used);
            }
            memcpy(out, replacement.constData(), size_t(replacement.size()));
            out += replacement.size();
            outLeft -= size_t(replacement.size());
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        output.resize(out - output.data());
        return output;
    }

    // Every unit of the input converts.
    bool convertsWhole(const QByteArray& input) {
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = size_t(input.size());
        char buffer[4096];
        // The output is thrown away, so a full buffer (E2BIG) just means another round. Any other
        // error fails the check, including a character cut off at the end; empty input passes.
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) == size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t handle_;
};

QByteArray toUcs4(const QString& text) {
    // A surrogate pair becomes one unit, so an emoji the code page lacks gives one "?" and not
    // two. The units are in host byte order, which fits UCS-4LE on little-endian machines.
    const QList<uint> units = text.toUcs4();
    return QByteArray(reinterpret_cast<const char*>(units.constData()), units.size() * 4);
}

QByteArray convertFromUnicode(Converter& converter, const QString& text) {
    return converter.run(toUcs4(text), 4, "?");
}

QString convertToUnicode(Converter& converter, const QByteArray& bytes) {
    // The replacement must be a whole four-byte unit here, because the result is read back in
    // steps of four.
    const uint question = '?';
    const QByteArray ucs4 = converter.run(bytes, 1, QByteArray(reinterpret_cast<const char*>(&question), 4));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), ucs4.size() / 4);
}

// The converters of the current code page, opened once per thread and code page; and whether
// the code page keeps ASCII as it is, so that ASCII text needs no conversion.
struct CodePageConverters {
    QByteArray codePage;
    std::unique_ptr<Converter> fromUnicode;
    std::unique_ptr<Converter> toUnicode;
    bool keepsAscii = false;
};

CodePageConverters& converters() {
    thread_local CodePageConverters current;
    // A pair that failed to open is kept as well, so an unknown code page is not tried again on
    // each call.
    if (current.fromUnicode && current.codePage == currentCodePage())
        return current;
    current.codePage = currentCodePage();
    current.fromUnicode = std::make_unique<Converter>(current.codePage.constData(), "UCS-4LE");
    current.toUnicode = std::make_unique<Converter>("UCS-4LE", current.codePage.constData());
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    // Found by trial: all 128 characters must come through unchanged in both directions, else even
    // plain ASCII text goes through iconv.
    current.keepsAscii = current.fromUnicode->valid() && current.toUnicode->valid() &&
                         convertFromUnicode(*current.fromUnicode, QString::fromLatin1(ascii)) == ascii &&
                         convertToUnicode(*current.toUnicode, ascii) == QString::fromLatin1(ascii);
    return current;
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

namespace AnsiCodec {

QByteArray codePage() {
    return currentCodePage();
}

void setCodePage(const QByteArray& iconvName) {
    currentCodePage() = iconvName;
}

QByteArray fromUnicode(const QString& text) {
    if (text.isEmpty())
        return {};
    CodePageConverters& current = converters();
    if (current.keepsAscii && isAscii(text))
        return text.toLatin1();
    if (!current.fromUnicode->valid())
        return text.toLatin1();
    return convertFromUnicode(*current.fromUnicode, text);
}

QString toUnicode(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    CodePageConverters& current = converters();
    if ((current.keepsAscii && isAscii(bytes)) || !current.toUnicode->valid())
        return QString::fromLatin1(bytes);
    return convertToUnicode(*current.toUnicode, bytes);
}

QString toUnicode(const QByteArray& bytes, const QByteArray& iconvName) {
    if (iconvName.isEmpty() || iconvName == codePage())
        return toUnicode(bytes);
    // One slot per thread: repeated calls with the same name reuse the converter, while
    // alternating names reopen it each time.
    thread_local QByteArray openName;
    thread_local std::unique_ptr<Converter> converter;
    if (!converter || openName != iconvName) {
        converter = std::make_unique<Converter>("UCS-4LE", iconvName.constData());
        openName = iconvName;
    }
    if (!converter->valid())
        return toUnicode(bytes);
    return bytes.isEmpty() ? QString() : convertToUnicode(*converter, bytes);
}

QString decodeExternalText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Must be a QString and not auto: decode returns a lazy result, and hasError tells nothing
    // until that has been converted. For example, the GBK bytes D6 D0 are not valid UTF-8, as D0
    // cannot follow D6, so they go to the code page.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? toUnicode(bytes) : text;
}

bool isText(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return false;
    return QByteArrayView(bytes).isValidUtf8() || isCodePageText(bytes);
}

bool isCodePageText(const QByteArray& bytes) {
    // Uses a converter of its own, so a check that stops halfway leaves no state behind in the
    // cached ones.
    Converter converter("UCS-4LE", currentCodePage().constData());
    return converter.valid() && converter.convertsWhole(bytes);
}

int byteLength(const QString& text) {
    // In GBK "A中" counts 3, one byte and two; a character replaced by "?" counts 1.
    return int(fromUnicode(text).size());
}

} // namespace AnsiCodec
