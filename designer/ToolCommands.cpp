/*
 * Runs the settings and help commands, either as a modal dialog over the main window or by opening
 * a web address. Connect writes the functions into the shared entry point table, so it must run
 * before a command is called through that table. Each dialog is a local object that ends when its
 * function returns.
 */
#include "designer/ToolCommands.h"

#include "designer/AboutFrm.h"
#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/GridSetupFrm.h"
#include "designer/MainFrm.h"
#include "designer/OptionFrm.h"
#include "designer/TipsFrm.h"
#include "designer/WebAddresses.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QUrl>
#include <QUrlQuery>

namespace ToolCommands {

namespace {

void setUpGrid() {
    // Without a main window or an active document the command does nothing, because the dialog
    // works on that document's two stages.
    TChildFrm* d = MainFrm ? MainFrm->ActiveDocument() : nullptr;
    if (!d)
        return;
    TGridSetupFrm dialog(d->DsnStage, d->DsnStage_Back, MainFrm);
    Dialogs::ShowModal(&dialog);
}

void showOptions() {
    TOptionFrm dialog(ProgramFolder::path(), MainFrm);
    Dialogs::ShowModal(&dialog);
}

void showTipOfTheDay(bool openAtStart) {
    TTipsFrm dialog(ProgramFolder::file("tipsofday.ini"), openAtStart, MainFrm);
    Dialogs::ShowModal(&dialog);
}

void showAbout() {
    TAboutFrm dialog(MainFrm);
    Dialogs::ShowModal(&dialog);
}

void writeSupportMail() {
    QUrl mail(QStringLiteral("mailto:") + WebAddresses::SupportMail);
    QUrlQuery query;
    // The subject is added as a query item, so the address itself stays free of message text.
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Brevolant Support"));
    mail.setQuery(query);
    OpenWebAddress(mail.toString());
}

} // namespace

void Connect() {
    TEntryPoints& e = EntryPoints();
    e.Options = showOptions;
    e.GridSetup = setUpGrid;
    e.TipOfTheDay = showTipOfTheDay;
    e.About = showAbout;
    e.HomePage = [] { OpenWebAddress(WebAddresses::HomePage); };
    e.HelpBlog = [] { OpenWebAddress(WebAddresses::Blog); };
    e.SupportMail = writeSupportMail;
}

} // namespace ToolCommands
