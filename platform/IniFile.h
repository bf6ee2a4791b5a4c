#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file with the Windows profile-file behaviour: sections and keys match
// without regard to case, the file keeps its order, text is 8-bit in the ANSI
// code page, and every write goes to the file at once. A write that cannot be
// saved returns false, leaves the file as it was and keeps the reason.
class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Decimal, or hexadecimal with "$" or "0x"; the default when absent or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool WriteInteger(const QString& section, const QString& key, int value);
    // A count of entries, from 0 up to the number of entries really there (`present`).
    int ReadCount(const QString& section, const QString& key, qsizetype present) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool WriteBool(const QString& section, const QString& key, bool value);

    QStringList ReadSection(const QString& section) const; // the keys
    QStringList ReadSections() const;
    QStringList ReadSectionValues(const QString& section) const; // "key=value" lines
    // The "key=value" lines as written: keys trimmed, values untouched (blanks and quotes kept).
    QStringList ReadRawSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);
    // Writes between BeginUpdate and UpdateFile change the file once, as a whole, at UpdateFile.
    void BeginUpdate();
    // Drops every section and line; for a file written anew inside an update.
    void Clear();
    bool UpdateFile();
    // Why the last failed write was not saved, naming the file.
    const QString& SaveFailure() const { return saveFailure_; }

private:
    struct Entry {
        QString key; // empty for comment and blank lines
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    void reloadIfChanged() const;
    bool save() const;
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static const Entry* findEntry(const Section& section, const QString& key);

    QString fileName_;
    mutable QList<Section> sections_; // the first holds lines before any section header
    mutable QDateTime loadedStamp_;
    mutable qint64 loadedSize_ = -1;
    mutable QString saveFailure_;
    bool updating_ = false;
};
