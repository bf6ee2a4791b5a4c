#pragma once

#include "persondata/PersonConnection.h"

#include <QTemporaryDir>

// A small person database in a temporary folder: MainData with the named
// text columns, an empty field dictionary and ImageLst.
class PersonFixture {
public:
    explicit PersonFixture(const QStringList& columns = {"WId", "WName", "DepName"});

    QString folder() const { return dir_.path(); }
    const QString& path() const { return path_; }
    PersonConnection& connection() { return connection_; }

    void addField(const QString& name, const QString& caption, int size = 50);
    void addImageLink(const QString& name, const QString& fieldName, const QString& folder);

private:
    QTemporaryDir dir_;
    QString path_;
    PersonConnection connection_;
    int fieldCount_ = 0;
};
