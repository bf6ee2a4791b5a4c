// The page parameters of the print dialog: the print parameters of the document,
// the paper list, fitting and centring the cards, tray presets.
#include "designer/ChildFrm.h"
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/CustPageSetFrm.h"
#include "printing/PaperSizes.h"
#include "printing/PrintOptionFrm.h"
#include "printing/PrintPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

// Keeps the sheet controls of the print dialog in step with each other and moves their values to
// and from the document, the tray presets and the settings a run lays out. A paper or orientation
// choice goes through SetPaperType, which sets the page size, and on to FitCardsToPage, which sets
// the counts and centres the margins. Changing a count or a gap recentres margins too, unless
// loading_ is set, as it is while a method fills several controls at once. LoadPrintParams and
// SavePrintParams carry the values through TPrintParams, while SheetSettings reads the controls
// for laying out.
void TPrintOptionFrm::connectPageParameters() {
    const auto centreBoth = [this] {
        if (loading_)
            return;
        CentreLeftMargin();
        CentreTopMargin();
    };
    // valueChanged also fires when code sets a new value, so these handlers need the loading_
    // test; the clicked and activated signals below do not fire for setChecked or setCurrentIndex.
    connect(spColumn, &QSpinBox::valueChanged, this, centreBoth);
    connect(spQtyPerCol, &QSpinBox::valueChanged, this, centreBoth);
    connect(spLeft_Right, &QSpinBox::valueChanged, this, [this] {
        if (!loading_)
            CentreLeftMargin();
    });
    connect(spTop_Bottom, &QSpinBox::valueChanged, this, [this] {
        if (!loading_)
            CentreTopMargin();
    });
    connect(ckCenterDot, &QCheckBox::clicked, this, &TPrintOptionFrm::ckCenterDotClick);
    // Since activated answers the user's choice alone, code that selects a paper itself has to
    // call cobPageTypeChange or SetPaperType when the page size is to follow.
    connect(cobPageType, &QComboBox::activated, this, &TPrintOptionFrm::cobPageTypeChange);
    connect(rbPortrait, &QRadioButton::clicked, this, &TPrintOptionFrm::OrientationClick);
    connect(rbLandscape, &QRadioButton::clicked, this, &TPrintOptionFrm::OrientationClick);
    imgPortrait->setPixmap(PaperSizes::OrientationPicture(true));
    imgLandScape->setPixmap(PaperSizes::OrientationPicture(false));
    ShowOrientationPicture();
}

int TPrintOptionFrm::CardWidthCm() const {
    const TChildFrm* document = Document();
    // The stage width is in design pixels and is converted here. Without a document the result is
    // 0, which FitCardsToPage tests before dividing.
    return document ? HundredthsOfCmOf(document->DsnStage->Width()) : 0;
}

int TPrintOptionFrm::CardHeightCm() const {
    const TChildFrm* document = Document();
    return document ? HundredthsOfCmOf(document->DsnStage->Height()) : 0;
}

namespace {

// The margin that centres count cards of a size with gaps on a page.
int centredMargin(int page, int card, int gap, int count, bool centreMode) {
    // Gaps have no bounds: the sums are taken wide, the margin held to what a box can show.
    const qint64 between = centreMode ? qint64(gap) - card : gap;
    // In centre mode the gap runs from card centre to card centre, so taking the card off gives
    // the space between edges. With a 2100 page, two 856 cards and an edge gap of 100, the rest is
    // 2100 - 100 - 1712 = 288 and the margin 144. In centre mode the same sheet has a gap of 956.
    const qint64 rest = page - between * (count - 1) - qint64(card) * count;
    // Cards that overfill the page start at its edge instead of at a negative margin. In centre
    // mode the margin reaches to the first card's centre, hence the added half card: 144 + 428 =
    // 572 in the example above.
    const qint64 margin = (rest < 0 ? 0 : rest / 2) + (centreMode ? card / 2 : 0);
    return int(std::min<qint64>(margin, std::numeric_limits<int>::max()));
}

} // namespace

void TPrintOptionFrm::CentreLeftMargin() {
    spLeftMargin->setValue(centredMargin(spPageWidth->value(), CardWidthCm(), spLeft_Right->value(),
                                         spColumn->value(), ckCenterDot->isChecked()));
}

void TPrintOptionFrm::CentreTopMargin() {
    spTopMargin->setValue(centredMargin(spPageHeight->value(), CardHeightCm(), spTop_Bottom->value(),
                                        spQtyPerCol->value(), ckCenterDot->isChecked()));
}

void TPrintOptionFrm::ckCenterDotClick() {
    const bool centre = ckCenterDot->isChecked();
    // Touching cards are a gap of 0 between edges but a full card size between centres, so
    // switching the mode resets the gaps to cards that touch in either reading.
    spLeft_Right->setValue(centre ? CardWidthCm() : 0);
    spTop_Bottom->setValue(centre ? CardHeightCm() : 0);
    // setValue emits nothing when the gap already had that value, yet the margins still have to
    // change to the new mode, so they are recomputed here in any case.
    CentreLeftMargin();
    CentreTopMargin();
}

void TPrintOptionFrm::FitCardsToPage() {
    {
        // The guard ends with this block: the two counts change without recentring against a
        // half-updated grid, and the margins are then centred once with both counts in place.
        QScopedValueRollback<bool> quiet(loading_, true);
        const int width = CardWidthCm(), height = CardHeightCm();
        // Whole cards that fit by size alone, the gaps left out: a 2100 page and an 856 card give
        // 2 columns. A card size of 0 gives one column instead of a division by zero.
        spColumn->setValue(width > 0 ? spPageWidth->value() / width : 1);
        spQtyPerCol->setValue(height > 0 ? spPageHeight->value() / height : 1);
    }
    CentreLeftMargin();
    CentreTopMargin();
}

// The order of the entries is a contract with SetPaperType and cobPageTypeChange: standard papers
// first at their own index, then the custom ones, then the card-sized paper second to last and the
// entry that opens the custom paper window last.
void TPrintOptionFrm::FillPaperTypes() {
    QScopedValueRollback<bool> quiet(loading_, true);
    cobPageType->clear();
    cobPageType->addItems(PaperSizes::StandardNames());
    const TIniFile settings(ProgramSettingsFile(ProgramFolder::path()));
    for (const QString& name : PaperSizes::CustomPaperNames(settings))
        cobPageType->addItem(name);
    cobPageType->addItem(GetLangStr("CardSizePaper", QStringLiteral("与卡证等大")));
    cobPageType->addItem(GetLangStr("Custom", QStringLiteral("自定义...")));
}

void TPrintOptionFrm::SetPaperType(int position) {
    QSizeF upright; // millimetres
    // A position below the standard count indexes the standard table directly, the second to last
    // entry is the card itself, and the rest are custom papers found by name.
    if (position >= 0 && position < PaperSizes::StandardCount()) {
        const PaperSizes::TStandardPaper& paper = PaperSizes::Standard(position);
        upright = QSizeF(paper.width, paper.length);
    } else if (position == cobPageType->count() - 2) {
        const TChildFrm* document = Document();
        const QSize card =
            document ? QSize(document->DsnStage->Width(), document->DsnStage->Height()) : QSize();
        // Pixels divided by the design resolution are inches, and 25.4 millimetres make an inch;
        // the result is rounded to whole millimetres.
        upright = QSizeF(RoundHalfEven(card.width() * 25.4L / DesignPixelsPerInch),
                         RoundHalfEven(card.height() * 25.4L / DesignPixelsPerInch));
    } else {
        const TIniFile settings(ProgramSettingsFile(ProgramFolder::path()));
        // The place of the name among the custom papers, not its place in the list, numbers the PW
        // and PH keys. Their values are tenths of a millimetre, so 2100 is read as 210 mm.
        const int index = PaperSizes::CustomPaperNames(settings).indexOf(cobPageType->itemText(position));
        upright = QSizeF(settings.ReadInteger("Pages", QStringLiteral("PW%1").arg(index), 0) / 10.0,
                         settings.ReadInteger("Pages", QStringLiteral("PH%1").arg(index), 0) / 10.0);
    }
    // Sizes are looked up as for portrait; landscape swaps width and length.
    paperMm_ = rbPortrait->isChecked() ? upright : upright.transposed();
    {
        QScopedValueRollback<bool> quiet(loading_, true);
        // A millimetre is ten units of 0.01 cm, so 210 mm shows as 2100.
        spPageWidth->setValue(RoundHalfEven(paperMm_.width() * 10));
        spPageHeight->setValue(RoundHalfEven(paperMm_.height() * 10));
    }
    FitCardsToPage();
}

void TPrintOptionFrm::cobPageTypeChange() {
    if (cobPageType->currentIndex() == cobPageType->count() - 1) {
        const TChildFrm* document = Document();
        TCustPageSetFrm papers(
            document ? QSize(document->DsnStage->Width(), document->DsnStage->Height()) : QSize(), this);
        // Cancelling returns before SetPaperType, so the page size, counts and margins stay as
        // they were.
        if (Dialogs::ShowModal(&papers) != QDialog::Accepted)
            return;
        // The window may have changed the custom papers, so the list is rebuilt before the paper
        // is selected by its name; positions from before the rebuild may no longer hold.
        FillPaperTypes();
        cobPageType->setCurrentIndex(cobPageType->findText(papers.txtPName->text()));
    }
    SetPaperType(cobPageType->currentIndex());
}

void TPrintOptionFrm::OrientationClick() {
    ShowOrientationPicture();
    // Selecting the same paper again swaps its sides, and also refits the counts and recentres the
    // margins, replacing values typed before.
    SetPaperType(cobPageType->currentIndex());
}

void TPrintOptionFrm::ShowOrientationPicture() {
    imgPortrait->setVisible(rbPortrait->isChecked());
    imgLandScape->setVisible(!rbPortrait->isChecked());
}

// Makes the sheet exactly one card: one column, one row, no gaps, margins, marks or cut lines, and
// a page of the card's own size.
void TPrintOptionFrm::ApplySaveAsPictureValues() {
    QScopedValueRollback<bool> quiet(loading_, true);
    spColumn->setValue(1);
    spQtyPerCol->setValue(1);
    for (QSpinBox* zero :
         {spLeft_Right, spTop_Bottom, spLeftMargin, spTopMargin, spPosL_R, spPosT_B, spBodyL_R, spBodyT_B})
        zero->setValue(0);
    RGPosType->SetItemIndex(mkNone);
    RGBodyLine->SetItemIndex(clNone);
    rbPortrait->setChecked(true);
    spPageWidth->setValue(CardWidthCm());
    spPageHeight->setValue(CardHeightCm());
    ShowOrientationPicture();
}

void TPrintOptionFrm::LoadPrintParams() {
    const TChildFrm* document = Document();
    if (!document)
        return;
    // Saved margins are shown as stored; the guard keeps the count and gap handlers from centring
    // them. SetPaperType is not called either, so the saved page size and counts are not refitted.
    QScopedValueRollback<bool> quiet(loading_, true);
    // The lines after the first that is no number leave their controls as they are.
    TPrintParams params = ShownPrintParams();
    const int read = PrintParamLines::read(document->LstPrintParams, params);
    ShowPrintParams(params);
    // The paper is taken over only when its line was among those read. A position beyond the list
    // selects nothing and is remembered: with 12 entries and a stored 14, the index is -1 and
    // PaperPosition still returns 14 for the next save.
    if (read > PrintParamLines::PaperLine) {
        cobPageType->setCurrentIndex(params.paper < cobPageType->count() ? params.paper : -1);
        storedPaper_ = params.paper;
    }
    ShowOrientationPicture();
}

void TPrintOptionFrm::SavePrintParams() {
    if (TChildFrm* document = Document())
        document->LstPrintParams = PrintParamLines::write(ShownPrintParams());
}

// Also the starting point of LoadPrintParams, which lets the document's lines overwrite these
// values. The centre check box and the filling order are not among them.
TPrintParams TPrintOptionFrm::ShownPrintParams() const {
    TPrintParams p;
    p.columns = spColumn->value();
    p.rows = spQtyPerCol->value();
    p.gapX = spLeft_Right->value();
    p.gapY = spTop_Bottom->value();
    p.leftMargin = spLeftMargin->value();
    p.topMargin = spTopMargin->value();
    p.markType = RGPosType->ItemIndex();
    // Both flags derive from the portrait button, so exactly one of them is 1.
    p.portrait = rbPortrait->isChecked() ? 1 : 0;
    p.landscape = rbPortrait->isChecked() ? 0 : 1;
    p.paper = PaperPosition();
    p.pageHeight = spPageHeight->value();
    p.pageWidth = spPageWidth->value();
    p.cutLineType = RGBodyLine->ItemIndex();
    p.markX = spPosL_R->value();
    p.markY = spPosT_B->value();
    p.cutX = spBodyL_R->value();
    p.cutY = spBodyT_B->value();
    p.printerDefaults = ckPrintDefaultParam->isChecked() ? 1 : 0;
    return p;
}

// Every control but the paper list, whose position only a card sets.
void TPrintOptionFrm::ShowPrintParams(const TPrintParams& p) {
    spColumn->setValue(p.columns);
    spQtyPerCol->setValue(p.rows);
    spLeft_Right->setValue(p.gapX);
    spTop_Bottom->setValue(p.gapY);
    spLeftMargin->setValue(p.leftMargin);
    spTopMargin->setValue(p.topMargin);
    RGPosType->SetItemIndex(p.markType);
    rbPortrait->setChecked(p.portrait == 1);
    rbLandscape->setChecked(p.landscape == 1);
    spPageHeight->setValue(p.pageHeight);
    spPageWidth->setValue(p.pageWidth);
    RGBodyLine->SetItemIndex(p.cutLineType);
    spPosL_R->setValue(p.markX);
    spPosT_B->setValue(p.markY);
    spBodyL_R->setValue(p.cutX);
    spBodyT_B->setValue(p.cutY);
    ckPrintDefaultParam->setChecked(p.printerDefaults == 1);
}

int TPrintOptionFrm::PaperPosition() const {
    // A paper beyond the list (fewer custom papers here) keeps its stored position.
    return cobPageType->currentIndex() >= 0 ? cobPageType->currentIndex() : storedPaper_;
}

void TPrintOptionFrm::LoadTrayPreset() {
    // Two trays have a check box that picks the odd preset: RadioButton2 with CheckBox2 ticked
    // reads section TJParam3. With none of the three tested buttons checked, preset 4 stays.
    int preset = 4;
    if (RadioButton1->isChecked())
        preset = CheckBox1->isChecked() ? 1 : 0;
    else if (RadioButton2->isChecked())
        preset = CheckBox2->isChecked() ? 3 : 2;
    else if (RadioButton4->isChecked())
        preset = 5;
    const TIniFile presets(ProgramFolder::file("TJParams.ini"));
    const QString section = QStringLiteral("TJParam%1").arg(preset);
    // A section without this key counts as portrait.
    if (presets.ReadBool(section, "rbPortrait", true)) {
        rbPortrait->setChecked(true);
        OrientationClick();
    } else if (presets.ReadBool(section, "rbLandscape", false)) {
        rbLandscape->setChecked(true);
        OrientationClick();
    }
    cobPageType->setCurrentIndex(
        PaperSizes::TrayPaperPosition(presets.ReadInteger(section, "cobPageType", 1), cobPageType->count()));
    // Runs before the values below because it fits counts and centres margins of its own, which
    // the preset then replaces.
    cobPageTypeChange();
    spColumn->setValue(presets.ReadInteger(section, "spColumn", 1));
    spQtyPerCol->setValue(presets.ReadInteger(section, "spQtyPerCol", 1));
    spLeft_Right->setValue(presets.ReadInteger(section, "spLeft_Right", 0));
    spTop_Bottom->setValue(presets.ReadInteger(section, "spTop_Bottom", 0));
    // The margins have to come after the counts and gaps: loading_ is not set here, so each change
    // above recentres them and would overwrite the preset's margins.
    spLeftMargin->setValue(presets.ReadInteger(section, "spLeftMargin", 0));
    spTopMargin->setValue(presets.ReadInteger(section, "spTopMargin", 0));
    RGPosType->SetItemIndex(presets.ReadInteger(section, "RGPosType", mkNone));
    RGBodyLine->SetItemIndex(presets.ReadInteger(section, "RGBodyLine", clNone));
}

TSheetSettings TPrintOptionFrm::SheetSettings() const {
    TSheetSettings s;
    s.columns = spColumn->value();
    s.rows = spQtyPerCol->value();
    s.gapX = spLeft_Right->value();
    s.gapY = spTop_Bottom->value();
    s.leftMargin = spLeftMargin->value();
    s.topMargin = spTopMargin->value();
    s.pageWidth = spPageWidth->value();
    s.pageHeight = spPageHeight->value();
    // The index is held within the enumeration before the cast, so a group with no item chosen, at
    // -1, gives the value 0.
    s.marks = TMarkType(std::clamp(RGPosType->ItemIndex(), 0, int(mkNone)));
    s.markX = spPosL_R->value();
    s.markY = spPosT_B->value();
    s.cutLines = TCutLineType(std::clamp(RGBodyLine->ItemIndex(), 0, int(clCorners)));
    s.cutX = spBodyL_R->value();
    s.cutY = spBodyT_B->value();
    s.centreMode = ckCenterDot->isChecked();
    // Left to right is the fallback when none of the four tested buttons is checked.
    s.order = RBT_To_B->isChecked()    ? foTopToBottom
              : RBL_R_R_L->isChecked() ? foRowsAlternating
              : RBT_B_B_T->isChecked() ? foColumnsAlternating
              : RBTest->isChecked()    ? foExamSeating
                                       : foLeftToRight;
    return s;
}

TSheetSettings TPrintOptionFrm::FreeLayoutSettings() const {
    TSheetSettings settings = SheetSettings();
    // Clearing the flag converts nothing: the gap and margin numbers stay as they are and are read
    // between edges from here on.
    settings.centreMode = false;
    return settings;
}

TPrintSide TPrintOptionFrm::PrintSide() const {
    if (RBDoubleSide->isChecked())
        return psBothSides;
    // With neither both sides nor the front checked, the back is printed.
    return RBFront->isChecked() ? psFront : psBack;
}
