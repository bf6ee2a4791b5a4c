/*
 * Fills the shared entry-point object with two callables, one that prepares the person databases
 * and one that opens the person window, then has four command groups connect themselves. Both
 * callables ask for the program folder when they run, not when they are stored, so connecting
 * opens no database and no window.
 */
#include "app/EntryPointWiring.h"

#include "designer/DatabaseSwitch.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/ImageCommands.h"
#include "designer/MainFrm.h"
#include "designer/ToolCommands.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persons/PersonsFrm.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "printing/PrintCommands.h"

void ConnectSubsystems() {
    TEntryPoints& entries = EntryPoints();
    entries.PreparePersonDatabases = [] {
        // A DatabaseError ends here as an error box and does not travel on into the caller.
        try {
            DatabaseSwitch::tell(PersonDatabase(ProgramFolder::path()).prepareAtStartup());
        } catch (const DatabaseError& error) {
            Dialogs::MessageBox(QString::fromUtf8(error.what()), WarningTitle(), Dialogs::MB_ICONERROR);
        }
    };
    entries.PersonWindow = [] { ShowPersonsWindow(MainFrm, ProgramFolder::path()); };
    DocumentCommands::Connect();
    PrintCommands::Connect();
    ToolCommands::Connect();
    ImageCommands::Connect();
}
