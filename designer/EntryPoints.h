#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TChildFrm;

// The commands of the main window whose windows and routines live in other code.
// The library that provides one fills its slot once at start-up (higher libraries
// through app/); the main window only calls the slots. A user command whose slot
// is empty does nothing.
struct TEntryPoints {
    using Command = std::function<void()>;
    using PathCommand = std::function<void(const QString& path)>;
    // Commands that serve several actions get the name of the action or menu item.
    using NamedCommand = std::function<void(const QString& name)>;

    // Cards
    Command NewCard;             // acNewFile; the first start without a card file
    Command OpenCard;            // acOpenFile
    PathCommand OpenCardFile;    // the recent-file items; a card file named on the command line
    Command RestoreCard;         // acRestore
    Command SaveCard;            // acSave
    Command SaveCardAs;          // acSaveAs
    Command SaveAsTemplate;      // AcSaveASTpl
    Command SaveAsPicture;       // acSaveToPic
    Command PrintCard;           // AcPrint
    Command PrintFree;           // AcPrintFree
    Command QuickCard;           // acInDataFast
    Command PersonWindow;        // AcDataBase
    Command PageBackgroundSetup; // lbPageBg_Set
    Command ShowCardPositions;   // ckShowCard
    Command PasswordSetting;     // acPwdSet
    Command CardSize;            // AcCardSize, lbCardSize_Set

    // Templates
    struct TemplatePictures {
        QImage front;
        QImage back;
    };
    // The two sides of a template file drawn for the new/open dialog's preview;
    // throws a std::exception when the file cannot be read.
    std::function<TemplatePictures(const QString& path)> TemplatePreview;
    // Writes the active card as a template file; false when it could not be written.
    std::function<bool(const QString& path)> WriteTemplate;

    // Editing the card
    Command Undo;           // acUndo
    Command Redo;           // acRedo
    Command EditProperties; // acPropertys
    // acFont, acColor, AcDelete, AcCopy, AcFront, AcBack, acLockSigle, the alignment
    // and same-size actions, btnShowCompLst
    NamedCommand EditSelection;
    // the Insert menu's element items, acPasterFromClp, asInsertPsd, acCopyAllFromSide
    NamedCommand Insert;
    Command ScreenCapture;        // acCopyScreen
    Command ImageProcessing;      // acImageDeal
    Command BatchImageProcessing; // acImageBatchDetail and its hidden File menu item
    // The image editor: the edited picture, or none when the user cancelled.
    std::function<std::optional<QImage>(const QImage& picture, QWidget* owner)> EditPicture;
    Command ClearActiveSelection; // the current person database changed while a card is active

    // Settings and help
    Command Options;   // acOption
    Command GridSetup; // MGridSetup
    // acDayOfTips, and at start-up unless the tips file turns it off; the flag ticks "open at start"
    std::function<void(bool openAtStart)> TipOfTheDay;
    Command About;       // acAbout
    Command Help;        // acHelp
    Command HelpBlog;    // acHelpBlog
    Command HomePage;    // acHomepage, the web-site status pane
    Command SupportMail; // acMail

    // Start-up preparation of the person databases: folder, template and default database
    Command PreparePersonDatabases;

    // Document window services
    // Saves the document's card; false when the user cancelled or saving failed.
    std::function<bool(TChildFrm& document)> SaveDocument;
    // Enables the undo and redo commands for the document's undo ring.
    std::function<void(TChildFrm& document)> SetUndoFlag;
};

TEntryPoints& EntryPoints();

namespace EntryPoint {

// Runs a command or a step of the program's own sequence when something provides it.
template <class Slot, class... Args> void Run(const Slot& slot, Args&&... args) {
    if (slot)
        slot(std::forward<Args>(args)...);
}

} // namespace EntryPoint
