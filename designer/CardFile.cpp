/*
 * Writes a card's sides, print parameters, passwords and locked elements to a file and reads them
 * back. A file is a version number followed by items in a fixed order, most of them chunks: a
 * length and that many bytes. writeCardFile and readItems have to keep the same order, as nothing
 * in the file names its items. saveCardFile and loadCardFile add the file access and the messages,
 * while the outcome of reading travels in a CardReadResult instead of an exception.
 */
#include "designer/CardFile.h"

#include "designer/CardPassword.h"
#include "designer/ComponentStream.h"
#include "designer/Multilanguage.h"
#include "designer/SharedRoutines.h"
#include "elements/VemtuGDIImage.h"
#include "platform/AnsiCodec.h"
#include "platform/CommonDialogs.h"
#include "platform/Components.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

namespace {

const QString SaveErrorText = QStringLiteral("保存数据出错！无写权限或磁盘损害。");

void appendInteger(QByteArray& out, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The length counts bytes, not characters, and excludes its own four. The text line "AB" with its
// CR LF gives length 4 and takes 8 bytes in all.
void appendChunk(QByteArray& out, const QByteArray& chunk) {
    appendInteger(out, qint32(chunk.size()));
    out.append(chunk);
}

// Every line gets a CR LF, the last one too. An empty line therefore survives reading, and an
// empty list gives an empty chunk that reads back as an empty list.
QByteArray textChunk(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines)
        text += AnsiCodec::fromUnicode(line) + "\r\n";
    return text;
}

// Stage record, element list and an empty extension list.
void appendSide(QByteArray& out, const TDsnStage& stage, const QWidget& owner) {
    // readSide takes these three parts in the same order.
    appendChunk(out, ComponentStream::writeComponent(stage));
    appendChunk(out, ComponentStream::writeElementList(stage, owner));
    appendInteger(out, 0);
}

// The integers and chunks of a card file; reading past its end throws.
class ChunkReader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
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
    // Each extension is two chunks, which are read only to move past them. A count of zero or less
    // skips nothing.
    void skipExtensions() {
        for (qint32 count = integer(); count > 0; --count) {
            chunk();
            chunk();
        }
    }

private:
    void need(qint64 count) const {
        // A negative length from a damaged file is refused first. Comparing with the bytes left,
        // rather than adding count to pos_, keeps the sum from overflowing.
        if (count < 0 || count > data_.size() - pos_)
            throw StreamError{QStringLiteral("Stream read error")};
    }
    // Lines end at CR LF, a lone CR or a lone LF; a final break starts no line.
    static QStringList splitLines(const QString& text) {
        // CR LF stands first among the alternatives, so that the pair counts as one break and not
        // as two with an empty line between.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        QStringList lines = text.split(lineBreak);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};

void freeElements(TDsnStage& stage) {
    // The loop runs over its own copy of the list, so deleting an element cannot disturb it.
    const QList<TGraphicControl*> elements = stage.Elements();
    for (qsizetype i = elements.size() - 1; i >= 0; --i)
        delete elements[i];
}

// Reads the stage record and element list of one side, and its extension list.
void readSide(ChunkReader& in, qint32 version, TDsnStage& stage, QWidget& owner, CardReadResult& result) {
    ComponentStream::readComponent(in.chunk(), stage, &owner);
    // Counted as soon as the stage record is read. A fault in the element list after it thus makes
    // the file Partial in readCardFile, not Unreadable.
    ++result.stagesRead;
    const ComponentStream::ElementListResult elements =
        ComponentStream::readElementList(in.chunk(), owner, stage);
    result.skipped << elements.skipped;
    result.skippedElements << elements.skippedElements;
    if (version >= CardFile::FirstExtensionVersion)
        in.skipExtensions();
}

// Looks the lines up among the owner's components, so the sides must be read before. Empty lines
// and names that match nothing are dropped, and the result holds the names as the components
// themselves spell them.
QStringList lockedElementNames(const QStringList& lines, const QWidget& owner) {
    const ComponentNames components(&owner);
    QStringList names;
    for (const QString& line : lines)
        if (const QObject* element = line.isEmpty() ? nullptr : components.find(line))
            names << element->objectName();
    return names;
}

// Front and back are required. After them the file may end before any further item without this
// being an error; the fields of items that are not there keep what target already held.
void readItems(ChunkReader& in, qint32 version, CardFileContent& target, CardReadResult& result) {
    readSide(in, version, *target.front, *target.owner, result);
    readSide(in, version, *target.back, *target.owner, result);
    if (in.atEnd())
        return;
    target.printParams = in.lines();
    if (in.atEnd())
        return;
    const QStringList passwords = in.lines();
    // value() gives an empty string for a line that is not there, so a short chunk is no error.
    target.openPassword = passwords.value(0);
    target.modifyPassword = passwords.value(1);
    if (in.atEnd())
        return;
    target.lockedElements = lockedElementNames(in.lines(), *target.owner);
    if (in.atEnd())
        return;
    readSide(in, version, *target.pageBackground, *target.owner, result);
    // Overrides the height that the stage record has just set.
    target.pageBackground->SetHeight(0);
}

// Picture elements show their whole rectangle; front and back sit at (5, 5).
void settleSides(const CardFileContent& target) {
    for (TDsnStage* stage : {target.front, target.back}) {
        for (TGraphicControl* element : stage->Elements())
            if (auto* image = qobject_cast<TVemtuGDIImage*>(element))
                image->SetVemtuImgShape(VemtuGDIImage::isRectangle);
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
    appendChunk(out, textChunk(content.printParams));
    appendChunk(out, textChunk({CardPassword::storedForm(content.openPassword),
                                CardPassword::storedForm(content.modifyPassword)}));
    // A copy, so the marker goes into the file but not into the caller's content. It becomes the
    // first line, and only for the Card kind.
    QStringList locked = content.lockedElements;
    if (kind == CardFileKind::Card)
        locked.prepend(CardFile::LockedMarker);
    appendChunk(out, textChunk(locked));
    appendSide(out, *content.pageBackground, *content.owner);
    return out;
}

bool saveCardFile(const QString& path, const CardFileContent& content, CardFileKind kind) {
    const QByteArray bytes = writeCardFile(content, kind);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure in
    // any of the three steps leaves an existing file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (kind == CardFileKind::Card)
        ShowSaveError();
    else
        Dialogs::MessageBox(GetLangStr(QStringLiteral("SaveErr"), SaveErrorText), QStringLiteral("Warning"),
                            Dialogs::MB_ICONERROR);
    return false;
}

// Reads into the stages of target and reports how far it got. Stream errors are caught here and
// become a status and a message.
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
    // Decided before any element is freed: with an older layout or an unreadable version, target
    // stays untouched.
    if (result.version < CardFile::FirstChunkedVersion) {
        result.status = CardReadResult::OldLayout;
        return result;
    }
    result.needsConversion = result.version == CardFile::FirstChunkedVersion;
    // The old elements go first, so that those of the file do not join them on the same stages.
    for (TDsnStage* stage : {target.back, target.front, target.pageBackground})
        freeElements(*stage);
    try {
        readItems(in, result.version, target, result);
    } catch (const StreamError& error) {
        // With no stage read there is nothing to show; from the first stage on, what was read is
        // kept and the result is Partial.
        result.status = result.stagesRead == 0 ? CardReadResult::Unreadable : CardReadResult::Partial;
        result.error = error.message;
    }
    // A file read to its end still counts as Partial when elements had to be left out.
    if (result.status == CardReadResult::Complete && !result.skippedElements.isEmpty())
        result.status = CardReadResult::Partial;
    // Also runs after an error, so that a partly read card is shown in the same place.
    settleSides(target);
    return result;
}

CardReadResult loadCardFile(const QString& path, CardFileContent& target) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::MessageBox(GetLangStr(QStringLiteral("OpenFileErr"),
                                       QStringLiteral("打开文件出错，文件错误或正在使用之中！")),
                            QStringLiteral("Warning"), Dialogs::MB_ICONERROR);
        CardReadResult result;
        result.status = CardReadResult::NotOpened;
        result.error = file.errorString();
        return result;
    }
    const CardReadResult result = readCardFile(file.readAll(), target);
    // Messages appear here only for the old layout and for a complete file of the first chunked
    // version. For other outcomes the caller has to look at the result.
    if (result.status == CardReadResult::OldLayout)
        Dialogs::MessageBox(GetLangStr(QStringLiteral("OldCardLayout"),
                                       QStringLiteral("你所打开的文件是旧版格式，暂不能打开！")),
                            QStringLiteral("Warning"), Dialogs::MB_ICONERROR);
    else if (result.status == CardReadResult::Complete && result.needsConversion)
        Dialogs::MessageBox(GetLangStr(QStringLiteral("FrmChange"),
                                       QStringLiteral("你所打开的文件是低版本格式，必须进行转换才可打开!")),
                            QStringLiteral("Information"), Dialogs::MB_ICONINFORMATION);
    return result;
}

// Returns an empty string when the dialog is cancelled or overwriting is refused.
QString chooseCardFileName(TSaveDialog& dialog, const QString& caption) {
    dialog.SetFilter(QStringLiteral("*.bvk File|*.bvk|all File(*.*)|*.*"));
    dialog.SetFileName(caption);
    if (!dialog.Execute())
        return {};
    QString name = dialog.FileName().trimmed();
    // An extension counts only if it has three characters: "a.bvk" stays, "card" becomes
    // "card.bvk" and "photo.jpeg" becomes "photo.jpeg.bvk".
    if (name.size() < 4 || name[name.size() - 4] != '.')
        name += QStringLiteral(".bvk");
    // Checked after the extension is added, so the question is about the name that will be used.
    if (QFileInfo::exists(name)) {
        const QString question =
            name + GetLangStr(QStringLiteral("OverWriteFile"), QStringLiteral(" 文件已经存在，覆盖吗？"));
        if (Dialogs::MessageBox(question, QStringLiteral("Information"),
                                int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
            return {};
    }
    return name;
}
