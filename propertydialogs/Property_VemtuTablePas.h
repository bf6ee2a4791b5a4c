#pragma once

#include "platform/Colors.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCellRCinfo;
class TStringGridEx;
class TVemtuTable;

// The table element's settings dialog: the table is edited cell by cell on a merged-cell
// grid that mirrors it, and written back into the element's layout text while the
// preview box is checked. Cancel (by the opener) puts the element back from the copy.
class TProperty_VemtuTableFrm : public QDialog {
    Q_OBJECT
public:
    explicit TProperty_VemtuTableFrm(QWidget* owner = nullptr);
    ~TProperty_VemtuTableFrm() override;

    TVemtuTable* TargetElement = nullptr;
    bool Shown = false;

    // Fills the controls and the grid from the element and takes the copy.
    void FormShow();
    // Apply: the element's settings into the hidden copy.
    void btnOKClick();
    void LoadGridFromLines();
    void SaveGridToLines();
    void BuildGridHeaders();
    void ShowColumnLinkNames();
    void ShowCellFormat(TCellRCinfo* cell);
    // What the opener does for any result but OK: the element back from the copy.
    void RestoreElement();

    QDoubleSpinBox *spHeight, *spWidth, *spLeft, *spTop;
    QCheckBox* ckPreview;
    QSpinBox *edtCol, *edtrow;
    QComboBox* cobPenType;
    QPushButton* colPenColor;
    QSpinBox* spPenWidth;
    QCheckBox* ckTransparent;
    TStringGridEx* Grid;
    QPushButton *colFontColor, *colBgColor;
    QToolButton *btnBold, *btnItalic, *btnUnderline;
    QToolButton *btnleft, *btnCenter, *btnRight;
    QToolButton *btnTop, *btnVCenter, *btnBottom;
    QPushButton *btnMerge, *btnRevert;
    QCheckBox* ckNoPrint;
    QPushButton *btnSave, *btnOK, *btnCancel;
    TVemtuTable* VemtuTable_Old;
    QMenu* PopupMenu1;
    QAction *N18, *N1, *N2, *N5, *N10, *N11, *N7, *N8, *N9, *N13, *N14;
    QAction *MInsertRow, *MInsertCol, *MDeleteRow, *MDeleteCol, *MRowHeight, *MColWidth;
    QAction *MLinkField, *MColLinkField;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createPopupMenu();
    void connectControls();
    // The change handler pattern: nothing before showing, then the change and the buttons.
    void whenShown(const std::function<void()>& change);
    void enableButtons();
    void preview();
    void forSelection(const std::function<void(TCellRCinfo*)>& apply);
    void loadLayout(const QStringList& lines);
    void setFontStyle(int styleBit, bool on);
    void setColourButton(QPushButton* button, TColor color);
    TColor colourOf(QPushButton* button) const;
    void pickColour(QPushButton* button, const std::function<void(TColor)>& apply);
    void N18Click();
    void N1Click();
    void N2Click();
    void sizeSelection(bool rows);
    void MLinkFieldClick();
    void MColLinkFieldClick();
    void countsChanged();
    void popupMenu(const QPoint& at);
};

// Opens the table dialog for an element; true for OK, otherwise the element is put
// back as it was shown or last applied.
bool EditTableProperties(TVemtuTable* table, QWidget* owner = nullptr);
