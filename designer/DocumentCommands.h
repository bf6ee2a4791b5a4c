#pragma once

#include <QString>

class TChildFrm;
class TSaveDialog;
struct CardFileContent;

// The card document commands of the main window: new, open, restore, save, save
// as, templates, undo and redo, the Insert and Edit menus, passwords and card size.
namespace DocumentCommands {

// Fills the designer's entry points for these commands.
void Connect();

// What the card file carries of a document window, and putting it back.
CardFileContent ContentOf(TChildFrm& document);
void ApplyContent(TChildFrm& document, const CardFileContent& content);

// Writes the document's card file, asking for a name when it has none; false when
// cancelled or failed (the document then stays modified), and for a card opened
// read-only, which is never saved over its file.
bool SaveCard(TChildFrm& document);
// The name a card is saved under when it has none yet: the save dialog preset with the
// caption, blanks trimmed, ".bvk" appended unless the fourth character from the end is
// a dot, and a question before an existing file is replaced. Empty when cancelled.
QString ChooseCardFileName(TSaveDialog& dialog, const QString& caption);
// Opens a card file in a new document window, or brings forward the one showing it.
void OpenCardFile(const QString& path);

} // namespace DocumentCommands
