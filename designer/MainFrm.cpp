/*
 * Builds the program's main window and runs its start, its shutdown and the state shared by all
 * documents: recent files, the current person database and the status hints. The constructor
 * creates the widgets and ends with FormCreate, which installs the application hooks and opens the
 * remembered database. The first show queues FormActivate, which opens a card or starts a new one.
 * Commands implemented elsewhere are reached through EntryPoints, so this window needs no
 * knowledge of their dialogs. Recent files live in the settings file and are read again for each
 * update.
 */
#include "designer/MainFrm.h"

#include "designer/DatabaseSwitch.h"
#include "persondata/PersonDatabaseFiles.h"

#include "cardfile/ElementHints.h"
#include "designer/CompPalette.h"
#include "designer/EntryPoints.h"
#include "designer/WebAddresses.h"
#include "elements/ElementKinds.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Hints.h"
#include "platform/IniFile.h"
#include "platform/LangId.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

// Set at the start of the constructor and null again once that window is destroyed, so users
// outside the window's lifetime must check it.
TMainFrm* MainFrm = nullptr;

namespace {

QString settingsFile() {
    return ProgramFolder::file("pirvo.ini");
}

// Numbers start at 1: the four entries are OpenFile1 to OpenFile4.
QString recentKey(int number) {
    return "OpenFile" + QString::number(number);
}

bool containsIgnoringCase(const QStringList& list, const QString& text) {
    return list.contains(text, Qt::CaseInsensitive);
}

// Gives the position of the first match, or -1, which a combo box takes as no selection.
int indexIgnoringCase(const QStringList& list, const QString& text) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

// The order of the steps matters. MainFrm is set first so that code called during construction can
// reach the window; connectActions needs the actions from createActions; FormCreate comes last
// because it uses widgets from the earlier steps. CommandLine leaves out the program's own name.
TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent), CommandLine(QCoreApplication::arguments().mid(1)) {
    MainFrm = this;
    setObjectName("MainFrm");
    setWindowTitle("Brevolant证卡制作及排版系统");
    resize(1056, 645);
    QFont font;
    font.setFamilies({"宋体", "Noto Sans CJK SC"});
    font.setPixelSize(12);
    setFont(font);
    setProperty("Charset", GB2312_CHARSET);

    createActions();
    createMenus();
    createToolBar();
    createCentralArea();
    createStatusBar();
    createDialogs();
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
    connectActions();
    connectViewCommands();
    FormCreate();
}

TMainFrm::~TMainFrm() {
    // The document area outlives this part of the window: its activations while it frees
    // the document windows must no longer reach the main window or the documents.
    disconnect(mdiArea_, &QMdiArea::subWindowActivated, nullptr, nullptr);
    // The hint handler captures this window and must not outlive it. EnterAsTab is static and
    // holds no such pointer.
    Application::SetOnHint({});
    if (MainFrm == this)
        MainFrm = nullptr;
}

// The Traditional title is for Chinese only: other languages share the sub-language numbers.
QString TMainFrm::ApplicationTitle(int langId) {
    const bool chinese = LangId::isChinese(langId);
    if (chinese && LangId::subLanguage(langId) == 1)
        return "Brevolant卡證製作系統";
    if (langId >= 2048 && langId <= 3071)
        return "Brevolant卡证制作及排版系统";
    if (chinese && langId >= 3072 && langId <= 5119)
        return "Brevolant卡證製作系統";
    return "Brevolant";
}

// Runs once, from the constructor. LoadRecentFiles must come before the database switch because it
// also sets CurrentDBPath. PreparePersonDatabases runs between the two, so its entry point has to
// be filled before the main window is created.
void TMainFrm::FormCreate() {
    acHomepage->setVisible(!WebAddresses::HomePage.isEmpty());
    MCancelZoom->setShortcut(QKeySequence::fromString("ctrl+alt+0"));
    MZoomOut->setShortcut(QKeySequence::fromString("ctrl+="));
    MZoomIn->setShortcut(QKeySequence::fromString("ctrl+-"));
    MDisplayGrid->setShortcut(QKeySequence::fromString("ctrl+'"));
    Application::SetOnHint([this](const QString&) { ShowHintInStatus(); });

    const int langId = LangId::systemDefault();
    SubLangId = quint16(LangId::subLanguage(langId) & 0x3F);
    Application::SetTitle(ApplicationTitle(langId));

    DCCompPalette1->ClearPages();
    DCCompPalette1->RegisterComponents("TL", ElementKinds::PaletteClasses());
    // Taken from the panel's width at this moment, so a second run would narrow it again.
    PnlComps->setFixedWidth(PnlComps->width() - 90);

    Hints::setHint(RZPnlWebsite, WebAddresses::HomePage);
    RzPnlVer->setText("7.20");
    LoadRecentFiles();
    // The window menu lists the document windows each time it opens.
    NewCardCount = 0;
    SwitchingSide = false;
    Application::SetOnMessage(&TMainFrm::EnterAsTab);
    EntryPoint::Run(EntryPoints().PreparePersonDatabases);
    DatabaseSwitch::switchTo(CurrentDBPath);
    updateWindowActions();
}

// The call is queued so that showing the window finishes before any dialog opens. Several shows
// may queue it more than once; activated_ lets only the first one through.
void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_)
        QMetaObject::invokeMethod(this, &TMainFrm::FormActivate, Qt::QueuedConnection);
}

void TMainFrm::FormActivate() {
    if (activated_)
        return;
    // Set before the commands below, since their dialogs can run an event loop in which another
    // queued call arrives.
    activated_ = true;
    DisableDocumentActions();
    // No argument, or a first one containing "afterupgrade", starts a new card; any other first
    // argument is taken as the path of a card file.
    if (CommandLine.isEmpty() || CommandLine.first().contains("afterupgrade")) {
        EntryPoint::Run(EntryPoints().NewCard); // fills the database list when its dialog closes
    } else {
        LoadDatabaseList();
        EntryPoint::Run(EntryPoints().OpenCardFile, CommandLine.first());
    }
    if (TipsAtStart())
        EntryPoint::Run(EntryPoints().TipOfTheDay, true);
}

bool TMainFrm::TipsAtStart() {
    return TIniFile(ProgramFolder::file("tipsofday.ini")).ReadBool("Options", "OpenAtStart", true);
}

// Closes the documents one by one, each made active first. The first one that refuses stops the
// loop and keeps the main window open; documents closed before it stay closed.
void TMainFrm::closeEvent(QCloseEvent* event) {
    ClosingAllowed = true;
    // Stacking order lists the bottom window first: the platform's last document window.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        mdiArea_->setActiveSubWindow(window);
        if (!window->close())
            ClosingAllowed = false;
        if (!ClosingAllowed)
            break;
    }
    if (ClosingAllowed)
        event->accept();
    else
        event->ignore();
}

// Leaves the handled flag alone, so the Enter key still reaches its widget. Both the main Enter
// key and the one on the number pad count.
void TMainFrm::EnterAsTab(QEvent* event, bool&) {
    if (event->type() != QEvent::KeyPress)
        return;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Like a Tab key put into the input queue: it arrives after the Enter key has been handled.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // The focus window is looked up when the queued call runs, so if Enter opened a
            // dialog, the Tab goes to that dialog.
            if (QWindow* window = QGuiApplication::focusWindow()) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &tab);
            }
        },
        Qt::QueuedConnection);
}

void TMainFrm::ShowHintInStatus() {
    rsPnlHint->setText(ElementHintText(Hints::longHint(Application::Hint()), ElementHintPlace::StatusBar));
}

void TMainFrm::LoadRecentFiles() {
    const TIniFile settings(settingsFile());
    // The two lists run in parallel: entry i of both shows the same path, and both are hidden when
    // it is empty.
    const QList<QAction*> menuItems = {MFile1, MFile2, MFile3, MFile4};
    const QList<QAction*> dropDownItems = {MMFile1, MMFile2, MMFile3, MMFile4};
    for (int i = 0; i < 4; ++i) {
        const QString path = settings.ReadString("OpenHistory", recentKey(i + 1), {});
        for (QAction* item : {menuItems[i], dropDownItems[i]}) {
            item->setText(path);
            item->setVisible(!path.isEmpty());
        }
    }
    CurrentDBPath = PersonDatabaseFiles::rememberedDatabase(ProgramFolder::path());
}

void TMainFrm::AddRecentFile(const QString& path) {
    if (path.isEmpty())
        return;
    TIniFile settings(settingsFile());
    QStringList entries;
    for (int number = 1; number <= 4; ++number)
        entries << settings.ReadString("OpenHistory", recentKey(number), {});
    // A path already listed, in whatever letter case, keeps its place and nothing is written.
    if (containsIgnoringCase(entries, path))
        return;
    // All old entries were read beforehand, so writing cannot overwrite one still needed. With A,
    // B, C and D stored, adding E writes C to 4, B to 3, A to 2 and then E to 1; D drops out.
    for (int number = 4; number >= 2; --number)
        if (!entries[number - 2].isEmpty())
            settings.WriteString("OpenHistory", recentKey(number), entries[number - 2]);
    settings.WriteString("OpenHistory", recentKey(1), path);
}

void TMainFrm::LoadDatabaseList() {
    const QStringList paths = PersonDatabaseFiles::databaseList(ProgramFolder::path(), true);
    cobDBLst->clear();
    cobDBLst->addItems(paths);
    const int current = indexIgnoringCase(paths, CurrentDBPath);
    // An unlisted current database falls back to the first entry; an empty list gives -1, no
    // selection.
    cobDBLst->setCurrentIndex(current < 0 && !paths.isEmpty() ? 0 : current);
    cobDBLstChange();
}

// When the switch fails, the box returns to CurrentDBPath, the database still in use. After a
// success the active document's selection is cleared, if there is a document.
void TMainFrm::cobDBLstChange() {
    if (!DatabaseSwitch::switchTo(cobDBLst->currentText())) {
        cobDBLst->setCurrentIndex(cobDBLst->findText(CurrentDBPath, Qt::MatchFixedString));
        return;
    }
    if (hasActiveDocument())
        EntryPoint::Run(EntryPoints().ClearActiveSelection);
}

bool TMainFrm::hasActiveDocument() const {
    return mdiArea_->activeSubWindow() != nullptr;
}

// Gives plain labels the behaviour of links and buttons: hover colours, double click, and mouse
// release as a click. Events are passed on to the base class afterwards, so the widgets still
// handle them.
bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RZPnlWebsite) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            const bool inside = event->type() == QEvent::Enter;
            QPalette palette = RZPnlWebsite->palette();
            palette.setColor(QPalette::WindowText, inside ? Qt::red : Qt::blue);
            RZPnlWebsite->setPalette(palette);
            QFont font = RZPnlWebsite->font();
            font.setUnderline(inside);
            RZPnlWebsite->setFont(font);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            EntryPoint::Run(EntryPoints().HomePage);
        }
    } else if (event->type() == QEvent::FocusIn && watched == cobZoom) {
        cobZoomEnter();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == lbCardSize_Set) {
        EntryPoint::Run(EntryPoints().CardSize);
    } else if (event->type() == QEvent::MouseButtonRelease && watched == lbPageBg_Set) {
        EntryPoint::Run(EntryPoints().PageBackgroundSetup);
    }
    return QMainWindow::eventFilter(watched, event);
}
