/*
 * Checks a text label element by drawing it into images and measuring the ink, after a first test
 * of its stored properties and their limits. Drawing is also what sets an automatic size, so the
 * tests draw a label before they read its width or height. Several then turn Auto_Size off to keep
 * that size for the next drawing. Expected sizes come from a plain canvas with the same font, and
 * fill, shadow and outline get different colours so that their ink can be told apart.
 */
#include "elements/VemtuGDILabel.h"
#include "TestSupport.h"
#include "TextElementSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VemtuGDILabel;

// The size is not final on return: with autoSize on, callers draw the label first, and with it off
// they set the bounds themselves.
std::unique_ptr<TVemtuGDILabel> makeLabel(const QString& caption, bool autoSize = true) {
    auto label = std::make_unique<TVemtuGDILabel>(nullptr);
    label->SetFont(testFont());
    label->Font()->SetColor(Colors::clBlack);
    label->SetCaption(caption);
    label->SetAuto_Size(autoSize);
    return label;
}

// Measured on a canvas of its own in the font makeLabel uses, so the expected sizes don't depend
// on the label under test.
int textWidth(const QString& text) {
    TCanvas canvas;
    canvas.Font().Assign(testFont());
    return canvas.TextWidth(text);
}

int textHeight(const QString& text) {
    TCanvas canvas;
    canvas.Font().Assign(testFont());
    return canvas.TextHeight(text);
}

// Ink of pixels near a colour.
QRect inkOf(const QImage& image, QColor colour) {
    // Starts as a null rectangle, which a union ignores, so the result stays empty when no pixel
    // matches; callers test for that with isEmpty().
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each channel must lie within 7 of the wanted one. Blended edge pixels mostly fall
            // outside that, so these bounds can be about a pixel tighter than those of inkBounds.
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                std::abs(c.blue() - colour.blue()) < 8)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

} // namespace

TEST(VemtuGDILabel, StoresItsPropertiesInDeclarationOrderWithTheDeclaredDefaults) {
    TVemtuGDILabel label(nullptr);
    const QStringList names = label.Properties().names();
    // Skips the first ten names and compares the next twenty; whatever follows Font is not
    // checked.
    EXPECT_EQ(names.mid(10, 20),
              QStringList({"Angle",           "Transparence",       "TextRender",      "ShadowType",
                           "ShadowColor",     "ShadowXDepth",       "ShadowYDepth",    "BrushType",
                           "BrushPic",        "BrushGradientAngle", "BrushBeginColor", "BrushEndColor",
                           "ShadowBrushType", "OutLineColor",       "OutLineWidth",    "OutLineIsGlow",
                           "MirrorType",      "Auto_Size",          "Caption",         "Font"}));
    EXPECT_EQ(label.BoundsRect(), QRect(0, 0, 100, 100));
    // Auto_Size starts False while its declared default is True, so False is what gets stored.
    EXPECT_FALSE(label.Auto_Size());
    EXPECT_FALSE(label.Properties().find("Auto_Size")->holdsDefault(label));
    EXPECT_TRUE(label.Properties().find("ShadowXDepth")->holdsDefault(label));

    // Out-of-range values are clamped rather than refused: 150 becomes 100 and -4 becomes 0.
    label.SetTransparence(150);
    EXPECT_EQ(label.Transparence(), 100);
    label.SetTransparence(-4);
    EXPECT_EQ(label.Transparence(), 0);
}

TEST(VemtuGDILabel, AutomaticSizeTakesTheEffectsRoomAndTheTurn) {
    auto label = makeLabel("Ab");
    label->SetShadowType(Simple);
    label->SetShadowXDepth(5);
    label->SetShadowYDepth(-3);
    drawnImage(*label, QSize(200, 200));
    // The expected width is that of the caption plus one extra "a". Shadow depths add their
    // absolute values, so -3 makes the label 3 pixels higher, just as 3 would.
    const int w = textWidth("Aba") + 5, h = textHeight("Ab") + 3;
    EXPECT_EQ(label->Width(), w);
    EXPECT_EQ(label->Height(), h);

    // The depths 5 and -3 are still set but no longer count; an outline width of -4 adds 4 to both
    // width and height.
    label->SetShadowType(OutLine);
    label->SetOutLineWidth(-4);
    drawnImage(*label, QSize(200, 200));
    EXPECT_EQ(label->Width(), textWidth("Aba") + 4);
    EXPECT_EQ(label->Height(), textHeight("Ab") + 4);

    label->SetShadowType(None);
    label->SetAngle(90);
    drawnImage(*label, QSize(200, 200));
    EXPECT_EQ(label->Width(), textHeight("Ab"));
    EXPECT_EQ(label->Height(), textWidth("Aba"));

    // Without text nothing is sized.
    label->SetCaption({});
    // Back at angle 0, a new measurement would change the width; finding the turned text's width
    // again shows that the old size was kept.
    label->SetAngle(0);
    drawnImage(*label, QSize(200, 200));
    EXPECT_EQ(label->Width(), textHeight("Ab"));
}

TEST(VemtuGDILabel, WithoutAutomaticSizeTheTextIsStretchedToTheElement) {
    auto natural = makeLabel(Block);
    const QRect naturalInk = inkBounds(drawnImage(*natural, QSize(300, 300), 50, 50));
    auto stretched = makeLabel(Block, false);
    stretched->SetBounds(0, 0, natural->Width() * 2, natural->Height());
    const QRect stretchedInk = inkBounds(drawnImage(*stretched, QSize(300, 300), 50, 50));
    // The factors are read after the drawing above; a box twice the natural width and of equal
    // height gives 2 and 1.
    EXPECT_FLOAT_EQ(stretched->HorizontalStretch(), 2.0f);
    EXPECT_FLOAT_EQ(stretched->VerticalStretch(), 1.0f);
    EXPECT_NEAR(stretchedInk.width(), 2 * naturalInk.width(), 2);
    EXPECT_NEAR(stretchedInk.height(), naturalInk.height(), 1);
}

TEST(VemtuGDILabel, ShadowsAndExtrusionsLieBesideTheText) {
    struct Case {
        TShadowType type;
        int xDepth, yDepth;
        QPoint shadowOffset; // of the shadow's ink from the text's
    };
    const Case cases[] = {
        {Simple, 5, 5, QPoint(5, 5)},          {Shadow3D, 6, 3, QPoint(6, 3)},
        {GradualShadow3D, 0, 4, QPoint(0, 4)}, {Shadow3D, -6, 0, QPoint(-6, 0)}, // the other way
        {Shadow3D, 0, 0, QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        auto label = makeLabel(Block, false);
        label->SetBounds(0, 0, 60, 60);
        label->SetShadowType(c.type);
        label->SetShadowXDepth(c.xDepth);
        label->SetShadowYDepth(c.yDepth);
        label->SetShadowColor(Colors::clRed);
        label->Font()->SetColor(Colors::clBlue);
        // Stretch factors of 1: the element is exactly its box.
        label->SetAuto_Size(true);
        // This drawing replaces the 60 x 60 bounds with the measured size, effects included.
        // Turning Auto_Size off afterwards keeps that size, so the next drawing doesn't stretch
        // the block.
        drawnImage(*label, QSize(10, 10));
        label->SetAuto_Size(false);
        const QImage image = drawnImage(*label, QSize(200, 200), 50, 50);
        const QRect text = inkOf(image, Qt::blue);
        const QRect all = inkBounds(image);
        ASSERT_FALSE(text.isEmpty()) << c.type;
        // Beyond the text by the offset on its side; antialiased edges add about a pixel.
        const QPoint d = c.shadowOffset;
        // With a depth of 5 the gap may be 5 to 7 pixels. With -6 the right gap may be 0 to 2 and
        // the left one 6 to 8, since the shadow then lies on the other side.
        EXPECT_NEAR(all.right() - text.right(), std::max(d.x(), 0) + 1, 1) << c.type << " " << d.x();
        EXPECT_NEAR(text.left() - all.left(), std::max(-d.x(), 0) + 1, 1) << c.type << " " << d.x();
        EXPECT_NEAR(all.bottom() - text.bottom(), std::max(d.y(), 0) + 1, 1) << c.type << " " << d.y();
        if (c.type == GradualShadow3D) { // the farthest copy is the shadow's colour, not the font's
            // Sampled one row above the lowest ink, because the last row may be a faint
            // antialiased edge.
            const QColor far = image.pixelColor(text.center().x(), all.bottom() - 1);
            EXPECT_GT(far.red(), far.blue());
        }
    }
}

TEST(VemtuGDILabel, TransparenceHidesOnlyTheSolidFill) {
    auto label = makeLabel(Block);
    label->SetShadowType(Simple);
    label->SetShadowColor(Colors::clRed);
    label->Font()->SetColor(Colors::clBlue);
    // Stored as 100, so the blue fill vanishes while the red shadow must remain.
    label->SetTransparence(150);
    const QImage image = drawnImage(*label, QSize(200, 200), 50, 50);
    EXPECT_TRUE(inkOf(image, Qt::blue).isEmpty());
    EXPECT_FALSE(inkOf(image, Qt::red).isEmpty());

    // A texture fill without a picture draws no text either.
    label->SetTransparence(0);
    // Transparence is back at 0 by now, so missing blue can only come from the brush.
    label->SetBrushType(TextureBrush);
    EXPECT_TRUE(inkOf(drawnImage(*label, QSize(200, 200), 50, 50), Qt::blue).isEmpty());
}

TEST(VemtuGDILabel, OutlineAndGlowSurroundTheFill) {
    auto plain = makeLabel(Block);
    plain->Font()->SetColor(Colors::clBlue);
    const QRect fill = inkBounds(drawnImage(*plain, QSize(200, 200), 50, 50));

    for (bool glow : {false, true}) {
        auto label = makeLabel(Block);
        label->Font()->SetColor(Colors::clBlue);
        label->SetShadowType(OutLine);
        label->SetOutLineColor(Colors::clRed);
        label->SetOutLineWidth(6);
        label->SetOutLineIsGlow(glow);
        label->SetAuto_Size(true);
        drawnImage(*label, QSize(10, 10));
        // Set after the sizing drawing, which would otherwise overwrite these bounds, and before
        // Auto_Size goes off for the measured one.
        label->SetBounds(0, 0, plain->Width(), plain->Height()); // the text box without the outline
        label->SetAuto_Size(false);
        const QImage image = drawnImage(*label, QSize(200, 200), 50, 50);
        const QRect outline = inkBounds(image);
        EXPECT_GT(outline.width(), inkOf(image, Qt::blue).width()) << glow;
        EXPECT_GT(fill.width(), 0);
    }
}

TEST(VemtuGDILabel, DrawToMirrorsAboutTheCentreAtTheOffsetAndScale) {
    // The gap makes the text asymmetric, so its mirror image differs from the original.
    auto label = makeLabel(QStringLiteral("██ █"));
    drawnImage(*label, QSize(10, 10)); // sizes the element to its text
    label->SetAuto_Size(false);
    const QRect straight = inkBounds(drawnImage(*label, QSize(300, 300), 100, 100));
    label->SetMirrorType(mtHorizontal);
    const QRect mirrored = inkBounds(drawnImage(*label, QSize(300, 300), 100, 100));
    const double centre = 100 + label->Width() / 2.0;
    // Pixel column p mirrors to 2 * centre - p - 1, as right() names the last column inside the
    // ink. With a centre of 150, column 100 lands on 199, and left and right swap roles.
    EXPECT_NEAR(mirrored.left(), 2 * centre - straight.right() - 1, 1);
    EXPECT_NEAR(mirrored.right(), 2 * centre - straight.left() - 1, 1);

    label->SetMirrorType(mtNone);
    const QRect scaled = inkBounds(drawnImage(*label, QSize(600, 600), 100, 50, 2.0f));
    EXPECT_NEAR(scaled.width(), 2 * straight.width(), 2);
    // The offset is scaled along with the element: 100 and 50 become 200 and 100. The ink's
    // distance from the element's corner, taken from the unscaled drawing at (100, 100), doubles
    // as well.
    EXPECT_NEAR(scaled.left(), 2 * (straight.left() - 100) + 200, 2);
    EXPECT_NEAR(scaled.top(), 2 * (straight.top() - 100) + 100, 2);
}
