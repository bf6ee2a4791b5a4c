/*
 * Checks the splash window and the transition control inside it. A splash picks its picture from
 * the program folder while it is constructed, so the temporary folder and its files must exist
 * first. The built-in picture, the centring and the single transition frames come from static
 * functions, which are tested without a window.
 */
#include "designer/SplashFrm.h"
#include "TestSupport.h"
#include "platform/Multilanguage.h"
#include "platform/PicShow.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(SplashFrm, IsABorderless400x264WindowWithARandomTransitionStyle) {
    TempProgramFolder folder;
    // The style is drawn at random, so a single window would prove little about its range.
    for (int i = 0; i < 20; ++i) {
        TSplashFrm splash;
        EXPECT_EQ(splash.size(), QSize(400, 264));
        EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_GE(splash.PicShow1->Style(), 1);
        EXPECT_LE(splash.PicShow1->Style(), 127);
        EXPECT_EQ(splash.PicShow1->BgPicture().size(), QSize(400, 264));
    }
}

TEST(SplashFrm, ShowsMyCardJpgWhenItCanBeRead) {
    TempProgramFolder folder;
    {
        TSplashFrm splash;
        EXPECT_EQ(splash.PicShow1->Picture(), TSplashFrm::BuiltInPicture());
    }
    // A file that exists but cannot be decoded also falls back to the built-in picture.
    folder.write("myCard.jpg", "not a picture");
    {
        TSplashFrm splash;
        EXPECT_EQ(splash.PicShow1->Picture(), TSplashFrm::BuiltInPicture());
    }
    QImage red(400, 264, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.file("myCard.jpg"), "JPG"));
    TSplashFrm splash;
    const QColor centre = splash.PicShow1->Picture().pixelColor(200, 132);
    EXPECT_GT(centre.red(), 240);
    EXPECT_LT(centre.green(), 20);
}

// The built-in picture's subtitle is written in the interface language: its white ink ends
// where the text of the language does.
TEST(SplashFrm, BuiltInSubtitleIsInTheInterfaceLanguage) {
    // Finds the last column with a bright pixel in rows 100 to 131, or -1. Only red is tested,
    // which is enough for white ink as long as the background stays at 200 or below there.
    const auto inkRight = [] {
        const QImage picture = TSplashFrm::BuiltInPicture();
        int right = -1;
        for (int y = 100; y < 132; ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).red() > 200)
                    right = std::max(right, x);
        return right;
    };
    const auto textRight = [] {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(20);
        return 30 + QFontMetrics(font).horizontalAdvance(GetLangStr("SplashSubtitle", {}));
    };
    TempProgramFolder folder;
    // Nine full-width characters of 20 pixels starting at x = 30 end at 210; the margin of 4
    // allows for blank space inside the last glyph.
    EXPECT_NEAR(inkRight(), 30 + 9 * 20, 4); // 证卡制作及排版系统
    const ShippedEnglish english(folder);
    ASSERT_FALSE(GetLangStr("SplashSubtitle", {}).isEmpty());
    EXPECT_NEAR(inkRight(), textRight(), 4);
}

TEST(SplashFrm, IsCentredOnTheWholeDesktop) {
    // The corner is half the difference in size: (1920 - 400) / 2 = 760 and (1080 - 264) / 2 =
    // 408. A desktop smaller than the window gives a negative corner.
    struct Case {
        QSize desktop;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{1920, 1080}, {760, 408}},
        {{3840, 1080}, {1720, 408}}, // two monitors side by side
        {{1921, 1081}, {760, 408}},
        {{300, 200}, {-50, -32}}, // division truncates toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSplashFrm::CentredOn(c.desktop, QSize(400, 264)), c.topLeft);
}

TEST(PicShow, EveryStyleStartsAtTheBackgroundAndEndsAtThePicture) {
    // A size of 41 by 27 does not divide evenly, so strips or blocks with rounded edges must still
    // cover the last pixel at 100.
    QImage from(41, 27, QImage::Format_ARGB32);
    from.fill(Qt::blue);
    QImage to(41, 27, QImage::Format_ARGB32);
    to.fill(Qt::yellow);
    for (int style = 1; style <= TPicShow::StyleCount; ++style) {
        EXPECT_EQ(TPicShow::frame(style, from, to, 0), from) << style;
        EXPECT_EQ(TPicShow::frame(style, from, to, 100), to) << style;
        const QImage half = TPicShow::frame(style, from, to, 50);
        EXPECT_TRUE(half != from && half != to) << style;
    }
}
