#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A compound document, the container of an Excel 97-2003 workbook, read from memory:
// its allocation table, directory, mini allocation table and mini stream. Every chain
// of sectors is followed within the file only, and a chain that comes back on itself
// is refused. A damaged container throws WorkbookError.
class CompoundFile {
public:
    explicit CompoundFile(QByteArray bytes);

    static bool hasSignature(const QByteArray& bytes);

    // The whole stream of that name, compared without regard to case; nullopt when there is none.
    std::optional<QByteArray> stream(const QString& name) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    quint32 u32(qsizetype at) const;
    // The sectors that start in the file, after the header.
    qsizetype sectorCount() const { return (bytes_.size() - 1) / sectorSize_; }
    QByteArray sector(quint32 sector) const;
    QList<quint32> fatSectors() const;
    QList<quint32> readTable(const QList<quint32>& sectors) const;
    QList<quint32> chain(quint32 start, const QList<quint32>& table, qsizetype length) const;
    QByteArray chainBytes(quint32 start, qsizetype size) const;
    QByteArray miniStreamBytes(quint32 start, qsizetype size) const;
    void readDirectory();

    QByteArray bytes_;
    qsizetype sectorSize_ = 512;
    QList<quint32> fat_;
    QList<Entry> entries_;
};
