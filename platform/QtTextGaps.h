#pragma once

// Texts of Qt's own dialogs that Qt's translation catalogues leave out: the type
// column of the file dialogs names folders and drives in English in every language.
namespace QtTextGaps {

// Gives those texts in the current language, replacing the ones given before: the
// message table's, else for Simplified Chinese the built-in ones.
void Install();

} // namespace QtTextGaps
