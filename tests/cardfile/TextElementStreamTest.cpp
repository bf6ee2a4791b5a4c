/*
 * Pins the exact bytes that five kinds of text label are stored as, and checks that reading those
 * bytes rebuilds the label. Each test places one element on a document's stage, sets its
 * properties and passes the expected bytes to the round trip, which writes, compares, reads into a
 * second document and writes again. The test then checks a few values on the element that came
 * back. In the bytes, every name or string is led by its length, and a property is its name, one
 * byte for the kind of value, then the value.
 */
#include "StreamTestSupport.h"

#include "cardfile/ComponentStream.h"
#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuLabel.h"
#include "elements/VemtuMutiLabel.h"

#include <gtest/gtest.h>

using namespace ComponentStream;

namespace {

// GoogleTest builds a new fixture for each test, so both documents start without elements and
// nothing carries over from one test to the next.
class TextElementStreamTest : public ::testing::Test {
protected:
    // Writes the document's stage, checks the bytes, reads them into a second document
    // and checks that it writes the same bytes again; returns the element read.
    template <class T> T* roundTrip(Document& doc, const QByteArray& expected) {
        // The parameter hides the fixture member of the same name, while the destination below is
        // the member copy.
        EXPECT_EQ(writeElementList(doc.stage, doc.window), expected);
        // Reads the literal bytes and not the ones just written, so reading is still tested
        // against the right input when writing has gone wrong.
        const ElementListResult read = readElementList(expected, copy.window, copy.stage);
        // On failure the message lists what the reader skipped, one entry per line.
        EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('\n').toStdString();
        // Covers the stored properties a test does not compare one by one: a value lost or altered
        // while reading would change these bytes.
        EXPECT_EQ(writeElementList(copy.stage, copy.window), expected);
        // Gives null when the count is not exactly one or the element is of another class. The
        // expectations above do not stop the test, so callers must assert the pointer before using
        // it. The element lives in copy, which lasts until the test ends.
        return read.elements.size() == 1 ? qobject_cast<T*>(read.elements[0]) : nullptr;
    }

    // Creates an element the way the writer expects to find it: owned by the window, parented to
    // the stage and named. The caller gets a plain pointer and does not delete it.
    template <class T> T* place(Document& doc, const char* name, QRect bounds) {
        auto* element = new T(&doc.window);
        // The stage is what gets written, so an element without this parent would not be part of
        // the expected list.
        element->SetParent(&doc.stage);
        // The name follows the class name in the stream, each with its own length byte, as in 09
        // before "x3DLabel1".
        element->SetName(name);
        // QRect is built here from position and size, so its width() and height() are the numbers
        // the test passed.
        element->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return element;
    }

    // The document the test fills and writes.
    Document doc;
    // The document roundTrip reads into; each test calls roundTrip once, so it receives a single
    // element.
    Document copy;
};

} // namespace

// Covers small integers of either sign, values stored by name and a default that is left out of
// the stream.
TEST_F(TextElementStreamTest, EffectLabel) {
    // The bounds 10, 20, 100 and 40 become 0A, 14, 64 and 28 in hexadecimal, each after the byte
    // 02 that marks a one-byte signed integer.
    auto* label = place<TVemtuGDILabel>(doc, "x3DLabel1", QRect(10, 20, 100, 40));
    label->SetAngle(30);
    // An enumeration is stored as its identifier: 07, the length 08, then "Shadow3D". Renaming the
    // constant in the property table would therefore change the stored form, while its numeric
    // value does not appear.
    label->SetShadowType(VemtuGDILabel::Shadow3D);
    label->SetShadowXDepth(6);
    // A negative value tests the sign: -3 is stored in two's complement as 02 FD, and a reader
    // that took the byte as unsigned would return 253.
    label->SetShadowYDepth(-3);
    label->SetMirrorType(VemtuGDILabel::mtHorizontal);
    // A string is marked 06 and led by its length, so "Hi" gives 06 02 and two characters. It
    // comes after several properties this test leaves alone, such as BrushType and BrushEndColor,
    // which are stored with the values the label already had.
    label->SetCaption("Hi");
    // The literal is cut into pieces because a hexadecimal escape takes in every hexadecimal digit
    // after it: "\x05Angle" in one piece would draw the A into the escape. At the end, one zero
    // closes the properties, one the empty list of children, and the last the list of elements.
    auto* back = roundTrip<TVemtuGDILabel>(doc, raw("TPF0"
                                                    "\x0E"
                                                    "TVemtuGDILabel"
                                                    "\x09"
                                                    "x3DLabel1"
                                                    "\x04"
                                                    "Left"
                                                    "\x02\x0A"
                                                    "\x03"
                                                    "Top"
                                                    "\x02\x14"
                                                    "\x05"
                                                    "Width"
                                                    "\x02\x64"
                                                    "\x06"
                                                    "Height"
                                                    "\x02\x28"
                                                    "\x05"
                                                    "Angle"
                                                    "\x02\x1E"
                                                    "\x0A"
                                                    "ShadowType"
                                                    "\x07\x08"
                                                    "Shadow3D"
                                                    "\x0C"
                                                    "ShadowXDepth"
                                                    "\x02\x06"
                                                    "\x0C"
                                                    "ShadowYDepth"
                                                    "\x02\xFD"
                                                    "\x09"
                                                    "BrushType"
                                                    "\x07\x0A"
                                                    "SolidBrush"
                                                    "\x12"
                                                    "BrushGradientAngle"
                                                    "\x02\x00"
                                                    "\x0F"
                                                    "BrushBeginColor"
                                                    "\x07\x07"
                                                    "clBlack"
                                                    "\x0D"
                                                    "BrushEndColor"
                                                    "\x07\x07"
                                                    "clWhite"
                                                    "\x0F"
                                                    "ShadowBrushType"
                                                    "\x07\x0A"
                                                    "SolidBrush"
                                                    "\x0D"
                                                    "OutLineIsGlow"
                                                    "\x08"
                                                    "\x0A"
                                                    "MirrorType"
                                                    "\x07\x0C"
                                                    "mtHorizontal"
                                                    "\x09"
                                                    "Auto_Size"
                                                    "\x08"
                                                    "\x07"
                                                    "Caption"
                                                    "\x06\x02"
                                                    "Hi"
                                                    "\x00\x00"
                                                    "\x00"));
    // Ends the test here if nothing usable was read, since the next lines dereference the pointer.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ShadowYDepth(), -3);
    EXPECT_EQ(back->ShadowType(), VemtuGDILabel::Shadow3D);

    // Auto_Size True is its declared default: never stored, read back as the constructor's False
    // with the bounds the text gave.
    label->SetAuto_Size(true);
    // The fitted size depends on the font in use, so it is taken from the label and not written as
    // a fixed number.
    const QRect fitted = label->BoundsRect();
    // Proves that turning the property on really resized the label. Had it stayed at 100 by 40,
    // the comparison of bounds at the end would say nothing about the fitted size.
    EXPECT_NE(fitted.size(), QSize(100, 40));
    // A further document is needed because copy already holds the element read by the round trip.
    Document again;
    const ElementListResult read =
        readElementList(writeElementList(doc.stage, doc.window), again.window, again.stage);
    // value(0) yields null for an empty list, and the cast passes null through, so a failed read
    // ends at the assertion below and not in an invalid index.
    auto* sized = qobject_cast<TVemtuGDILabel*>(read.elements.value(0));
    ASSERT_TRUE(sized);
    EXPECT_FALSE(sized->Auto_Size());
    // Compares position as well as size. The reader has only the stored Left, Top, Width and
    // Height to go by, as the property that would fit the label is absent.
    EXPECT_EQ(sized->BoundsRect(), fitted);
}

// Covers flags, a property of a nested object and an integer too large for one byte.
TEST_F(TextElementStreamTest, ArcText) {
    auto* arc = place<TVemtuArcLabels>(doc, "ArcLabel1", QRect(0, 0, 88, 88));
    // A flag has no separate value: the kind byte itself is 09 for true or 08 for false.
    // DisplayInCycle is not touched here and is stored as 08.
    arc->SetDisplayOutCycle(true);
    arc->SetOutSpace(2);
    // A property of a nested object is stored flat under a dotted name, here "OutCyclePen.Width"
    // with the length 11 hexadecimal, which is 17 characters. The width is the one pen property
    // changed, and the one pen property in the expected bytes.
    arc->OutCyclePen()->SetWidth(3);
    arc->SetArcType(VemtuArcLabels::acCycleConverse);
    arc->SetCaption("ABC");
    // One signed byte ends at 127, so 200 takes the two-byte form: 03, then C8 00 with the low
    // byte first.
    arc->SetStartAngle(200);
    arc->SetBalanceType(VemtuArcLabels::btVert);
    // Stored as a flag of its own; the caption in the stream remains "ABC" and is not reversed
    // there.
    arc->SetReverseWord(true);
    // 45 still fits in one byte and is stored as 02 2D, unlike the start angle.
    arc->SetAngle(45);
    auto* back = roundTrip<TVemtuArcLabels>(doc, raw("TPF0"
                                                     "\x0F"
                                                     "TVemtuArcLabels"
                                                     "\x09"
                                                     "ArcLabel1"
                                                     "\x04"
                                                     "Left"
                                                     "\x02\x00"
                                                     "\x03"
                                                     "Top"
                                                     "\x02\x00"
                                                     "\x05"
                                                     "Width"
                                                     "\x02\x58"
                                                     "\x06"
                                                     "Height"
                                                     "\x02\x58"
                                                     "\x0F"
                                                     "DisplayOutCycle"
                                                     "\x09"
                                                     "\x0E"
                                                     "DisplayInCycle"
                                                     "\x08"
                                                     "\x08"
                                                     "OutSpace"
                                                     "\x02\x02"
                                                     "\x07"
                                                     "InSpace"
                                                     "\x02\x00"
                                                     "\x11"
                                                     "OutCyclePen.Width"
                                                     "\x02\x03"
                                                     "\x07"
                                                     "ArcType"
                                                     "\x07\x0F"
                                                     "acCycleConverse"
                                                     "\x07"
                                                     "Caption"
                                                     "\x06\x03"
                                                     "ABC"
                                                     "\x0A"
                                                     "StartAngle"
                                                     "\x03\xC8\x00"
                                                     "\x0B"
                                                     "BalanceType"
                                                     "\x07\x06"
                                                     "btVert"
                                                     "\x0B"
                                                     "ReverseWord"
                                                     "\x09"
                                                     "\x05"
                                                     "Angle"
                                                     "\x02\x2D"
                                                     "\x00\x00"
                                                     "\x00"));
    ASSERT_TRUE(back);
    // Reaches the width through the pen of the element read, which shows that the dotted name was
    // resolved to that nested object.
    EXPECT_EQ(back->OutCyclePen()->Width(), 3);
    // Checks the two-byte form on reading: C8 alone, taken as a signed byte, would give -56.
    EXPECT_EQ(back->StartAngle(), 200);
    // The drawn text is not stored. It comes out as "CBA" only if both the caption "ABC" and the
    // reversing flag were restored.
    EXPECT_EQ(back->DrawnText(), "CBA");
}

// Covers a list of strings, a named colour and bounds that are changed after the other properties.
TEST_F(TextElementStreamTest, MultiLineLabel) {
    // The 1 by 1 size is only a starting value; the bounds set further down replace it before
    // anything is written.
    auto* label = place<TVemtuMutiLabel>(doc, "MutiLabel1", QRect(0, 0, 1, 1));
    label->SetLineSpace(3);
    label->SetWordAlign(VemtuMutiLabel::waCenter);
    // The lines are stored under "Caption.Strings" as a list: 01 opens it, each line is a string
    // such as 06 03 "One", and 00 closes it. No count is stored, so the reader depends on that
    // closing zero.
    label->Caption()->SetLines({"One", "Two"});
    label->SetPenWidth(2);
    // The GDI+ constant is stored by name like the label's own enumerations: 07, 0C for twelve
    // characters, then "DashStyleDot".
    label->SetPenStyle(Gdiplus::DashStyleDot);
    label->SetIsBrush(true);
    // A colour that has a name is stored as an identifier, here 07 05 "clRed", and not as a
    // number.
    label->SetBrushColor(Colors::clRed);
    label->SetMarginX(4);
    // Called last, yet Left, Top, Width and Height lead the expected bytes: the stream follows an
    // order of its own and not the order of the setter calls. The values are 0A, 0A, 32 and 1E.
    label->SetBounds(10, 10, 50, 30);
    auto* back = roundTrip<TVemtuMutiLabel>(doc, raw("TPF0"
                                                     "\x0F"
                                                     "TVemtuMutiLabel"
                                                     "\x0A"
                                                     "MutiLabel1"
                                                     "\x04"
                                                     "Left"
                                                     "\x02\x0A"
                                                     "\x03"
                                                     "Top"
                                                     "\x02\x0A"
                                                     "\x05"
                                                     "Width"
                                                     "\x02\x32"
                                                     "\x06"
                                                     "Height"
                                                     "\x02\x1E"
                                                     "\x09"
                                                     "LineSpace"
                                                     "\x02\x03"
                                                     "\x09"
                                                     "WordAlign"
                                                     "\x07\x08"
                                                     "waCenter"
                                                     "\x0F"
                                                     "Caption.Strings"
                                                     "\x01\x06\x03"
                                                     "One"
                                                     "\x06\x03"
                                                     "Two"
                                                     "\x00"
                                                     "\x08"
                                                     "PenWidth"
                                                     "\x02\x02"
                                                     "\x08"
                                                     "PenStyle"
                                                     "\x07\x0C"
                                                     "DashStyleDot"
                                                     "\x07"
                                                     "IsBrush"
                                                     "\x09"
                                                     "\x0A"
                                                     "BrushColor"
                                                     "\x07\x05"
                                                     "clRed"
                                                     "\x07"
                                                     "MarginX"
                                                     "\x02\x04"
                                                     "\x00\x00"
                                                     "\x00"));
    ASSERT_TRUE(back);
    // Both the text and the order of the lines have to survive.
    EXPECT_EQ(back->Caption()->lines(), QStringList({"One", "Two"}));
    // The bounds are stored ahead of the caption, pen and margin, so a setter that resized the
    // label while those are being read would show up here.
    EXPECT_EQ(back->BoundsRect(), QRect(10, 10, 50, 30));
}

// Covers several enumerations side by side and two integers whose high byte is not zero.
TEST_F(TextElementStreamTest, RotatedFontLabel) {
    // 121 is 79 in hexadecimal and close to the limit of 127, so the width is still stored in one
    // byte.
    auto* label = place<TQZFLabel>(doc, "QZFLabel1", QRect(5, 6, 121, 25));
    label->SetLayout(QZFLabel::tlQZFBottom);
    label->SetAlignment(QZFLabel::taRightJustify);
    label->SetWordSpace(2);
    label->SetLabelDirection(QZFLabel::ldLR);
    // 270 is 1 * 256 + 14, so it is stored as 03 0E 01. With a high byte other than zero, a wrong
    // byte order or a dropped byte cannot go unnoticed.
    label->SetAngle(270);
    label->SetWordWidth(8);
    // 700 is 2 * 256 + 188, stored as 03 BC 02.
    label->SetWordWeight(700);
    label->SetIsReverse(true);
    // DispType and AlignOnFixWidth are separate properties, stored as "dtFixWidth" and
    // "taQZFWidth", each behind 07 and the length 0A.
    label->SetDispType(QZFLabel::dtFixWidth);
    label->SetAlignOnFixWidth(QZFLabel::taQZFWidth);
    label->SetCaption("QZ");
    // AutoSize, IsNoFat and NormalWidth are not set above but belong to the expected bytes, as 08,
    // 08 and 02 00. A change to the values the label starts with, or to which defaults are left
    // out, would therefore break this comparison.
    auto* back = roundTrip<TQZFLabel>(doc, raw("TPF0"
                                               "\x09"
                                               "TQZFLabel"
                                               "\x09"
                                               "QZFLabel1"
                                               "\x04"
                                               "Left"
                                               "\x02\x05"
                                               "\x03"
                                               "Top"
                                               "\x02\x06"
                                               "\x05"
                                               "Width"
                                               "\x02\x79"
                                               "\x06"
                                               "Height"
                                               "\x02\x19"
                                               "\x08"
                                               "AutoSize"
                                               "\x08"
                                               "\x06"
                                               "Layout"
                                               "\x07\x0B"
                                               "tlQZFBottom"
                                               "\x09"
                                               "Alignment"
                                               "\x07\x0E"
                                               "taRightJustify"
                                               "\x09"
                                               "WordSpace"
                                               "\x02\x02"
                                               "\x0E"
                                               "LabelDirection"
                                               "\x07\x04"
                                               "ldLR"
                                               "\x05"
                                               "Angle"
                                               "\x03\x0E\x01"
                                               "\x09"
                                               "WordWidth"
                                               "\x02\x08"
                                               "\x0A"
                                               "WordWeight"
                                               "\x03\xBC\x02"
                                               "\x09"
                                               "IsReverse"
                                               "\x09"
                                               "\x08"
                                               "DispType"
                                               "\x07\x0A"
                                               "dtFixWidth"
                                               "\x0F"
                                               "AlignOnFixWidth"
                                               "\x07\x0A"
                                               "taQZFWidth"
                                               "\x07"
                                               "IsNoFat"
                                               "\x08"
                                               "\x0B"
                                               "NormalWidth"
                                               "\x02\x00"
                                               "\x07"
                                               "Caption"
                                               "\x06\x02"
                                               "QZ"
                                               "\x00\x00"
                                               "\x00"));
    ASSERT_TRUE(back);
    // Reading only the low byte would give 188, or -68 if it were taken as signed.
    EXPECT_EQ(back->WordWeight(), 700);
    EXPECT_EQ(back->DispType(), QZFLabel::dtFixWidth);
}

// Covers a label whose font is written out in full, and a caption that is stored although the test
// does not set it.
TEST_F(TextElementStreamTest, SpacedLabelStoresItsOwnFontAlways) {
    // The side of 65 is 41 in hexadecimal and appears for both Width and Height.
    auto* label = place<TVemtuLabel>(doc, "VemtuLabel1", QRect(0, 0, 65, 65));
    label->SetSpaceType(VemtuLabel::stAutoReset);
    label->SetLayout(VemtuLabel::tlSLCenter);
    label->SetWordDirection(VemtuLabel::wdVertical);
    // Only the name is changed, but the expected bytes hold Charset, Color, Height, Name and
    // Style. The height is -12, stored as 02 F4 since 256 - 12 is 244. Style is an empty set: 0B
    // opens a set and the 00 right after it, a name of length zero, ends it.
    label->Font()->SetName("Arial");
    // 150 lies above 127 and is stored as 03 96 00; as a single signed byte, 96 would be read as
    // -106.
    label->SetZoom(150);
    // The caption in these bytes is "VemtuLabel" with the length 0A, the text the label has
    // without being given one. The element's name, "VemtuLabel1", is one character longer and has
    // the length 0B, so the two must not be mixed up when editing the literal.
    auto* back = roundTrip<TVemtuLabel>(doc, raw("TPF0"
                                                 "\x0B"
                                                 "TVemtuLabel"
                                                 "\x0B"
                                                 "VemtuLabel1"
                                                 "\x04"
                                                 "Left"
                                                 "\x02\x00"
                                                 "\x03"
                                                 "Top"
                                                 "\x02\x00"
                                                 "\x05"
                                                 "Width"
                                                 "\x02\x41"
                                                 "\x06"
                                                 "Height"
                                                 "\x02\x41"
                                                 "\x09"
                                                 "SpaceType"
                                                 "\x07\x0B"
                                                 "stAutoReset"
                                                 "\x06"
                                                 "Layout"
                                                 "\x07\x0A"
                                                 "tlSLCenter"
                                                 "\x0D"
                                                 "WordDirection"
                                                 "\x07\x0A"
                                                 "wdVertical"
                                                 "\x08"
                                                 "AutoSize"
                                                 "\x08"
                                                 "\x0C"
                                                 "Font.Charset"
                                                 "\x07\x0F"
                                                 "DEFAULT_CHARSET"
                                                 "\x0A"
                                                 "Font.Color"
                                                 "\x07\x0C"
                                                 "clWindowText"
                                                 "\x0B"
                                                 "Font.Height"
                                                 "\x02\xF4"
                                                 "\x09"
                                                 "Font.Name"
                                                 "\x06\x05"
                                                 "Arial"
                                                 "\x0A"
                                                 "Font.Style"
                                                 "\x0B\x00"
                                                 "\x07"
                                                 "Caption"
                                                 "\x06\x0A"
                                                 "VemtuLabel"
                                                 "\x0F"
                                                 "AutoResizeSpace"
                                                 "\x08"
                                                 "\x04"
                                                 "Zoom"
                                                 "\x03\x96\x00"
                                                 "\x00\x00"
                                                 "\x00"));
    ASSERT_TRUE(back);
    // The font belongs to the element read, so this shows that "Font.Name" reached the nested
    // object.
    EXPECT_EQ(back->Font()->Name(), "Arial");
    EXPECT_EQ(back->Zoom(), 150);
}
