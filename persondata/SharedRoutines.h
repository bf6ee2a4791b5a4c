#pragma once

#include "platform/Graphics.h"

#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

class QDir;
class QIODevice;
class TVemtuGDIImage;
class TVemtuGDIShape;

// Full path of the current person database.
extern QString CurrentDBPath;
// What a modal dialog hands back to its opener: a text (the find condition)
// and its typed values.
extern QString DialogResultText;
extern QVariantList DialogResultParams;

// One row of ImageLst: a source of external pictures.
struct ImageLink {
    QString name;      // ImgName, bound as "[Pic]" + name
    QString fieldName; // ImgFieldName: the MainData column whose value names the file
    QString folder;    // ImgPath
};

// The rows of ImageLst of a database in AutoId order, with a current row that
// selects the picture source of GetImageFileOfRecord.
class ImageLinkQuery {
public:
    bool IsOpen() const { return open_; }
    // Reads ImageLst of the current database; the first row becomes current.
    void Open();
    void Close();
    // Reads the rows again and stays on the current name when it is still there.
    void Refresh();
    // Makes the row of that name (without regard to case) current.
    bool Locate(const QString& name);
    bool IsEmpty() const { return rows_.isEmpty(); }
    // The current row; nullptr when there is none.
    const ImageLink* Current() const;
    const QList<ImageLink>& Rows() const { return rows_; }

private:
    QList<ImageLink> rows_;
    qsizetype current_ = -1;
    bool open_ = false;
};
extern ImageLinkQuery ImageLstQuery;

// The last path component of a name from data, with either separator; empty
// for a name that would leave its folder.
QString SingleComponent(const QString& name);
// The first of the names that is a file in the folder, compared without regard
// to case as the picture folders of the original platform are; empty when none is.
QString FirstExistingFile(const QDir& folder, const QStringList& names);

// The external picture file of a record by the current row of ImageLstQuery
// (opened when closed); empty when there is none.
QString GetImageFileOfRecord(const QSqlRecord& record);
// The external picture file of a record by one picture source.
QString ImageFileOfRecord(const QSqlRecord& record, const ImageLink& link);

// A new bitmap with the picture's content; pictures other than bitmaps are 24-bit.
TBitmap PictureToBitmap(const TPicture& picture);

// The program's settings file, pirvo.ini in the program folder.
QString ProgramSettingsFile(const QString& programFolder);
// The date format of "CurrTime" bindings (section Options, key DateFormat of pirvo.ini).
QString GetDateFormatSetting(const QString& programFolder);

// True when the name is not empty and the record has that field, without regard to case.
bool FieldExists(const QString& name, const QSqlRecord& record);

// ImageLst of a database in AutoId order; throws DatabaseError.
QList<ImageLink> ReadImageLst(const QString& databasePath);
// The comma text with one item "[Pic]" + ImgName appended per ImageLst row; throws DatabaseError.
QString GetImageLstItems(const QString& databasePath, const QString& commaText);
// Creates ImageLst when the database lacks it; false when it cannot be there.
bool CreateImageLstTable(const QString& databasePath);

// A text field of the person query, made from the field dictionary.
struct PersonField {
    QString name;  // the column and field name (FEName)
    QString label; // the display label (FCName)
    int size = 0;  // the maximum length
};
// The person query's text fields: every dictionary row in order.
// Throws DatabaseError, also for a row that names no valid MainData column.
QList<PersonField> BuildPersonFields(const QString& databasePath);

// The text with its characters in reverse order.
QString ReverseText(const QString& text);

// The picture format named by the first two bytes ("BMP", "JPG", "GIF",
// "PCX", "PNG", "PSD", "RAS", "SGI", "TIFF"); empty for any other.
QString PictureFormatFromStream(const QByteArray& bytes);
// Reads the first two bytes from position 0 and leaves the stream after them.
QString PictureFormatFromStream(QIODevice& stream);

// What happens to a picture whose new content cannot be read.
enum class PictureLoadFailure {
    ClearFirst,   // cleared before the load: shows nothing
    KeepPrevious, // keeps its previous picture
};
// Loads stored picture bytes (a photo) into a picture; false when they are
// empty or cannot be read.
bool LoadStreamIntoPicture(const QByteArray& bytes, TPicture& picture, PictureLoadFailure failure);
// Shows a stored picture in a GDI+ element's Picture; the element keeps its
// previous picture when the bytes cannot be read.
void LoadStreamIntoPictureControl(const QByteArray& bytes, TVemtuGDIImage& element);
void LoadStreamIntoPictureControl(const QByteArray& bytes, TVemtuGDIShape& element);

// The folder of the program's temporary files, with a separator at the end; empty without one.
QString GetTempDir();
// The path with a separator at the end; an empty path gives a single separator.
QString AddBackslash(const QString& path);
