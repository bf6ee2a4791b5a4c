/*
 * Checks how an amount becomes Chinese text and how the element takes its size from that text.
 * Text and size are brought up to date by Paint, so a changed amount or mode shows after the next
 * painting. The fixture fixes the language for each test, since the expected strings depend on it.
 */
#include "elements/VemtuMoney.h"
#include "platform/LangId.h"

#include <gtest/gtest.h>

namespace {

class VemtuMoney : public ::testing::Test {
protected:
    void SetUp() override { LangId::setOverride(0x0804); }
    // The override is global state; resetting it keeps later tests independent of this fixture.
    void TearDown() override { LangId::setOverride(0); }
};

} // namespace

TEST_F(VemtuMoney, StoresItsPropertiesWithoutTheReadOnlyText) {
    TVemtuMoney money(nullptr);
    const PropertyTable& table = money.Properties();
    EXPECT_EQ(table.names().mid(10),
              QStringList({"Font", "MoneyNum", "IsMoney", "MoneyStr", "Align", "Anchors", "DragCursor",
                           "DragKind", "DragMode", "Constraints", "ParentShowHint", "ShowHint", "Visible"}));
    EXPECT_FALSE(table.find("MoneyStr")->isWritable());
    EXPECT_TRUE(table.find("IsMoney")->holdsDefault(money));
    EXPECT_EQ(table.find("Font")->getObject(money), money.Font());
}

TEST_F(VemtuMoney, FirstPaintWritesTheTextAndSizesTheElement) {
    TVemtuMoney money(nullptr);
    EXPECT_EQ(money.MoneyStr(), QStringLiteral("零元整"));
    EXPECT_EQ(money.Width(), 0);

    money.Paint();
    // The first painting replaces the constructed text, and the leading zero character disappears.
    EXPECT_EQ(money.MoneyStr(), QStringLiteral("元整"));
    TCanvas measure;
    measure.Font().Assign(*money.Font());
    EXPECT_EQ(money.Width(), measure.TextWidth(QStringLiteral("元整")));
    EXPECT_EQ(money.Height(), measure.TextHeight(QStringLiteral("元整")));

    money.SetMoneyNum(1234.5);
    money.SetIsMoney(false);
    money.Paint();
    // With IsMoney off the digits are written one by one, without place units or currency.
    EXPECT_EQ(money.MoneyStr(), QStringLiteral("壹贰叁肆点伍"));
    EXPECT_EQ(money.Width(), measure.TextWidth(QStringLiteral("壹贰叁肆点伍")));
}
