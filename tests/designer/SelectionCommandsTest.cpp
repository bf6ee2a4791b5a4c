/*
 * Runs designer commands by name through SelectionCommands::Run and checks what they do to
 * elements on a two-sided card. A test fills a Card, selects elements through the designer and
 * passes Run a context with the designer, both sides and the current side. Run's result tells
 * whether the command applied; its effect is then read back from the elements, the stages or the
 * new selection. Font and colour commands also need their dialog in the context and an answer
 * prepared before Run.
 */
#include "designer/SelectionCommands.h"
#include "TestSupport.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMutiLabel.h"
#include "platform/CommonDialogs.h"
#include "platform/DCLiteDesigner.h"
#include "platform/DsnStage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The owner comes first because the stage initialisers take its address, and since members are
// destroyed in reverse order it also outlives the designer.
struct Card {
    QWidget owner;
    TDsnStage* front = new TDsnStage(&owner);
    TDsnStage* back = new TDsnStage(&owner);
    TDCLiteDesigner designer;

    Card() {
        for (TDsnStage* stage : {front, back}) {
            stage->SetParent(&owner);
            stage->SetBounds(0, 0, 100, 60);
        }
        designer.SetLimitControl(front);
    }
    template <class T> T* add(const QString& name, const QRect& r, TDsnStage* stage = nullptr) {
        auto* e = new T(&owner);
        e->SetName(name);
        e->SetParent(stage ? stage : front);
        e->SetBounds(r.x(), r.y(), r.width(), r.height());
        return e;
    }
    // Leaves both dialog pointers alone, so a test of fonts or colours must fill them in itself.
    // Side 1 is the front and 2 the back.
    SelectionContext context(int side = 1) {
        SelectionContext c;
        c.owner = &owner;
        c.designer = &designer;
        c.front = front;
        c.back = back;
        c.currentSide = side;
        return c;
    }
};

} // namespace

TEST(SelectionCommands, CopiesContinueFromTheCopiedNameAndBecomeTheSelection) {
    Card card;
    auto* third = card.add<TVemtuGDILB>("xLabel3", {10, 10, 20, 10});
    card.add<TVemtuGDILB>("xLabel4", {40, 10, 20, 10});
    auto* odd = card.add<TVemtuLine>("xLine007", {0, 30, 20, 10});
    card.designer.SelectComponents({third, odd});
    ASSERT_TRUE(SelectionCommands::Run("AcCopy", card.context()));
    const QList<QWidget*> copies = card.designer.Selection();
    ASSERT_EQ(copies.size(), 2);
    // The number after xLabel3 is 4, which is taken, so the copy gets 5.
    EXPECT_EQ(copies[0]->objectName(), "xLabel5");
    // Copies are shifted by 3 pixels each way, 10 + 3 = 13, and keep their size.
    EXPECT_EQ(copies[0]->geometry(), QRect(13, 13, 20, 10));
    // The digits 007 count as the number 7, so the next name is 8 with no zero padding.
    EXPECT_EQ(copies[1]->objectName(), "xLine8");
    EXPECT_EQ(qobject_cast<TVemtuGDILB*>(copies[0])->Caption(), third->Caption());
}

TEST(SelectionCommands, AlignAgainstTheFrontCardSize) {
    // A command changes only the coordinates it concerns: right alignment gives x = 100 - 31 = 69,
    // bottom alignment y = 60 - 20 = 40. Horizontal centring leaves a half, (100 - 31) / 2 = 34.5,
    // and lands on 35.
    struct Case {
        QString command;
        QRect expected;
    };
    // A 31 x 20 element at (7, 9) on the back; the front card is 100 x 60.
    const Case cases[] = {
        {"acLeftByCard", {0, 9, 31, 20}},      {"acCenterByCard", {35, 9, 31, 20}},
        {"acRightByCard", {69, 9, 31, 20}},    {"acTopbyCard", {7, 0, 31, 20}},
        {"acVCenterByCard", {7, 20, 31, 20}},  {"acBottomByCard", {7, 40, 31, 20}},
        {"acFWidth", {0, 9, 100, 20}},         {"acFHeight", {7, 0, 31, 60}},
        {"acSameSizeAsCard", {0, 0, 100, 60}},
    };
    for (const Case& c : cases) {
        Card card;
        // The back is narrowed to 50 to tell the two sides apart: measured against it, right
        // alignment would give 50 - 31 = 19 instead of 69.
        card.back->SetWidth(50);
        card.designer.SetLimitControl(card.back);
        auto* e = card.add<TVemtuLine>("xLine1", {7, 9, 31, 20}, card.back);
        card.designer.Select(e);
        ASSERT_TRUE(SelectionCommands::Run(c.command, card.context(2)));
        EXPECT_EQ(e->BoundsRect(), c.expected) << c.command.toStdString();
    }
}

TEST(SelectionCommands, StackingNeedsExactlyOneElementAndCopyAllSkipsThePageBackground) {
    Card card;
    auto* a = card.add<TVemtuLine>("xLine1", {0, 0, 10, 10});
    auto* b = card.add<TVemtuLine>("xLine2", {0, 0, 10, 10});
    card.designer.SelectComponents({a, b});
    EXPECT_FALSE(SelectionCommands::Run("AcFront", card.context()));
    EXPECT_EQ(card.front->Elements(), QList<TGraphicControl*>({a, b}));
    card.designer.Select(a);
    EXPECT_TRUE(SelectionCommands::Run("AcFront", card.context()));
    // Elements() runs from bottom to top, so the element brought to the front moves to the end.
    EXPECT_EQ(card.front->Elements(), QList<TGraphicControl*>({b, a}));

    EXPECT_FALSE(SelectionCommands::Run("acCopyAllFromSide", card.context(3)));
    // With the back as current side the copies come from the front, which keeps its own two
    // elements. Side 3 is neither of the two and is refused.
    EXPECT_TRUE(SelectionCommands::Run("acCopyAllFromSide", card.context(2)));
    ASSERT_EQ(card.back->Elements().size(), 2);
    EXPECT_EQ(card.back->Elements()[0]->Name(), "xLine3");
    EXPECT_EQ(card.front->Elements().size(), 2);
}

// Font and Colour: which font each kind takes them into, or nullptr for a kind they leave alone.
TEST(SelectionCommands, FontAndColourReachEveryTextKind) {
    using Make = std::function<TGraphicControl*(Card&)>;
    using FontOf = std::function<TFont*(TGraphicControl*)>;
    const FontOf own = [](TGraphicControl* e) { return e->Font(); };
    struct Case {
        const char* kind;
        Make make;
        FontOf font;
    };
    const QRect r(10, 10, 40, 20);
    const Case cases[] = {
        {"effect label", [&](Card& c) { return c.add<TVemtuGDILabel>("xA1", r); }, own},
        {"text box", [&](Card& c) { return c.add<TVemtuGDILB>("xB1", r); }, own},
        {"rotated-font label", [&](Card& c) { return c.add<TQZFLabel>("xC1", r); }, own},
        {"multi-line label", [&](Card& c) { return c.add<TVemtuMutiLabel>("xD1", r); }, own},
        {"arc text", [&](Card& c) { return c.add<TVemtuArcLabels>("xE1", r); }, own},
        {"GDI+ shape", [&](Card& c) { return c.add<TVemtuGDIShape>("xF1", r); }, own},
        {"GDI+ barcode", [&](Card& c) { return c.add<TVemtuGDIBarCode>("xG1", r); }, own},
        {"classic barcode", [&](Card& c) { return c.add<TVemtuBarCode>("xH1", r); },
         [](TGraphicControl* e) { return static_cast<TVemtuBarCode*>(e)->Font(); }},
        {"picture", [&](Card& c) { return c.add<TVemtuGDIImage>("xI1", r); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Card card;
        TGraphicControl* e = c.make(card);
        card.designer.Select(e);
        const QString nameBefore = e->Font()->Name();
        TFontDialog fonts(nullptr);
        TColorDialog colours(nullptr);
        SelectionContext context = card.context();
        context.fontDialog = &fonts;
        context.colorDialog = &colours;
        QFont chosen("Noto Serif CJK SC");
        chosen.setPointSize(23);
        {
            // The choice must be a named object: a temporary would be gone before Run opens the
            // dialogs.
            const FontAndColourChoice choice(chosen, QColor(0, 0, 255));
            ASSERT_TRUE(SelectionCommands::Run("acFont", context));
            ASSERT_TRUE(SelectionCommands::Run("acColor", context));
        }
        // A nullptr entry becomes an empty std::function, which tests as false. Run has still
        // returned true for the picture, but its font keeps its name and does not turn blue.
        if (!c.font) {
            EXPECT_EQ(e->Font()->Name(), nameBefore);
            EXPECT_NE(e->Font()->Color(), TColor(0xFF0000));
            continue;
        }
        EXPECT_EQ(c.font(e)->Name(), "Noto Serif CJK SC");
        EXPECT_EQ(c.font(e)->Size(), 23);
        // TColor holds blue in the high byte, so QColor(0, 0, 255) reads back as 0xFF0000.
        EXPECT_EQ(c.font(e)->Color(), TColor(0xFF0000));
    }
}

TEST(SelectionCommands, ColourGoesToTheLinesPenAndNotTheClassicBarcodesBars) {
    Card card;
    auto* line = card.add<TVemtuLine>("xLine1", {10, 10, 20, 10});
    auto* barcode = card.add<TVemtuBarCode>("xBarCode1", {10, 30, 20, 10});
    card.designer.SelectComponents({line, barcode});
    TColorDialog colours(nullptr);
    SelectionContext context = card.context();
    context.colorDialog = &colours;
    // The single answer serves the whole selection: the line's pen takes the blue, while the
    // barcode's bars stay black.
    ScriptedDialogs dialogs({{Dialogs::IDOK, true, {}, QColor(0, 0, 255)}});
    ASSERT_TRUE(SelectionCommands::Run("acColor", context));
    EXPECT_EQ(line->Pen()->Color(), TColor(0xFF0000));
    EXPECT_EQ(barcode->BarColor(), Colors::clBlack);
}
