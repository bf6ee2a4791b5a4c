#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QObject;
class QWidget;
class TBitmap;
class TPicture;
class TVemtuGDIImage;

// The picture editing commands: the image editor for a picture element and the
// batch processing of picture folders.
namespace ImageCommands {

// Fills the designer's entry points for these commands.
void Connect();

// Whether the image command edits the element: a picture element.
bool EditsPictureOf(const QObject* element);

// Hands a picture element's picture to the image editor through the named temporary
// bitmap file; after OK the element shows the edited picture. False when the element
// has no picture or the user cancelled.
bool EditElementPicture(TVemtuGDIImage& element, const QString& tempFileName, QWidget* owner);
// Hands a stored photo (the bytes of a picture file) to the image editor through the
// temporary bitmap file "BrevoTmp2.bmp"; the edited photo as the bytes of a BMP file, or
// none when the photo cannot be read or the user cancelled.
std::optional<QByteArray> EditPhoto(const QByteArray& photo, QWidget* owner);
// Hands a copy of a picture to the image editor; after OK the picture holds the edited
// bitmap. False when the picture is empty or the user cancelled.
bool EditPictureOf(TPicture& picture, QWidget* owner);
bool EditPictureOf(TBitmap& picture, QWidget* owner);

} // namespace ImageCommands
