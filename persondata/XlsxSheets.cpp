#include "persondata/XlsxSheets.h"

#include "persondata/SheetBuilder.h"
#include "persondata/StreamedXml.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <zip.h>

namespace {

// Reads a member's pieces as it inflates, closing it at the end; a member that holds more or
// less than it declares, or fails its check, is refused.
class MemberReader {
public:
    MemberReader(zip_file_t* file, qint64 size)
        : file_(file), size_(size), buffer_(1 << 16, Qt::Uninitialized) {}
    ~MemberReader() { zip_fclose(file_); }
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;

    // The next piece; empty at the end of a whole member.
    QByteArrayView next() {
        // At most one byte more than declared, which tells a member that holds more than it says.
        const qint64 room = std::min<qint64>(buffer_.size(), size_ + 1 - read_);
        const zip_int64_t read = zip_fread(file_, buffer_.data(), zip_uint64_t(room));
        if (read < 0 || read_ + read > size_ || (read == 0 && read_ != size_))
            throw WorkbookError::partDamaged();
        read_ += read;
        return QByteArrayView(buffer_.constData(), qsizetype(read));
    }
    // Reads to the end, so that damage to the member is told before what its content would say.
    void readToEnd() {
        while (!next().isEmpty()) {
        }
    }

private:
    zip_file_t* file_;
    qint64 size_;
    qint64 read_ = 0;
    QByteArray buffer_;
};

class ZipArchive {
public:
    explicit ZipArchive(const QString& path) {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_)
            throw WorkbookError::notArchive();
    }
    ~ZipArchive() { zip_discard(archive_); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& name) const {
        return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
    }
    // The whole member, inflated and held within the budget; empty when missing and not required.
    QByteArray member(const QString& name, bool required = true) const {
        const std::unique_ptr<MemberReader> reader = open(name, required, true);
        QByteArray bytes;
        if (reader) {
            for (QByteArrayView piece; !(piece = reader->next()).isEmpty();)
                bytes += piece;
        }
        return bytes;
    }

    // Hands the member to `consume` piece by piece as it inflates, the last piece
    // marked; refused as member() refuses it, and nothing when missing and not
    // required. When `consume` throws, the rest of the member is still read, so
    // that damage to the member is told before what its content would say.
    void stream(const QString& name, bool required,
                const std::function<void(QByteArrayView piece, bool last)>& consume) const {
        const std::unique_ptr<MemberReader> reader = open(name, required);
        if (!reader)
            return;
        for (bool last = false; !last;) {
            const QByteArrayView piece = reader->next();
            last = piece.isEmpty();
            try {
                consume(piece, last);
            } catch (const WorkbookError&) {
                reader->readToEnd();
                throw;
            }
        }
    }

    // The member opened for reading; null when missing and not required. A member that would
    // inflate too far beyond its compressed size is refused; one that is `held` whole counts
    // against the budget of the workbook.
    std::unique_ptr<MemberReader> open(const QString& name, bool required, bool held = false) const {
        const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), 0);
        zip_stat_t stat;
        if (index < 0 || zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) != (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) {
            if (required)
                throw WorkbookError::partMissing();
            return nullptr;
        }
        if (stat.size > zip_uint64_t(WorkbookLimits::InflationFloor) &&
            stat.size / zip_uint64_t(WorkbookLimits::MaxInflation) >= stat.comp_size)
            throw WorkbookError::partInflatesTooFar();
        if (held)
            hold(qint64(stat.size));
        zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
        if (!file)
            throw WorkbookError::partUnreadable();
        return std::make_unique<MemberReader>(file, qint64(stat.size));
    }

    // Counts bytes kept in memory against the budget of the workbook.
    void hold(qint64 bytes) const {
        if (!tryHold(bytes))
            throw WorkbookError::workbookTooLarge();
    }
    // Counts the bytes against the budget when they fit in what is left of it; false when not.
    bool tryHold(qint64 bytes) const {
        if (bytes > WorkbookLimits::MaxWorkbookBytes - held_)
            return false;
        held_ += bytes;
        return true;
    }
    // Gives back bytes held that are no longer kept.
    void release(qint64 bytes) const { held_ -= bytes; }

private:
    zip_t* archive_ = nullptr;
    mutable qint64 held_ = 0;
};

// An optional part that is there must be whole: a damaged one would leave cells empty.
void throwWhenDamaged(const QXmlStreamReader& xml, const QByteArray& bytes) {
    if (!bytes.isEmpty() && xml.hasError())
        throw WorkbookError::partDamaged();
}

QByteArrayView viewOf(std::string_view bytes) {
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

// Appends UTF-8 as QString::fromUtf8() reads it and toUtf8() writes it again: malformed
// sequences become replacement characters, a leading byte order mark is dropped.
void appendValidUtf8(std::string& out, QByteArrayView utf8) {
    if (utf8.isValidUtf8() && !utf8.startsWith("\xEF\xBB\xBF")) {
        out.append(utf8.data(), size_t(utf8.size()));
    } else {
        const QByteArray valid = QString::fromUtf8(utf8).toUtf8();
        out.append(valid.constData(), size_t(valid.size()));
    }
}

void appendText(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

// Refuses a cell's text, as UTF-8, that holds more characters than a cell can.
void checkCellLength(QByteArrayView utf8) {
    // A character of UTF-16 takes at most three bytes of UTF-8.
    if (utf8.size() > WorkbookLimits::MaxCellCharacters &&
        (utf8.size() > 3 * WorkbookLimits::MaxCellCharacters ||
         QString::fromUtf8(utf8).size() > WorkbookLimits::MaxCellCharacters))
        throw WorkbookError::cellTooLong();
}

// Appends text of a cell as it streams by, refusing it once it is longer than a cell can hold.
void appendCellText(std::string& text, std::string_view more) {
    if (more.size() > size_t(3 * WorkbookLimits::MaxCellCharacters) - text.size())
        throw WorkbookError::cellTooLong();
    text.append(more);
}

// The text of a rich text element (a shared or an inline string) gathered from its
// parts as they stream by: its runs' texts joined, phonetic hints left out.
class RichText {
public:
    // Starts on the element's own start tag.
    void begin() {
        text_.clear(); // keeps its room for the next text
        depth_ = 1;
        runDepth_ = 0;
        hintDepth_ = 0;
    }
    void start(std::string_view name) {
        if (hintDepth_ > 0)
            ++hintDepth_;
        else if (runDepth_ > 0)
            ++runDepth_; // all text inside a run counts
        else if (name == "rPh")
            hintDepth_ = 1;
        else if (name == "t")
            runDepth_ = 1;
        else
            ++depth_;
    }
    // True at the element's own end tag.
    bool end() {
        if (hintDepth_ > 0)
            --hintDepth_;
        else if (runDepth_ > 0)
            --runDepth_;
        else
            return --depth_ == 0;
        return false;
    }
    void append(std::string_view text) {
        if (runDepth_ > 0 && hintDepth_ == 0)
            appendCellText(text_, text);
    }
    // The text as UTF-8, refused when longer than a cell can hold.
    const std::string& utf8() const {
        checkCellLength(viewOf(text_));
        return text_;
    }

private:
    std::string text_;
    int depth_ = 0;
    int runDepth_ = 0;
    int hintDepth_ = 0;
};

// The shared strings part: hands over the text of each "si" element, in order.
class SharedStrings : public StreamedXml::Handler {
public:
    explicit SharedStrings(std::function<void(std::string_view utf8)> take) : take_(std::move(take)) {}
    void start(std::string_view name, StreamedXml::Attributes) override {
        if (inString_)
            string_.start(name);
        else if (name == "si") {
            string_.begin();
            inString_ = true;
        }
    }
    void end() override {
        if (inString_ && string_.end()) {
            take_(string_.utf8());
            inString_ = false;
        }
    }
    void text(std::string_view text) override {
        if (inString_)
            string_.append(text);
    }

private:
    std::function<void(std::string_view utf8)> take_;
    RichText string_;
    bool inString_ = false;
};

const QString SharedStringsPart = QStringLiteral("xl/sharedStrings.xml");

// Which shared strings there are and which of them hold text, learnt by reading the part
// through without keeping the texts: a bit for each, held within the budget.
class StringIndex {
public:
    qsizetype size() const { return qsizetype(filled_.size()); }
    bool contains(qsizetype index) const { return index >= 0 && index < size(); }
    bool holdsText(qsizetype index) const { return contains(index) && filled_[size_t(index)]; }

    // Reads the part through; a missing or empty part holds none.
    static StringIndex read(const ZipArchive& zip) {
        StringIndex index;
        SharedStrings shared([&](std::string_view utf8) {
            if (index.filled_.size() % 8 == 0)
                zip.hold(1);
            index.filled_.push_back(!utf8.empty());
        });
        StreamedXml xml(shared);
        bool empty = true;
        zip.stream(SharedStringsPart, false, [&](QByteArrayView piece, bool last) {
            empty = empty && piece.isEmpty();
            if (!xml.parse(piece, last) && !empty)
                throw WorkbookError::partDamaged();
        });
        return index;
    }

private:
    std::vector<bool> filled_;
};

// The UTF-8 texts of some of the shared strings, each with its index, in the order of their indexes.
class StringStore {
public:
    qsizetype bytes() const { return qsizetype(text_.size() + sizeof(Entry) * entries_.size()); }
    // What keeping a text takes.
    static qsizetype bytesOf(QByteArrayView utf8) { return utf8.size() + qsizetype(sizeof(Entry)); }
    void append(qsizetype index, QByteArrayView utf8) {
        text_.append(utf8.data(), size_t(utf8.size()));
        entries_.push_back({quint32(index), quint32(text_.size())});
    }
    // The text of the string of that index; none when it is not kept. Strings are mostly asked
    // for in order: the one after the string found last is tried first.
    std::optional<QByteArrayView> find(qsizetype index) {
        auto at = entries_.begin() + qsizetype(std::min(hint_, entries_.size()));
        if (at == entries_.end() || at->index != index)
            at = std::lower_bound(entries_.begin(), entries_.end(), index,
                                  [](const Entry& entry, qsizetype i) { return entry.index < i; });
        if (at == entries_.end() || at->index != index)
            return std::nullopt;
        hint_ = size_t(at - entries_.begin()) + 1;
        const qsizetype start = at == entries_.begin() ? 0 : std::prev(at)->end;
        return viewOf(std::string_view(text_).substr(size_t(start), size_t(at->end - start)));
    }
    // Keeps only the strings `keep` says to keep, in the room they take now.
    template <class Keep> void keepOnly(Keep&& keep) {
        qsizetype start = 0, kept = 0;
        size_t entries = 0;
        for (const Entry& entry : entries_) {
            if (keep(entry.index)) {
                std::memmove(text_.data() + kept, text_.data() + start, size_t(entry.end - start));
                kept += entry.end - start;
                entries_[entries++] = {entry.index, quint32(kept)};
            }
            start = entry.end;
        }
        text_.resize(size_t(kept));
        entries_.resize(entries);
        hint_ = 0;
    }

private:
    // Both fit: the strings are fewer than the budget has bits, and what is kept fits in it.
    struct Entry {
        quint32 index;
        quint32 end; // where its text ends in text_
    };
    std::string text_;
    std::vector<Entry> entries_;
    size_t hint_ = 0; // where the string asked for next likely is
};

// How often a sheet asks for each shared string, counted by a survey of it, up to Many.
class StringUses {
public:
    static constexpr quint8 Many = 255;

    // Counts a use of the string of that index, one of `count` strings.
    void count(qsizetype index, qsizetype count) {
        if (uses_.empty())
            uses_.resize(size_t(count));
        quint8& uses = uses_[size_t(index)];
        if (uses < Many)
            ++uses;
    }
    qsizetype bytes() const { return qsizetype(uses_.size()); }
    bool left(qsizetype index) const { return index < qsizetype(uses_.size()) && uses_[size_t(index)] > 0; }
    // Counts a use off; true when it was the last.
    bool useUp(qsizetype index) {
        quint8& uses = uses_[size_t(index)];
        if (uses == 0 || uses == Many)
            return false;
        return --uses == 0;
    }

private:
    std::vector<quint8> uses_;
};

// The shared strings a sheet asks for, read as the part inflates: each is kept from when the part
// gives it until its last use as the survey of the sheet counted them, or, without counts, to
// the end. What is kept counts against the budget of the workbook.
class StringStream {
public:
    StringStream(const ZipArchive& zip, const StringIndex& index, std::optional<StringUses> uses)
        : zip_(zip), index_(index), uses_(std::move(uses)), member_(zip.open(SharedStringsPart, false)),
          shared_([this](std::string_view utf8) { take(utf8); }), xml_(shared_) {
        if (uses_)
            hold(uses_->bytes());
    }
    ~StringStream() { zip_.release(held_); }
    StringStream(const StringStream&) = delete;
    StringStream& operator=(const StringStream&) = delete;

    // Appends the text of the string of that index, as QString::fromUtf8() reads it, to `out`;
    // nothing when there is none.
    void appendText(qsizetype index, std::string& out) {
        if (!index_.holdsText(index))
            return;
        while (given_ <= index && readPiece()) {
        }
        const std::optional<QByteArrayView> utf8 = kept_.find(index);
        if (!utf8)
            return; // the part changed since it was surveyed
        appendValidUtf8(out, *utf8);
        if (uses_ && uses_->useUp(index)) {
            usedUp_ += StringStore::bytesOf(*utf8);
            if (usedUp_ > CompactionBytes && 2 * usedUp_ > kept_.bytes())
                dropUsedUp();
        }
    }

private:
    static constexpr qsizetype CompactionBytes = qsizetype(1) << 20;

    // Parses the next piece of the part; false at its end.
    bool readPiece() {
        if (!member_ || atEnd_)
            return false;
        const QByteArrayView piece = member_->next();
        atEnd_ = piece.isEmpty();
        empty_ = empty_ && atEnd_;
        if (!xml_.parse(piece, atEnd_) && !empty_)
            throw WorkbookError::partDamaged();
        return !atEnd_;
    }
    void take(std::string_view utf8) {
        const qsizetype index = given_++;
        if (utf8.empty() || (uses_ && !uses_->left(index)))
            return;
        const qsizetype before = kept_.bytes();
        kept_.append(index, viewOf(utf8));
        hold(kept_.bytes() - before);
    }
    void dropUsedUp() {
        const qsizetype before = kept_.bytes();
        kept_.keepOnly([this](qsizetype index) { return uses_->left(index); });
        usedUp_ = 0;
        hold(kept_.bytes() - before);
    }
    void hold(qsizetype bytes) {
        if (bytes > 0)
            zip_.hold(bytes);
        else
            zip_.release(-bytes);
        held_ += bytes;
    }

    const ZipArchive& zip_;
    const StringIndex& index_;
    std::optional<StringUses> uses_;
    std::unique_ptr<MemberReader> member_;
    SharedStrings shared_;
    StreamedXml xml_;
    StringStore kept_;
    qsizetype given_ = 0;  // the strings the part gave so far
    qsizetype usedUp_ = 0; // the bytes of kept strings whose uses are all used up
    qsizetype held_ = 0;
    bool atEnd_ = false;
    bool empty_ = true;
};

// A number format shows a date or a time when it holds a date or time code outside quotes and brackets.
bool isDateFormat(const QString& code) {
    static const QRegularExpression literal(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    const QString codes = QString(code).remove(literal).toLower();
    if (codes.contains(QLatin1String("general")))
        return false;
    static const QRegularExpression dateCode(QStringLiteral("[ymdhs]"));
    return codes.contains(dateCode);
}

QList<bool> dateStyles(const QByteArray& bytes) {
    QHash<int, bool> customFormats;
    QList<bool> styles;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 isDateFormat(attributes.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int format = attributes.value(QLatin1String("numFmtId")).toInt();
            const bool builtInDate = (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
            styles.append(customFormats.value(format, builtInDate));
        }
    }
    throwWhenDamaged(xml, bytes);
    return styles;
}

// Numbers of a cell position are counted up to this bound, far beyond Excel's limits.
constexpr qint64 PositionBound = qint64(1) << 40;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A row number from 1 as a row from 0; -1 when it is missing or malformed.
qint64 rowPosition(std::string_view digits) {
    if (digits.empty())
        return -1;
    qint64 number = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return -1;
        number = std::min(number * 10 + (c - '0'), PositionBound);
    }
    return number - 1;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A column letter's place in the alphabet, from 1, whatever its case.
int letterNumber(char letter) {
    return (letter >= 'a' ? letter - 'a' : letter - 'A') + 1;
}

// The row and column (from 0) of a reference like "AB12"; -1 when it is missing or malformed.
std::pair<qint64, qint64> cellPosition(std::string_view reference) {
    qint64 column = 0;
    size_t i = 0;
    for (; i < reference.size() && isAsciiLetter(reference[i]); ++i)
        column = std::min(column * 26 + letterNumber(reference[i]), PositionBound);
    const qint64 row = rowPosition(reference.substr(i));
    if (i == 0 || row < 0)
        return {-1, -1};
    return {row, column - 1};
}

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A number written in an attribute, read as QString::toInt() reads it; plain digits need no QString.
int attributeNumber(std::string_view text) {
    if (text.empty())
        return 0;
    if (text.size() < 10) {
        int number = 0;
        for (const char c : text) {
            if (!isDigit(c))
                return textOf(text).toInt();
            number = number * 10 + (c - '0');
        }
        return number;
    }
    return textOf(text).toInt();
}

// The kinds of cell told by a cell's type attribute; Other holds a number, or the type is unknown.
enum class CellKind { Other, Shared, InlineString, FormulaString, Boolean, Error };

CellKind cellKind(std::string_view type) {
    static const std::pair<std::string_view, CellKind> kinds[] = {{"s", CellKind::Shared},
                                                                  {"inlineStr", CellKind::InlineString},
                                                                  {"str", CellKind::FormulaString},
                                                                  {"b", CellKind::Boolean},
                                                                  {"e", CellKind::Error}};
    for (const auto& [name, kind] : kinds) {
        if (type == name)
            return kind;
    }
    return CellKind::Other;
}

struct XlsxCell {
    CellKind kind = CellKind::Other;
    int shared = -1; // the index of the shared string a cell of that kind shows; -1 when none
    int style = 0;
    std::string value; // UTF-8
    std::string inlineText;
};

// The index of the shared string a cell of that kind shows, from its value; -1 for another kind.
int sharedIndex(CellKind kind, const std::string& value) {
    if (kind != CellKind::Shared)
        return -1;
    return std::max(attributeNumber(value), -1);
}

// The text the cell shows, as UTF-8 in `out`.
void xlsxCellText(const XlsxCell& cell, StringStream& strings, const QList<bool>& dates, std::string& out) {
    out.clear();
    if (cell.kind == CellKind::Shared)
        return strings.appendText(cell.shared, out);
    if (cell.kind == CellKind::InlineString)
        return appendValidUtf8(out, viewOf(cell.inlineText));
    if (cell.kind == CellKind::FormulaString)
        return appendValidUtf8(out, viewOf(cell.value));
    if (cell.kind == CellKind::Boolean)
        return appendText(out,
                          viewOf(cell.value).trimmed() == "1" ? QStringLiteral("真") : QStringLiteral("假"));
    if (cell.kind == CellKind::Error || cell.value.empty())
        return;
    const QString value = QString::fromUtf8(viewOf(cell.value));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return appendText(out, value);
    if (cell.style >= 0 && cell.style < dates.size() && dates[cell.style])
        return appendText(out, WorkbookText::serialDate(number));
    appendText(out, WorkbookText::generalNumber(number));
}

// Whether the cell shows any text, told without making it.
bool holdsText(const XlsxCell& cell, const StringIndex& strings) {
    if (cell.kind == CellKind::Shared)
        return strings.holdsText(cell.shared);
    if (cell.kind == CellKind::InlineString)
        return !cell.inlineText.empty();
    if (cell.kind == CellKind::Boolean)
        return true;
    return cell.kind != CellKind::Error && !cell.value.empty();
}

// Takes the cells of a sheet part as they are read, each at its row and column from 0.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void take(qint64 row, qint64 column, const XlsxCell& cell) = 0;
};

// A worksheet part: its cells, each at the position its reference names, else after
// the previous cell of its row ("row" elements number the rows the same way). A cell
// beyond Excel's limits refuses the sheet.
class SheetCells : public StreamedXml::Handler {
public:
    explicit SheetCells(CellSink& sink) : sink_(sink) {}

    void start(std::string_view name, StreamedXml::Attributes attributes) override {
        switch (in_) {
        case In::Sheet:
            if (name == "row") {
                const qint64 number = rowPosition(StreamedXml::attribute(attributes, "r"));
                row_ = number >= 0 ? number : row_ + 1;
                column_ = -1;
            } else if (name == "c") {
                startCell(attributes);
            }
            break;
        case In::Cell:
            if (name == "v") {
                cell_.value.clear(); // keeps its room for the next value
                in_ = In::Value;
            } else if (name == "is") {
                inlineText_.begin();
                in_ = In::InlineText;
            } else {
                skipDepth_ = 1;
                in_ = In::Skipped;
            }
            break;
        case In::Value: // a value holds text only
            failed();
        case In::InlineText:
            inlineText_.start(name);
            break;
        case In::Skipped:
            ++skipDepth_;
            break;
        }
    }
    void end() override {
        switch (in_) {
        case In::Sheet:
            break;
        case In::Cell:
            finishCell();
            in_ = In::Sheet;
            break;
        case In::Value:
            checkCellLength(viewOf(cell_.value));
            in_ = In::Cell;
            break;
        case In::InlineText:
            if (inlineText_.end()) {
                cell_.inlineText = inlineText_.utf8();
                in_ = In::Cell;
            }
            break;
        case In::Skipped:
            if (--skipDepth_ == 0)
                in_ = In::Cell;
            break;
        }
    }
    void text(std::string_view text) override {
        if (in_ == In::Value)
            appendCellText(cell_.value, text);
        else if (in_ == In::InlineText)
            inlineText_.append(text);
    }

    // The part is not well-formed: a cell it was reading still takes its place first.
    [[noreturn]] void failed() {
        if (in_ != In::Sheet)
            finishCell();
        throw WorkbookError::sheetDamaged();
    }

private:
    enum class In { Sheet, Cell, Value, InlineText, Skipped };

    void startCell(StreamedXml::Attributes attributes) {
        std::string_view reference, type, style;
        // Read backwards, so that the first of attributes of one name counts, as attribute() tells it.
        for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute) {
            if (attribute->name.size() != 1)
                continue;
            switch (attribute->name.front()) {
            case 'r':
                reference = attribute->value;
                break;
            case 't':
                type = attribute->value;
                break;
            case 's':
                style = attribute->value;
                break;
            }
        }
        const auto [cellRow, cellColumn] = cellPosition(reference);
        column_ = cellColumn >= 0 ? cellColumn : column_ + 1;
        cellRow_ = cellRow >= 0 ? cellRow : row_;
        cell_.kind = cellKind(type);
        cell_.style = attributeNumber(style);
        cell_.value.clear();
        cell_.inlineText.clear();
        in_ = In::Cell;
    }
    void finishCell() {
        if (cellRow_ >= WorkbookLimits::MaxRows || column_ >= WorkbookLimits::MaxColumns)
            throw WorkbookError::cellBeyondLimits();
        cell_.shared = sharedIndex(cell_.kind, cell_.value);
        sink_.take(cellRow_, column_, cell_);
    }

    CellSink& sink_;
    In in_ = In::Sheet;
    qint64 row_ = -1;
    qint64 column_ = -1;
    qint64 cellRow_ = -1;
    XlsxCell cell_;
    RichText inlineText_;
    int skipDepth_ = 0;
};

// Reads a sheet part through, handing its cells to the sink.
void readSheetPart(const ZipArchive& zip, const QString& part, CellSink& sink) {
    SheetCells cells(sink);
    StreamedXml xml(cells);
    zip.stream(part, true, [&](QByteArrayView piece, bool last) {
        if (!xml.parse(piece, last))
            cells.failed();
    });
}

// A sheet read whole, its texts held within the budget of the workbook.
class SheetHolding : public CellSink {
public:
    SheetHolding(const QString& name, const ZipArchive& zip, const StringIndex& strings,
                 const QList<bool>& dates)
        : sheet_(name), zip_(zip), strings_(zip, strings, std::nullopt), dates_(dates) {}
    void take(qint64 row, qint64 column, const XlsxCell& cell) override {
        xlsxCellText(cell, strings_, dates_, utf8_);
        const QString text = Utf8Row::textOf(utf8_);
        if (!text.isEmpty())
            zip_.hold(qint64(sizeof(Worksheet::Cell)) + text.size() * qint64(sizeof(QChar)));
        sheet_.set(row, column, text);
    }
    Worksheet finish() { return sheet_.finish(); }

private:
    SheetBuilder sheet_;
    const ZipArchive& zip_;
    StringStream strings_;
    const QList<bool>& dates_;
    std::string utf8_;
};

// Gathers the cells that show text into rows, in order: a row is whole once a cell of a later
// row comes, or the sheet ends.
class RowGathering {
public:
    void add(qint64 row, qint64 column, std::string_view utf8) {
        if (utf8.empty())
            return;
        if (row != row_ && !rowCells_.isEmpty()) {
            ready_.emplace_back(int(row_), std::move(rowCells_));
            rowCells_ = std::move(spare_); // keeps the room of a row taken before
            rowCells_.clear();
        }
        row_ = row;
        rowCells_.append(int(column), utf8);
    }
    void finish() {
        if (!rowCells_.isEmpty())
            ready_.emplace_back(int(row_), std::move(rowCells_));
        rowCells_ = {};
    }
    bool hasRow() const { return !ready_.empty(); }
    // The next whole row; false when none is.
    bool take(int& row, Utf8Row& cells) {
        if (ready_.empty())
            return false;
        row = ready_.front().first;
        std::swap(cells, ready_.front().second);
        spare_ = std::move(ready_.front().second);
        ready_.pop_front();
        return true;
    }

private:
    qint64 row_ = -1;
    Utf8Row rowCells_;
    Utf8Row spare_;
    std::deque<std::pair<int, Utf8Row>> ready_;
};

// The used rows of a sheet whose cells come in order, gathered as they are read.
class GatheredRows : public UsedRows {
public:
    bool next(int& row, QList<Worksheet::Cell>& cells) override {
        if (!nextUtf8(row, utf8_))
            return false;
        cells = utf8_.cells();
        return true;
    }
    bool nextUtf8(int& row, Utf8Row& cells) override {
        while (!rows_.hasRow() && readOn()) {
        }
        return rows_.take(row, cells);
    }

protected:
    // Reads on, adding cells to the rows; false once there is nothing more to read.
    virtual bool readOn() = 0;
    // Adds the cell's text to the rows.
    void add(qint64 row, qint64 column, const XlsxCell& cell, StringStream& strings,
             const QList<bool>& dates) {
        xlsxCellText(cell, strings, dates, text_);
        rows_.add(row, column, text_);
    }

    RowGathering rows_;

private:
    std::string text_;
    Utf8Row utf8_;
};

// The used rows of a sheet whose cells come in order, read as its part inflates.
class StreamedRows : public GatheredRows, CellSink {
public:
    StreamedRows(const ZipArchive& zip, const QString& part, const StringIndex& strings,
                 const StringUses& uses, const QList<bool>& dates)
        : member_(zip.open(part, true)), cells_(*this), xml_(cells_), strings_(zip, strings, uses),
          dates_(dates) {}

private:
    bool readOn() override {
        if (atEnd_)
            return false;
        const QByteArrayView piece = member_->next();
        atEnd_ = piece.isEmpty();
        try {
            if (!xml_.parse(piece, atEnd_))
                cells_.failed();
        } catch (const WorkbookError&) {
            if (!atEnd_)
                member_->readToEnd();
            throw;
        }
        if (atEnd_)
            rows_.finish();
        return true;
    }
    void take(qint64 row, qint64 column, const XlsxCell& cell) override {
        if (row >= 0 && column >= 0)
            add(row, column, cell, strings_, dates_);
    }

    std::unique_ptr<MemberReader> member_;
    SheetCells cells_;
    StreamedXml xml_;
    StringStream strings_;
    const QList<bool>& dates_;
    bool atEnd_ = false;
};

// The cells of a sheet that show text, in order, logged compactly as its survey reads them so
// that its rows can be read again without parsing the part. Each cell is a tag byte (its kind
// and two marks), then what the marks do not tell: its row (from the row before) and column,
// unless it is next to the cell before; the index of its shared string, unless that follows the
// string before; for a cell of another kind, its style and value.
class CellLog {
public:
    qsizetype bytes() const { return qsizetype(log_.size()); }
    void clear() { *this = CellLog(); }
    void add(qint64 row, qint64 column, const XlsxCell& cell) {
        const int shared = cell.shared;
        const bool nextCell = row == row_ && column == column_ + 1;
        const bool nextString = shared >= 0 && shared == shared_ + 1;
        log_ += char(int(cell.kind) | (nextCell ? NextCell : 0) | (nextString ? NextString : 0));
        if (!nextCell) {
            appendNumber(quint64(row - row_));
            appendNumber(quint64(column));
        }
        if (shared >= 0) {
            if (!nextString)
                appendNumber(quint64(shared));
            shared_ = shared;
        } else {
            const std::string& value = cell.kind == CellKind::InlineString ? cell.inlineText : cell.value;
            appendNumber(quint32(cell.style));
            appendNumber(quint64(value.size()));
            log_ += value;
        }
        row_ = row;
        column_ = column;
    }

    // Reads the cells back in the order they were logged.
    class Reader {
    public:
        explicit Reader(const CellLog& log) : log_(log.log_) {}
        bool atEnd() const { return at_ >= log_.size(); }
        // The next cell.
        void next(qint64& row, qint64& column, XlsxCell& cell) {
            const int tag = quint8(log_[at_++]);
            cell.kind = CellKind(tag & KindBits);
            if (tag & NextCell) {
                ++column_;
            } else {
                row_ += qint64(number());
                column_ = qint64(number());
            }
            row = row_;
            column = column_;
            if (cell.kind == CellKind::Shared) {
                shared_ = tag & NextString ? shared_ + 1 : int(number());
                cell.shared = shared_;
                return;
            }
            cell.shared = -1;
            cell.style = int(quint32(number()));
            const size_t size = size_t(number());
            std::string& value = cell.kind == CellKind::InlineString ? cell.inlineText : cell.value;
            value.assign(log_, at_, size);
            at_ += size;
        }

    private:
        quint64 number() {
            quint64 value = 0;
            for (int shift = 0;; shift += 7) {
                const quint8 byte = quint8(log_[at_++]);
                value |= quint64(byte & 0x7F) << shift;
                if (!(byte & 0x80))
                    return value;
            }
        }

        const std::string& log_;
        size_t at_ = 0;
        qint64 row_ = 0;
        qint64 column_ = -1;
        int shared_ = -1;
    };

private:
    static constexpr int KindBits = 0x07, NextCell = 0x08, NextString = 0x10;

    void appendNumber(quint64 value) {
        for (; value >= 0x80; value >>= 7)
            log_ += char(0x80 | (value & 0x7F));
        log_ += char(value);
    }

    std::string log_;
    qint64 row_ = 0;
    qint64 column_ = -1;
    int shared_ = -1;
};

// What a reading of a sheet through finds: its used range, blank cells included, whether its
// cells that show text come in order (by row, then by column, each once), so that its rows can
// be read as they stream, how often it shows each shared string, and, while they come in order
// and the log fits in its share of the budget, the log of those cells.
struct SheetSurvey : public CellSink {
    SheetSurvey(const ZipArchive& zip, const StringIndex& strings) : zip(zip), strings(strings) {}
    void take(qint64 row, qint64 column, const XlsxCell& cell) override {
        if (row < 0 || column < 0)
            return;
        range.add(int(row), int(column)); // a cell without text too
        if (!holdsText(cell, strings))
            return;
        if (const int index = cell.shared; index >= 0) {
            if (uses.bytes() == 0)
                zip.hold(strings.size());
            uses.count(index, strings.size());
        }
        inOrder = inOrder && (row > lastRow || (row == lastRow && column > lastColumn));
        if (inOrder)
            log(row, column, cell);
        else
            dropLog();
        lastRow = row;
        lastColumn = column;
    }

    const ZipArchive& zip;
    const StringIndex& strings;
    StringUses uses;
    SheetRange range;
    bool inOrder = true;
    qint64 lastRow = -1;
    qint64 lastColumn = -1;
    CellLog cells;
    bool logged = true; // the log holds every cell that shows text

private:
    static constexpr qint64 LogStep = qint64(1) << 20;
    static constexpr qint64 MaxLogBytes = WorkbookLimits::MaxWorkbookBytes / 8;

    void log(qint64 row, qint64 column, const XlsxCell& cell) {
        if (!logged)
            return;
        cells.add(row, column, cell);
        while (cells.bytes() > logHeld) {
            if (logHeld >= MaxLogBytes || !zip.tryHold(LogStep))
                return dropLog();
            logHeld += LogStep;
        }
    }
    void dropLog() {
        cells.clear();
        zip.release(logHeld);
        logHeld = 0;
        logged = false;
    }

    qint64 logHeld = 0;
};

// The used rows of a sheet whose cells its survey logged, read back from the log.
class LoggedRows : public GatheredRows {
public:
    LoggedRows(const ZipArchive& zip, const CellLog& log, const StringIndex& strings, const StringUses& uses,
               const QList<bool>& dates)
        : log_(log), strings_(zip, strings, uses), dates_(dates) {}

private:
    bool readOn() override {
        if (log_.atEnd())
            return false;
        qint64 row = 0, column = 0;
        log_.next(row, column, cell_);
        add(row, column, cell_, strings_, dates_);
        if (log_.atEnd())
            rows_.finish();
        return true;
    }

    CellLog::Reader log_;
    StringStream strings_;
    const QList<bool>& dates_;
    XlsxCell cell_;
};

// Reads the sheet names and their parts into `parts`, in workbook order; returns the workbook part.
QByteArray xlsxSheetParts(const ZipArchive& zip, QList<std::pair<QString, QString>>& parts) {
    QHash<QString, QString> targets;
    QXmlStreamReader relations(zip.member(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relations.atEnd()) {
        if (relations.readNext() == QXmlStreamReader::StartElement &&
            relations.name() == QLatin1String("Relationship")) {
            const auto attributes = relations.attributes();
            QString target = attributes.value(QLatin1String("Target")).toString();
            target = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
        }
    }
    const QByteArray workbookXml = zip.member(QStringLiteral("xl/workbook.xml"));
    QXmlStreamReader workbook(workbookXml);
    while (!workbook.atEnd()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("sheet")) {
            const auto attributes = workbook.attributes();
            QString id;
            for (const QXmlStreamAttribute& attribute : attributes) {
                if (attribute.name() == QLatin1String("id"))
                    id = attribute.value().toString();
            }
            parts.append({attributes.value(QLatin1String("name")).toString(), targets.value(id)});
        }
    }
    return workbookXml;
}

// The workbook view's active tab in the workbook part; 0 when it names none.
int xlsxActiveTab(const QByteArray& workbookXml) {
    QXmlStreamReader xml(workbookXml);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("workbookView"))
            return xml.attributes().value(QLatin1String("activeTab")).toInt();
    }
    return 0;
}

} // namespace

struct XlsxSheets::Contents {
    explicit Contents(const QString& path)
        : zip(path), strings(StringIndex::read(zip)),
          dates(dateStyles(zip.member(QStringLiteral("xl/styles.xml"), false))) {
        activeTab = xlsxActiveTab(xlsxSheetParts(zip, parts));
    }

    const QString& part(int index) const { return parts.at(index).second; }
    // The survey of a sheet, made once.
    const SheetSurvey& survey(int index) const {
        auto found = surveys.find(index);
        if (found == surveys.end()) {
            SheetSurvey survey(zip, strings);
            readSheetPart(zip, part(index), survey);
            found = surveys.emplace(index, std::move(survey)).first;
        }
        return found->second;
    }

    ZipArchive zip;
    StringIndex strings;
    QList<bool> dates;
    QList<std::pair<QString, QString>> parts;
    int activeTab = 0;
    mutable std::map<int, SheetSurvey> surveys;
};

XlsxSheets::XlsxSheets(const QString& path) : contents_(std::make_unique<Contents>(path)) {}

XlsxSheets::~XlsxSheets() = default;

const QList<std::pair<QString, QString>>& XlsxSheets::parts() const {
    return contents_->parts;
}

int XlsxSheets::activeTab() const {
    return contents_->activeTab;
}

Worksheet XlsxSheets::read(int index, const QString& name) const {
    const Contents& c = *contents_;
    SheetHolding sheet(name, c.zip, c.strings, c.dates);
    readSheetPart(c.zip, c.part(index), sheet);
    return sheet.finish();
}

SheetRange XlsxSheets::range(int index) const {
    return contents_->survey(index).range;
}

std::unique_ptr<UsedRows> XlsxSheets::usedRows(int index) const {
    const Contents& c = *contents_;
    const SheetSurvey& surveyed = c.survey(index);
    if (!surveyed.inOrder)
        return std::make_unique<HeldRows>(read(index, {}));
    if (surveyed.logged)
        return std::make_unique<LoggedRows>(c.zip, surveyed.cells, c.strings, surveyed.uses, c.dates);
    return std::make_unique<StreamedRows>(c.zip, c.part(index), c.strings, surveyed.uses, c.dates);
}
