#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;
class TGraphicControl;
class TPicture;

// Where the Insert menu puts a new element: the active card's target stage, its
// names and insertion point, and what selects it.
struct InsertionTarget {
    QWidget* owner = nullptr; // the document window, owner of the elements
    QWidget* stage = nullptr; // the stage of the side shown
    QPoint insertPoint;
    std::function<QString(const QString& prefix)> uniqueName;
    std::function<void(TGraphicControl*)> select; // the designer's only selection
};

namespace ElementInsertion {

// Runs an insertion command by its action name: an element kind's Insert command
// ("MInsertLine", "QRCode", ...) or one of the commands below for pictures and text.
// Returns whether it inserted an element: false when the user cancelled, for a command
// it does not know, or for one whose element kind this program does not have yet.
bool Run(const QString& command, const InsertionTarget& target);

// An element of the kind that holds text, holding the text, at the insertion point.
TGraphicControl* InsertTextElement(const InsertionTarget& target, const QString& text);
// An element of the kind that holds pictures, from a picture, else from the file (asked
// for when the path is empty); a file that cannot be read is reported and the empty
// element stays.
TGraphicControl* InsertImageElement(const InsertionTarget& target, const QString& path,
                                    const TPicture* picture);
// A text element of one symbol at (20, 20), as the symbol picker inserts it.
TGraphicControl* InsertSymbol(const InsertionTarget& target, const QString& symbol);

} // namespace ElementInsertion
