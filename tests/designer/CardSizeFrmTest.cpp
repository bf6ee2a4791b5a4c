/*
 * Checks the conversion between pixels, millimetres and inches, then the dialog that sets the card
 * size with it. The dialog is given both stages, and its boxes can change without touching them
 * until Apply or OK writes the size to front and back alike. Pixel sizes are compared throughout,
 * because a size must survive a change of unit even though the boxes show rounded values.
 */
#include "designer/CardSizeFrm.h"
#include "platform/DsnStage.h"
#include "platform/SizeUnits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Millimetres are multiplied by 96 / 25.4 and inches by 96: 54 mm is 204.09 pixels and becomes
// 204. Exact halves go to the even neighbour, so 22.5 gives 22 but 1.5 gives 2.
TEST(SizeUnits, ConvertsAtNinetySixPixelsPerInchRoundingHalvesToEven) {
    struct Case {
        double value;
        SizeUnits::Unit unit;
        int pixels;
    } cases[] = {
        {54, SizeUnits::Millimetres, 204},
        {85.6, SizeUnits::Millimetres, 324},
        {5.953125, SizeUnits::Millimetres, 22}, // 22.5 pixels
        {2, SizeUnits::Inches, 192},
        {0.046875, SizeUnits::Inches, 4}, // 4.5 pixels
        {0.015625, SizeUnits::Inches, 2}, // 1.5 pixels
        {336, SizeUnits::Pixels, 336},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeUnits::toPixels(c.value, c.unit), c.pixels) << c.value;
}

TEST(SizeUnits, ThreeDecimalsOfAnyUnitComeBackToTheSamePixels) {
    for (SizeUnits::Unit unit : {SizeUnits::Millimetres, SizeUnits::Inches})
        for (int pixels = 1; pixels <= 5000; ++pixels) {
            // Rounding to 0.001 shifts a value by at most 0.0005. In inches that is 0.048 pixels,
            // far below the half pixel that would change the result.
            const double shown = std::round(SizeUnits::fromPixels(pixels, unit) * 1000) / 1000;
            ASSERT_EQ(SizeUnits::toPixels(shown, unit), pixels) << unit;
        }
}

class CardSizeFrmTest : public ::testing::Test {
protected:
    CardSizeFrmTest() {
        for (TDsnStage* stage : {&front, &back}) {
            stage->SetParent(&window);
            stage->SetBounds(5, 5, 200, 100);
        }
        element->SetParent(&front);
        element->SetBounds(10, 20, 40, 30);
        element->Font()->SetSize(12);
        frm = std::make_unique<TCardSizeFrm>(&front, &back);
        frm->show();
    }

    QSize stageSize(const TDsnStage& stage) const { return {stage.Width(), stage.Height()}; }
    QSize boxPixels() const { return {frm->WidthPixels(), frm->HeightPixels()}; }

    // Members are destroyed in reverse order, so the dialog goes before the stages it was given,
    // and the stages before their window.
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TGraphicControl* element = new TGraphicControl(&window);
    std::unique_ptr<TCardSizeFrm> frm;
};

TEST_F(CardSizeFrmTest, MillimetresShowTheSizeAndGiveTheSamePixelsBack) {
    frm->cobUnit->setCurrentIndex(SizeUnits::Millimetres);
    // 200 pixels are 52.9167 mm, shown with three decimals. Changing the unit alone is no change
    // of size, so Apply stays disabled.
    EXPECT_NEAR(frm->spWidth->value(), 52.917, 1e-9);
    EXPECT_EQ(frm->spWidth->decimals(), 3);
    EXPECT_EQ(boxPixels(), QSize(200, 100));
    EXPECT_FALSE(frm->btnApply->isEnabled());

    frm->spHeight->setValue(54);
    EXPECT_EQ(boxPixels(), QSize(200, 204));
    // 204 pixels pass through 2.125 inches and come back unchanged.
    frm->cobUnit->setCurrentIndex(SizeUnits::Inches);
    frm->cobUnit->setCurrentIndex(SizeUnits::Pixels);
    EXPECT_EQ(frm->spHeight->value(), 204);
    EXPECT_EQ(boxPixels(), QSize(200, 204));

    frm->btnOK->click();
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(stageSize(front), QSize(200, 204));
    EXPECT_EQ(stageSize(back), QSize(200, 204));
    EXPECT_EQ(element->BoundsRect(), QRect(10, 20, 40, 30));
}

TEST_F(CardSizeFrmTest, ACommonSizeSwitchesToMillimetresAndReleasesTheRatio) {
    struct Case {
        int item;
        QSize pixels;
    } cases[] = {{0, {794, 1123}}, {3, {321, 204}}, {9, {204, 324}}, {12, {333, 472}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case starts in pixels with the ratio fixed, so both checks after the trigger see a
        // real change.
        frm->cobUnit->setCurrentIndex(SizeUnits::Pixels);
        frm->ckSizeable->setChecked(true);
        frm->popmenuSize->actions().at(c.item)->trigger();
        EXPECT_EQ(frm->cobUnit->currentIndex(), SizeUnits::Millimetres);
        EXPECT_FALSE(frm->ckSizeable->isChecked());
        EXPECT_EQ(boxPixels(), c.pixels);
        EXPECT_TRUE(frm->btnApply->isEnabled());
    }
    EXPECT_EQ(frm->popmenuSize->actions().size(), 13);
    EXPECT_EQ(frm->popmenuSize->actions().at(9)->text(), "CR80 5.4cmX8.56cm");
}

TEST_F(CardSizeFrmTest, AFixedRatioMovesTheOtherSideAlong) {
    // The ratio is taken from the 200 by 100 card, so the width stays twice the height whichever
    // box is edited.
    frm->ckSizeable->click();
    frm->spWidth->setValue(300);
    EXPECT_EQ(frm->spHeight->value(), 150);
    EXPECT_EQ(boxPixels(), QSize(300, 150));
    frm->spHeight->setValue(60);
    EXPECT_EQ(boxPixels(), QSize(120, 60));

    frm->ImgSwap->click();
    // Swapping releases the ratio, so the width set next leaves the height at 120.
    EXPECT_FALSE(frm->ckSizeable->isChecked());
    EXPECT_EQ(boxPixels(), QSize(60, 120));
    frm->spWidth->setValue(80);
    EXPECT_EQ(boxPixels(), QSize(80, 120));
}

TEST_F(CardSizeFrmTest, SidesBelowOneInchOrMillimetreKeepTheirSize) {
    frm->ckSizeable->click();
    frm->cobUnit->setCurrentIndex(SizeUnits::Inches);
    frm->spWidth->setValue(0.5);
    EXPECT_NEAR(frm->spHeight->value(), 0.25, 1e-9);
    EXPECT_EQ(boxPixels(), QSize(48, 24));
    // A width of zero still gives a card of one pixel each way.
    frm->spWidth->setValue(0);
    EXPECT_EQ(boxPixels(), QSize(1, 1));

    frm->ckSizeable->setChecked(false);
    frm->cobUnit->setCurrentIndex(SizeUnits::Pixels);
    frm->spWidth->setValue(3);
    frm->cobUnit->setCurrentIndex(SizeUnits::Millimetres);
    // Three pixels are 0.79375 mm, shown as 0.794, which converts back to 3.
    EXPECT_NEAR(frm->spWidth->value(), 0.794, 1e-9);
    EXPECT_EQ(boxPixels(), QSize(3, 1));
}

TEST_F(CardSizeFrmTest, ElementsAreScaledByTheSmallerRatio) {
    auto* backElement = new TGraphicControl(&window);
    backElement->SetParent(&back);
    backElement->SetBounds(2, 2, 10, 10);
    frm->ckIsSizeCards->setChecked(true);
    // The width grows by 400 / 200 = 2 and the height by 150 / 100 = 1.5. Elements on both sides
    // take 1.5 for position, size and font alike, so they keep their proportions: 10, 20, 40, 30
    // becomes 15, 30, 60, 45.
    frm->spWidth->setValue(400);
    frm->spHeight->setValue(150);
    frm->btnApply->click();

    EXPECT_EQ(stageSize(front), QSize(400, 150));
    EXPECT_EQ(stageSize(back), QSize(400, 150));
    EXPECT_EQ(QPoint(front.Left(), front.Top()), QPoint(5, 5));
    EXPECT_EQ(element->BoundsRect(), QRect(15, 30, 60, 45));
    EXPECT_EQ(element->Font()->Size(), 18);
    EXPECT_EQ(backElement->BoundsRect(), QRect(3, 3, 15, 15));
    EXPECT_FALSE(frm->btnApply->isEnabled());

    frm->btnCancel->click(); // what was applied stays
    EXPECT_EQ(frm->result(), QDialog::Rejected);
    EXPECT_EQ(stageSize(front), QSize(400, 150));
}
