/*
 * Implements the font, pen, brush, text list and picture objects that controls own and streams
 * store. Each class describes itself in a static property table; lists and pictures convert their
 * contents to and from stream values there and throw PropertyError on a value of the wrong shape.
 * Changes end in Changed, which lets the owner react. TBitmap keeps pixels and encodes them on
 * demand, while TJPEGImage and TPicture keep encoded bytes. Picture data passes through
 * PictureLimits, which checks the size in the header and, when decoding, the size of the result.
 */
#include "platform/Graphics.h"

#include "platform/FileSave.h"
#include "platform/FontSubstitutes.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/PictureFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QtEndian>
#include <cmath>

// Computes a * b / c rounded to the nearest integer, halves away from zero: MulDiv(5, 1, 2) is 3
// and MulDiv(-5, 1, 2) is -3. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Floating point keeps the product from overflowing an int before the division.
    const long double exact = static_cast<long double>(a) * b / c;
    return int(exact < 0 ? -std::floor(-exact + 0.5L) : std::floor(exact + 0.5L));
}

namespace {

QStringList fontStyleNames() {
    return {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}

} // namespace

// ---------------------------------------------------------------- TFont

TFont::TFont() : name_(QStringLiteral("宋体")) {}

// Size is only another view of Height, so it is marked as not stored; Height alone carries the
// size in a stream.
const PropertyTable& TFont::Properties() const {
    static const PropertyTable table =
        PropertyTableBuilder<TFont>()
            .integer("Charset", &TFont::Charset, &TFont::SetCharset, {}, IntNameTable::Charset)
            .color("Color", &TFont::Color, &TFont::SetColor)
            .integer("Height", &TFont::Height, &TFont::SetHeight)
            .ansiString("Name", &TFont::Name, &TFont::SetName)
            .enumeration("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"},
                         fpDefault)
            .integer("Size", &TFont::Size, &TFont::SetSize)
            .stored([](const TFont&) { return false; })
            .derived()
            .setOf("Style", &TFont::Style, &TFont::SetStyle, fontStyleNames())
            .build();
    return table;
}

void TFont::Assign(const TFont& source) {
    // Unlike the setters, assigning an equal font reports nothing, so it leaves a control's
    // ParentFont as it is.
    if (*this == source)
        return;
    charset_ = source.charset_;
    color_ = source.color_;
    height_ = source.height_;
    name_ = source.name_;
    pitch_ = source.pitch_;
    style_ = source.style_;
    pixelsPerInch_ = source.pixelsPerInch_;
    Changed();
}

// Compares the same fields that Assign copies. A new field belongs in both, or Assign would take
// differing fonts for equal and skip the copy.
bool TFont::operator==(const TFont& o) const {
    return charset_ == o.charset_ && color_ == o.color_ && height_ == o.height_ && name_ == o.name_ &&
           pitch_ == o.pitch_ && style_ == o.style_ && pixelsPerInch_ == o.pixelsPerInch_;
}

// Setting the character set, height, name, pitch or style reports a change even when the value
// stays, as the platform's font does: a control whose font is set, or read from a stream, owns
// it from then on (its ParentFont goes off). Only the colour reports real changes alone.
void TFont::SetCharset(int value) {
    charset_ = value;
    Changed();
}
void TFont::SetColor(TColor value) {
    Update(color_, value);
}
void TFont::SetHeight(int value) {
    height_ = value;
    Changed();
}
// An empty name is ignored: it is never stored, so a font without one would read back as the default.
void TFont::SetName(const QString& value) {
    if (value.isEmpty())
        return;
    name_ = value;
    Changed();
}
void TFont::SetPitch(TFontPitch value) {
    pitch_ = value;
    Changed();
}
void TFont::SetStyle(TFontStyles value) {
    // Only the four low bits, one for each style name, are kept: 0x1F becomes 0xF.
    style_ = value & 0xF;
    Changed();
}

int TFont::Size() const {
    // A negative height makes a positive size: -16 at 96 pixels an inch gives -MulDiv(-16, 72, 96)
    // = 12 points. A positive height comes back as a negative size.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
    // The minus sign makes it an em height: 10 points at 96 pixels an inch are 13.33 pixels,
    // stored as -13, which Size reads back as 10. Going through SetHeight reports the change.
    SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

QFont TFont::toQFont() const {
    QFont font = FontSubstitutes::cardFont(name_, hasStyle(fsBold), hasStyle(fsItalic));
    // A negative height is the em height; a positive one the cell height.
    int pixels = height_ < 0 ? -height_ : height_;
    // Qt takes the em size, so a cell height must be converted. The probe measures the cell of a
    // 100 pixel em: if that is 125, a height of 20 becomes 20 * 100 / 125 = 16 pixels.
    if (height_ > 0) {
        QFont probe = font;
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe);
        pixels = qRound(height_ * 100.0 / (metrics.ascent() + metrics.descent()));
    }
    // Qt accepts only pixel sizes above zero, so a height of 0 becomes 1 pixel.
    font.setPixelSize(qMax(1, pixels));
    font.setUnderline(hasStyle(fsUnderline));
    font.setStrikeOut(hasStyle(fsStrikeOut));
    font.setFixedPitch(pitch_ == fpFixed);
    return font;
}

// ---------------------------------------------------------------- TPen

const PropertyTable& TPen::Properties() const {
    static const PropertyTable table =
        PropertyTableBuilder<TPen>()
            .color("Color", &TPen::Color, &TPen::SetColor, Colors::clBlack)
            .enumeration("Mode", &TPen::Mode, &TPen::SetMode,
                         {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                          "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                          "pmNotMask", "pmXor", "pmNotXor"},
                         pmCopy)
            .enumeration(
                "Style", &TPen::Style, &TPen::SetStyle,
                {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
                psSolid)
            .integer("Width", &TPen::Width, &TPen::SetWidth, 1)
            .build();
    return table;
}

void TPen::Assign(const TPen& s) {
    // All fields are compared and copied together, so the owner hears of one change at most, where
    // four setters could report four.
    if (color_ == s.color_ && mode_ == s.mode_ && style_ == s.style_ && width_ == s.width_)
        return;
    color_ = s.color_;
    mode_ = s.mode_;
    style_ = s.style_;
    width_ = s.width_;
    Changed();
}

// Pen and brush setters use Update and report real changes alone, unlike most setters of TFont.
void TPen::SetColor(TColor value) {
    Update(color_, value);
}
void TPen::SetMode(TPenMode value) {
    Update(mode_, value);
}
void TPen::SetStyle(TPenStyle value) {
    Update(style_, value);
}
void TPen::SetWidth(int value) {
    Update(width_, value);
}

// ---------------------------------------------------------------- TBrush

const PropertyTable& TBrush::Properties() const {
    static const PropertyTable table =
        PropertyTableBuilder<TBrush>()
            .color("Color", &TBrush::Color, &TBrush::SetColor, Colors::clWhite)
            .enumeration("Style", &TBrush::Style, &TBrush::SetStyle,
                         {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                          "bsCross", "bsDiagCross"},
                         bsSolid)
            .build();
    return table;
}

void TBrush::Assign(const TBrush& s) {
    // As with the pen, an equal brush causes no report and a different one causes a single report.
    if (color_ == s.color_ && style_ == s.style_)
        return;
    color_ = s.color_;
    style_ = s.style_;
    Changed();
}

void TBrush::SetColor(TColor value) {
    Update(color_, value);
}
void TBrush::SetStyle(TBrushStyle value) {
    Update(style_, value);
}

// ---------------------------------------------------------------- TStrings

const PropertyTable& TStrings::Properties() const {
    static const PropertyTable table =
        PropertyTableBuilder<TStrings>()
            .defined(
                "Strings",
                [](const TStrings& s) -> std::optional<StreamValue> {
                    // An empty list gives no value, so there is nothing to write for it.
                    if (s.Count() == 0)
                        return std::nullopt;
                    QList<StreamValue> items;
                    for (const QString& line : s.lines())
                        items << StreamValue::fromString(line);
                    return StreamValue::fromList(items);
                },
                [](TStrings& s, const StreamValue& v) {
                    if (v.type == StreamValue::Type::Null) {
                        s.Clear();
                        return;
                    }
                    if (v.type != StreamValue::Type::List)
                        throw PropertyError{Messages::InvalidPropertyValue()};
                    // The lines are gathered apart from the object, so a wrong item throws before
                    // the present contents are touched.
                    QStringList lines;
                    for (const StreamValue& item : v.items) {
                        if (item.type != StreamValue::Type::String)
                            throw PropertyError{Messages::InvalidPropertyValue()};
                        lines << item.text;
                    }
                    s.SetLines(lines);
                })
            .build();
    return table;
}

void TStrings::Assign(const TStrings& source) {
    // SetLines compares first, so assigning an equal list reports nothing.
    SetLines(source.lines_);
}

// The index must be that of an existing line; Set does not extend the list.
void TStrings::Set(int index, const QString& value) {
    if (lines_[index] == value)
        return;
    lines_[index] = value;
    Changed();
}

// Reports a change for each line added. To fill a list with a single report, use SetLines.
void TStrings::Add(const QString& line) {
    lines_.append(line);
    Changed();
}

// An index equal to the number of lines appends; a larger one is not allowed.
void TStrings::Insert(int index, const QString& line) {
    lines_.insert(index, line);
    Changed();
}

void TStrings::Delete(int index) {
    lines_.removeAt(index);
    Changed();
}

void TStrings::Clear() {
    if (lines_.isEmpty())
        return;
    lines_.clear();
    Changed();
}

// Looks up a "name=value" line, ignoring the case of the name. The first match wins and only the
// first equals sign divides: for "a=b=c" the name "A" gives "b=c". A missing name and an empty
// value both give an empty string.
QString TStrings::Values(const QString& name) const {
    for (const QString& line : lines_) {
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

// The last line gets its line end too: "a" and "b" become "a\r\nb\r\n". SetText relies on this to
// restore the same lines.
QString TStrings::Text() const {
    QString text;
    for (const QString& line : lines_)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QString& text) {
    QString normalized = text;
    // Pairs are replaced before single returns; the other way round "\r\n" would count as two line
    // ends.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    QStringList lines = normalized.split('\n');
    // A closing line end starts no new line, so one empty last piece is dropped: "a\n" gives one
    // line, "a\n\n" gives "a" and an empty line. An empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    SetLines(lines);
}

void TStrings::SetLines(const QStringList& lines) {
    if (lines_ == lines)
        return;
    lines_ = lines;
    Changed();
}

// ---------------------------------------------------------------- TBitmap

namespace {

// Puts the byte count before the data in little-endian order: three bytes of data get the prefix
// 03 00 00 00. lengthPrefixed reverses this.
QByteArray withLength(const QByteArray& data) {
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(data.size()), out.data());
    return out + data;
}

// Reads a 4-byte length and that many bytes from the payload at offset.
QByteArray lengthPrefixed(const QByteArray& payload, qsizetype offset, bool lengthCountsItself = false) {
    if (payload.size() - offset < 4)
        throw PropertyError{Messages::StreamReadError()};
    quint32 length = qFromLittleEndian<quint32>(payload.constData() + offset);
    // Where the stored length includes its own four bytes, 10 means 6 bytes of data; a value below
    // 4 counts as no data.
    if (lengthCountsItself)
        length = length >= 4 ? length - 4 : 0;
    // At least four bytes are known to follow the offset, so the subtraction cannot go below zero.
    // Bytes after the announced length are ignored.
    if (quint64(length) > quint64(payload.size() - offset - 4))
        throw PropertyError{Messages::StreamReadError()};
    return payload.mid(offset + 4, length);
}

} // namespace

namespace PictureLimits {

namespace {

QString pixelsProblem(QSize size) {
    // A size the reader cannot tell passes here; decode checks again once the picture is read. The
    // product is taken in 64 bits because 70000 × 70000 does not fit an int.
    if (!size.isValid() || qint64(size.width()) * size.height() <= MaxPixels)
        return {};
    return GetLangStr(QStringLiteral("PictureTooLarge"),
                      QStringLiteral("图片为 %1 × %2 像素，超出上限 %L3 像素"))
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPixels);
}

// Qt's decoders refuse to allocate an image beyond this, whatever a header says; Qt's own
// default differs between versions.
void limitDecoders() {
    // The static initialiser runs once in the process, at the first decode.
    static const bool limited = [] {
        // Qt takes the limit in megabytes. At 4 bytes a pixel, a maximum of 100 million pixels
        // would give 400,000,000 >> 20 = 381.
        QImageReader::setAllocationLimit(int((MaxPixels * 4) >> 20));
        return true;
    }();
    Q_UNUSED(limited);
}

// Of Qt's readers only those of PNG and TIFF decode deeper than 32 bits a pixel (8 bytes a
// pixel for 16 bits a channel, 16 for TIFF's floating-point channels), and both decode
// exactly the size their header declares; others may decode more than they declare.
bool decodesDeeperThan32Bits(const QByteArray& format) {
    const QByteArray name = format.toLower();
    return name == "png" || name == "tif" || name == "tiff";
}

// Qt counts the allocation in the format a picture decodes into: a PNG or TIFF picture gets
// room for any depth at the size its header declares (within the pixel limit), for this read
// only, while any other gets no more room than a picture of 32 bits a pixel within the limit.
QImage readWithRoomForItsDepth(QImageReader& reader, QSize declared) {
    const int limit = QImageReader::allocationLimit();
    // Sixteen bytes a pixel is the deepest case, four channels of four bytes. A 4000 × 4000 PNG
    // gets 256,000,000 >> 20 = 244 megabytes of room.
    const qint64 roomForAnyDepth = declared.isValid() && decodesDeeperThan32Bits(reader.format())
                                       ? qint64(declared.width()) * declared.height() * 16
                                       : 0;
    // The limit is only ever raised here. Zero means no limit in Qt and is left alone.
    if (limit > 0 && (roomForAnyDepth >> 20) > limit)
        QImageReader::setAllocationLimit(int(roomForAnyDepth >> 20));
    QImage image = reader.read();
    // The limit belongs to all of Qt's image readers, so it is put back as soon as this read ends,
    // whether or not it succeeded.
    QImageReader::setAllocationLimit(limit);
    return image;
}

// A picture decoded at more than 8 bits a channel is held at 8, within 32 bits a pixel.
QImage atMost32BitsAPixel(QImage image) {
    // A null image has depth 0 and passes through unchanged, so the caller can still detect the
    // failed read.
    if (image.depth() <= 32)
        return image;
    return image.convertedTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

// Reads only the header and decodes no pixels. The result is also empty when the size cannot be
// told, so an empty result does not prove the bytes are a picture.
QString sizeProblem(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return pixelsProblem(QImageReader(&buffer).size());
}

QImage decode(const QByteArray& bytes, QString* reason, DecodeOptions options) {
    limitDecoders();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, options.format);
    if (options.upright)
        reader.setAutoTransform(true);
    // A header may understate the picture (an icon's directory does), so what was decoded
    // is checked as well.
    const QSize declared = reader.size();
    // Checked before reading, so a picture whose header already exceeds the limit is never
    // decoded.
    QString problem = pixelsProblem(declared);
    QImage image;
    if (problem.isEmpty()) {
        image = atMost32BitsAPixel(readWithRoomForItsDepth(reader, declared));
        // A failed read takes the reader's own message; a successful one is measured by its real
        // size.
        problem = image.isNull() ? reader.errorString() : pixelsProblem(image.size());
    }
    // Written on success too, as an empty string, so a caller need not clear it beforehand.
    if (reason)
        *reason = problem;
    return problem.isEmpty() ? image : QImage();
}

// Decodes the whole picture to find out; an empty result means it can be read.
QString unreadableReason(const QByteArray& bytes) {
    QString reason;
    decode(bytes, &reason);
    return reason;
}

QString unreadableFileReason(const QString& fileName) {
    QString reason;
    const std::optional<QByteArray> bytes = readFile(fileName, &reason);
    // If the file cannot be read, readFile's reason is returned; otherwise the contents are
    // judged.
    return bytes ? unreadableReason(*bytes) : reason;
}

} // namespace PictureLimits

const PropertyTable& TJPEGImage::Properties() const {
    static const PropertyTable table = PropertyTableBuilder<TJPEGImage>()
                                           .defined(
                                               "Data",
                                               [](const TJPEGImage& j) -> std::optional<StreamValue> {
                                                   if (j.Empty())
                                                       return std::nullopt;
                                                   return StreamValue::fromBinary(withLength(j.FileBytes()));
                                               },
                                               [](TJPEGImage& j, const StreamValue& v) {
                                                   if (v.type == StreamValue::Type::Null) {
                                                       j.Clear();
                                                       return;
                                                   }
                                                   if (v.type != StreamValue::Type::Binary)
                                                       throw PropertyError{Messages::InvalidPropertyValue()};
                                                   const QByteArray bytes = lengthPrefixed(v.bytes, 0);
                                                   // Data of length zero is accepted without loading
                                                   // anything; other data must pass LoadFromBytes.
                                                   if (!bytes.isEmpty() && !j.LoadFromBytes(bytes))
                                                       throw PropertyError{Messages::InvalidPropertyValue()};
                                               })
                                           .build();
    return table;
}

void TJPEGImage::Assign(const TJPEGImage& source) {
    bytes_ = source.bytes_;
    // Reported even when the bytes were already the same; Clear, in contrast, is silent on an
    // empty picture.
    Changed();
}

void TJPEGImage::Clear() {
    if (bytes_.isEmpty())
        return;
    bytes_.clear();
    Changed();
}

bool TJPEGImage::LoadFromBytes(const QByteArray& bytes) {
    // Checks the JPEG start marker and the size in the header, and changes nothing when either
    // fails. Pixels are not decoded until image() is called.
    if (!bytes.startsWith("\xFF\xD8") || !PictureLimits::sizeProblem(bytes).isEmpty())
        return false;
    bytes_ = bytes;
    Changed();
    return true;
}

bool TJPEGImage::LoadFromFile(const QString& fileName) {
    const std::optional<QByteArray> bytes = PictureLimits::readFile(fileName);
    return bytes && LoadFromBytes(*bytes);
}

QImage TJPEGImage::image() const {
    // Decodes anew at each call; a caller that needs the pixels repeatedly should keep the result.
    return PictureLimits::decode(bytes_, nullptr, {.format = "JPG"});
}

const PropertyTable& TBitmap::Properties() const {
    static const PropertyTable table =
        PropertyTableBuilder<TBitmap>()
            .defined(
                "Data",
                [](const TBitmap& b) -> std::optional<StreamValue> {
                    if (b.Empty())
                        return std::nullopt;
                    return StreamValue::fromBinary(withLength(b.toBmp()));
                },
                [](TBitmap& b, const StreamValue& v) {
                    if (v.type == StreamValue::Type::Null) {
                        b.SetImage({});
                        return;
                    }
                    // The type is tested first, so bytes are only read from a binary value. A
                    // failed load leaves the old image in place.
                    if (v.type != StreamValue::Type::Binary || !b.LoadFromBmp(lengthPrefixed(v.bytes, 0)))
                        throw PropertyError{Messages::InvalidPropertyValue()};
                })
            .build();
    return table;
}

void TBitmap::Assign(const TBitmap& source) {
    SetImage(source.image_);
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height())
        return;
    // The former pixels are not carried over: a new size starts as a white picture. Negative sizes
    // become zero.
    QImage resized(qMax(0, width), qMax(0, height), QImage::Format_RGB32);
    resized.fill(Qt::white);
    image_ = resized;
    Changed();
}

void TBitmap::SetImage(const QImage& image) {
    image_ = image;
    Changed();
}

QByteArray TBitmap::toBmp() const {
    return EncodePicture(image_, "BMP");
}

bool TBitmap::LoadFromBmp(const QByteArray& bytes) {
    const QImage image = PictureLimits::decode(bytes, nullptr, {.format = "BMP"});
    if (image.isNull())
        return false;
    // Reached only with a decoded image, so failure neither alters the bitmap nor reports a
    // change.
    SetImage(image);
    return true;
}

bool TBitmap::SaveToFile(const QString& fileName) const {
    return SavePictureWhole(fileName, image_, "BMP");
}

// ---------------------------------------------------------------- TPicture

const PropertyTable& TPicture::Properties() const {
    static const PropertyTable table = PropertyTableBuilder<TPicture>()
                                           .defined(
                                               "Data",
                                               [](const TPicture& p) -> std::optional<StreamValue> {
                                                   if (p.Empty())
                                                       return std::nullopt;
                                                   return StreamValue::fromBinary(p.DataPayload());
                                               },
                                               [](TPicture& p, const StreamValue& v) {
                                                   if (v.type == StreamValue::Type::Null) {
                                                       p.Clear();
                                                       return;
                                                   }
                                                   if (v.type != StreamValue::Type::Binary)
                                                       throw PropertyError{Messages::InvalidPropertyValue()};
                                                   // SetDataPayload throws by itself when the payload
                                                   // is malformed or too large.
                                                   p.SetDataPayload(v.bytes);
                                               })
                                           .build();
    return table;
}

void TPicture::Assign(const TPicture& source) {
    graphicClass_ = source.graphicClass_;
    bytes_ = source.bytes_;
    // The decoded image goes along, sparing the copy a second decode. Qt shares the pixels until
    // one side changes them.
    decoded_ = source.decoded_;
    Changed();
}

void TPicture::Clear() {
    if (bytes_.isEmpty())
        return;
    graphicClass_.clear();
    bytes_.clear();
    decoded_ = {};
    Changed();
}

// Names the graphic class by the first bytes of the data, not by a file name. An empty result
// means no known signature, which LoadFromBytes turns into a bitmap.
QString TPicture::graphicClassOf(const QByteArray& b) {
    if (b.startsWith("BM"))
        return "TBitmap";
    if (b.startsWith("\xFF\xD8"))
        return "TJPEGImage";
    if (b.startsWith("GIF8"))
        return "TGIFImage";
    // The length is given because the signature begins with a zero byte, where a plain C string
    // would end.
    if (b.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "TIcon";
    // Covers both kinds of metafile: a placeable one has its key at the start, an enhanced one has
    // " EMF" at offset 40. For shorter data mid() returns fewer bytes and the comparison fails.
    if (b.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)) || b.mid(40, 4) == " EMF")
        return "TMetafile";
    if (b.startsWith("\x89PNG"))
        return "TPNGObject";
    return {};
}

bool TPicture::LoadFromBytes(const QByteArray& bytes) {
    // Decoded before any field changes, so bytes that cannot be read leave the present picture as
    // it was.
    const QImage image = PictureLimits::decode(bytes);
    if (image.isNull())
        return false;
    graphicClass_ = graphicClassOf(bytes);
    if (graphicClass_.isEmpty())
        graphicClass_ = "TBitmap";
    bytes_ = bytes;
    decoded_ = image;
    // The signature is tested as well, because real BMP data must keep its own bytes. A TIFF, for
    // instance, is encoded again as BMP, so that class name and bytes agree.
    if (graphicClass_ == "TBitmap" && !bytes.startsWith("BM")) {
        // A format without a graphic class of its own is kept as a bitmap.
        TBitmap bitmap;
        bitmap.SetImage(image);
        bytes_ = bitmap.toBmp();
    }
    Changed();
    return true;
}

bool TPicture::LoadFromFile(const QString& fileName) {
    const std::optional<QByteArray> bytes = PictureLimits::readFile(fileName);
    return bytes && LoadFromBytes(*bytes);
}

void TPicture::SetImage(const QImage& image) {
    if (image.isNull()) {
        Clear();
        return;
    }
    TBitmap bitmap;
    bitmap.SetImage(image);
    graphicClass_ = "TBitmap";
    bytes_ = bitmap.toBmp();
    // Keeps the pixels at hand, so image() need not decode the bytes just written.
    decoded_ = image;
    Changed();
}

QImage TPicture::image() const {
    // Pixels are decoded at first use and kept, so reading a picture from a stream does not pay
    // for decoding it.
    if (decoded_.isNull() && !bytes_.isEmpty())
        decoded_ = PictureLimits::decode(bytes_);
    return decoded_;
}

// The payload is one byte for the length of the class name, the name, then the data in a form that
// depends on the class. SetDataPayload reads the same layout, so the two must change together.
QByteArray TPicture::DataPayload() const {
    // The cut to 63 characters keeps the length within a single byte.
    const QByteArray className = graphicClass_.toLatin1().left(63);
    QByteArray payload;
    payload.append(char(className.size()));
    payload.append(className);
    // An icon has no length of its own; its data runs to the end of the payload.
    if (graphicClass_ == "TIcon")
        return payload + bytes_;
    if (graphicClass_ == "TMetafile") {
        QByteArray out(4, '\0');
        // A metafile's length counts its own four bytes: 100 bytes of data are stored as 104.
        qToLittleEndian<quint32>(quint32(bytes_.size() + 4), out.data());
        return payload + out + bytes_;
    }
    return payload + withLength(bytes_);
}

void TPicture::SetDataPayload(const QByteArray& payload) {
    if (payload.isEmpty())
        throw PropertyError{Messages::StreamReadError()};
    // Read as unsigned, so a byte above 127 does not become a negative length.
    const int nameLength = quint8(payload[0]);
    if (payload.size() < 1 + nameLength)
        throw PropertyError{Messages::StreamReadError()};
    const QString className = QString::fromLatin1(payload.mid(1, nameLength));
    const qsizetype offset = 1 + nameLength;
    QByteArray data;
    if (className.compare("TIcon", Qt::CaseInsensitive) == 0)
        data = payload.mid(offset);
    else if (className.compare("TMetafile", Qt::CaseInsensitive) == 0)
        data = lengthPrefixed(payload, offset, true);
    else
        data = lengthPrefixed(payload, offset);
    static const QStringList known = {"TBitmap", "TJPEGImage", "TGIFImage",
                                      "TIcon",   "TMetafile",  "TPNGObject"};
    // An unknown class empties the picture instead of failing. Its data has been measured by then,
    // so a broken length still throws.
    if (!known.contains(className, Qt::CaseInsensitive)) {
        Clear();
        return;
    }
    // Checked before the fields are set, so a picture that is too large leaves the old one in
    // place.
    if (const QString problem = PictureLimits::sizeProblem(data); !problem.isEmpty())
        throw PropertyError{problem};
    graphicClass_ = className;
    bytes_ = data;
    // The old pixels must go, or image() would go on returning the former picture.
    decoded_ = {};
    Changed();
}
