/*
 * Holds the table of standard papers, translates positions between the tray presets' list and the
 * print dialog's list, and sets up a printer's page. Papers are known by position throughout, so
 * the order of the table, the tray constants and the cases of namedPaper must change together.
 */
#include "printing/PaperSizes.h"

#include "platform/CommaText.h"
#include "platform/IniFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <array>

namespace PaperSizes {

namespace {

const std::array<TStandardPaper, 24> Papers = {{
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A4Small", 210, 297},
    {"A5", 148, 210},
    {"B4", 250, 354},
    {"B5", 182, 257},
    {"CSheet", 100, 100},
    {"DSheet", 100, 100},
    {"Env10", 104.8, 241.3},
    {"Env11", 114.3, 263.5},
    {"Env12", 101.6, 279.4},
    {"Env14", 127, 292.1},
    {"Env9", 98.43, 225.4},
    {"Executive", 190.5, 254},
    {"Folio", 215.9, 330.2},
    {"Ledger", 431.8, 279.4},
    {"Legal", 215.9, 355.6},
    {"Letter", 215.9, 279.4},
    {"LetterSmall", 215.9, 279.4},
    {"Note", 215.9, 279},
    {"qr10X14", 254, 355.6},
    {"qr11X17", 279.4, 431.8},
    {"Quarto", 215, 275},
    {"Statement", 139.7, 215.9},
}};

// Positions in the tray presets' list: "自定义" after CSheet, Tabloid last.
constexpr int TrayCustom = 7;
// The 24 standard papers and the inserted custom entry take positions 0 to 24, which leaves 25 for
// Tabloid.
constexpr int TrayTabloid = 25;
// Index of qr11X17 in Papers; a paper inserted before it would shift this value.
constexpr int Qr11X17 = 21;

// The printer's own papers of the first six positions.
QPageSize namedPaper(int position) {
    switch (position) {
    case 0:
        return QPageSize(QPageSize::A3);
    case 1:
    case 2:
        return QPageSize(QPageSize::A4);
    case 3:
        return QPageSize(QPageSize::A5);
    case 4:
        return QPageSize(QPageSize::B4);
    // Only position 5 gets here, because ApplyPrinterPaper calls with 0 to 5.
    default:
        return QPageSize(QPageSize::JisB5);
    }
}

} // namespace

int StandardCount() {
    return int(Papers.size());
}

// A position outside the table throws std::out_of_range.
const TStandardPaper& Standard(int position) {
    return Papers.at(position);
}

QStringList StandardNames() {
    QStringList names;
    for (const TStandardPaper& paper : Papers)
        names << QString::fromLatin1(paper.name);
    return names;
}

QStringList CustomPaperNames(const TIniFile& settings) {
    // Read as written: a single quoted name would lose its quotes and fall apart at a blank.
    for (const QString& line : settings.ReadRawSectionValues(QStringLiteral("Pages")))
        if (line.section('=', 0, 0).compare(QStringLiteral("PName"), Qt::CaseInsensitive) == 0)
            return CommaText::split(line.section('=', 1));
    return {};
}

QStringList TrayPaperNames() {
    QStringList names = StandardNames();
    names.insert(TrayCustom, QStringLiteral("自定义"));
    names << QStringLiteral("Tabloid");
    return names;
}

// Behind the custom entry the tray list runs one ahead of the standard papers: tray position 8 is
// DSheet, standard position 7. The custom entry maps to the last but one entry of the dialog's
// list, 24 in a list of 26.
int TrayPaperPosition(int trayPosition, int listCount) {
    if (trayPosition < 0 || trayPosition > TrayTabloid)
        return 1;
    if (trayPosition < TrayCustom)
        return trayPosition;
    if (trayPosition == TrayCustom)
        return listCount - 2;
    // Tabloid is the 11 x 17 inch paper.
    return trayPosition == TrayTabloid ? Qr11X17 : trayPosition - 1;
}

QPixmap OrientationPicture(bool portrait) {
    const QSize size = portrait ? QSize(21, 30) : QSize(30, 21);
    QPixmap picture(size + QSize(1, 1));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(0, 0), size));
    // The upright sheet gets four text lines, at 6, 11, 16 and 21; the lying one gets three.
    for (int y = 6; y < size.height() - 4; y += 5)
        painter.drawLine(4, y, size.width() - 4, y);
    return picture;
}

void ApplyPrinterPaper(QPrinter& printer, int pageWidth, int pageHeight, int position, bool portrait,
                       bool duplex) {
    // A user-defined paper is given upright: in landscape the page's height is its width.
    const QSizeF upright = portrait ? QSizeF(pageWidth, pageHeight) : QSizeF(pageHeight, pageWidth);
    // The page size comes in tenths of a millimetre: 2970 x 2100 in landscape becomes an upright
    // paper of 210 x 297 mm, which the orientation set below turns again. ExactMatch keeps Qt from
    // replacing a size close to a standard paper by that paper.
    const QPageSize paper = position >= 0 && position <= 5
                                ? namedPaper(position)
                                : QPageSize(upright / 10, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    printer.setPageSize(paper);
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (duplex)
        printer.setDuplex(QPrinter::DuplexLongSide);
}

} // namespace PaperSizes
