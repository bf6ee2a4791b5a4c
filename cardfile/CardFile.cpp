#include "cardfile/CardFile.h"

#include "cardfile/CardDocument.h"
#include "cardfile/CardFileBytes.h"
#include "cardfile/CardPassword.h"
#include "cardfile/ComponentStream.h"
#include "cardfile/OldElementConversion.h"
#include "cardfile/StreamParser.h"
#include "elements/ElementKinds.h"
#include "platform/AnsiCodec.h"
#include "platform/Components.h"
#include "platform/DsnStage.h"
#include "platform/FileSave.h"
#include "platform/StdControls.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace {

void appendInteger(QByteArray& out, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const QByteArray& chunk) {
    appendInteger(out, qint32(chunk.size()));
    out.append(chunk);
}

QByteArray textChunk(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines)
        text += AnsiCodec::fromUnicode(line) + "\r\n";
    return text;
}

// Stage record, element list and an empty extension list.
void appendSide(QByteArray& out, const TDsnStage& stage, const QWidget& owner) {
    appendChunk(out, ComponentStream::writeComponent(stage));
    appendChunk(out, ComponentStream::writeElementList(stage, owner));
    appendInteger(out, 0);
}

// The integers and chunks of a card file; reading past its end throws.
class ChunkReader {
public:
    explicit ChunkReader(const QByteArray& data) : data_(data) {}

    bool atEnd() const { return pos_ >= data_.size(); }
    qint32 integer() {
        need(4);
        const qint32 value = qFromLittleEndian<qint32>(data_.constData() + pos_);
        pos_ += 4;
        return value;
    }
    QByteArray chunk() {
        const qint32 count = integer();
        need(count);
        const QByteArray bytes = data_.mid(pos_, count);
        pos_ += count;
        return bytes;
    }
    QStringList lines() { return splitLines(AnsiCodec::toUnicode(chunk())); }
    // A text chunk without surrounding blanks and line breaks.
    QString text() { return AnsiCodec::toUnicode(chunk()).trimmed(); }
    void skipExtensions() {
        for (qint32 count = integer(); count > 0; --count) {
            chunk();
            chunk();
        }
    }

private:
    void need(qint64 count) const {
        if (count < 0 || count > data_.size() - pos_)
            throw StreamError{Messages::StreamReadError()};
    }
    // Lines end at CR LF, a lone CR or a lone LF; a final break starts no line.
    static QStringList splitLines(const QString& text) {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        QStringList lines = text.split(lineBreak);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};

// Reads the stage record and element list of one side, and its extension list.
void readSide(ChunkReader& in, qint32 version, TDsnStage& stage, QWidget& owner, ComponentNames& names,
              CardReadResult& result) {
    ComponentStream::readComponent(in.chunk(), stage, names);
    ++result.stagesRead;
    const ComponentStream::ElementListResult elements =
        ComponentStream::readElementList(in.chunk(), owner, stage, names);
    result.skipped << elements.skipped;
    result.skippedElements << elements.skippedElements;
    if (version >= CardFile::FirstExtensionVersion)
        in.skipExtensions();
}

QStringList lockedElementNames(const QStringList& lines, const ComponentNames& components) {
    QStringList names;
    for (const QString& line : lines)
        if (const QObject* element = line.isEmpty() ? nullptr : components.find(line))
            names << element->objectName();
    return names;
}

// The items after the two sides, as far as the file holds them.
void readTrailingItems(ChunkReader& in, qint32 version, CardFileContent& target, ComponentNames& names,
                       CardReadResult& result) {
    if (in.atEnd())
        return;
    target.document->LstPrintParams = in.lines();
    if (in.atEnd())
        return;
    const QStringList passwords = in.lines();
    target.document->OpenPassword = passwords.value(0);
    target.document->ModifyPassword = passwords.value(1);
    if (in.atEnd())
        return;
    target.lockedElements = lockedElementNames(in.lines(), names);
    if (in.atEnd())
        return;
    readSide(in, version, *target.pageBackground, *target.owner, names, result);
}

void readItems(ChunkReader& in, qint32 version, CardFileContent& target, ComponentNames& names,
               CardReadResult& result) {
    readSide(in, version, *target.front, *target.owner, names, result);
    readSide(in, version, *target.back, *target.owner, names, result);
    readTrailingItems(in, version, target, names, result);
}

// The old layout's colour text: a colour name, a decimal number or "$" and hexadecimal digits.
TColor colorFromText(const QString& text) {
    if (const std::optional<qint64> named = NameTables::valueOf(IntNameTable::Color, text))
        return TColor(*named);
    bool ok = false;
    const qint64 value = text.startsWith('$') ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        throw StreamError{Messages::NotAnInteger(text)};
    return TColor(value);
}

// The kind created for a class name of the old layout's element records (without regard
// to case); null when none.
const TElementKind* oldLayoutKind(const QString& storedName) {
    for (const TElementKind* kind : ElementKinds::All())
        if (!kind->oldLayoutName.isEmpty() &&
            kind->oldLayoutName.compare(storedName, Qt::CaseInsensitive) == 0)
            return kind;
    return ElementKinds::Find(storedName);
}

// The component name in a single component stream ("TPF0", class name, name).
QString storedComponentName(const QByteArray& stream) {
    if (stream.size() < 5)
        return {};
    const int classLength = quint8(stream[4]);
    const int at = 5 + classLength;
    if (stream.size() <= at)
        return {};
    return AnsiCodec::toUnicode(stream.mid(at + 1, quint8(stream[at])));
}

// One side's element records, up to "BEGINBACK" on the front or the end of the file. A
// plain picture of the background name becomes the side's background picture. Records
// of classes this program cannot create are dropped and listed.
void readOldElements(ChunkReader& in, TDsnStage& stage, QWidget& owner, ComponentNames& names,
                     const QString& backgroundName, bool front, CardReadResult& result) {
    for (int records = 0; !in.atEnd(); ++records) {
        if (records >= StreamFormat::MaxElements)
            StreamFormat::failTooManyElements();
        const QString storedClass = in.text();
        if (front && storedClass.toUpper() == QStringLiteral("BEGINBACK"))
            return;
        const QByteArray stream = in.chunk();
        const TElementKind* kind = oldLayoutKind(storedClass);
        if (!kind) {
            result.skippedElements << QStringLiteral("%1 (%2)").arg(storedComponentName(stream), storedClass);
            continue;
        }
        std::unique_ptr<TGraphicControl> element(kind->create(&owner, &stage));
        element->SetParent(&stage);
        ComponentStream::readComponent(stream, *element, names);
        auto* image = qobject_cast<TImage*>(element.get());
        if (image && image->Name().toUpper() == backgroundName) {
            stage.Picture()->Assign(*image->Picture());
            stage.SetIsFillPic(image->Visible());
            continue;
        }
        element.release();
    }
}

// The unversioned layout: card size, front colour, front elements, back colour, back elements.
// A file without a positive size and a readable front colour is no card of this layout.
void readOldLayout(ChunkReader& in, qint32 width, CardFileContent& target, ComponentNames& names,
                   CardReadResult& result) {
    const qint32 height = in.integer();
    if (width <= 0 || height <= 0)
        throw StreamError{Messages::InvalidStreamFormat()};
    const TColor frontColor = colorFromText(in.text());
    for (TDsnStage* stage : {target.front, target.back}) {
        stage->SetWidth(width);
        stage->SetHeight(height);
    }
    ++result.stagesRead;
    target.front->SetColor(frontColor);
    readOldElements(in, *target.front, *target.owner, names, QStringLiteral("IMGBACK"), true, result);
    if (in.atEnd())
        return;
    target.back->SetColor(colorFromText(in.text()));
    readOldElements(in, *target.back, *target.owner, names, QStringLiteral("IMGBACK_BACK"), false, result);
}

// Front and back sit at (5, 5). Picture elements keep the outline they were saved with.
void settleSides(const CardFileContent& target) {
    for (TDsnStage* stage : {target.front, target.back}) {
        stage->SetLeft(5);
        stage->SetTop(5);
    }
}

} // namespace

QByteArray writeCardFile(const CardFileContent& content, CardFileKind kind) {
    QByteArray out;
    appendInteger(out, CardFile::CurrentVersion);
    appendSide(out, *content.front, *content.owner);
    appendSide(out, *content.back, *content.owner);
    const TCardDocument& document = *content.document;
    appendChunk(out, textChunk(document.LstPrintParams));
    appendChunk(out, textChunk({CardPassword::storedForm(document.OpenPassword),
                                CardPassword::storedForm(document.ModifyPassword)}));
    QStringList locked = content.lockedElements;
    if (kind == CardFileKind::Card)
        locked.prepend(CardFile::LockedMarker);
    appendChunk(out, textChunk(locked));
    appendSide(out, *content.pageBackground, *content.owner);
    return out;
}

bool saveCardFile(const QString& path, const CardFileContent& content, CardFileKind kind, QString* failure) {
    return SaveFileWhole(path, writeCardFile(content, kind), failure);
}

CardReadResult readCardFile(const QByteArray& bytes, CardFileContent& target) {
    CardReadResult result;
    ChunkReader in(bytes);
    try {
        result.version = in.integer();
    } catch (const StreamError& error) {
        result.status = CardReadResult::Unreadable;
        result.error = error.message;
        return result;
    }
    result.needsConversion = result.version <= CardFile::FirstChunkedVersion;
    for (TDsnStage* stage : {target.back, target.front, target.pageBackground})
        ComponentStream::freeElements(*stage);
    // One index of the owner's names serves every stream of the card.
    ComponentNames names(target.owner);
    try {
        if (result.version < CardFile::FirstChunkedVersion)
            readOldLayout(in, result.version, target, names, result);
        else
            readItems(in, result.version, target, names, result);
        // The page background's height is 0 after any complete read, whether the file holds
        // that side or not (the old layout never does), so that a card reads back as written.
        target.pageBackground->SetHeight(0);
    } catch (const StreamError& error) {
        result.status = result.stagesRead == 0 ? CardReadResult::Unreadable : CardReadResult::Partial;
        result.error = error.message;
    }
    if (result.status == CardReadResult::Complete && !result.skippedElements.isEmpty())
        result.status = CardReadResult::Partial;
    settleSides(target);
    return result;
}

CardReadResult loadCardFile(const QString& path, CardFileContent& target) {
    QString reason;
    const std::optional<QByteArray> bytes = ReadCardFileBytes(path, &reason);
    if (!bytes) {
        CardReadResult result;
        result.status = CardReadResult::NotOpened;
        result.error = reason;
        return result;
    }
    const CardReadResult result = readCardFile(*bytes, target);
    if (result.converted()) {
        ConvertOldElements(*target.owner, *target.front);
        ConvertOldElements(*target.owner, *target.back);
    }
    return result;
}
