#include "printing/PaperSizes.h"

#include <QPageLayout>
#include <QPageSize>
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
    default:
        return QPageSize(QPageSize::JisB5);
    }
}

} // namespace

int StandardCount() {
    return int(Papers.size());
}

const TStandardPaper& Standard(int position) {
    return Papers.at(position);
}

QStringList StandardNames() {
    QStringList names;
    for (const TStandardPaper& paper : Papers)
        names << QString::fromLatin1(paper.name);
    return names;
}

void ApplyPrinterPaper(QPrinter& printer, int pageWidth, int pageHeight, int position, bool portrait,
                       bool duplex) {
    // A user-defined paper is given upright: in landscape the page's height is its width.
    const QSizeF upright = portrait ? QSizeF(pageWidth, pageHeight) : QSizeF(pageHeight, pageWidth);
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
