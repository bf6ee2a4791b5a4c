/*
 * Runs through selected person records while holding little more than their keys. The constructor
 * sorts the table's columns into text and photo columns, reads the AutoId values in print order
 * and loads the field captions. Seek and Next merely move position_; the first text value asked
 * for outside the loaded page makes current() read a new page. Photos bypass the page and are
 * fetched one by one.
 */
#include "printing/RecordCards.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"

#include <QHash>
#include <QSqlField>

namespace {

bool isPhotoColumn(const QString& name) {
    return name.compare("WPhoto", Qt::CaseInsensitive) == 0 ||
           name.compare("WPhoto1", Qt::CaseInsensitive) == 0;
}

} // namespace

TRecordCards::TRecordCards(PersonConnection& connection, const TRecordSelection& selection)
    : connection_(connection) {
    const QStringList columns = connection.columns(PersonSchema::MainData);
    for (const QString& column : columns)
        (isPhotoColumn(column) ? photoColumns_ : textColumns_) << column;
    // The selection is checked against all columns, photo columns included, not just the text
    // columns that pages read.
    const TSqlStatement statement = RecordSelection::SelectAutoIds(selection, columns);
    QSqlQuery query = connection.exec(statement.sql, statement.values);
    while (query.next())
        autoIds_ << query.value(0).toLongLong();
    for (const PersonSchema::FieldDefinition& field : PersonSchema::readFieldDictionary(connection))
        captions_.append({field.name, field.caption});
}

void TRecordCards::Seek(int position) {
    // Count() itself is a valid position and means past the end.
    position_ = std::clamp(position, 0, Count());
}

void TRecordCards::Next() {
    if (!AtEnd())
        ++position_;
}

const QSqlRecord& TRecordCards::current() const {
    static const QSqlRecord none;
    // Without text columns the page's SELECT list would end in a comma, so that case also yields
    // the empty record.
    if (AtEnd() || textColumns_.isEmpty())
        return none;
    // The page covers pageStart_ up to but not including pageStart_ + page_.size(). With 0 to 99
    // loaded, position 100 reads 100 to 199; going back to 99 then reads 99 to 198. The returned
    // reference lasts until the next page read.
    if (position_ < pageStart_ || position_ >= pageStart_ + page_.size())
        readPage(position_);
    return page_[position_ - pageStart_];
}

void TRecordCards::readPage(int first) const {
    constexpr int PageRecords = 100;
    QVariantList keys;
    QStringList placeholders;
    for (int i = first; i < std::min(first + PageRecords, Count()); ++i) {
        keys << autoIds_[i];
        placeholders << QStringLiteral("?");
    }
    QStringList quoted;
    for (const QString& column : textColumns_)
        quoted << PersonSchema::quotedName(column);
    QSqlQuery query = connection_.exec("SELECT AutoId, " + quoted.join(", ") +
                                           " FROM MainData WHERE AutoId IN (" + placeholders.join(", ") + ")",
                                       keys);
    // IN returns rows in no promised order, so they are collected by key and then laid out in the
    // order of autoIds_.
    QHash<qint64, QSqlRecord> byKey;
    while (query.next()) {
        QSqlRecord record = query.record();
        const qint64 key = record.value(0).toLongLong();
        // Drops the AutoId put in front as the key; the text columns remain.
        record.remove(0);
        byKey.insert(key, record);
    }
    // A record deleted since the run began reads as empty.
    page_.clear();
    // A missing key still takes a slot, which keeps page_[i] matched to position pageStart_ + i.
    // The old page is replaced only after the query has been read, so an exception from it leaves
    // the cache consistent.
    for (const QVariant& key : keys)
        page_ << byKey.value(key.toLongLong());
    pageStart_ = first;
}

bool TRecordCards::FieldExists(const QString& name) const {
    return !name.isEmpty() && textColumns_.contains(name, Qt::CaseInsensitive);
}

QString TRecordCards::FieldValue(const QString& name) const {
    return current().value(name).toString();
}

QByteArray TRecordCards::Photo(const QString& column) const {
    // A column name cannot be a bound parameter, so only names found among the table's photo
    // columns reach the SQL.
    if (AtEnd() || !photoColumns_.contains(column, Qt::CaseInsensitive))
        return {};
    return connection_
        .scalar("SELECT " + PersonSchema::quotedName(column) + " FROM MainData WHERE AutoId = ?",
                {autoIds_[position_]})
        .toByteArray();
}

QString TRecordCards::PictureFile(const QString& linkName) const {
    if (AtEnd())
        return {};
    // The link list is opened on first need, and the first link with a matching name gives the
    // file.
    if (!ImageLstQuery.IsOpen())
        ImageLstQuery.Open();
    for (const ImageLink& link : ImageLstQuery.Rows())
        if (link.name.compare(linkName, Qt::CaseInsensitive) == 0)
            return ImageFileOfRecord(current(), link);
    return {};
}

// Captions do not depend on the current record, so this also works past the end; an unknown name
// gives an empty text.
QString TRecordCards::FieldCaption(const QString& name) const {
    for (const auto& [field, caption] : captions_)
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return caption;
    return {};
}
