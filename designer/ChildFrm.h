#pragma once

#include "cardfile/CardDocument.h"
#include "platform/DCLiteDesigner.h"

#include <QMdiSubWindow>
#include <functional>

class QMenu;
class QScrollArea;
class TDsnStage;
class TGraphicControl;
class TMainFrm;
class TMultilanguage;
class TSaveDialog;
class TVemtuRuler;
struct TElementKind;
struct TElementPicture;

// The document window of one card: it shows the card's document state and holds its
// front, back and page-background stages, the design surface bound to the current one,
// the rulers, the zoom and the insertion point. It names and
// dresses new elements, locks elements, zooms the card, keeps the main window's
// commands in step with itself and asks to save when it closes.
class TChildFrm : public QMdiSubWindow, public TCardDocument {
    Q_OBJECT
public:
    explicit TChildFrm(TMainFrm& mainFrm);
    ~TChildFrm() override;

    // Own fields
    int InsertX = 20;
    int InsertY = 20;
    int CurrentSide = 1; // 1 front, 2 back, 3 page background
    int Zoom = 100;
    bool Busy = false;

    // Components
    TVemtuRuler *VemtuRuler1, *VemtuRuler2;
    QScrollArea* ScrollBox = nullptr;
    TDsnStage *DsnStage, *DsnStage_Back, *DsnStage_PageBg;
    TDCLiteDesigner* DesignForm;
    TSaveDialog* FileSaveDlg;
    QMenu* ChildpopMenu;
    QAction *MAlign, *MFront, *MBack, *MCopy;
    TMultilanguage* Multilanguage;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The document's key in the tab strip: its file name, else its caption.
    QString Key() const { return FileName.isEmpty() ? Caption() : FileName; }
    // Gives the document's tab the caption and key it has now (after a file name changed).
    void RenameTab();
    // The stage of the current side.
    TDsnStage* CurrentStage() const;

    void FormActivate();
    // Binds the designer to the stage of a side (1 front, 2 back, 3 page background) and shows it.
    void ShowSide(int side);
    // A card opened read-only is never marked modified: nothing of it is to be saved.
    void SetModified(bool value);
    // Shows the front and back stages at a zoom percentage (30..400); the card itself
    // (bounds, fonts, every stored value) stays as it is.
    void ZoomCard(int newPercent, int oldPercent);
    // The prefix followed by the smallest number from 1 that no component of the window carries.
    QString UniqueElementName(const QString& prefix) const;
    bool IsElementLocked(QWidget* element) const;
    void SetElementLocked(QWidget* element, bool unlock);
    // Places a new element of a class at a stage point through the design surface, with
    // the given size or, when that is empty, its own.
    TGraphicControl* InsertElement(const QString& className, const QPoint& at, const QSize& size = {});
    // Opens the settings dialog of the first selected element, or of the current
    // side's background when nothing is selected, as the command "acPropertys". A card
    // opened read-only opens none.
    void EditProperties();

    // Runs a user command that may change the card, under its action's name ("AcDelete",
    // "MInsertLine", ...). A command that did its work (returns true) marks the card
    // modified and leaves one undo step under its name; a command run inside another
    // leaves none of its own. One that stopped after changing the card all the same (a
    // dialog's "应用", then cancel) only marks it modified. A card opened read-only runs
    // none. Returns what the command returned.
    bool RunCommand(const QString& name, const std::function<bool()>& command);
    // Starts the undo history over from the card as it is: a new, opened or saved card.
    void StartHistory(const QString& name);

    // Design surface events
    void DesignFormSelectionChanged();
    // The main window's selection commands, as this card's selection and access allow.
    void ShowSelectionCommands();
    void DesignFormActiveChanging(bool& allow);
    void DesignFormAfterInsertComponent(QWidget* component);
    void DesignFormAction(QWidget* component, TDCAction action, bool& allow);
    void DesignFormSizeChanged(QWidget* component);
    void DesignFormUserChanged(TDCUserChange change);
    void DesignFormKeyDown(int key, Qt::KeyboardModifiers shift);
    void DesignFormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick);
    void ChildpopMenuPopup();

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createStages(QWidget* area);
    void createDesigner();
    void createPopupMenu();
    void FormCreate();
    // Asks whether to save a modified card; false when the window must stay open.
    bool FormCloseQuery();
    int tabIndex() const;
    void removeTab();
    void selectTab();
    void scrollByWheel(QWheelEvent* event);
    void placeRulers();
    void fitScrollArea();
    void placePaletteClass(const QRect& bounds);
    void giveFirstLook(TGraphicControl& element, const TElementKind& kind);
    void choosePicture(TGraphicControl& element, const TElementPicture& picture);
    // A run step is replaced by the next one of its run (arrow-key moves).
    enum class StepKind { Single, Run };
    // The undo step of a command that changed the card.
    void commandDone(const QString& name, StepKind kind);
    QByteArray snapshot() const;

    int commandDepth_ = 0;

    TMainFrm& mainFrm_;
};

// The document window most recently created.
extern TChildFrm* ChildFrm;

// Makes a new blank card window: caption "NewCard" and the count, modified, at 100 %.
TChildFrm* NewBlankCard(TMainFrm& mainFrm);
