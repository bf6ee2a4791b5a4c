/*
 * Sets up an open dialog from a SourceChoice, whose title is optional, and returns the chosen file
 * or an empty string.
 */
#include "persons/SourceFileDialog.h"

#include "persondata/ImportSources.h"
#include "platform/CommonDialogs.h"

QString ChooseSourceFile(QWidget* parent, const SourceChoice& choice) {
    TOpenDialog dialog(parent);
    dialog.SetDefaultExt(choice.defaultExt);
    dialog.SetFilter(choice.filter.shown());
    if (choice.title)
        dialog.SetTitle(choice.title->shown());
    return dialog.Execute() ? dialog.FileName() : QString();
}
