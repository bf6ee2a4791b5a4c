#include "persondata/CompoundFile.h"

#include "persondata/Workbook.h"

#include <QBitArray>
#include <QtEndian>

namespace {

constexpr quint32 MaxSector = 0xFFFFFFFA; // larger ids mark chain ends and free sectors
constexpr int HeaderFatEntries = 109;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype EntrySize = 128;
constexpr qsizetype MiniSectorSize = 64;
constexpr int UnusedEntry = 0;
constexpr int StorageEntry = 1;
constexpr int RootEntry = 5;

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

qsizetype sectorsFor(qsizetype bytes, qsizetype sectorSize) {
    return (bytes + sectorSize - 1) / sectorSize;
}

// The first `size` bytes of a stream's sectors; only the last may stop short, where the file
// or the mini stream ends.
QByteArray joined(const QList<QByteArray>& sectors, qsizetype sectorSize, qsizetype size) {
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& sector : sectors) {
        if (bytes.size() % sectorSize != 0)
            throw WorkbookError::damagedXls();
        bytes += sector;
    }
    if (bytes.size() < size)
        throw WorkbookError::damagedXls();
    bytes.truncate(size);
    return bytes;
}

} // namespace

bool CompoundFile::hasSignature(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"));
}

CompoundFile::CompoundFile(QByteArray bytes) : bytes_(std::move(bytes)) {
    if (!hasSignature(bytes_) || bytes_.size() < HeaderSize)
        throw WorkbookError::damagedXls();
    const quint16 shift = le16(bytes_, 0x1E);
    if (shift != 9 && shift != 12)
        throw WorkbookError::damagedXls();
    sectorSize_ = qsizetype(1) << shift;
    if (bytes_.size() <= sectorSize_)
        throw WorkbookError::damagedXls();
    fat_ = readTable(fatSectors());
    readDirectory();
}

quint32 CompoundFile::u32(qsizetype at) const {
    return le32(bytes_, at);
}

// A sector of the file; the file's last sector may stop short.
QByteArray CompoundFile::sector(quint32 sector) const {
    const qsizetype at = (qsizetype(sector) + 1) * sectorSize_;
    if (at >= bytes_.size())
        throw WorkbookError::damagedXls();
    return bytes_.mid(at, sectorSize_);
}

// The sectors of the allocation table: those the header lists, then those of the chain of
// further lists, each ending with the next one's sector. Each sector of the file is visited
// once: a list that comes back on itself, or names a sector of the table twice, is damaged.
QList<quint32> CompoundFile::fatSectors() const {
    QList<quint32> sectors;
    QBitArray listed(sectorCount());
    const auto list = [&](quint32 id) {
        if (id >= MaxSector)
            return;
        if (id >= quint32(sectorCount()) || listed.testBit(id))
            throw WorkbookError::damagedXls();
        listed.setBit(id);
        sectors.append(id);
    };
    for (int i = 0; i < HeaderFatEntries; ++i)
        list(u32(0x4C + 4 * i));
    const qsizetype perSector = sectorSize_ / 4 - 1;
    QBitArray visited(sectorCount());
    for (quint32 next = u32(0x44); next < MaxSector;) {
        if (next >= quint32(sectorCount()) || visited.testBit(next))
            throw WorkbookError::damagedXls();
        visited.setBit(next);
        const QByteArray entries = sector(next);
        if (entries.size() != sectorSize_)
            throw WorkbookError::damagedXls();
        for (qsizetype i = 0; i < perSector; ++i)
            list(le32(entries, 4 * i));
        next = le32(entries, 4 * perSector);
    }
    return sectors;
}

// The entries of a table (allocation or mini allocation) kept in these sectors.
QList<quint32> CompoundFile::readTable(const QList<quint32>& sectors) const {
    QList<quint32> table;
    table.reserve(sectors.size() * (sectorSize_ / 4));
    for (const quint32 id : sectors) {
        const QByteArray entries = sector(id);
        if (entries.size() != sectorSize_)
            throw WorkbookError::damagedXls();
        for (qsizetype at = 0; at < sectorSize_; at += 4)
            table.append(le32(entries, at));
    }
    return table;
}

// The first `length` sectors of a chain in a table, or all of them up to its end when
// `length` is negative. A chain that leaves the table, ends early or loops is damaged.
QList<quint32> CompoundFile::chain(quint32 start, const QList<quint32>& table, qsizetype length) const {
    if (length > table.size())
        throw WorkbookError::damagedXls();
    QList<quint32> sectors;
    QBitArray visited(table.size());
    for (quint32 id = start; length < 0 ? id < MaxSector : sectors.size() < length; id = table[id]) {
        if (id >= quint32(table.size()) || visited.testBit(id))
            throw WorkbookError::damagedXls();
        visited.setBit(id);
        sectors.append(id);
    }
    return sectors;
}

// A stream kept in sectors of the file.
QByteArray CompoundFile::chainBytes(quint32 start, qsizetype size) const {
    QList<QByteArray> sectors;
    for (const quint32 id : chain(start, fat_, sectorsFor(size, sectorSize_)))
        sectors.append(sector(id));
    return joined(sectors, sectorSize_, size);
}

// A small stream kept in 64-byte sectors of the mini stream, which the root entry holds.
QByteArray CompoundFile::miniStreamBytes(quint32 start, qsizetype size) const {
    if (entries_.isEmpty() || entries_.first().type != RootEntry)
        throw WorkbookError::damagedXls();
    const QByteArray container = chainBytes(entries_.first().start, entries_.first().size);
    const QList<quint32> miniFat = readTable(chain(u32(0x3C), fat_, -1));
    QList<QByteArray> sectors;
    for (const quint32 id : chain(start, miniFat, sectorsFor(size, MiniSectorSize))) {
        const qsizetype at = qsizetype(id) * MiniSectorSize;
        if (at >= container.size())
            throw WorkbookError::damagedXls();
        sectors.append(container.mid(at, MiniSectorSize));
    }
    return joined(sectors, MiniSectorSize, size);
}

// Every entry of the directory. A name longer than its 64 bytes is damage.
void CompoundFile::readDirectory() {
    const quint32 start = u32(0x30);
    if (start >= MaxSector)
        throw WorkbookError::damagedXls();
    for (const quint32 id : chain(start, fat_, -1)) {
        const QByteArray entries = sector(id);
        if (entries.size() != sectorSize_)
            throw WorkbookError::damagedXls();
        for (qsizetype at = 0; at < sectorSize_; at += EntrySize) {
            const quint16 nameBytes = le16(entries, at + 0x40);
            if (nameBytes > 64 || nameBytes % 2 != 0)
                throw WorkbookError::damagedXls();
            Entry entry;
            for (qsizetype c = 0; c + 2 < nameBytes; c += 2)
                entry.name += QChar(le16(entries, at + c));
            entry.type = quint8(entries.at(at + 0x42));
            entry.start = le32(entries, at + 0x74);
            entry.size = le32(entries, at + 0x78);
            entries_.append(entry);
        }
    }
}

// Entries of types other than the unused, storage and root ones are taken for streams.
std::optional<QByteArray> CompoundFile::stream(const QString& name) const {
    for (const Entry& entry : entries_) {
        const bool stream =
            entry.type != UnusedEntry && entry.type != StorageEntry && entry.type != RootEntry;
        if (!stream || entry.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.size < u32(0x38))
            return miniStreamBytes(entry.start, entry.size);
        return chainBytes(entry.start, entry.size);
    }
    return std::nullopt;
}
