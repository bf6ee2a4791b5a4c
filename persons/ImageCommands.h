#pragma once

#include <QString>

class QWidget;
class TBitmap;
class TPicture;
class TVemtuGDIImage;

// The picture editing commands: the image editor for a picture element and the
// batch processing of picture folders.
namespace ImageCommands {

// Fills the designer's entry points for these commands.
void Connect();

// Hands a picture element's picture to the image editor through the named temporary
// bitmap file; after OK the element shows the edited picture. False when the element
// has no picture or the user cancelled.
bool EditElementPicture(TVemtuGDIImage& element, const QString& tempFileName, QWidget* owner);
// Hands a copy of a picture to the image editor; after OK the picture holds the edited
// bitmap. False when the picture is empty or the user cancelled.
bool EditPictureOf(TPicture& picture, QWidget* owner);
bool EditPictureOf(TBitmap& picture, QWidget* owner);

} // namespace ImageCommands
