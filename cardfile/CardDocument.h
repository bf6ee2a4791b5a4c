#pragma once

#include "cardfile/UndoRing.h"

#include <QString>
#include <QStringList>

// The print parameters of a card, as the print dialog sets them. Lengths are in
// 0.01 cm. The defaults are those of a new card.
struct TPrintParams {
    int columns = 2;
    int rows = 5;
    int gapX = 0;
    int gapY = 0;
    int leftMargin = 160;
    int topMargin = 110;
    int markType = 0;
    int portrait = 1;
    int landscape = 0;
    int paper = 1; // position in the paper list
    int pageHeight = 2970;
    int pageWidth = 2100;
    int cutLineType = 2;
    int markX = 0;
    int markY = 0;
    int cutX = 0;
    int cutY = 0;
    int printerDefaults = 0; // the printer's own settings are used
};

// The print parameters as the card keeps them: one decimal number per line, in the
// order of TPrintParams. A new card has the first 13 lines, a saved dialog all 18.
namespace PrintParamLines {

constexpr int NewCardCount = 13;
constexpr int AllCount = 18;
constexpr int PaperLine = 9;

// Reads the leading lines into params, up to the first line that is no number; the
// fields after it keep their values. Returns how many lines were read.
int read(const QStringList& lines, TPrintParams& params);
// All 18 lines.
QStringList write(const TPrintParams& params);
// The lines of a new card.
QStringList newCard();

} // namespace PrintParamLines

// The state of one card document that needs no window: its print parameters, passwords,
// access mode, undo history, file name and modified flag. The document window shows it;
// the card file reads and writes its text items.
class TCardDocument {
public:
    QString FileName;
    bool Modified = false;
    int AccessMode = 0; // 0 full access, 1 read-only, 2 refused
    QString OpenPassword;
    QString ModifyPassword;
    // The card was read from a damaged file: its name is not offered when saving.
    bool ReadFromDamagedFile = false;
    QStringList LstPrintParams = PrintParamLines::newCard();
    TUndoRing UndoRing;

    // Whether the card takes changes: every command that changes it, saves it over its
    // file or marks it modified asks here, so that a card opened read-only takes none.
    bool Writable() const { return AccessMode == 0; }
};
