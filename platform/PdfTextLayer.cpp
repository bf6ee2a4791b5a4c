#include "platform/PdfTextLayer.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>

namespace PdfTextLayer {

namespace {

// ------------------------------------------------------------- faces

// The glyph of each code point of the list in the face (0 where it has none).
QList<quint32> glyphsOf(const QRawFont& face, const QList<char32_t>& codePoints) {
    const QString text = QString::fromUcs4(codePoints.constData(), codePoints.size());
    QList<quint32> glyphs(text.size());
    int count = int(glyphs.size());
    if (!face.glyphIndexesForChars(text.constData(), int(text.size()), glyphs.data(), &count) ||
        count != codePoints.size())
        return QList<quint32>(codePoints.size(), 0);
    glyphs.resize(count);
    return glyphs;
}

QList<char32_t> codePointsFrom(char32_t first, char32_t last) {
    QList<char32_t> list;
    list.reserve(last - first + 1);
    for (char32_t c = first; c <= last; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            list << c;
    return list;
}

// The face's PostScript name (name table, name 6), as PDF files name the fonts they embed.
QByteArray postscriptNameOf(const QRawFont& face) {
    const QByteArray table = face.fontTable("name");
    const auto word = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
    };
    const int count = word(2);
    const int strings = word(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (word(record + 6) != 6)
            continue;
        const qsizetype at = strings + word(record + 10);
        const int length = word(record + 8);
        if (at + length > table.size())
            continue;
        const QByteArray bytes = table.mid(at, length);
        if (word(record) != 3) // Macintosh: one byte a character
            return bytes;
        QString name;
        for (qsizetype c = 0; c + 1 < bytes.size(); c += 2)
            name += QChar(qFromBigEndian<quint16>(bytes.constData() + c));
        return name.toLatin1();
    }
    return {};
}

// "Noto Sans CJK SC" for "NotoSansCJKsc-Regular": a family whose name without spaces
// begins the PostScript name.
bool familyMayBe(const QString& family, const QByteArray& postscriptName) {
    const QString squeezed = QString(family).remove(' ');
    return !squeezed.isEmpty() &&
           QString::fromLatin1(postscriptName).startsWith(squeezed, Qt::CaseInsensitive);
}

// The installed face of a PostScript name: looked for among the families the name suggests,
// else among all that hold Han characters.
QRawFont faceNamed(const QByteArray& postscriptName) {
    QStringList families;
    for (QFontDatabase::WritingSystem system :
         {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese, QFontDatabase::Japanese,
          QFontDatabase::Korean})
        for (const QString& family : QFontDatabase::families(system))
            if (!families.contains(family))
                families << family;
    std::stable_partition(families.begin(), families.end(),
                          [&](const QString& family) { return familyMayBe(family, postscriptName); });
    for (const QString& family : families)
        for (const QString& style : QFontDatabase::styles(family)) {
            const QRawFont face = QRawFont::fromFont(QFontDatabase::font(family, style, 12));
            if (postscriptNameOf(face) == postscriptName)
                return face;
        }
    return {};
}

// Whether a code point may share its glyph with a later ideograph: a radical, a stroke or
// an ideograph of extension A.
bool mayShareAnIdeographsGlyph(char32_t c) {
    return c >= 0x2E80 && c < 0x4E00;
}

bool mayNameASharedGlyph(const QString& units) {
    return units.size() == 1 && mayShareAnIdeographsGlyph(units.front().unicode());
}

// The ideograph readings of the face a PDF names, kept for each face.
SharedGlyphReadings* readingsOfFace(const QByteArray& postscriptName) {
    static QHash<QByteArray, std::shared_ptr<SharedGlyphReadings>> readings;
    const auto known = readings.constFind(postscriptName);
    if (known != readings.constEnd())
        return known->get();
    const QRawFont face = faceNamed(postscriptName);
    return (readings[postscriptName] = face.isValid() ? std::make_shared<SharedGlyphReadings>(face) : nullptr)
        .get();
}

// ------------------------------------------------------------- ToUnicode maps

QByteArray hex(QStringView units) {
    QByteArray text;
    for (QChar unit : units)
        text += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return text;
}

QString unitsOf(const QByteArray& hexDigits) {
    QString units;
    for (qsizetype i = 0; i + 4 <= hexDigits.size(); i += 4)
        units += QChar(char16_t(hexDigits.mid(i, 4).toUInt(nullptr, 16)));
    return units;
}

// The glyph-to-text entries of a ToUnicode map, or nothing when it holds what is not read here.
std::optional<QMap<uint, QString>> entriesOf(const QByteArray& cmap) {
    static const QRegularExpression blocks(R"((\d+)\s+begin(bfchar|bfrange)\s*(.*?)end\2)",
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression charEntry(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]*)>)");
    static const QRegularExpression rangeEntry(
        R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(?:<([0-9A-Fa-f]*)>|\[([^\]]*)\]))");
    static const QRegularExpression arrayItem(R"(<([0-9A-Fa-f]*)>)");
    QMap<uint, QString> entries;
    const QString text = QString::fromLatin1(cmap);
    for (const QRegularExpressionMatch& block : blocks.globalMatch(text)) {
        const bool ranges = block.captured(2) == QLatin1String("bfrange");
        const QString body = block.captured(3);
        for (const QRegularExpressionMatch& entry : (ranges ? rangeEntry : charEntry).globalMatch(body)) {
            const uint first = entry.captured(1).toUInt(nullptr, 16);
            if (!ranges) {
                entries.insert(first, unitsOf(entry.captured(2).toLatin1()));
                continue;
            }
            const uint last = entry.captured(2).toUInt(nullptr, 16);
            if (last < first || last - first > 0xFFFF)
                return std::nullopt;
            if (entry.hasCaptured(4)) {
                uint code = first;
                for (const QRegularExpressionMatch& item : arrayItem.globalMatch(entry.captured(4)))
                    if (code <= last)
                        entries.insert(code++, unitsOf(item.captured(1).toLatin1()));
                continue;
            }
            // A linear range: the last code unit counts up.
            QString units = unitsOf(entry.captured(3).toLatin1());
            if (units.isEmpty())
                return std::nullopt;
            for (uint code = first; code <= last; ++code) {
                entries.insert(code, units);
                units.back() = QChar(char16_t(units.back().unicode() + 1));
            }
        }
    }
    return entries;
}

// The map with each entry that names a shared glyph by its twin named by the ideograph;
// empty when no entry changes.
QByteArray mendedMap(const QByteArray& cmap, const QByteArray& postscriptName) {
    const qsizetype firstBlock = cmap.indexOf(QByteArrayLiteral("\nendcodespacerange\n"));
    const qsizetype end = cmap.indexOf(QByteArrayLiteral("endcmap"));
    std::optional<QMap<uint, QString>> entries = entriesOf(cmap);
    if (firstBlock < 0 || end < firstBlock || !entries ||
        std::none_of(entries->cbegin(), entries->cend(), mayNameASharedGlyph))
        return {};
    SharedGlyphReadings* readings = readingsOfFace(postscriptName);
    if (!readings)
        return {};
    bool changed = false;
    for (QString& units : *entries) {
        if (!mayNameASharedGlyph(units))
            continue;
        const char32_t ideograph = readings->IdeographOf(units.front().unicode());
        if (ideograph == 0)
            continue;
        units = QString::fromUcs4(&ideograph, 1);
        changed = true;
    }
    if (!changed)
        return {};
    QByteArray mended = cmap.left(firstBlock + qsizetype(sizeof("\nendcodespacerange\n")) - 1);
    const QList<uint> codes = entries->keys();
    for (qsizetype at = 0; at < codes.size(); at += 100) {
        const qsizetype count = std::min<qsizetype>(100, codes.size() - at);
        mended += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = at; i < at + count; ++i) {
            const QChar code{char16_t(codes[i])};
            mended += '<' + hex(QStringView(&code, 1)) + "> <" + hex(entries->value(codes[i])) + ">\n";
        }
        mended += "endbfchar\n";
    }
    return mended + cmap.mid(end);
}

// ------------------------------------------------------------- the file

// An object of the file: its number and where it starts and ends.
struct Object {
    int number;
    qsizetype start;
    qsizetype end;
};

// The objects of a file with one cross-reference table, as Qt writes it, in file order;
// empty when the file is laid out otherwise.
QList<Object> objectsOf(QByteArrayView pdf, qsizetype& xrefAt) {
    static const QRegularExpression startXref(R"(startxref\s+(\d+)\s+%%EOF\s*$)");
    const QRegularExpressionMatch tail =
        startXref.match(QString::fromLatin1(pdf.last(std::min<qsizetype>(64, pdf.size()))));
    if (!tail.hasMatch())
        return {};
    xrefAt = qsizetype(tail.captured(1).toLongLong());
    static const QRegularExpression header(R"(^xref\n0 (\d+)\n)");
    if (xrefAt <= 0 || xrefAt >= pdf.size())
        return {};
    const QRegularExpressionMatch table = header.match(
        QString::fromLatin1(pdf.sliced(xrefAt).first(std::min<qsizetype>(32, pdf.size() - xrefAt))));
    if (!table.hasMatch())
        return {};
    const int count = table.captured(1).toInt();
    const qsizetype first = xrefAt + table.capturedLength(0);
    if (count < 1 || first + qsizetype(count) * 20 > pdf.size())
        return {};
    QList<Object> objects;
    for (int number = 1; number < count; ++number) {
        const QByteArrayView entry = pdf.sliced(first + qsizetype(number) * 20, 20);
        if (entry.at(17) != 'n')
            continue;
        const qsizetype start = entry.first(10).toLongLong();
        if (start <= 0 || start >= xrefAt ||
            !pdf.sliced(start).startsWith(QByteArray::number(number) + " 0 obj"))
            return {};
        objects.append({number, start, 0});
    }
    std::sort(objects.begin(), objects.end(),
              [](const Object& a, const Object& b) { return a.start < b.start; });
    for (qsizetype i = 0; i < objects.size(); ++i)
        objects[i].end = i + 1 < objects.size() ? objects[i + 1].start : xrefAt;
    return objects;
}

// Where an unfiltered stream with a direct length lies in an object.
struct Stream {
    qsizetype lengthAt = -1; // the digits of /Length
    qsizetype lengthEnd = -1;
    qsizetype dataAt = -1;
    qsizetype dataLength = 0;
};

std::optional<Stream> plainStreamOf(QByteArrayView object) {
    const qsizetype streamAt = object.indexOf("stream\n");
    const qsizetype lengthKey = object.indexOf("/Length ");
    if (streamAt < 0 || lengthKey < 0 || lengthKey > streamAt || object.first(streamAt).contains("/Filter"))
        return std::nullopt;
    Stream stream;
    stream.lengthAt = lengthKey + 8;
    stream.lengthEnd = stream.lengthAt;
    while (stream.lengthEnd < streamAt && std::isdigit(static_cast<unsigned char>(object[stream.lengthEnd])))
        ++stream.lengthEnd;
    const QByteArray after =
        object.sliced(stream.lengthEnd, streamAt - stream.lengthEnd).toByteArray().trimmed();
    if (stream.lengthEnd == stream.lengthAt || !after.startsWith(">>"))
        return std::nullopt;
    stream.dataAt = streamAt + 7;
    stream.dataLength = object.sliced(stream.lengthAt, stream.lengthEnd - stream.lengthAt).toLongLong();
    if (stream.dataAt + stream.dataLength > object.size())
        return std::nullopt;
    return stream;
}

// The ToUnicode maps of the file's fonts: the number of the map's object and the font's name.
QHash<int, QByteArray> toUnicodeMaps(QByteArrayView pdf, const QList<Object>& objects) {
    static const QRegularExpression toUnicode(R"(/ToUnicode\s+(\d+)\s+0\s+R)");
    static const QRegularExpression baseFont(R"(/BaseFont\s*/([^\s/<>\[\]()]+))");
    QHash<int, QByteArray> maps;
    for (qsizetype at = pdf.indexOf("/ToUnicode"); at >= 0; at = pdf.indexOf("/ToUnicode", at + 1)) {
        const auto object =
            std::upper_bound(objects.cbegin(), objects.cend(), at,
                             [](qsizetype position, const Object& o) { return position < o.start; });
        if (object == objects.cbegin())
            continue;
        const Object& font = *std::prev(object);
        const QString text = QString::fromLatin1(pdf.sliced(font.start, font.end - font.start));
        const QRegularExpressionMatch map = toUnicode.match(text);
        const QRegularExpressionMatch name = baseFont.match(text);
        if (!map.hasMatch() || !name.hasMatch())
            continue;
        QByteArray postscriptName = name.captured(1).toLatin1();
        // A subset's tag ("ABCDEF+") and #-escapes are not part of the face's name.
        if (postscriptName.size() > 7 && postscriptName.at(6) == '+')
            postscriptName = postscriptName.mid(7);
        maps.insert(map.captured(1).toInt(), QByteArray::fromPercentEncoding(postscriptName, '#'));
    }
    return maps;
}

// The object with its ToUnicode map mended, or empty when it needs no mending.
QByteArray mendedObject(QByteArrayView object, const QByteArray& postscriptName) {
    const std::optional<Stream> stream = plainStreamOf(object);
    if (!stream)
        return {};
    const QByteArray map =
        mendedMap(object.sliced(stream->dataAt, stream->dataLength).toByteArray(), postscriptName);
    if (map.isEmpty())
        return {};
    return object.first(stream->lengthAt).toByteArray() + QByteArray::number(map.size()) +
           object.sliced(stream->lengthEnd, stream->dataAt - stream->lengthEnd).toByteArray() + map +
           object.sliced(stream->dataAt + stream->dataLength).toByteArray();
}

// A mended file as pieces in file order: runs of the original file and the mended objects,
// then the cross-reference table with the objects' new offsets.
struct MendedFile {
    QList<QByteArray> mendedParts;
    QList<QByteArrayView> pieces;
};

// The file with every ToUnicode map mended; nothing when there is nothing to mend or the
// file is not laid out as Qt writes it.
std::optional<MendedFile> mendedFile(const QByteArray& pdf) {
    qsizetype xrefAt = 0;
    const QList<Object> objects = objectsOf(pdf, xrefAt);
    const QHash<int, QByteArray> maps = toUnicodeMaps(pdf, objects);
    MendedFile file;
    QHash<int, qsizetype> starts;
    qsizetype moved = 0; // how far the objects after the last mended one move
    qsizetype copied = 0;
    for (const Object& object : objects) {
        starts.insert(object.number, object.start + moved);
        if (!maps.contains(object.number))
            continue;
        QByteArray bytes = mendedObject(QByteArrayView(pdf).sliced(object.start, object.end - object.start),
                                        maps.value(object.number));
        if (bytes.isEmpty())
            continue;
        file.pieces.append(QByteArrayView(pdf).sliced(copied, object.start - copied));
        moved += bytes.size() - (object.end - object.start);
        file.mendedParts.append(std::move(bytes));
        file.pieces.append(file.mendedParts.last());
        copied = object.end;
    }
    if (file.mendedParts.isEmpty())
        return std::nullopt;
    file.pieces.append(QByteArrayView(pdf).sliced(copied, xrefAt - copied));
    // The cross-reference table keeps its layout; only the offsets move.
    QByteArray xref = pdf.mid(xrefAt, pdf.lastIndexOf("startxref") - xrefAt);
    const qsizetype first = xref.indexOf('\n', 5) + 1;
    for (auto it = starts.cbegin(); it != starts.cend(); ++it)
        xref.replace(first + qsizetype(it.key()) * 20, 10,
                     QByteArray::number(it.value()).rightJustified(10, '0'));
    file.mendedParts.append(xref + "startxref\n" + QByteArray::number(xrefAt + moved) + "\n%%EOF\n");
    file.pieces.append(file.mendedParts.last());
    return file;
}

} // namespace

namespace {

// Glyph numbers of a face stay below 65536: tables by glyph.
constexpr quint32 Glyphs = 0x10000;

// Where an ideograph sharing a glyph is looked for, in this order.
constexpr std::pair<char32_t, char32_t> IdeographBlocks[] = {
    {0x4E00, 0x9FFF}, {0x3400, 0x4DBF}, {0x20000, 0x323AF}};

// Sets each glyph of the code points to the first of them that has it, where none has yet.
void claimGlyphs(const QRawFont& face, char32_t first, char32_t last, std::vector<char32_t>& firstOfGlyph) {
    const QList<char32_t> codePoints = codePointsFrom(first, last);
    const QList<quint32> glyphs = glyphsOf(face, codePoints);
    for (qsizetype i = 0; i < codePoints.size(); ++i)
        if (glyphs[i] != 0 && glyphs[i] < Glyphs && firstOfGlyph[glyphs[i]] == 0)
            firstOfGlyph[glyphs[i]] = codePoints[i];
}

} // namespace

SharedGlyphReadings::SharedGlyphReadings(const QRawFont& face)
    : face_(face), lowestOfGlyph_(Glyphs, 0), ideographOfGlyph_(Glyphs, 0) {
    // A PDF's text layer names a glyph by the lowest code point of the basic plane that reaches
    // it; only those below the basic block can share a glyph.
    claimGlyphs(face_, 1, 0x4DFF, lowestOfGlyph_);
}

char32_t SharedGlyphReadings::IdeographOf(char32_t codePoint) {
    if (!mayShareAnIdeographsGlyph(codePoint))
        return 0;
    const QList<quint32> glyphs = glyphsOf(face_, {codePoint});
    const quint32 glyph = glyphs.front();
    if (glyph == 0 || glyph >= Glyphs || lowestOfGlyph_[glyph] != codePoint)
        return 0;
    // The blocks are looked up in order until one holds the glyph: the first to hold it wins.
    while (ideographOfGlyph_[glyph] == 0 && blocksLookedUp_ < int(std::size(IdeographBlocks))) {
        const auto [first, last] = IdeographBlocks[blocksLookedUp_++];
        claimGlyphs(face_, first, last, ideographOfGlyph_);
    }
    const char32_t ideograph = ideographOfGlyph_[glyph];
    return ideograph != codePoint ? ideograph : 0;
}

QByteArray Mended(const QByteArray& pdf) {
    const std::optional<MendedFile> mended = mendedFile(pdf);
    if (!mended)
        return pdf;
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    for (QByteArrayView piece : mended->pieces)
        out += piece;
    return out;
}

bool MendFile(const QString& fileName) {
    // Only a file Qt wrote: a device such as /dev/full would be read without end.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    in.close();
    const std::optional<MendedFile> mended = mendedFile(pdf);
    if (!mended)
        return true;
    QSaveFile out(fileName);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (QByteArrayView piece : mended->pieces)
        if (out.write(piece.data(), piece.size()) != piece.size())
            return false;
    return out.commit();
}

} // namespace PdfTextLayer
