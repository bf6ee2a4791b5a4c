/*
 * Keeps an INI file in memory as ordered sections and lines and writes it back after a change.
 * Readers and writers first call reloadIfChanged, which parses the file again when its time or
 * size differs, then look up through findSection and findEntry. Writers that change something end
 * in save, which replaces the file whole. Between BeginUpdate and UpdateFile both steps are held
 * back, so the changes build up in memory. The cached state is mutable because const readers may
 * refresh it.
 */
#include "platform/IniFile.h"

#include "platform/AnsiCodec.h"
#include "platform/FileSave.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace {

// A value surrounded by matching quotes loses them, as the profile functions do.
QString unquoted(const QString& value) {
    // The length test keeps a lone quote character from counting as its own closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

void TIniFile::reloadIfChanged() const {
    // Inside an update the copy in memory holds unsaved changes, so a reload would drop them. An
    // empty list means nothing is loaded, so even then the file is read.
    if (updating_ && !sections_.isEmpty())
        return;
    const QFileInfo info(fileName_);
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    // A missing file counts as a null time with size -1, the same as the members' starting values;
    // the empty-list test below is what makes the first call load.
    const qint64 size = info.exists() ? info.size() : -1;
    if (stamp == loadedStamp_ && size == loadedSize_ && !sections_.isEmpty())
        return;
    loadedStamp_ = stamp;
    loadedSize_ = size;
    // The unnamed first section is added before the file is opened, so a missing or unreadable
    // file still leaves the list non-empty and WriteString can build on it.
    sections_ = {Section{}};
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = AnsiCodec::toUnicode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split('\n');
    // Text that ends in a line break splits into one extra empty string; kept, it would add a
    // blank line to the file on each load and save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            sections_.append(Section{trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed(), {}});
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        // The equals sign must have a key before it. Comments, blank lines and lines such as "=5"
        // are kept by their raw text, with an empty key.
        if (!trimmed.startsWith(';') && equals > 0)
            sections_.last().entries.append(
                {trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed(), line});
        else
            sections_.last().entries.append({{}, {}, line});
    }
}

void TIniFile::BeginUpdate() {
    reloadIfChanged();
    updating_ = true;
}

void TIniFile::Clear() {
    // One unnamed section remains rather than none, since an empty list would make the next call
    // read the old file back in.
    sections_ = {Section{}};
}

bool TIniFile::UpdateFile() {
    // The flag must fall first, as save returns at once while it is set.
    updating_ = false;
    return save();
}

bool TIniFile::save() const {
    if (updating_)
        return true;
    QString text;
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        if (i > 0)
            text += '[' + section.name + "]\r\n";
        // Keyed lines are rebuilt from key and value, so blanks around the equals sign go; other
        // lines come out as read.
        for (const Entry& entry : section.entries)
            text += (entry.key.isEmpty() ? entry.raw : entry.key + '=' + entry.value) + "\r\n";
    }
    if (!SaveFileWhole(fileName_, AnsiCodec::fromUnicode(text), &saveFailure_)) {
        sections_.clear(); // the next read takes the file as it stayed
        return false;
    }
    const QFileInfo info(fileName_);
    loadedStamp_ = info.lastModified();
    loadedSize_ = info.size();
    return true;
}

const TIniFile::Section* TIniFile::findSection(const QString& name) const {
    // Starts at 1 so that an empty name can't match the lines before the first header. With
    // repeated sections the first one counts.
    for (qsizetype i = 1; i < sections_.size(); ++i)
        if (sections_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return &sections_[i];
    return nullptr;
}

TIniFile::Section* TIniFile::findSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const TIniFile::Entry* TIniFile::findEntry(const Section& section, const QString& key) {
    for (const Entry& entry : section.entries)
        if (!entry.key.isEmpty() && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    reloadIfChanged();
    const Section* s = findSection(section);
    const Entry* e = s ? findEntry(*s, key) : nullptr;
    return e ? unquoted(e->value) : defaultValue;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    reloadIfChanged();
    Section* s = findSection(section);
    if (!s) {
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    Entry* e = const_cast<Entry*>(findEntry(*s, key));
    if (e) {
        e->value = value;
        e->raw.clear(); // the line as read no longer holds the value
    } else {
        // New keys go after the last key, before trailing blank lines.
        qsizetype at = s->entries.size();
        while (at > 0 && s->entries[at - 1].key.isEmpty() && s->entries[at - 1].raw.trimmed().isEmpty())
            --at;
        s->entries.insert(at, Entry{key, value, {}});
    }
    return save();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    // "$FF" and "0xFF" both give 255. Parsing as unsigned lets all 32 bits through, so "$FFFFFFFF"
    // gives -1, while "$" alone fails and gives the default.
    if (text.startsWith('$'))
        value = int(text.mid(1).toUInt(&ok, 16));
    else if (text.startsWith("0x", Qt::CaseInsensitive))
        value = int(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok);
    return ok ? value : defaultValue;
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

int TIniFile::ReadCount(const QString& section, const QString& key, qsizetype present) const {
    // With 20 entries present, a stored 500 gives 20, and -3 or a missing key gives 0. The cap at
    // INT_MAX keeps the cast to int exact.
    return int(std::clamp<qsizetype>(ReadInteger(section, key, 0), 0, std::min<qsizetype>(present, INT_MAX)));
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

QStringList TIniFile::ReadSection(const QString& section) const {
    reloadIfChanged();
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                keys << e.key;
    return keys;
}

QStringList TIniFile::ReadSections() const {
    reloadIfChanged();
    QStringList names;
    for (qsizetype i = 1; i < sections_.size(); ++i)
        names << sections_[i].name;
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    reloadIfChanged();
    QStringList lines;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                lines << e.key + '=' + unquoted(e.value);
    return lines;
}

// A value set by WriteString has no raw line, so it is taken as stored.
QStringList TIniFile::ReadRawSectionValues(const QString& section) const {
    reloadIfChanged();
    QStringList lines;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                lines << e.key + '=' + (e.raw.isEmpty() ? e.value : e.raw.mid(e.raw.indexOf('=') + 1));
    return lines;
}

bool TIniFile::SectionExists(const QString& section) const {
    reloadIfChanged();
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    reloadIfChanged();
    const Section* s = findSection(section);
    return s && findEntry(*s, key);
}

bool TIniFile::EraseSection(const QString& section) {
    reloadIfChanged();
    for (qsizetype i = 1; i < sections_.size(); ++i) {
        if (sections_[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            sections_.removeAt(i);
            return save();
        }
    }
    // Nothing to remove counts as success, and the file isn't touched.
    return true;
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
    reloadIfChanged();
    Section* s = findSection(section);
    if (!s)
        return true;
    for (qsizetype i = 0; i < s->entries.size(); ++i) {
        if (!s->entries[i].key.isEmpty() && s->entries[i].key.compare(key, Qt::CaseInsensitive) == 0) {
            s->entries.removeAt(i);
            return save();
        }
    }
    return true;
}
