#include "persondata/XlsActiveSheet.h"

#include <QtEndian>
#include <optional>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;
constexpr quint16 Window1Record = 0x003D;
constexpr quint16 EofRecord = 0x000A;

// A compound document read only as far as the start of one stream needs.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : file_(file) {}

    bool valid() const {
        return file_.size() >= 512 && file_.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")) &&
               shift() >= 7 && shift() <= 16;
    }

    // The first bytes of the named stream in the big-sector area, at most `limit` of them.
    QByteArray streamStart(const QString& name, qsizetype limit) const {
        const std::optional<quint32> start = streamSector(name);
        QByteArray bytes;
        quint32 sector = start.value_or(EndOfChain);
        for (int steps = 0; sector < EndOfChain && bytes.size() < limit && steps < maxSectors(); ++steps) {
            bytes += sectorBytes(sector);
            sector = nextSector(sector);
        }
        return bytes.left(limit);
    }

private:
    int shift() const { return u16(0x1E); }
    qsizetype sectorSize() const { return qsizetype(1) << shift(); }
    int maxSectors() const { return int(file_.size() / sectorSize()) + 1; }
    quint32 u32(qsizetype at) const {
        return at >= 0 && at + 4 <= file_.size() ? qFromLittleEndian<quint32>(file_.constData() + at)
                                                 : EndOfChain;
    }
    quint16 u16(qsizetype at) const {
        return at >= 0 && at + 2 <= file_.size() ? qFromLittleEndian<quint16>(file_.constData() + at) : 0;
    }
    qsizetype sectorAt(quint32 sector) const { return (qsizetype(sector) + 1) * sectorSize(); }
    QByteArray sectorBytes(quint32 sector) const { return file_.mid(sectorAt(sector), sectorSize()); }

    // The sector after this one in its chain, from the allocation table; only the
    // table sectors named in the header are looked at (enough for a stream's start).
    quint32 nextSector(quint32 sector) const {
        const qsizetype perSector = sectorSize() / 4;
        const qsizetype table = qsizetype(sector) / perSector;
        if (table >= HeaderDifatEntries)
            return EndOfChain;
        const quint32 tableSector = u32(0x4C + table * 4);
        if (tableSector >= EndOfChain)
            return EndOfChain;
        return u32(sectorAt(tableSector) + (qsizetype(sector) % perSector) * 4);
    }

    // The first sector of a stream that lies in big sectors (4096 bytes or more).
    std::optional<quint32> streamSector(const QString& name) const {
        quint32 sector = u32(0x30);
        for (int steps = 0; sector < EndOfChain && steps < maxSectors(); ++steps) {
            const qsizetype base = sectorAt(sector);
            for (qsizetype entry = 0; entry + DirectoryEntrySize <= sectorSize();
                 entry += DirectoryEntrySize) {
                const qsizetype at = base + entry;
                const int nameBytes = u16(at + 0x40);
                if (nameBytes < 2 || nameBytes > 64 || at + DirectoryEntrySize > file_.size())
                    continue;
                const QString entryName = QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(file_.constData() + at), nameBytes / 2 - 1);
                if (file_.at(at + 0x42) == 2 && entryName.compare(name, Qt::CaseInsensitive) == 0 &&
                    u32(at + 0x78) >= 4096)
                    return u32(at + 0x74);
            }
            sector = nextSector(sector);
        }
        return std::nullopt;
    }

    const QByteArray& file_;
};

// The active tab of the workbook window record in the globals at the start of the stream.
int activeTab(const QByteArray& stream) {
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (type == EofRecord)
            break;
        if (type == Window1Record && length >= 12 && at + 4 + 12 <= stream.size())
            return qFromLittleEndian<quint16>(stream.constData() + at + 4 + 10);
        at += 4 + length;
    }
    return 0;
}

} // namespace

int XlsActiveSheet(const QByteArray& file) {
    const CompoundFile compound(file);
    if (!compound.valid())
        return 0;
    // The window record comes early in the globals: the first 64 KiB hold it.
    const qsizetype limit = 64 * 1024;
    QByteArray stream = compound.streamStart(QStringLiteral("Workbook"), limit);
    if (stream.isEmpty())
        stream = compound.streamStart(QStringLiteral("Book"), limit);
    return activeTab(stream);
}
