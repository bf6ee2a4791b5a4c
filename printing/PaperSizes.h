#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPrinter;
class TIniFile;

// The standard papers of the print dialog's paper list, positions 0 to 23.
namespace PaperSizes {

struct TStandardPaper {
    const char* name;
    double width, length; // portrait, millimetres
};

int StandardCount();
const TStandardPaper& Standard(int position);
// The names of the standard papers in list order.
QStringList StandardNames();

// The names of the custom papers: the comma text PName of section Pages of pirvo.ini.
QStringList CustomPaperNames(const TIniFile& settings);

// The papers of the tray presets ("托架参数设定"), stored by their position in this list.
QStringList TrayPaperNames();
// The position in the print dialog's paper list (of a number of entries) of a tray preset's
// paper: the same paper, the card-sized paper for "自定义"; A4 for a position out of range.
int TrayPaperPosition(int trayPosition, int listCount);

// A small upright or lying sheet that shows the orientation.
QPixmap OrientationPicture(bool portrait);

// Sets up a printer's paper: positions 0 to 5 as the printer's named papers, every other
// position as a paper of the page's size (0.01 cm); then orientation and long-edge duplex.
void ApplyPrinterPaper(QPrinter& printer, int pageWidth, int pageHeight, int position, bool portrait,
                       bool duplex);

} // namespace PaperSizes
