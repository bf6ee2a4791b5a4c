/*
 * Builds a small SQLite database file for tests: the constructor creates the tables, and the add
 * methods then put rows into TbRec and ImageLst through the same connection.
 */
#include "PersonFixture.h"

#include "persondata/SharedRoutines.h"

#include <QFile>

// dir_ is declared before path_, so the folder exists when the path is formed, and the connection
// is destroyed before the folder is removed.
PersonFixture::PersonFixture(const QStringList& columns) : path_(dir_.filePath("persons.jDB")) {
    QFile file(path_);
    file.open(QIODevice::WriteOnly);
    file.close();
    connection_.setPath(path_);
    QString mainData = "CREATE TABLE MainData (AutoId INTEGER PRIMARY KEY AUTOINCREMENT, OrderBH INTEGER";
    for (const QString& column : columns)
        mainData += ", " + column + " VARCHAR(50) COLLATE NOCASE";
    connection_.exec(mainData + ", WPhoto BLOB, WPhoto1 BLOB)");
    connection_.exec("CREATE TABLE TbRec (OrderId DOUBLE, FEName VARCHAR(50) COLLATE NOCASE NOT NULL, "
                     "FCName VARCHAR(50) COLLATE NOCASE NOT NULL, FSize INTEGER, FType VARCHAR(6), "
                     "IsSingle BOOLEAN, ValeLst VARCHAR(200), ColWidth INTEGER)");
    CreateImageLstTable(path_);
}

void PersonFixture::addField(const QString& name, const QString& caption, int size) {
    // The counter is raised first, so fields are numbered 1, 2, 3 in call order.
    connection_.exec("INSERT INTO TbRec (OrderId, FEName, FCName, FSize, FType) VALUES (?, ?, ?, ?, '字符')",
                     {++fieldCount_, name, caption, size});
}

void PersonFixture::addImageLink(const QString& name, const QString& fieldName, const QString& folder) {
    connection_.exec("INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES (?, ?, ?)",
                     {name, fieldName, folder});
}
