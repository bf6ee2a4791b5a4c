/*
 * Checks the binary form of card components byte by byte, in both directions. Most tests build
 * live objects in a Document, write them with writeElementList or writeComponent, read the bytes
 * into fresh objects, and often write those again to prove that nothing was lost. The element list
 * functions work on the elements of a stage and create new ones on reading, while readComponent
 * fills an instance that the caller already has. The TSample tests feed single property entries
 * through a fixed header and trailer, so that each kind of value, and each error message, is
 * checked alone. The expected bytes are spelled out by hand, so a change in property order,
 * defaults or number width shows up as a failed comparison.
 */
#include "StreamSamples.h"
#include "StreamTestSupport.h"
#include "TestSupport.h"

#include "cardfile/ComponentClasses.h"
#include "cardfile/ComponentStream.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"

#include <gtest/gtest.h>

using namespace ComponentStream;

namespace {

// Calls registerSampleClasses() ahead of each test. Several tests run in one process, so that
// function has to tolerate being called again and again.
class ComponentStreamTest : public ::testing::Test {
protected:
    void SetUp() override { registerSampleClasses(); }
};

// A line element off most of its defaults, inside an element list.
const QByteArray lineList = raw("TPF0"
                                "\x0A"
                                "TVemtuLine"
                                "\x0A"
                                "VemtuLine1"
                                "\x03"
                                "Tag"
                                "\x02\xFF"
                                "\x04"
                                "Left"
                                "\x03\x2C\x01"
                                "\x03"
                                "Top"
                                "\x03\x7F\xFF"
                                "\x05"
                                "Width"
                                "\x02\x3C"
                                "\x06"
                                "Height"
                                "\x02\x3C"
                                "\x06"
                                "Cursor"
                                "\x07\x0B"
                                "crHandPoint"
                                "\x04"
                                "Hint"
                                "\x06\x05"
                                "WName"
                                "\x08"
                                "PenWidth"
                                "\x02\x00"
                                "\x08"
                                "PenColor"
                                "\x03\xFE\x00"
                                "\x08"
                                "PenStyle"
                                "\x07\x0D"
                                "DashStyleDash"
                                "\x09"
                                "Pen.Color"
                                "\x07\x05"
                                "clRed"
                                "\x09"
                                "Pen.Width"
                                "\x04\x00\x80\x00\x00"
                                "\x08"
                                "LineType"
                                "\x07\x09"
                                "qzLeftArc"
                                "\x00\x00"
                                "\x00");

// The front stage of a card as a document keeps it, with a font of its own.
const QByteArray stageStream = raw("TPF0"
                                   "\x09"
                                   "TDsnStage"
                                   "\x08"
                                   "DsnStage"
                                   "\x03"
                                   "Tag"
                                   "\x02\x01"
                                   "\x04"
                                   "Left"
                                   "\x02\x05"
                                   "\x03"
                                   "Top"
                                   "\x02\x05"
                                   "\x05"
                                   "Width"
                                   "\x03\x50\x01"
                                   "\x06"
                                   "Height"
                                   "\x03\xD0\x00"
                                   "\x0A"
                                   "BevelOuter"
                                   "\x07\x06"
                                   "bvNone"
                                   "\x07"
                                   "Caption"
                                   "\x12\x02\x00\x00\x00\x63\x6B\x62\x97"
                                   "\x05"
                                   "Color"
                                   "\x07\x07"
                                   "clWhite"
                                   "\x0C"
                                   "Font.Charset"
                                   "\x07\x0E"
                                   "GB2312_CHARSET"
                                   "\x0A"
                                   "Font.Color"
                                   "\x07\x0C"
                                   "clWindowText"
                                   "\x0B"
                                   "Font.Height"
                                   "\x02\xF4"
                                   "\x09"
                                   "Font.Name"
                                   "\x12\x02\x00\x00\x00\x8B\x5B\x53\x4F"
                                   "\x0A"
                                   "Font.Style"
                                   "\x0B\x06"
                                   "fsBold"
                                   "\x08"
                                   "fsItalic"
                                   "\x00"
                                   "\x0B"
                                   "ParentColor"
                                   "\x08"
                                   "\x0A"
                                   "ParentFont"
                                   "\x08"
                                   "\x08"
                                   "TabOrder"
                                   "\x02\x00"
                                   "\x0D"
                                   "GridPen.Color"
                                   "\x07\x06"
                                   "clGray"
                                   "\x0A"
                                   "IsShowGrid"
                                   "\x08"
                                   "\x08"
                                   "GridSize"
                                   "\x02\x0A"
                                   "\x09"
                                   "IsFillPic"
                                   "\x08"
                                   "\x11"
                                   "SelfProps.Strings"
                                   "\x01\x14\x06\x00\x00\x00\xE5\xA7\x93\xE5\x90\x8D\x06\x03"
                                   "abc"
                                   "\x00"
                                   "\x10"
                                   "Rubberband.Color"
                                   "\x04\x56\x34\x12\x00"
                                   "\x13"
                                   "Rubberband.PenWidth"
                                   "\x02\x01"
                                   "\x14"
                                   "Rubberband.MoveWidth"
                                   "\x02\x02"
                                   "\x15"
                                   "Rubberband.MoveHeight"
                                   "\x02\x02"
                                   "\x09"
                                   "CoverMenu"
                                   "\x08"
                                   "\x0B"
                                   "FixPosition"
                                   "\x08"
                                   "\x07"
                                   "FixSize"
                                   "\x08"
                                   "\x00\x00");

// Brings a stage to the state that stageStream describes. The stream also holds entries that are
// not set here, such as the name DsnStage, Font.Name, Font.Height, ParentColor and GridSize. These
// have to come from the Document's stage itself or follow from the setters below, so changing a
// stage default can break the byte comparisons without any change to this function.
void setUpFrontStage(TDsnStage& stage) {
    stage.SetTag(1);
    // Width and height need two bytes each, because one byte is signed and ends at 127: 336 is
    // 0x0150 and is stored as 50 01, and 208 is stored as D0 00. The two 5s fit in one byte.
    stage.SetBounds(5, 5, 336, 208);
    stage.SetBevelOuter(bvNone);
    // Stored as 16-bit characters: a count of 2, then U+6B63 and U+9762 with the low byte first,
    // which gives 63 6B 62 97.
    stage.SetCaption("正面");
    stage.SetColor(Colors::clWhite);
    stage.Font()->SetCharset(GB2312_CHARSET);
    // The style is a bit mask indexed by the enumeration. Bold is bit 0 and italic is bit 1, so
    // this value is 3, which is what the read-back test expects. In the stream the same value
    // becomes the two member names.
    stage.Font()->SetStyle((1u << fsBold) | (1u << fsItalic));
    stage.SetTabOrder(0);
    // Inside a string list the Chinese item is stored as UTF-8 (six bytes here), unlike the
    // caption above, which is stored as 16-bit characters. The plain item abc keeps the short form
    // with a one-byte length.
    stage.SelfProps()->SetLines({"姓名", "abc"});
    // A colour without a name is stored as a number. This one is too large for 16 bits, so it
    // takes four bytes, low byte first: 56 34 12 00.
    stage.Rubberband()->SetColor(0x123456);
    stage.Rubberband()->SetPenWidth(1);
    stage.Rubberband()->SetMoveWidth(2);
    stage.Rubberband()->SetMoveHeight(2);
}

// Signature, class name and component name, each name preceded by its length in one byte. The name
// S is part of the contract with the tests: the writing test has to give its sample the same name,
// and the expected error messages start with it.
const QByteArray sampleHeader = raw("TPF0"
                                    "\x07"
                                    "TSample"
                                    "\x01"
                                    "S");

// Wraps bare property entries into a complete component record. The first zero ends the properties
// and the second ends the list of child components. An element list would need one more zero after
// its last record, as lineList has.
QByteArray sampleStream(const QByteArray& entries) {
    return sampleHeader + entries + raw("\x00\x00");
}

} // namespace

// Uses values that sit on the edges of the integer forms. Tag -1 fits in one byte (FF), Left 300
// needs two (2C 01), Top -129 is the first negative value past one byte (7F FF), and a pen width
// of 32768 is the first positive value past two bytes and takes four.
TEST_F(ComponentStreamTest, WritesALineElementByteForByteAndReadsItBack) {
    Document doc;
    // The constructor argument and the parent are two different relations: the window becomes
    // Owner() and the stage becomes Parent(). The checks after reading require both to point into
    // the new document.
    auto* line = new TVemtuLine(&doc.window);
    line->SetParent(&doc.stage);
    line->SetName("VemtuLine1");
    line->SetTag(-1);
    line->SetBounds(300, -129, 60, 60);
    // The cursor is set as a number but stored by its name, crHandPoint, and must turn back into
    // -21 on reading.
    line->SetCursor(-21);
    line->SetHint("WName");
    // 0xFE has no colour name and is stored as a number. It needs two bytes, because 254 does not
    // fit in a signed byte. The line's own PenColor and the colour of its Pen object are separate
    // properties, stored as PenColor and Pen.Color. PenWidth is never set here and still appears
    // as 0 in the expected bytes, because its declared default is 1 and not the 0 the constructor
    // leaves.
    line->SetPenColor(0xFE);
    line->SetPenStyle(Gdiplus::DashStyleDash);
    line->Pen()->SetColor(Colors::clRed);
    line->Pen()->SetWidth(32768);
    line->SetLineType(qzLeftArc);
    EXPECT_EQ(writeElementList(doc.stage, doc.window), lineList);

    Document copy;
    const ElementListResult read = readElementList(lineList, copy.window, copy.stage);
    // The fatal form of the check is needed, since the lines below index the list and would read
    // past the end of an empty one.
    ASSERT_EQ(read.elements.size(), 1);
    EXPECT_TRUE(read.skipped.isEmpty());
    auto* back = qobject_cast<TVemtuLine*>(read.elements[0]);
    // qobject_cast gives null for an object of another class, so the test has to stop here before
    // the pointer is used.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Owner(), &copy.window);
    EXPECT_EQ(back->Parent(), &copy.stage);
    EXPECT_EQ(back->Name(), "VemtuLine1");
    EXPECT_EQ(back->BoundsRect(), QRect(300, -129, 60, 60));
    EXPECT_EQ(back->Tag(), -1);
    EXPECT_EQ(back->Cursor(), -21);
    EXPECT_EQ(back->PenWidth(), 0);
    EXPECT_EQ(back->PenColor(), 0xFE);
    EXPECT_EQ(back->Pen()->Width(), 32768);
    EXPECT_EQ(back->LineType(), qzLeftArc);
    // Reading puts an element into a loading state. It must have left that state by the time the
    // caller gets it.
    EXPECT_FALSE(back->IsLoading());
    // Writing the copy again covers the properties that are not compared one by one above, such as
    // Hint, PenStyle and the colour of the Pen.
    EXPECT_EQ(writeElementList(copy.stage, copy.window), lineList);
}

// Left, Top, Width and Height are stored even for an untouched element, where Left and Top are 0
// and the size is the constructor's 60 by 60 (3C). The other properties are left out when they
// equal their declared defaults.
TEST_F(ComponentStreamTest, AnElementAtItsDefaultsWritesOnlyWhatHasNoDefault) {
    Document doc;
    auto* line = new TVemtuLine(&doc.window);
    line->SetParent(&doc.stage);
    line->SetName("L");
    // Moves the width from the constructor's 0 to the declared default 1. Without this call a
    // PenWidth entry of 0 would appear in the stream, as it does in lineList.
    line->SetPenWidth(1);
    EXPECT_EQ(writeElementList(doc.stage, doc.window), raw("TPF0"
                                                           "\x0A"
                                                           "TVemtuLine"
                                                           "\x01"
                                                           "L"
                                                           "\x04"
                                                           "Left"
                                                           "\x02\x00"
                                                           "\x03"
                                                           "Top"
                                                           "\x02\x00"
                                                           "\x05"
                                                           "Width"
                                                           "\x02\x3C"
                                                           "\x06"
                                                           "Height"
                                                           "\x02\x3C"
                                                           "\x00\x00"
                                                           "\x00"));

    // The width equal to its declared default is not stored and reads back as the constructor's 0.
    Document copy;
    const ElementListResult read =
        readElementList(writeElementList(doc.stage, doc.window), copy.window, copy.stage);
    EXPECT_EQ(qobject_cast<TVemtuLine*>(read.elements.value(0))->PenWidth(), 0);
}

// Covers a single component record instead of an element list, so the stream ends after two zeros
// and has no list terminator. The record is read into an instance made by the test, which takes
// over the stored name DsnStage.
TEST_F(ComponentStreamTest, WritesAStageRecordByteForByteAndReadsItBack) {
    Document doc;
    setUpFrontStage(doc.stage);
    EXPECT_EQ(writeComponent(doc.stage), stageStream);

    QWidget window;
    // Declared after the window so that it is destroyed first. A Qt parent deletes the children it
    // still has, which must not happen to an object on the stack.
    TDsnStage stage(&window);
    stage.SetParent(&window);
    readComponent(stageStream, stage, &window);
    EXPECT_EQ(stage.Name(), "DsnStage");
    EXPECT_EQ(stage.Tag(), 1);
    EXPECT_EQ(stage.geometry(), QRect(5, 5, 336, 208));
    EXPECT_EQ(stage.BevelOuter(), bvNone);
    EXPECT_EQ(stage.Caption(), "正面");
    EXPECT_EQ(stage.Color(), Colors::clWhite);
    // The stage has a font of its own in the stream, so it must not go back to following its
    // parent's font after reading.
    EXPECT_FALSE(stage.ParentFont());
    EXPECT_EQ(stage.Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(stage.Font()->Name(), "宋体");
    EXPECT_EQ(stage.Font()->Style(), 3u);
    EXPECT_EQ(stage.SelfProps()->lines(), QStringList({"姓名", "abc"}));
    EXPECT_EQ(stage.Rubberband()->Color(), 0x123456);
    EXPECT_EQ(stage.Rubberband()->MoveHeight(), 2);
    EXPECT_EQ(stage.TabOrder(), 0);
    EXPECT_FALSE(stage.IsLoading());
    // Goes through the font colour, the grid pen and the other entries that have no check of their
    // own above.
    EXPECT_EQ(writeComponent(stage), stageStream);
}

// The reader accepts two encodings of the same caption, while the writer produces just one. A
// stage read from the GBK form is therefore written with the 16-bit form, and the result equals
// stageStream and not the bytes that were read.
TEST_F(ComponentStreamTest, AStageCaptionStoredAsGbkBytesReadsAsTheSameText) {
    QByteArray gbk = stageStream;
    // The new value is shorter: two bytes of tag and length plus four of text, in place of five
    // plus four. Nothing else has to be adjusted, because a record carries no total length that
    // surrounds its entries.
    gbk.replace(raw("\x12\x02\x00\x00\x00\x63\x6B\x62\x97"), raw("\x06\x04\xD5\xFD\xC3\xE6"));
    QWidget window;
    TDsnStage stage(&window);
    readComponent(gbk, stage, &window);
    EXPECT_EQ(stage.Caption(), "正面");
    EXPECT_EQ(writeComponent(stage), stageStream);
}

// Joins two entries that stageStream does not have. Picture.Data appears once a picture is set,
// and DesignSize appears here because an element on the stage is anchored to more than its left
// and top edges. The element itself is not part of the record, as the expected ending shows: the
// closing zeros follow DesignSize directly.
TEST_F(ComponentStreamTest, AStageStoresItsPictureAndTheDesignSizeOfAnchoredElements) {
    Document doc;
    setUpFrontStage(doc.stage);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    doc.stage.Picture()->SetImage(image);
    doc.stage.SetIsFillPic(true);
    auto* line = new TVemtuLine(&doc.window);
    line->SetParent(&doc.stage);
    // Adding the right anchor makes the element depend on the stage's width. The size the stage
    // had at design time then has to travel with it.
    line->SetAnchors((1u << akLeft) | (1u << akTop) | (1u << akRight));

    const QByteArray stream = writeComponent(doc.stage);
    const QByteArray payload = doc.stage.Picture()->DataPayload();
    QByteArray pictureEntry = raw("\x0C"
                                  "Picture.Data"
                                  "\x0A");
    // The payload length takes four bytes, low byte first. Just the lower two are computed and the
    // upper two are fixed at zero, so this expectation holds for payloads below 65536 bytes. A
    // picture of 3 by 2 pixels stays far under that; a larger sample image would need the full
    // calculation.
    pictureEntry +=
        QByteArray(1, char(payload.size())) + QByteArray(1, char(payload.size() >> 8)) + raw("\x00\x00");
    // The next entry is part of the searched bytes, so the check also proves that the payload ends
    // exactly where its length says and that IsFillPic comes straight after the picture.
    EXPECT_TRUE(stream.contains(pictureEntry + payload +
                                raw("\x09"
                                    "IsFillPic"
                                    "\x09")));
    // The picture data names its own kind first, as a length byte of 7 followed by the class name.
    EXPECT_TRUE(payload.startsWith(raw("\x07"
                                       "TBitmap")));
    // DesignSize is a list of two integers, width before height: 336 as 50 01 and 208 as D0 00,
    // then a zero that ends the list. The last two zeros close the component record.
    EXPECT_TRUE(stream.endsWith(raw("\x0A"
                                    "DesignSize"
                                    "\x01\x03\x50\x01\x03\xD0\x00\x00"
                                    "\x00\x00")));

    QWidget window;
    TDsnStage stage(&window);
    readComponent(stream, stage, &window);
    EXPECT_EQ(stage.Picture()->FileBytes(), doc.stage.Picture()->FileBytes());
    // Pixel (2, 1) is the last one in an image of 3 by 2, so a payload that was cut short or
    // decoded with the wrong size would be noticed here.
    EXPECT_EQ(stage.Picture()->image().pixelColor(2, 1), QColor(Qt::red));
    EXPECT_TRUE(stage.IsFillPic());
    EXPECT_EQ(stage.DesignSize(), QSize(336, 208));
}

// Text takes different forms depending on its content. Two Chinese characters go out as 16-bit
// text, four bytes instead of six in UTF-8, while the mixed text No.张三 goes out as UTF-8, nine
// bytes instead of ten. Plain text uses a one-byte length up to 255 characters and a four-byte
// length from 256. An 8-bit property first replaces what its code page lacks, so 한 becomes a
// question mark, while a 16-bit property keeps it.
TEST_F(ComponentStreamTest, WritesEachValueKindAsStored) {
    // One row of the table: a label that is printed on failure, a change made to a fresh sample,
    // and the property entries expected between the header and the closing zeros. Empty entries
    // mean that the change must leave no trace in the stream.
    struct Case {
        const char* what;
        std::function<void(TSample&)> set;
        QByteArray entries;
    };
    // Changing the height alone brings out all five font entries, whereas an untouched sample
    // stores none of them. The height -16 is the single byte F0, and the empty style is a set that
    // holds nothing but its end marker.
    const QByteArray fontDefaults = raw("\x0C"
                                        "Font.Charset"
                                        "\x07\x0F"
                                        "DEFAULT_CHARSET"
                                        "\x0A"
                                        "Font.Color"
                                        "\x07\x0C"
                                        "clWindowText"
                                        "\x0B"
                                        "Font.Height"
                                        "\x02\xF0"
                                        "\x09"
                                        "Font.Name"
                                        "\x12\x02\x00\x00\x00\x8B\x5B\x53\x4F"
                                        "\x0A"
                                        "Font.Style"
                                        "\x0B\x00");
    // Integers take the narrowest signed form that holds them, whatever the property's type: 127
    // is one byte, 128 is two, 32768 is four, and -5 in a 64-bit property is still one byte.
    // Floats use the ten-byte extended format, low byte first. For 2.5 the exponent field is
    // 0x4000, one above the bias of 0x3FFF, and the mantissa starts with A0, which is 1.25, so the
    // value is 1.25 times 2. For -1 the sign bit turns 3FFF into BFFF. A reference to the root is
    // written as Owner, and a handler the root does not have is dropped.
    const Case cases[] = {
        {"nothing off its default", [](TSample&) {}, {}},
        {"float 0 is not stored", [](TSample& s) { s.SetNumber(0); }, {}},
        {"extended 2.5", [](TSample& s) { s.SetNumber(2.5); },
         raw("\x06"
             "Number"
             "\x05\x00\x00\x00\x00\x00\x00\x00\xA0\x00\x40")},
        {"extended -1", [](TSample& s) { s.SetNumber(-1); },
         raw("\x06"
             "Number"
             "\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\xBF")},
        {"Chinese text as 16-bit", [](TSample& s) { s.SetText("姓名"); },
         raw("\x04"
             "Text"
             "\x12\x02\x00\x00\x00\xD3\x59\x0D\x54")},
        {"mixed text as UTF-8", [](TSample& s) { s.SetText("No.张三"); },
         raw("\x04"
             "Text"
             "\x14\x09\x00\x00\x00"
             "No."
             "\xE5\xBC\xA0\xE4\xB8\x89")},
        {"255 bytes", [](TSample& s) { s.SetText(QString(255, 'a')); },
         raw("\x04"
             "Text"
             "\x06\xFF") +
             QByteArray(255, 'a')},
        {"256 bytes", [](TSample& s) { s.SetText(QString(256, 'a')); },
         raw("\x04"
             "Text"
             "\x0C\x00\x01\x00\x00") +
             QByteArray(256, 'a')},
        {"8-bit text keeps what the code page holds", [](TSample& s) { s.SetText("ab한"); },
         raw("\x04"
             "Text"
             "\x06\x03"
             "ab?")},
        {"16-bit text keeps every character", [](TSample& s) { s.SetWide("ab한"); },
         raw("\x04"
             "Wide"
             "\x14\x05\x00\x00\x00"
             "ab"
             "\xED\x95\x9C")},
        {"127", [](TSample& s) { s.SetCount(127); },
         raw("\x05"
             "Count"
             "\x02\x7F")},
        {"128", [](TSample& s) { s.SetCount(128); },
         raw("\x05"
             "Count"
             "\x03\x80\x00")},
        {"32768", [](TSample& s) { s.SetCount(32768); },
         raw("\x05"
             "Count"
             "\x04\x00\x80\x00\x00")},
        {"-128", [](TSample& s) { s.SetCount(-128); },
         raw("\x05"
             "Count"
             "\x02\x80")},
        {"-129", [](TSample& s) { s.SetCount(-129); },
         raw("\x05"
             "Count"
             "\x03\x7F\xFF")},
        {"-32769", [](TSample& s) { s.SetCount(-32769); },
         raw("\x05"
             "Count"
             "\x04\xFF\x7F\xFF\xFF")},
        {"colour by name", [](TSample& s) { s.SetShade(0x0000FF); },
         raw("\x05"
             "Shade"
             "\x07\x05"
             "clRed")},
        {"colour by number", [](TSample& s) { s.SetShade(0x0000FE); },
         raw("\x05"
             "Shade"
             "\x03\xFE\x00")},
        {"system colour by name", [](TSample& s) { s.SetShade(Colors::clBtnFace); },
         raw("\x05"
             "Shade"
             "\x07\x09"
             "clBtnFace")},
        {"system colour without a name", [](TSample& s) { s.SetShade(TColor(0x80000040)); },
         raw("\x05"
             "Shade"
             "\x04\x40\x00\x00\x80")},
        {"64-bit integer", [](TSample& s) { s.SetBig(qint64(1) << 40); },
         raw("\x03"
             "Big"
             "\x13\x00\x00\x00\x00\x00\x01\x00\x00")},
        {"small 64-bit integer", [](TSample& s) { s.SetBig(-5); },
         raw("\x03"
             "Big"
             "\x02\xFB")},
        {"character", [](TSample& s) { s.SetLetter('A'); },
         raw("\x06"
             "Letter"
             "\x06\x01"
             "A")},
        {"set", [](TSample& s) { s.SetStyle(3); },
         raw("\x05"
             "Style"
             "\x0B\x06"
             "fsBold"
             "\x08"
             "fsItalic"
             "\x00")},
        {"enumeration", [](TSample& s) { s.SetMode(smThird); },
         raw("\x04"
             "Mode"
             "\x07\x07"
             "smThird")},
        {"boolean", [](TSample& s) { s.SetFlag(true); },
         raw("\x04"
             "Flag"
             "\x09")},
        {"reference to the root", [](TSample& s) { s.SetLink(&s); },
         raw("\x04"
             "Link"
             "\x07\x05"
             "Owner")},
        {"handler that is a method of the root", [](TSample& s) { s.SetOnPing("Ping"); },
         raw("\x06"
             "OnPing"
             "\x07\x04"
             "Ping")},
        {"handler that is no method of the root", [](TSample& s) { s.SetOnPing("Nope"); }, {}},
        {"string list",
         [](TSample& s) {
             // Even a lone Chinese character goes out as UTF-8 in a list, with three bytes,
             // although the Text property prefers the 16-bit form for purely Chinese text.
             s.Lines()->SetLines({"a", "张"});
         },
         raw("\x0D"
             "Lines.Strings"
             "\x01\x06\x01"
             "a"
             "\x14\x03\x00\x00\x00\xE5\xBC\xA0"
             "\x00")},
        {"font with an empty style", [](TSample& s) { s.Font()->SetHeight(-16); }, fontDefaults},
        {"defined list of integers",
         [](TSample& s) {
             // Extra holds a ready-made stream value. Each list item chooses its own width, so 1
             // takes one byte and 300 takes two (2C 01), and a zero ends the list.
             s.SetExtra(StreamValue::fromList({StreamValue::fromInteger(1), StreamValue::fromInteger(300)}));
         },
         raw("\x05"
             "Extra"
             "\x01\x02\x01\x03\x2C\x01\x00")},
    };
    for (const Case& c : cases) {
        // Each row gets a new sample, so a property changed by one row cannot show up in the bytes
        // of the next.
        TSample sample(nullptr);
        // Has to match the name in sampleHeader, because the comparison covers the whole record.
        sample.SetName("S");
        c.set(sample);
        EXPECT_EQ(writeComponent(sample), sampleStream(c.entries)) << c.what;
    }
}

// The reader is more generous than the writer. It accepts a wider integer form than necessary,
// integers for a float property, GBK or UTF-8 for either text type, and names of properties,
// colours and enumeration values in any case. These rows keep streams readable that writeComponent
// itself would not produce.
TEST_F(ComponentStreamTest, ReadsEachValueKindIntoItsProperty) {
    // One row of the table: a label, a single stored entry, and a test of the sample after that
    // entry has been read.
    struct Case {
        const char* what;
        QByteArray entry;
        std::function<bool(const TSample&)> check;
    };
    // Some results follow from conversions. The two bytes 00 80 become -32768 in a 64-bit
    // property, so the sign has to be extended. Currency is an integer in ten-thousandths: A8 61
    // is 25000, which gives 2.5. An unknown set member is passed over, so fsItalic with fsBlink
    // leaves the mask at 2. A handler name is matched without regard to case but kept as it was
    // spelled in the stream, and an unknown one leaves the property empty without raising an
    // error.
    const Case cases[] = {
        {"extended",
         raw("\x06"
             "Number"
             "\x05\x00\x00\x00\x00\x00\x00\x00\xA0\x00\x40"),
         [](const TSample& s) { return s.Number() == 2.5; }},
        {"integer into float",
         raw("\x06"
             "Number"
             "\x02\x07"),
         [](const TSample& s) { return s.Number() == 7; }},
        {"64-bit integer into float",
         raw("\x06"
             "Number"
             "\x13\x00\x00\x00\x00\x00\x01\x00\x00"),
         [](const TSample& s) { return s.Number() == 1099511627776.0; }},
        {"GBK text",
         raw("\x04"
             "Text"
             "\x06\x04\xD5\xFD\xC3\xE6"),
         [](const TSample& s) { return s.Text() == "正面"; }},
        {"long 8-bit text",
         raw("\x04"
             "Text"
             "\x0C\x03\x00\x00\x00"
             "abc"),
         [](const TSample& s) { return s.Text() == "abc"; }},
        {"16-bit text",
         raw("\x04"
             "Text"
             "\x12\x02\x00\x00\x00\xD3\x59\x0D\x54"),
         [](const TSample& s) { return s.Text() == "姓名"; }},
        {"UTF-8 text",
         raw("\x04"
             "Text"
             "\x14\x09\x00\x00\x00"
             "No."
             "\xE5\xBC\xA0\xE4\xB8\x89"),
         [](const TSample& s) { return s.Text() == "No.张三"; }},
        {"UTF-8 into 8-bit text",
         raw("\x04"
             "Text"
             "\x14\x05\x00\x00\x00"
             "ab"
             "\xED\x95\x9C"),
         [](const TSample& s) { return s.Text() == "ab?"; }},
        {"UTF-8 into 16-bit text",
         raw("\x04"
             "Wide"
             "\x14\x05\x00\x00\x00"
             "ab"
             "\xED\x95\x9C"),
         [](const TSample& s) { return s.Wide() == "ab한"; }},
        {"GBK into 16-bit text",
         raw("\x04"
             "Wide"
             "\x06\x04\xD5\xFD\xC3\xE6"),
         [](const TSample& s) { return s.Wide() == "正面"; }},
        {"32-bit integer",
         raw("\x05"
             "Count"
             "\x04\x00\x00\x01\x00"),
         [](const TSample& s) { return s.Count() == 65536; }},
        {"property name in any case",
         raw("\x05"
             "COUNT"
             "\x04\x00\x00\x01\x00"),
         [](const TSample& s) { return s.Count() == 65536; }},
        {"nested property path in any case",
         raw("\x0B"
             "fONT.hEIGHT"
             "\x02\xF4"),
         [](const TSample& s) { return s.Font()->Height() == -12; }},
        {"colour name in any case",
         raw("\x05"
             "Shade"
             "\x07\x05"
             "CLRED"),
         [](const TSample& s) { return s.Shade() == 0xFF; }},
        {"64-bit integer",
         raw("\x03"
             "Big"
             "\x13\x00\x00\x00\x00\x00\x01\x00\x00"),
         [](const TSample& s) { return s.Big() == qint64(1) << 40; }},
        {"16-bit into 64-bit integer",
         raw("\x03"
             "Big"
             "\x03\x00\x80"),
         [](const TSample& s) { return s.Big() == -32768; }},
        {"character",
         raw("\x06"
             "Letter"
             "\x06\x01"
             "B"),
         [](const TSample& s) { return s.Letter() == 'B'; }},
        {"set with an unknown member",
         raw("\x05"
             "Style"
             "\x0B\x08"
             "fsItalic"
             "\x07"
             "fsBlink"
             "\x00"),
         [](const TSample& s) { return s.Style() == 2; }},
        {"enumeration in any case",
         raw("\x04"
             "Mode"
             "\x07\x08"
             "SMSECOND"),
         [](const TSample& s) { return s.Mode() == smSecond; }},
        {"true",
         raw("\x04"
             "Flag"
             "\x09"),
         [](const TSample& s) { return s.Flag(); }},
        {"true as identifier",
         raw("\x04"
             "Flag"
             "\x07\x04"
             "True"),
         [](const TSample& s) { return s.Flag(); }},
        {"reference to the root",
         raw("\x04"
             "Link"
             "\x07\x05"
             "Owner"),
         [](const TSample& s) { return s.Link() == &s; }},
        {"handler",
         raw("\x06"
             "OnPing"
             "\x07\x04"
             "ping"),
         [](const TSample& s) { return s.OnPing() == "ping"; }},
        {"unknown handler",
         raw("\x06"
             "OnPing"
             "\x07\x04"
             "Nope"),
         [](const TSample& s) { return s.OnPing().isEmpty(); }},
        {"string list",
         raw("\x0D"
             "Lines.Strings"
             "\x01\x06\x01"
             "a"
             "\x12\x01\x00\x00\x00\x20\x5F"
             "\x00"),
         [](const TSample& s) {
             // The second item is stored as 16-bit text here (20 5F is U+5F20). The reader takes
             // this form in a list although the writer uses UTF-8 there.
             return s.Lines()->lines() == QStringList({"a", "张"});
         }},
        {"single",
         raw("\x05"
             "Extra"
             "\x0F\x00\x00\xC0\x3F"),
         [](const TSample& s) {
             // The type is checked along with the number, because a four-byte single must arrive
             // as the same Float kind as the longer formats. The bytes 00 00 C0 3F are 0x3FC00000,
             // which is 1.5.
             return s.Extra().type == StreamValue::Type::Float && s.Extra().number == 1.5;
         }},
        {"currency",
         raw("\x05"
             "Extra"
             "\x10\xA8\x61\x00\x00\x00\x00\x00\x00"),
         [](const TSample& s) { return s.Extra().number == 2.5; }},
        {"date",
         raw("\x05"
             "Extra"
             "\x11\x00\x00\x00\x00\x00\x00\xF0\x3F"),
         [](const TSample& s) { return s.Extra().number == 1.0; }},
        {"binary",
         raw("\x05"
             "Extra"
             "\x0A\x03\x00\x00\x00\x01\x02\x03"),
         [](const TSample& s) { return s.Extra() == StreamValue::fromBinary(raw("\x01\x02\x03")); }},
        {"nil",
         raw("\x05"
             "Extra"
             "\x0D"),
         [](const TSample& s) { return s.Extra().type == StreamValue::Type::Nil; }},
        {"identifier",
         raw("\x05"
             "Extra"
             "\x07\x03"
             "abc"),
         [](const TSample& s) {
             // Extra has no enumeration or colour table behind it, so the identifier has to stay
             // as plain text and is not looked up.
             return s.Extra().type == StreamValue::Type::Identifier && s.Extra().text == "abc";
         }},
        {"set value",
         raw("\x05"
             "Extra"
             "\x0B\x01"
             "x"
             "\x00"),
         [](const TSample& s) { return s.Extra().members == QStringList{"x"}; }},
        {"false",
         raw("\x05"
             "Extra"
             "\x08"),
         [](const TSample& s) { return s.Extra().type == StreamValue::Type::Boolean && !s.Extra().integer; }},
    };
    for (const Case& c : cases) {
        TSample sample(nullptr);
        // The sample has no name and no owner, and the last argument is null. Reading a lone
        // component has to work without a window around it.
        readComponent(sampleStream(c.entry), sample, nullptr);
        EXPECT_TRUE(c.check(sample)) << c.what;
    }
}

// A value that does not fit must raise a StreamError and must not be truncated or ignored. The
// message gives the component name and the full property path, followed by the reason.
TEST_F(ComponentStreamTest, ValuesThatDoNotFitTheirPropertyAreReportedByPropertyName) {
    // One row of the table: a stored entry that has to be refused and the exact message expected
    // for it.
    struct Case {
        QByteArray entry;
        QString message;
    };
    // The strictness differs from that for sets: an unknown enumeration value is an error, while
    // an unknown set member is skipped. An integer of 2 to the power of 40 is refused for Count
    // instead of being cut down. For nested paths the front of the message has the whole path,
    // while the reason names the part that failed: Nope for Nope.Foo, but Foo for Lines.Foo.
    // Text.Foo is a bad path, because Text is no object with properties of its own.
    const Case cases[] = {
        {raw("\x06"
             "Number"
             "\x06\x01"
             "x"),
         "读取 S.Number 出错：属性值无效"},
        {raw("\x05"
             "Count"
             "\x07\x05"
             "clRed"),
         "读取 S.Count 出错：属性值无效"},
        {raw("\x05"
             "Count"
             "\x13\x00\x00\x00\x00\x00\x01\x00\x00"),
         "读取 S.Count 出错：属性值无效"},
        {raw("\x06"
             "Letter"
             "\x06\x02"
             "BC"),
         "读取 S.Letter 出错：属性值无效"},
        {raw("\x04"
             "Mode"
             "\x07\x06"
             "smNone"),
         "读取 S.Mode 出错：属性值无效"},
        {raw("\x04"
             "Mode"
             "\x09"),
         "读取 S.Mode 出错：属性值无效"},
        {raw("\x04"
             "Flag"
             "\x00"),
         "读取 S.Flag 出错：属性值无效"},
        {raw("\x03"
             "Foo"
             "\x02\x01"),
         "读取 S.Foo 出错：属性 Foo 不存在"},
        {raw("\x08"
             "Text.Foo"
             "\x02\x01"),
         "读取 S.Text.Foo 出错：属性路径无效"},
        {raw("\x08"
             "Nope.Foo"
             "\x02\x01"),
         "读取 S.Nope.Foo 出错：属性 Nope 不存在"},
        {raw("\x09"
             "Lines.Foo"
             "\x02\x01"),
         "读取 S.Lines.Foo 出错：属性 Foo 不存在"},
        {raw("\x05"
             "Total"
             "\x02\x01"),
         "读取 S.Total 出错：属性为只读"},
        {raw("\x0D"
             "Lines.Strings"
             "\x01\x02\x05\x00"),
         "读取 S.Lines.Strings 出错：属性值无效"},
    };
    for (const Case& c : cases) {
        // No name is set here, so the S in the expected messages can come just from the stream.
        // The reader must therefore have taken over the stored name before the property fails.
        TSample sample(nullptr);
        try {
            readComponent(sampleStream(c.entry), sample, nullptr);
            // Reached when the read succeeds although it should not have. It records the failure
            // and lets the loop go on to the remaining rows.
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const StreamError& error) {
            EXPECT_EQ(error.message, c.message);
        }
    }
}

// The target is added to the stage before the grid, so it is element 0 and the grid is element 1
// in the list read back. The checks below rely on that order.
TEST_F(ComponentStreamTest, CollectionsAndReferencesRoundTripThroughAnElementList) {
    Document doc;
    auto* target = new TSample(&doc.window);
    target->SetParent(&doc.stage);
    target->SetName("Target");
    auto* grid = new TSampleGrid(&doc.window);
    grid->SetParent(&doc.stage);
    grid->SetName("Grid");
    grid->Rows()->Add().SetCaption("one");
    TSampleRow& second = grid->Rows()->Add();
    second.SetCaption("two");
    second.SetLink(target);

    const QByteArray list = writeElementList(doc.stage, doc.window);
    // Each row of the collection opens with its own list tag (01) and closes with a zero, and one
    // more zero ends the collection. The first row has no link and stores just its caption. The
    // second stores the target by name.
    EXPECT_TRUE(list.contains(raw("\x04"
                                  "Rows"
                                  "\x0E"
                                  "\x01\x07"
                                  "Caption"
                                  "\x06\x03"
                                  "one"
                                  "\x00"
                                  "\x01\x07"
                                  "Caption"
                                  "\x06\x03"
                                  "two"
                                  "\x04"
                                  "Link"
                                  "\x07\x06"
                                  "Target"
                                  "\x00"
                                  "\x00")));

    Document copy;
    const ElementListResult read = readElementList(list, copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 2);
    auto* gridBack = qobject_cast<TSampleGrid*>(read.elements[1]);
    ASSERT_TRUE(gridBack);
    ASSERT_EQ(gridBack->Rows()->Count(), 2);
    EXPECT_EQ(gridBack->Rows()->Item(1).Caption(), "two");
    // The link has to lead to the Target created by this read and not to the one in the source
    // document, which is still alive and has the same name.
    EXPECT_EQ(gridBack->Rows()->Item(1).Link(), read.elements[0]);
    EXPECT_EQ(writeElementList(copy.stage, copy.window), list);
}

// The first element refers to the second, which does not exist yet while the first is being read.
// The link can therefore be set just after both have been created, and the loaded notification has
// to wait until that is done.
TEST_F(ComponentStreamTest, ReferencesResolveBeforeEachComponentHearsLoadingIsDone) {
    Document doc;
    auto* first = new TSample(&doc.window);
    first->SetParent(&doc.stage);
    first->SetName("First");
    auto* second = new TSample(&doc.window);
    second->SetParent(&doc.stage);
    second->SetName("Second");
    first->SetLink(second); // a reference to an element read later
    first->SetCount(1);

    Document copy;
    // The list is shared by all samples and outlives a test, so it has to be emptied right before
    // the read to hold nothing but the notifications of this one.
    TSample::loadedOrder().clear();
    const ElementListResult read =
        readElementList(writeElementList(doc.stage, doc.window), copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 2);
    auto* firstBack = qobject_cast<TSample*>(read.elements[0]);
    EXPECT_EQ(firstBack->Link(), read.elements[1]);
    // This flag was recorded by the sample when it was told that loading was done. The check of
    // Link() above could not tell a link set in time from one set afterwards.
    EXPECT_TRUE(firstBack->sawLinkWhenLoaded);
    EXPECT_TRUE(firstBack->wasLoadingWhileRead);
    EXPECT_FALSE(firstBack->IsLoading());
    // The notifications follow the order of the elements in the stream, even though the first one
    // had to wait for the second to be created.
    EXPECT_EQ(TSample::loadedOrder(), QStringList({"First", "Second"}));
}

// Covers two rules of reading into a used document: the elements already on the stage make way for
// those in the list, and a stored name that is taken anywhere in the window is replaced without an
// error.
TEST_F(ComponentStreamTest, ReadingAnElementListReplacesTheStageElementsAndRenamesTakenNames) {
    Document doc;
    auto* old = new TVemtuLine(&doc.window);
    old->SetParent(&doc.stage);
    old->SetName("Old");
    // Names held elsewhere in the document window, compared without regard to case.
    TDsnStage back(&doc.window);
    back.SetParent(&doc.window);
    // The spelling differs in case from the stored names VemtuLine1 and LINE9 on purpose, so an
    // exact comparison would miss both conflicts.
    for (const char* name : {"vemtuline1", "Line9"}) {
        auto* held = new TVemtuLine(&doc.window);
        held->SetParent(&back);
        held->SetName(name);
    }
    QByteArray list = lineList;
    // Renames the first record to LINE9. The length byte goes from 0A to 05 along with the text.
    // Searching for the length together with the name keeps the class name TVemtuLine out of the
    // match, although it also contains VemtuLine.
    list.replace(raw("\x0A"
                     "VemtuLine1"),
                 raw("\x05"
                     "LINE9"));
    // Removes the zero that ends the list, so that another record can follow. The lineList
    // appended next brings its own terminator.
    list.chop(1);
    list += lineList; // the second copy is stored as VemtuLine1

    const ElementListResult read = readElementList(list, doc.window, doc.stage);
    ASSERT_EQ(read.elements.size(), 2);
    // The new name is built from the class and not from the stored name, so LINE9 does not become
    // LINE10. Number 1 is held as vemtuline1 on the other stage, which makes 2 the first free one.
    // The second record then finds both 1 and 2 taken and gets 3.
    EXPECT_EQ(read.elements[0]->Name(), "VemtuLine2");
    EXPECT_EQ(read.elements[1]->Name(), "VemtuLine3");
    // The stage holds exactly the elements just read, in the same order, so the one named Old is
    // gone from it.
    EXPECT_EQ(doc.stage.Elements(), read.elements);
}

// Unlike an element list, which renames on conflict, reading into an existing instance fails when
// the stored name belongs to another component of the window.
TEST_F(ComponentStreamTest, ReadingIntoAnInstanceRefusesANameAnotherComponentHolds) {
    QWidget window;
    TDsnStage front(&window);
    front.SetParent(&window);
    front.SetName("DsnStage");
    TDsnStage back(&window);
    back.SetParent(&window);
    back.SetName("DsnStage_Back");
    try {
        readComponent(stageStream, back, &window);
        ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.message, "已有名为 DsnStage 的元素");
    }
    // The failed read must leave the instance with the name it had before.
    EXPECT_EQ(back.Name(), "DsnStage_Back");
    readComponent(stageStream, front, &window); // its own name is no conflict
    EXPECT_EQ(front.Tag(), 1);
}

// Builds a stage stream with as many properties as possible and expects the writer to return the
// same bytes. The entries have to stand in the order in which the writer emits them and must not
// equal a default that it leaves out, or the comparison at the end fails.
TEST_F(ComponentStreamTest, EveryStagePropertyIsReadAndWrittenBackInStoredOrder) {
    // Puts the length byte in front of a property name, so a name cannot be longer than 255 bytes.
    // The value is appended as it is and has to carry its own type tag.
    const auto entry = [](const QByteArray& name, const QByteArray& value) {
        return QByteArray(1, char(name.size())) + name + value;
    };
    // Makes an identifier value from a tag, a length byte and the name. For example, clRed becomes
    // 07 05 followed by the five letters.
    const auto ident = [](const QByteArray& name) {
        return "\x07" + QByteArray(1, char(name.size())) + name;
    };
    const QByteArray no = raw("\x08"), yes = raw("\x09");
    // Some literals are split before the text, as in the one-letter caption c. A hexadecimal
    // escape takes in all the hex digits that follow it, so \x01c written in one piece would be
    // read as the single byte 1C. Letters such as h, k and x are no hex digits and can follow
    // directly.
    const QByteArray entries =
        entry("Tag", raw("\x02\x01")) + entry("Left", raw("\x02\x05")) + entry("Top", raw("\x02\x05")) +
        entry("Width", raw("\x03\x50\x01")) + entry("Height", raw("\x03\xD0\x00")) +
        entry("Cursor", ident("crCross")) + entry("Hint", raw("\x06\x01h")) +
        entry("HelpType", ident("htKeyword")) + entry("HelpKeyword", raw("\x06\x01k")) +
        entry("HelpContext", raw("\x02\x07")) + entry("Align", ident("alClient")) +
        entry("Alignment", ident("taLeftJustify")) +
        entry("Anchors", raw("\x0B\x06"
                             "akLeft"
                             "\x08"
                             "akBottom"
                             "\x00")) +
        entry("AutoSize", yes) + entry("BevelInner", ident("bvLowered")) +
        entry("BevelOuter", ident("bvNone")) + entry("BevelWidth", raw("\x02\x02")) +
        entry("BiDiMode", ident("bdRightToLeft")) + entry("BorderWidth", raw("\x02\x03")) +
        entry("BorderStyle", ident("bsSingle")) +
        entry("Caption", raw("\x06\x01"
                             "c")) +
        entry("Color", ident("clWhite")) + entry("Constraints.MinWidth", raw("\x02\x0A")) +
        entry("Ctl3D", no) + entry("UseDockManager", no) + entry("DockSite", yes) +
        entry("DragCursor", ident("crArrow")) + entry("DragKind", ident("dkDock")) +
        entry("DragMode", ident("dmAutomatic")) + entry("Enabled", no) + entry("FullRepaint", no) +
        entry("Font.Charset", ident("ANSI_CHARSET")) + entry("Font.Color", ident("clRed")) +
        entry("Font.Height", raw("\x02\xF0")) +
        entry("Font.Name", raw("\x06\x05"
                               "Arial")) +
        entry("Font.Style", raw("\x0B\x00")) + entry("Locked", yes) + entry("ParentBiDiMode", no) +
        entry("ParentColor", no) + entry("ParentCtl3D", no) + entry("ParentFont", no) +
        entry("ParentShowHint", no) + entry("PopupMenu", ident("Owner")) + entry("ShowHint", yes) +
        entry("TabOrder", raw("\x02\x02")) + entry("TabStop", yes) + entry("Visible", no) +
        entry("GridPen.Color", ident("clGray")) + entry("GridPen.Mode", ident("pmXor")) +
        entry("GridPen.Style", ident("psDot")) + entry("GridPen.Width", raw("\x02\x02")) +
        entry("IsShowGrid", yes) + entry("GridSize", raw("\x02\x0A")) + entry("IsFillPic", no) +
        entry("OutProps.Strings", raw("\x01\x06\x01x\x00")) + entry("Rubberband.Color", ident("clGray")) +
        entry("Rubberband.PenWidth", raw("\x02\x02")) + entry("Rubberband.MoveWidth", raw("\x02\x08")) +
        entry("Rubberband.MoveHeight", raw("\x02\x08")) + entry("CoverMenu", yes) +
        entry("FixPosition", yes) + entry("FixSize", yes);
    const QByteArray stream = raw("TPF0"
                                  "\x09"
                                  "TDsnStage"
                                  "\x08"
                                  "DsnStage") +
                              entries + raw("\x00\x00");

    QWidget window;
    TDsnStage stage(&window);
    readComponent(stream, stage, &window);
    // The stored identifier Owner stands for the root of the stream, which is the stage itself.
    EXPECT_EQ(stage.PopupMenu(), &stage);
    EXPECT_EQ(stage.BorderStyle(), bsSingle);
    EXPECT_EQ(stage.OutProps()->lines(), QStringList{"x"});
    EXPECT_EQ(writeComponent(stage), stream);
}

// Runs one round trip for each class named below. A newly registered class is covered here once
// its name is added to this list.
TEST_F(ComponentStreamTest, EveryElementClassReadsBackAsItWasWritten) {
    for (const char* className : {"TVemtuBarCode", "TVemtuGDIImage", "TVemtuGDILB", "TVemtuGDIShape",
                                  "TVemtuLine", "TVemtuMoney", "TVemtuTable"}) {
        const ComponentFactory create = ComponentClasses::Find(className);
        // Stops before an empty factory is called when the class name is not registered.
        ASSERT_TRUE(create) << className;
        Document doc;
        TGraphicControl* element = create(&doc.window, nullptr);
        element->SetParent(&doc.stage);
        element->SetName("E");
        element->SetBounds(3, 4, 50, 60);
        const QByteArray list = writeElementList(doc.stage, doc.window);
        EXPECT_TRUE(list.startsWith("TPF0" + QByteArray(1, char(strlen(className))) + className))
            << className;

        Document copy;
        const ElementListResult read = readElementList(list, copy.window, copy.stage);
        ASSERT_EQ(read.elements.size(), 1) << className;
        // Compares the exact class. A qobject_cast would also accept a class derived from the
        // expected one.
        EXPECT_STREQ(read.elements[0]->metaObject()->className(), className);
        // The skipped entries are printed on failure, so the message shows what the reader could
        // not place.
        EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('\n').toStdString();
        EXPECT_EQ(writeElementList(copy.stage, copy.window), list) << className;
    }
}

// Starts with a barcode whose check sum method is untouched and expects no entry for it, then sets
// csmNone and expects one.
TEST_F(ComponentStreamTest, AClassicBarcodeStoresItsCheckSumMethodOnlyWhenItIsNone) {
    Document doc;
    auto* barcode = new TVemtuBarCode(&doc.window);
    barcode->SetParent(&doc.stage);
    barcode->SetName("xBarCode1");
    EXPECT_FALSE(writeElementList(doc.stage, doc.window).contains("CheckSumMethod"));

    barcode->SetCheckSumMethod(ClassicBarcode::csmNone);
    barcode->SetBarCodeType(ClassicBarcode::bcCodeEAN13);
    barcode->SetChecksum(true);
    barcode->SetBarLabel("No.");
    const QByteArray list = writeElementList(doc.stage, doc.window);
    // The literal is split after the length byte because c is a hex digit and would otherwise
    // become part of the escape. The same goes for bcCodeEAN13 below. Neither text contains a zero
    // byte, so a plain literal will do without raw().
    EXPECT_TRUE(list.contains("CheckSumMethod\x07\x07"
                              "csmNone"));
    EXPECT_TRUE(list.contains("BarCodeType\x07\x0b"
                              "bcCodeEAN13"));

    Document copy;
    const ElementListResult read = readElementList(list, copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 1);
    auto* back = qobject_cast<TVemtuBarCode*>(read.elements[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CheckSumMethod(), ClassicBarcode::csmNone);
    EXPECT_EQ(back->BarCodeType(), ClassicBarcode::bcCodeEAN13);
    EXPECT_TRUE(back->Checksum());
    EXPECT_EQ(back->BarLabel(), "No.");
    // The barcode has no valid EAN-13 text, and this shows as an error text on the element. The
    // read itself still succeeds and returns the element.
    EXPECT_EQ(back->ErrorText(), "Invalid Text len (EAN13)");
}

// Covers both barcode classes. A code that cannot be encoded has to end up in ErrorText(), without
// a message box, both while reading and while painting.
TEST_F(ComponentStreamTest, BarcodesWhoseCodesCannotBeEncodedReadWithoutAsking) {
    Document doc;
    auto* gdi = new TVemtuGDIBarCode(&doc.window);
    gdi->SetParent(&doc.stage);
    gdi->SetName("xBarCode1");
    gdi->SetBarCodeType(bcCode39);
    // The # character is not part of the Code 39 character set, so this code is invalid for the
    // type chosen above.
    gdi->SetCode(QString(250, u'#'));
    auto* classic = new TVemtuBarCode(&doc.window);
    classic->SetParent(&doc.stage);
    classic->SetName("xBarCode2");
    classic->SetBarCodeType(ClassicBarcode::bcCodeEAN13);
    // EAN-13 takes digits alone, so the letter makes this caption invalid.
    classic->SetCaption("12a");
    const QByteArray list = writeElementList(doc.stage, doc.window);

    // Created after the setters above, so it watches just the reading and the painting.
    ScriptedDialogs dialogs({}); // any message box fails the test
    Document copy;
    const ElementListResult read = readElementList(list, copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 2);
    EXPECT_EQ(qobject_cast<TVemtuGDIBarCode*>(read.elements[0])->ErrorText(), "InvalidCharacter.");
    EXPECT_EQ(qobject_cast<TVemtuBarCode*>(read.elements[1])->ErrorText(), "Barcode must be numeric");
    // Grabbing a widget makes it paint, which brings the drawing code under the same rule.
    for (TGraphicControl* element : read.elements)
        element->grab();
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// A link to a component outside the document is stored as the name of its window, a dot and its
// own name. Reading must find the same live widget again, so both forms have to exist at that
// moment.
TEST_F(ComponentStreamTest, AReferenceToAnotherFormsComponentIsStoredByTheFormsName) {
    QWidget mainWindow;
    mainWindow.setObjectName("MainFrm");
    // The panel lies between the form and the linked widget and has no name. It leaves no mark in
    // the stored path, so just the top window and the target count.
    QWidget panel(&mainWindow);
    QWidget richEdit(&panel);
    richEdit.setObjectName("RichEdit_GDILB");
    Document doc;
    auto* sample = new TSample(&doc.window);
    sample->SetParent(&doc.stage);
    sample->SetName("S");
    sample->SetLink(&richEdit);

    const QByteArray list = writeElementList(doc.stage, doc.window);
    // The length byte 0x16 is 22: seven letters for MainFrm, one dot and fourteen characters for
    // RichEdit_GDILB.
    EXPECT_TRUE(list.contains(raw("\x04"
                                  "Link"
                                  "\x07\x16"
                                  "MainFrm.RichEdit_GDILB")));
    Document copy;
    const ElementListResult read = readElementList(list, copy.window, copy.stage);
    EXPECT_EQ(qobject_cast<TSample*>(read.elements.value(0))->Link(), &richEdit);
}

// A text box fits itself to its text, but loading must not trigger that. The stored size stays
// until the first paint, which then sets the fitted size.
TEST_F(ComponentStreamTest, ATextBoxKeepsItsStoredSizeUntilItPaints) {
    Document doc;
    auto* box = new TVemtuGDILB(&doc.window);
    box->SetParent(&doc.stage);
    box->SetName("xLabel1");
    box->SetCaption("ABC");
    // Taken right after the caption is set and before the bounds are overwritten, because this is
    // the size that painting has to restore.
    const QSize fitted(box->Width(), box->Height());
    box->SetBounds(3, 4, 200, 80); // as a paint at another font size left it

    Document copy;
    const ElementListResult read =
        readElementList(writeElementList(doc.stage, doc.window), copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 1);
    TGraphicControl* element = read.elements.first();
    EXPECT_EQ(element->BoundsRect(), QRect(3, 4, 200, 80));
    element->grab();
    // Painting changes the size alone, and the position from the stream stays at (3, 4).
    EXPECT_EQ(element->BoundsRect(), QRect(QPoint(3, 4), fitted));
}

// Visible, ShowHint and Align are all moved off their usual values before writing, so that a
// reader that ignored them would be noticed.
TEST_F(ComponentStreamTest, AShapeKeepsItsPlatformLayoutProperties) {
    Document doc;
    auto* shape = new TVemtuGDIShape(&doc.window);
    shape->SetParent(&doc.stage);
    shape->SetName("xShape1");
    shape->SetVisible(false);
    shape->SetShowHint(true);
    shape->SetAlign(alTop);
    const QByteArray list = writeElementList(doc.stage, doc.window);

    Document copy;
    const ElementListResult read = readElementList(list, copy.window, copy.stage);
    ASSERT_EQ(read.elements.size(), 1);
    // Makes sure that none of the properties was set aside as unknown, which the value checks
    // alone would report less clearly.
    EXPECT_TRUE(read.skipped.isEmpty()) << read.skipped.join('\n').toStdString();
    const TGraphicControl* element = read.elements.first();
    EXPECT_FALSE(element->Visible());
    EXPECT_TRUE(element->ShowHint());
    EXPECT_EQ(element->Align(), alTop);
    EXPECT_EQ(writeElementList(copy.stage, copy.window), list);
}
