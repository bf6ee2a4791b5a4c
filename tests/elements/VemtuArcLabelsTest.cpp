/*
 * Checks where an arc text element places its characters and rings, mostly from computed geometry
 * and not from pixels. A Course gives a centre, an anchor point, a first rotation and a step, and
 * two helpers turn these into the position and clock angle of a character, which are compared with
 * angles worked out by hand. Other tests draw the element and look at the extent of its ink,
 * including cases where nothing may appear. A course can be absent, so the tests assert that it
 * exists before they dereference it.
 */
#include "elements/VemtuArcLabels.h"
#include "TestSupport.h"
#include "TextElementSupport.h"

#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VemtuArcLabels;

// The 60 in the tests is half of the 120 by 120 bounds set here. The default start of 180 is 9
// o'clock, and with horizontal balance it gives a span of 180, half a circle.
std::unique_ptr<TVemtuArcLabels> makeArc(const QString& caption, TArcType type, int startAngle = 180,
                                         TBalanceType balance = btHor) {
    auto arc = std::make_unique<TVemtuArcLabels>(nullptr);
    arc->SetFont(testFont());
    arc->SetBounds(0, 0, 120, 120);
    arc->SetCaption(caption);
    arc->SetArcType(type);
    arc->SetStartAngle(startAngle);
    arc->SetBalanceType(balance);
    return arc;
}

// Where the i-th character's anchor lies, relative to the element's centre.
QPointF characterAt(const TVemtuArcLabels::Course& course, int i) {
    QTransform turn;
    // Angles are in degrees and, with y pointing down, positive ones turn clockwise on the screen.
    // For example, a first rotation of -90 and a step of 45 leave character 2 unturned, exactly at
    // the anchor.
    turn.rotate(course.firstRotation + float(i) * course.step);
    return course.centre + turn.map(course.anchor);
}

// The direction of a point seen from the centre, in degrees counter-clockwise from 3 o'clock.
double clockAngle(QPointF p) {
    // y grows downwards, so it is negated to make angles grow counter-clockwise. The result lies
    // between -180 and 180, so 270 comes back as -90 and callers must compare modulo 360.
    return qRadiansToDegrees(std::atan2(-p.y(), p.x()));
}

} // namespace

TEST(VemtuArcLabels, SpanTableByStartAngleAndBalance) {
    struct Case {
        int start;
        int hor, vert;
    };
    // With start s, the horizontal column follows 180 + 2s up to 90, 2(s - 90) up to 180, 2s - 180
    // up to 270 and 2(s - 270) up to 360. The vertical one follows 2s up to 180 and 2(s - 180)
    // after that. Pairs such as 90 and 91 sit on both sides of a jump, here from 360 to 2. A start
    // outside 0 to 360 has span 0.
    const Case cases[] = {{0, 180, 0},     {45, 270, 90}, {90, 360, 180},  {91, 2, 182},
                          {180, 180, 360}, {181, 182, 2}, {270, 360, 180}, {271, 2, 182},
                          {360, 180, 360}, {-10, 0, 0},   {400, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TVemtuArcLabels::Span(c.start, btHor), c.hor) << c.start;
        EXPECT_EQ(TVemtuArcLabels::Span(c.start, btVert), c.vert) << c.start;
    }
}

TEST(VemtuArcLabels, CircleCharactersSpreadFromTheStartOverTheSpan) {
    struct Case {
        TArcType type;
        int start;
        TBalanceType balance;
        int length;
        QList<double> angles; // where each character lands, counter-clockwise from 3 o'clock
    };
    // The step is the span divided by the gaps between characters: five over 180 degrees stand 180
    // / 4 = 45 apart. acCycle runs clockwise, so its angles fall, and acCycleConverse runs the
    // other way. In the last row the span is 2 * 30 = 60 and the step 30, which gives 30, 0 and
    // -30, that is 330.
    const Case cases[] = {
        {acCycle, 180, btHor, 5, {180, 135, 90, 45, 0}},           // over 12 o'clock
        {acCycleConverse, 180, btHor, 5, {180, 225, 270, 315, 0}}, // under 6 o'clock
        {acCycle, 90, btHor, 3, {90, 270, 90}},                    // span 360: the last on the first
        {acCycle, 180, btVert, 2, {180, 180}},
        {acCycleConverse, 180, btVert, 3, {180, 180, 180}}, // span 0
        {acCycle, 400, btHor, 3, {40, 40, 40}},             // outside the table: all at the start
        {acCycle, 150, btHor, 1, {150}},                    // one character: step 0
        {acCycle, 30, btVert, 3, {30, 0, 330}},             // symmetric about the horizontal axis
    };
    for (const Case& c : cases) {
        auto arc = makeArc(QString(c.length, 'W'), c.type, c.start, c.balance);
        const auto course = arc->CharacterCourse();
        ASSERT_TRUE(course) << c.start;
        const double th = arc->Canvas().TextHeight("W");
        // The anchor is at the middle of the text line, half a text height inside the edge.
        const double radius = 60 - th / 2;
        for (int i = 0; i < c.length; ++i) {
            const QPointF p = characterAt(*course, i);
            EXPECT_NEAR(std::hypot(p.x(), p.y()), radius, 0.01) << c.start << " #" << i;
            // The remainder wraps the difference to between -180 and 180, so 270 and -90 count as
            // the same direction.
            EXPECT_NEAR(std::remainder(clockAngle(p) - c.angles[i], 360.0), 0, 0.01)
                << c.type << " " << c.start << " #" << i;
        }
    }
}

TEST(VemtuArcLabels, CharactersLandOnTheUpperOrLowerHalfOfTheCircle) {
    const auto inkRows = [](TVemtuArcLabels& arc) {
        const QImage image = drawnImage(arc, QSize(120, 120));
        return inkBounds(image);
    };
    // The end characters sit at 9 and 3 o'clock, on the horizontal diameter, so part of them
    // reaches past the centre. That is what the 10 pixels below allow for.
    auto upper = makeArc(Block.repeated(5), acCycle);
    const QRect top = inkRows(*upper);
    EXPECT_LT(top.top(), 5);
    EXPECT_LT(top.bottom(), 60 + 10); // nothing far below the centre
    EXPECT_LT(top.left(), 5);
    EXPECT_GT(top.right(), 114);

    auto lower = makeArc(Block.repeated(5), acCycleConverse);
    const QRect bottom = inkRows(*lower);
    EXPECT_GT(bottom.top(), 60 - 10);
    EXPECT_GT(bottom.bottom(), 114);
}

TEST(VemtuArcLabels, RingsNarrowTheTextCircle) {
    auto arc = makeArc("ABC", acCycle);
    arc->SetDisplayOutCycle(true);
    arc->SetDisplayInCycle(true);
    arc->OutCyclePen()->SetWidth(3);
    arc->SetOutSpace(2);
    arc->SetInSpace(4);
    const int th = arc->Canvas().TextHeight("ABC");
    const auto course = arc->CharacterCourse();
    ASSERT_TRUE(course);
    // From the edge inwards come the outer pen of 3, the outer space of 2 and half the text line.
    EXPECT_NEAR(std::hypot(course->anchor.x(), course->anchor.y()), 60 - 2 - 3 - th / 2.0, 0.01);
    EXPECT_EQ(arc->OuterSquare(), QRect(QPoint(0, 0), QPoint(120, 120)));
    // The inner ring lies beyond the whole text line and both spaces. If th were 20, d would be 29
    // and the square would run from 29 to 91.
    const int d = 3 + th + 2 + 4;
    EXPECT_EQ(arc->InnerSquare(), QRect(QPoint(d, d), QPoint(120 - d, 120 - d)));

    // A caption of blanks still shows the rings clockwise; counter-clockwise it draws nothing.
    arc->SetCaption("   ");
    // The picture is larger than the element because the outer square reaches coordinate 120, one
    // past the last pixel of a 120-pixel image.
    EXPECT_FALSE(inkBounds(drawnImage(*arc, QSize(130, 130))).isEmpty());
    arc->SetArcType(acCycleConverse);
    EXPECT_TRUE(inkBounds(drawnImage(*arc, QSize(130, 130))).isEmpty());
}

TEST(VemtuArcLabels, ArchesNeedRoomForTheirText) {
    auto arch = makeArc("ABCDE", acArc);
    arch->SetBounds(0, 0, 160, 60);
    const auto course = arch->CharacterCourse();
    ASSERT_TRUE(course);
    // The circle touches the top edge: its centre lies one radius below it.
    const double radius = -course->anchor.y() + 1;
    // The centre is given relative to the middle of the element, so adding half of its height of
    // 60 turns it into a distance from the top edge.
    EXPECT_NEAR(course->centre.y() + 30, radius, 0.01);
    // The first and last characters lie symmetric about the vertical centre line.
    const QPointF first = characterAt(*course, 0), last = characterAt(*course, 4);
    EXPECT_NEAR(first.x(), -last.x(), 0.01);
    EXPECT_NEAR(first.y(), last.y(), 0.01);
    EXPECT_LT(first.x(), -50);

    auto hanging = makeArc("ABCDE", acArcConverse);
    hanging->SetBounds(0, 0, 160, 100);
    const auto below = hanging->CharacterCourse();
    ASSERT_TRUE(below);
    // The third of five characters is the middle one, so it must lie on the vertical centre line.
    const QPointF middle = characterAt(*below, 2);
    EXPECT_NEAR(middle.x(), 0, 0.01);
    EXPECT_GT(middle.y(), characterAt(*below, 0).y()); // the middle hangs lowest

    arch->SetBounds(0, 0, 160, arch->Canvas().TextHeight("A")); // lower than its text
    // Too little height yields no course instead of an error, and painting then leaves the picture
    // blank.
    EXPECT_FALSE(arch->CharacterCourse());
    EXPECT_TRUE(inkBounds(drawnImage(*arch, QSize(200, 100))).isEmpty());
}

TEST(VemtuArcLabels, AnElementWithoutWidthPaintsNothing) {
    auto arc = makeArc("ABC", acCycle);
    arc->SetBounds(0, 0, 0, 120);
    QImage image(50, 130, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    arc->Canvas().setPainter(&painter);
    arc->Paint();
    // The canvas only borrows the painter, so it has to let go before the painter ends.
    arc->Canvas().setPainter(nullptr);
    painter.end();
    EXPECT_TRUE(inkBounds(image).isEmpty());
}
