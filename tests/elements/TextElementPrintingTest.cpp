/*
 * Checks how text elements take record data and where their ink lands when printed. Binding
 * replaces a caption with the field named by the element's hint, or with the designed caption if
 * there is no such field. For printing, an element is painted through ElementPrinting onto a white
 * in-memory page and the extent of its ink is compared with its scaled bounds. The page helper
 * fixes the card offset and scale, so the expected rectangles must use the same 30, 10 and 2.
 */
#include "TestSupport.h"
#include "TextElementSupport.h"
#include "elements/ElementPrinting.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuLabel.h"
#include "elements/VemtuMutiLabel.h"

#include <gtest/gtest.h>

namespace {

// A record with a single field. The name is compared without regard to case, so the hint Name
// finds it. FieldValue ignores its argument, so its answer means something only after FieldExists
// has said yes.
class NameRecord : public TBindingValues {
public:
    bool FieldExists(const QString& name) const override { return name.toUpper() == "NAME"; }
    QString FieldValue(const QString&) const override { return QStringLiteral("张三"); }
};

// The element printed on a page with its card at (30, 10) and two device dots per design pixel.
QRect printedInk(TGraphicControl& element) {
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    TCanvas device(&painter);
    ElementPrinting::Paint(element, device, {.x0 = 30, .y0 = 10, .sx = 2, .sy = 2});
    // The painter has to finish with the page before its pixels are measured.
    painter.end();
    return inkBounds(page);
}

template <class Element> std::unique_ptr<Element> makeText(const QString& caption) {
    auto element = std::make_unique<Element>(nullptr);
    element->SetFont(testFont());
    element->SetCaption(caption);
    // Set last, so that a size an element takes from its font or caption does not replace this
    // one.
    element->SetBounds(20, 30, 100, 60);
    return element;
}

} // namespace

TEST(TextElementPrinting, CaptionsTakeTheBoundValueOrKeepTheDesignedOne) {
    NameRecord record;
    TVemtuGDILabel effect(nullptr), effectDesign(nullptr);
    TVemtuArcLabels arc(nullptr), arcDesign(nullptr);
    TQZFLabel qzf(nullptr), qzfDesign(nullptr);
    // Only the first pair spells out its type. That fixes the element type of the list, to which
    // the braced pairs after it convert.
    for (auto [clone, design] : {std::pair<TGraphicControl*, TGraphicControl*>{&effect, &effectDesign},
                                 {&arc, &arcDesign},
                                 {&qzf, &qzfDesign}}) {
        design->SetCaption("designed");
        clone->SetHint("Name");
        ElementPrinting::Bind(*clone, *design, record);
        EXPECT_EQ(clone->Caption(), QStringLiteral("张三")) << clone->metaObject()->className();
        // The clone's caption is 张三 by now, so the second bind shows that the fallback comes from
        // the design and not from what the clone held before.
        clone->SetHint("Missing");
        ElementPrinting::Bind(*clone, *design, record);
        EXPECT_EQ(clone->Caption(), "designed") << clone->metaObject()->className();
    }
    // The fixed text kinds are printed but take no record data.
    TVemtuMutiLabel lines(nullptr);
    TVemtuLabel spaced(nullptr);
    EXPECT_TRUE(ElementPrinting::IsPrintable(lines));
    EXPECT_TRUE(ElementPrinting::IsPrintable(spaced));
    EXPECT_FALSE(ElementPrinting::Find(lines)->bind);
}

TEST(TextElementPrinting, EachKindLandsAtItsPlaceOnTheCardScaled) {
    // Every kind's ink lies inside its bounds, (30 + 20, 10 + 30) to (150, 100), at two dots a pixel.
    const QRect area(2 * 50, 2 * 40, 2 * 100, 2 * 60);
    // Shared pointers to the base class let different kinds stand in one list, which copies its
    // entries and so could not hold unique pointers.
    const QList<std::shared_ptr<TGraphicControl>> elements = {
        makeText<TVemtuGDILabel>(Block), makeText<TVemtuArcLabels>(Block.repeated(3)),
        makeText<TQZFLabel>(Block), makeText<TVemtuLabel>(Block)};
    for (const auto& element : elements) {
        const QRect ink = printedInk(*element);
        ASSERT_FALSE(ink.isEmpty()) << element->metaObject()->className();
        // The slack of two dots is one design pixel on each side.
        EXPECT_TRUE(area.adjusted(-2, -2, 2, 2).contains(ink))
            << element->metaObject()->className() << " " << ink.x() << "," << ink.y() << " " << ink.width()
            << "x" << ink.height();
    }
    // The caption of this kind is an object filled through SetLines, so makeText does not fit.
    // With bounds of 1 by 1 the text cannot lie inside them, and only the corner is checked: 2 *
    // (30 + 20) = 100 across and 2 * (10 + 30) = 80 down, with 12 dots for the space around a
    // glyph.
    auto lines = std::make_unique<TVemtuMutiLabel>(nullptr);
    lines->SetFont(testFont());
    lines->Caption()->SetLines({Block});
    lines->SetBounds(20, 30, 1, 1);
    const QRect ink = printedInk(*lines);
    EXPECT_NEAR(ink.left(), 100, 12);
    EXPECT_NEAR(ink.top(), 80, 12);
}

// A caption in a Latin family draws its Han characters from a CJK face with taller lines;
// every auto-sized kind measures with that face too, so they print whole inside the element.
TEST(TextElementPrinting, HanCharactersOfALatinFamilyPrintWholeInsideTheElement) {
    const QString caption = QStringLiteral("Ab骨张");
    for (const char* family : {"Arial", "Times New Roman"}) {
        TFont font;
        font.SetName(family);
        font.SetSize(24);
        // The whole ink of the Han characters at two dots a pixel.
        QImage reference(400, 200, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            // The enclosing braces end this painter before the reference is measured.
            QPainter painter(&reference);
            QFont face = font.toQFont();
            // 24 points are 32 pixels at 96 per inch and 64 dots at the page's scale of two. The
            // reference must have the printed size for the heights to be comparable.
            face.setPixelSize(2 * 32);
            painter.setFont(face);
            painter.drawText(20, 120, QStringLiteral("骨张"));
        }
        const int hanHeight = inkBounds(reference).height();
        auto box = std::make_unique<TVemtuGDILB>(nullptr);
        box->SetFont(font);
        box->SetCaption(caption);
        auto effect = std::make_unique<TVemtuGDILabel>(nullptr);
        effect->SetFont(font);
        effect->SetCaption(caption);
        auto rotated = std::make_unique<TQZFLabel>(nullptr);
        rotated->SetFont(font);
        rotated->SetCaption(caption);
        auto lines = std::make_unique<TVemtuMutiLabel>(nullptr);
        lines->SetFont(font);
        // Starts without a size, so the area checked below is the one the element gives itself.
        lines->SetBounds(0, 0, 0, 0);
        lines->Caption()->SetLines({caption});
        for (TGraphicControl* element :
             {static_cast<TGraphicControl*>(box.get()), static_cast<TGraphicControl*>(effect.get()),
              static_cast<TGraphicControl*>(rotated.get()), static_cast<TGraphicControl*>(lines.get())}) {
            const char* kind = element->metaObject()->className();
            // A kind that sizes itself as it draws has its size once printed.
            const QRect ink = printedInk(*element);
            // Left and Top are design pixels on the card, so the card offset is added before the
            // scale of two is applied.
            const QRect area(2 * (30 + element->Left()), 2 * (10 + element->Top()), 2 * element->Width(),
                             2 * element->Height());
            EXPECT_TRUE(area.adjusted(-2, -2, 2, 2).contains(ink))
                << family << " " << kind << ": ink " << ink.y() << "+" << ink.height() << " in " << area.y()
                << "+" << area.height();
            // Characters cut off at the element's edge would still pass the check above, so the
            // ink must also be as tall as the reference, less two dots for rounding. The Latin
            // letters beside them can only add height.
            EXPECT_GE(ink.height(), hanHeight - 2) << family << " " << kind;
        }
    }
}
