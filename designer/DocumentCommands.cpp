/*
 * Carries out the main window's document commands: Connect enters them in the table of entry
 * points, and they find their card through active() or, for editing, writable(). Opening a card
 * loads it, checks its passwords and then starts its undo history. Saving returns the zoom to 100,
 * writes the file and starts the history over. Element commands run inside the card's RunCommand,
 * which takes care of the modified mark and the undo step. ContentOf and ApplyContent carry the
 * element locks between the window and the content of a card file.
 */
#include "designer/DocumentCommands.h"

#include "capture/CopyScreenFrm.h"
#include "cardfile/CardAccess.h"
#include "cardfile/CardFile.h"
#include "cardfile/CardFileBytes.h"
#include "cardfile/PwdSetFrm.h"
#include "cardfile/UndoRing.h"
#include "designer/CardSizeFrm.h"
#include "designer/CardTplFrm.h"
#include "designer/ChildFrm.h"
#include "designer/ElementInsertion.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "designer/NewFrm.h"
#include "designer/SelectionCommands.h"
#include "persondata/SharedRoutines.h"
#include "platform/Application.h"
#include "platform/CommonDialogs.h"
#include "platform/Components.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenGrab.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <stdexcept>

namespace DocumentCommands {

namespace {

TChildFrm* active() {
    return MainFrm ? MainFrm->ActiveDocument() : nullptr;
}

// Commands that change the card run on this one, so that a card opened read-only takes
// none of them, whichever control started the command.
TChildFrm* writable() {
    return MainFrm ? MainFrm->WritableDocument() : nullptr;
}

void showZoomBox(int zoom) {
    MainFrm->cobZoom->setEditText(QString::number(zoom));
    MainFrm->cobZoomTag = zoom;
}

void returnTo100(TChildFrm& d) {
    d.ZoomCard(100, d.Zoom);
    // The zoom box belongs to the card in front, so another card goes back to 100 without changing
    // it.
    if (&d == active())
        showZoomBox(100);
}

void setUndoFlag(TChildFrm& d) {
    // A card opened read-only shows both commands disabled even if its history holds steps.
    MainFrm->acUndo->setEnabled(d.Writable() && d.UndoRing.CanUndo());
    MainFrm->acRedo->setEnabled(d.Writable() && d.UndoRing.CanRedo());
}

// Puts the card back to a stored state with the design surface switched off meanwhile, then shows
// the zoom the snapshot gives.
void restoreSnapshot(TChildFrm& d, const QByteArray& snapshot) {
    WaitCursor wait;
    d.DesignForm->ClearSelection();
    // Busy must be set before the surface is switched off, since DesignFormActiveChanging refuses
    // that otherwise. Switching it on again needs no such permission, so Busy is cleared first.
    d.Busy = true;
    d.DesignForm->SetActive(false);
    d.ZoomCard(UndoSnapshot::restore(snapshot, *d.DsnStage, *d.DsnStage_Back, d), d.Zoom);
    showZoomBox(d.Zoom);
    d.Busy = false;
    d.DesignForm->SetActive(true);
}

void stepUndo(bool back) {
    TChildFrm* d = writable();
    // Without a writable card, the command that was used is disabled and nothing else happens.
    if (!d) {
        (back ? MainFrm->acUndo : MainFrm->acRedo)->setEnabled(false);
        return;
    }
    if (back ? !d->UndoRing.CanUndo() : !d->UndoRing.CanRedo())
        return;
    // Taking the snapshot moves the position in the history, so the undo and redo commands are
    // updated after it. Undoing the last available step thus greys undo and offers redo.
    const QByteArray snapshot = back ? d->UndoRing.Undo() : d->UndoRing.Redo();
    setUndoFlag(*d);
    restoreSnapshot(*d, snapshot);
}

CardAccess accessOf(TChildFrm& d) {
    // The result points into the card and captures it by reference, so it must not outlive the
    // card. Its callback enables saving and marks the card modified.
    return {&d.OpenPassword, &d.ModifyPassword, &d.AccessMode, [&d] {
                MainFrm->acSave->setEnabled(true);
                d.SetModified(true);
            }};
}

// The password prompts; a refused card's window is closed. Returns whether it stays.
// A card with an open password stays out of sight until the password is given.
bool checkPasswords(TChildFrm& d) {
    // Hidden before the prompt and shown again only on success, so that the content can't be seen
    // behind the password dialog.
    d.ScrollBox->setHidden(!d.OpenPassword.isEmpty());
    if (RunPasswordCheck(accessOf(d), MainFrm)) {
        d.ScrollBox->show();
        return true;
    }
    MainFrm->DisableDocumentActions();
    d.Modified = false; // refused: nothing to save
    d.close();
    // Deletion waits for the event loop, because callers further up still hold a reference to this
    // card.
    d.deleteLater();
    return false;
}

// "文件打开错误！" or the restore error, then the file and why reading stopped, followed
// by the elements that were left out.
void reportReadError(const QString& path, const CardReadResult& result, bool restoring) {
    QString text = restoring ? GetLangStr("RestoreErr", QStringLiteral("恢复文件错误,文件损坏或不存在！"))
                             : Messages::FileOpenError();
    if (!result.error.isEmpty())
        text += QStringLiteral("\n\n%1\n%2").arg(QDir::toNativeSeparators(path), result.error);
    if (!result.skippedElements.isEmpty())
        text += '\n' + GetLangStr("SkippedElements", QStringLiteral("以下元素无法读入，已略去：")) + '\n' +
                result.skippedElements.join('\n');
    if (restoring)
        Dialogs::MessageBox(text, WarningTitle(), Dialogs::MB_ICONERROR);
    else
        Dialogs::MessageBox(text, Application::Title());
}

// Reads a card file into the document; returns false when nothing could be read. A
// partial read keeps what was read, unmodified, and the damaged file's name is never
// offered for saving it.
bool loadInto(TChildFrm& d, const QString& path, bool restoring) {
    // The content refers to the window's own stages, so reading fills them directly; ApplyContent
    // then has only the locks to set.
    CardFileContent content = ContentOf(d);
    const CardReadResult result = loadCardFile(path, content);
    if (result.status == CardReadResult::NotOpened) {
        Dialogs::MessageBox(GetLangStr(QStringLiteral("CardFileUnreadable"),
                                       QStringLiteral("打开文件出错，文件错误或正在使用之中！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    if (result.converted())
        Dialogs::MessageBox(GetLangStr(QStringLiteral("FrmChange"),
                                       QStringLiteral("你所打开的文件是低版本格式，必须进行转换才可打开!")),
                            InformationTitle(), Dialogs::MB_ICONINFORMATION);
    // Applied before the status is examined, so that a partly read card also gets its locks.
    ApplyContent(d, content);
    if (result.status == CardReadResult::Complete)
        return true;
    // The report has to come before the name is cleared: restoreCard passes the card's own
    // FileName as the path, and clearing it would empty the path too.
    reportReadError(path, result, restoring);
    // Without a file name the next save asks for one, and the damaged mark makes offeredName
    // suggest none.
    d.FileName.clear();
    d.ReadFromDamagedFile = true;
    d.SetModified(false);
    // A partial read counts as success, so the caller keeps the window; any other incomplete
    // result returns false.
    return result.status == CardReadResult::Partial;
}

// Closes a window that read nothing. Its closing switched the document commands off, so
// the card that stays in front takes them up again.
void dropUnreadWindow(TChildFrm& d) {
    // Cleared before closing, since closing a modified card asks whether to save it.
    d.Modified = false;
    d.close();
    d.deleteLater();
    if (TChildFrm* shown = active(); shown && shown != &d)
        shown->FormActivate();
}

// The name the save dialog starts with: the caption, unless that names a damaged file.
QString offeredName(const TChildFrm& d) {
    return d.ReadFromDamagedFile ? QString() : d.Caption();
}

TChildFrm* documentShowing(const QString& path) {
    // Compares the full names as given, without regard to case; two different spellings of one
    // path, such as relative and absolute, don't match. An unsaved card has an empty name and so
    // matches no real path.
    for (QMdiSubWindow* window : MainFrm->MdiArea()->subWindowList())
        if (auto* d = qobject_cast<TChildFrm*>(window); d && d->FileName.toUpper() == path.toUpper())
            return d;
    return nullptr;
}

void startHistory(TChildFrm& d, const QString& command) {
    // Recorded before the surface is activated, so the history begins with the card as it was
    // loaded.
    d.StartHistory(command);
    d.DesignForm->SetActive(true);
    d.FormActivate();
}

void newCard() {
    // The dialog hands back its file name in this shared variable, so a value left from an earlier
    // dialog must not remain.
    DialogResultText.clear();
    const int choice = ShowNewDialog(MainFrm);
    MainFrm->LoadDatabaseList();
    // Choice 2 opens the named file as an ordinary card. Choice 1 makes a new card, filled from
    // the named file if there is one, and any other value ends the command.
    if (choice == 2) {
        OpenCardFile(DialogResultText);
        return;
    }
    if (choice != 1)
        return;
    TChildFrm* d = NewBlankCard(*MainFrm);
    if (!DialogResultText.isEmpty() && !loadInto(*d, DialogResultText, false)) {
        dropUnreadWindow(*d);
        return;
    }
    // The new card has no file of its own, so its first save asks for a name instead of writing
    // over the file it was filled from.
    d->FileName.clear();
    d->SetModified(true);
    if (checkPasswords(*d))
        startHistory(*d, QStringLiteral("acNewFile"));
}

void openCard() {
    if (MainFrm->OpenFileDlg->Execute())
        OpenCardFile(MainFrm->OpenFileDlg->FileName());
}

void restoreCard() {
    TChildFrm* d = active();
    // A card that was never saved has nothing to go back to, so the command switches itself off.
    if (!d || d->FileName.isEmpty()) {
        MainFrm->acRestore->setEnabled(false);
        return;
    }
    if (Dialogs::MessageBox(GetLangStr("RestoreFile", QStringLiteral("确认恢复为最近保存的数据吗？")),
                            InformationTitle(),
                            int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
        return;
    WaitCursor wait;
    returnTo100(*d);
    // Saving is disabled only when the file was read and the card is left unmodified; a failed
    // restore leaves the command as it was.
    if (loadInto(*d, d->FileName, true) && !d->Modified)
        MainFrm->acSave->setEnabled(false);
    d->FormActivate();
}

// The document takes the file's name only once the card is saved there.
bool saveCardTo(TChildFrm& d, const QString& path) {
    WaitCursor wait;
    returnTo100(d);
    QString failure;
    const bool saved = saveCardFile(path, ContentOf(d), CardFileKind::Card, &failure);
    if (!saved)
        ShowSaveError(failure);
    if (saved) {
        d.FileName = path;
        d.SetCaption(QFileInfo(d.FileName).fileName());
        d.ReadFromDamagedFile = false;
        // The tab takes its key and caption from the card, so the file name and the caption have
        // to be set before this.
        d.RenameTab();
        d.SetModified(false);
        MainFrm->acRestore->setEnabled(false);
    }
    // Reached after a failed save as well: in both cases the history begins again here, and
    // earlier steps can no longer be undone.
    d.StartHistory(QStringLiteral("acSave"));
    return saved;
}

void saveCardAs() {
    TChildFrm* d = active();
    if (!d)
        return;
    TSaveDialog* dialog = d->FileSaveDlg;
    dialog->SetFileName(offeredName(*d));
    if (!dialog->Execute())
        return;
    QString name = dialog->FileName().trimmed();
    // A dot in fourth place from the end counts as an extension. "card.bvk" stays as it is, "card"
    // becomes "card.bvk", and "a.jpeg" becomes "a.jpeg.bvk".
    if (name.size() < 4 || name[name.size() - 4] != '.') {
        name += ".bvk";
        // The extended name is a different file from the one chosen in the dialog, so its
        // existence is checked here.
        if (QFileInfo::exists(name) &&
            Dialogs::MessageBox(Messages::FileExistsOverwrite(name), InformationTitle(),
                                int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
            return;
    }
    saveCardTo(*d, name);
}

// Reads a template into stages that are never shown and returns pictures of its front and back.
// Failures are thrown, not shown in a message box, so the caller must catch them.
TEntryPoints::TemplatePictures previewTemplate(const QString& path) {
    QString reason;
    const std::optional<QByteArray> bytes = ReadCardFileBytes(path, &reason);
    if (!bytes)
        throw std::runtime_error(reason.toStdString());
    // The owner is declared before the stages so that it is destroyed after them. The other way
    // round, it would delete its child stages, which are local objects.
    QWidget owner;
    TDsnStage front(&owner), back(&owner), page(&owner);
    front.SetName("DsnStage");
    back.SetName("DsnStage_Back");
    page.SetName("DsnStage_PageBg");
    for (TDsnStage* stage : {&front, &back, &page})
        stage->SetParent(&owner);
    TCardDocument document;
    CardFileContent content{&owner, &front, &back, &page, &document, {}};
    const CardReadResult result = readCardFile(*bytes, content);
    // Unlike opening a card, a preview accepts no partial read.
    if (!result.readToTheEnd())
        throw std::runtime_error(result.error.toStdString());
    return {front.grab().toImage(), back.grab().toImage()};
}

// Writes the card in front as a template without touching its file name, caption or modified mark,
// so the card itself still counts as unsaved if it was.
bool writeTemplate(const QString& path) {
    TChildFrm* d = active();
    if (!d)
        return false;
    returnTo100(*d);
    QString failure;
    if (saveCardFile(path, ContentOf(*d), CardFileKind::Template, &failure))
        return true;
    ShowSaveError(failure, WarningTitle());
    return false;
}

InsertionTarget insertionTarget(TChildFrm& d) {
    InsertionTarget t;
    t.owner = &d;
    t.stage = d.CurrentStage();
    // The side and the insertion point are copied at this moment, while the callbacks ask the card
    // later. A target is therefore made afresh for each command.
    t.insertPoint = QPoint(d.InsertX, d.InsertY);
    t.uniqueName = [&d](const QString& prefix) { return d.UniqueElementName(prefix); };
    // An element is selected only if it lies on the stage the design surface is bound to at that
    // time.
    t.select = [&d](TGraphicControl* e) {
        if (d.DesignForm->LimitControl() == e->Parent())
            d.DesignForm->Select(e);
    };
    return t;
}

SelectionContext selectionContext(TChildFrm& d) {
    SelectionContext c;
    c.owner = &d;
    c.designer = d.DesignForm;
    c.front = d.DsnStage;
    c.back = d.DsnStage_Back;
    c.currentSide = d.CurrentSide;
    c.fontDialog = MainFrm->FontDialog;
    c.colorDialog = MainFrm->ColorDlg;
    c.isLocked = [&d](QWidget* e) { return d.IsElementLocked(e); };
    // The flag passed on is true for unlocking. The check mark is then read back from the card, so
    // it shows the state actually reached.
    c.setLocked = [&d](QWidget* e, bool unlock) {
        d.SetElementLocked(e, unlock);
        MainFrm->acLockSigle->setChecked(d.IsElementLocked(e));
    };
    return c;
}

void insert(const QString& name) {
    TChildFrm* d = writable();
    if (!d)
        return;
    d->RunCommand(name, [&] {
        // This command comes in with the insertions but is carried out by the selection commands,
        // which know both the front and the back stage.
        if (name == "acCopyAllFromSide")
            return SelectionCommands::Run(name, selectionContext(*d));
        return ElementInsertion::Run(name, insertionTarget(*d));
    });
}

// The elements of the current side in stacking order; choosing one selects it.
void showElementList(TChildFrm& d) {
    // The menu belongs to the main window and is shared by the cards, so it is emptied and filled
    // anew each time.
    QMenu* menu = MainFrm->PopMenuCompLst;
    menu->clear();
    const QWidget* first = d.DesignForm->FirstSelected();
    for (TGraphicControl* element : d.CurrentStage()->Elements()) {
        // An element without a name would give a blank entry, so it is left out.
        if (element->Name().isEmpty())
            continue;
        QAction* item = menu->addAction(element->Name());
        item->setCheckable(true);
        item->setChecked(first && element->Name() == first->objectName());
        // The element is the context of the connection, so the connection ends when the element is
        // destroyed.
        QObject::connect(item, &QAction::triggered, element, [&d, element] {
            d.DesignForm->ClearSelection();
            d.DesignForm->Select(element);
        });
    }
    // Opens at the lower left corner of the button: for a height of 24, that is the button's point
    // (0, 24) turned into screen coordinates.
    menu->popup(MainFrm->btnShowCompLst->mapToGlobal(QPoint(0, MainFrm->btnShowCompLst->height())));
}

void editSelection(const QString& name) {
    // Listing the elements changes nothing, so it needs only an active card and also works on one
    // opened read-only.
    if (name == "btnShowCompLst") {
        if (TChildFrm* d = active())
            showElementList(*d);
    } else if (TChildFrm* d = writable()) {
        d->RunCommand(name, [&] { return SelectionCommands::Run(name, selectionContext(*d)); });
    } else if (TChildFrm* readOnly = active()) {
        // Refused: the lock command's check mark, which the click turned, shows the element's state again.
        readOnly->DesignFormSelectionChanged();
    }
}

// The help file beside the program, through the desktop's default handler.
void openHelp() {
    const QString help = ProgramFolder::file("BrevolantHelp.chm");
    // The file is handed to the desktop only if it exists; a missing file and a failed start give
    // the same message.
    if (!QFileInfo::exists(help) || !QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        Dialogs::MessageBox(help + GetLangStr("FileNoExist", QStringLiteral(" 文件不存在！")), WarningTitle(),
                            Dialogs::MB_ICONERROR);
}

void setPasswords() {
    if (TChildFrm* d = writable()) {
        // The dialog works on the card's password fields through accessOf and not through
        // RunCommand, so setting passwords leaves no undo step.
        TPwdSetFrm dialog(accessOf(*d), MainFrm);
        Dialogs::ShowModal(&dialog);
    }
}

// Hides the main window while the screen is copied, then lets the user cut a
// rectangle out of the copy and inserts it as a picture element; false when none was.
bool captureScreenInto(TChildFrm& d) {
    // The message handler is taken off for the whole capture and set again near the end. A new
    // early return in between would leave it off.
    Application::SetOnMessage({});
    MainFrm->hide();
    // Runs the event loop for half a second, so that the hidden window is gone from the screen
    // before the copy is taken; a plain sleep would hold up the hiding itself.
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
    // Taken before the main window is shown again, or the window would be in the picture.
    const QImage screen = ScreenGrab::Desktop();
    MainFrm->showMaximized();
    bool inserted = false;
    if (screen.isNull()) {
        Dialogs::MessageBox(
            GetLangStr("NoScreenCapture", QStringLiteral("无法取得屏幕图像：此桌面环境不提供屏幕截图。")),
            WarningTitle(), Dialogs::MB_ICONWARNING);
    } else {
        TCopyScreenFrm capture(screen, MainFrm);
        if (Dialogs::ShowModal(&capture) == QDialog::Accepted) {
            TPicture picture;
            picture.SetImage(capture.SelectedPicture());
            // An accepted rectangle that yields no element still returns false, so RunCommand
            // leaves no undo step for it.
            inserted = ElementInsertion::InsertImageElement(insertionTarget(d), {}, &picture) != nullptr;
        }
    }
    MainFrm->activateWindow();
    Application::SetOnMessage(&TMainFrm::EnterAsTab);
    return inserted;
}

void captureScreen() {
    if (TChildFrm* d = writable())
        d->RunCommand(QStringLiteral("acCopyScreen"), [d] { return captureScreenInto(*d); });
}

void setCardSize() {
    TChildFrm* d = writable();
    if (!d)
        return;
    // The size dialog works on the front and back stages, so a card showing its page background is
    // turned to the front first.
    if (d->CurrentSide == 3) {
        MainFrm->RBFront->setChecked(true);
        // Checking the button from code raises no clicked signal, so its handler is called
        // directly.
        MainFrm->RBFrontClick();
    }
    // The dialog receives the stages themselves, so they are brought back to 100 percent before it
    // opens.
    returnTo100(*d);
    d->RunCommand(QStringLiteral("AcCardSize"), [d] {
        TCardSizeFrm dialog(d->DsnStage, d->DsnStage_Back, MainFrm);
        return Dialogs::ShowModal(&dialog) == QDialog::Accepted;
    });
}

} // namespace

// Describes the card by pointers to its live stages, not by copies, so the result is valid only as
// long as the window. Locked elements are listed by object name, and lock entries without a
// component are skipped.
CardFileContent ContentOf(TChildFrm& d) {
    CardFileContent content{&d, d.DsnStage, d.DsnStage_Back, d.DsnStage_PageBg, &d, {}};
    for (const TDCLimitItem& item : d.DesignForm->LimitList())
        if (item.component)
            content.lockedElements << item.component->objectName();
    return content;
}

// Replaces the card's locks with those named in the content. It must run after the elements have
// been read, since names are looked up among the window's components and one that isn't found is
// dropped.
void ApplyContent(TChildFrm& d, const CardFileContent& content) {
    d.DesignForm->LimitList().clear();
    const ComponentNames components(&d);
    for (const QString& name : content.lockedElements)
        if (auto* element = qobject_cast<QWidget*>(components.find(name)))
            d.DesignForm->LimitList().append({element, LockedActions});
}

bool SaveCard(TChildFrm& d) {
    // False stands for a card opened read-only, a cancelled dialog and a failed write alike; in
    // none of these cases has the card been saved.
    if (!d.Writable())
        return false;
    QString path = d.FileName;
    if (path.isEmpty()) {
        path = ChooseCardFileName(*d.FileSaveDlg, offeredName(d));
        if (path.isEmpty())
            return false;
    }
    return saveCardTo(d, path);
}

QString ChooseCardFileName(TSaveDialog& dialog, const QString& caption) {
    dialog.SetFilter(
        GetLangStr(QStringLiteral("CardSaveFilter"), QStringLiteral(".bvk文件|*.bvk|所有文件(*.*)|*.*")));
    dialog.SetFileName(caption);
    if (!dialog.Execute())
        return {};
    // The extension is added before the check for an existing file, so the question concerns the
    // file that will be written: "a" is checked as "a.bvk". Cancelling or declining returns an
    // empty name.
    QString name = dialog.FileName().trimmed();
    if (name.size() < 4 || name[name.size() - 4] != '.')
        name += QStringLiteral(".bvk");
    if (QFileInfo::exists(name)) {
        const QString question = Messages::FileExistsOverwrite(name);
        if (Dialogs::MessageBox(question, InformationTitle(),
                                int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) != Dialogs::IDYES)
            return {};
    }
    return name;
}

void OpenCardFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        Dialogs::MessageBox(path + GetLangStr("FileNoExist", QStringLiteral(" 文件不存在！")), WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    // A card that is already open comes to the front as it is, with its unsaved changes, and the
    // file isn't read again.
    if (TChildFrm* open = documentShowing(path)) {
        MainFrm->MdiArea()->setActiveSubWindow(open);
        return;
    }
    auto* d = new TChildFrm(*MainFrm);
    // The name is set before loading because loadInto clears it again when the file proves
    // damaged.
    d->FileName = path;
    d->SetCaption(QFileInfo(path).fileName());
    d->Zoom = 100;
    showZoomBox(100);
    if (!loadInto(*d, path, false)) {
        // Nothing was read: an empty window would overwrite the file when saved.
        dropUnreadWindow(*d);
        return;
    }
    d->showMaximized();
    // After a refusal the window is already closed and waiting for deletion, so it must not be
    // used further.
    if (checkPasswords(*d))
        startHistory(*d, QStringLiteral("acOpenFile"));
}

// Has to run before the entry points are called. The lambdas look up the card in front at the time
// of the call, so the table needs no update when the user changes windows.
void Connect() {
    TEntryPoints& e = EntryPoints();
    e.NewCard = newCard;
    e.OpenCard = openCard;
    e.OpenCardFile = OpenCardFile;
    e.RestoreCard = restoreCard;
    e.SaveCard = [] {
        if (TChildFrm* d = active())
            SaveCard(*d);
    };
    e.SaveCardAs = saveCardAs;
    e.SaveAsTemplate = [] { ShowSaveAsTemplateDialog(MainFrm); };
    e.TemplatePreview = previewTemplate;
    e.WriteTemplate = writeTemplate;
    // Saves the given card, whichever is in front, and passes the result on, unlike the SaveCard
    // entry, which saves the active card and drops the result.
    e.SaveDocument = [](TChildFrm& d) { return SaveCard(d); };
    e.SetUndoFlag = setUndoFlag;
    e.Undo = [] { stepUndo(true); };
    e.Redo = [] { stepUndo(false); };
    e.Insert = insert;
    e.EditProperties = [] {
        if (TChildFrm* d = active())
            d->EditProperties();
    };
    e.EditSelection = editSelection;
    e.Help = openHelp;
    e.PasswordSetting = setPasswords;
    e.CardSize = setCardSize;
    e.ScreenCapture = captureScreen;
    e.ClearActiveSelection = [] {
        if (TChildFrm* d = active())
            d->DesignForm->ClearSelection();
    };
}

} // namespace DocumentCommands
