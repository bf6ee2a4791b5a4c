#pragma once

#include "elements/VemtuTable.h"
#include "propertydialogs/PropertyDialog.h"

#include <functional>

class QAction;
class QMenu;
class TCellRCinfo;
class TStringGridEx;

// The table element's settings dialog: the table is edited cell by cell on a merged-cell
// grid that mirrors it, and written back into the element's layout text while the
// preview box is checked. Cancel puts the element back from the hidden copy.
class TProperty_VemtuTableFrm : public PropertyDialogFor<TVemtuTable> {
    Q_OBJECT
public:
    TProperty_VemtuTableFrm();
    ~TProperty_VemtuTableFrm() override;

    QStringList RevertedProperties() const override;

    void LoadGridFromLines();
    void SaveGridToLines();
    void BuildGridHeaders();
    void ShowColumnLinkNames();
    void ShowCellFormat(TCellRCinfo* cell);

    MillimetreBox *spHeight, *spWidth, *spLeft, *spTop;
    QCheckBox* ckPreview;
    QSpinBox *edtCol, *edtrow;
    QComboBox* cobPenType;
    TColorPickerButton* colPenColor;
    QSpinBox* spPenWidth;
    QCheckBox* ckTransparent;
    TStringGridEx* Grid;
    TColorPickerButton *colFontColor, *colBgColor;
    QToolButton *btnBold, *btnItalic, *btnUnderline;
    QToolButton *btnleft, *btnCenter, *btnRight;
    QToolButton *btnTop, *btnVCenter, *btnBottom;
    QPushButton *btnMerge, *btnRevert;
    QCheckBox* ckNoPrint;
    QMenu* PopupMenu1;
    QAction *N18, *N1, *N2, *N5, *N10, *N11, *N7, *N8, *N9, *N13, *N14;
    QAction *MInsertRow, *MInsertCol, *MDeleteRow, *MDeleteCol, *MRowHeight, *MColWidth;
    QAction *MLinkField, *MColLinkField;

protected:
    void AfterFill() override;

private:
    void createControls();
    void createPopupMenu();
    void connectControls();
    // Runs a change at once while shown, then enables OK and Apply.
    void change(const std::function<void()>& step);
    void refillSize();
    void preview();
    void forSelection(const std::function<void(TCellRCinfo*)>& apply);
    void loadLayout(const QStringList& lines);
    void setFontStyle(int styleBit, bool on);
    TCellRCinfo* currentCell() const;
    void N18Click();
    void N1Click();
    void N2Click();
    void sizeSelection(bool rows);
    void MLinkFieldClick();
    void MColLinkFieldClick();
    void countsChanged();
    // The column and row boxes show the grid's counts.
    void showCounts();
    void popupMenu(const QPoint& at);
};
