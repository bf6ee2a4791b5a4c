/*
 * Provides helpers around the person database: finding the picture file of a record, reading the
 * field list, recognising and loading pictures, and small path and text work. Picture files are
 * found through ImageLstQuery, a shared list of the ImageLst rows with one current row, which is
 * read from CurrentDBPath when first needed, so that path must be set before. Routines that take a
 * databasePath open a connection of their own for the call.
 */
#include "persondata/SharedRoutines.h"

#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDIShape.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/TempFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

// A new path has no effect on a list that is already open; ImageLstQuery must be refreshed or
// reopened to read from it.
QString CurrentDBPath;
QString DialogResultText;
QVariantList DialogResultParams;
ImageLinkQuery ImageLstQuery;

// Cuts a value down to its last part, so that joined to a folder it names an entry directly in it:
// "a\b.jpg" gives "b.jpg". A value that ends in a separator, "." or ".." gives an empty text.
QString SingleComponent(const QString& name) {
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    const QString last = name.section(separator, -1);
    return last == "." || last == ".." ? QString() : last;
}

// The order of names is their priority: an earlier name that matches only when case is ignored
// wins over a later one that matches exactly.
QString FirstExistingFile(const QDir& folder, const QStringList& names) {
    QHash<QString, QString> filesByLowerName;
    for (const QString& name : names) {
        if (QFileInfo(folder.filePath(name)).isFile())
            return folder.filePath(name);
        // The folder is listed only once an exact name is missing, and the result serves the names
        // after it.
        if (filesByLowerName.isEmpty()) {
            for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden))
                filesByLowerName.insert(file.toLower(), file);
        }
        const auto found = filesByLowerName.constFind(name.toLower());
        if (found != filesByLowerName.cend())
            return folder.filePath(*found);
    }
    return {};
}

void ImageLinkQuery::Open() {
    // If reading throws, the old rows, the current row and the open state stay as they were.
    rows_ = ReadImageLst(CurrentDBPath);
    current_ = rows_.isEmpty() ? -1 : 0;
    open_ = true;
}

void ImageLinkQuery::Close() {
    rows_.clear();
    current_ = -1;
    open_ = false;
}

void ImageLinkQuery::Refresh() {
    // The name is copied first, because Open replaces the rows that Current points into.
    const QString name = Current() ? Current()->name : QString();
    Open();
    // If the link is gone, the first row, chosen by Open, stays current.
    Locate(name);
}

// When no row matches, the current row does not move.
bool ImageLinkQuery::Locate(const QString& name) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            current_ = i;
            return true;
        }
    }
    return false;
}

// The pointer is good only until the list is opened, refreshed or closed again.
const ImageLink* ImageLinkQuery::Current() const {
    return current_ >= 0 ? &rows_[current_] : nullptr;
}

QString GetImageFileOfRecord(const QSqlRecord& record) {
    try {
        if (!ImageLstQuery.IsOpen())
            ImageLstQuery.Open();
    } catch (const DatabaseError&) {
        // The list stays closed after a failure, so the next call tries to read it again.
        return {};
    }
    const ImageLink* link = ImageLstQuery.Current();
    return link ? ImageFileOfRecord(record, *link) : QString();
}

QString ImageFileOfRecord(const QSqlRecord& record, const ImageLink& link) {
    if (!FieldExists(link.fieldName, record))
        return {};
    const QString value = record.value(link.fieldName).toString().trimmed();
    if (value.isEmpty())
        return {};
    // A value in brackets is a path of its own: it is returned without the brackets, and neither
    // the link's folder nor the existence of the file plays a part.
    if (value.size() >= 2 && value.front() == '[' && value.back() == ']')
        return value.mid(1, value.size() - 2);
    const QString name = SingleComponent(value);
    if (name.isEmpty())
        return {};
    QStringList names;
    // The value is tried as it stands first, then with each extension: "0001", "0001.Bmp",
    // "0001.Jpg" and so on.
    for (const char* extension : {"", ".Bmp", ".Jpg", ".Jpeg", ".GIF", ".Png"})
        names.append(name + extension);
    return FirstExistingFile(QDir(link.folder), names);
}

TBitmap PictureToBitmap(const TPicture& picture) {
    TBitmap bitmap;
    const QImage image = picture.image();
    if (picture.GraphicClass() == QLatin1String("TBitmap")) {
        bitmap.SetImage(image);
    } else if (!image.isNull()) {
        // Formats other than TBitmap may be transparent, so they are painted on white; an empty
        // picture leaves the bitmap empty.
        QImage canvas(image.size(), QImage::Format_RGB888);
        canvas.fill(Qt::white);
        // The unnamed painter ends with this statement, before the canvas is handed on.
        QPainter(&canvas).drawImage(canvas.rect(), image);
        bitmap.SetImage(canvas);
    }
    return bitmap;
}

QString ProgramSettingsFile(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("pirvo.ini"));
}

QString GetDateFormatSetting(const QString& programFolder) {
    return TIniFile(ProgramSettingsFile(programFolder))
        .ReadString(QStringLiteral("Options"), QStringLiteral("DateFormat"),
                    QStringLiteral("YYYY\".\"MM\".\"DD"));
}

bool FieldExists(const QString& name, const QSqlRecord& record) {
    if (name.isEmpty())
        return false;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The order by AutoId decides which link Open makes current. The selected columns follow the order
// of the members of ImageLink.
QList<ImageLink> ReadImageLst(const QString& databasePath) {
    PersonConnection connection(databasePath);
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT ImgName, ImgFieldName, ImgPath FROM ImageLst ORDER BY AutoId"));
    QList<ImageLink> links;
    while (query.next())
        links.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return links;
}

QString GetImageLstItems(const QString& databasePath, const QString& commaText) {
    // The given items stay in front as they are, and each link follows as one more item marked
    // "[Pic]".
    QString items = commaText;
    for (const ImageLink& link : ReadImageLst(databasePath)) {
        if (!items.isEmpty())
            items += ',';
        items += CommaText::quoted("[Pic]" + link.name);
    }
    return items;
}

bool CreateImageLstTable(const QString& databasePath) {
    try {
        PersonConnection connection(databasePath);
        // An existing table is left alone and counts as success. Names are unique without regard
        // to case, in line with how Locate compares them.
        connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ImageLst ("
                                       "AutoId INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "ImgName VARCHAR(50) COLLATE NOCASE NOT NULL UNIQUE, "
                                       "ImgFieldName VARCHAR(50) COLLATE NOCASE, "
                                       "ImgPath VARCHAR(200) COLLATE NOCASE)"));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

QList<PersonField> BuildPersonFields(const QString& databasePath) {
    PersonConnection connection(databasePath);
    const QStringList columns = connection.columns(PersonSchema::MainData);
    QList<PersonField> fields;
    for (const PersonSchema::FieldDefinition& definition : PersonSchema::readFieldDictionary(connection)) {
        // Called only for its check that the dictionary's field is a column of MainData; the
        // result is not used.
        PersonSchema::checkedFieldColumn(columns, definition.name);
        fields.append({definition.name, definition.caption, definition.size});
    }
    return fields;
}

QString ReverseText(const QString& text) {
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString PictureFormatFromStream(const QByteArray& bytes) {
    struct Signature {
        unsigned char first, second;
        const char* format;
    };
    static const Signature signatures[] = {
        {0x42, 0x4D, "BMP"}, {0xFF, 0xD8, "JPG"}, {0x47, 0x49, "GIF"},
        {0x0A, 0x05, "PCX"}, {0x89, 0x50, "PNG"}, {0x38, 0x42, "PSD"},
        {0x59, 0xA6, "RAS"}, {0x01, 0xDA, "SGI"}, {0x49, 0x49, "TIFF"},
    };
    // Two bytes are needed for the comparison; shorter data has no known format.
    if (bytes.size() < 2)
        return {};
    for (const Signature& signature : signatures) {
        // Plain char may be signed, and 0xFF would then not equal the table's value without the
        // cast.
        if (uchar(bytes[0]) == signature.first && uchar(bytes[1]) == signature.second)
            return QString::fromLatin1(signature.format);
    }
    return {};
}

QString PictureFormatFromStream(QIODevice& stream) {
    // Reads from the start wherever the stream stood, and leaves it after the second byte.
    stream.seek(0);
    return PictureFormatFromStream(stream.read(2));
}

// For empty bytes the result is false, and the picture ends up empty with ClearFirst but untouched
// with KeepPrevious.
bool LoadStreamIntoPicture(const QByteArray& bytes, TPicture& picture, PictureLoadFailure failure) {
    if (failure == PictureLoadFailure::ClearFirst)
        picture.Clear();
    return !bytes.isEmpty() && picture.LoadFromBytes(bytes);
}

void LoadStreamIntoPictureControl(const QByteArray& bytes, TVemtuGDIImage& element) {
    LoadStreamIntoPicture(bytes, *element.Picture(), PictureLoadFailure::KeepPrevious);
}

void LoadStreamIntoPictureControl(const QByteArray& bytes, TVemtuGDIShape& element) {
    LoadStreamIntoPicture(bytes, *element.Picture(), PictureLoadFailure::KeepPrevious);
}

QString GetTempDir() {
    const QString folder = TempFiles::folder();
    // An empty folder must stay empty, since AddBackslash would turn it into "/", the root.
    return folder.isEmpty() ? QString() : AddBackslash(folder);
}

QString AddBackslash(const QString& path) {
    return path.endsWith('/') ? path : path + '/';
}
