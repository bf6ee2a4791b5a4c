#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

// The field combo of the property dialogs: the binding choices of the side being
// edited and the binding key each item stands for.
namespace FieldChoice {

// What the list was made with, and how its separators act.
struct ListKind {
    bool pageBackground = false;
    bool withPhotos = false;
    bool withFields = true;
    bool separatorUnbinds = false;
};

// How a dialog uses the combo.
struct Options {
    bool withPhotos = false;
    bool withFields = true;
    // On the page background the combo is disabled, left empty, and the key kept.
    bool offOnPageBackground = false;
    bool separatorUnbinds = false;
};

// The key an item stands for; a separator or no item keeps the current key.
QString KeyOfItem(const QStringList& items, int index, const ListKind& kind, const QString& currentKey,
                  const std::function<QString(const QString& caption)>& fieldNameOf);

// The main window's list for the side being edited; only the no-field item when
// the person database cannot be read.
QStringList Items(bool withPhotos, bool withFields);
// True while the page background is being edited.
bool OnPageBackground();
// Selects the item of a key; a picture key selects the item of its own text.
void Select(QComboBox* combo, const QString& key);
// The key of the combo's current item.
QString KeyOfCombo(const QComboBox* combo, const Options& options, const QString& currentKey);

} // namespace FieldChoice
