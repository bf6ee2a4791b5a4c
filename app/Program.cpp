#include "app/Program.h"

#include "app/EntryPointWiring.h"

#include "designer/MainFrm.h"
#include "designer/ResetHint.h"
#include "designer/SplashFrm.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FontSubstitutes.h"
#include "platform/MenuButtonStyle.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/QtTextGaps.h"
#include "platform/TempFiles.h"
#include "printing/PrintOptionFrm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

namespace {

// A new window reaches the screen through the window system; the transition waits for it.
void waitUntilShown(QWidget* window) {
    const QDeadlineTimer deadline(500);
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Without its private temporary folder the program writes no temporary file, so
// pictures cannot be shown: the user is told once, at the start.
void reportMissingTemporaryFolder() {
    if (TempFiles::folder().isEmpty())
        Dialogs::MessageBox(GetLangStr("TempFolderErr", QStringLiteral("无法创建临时文件夹：")) +
                                qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
}

} // namespace

void InitializeUnits() {
    FontSubstitutes::install();
    ConnectSubsystems();
    LoadMessageTable();
    LoadQtTranslations();
    QtTextGaps::Install();
    TNewHint::Install();
    MenuButtonStyle::Install();
}

TProgramWindows StartProgram() {
    auto splash = std::make_unique<TSplashFrm>();
    splash->show();
    waitUntilShown(splash.get());
    splash->repaint();
    splash->FormActivate();

    Application::SetTitle("Brevolant");
    TProgramWindows windows;
    windows.mainFrm = std::make_unique<TMainFrm>();
    windows.printOptionFrm = std::make_unique<TPrintOptionFrm>();
    splash->hide();
    reportMissingTemporaryFolder();
    return windows;
}
