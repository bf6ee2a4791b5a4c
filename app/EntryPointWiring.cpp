#include "app/EntryPointWiring.h"

#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "designer/PersonConnection.h"
#include "persons/PersonDatabase.h"
#include "persons/PersonsFrm.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

void ConnectSubsystems() {
    TEntryPoints& entries = EntryPoints();
    entries.PreparePersonDatabases = [] {
        try {
            PersonDatabase(ProgramFolder::path()).prepareAtStartup();
        } catch (const DatabaseError& error) {
            Dialogs::MessageBox(QString::fromUtf8(error.what()), "Warning", Dialogs::MB_ICONERROR);
        }
    };
    entries.PersonWindow = [] { ShowPersonsWindow(MainFrm, ProgramFolder::path()); };
    entries.NewCard = [] { NewBlankCard(*MainFrm); };
    entries.EditSelection = [](const QString& name) {
        TChildFrm* document = MainFrm->ActiveDocument();
        if (!document || !document->RunSelectionCommand(name))
            EntryPoint::ReportNotAvailable();
    };
    entries.ClearActiveSelection = [] {
        if (TChildFrm* document = MainFrm->ActiveDocument())
            document->DesignForm->ClearSelection();
    };
}
