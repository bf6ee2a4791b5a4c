#pragma once

#include "printing/PrintOutput.h"
#include "printing/RecordSelection.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>

class PersonConnection;

// The records of a database run in their order, with a current record that binding
// reads. Only the keys are held; values are read a page of records at a time when a card
// asks for them, so the memory of a run does not grow with the number of records.
class TRecordCards : public TRecordCursor {
public:
    // Selects the records; throws DatabaseError when the statement cannot run.
    TRecordCards(PersonConnection& connection, const TRecordSelection& selection);

    int Count() const override { return int(autoIds_.size()); }
    int Position() const override { return position_; }
    void Seek(int position) override;

    bool AtEnd() const override { return position_ >= Count(); }
    void Next() override;
    bool FieldExists(const QString& name) const override;
    QString FieldValue(const QString& name) const override;
    QByteArray Photo(const QString& column) const override;
    QString PictureFile(const QString& linkName) const override;
    QString FieldCaption(const QString& name) const override;

private:
    // The text columns of the current record; empty past the end.
    const QSqlRecord& current() const;
    // Reads the page of records that starts at a position.
    void readPage(int first) const;

    PersonConnection& connection_;
    QStringList textColumns_;
    QStringList photoColumns_;
    QList<qint64> autoIds_;
    int position_ = 0;
    mutable int pageStart_ = 0;
    mutable QList<QSqlRecord> page_;
    QList<std::pair<QString, QString>> captions_; // field name, caption
};
