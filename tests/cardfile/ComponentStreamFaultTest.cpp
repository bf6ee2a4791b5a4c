/*
 * Feeds hand-made component streams with faults to the reader and fixes how far each fault
 * reaches. The helpers put records together from length-prefixed texts and property entries. In an
 * element list, a bad property value or an unknown class is skipped and noted in the result, while
 * a record whose structure is broken throws StreamError and leaves the elements read before it on
 * the stage. Reading into an existing component is stricter and stops at the first bad property.
 */
#include "StreamSamples.h"
#include "StreamTestSupport.h"
#include "TestSupport.h"

#include "cardfile/ComponentStream.h"
#include "elements/VemtuLine.h"

#include <gtest/gtest.h>

using namespace ComponentStream;

namespace {

class ComponentStreamFaultTest : public ::testing::Test {
protected:
    // Records name their class as text, so the sample classes must be registered before a read can
    // create them.
    void SetUp() override { registerSampleClasses(); }
};

// One length byte and then the text: "A" becomes 01 41. A single byte limits the text to 255
// bytes.
QByteArray shortText(const QByteArray& text) {
    return QByteArray(1, char(text.size())) + text;
}

// A signed record of the given class and name with the given property entries.
QByteArray record(const QByteArray& className, const QByteArray& name, const QByteArray& entries) {
    // The first zero byte ends the properties and the second the list of children. An entry
    // therefore goes before both, and a child record between them.
    return "TPF0" + shortText(className) + shortText(name) + entries + raw("\x00\x00");
}

QByteArray lineRecord(const QByteArray& name, const QByteArray& entries = {}) {
    return record("TVemtuLine", name, entries);
}

// Ends an element list; it stands where the signature of a next record would start.
const QByteArray end = raw("\x00");

QStringList namesOf(const QList<TGraphicControl*>& elements) {
    QStringList names;
    for (const TGraphicControl* element : elements)
        names << element->Name();
    return names;
}

// Reads the list and returns the error it throws (empty for none).
QString readError(const QByteArray& list, Document& doc) {
    try {
        // The result is lost when this throws, so callers look at doc.stage for the elements
        // already read.
        readElementList(list, doc.window, doc.stage);
    } catch (const StreamError& error) {
        return error.message;
    }
    return {};
}

} // namespace

TEST_F(ComponentStreamFaultTest, AFaultyPropertyIsDroppedAndReadingGoesOn) {
    struct Case {
        QByteArray entry;
        QString skipped;
    };
    // An entry is a length-prefixed name, a byte for the kind of value and the value: 02 01 is the
    // integer 1. The literals are split after an escape because a hex escape takes in all hex
    // digits that follow: "\x03Foo" would start with the single byte 3F.
    const Case cases[] = {
        {raw("\x03"
             "Foo"
             "\x02\x01"),
         "读取 L.Foo 出错：属性 Foo 不存在"},
        {raw("\x03"
             "Top"
             "\x06\x01"
             "x"),
         "读取 L.Top 出错：属性值无效"},
        {raw("\x08"
             "LineType"
             "\x07\x06"
             "qzNone"),
         "读取 L.LineType 出错：属性值无效"},
        {raw("\x0A"
             "Hint.Color"
             "\x02\x01"),
         "读取 L.Hint.Color 出错：属性路径无效"},
        {raw("\x08"
             "Pen.Nope"
             "\x02\x01"),
         "读取 L.Pen.Nope 出错：属性 Nope 不存在"},
        {raw("\x03"
             "Pen"
             "\x0D"),
         "读取 L.Pen 出错：属性值无效"},
        {raw("\x05"
             "Width"
             "\x0E\x01\x00\x00"),
         "读取 L.Width 出错：属性值无效"},
        {raw("\x07"
             "OnClick"
             "\x07\x05"
             "Click"),
         "读取 L.OnClick 出错：属性 OnClick 不存在"},
    };
    for (const Case& c : cases) {
        Document doc;
        // The faulty entry stands between two good ones. Left 7 shows that reading began well, and
        // PenColor that the reader used up exactly the bytes of the faulty value.
        const QByteArray entries = raw("\x04"
                                       "Left"
                                       "\x02\x07") +
                                   c.entry +
                                   raw("\x08"
                                       "PenColor"
                                       "\x07\x05"
                                       "clRed");
        // The second element shows that the record after the faulty one is found as well.
        const ElementListResult read =
            readElementList(lineRecord("L", entries) + lineRecord("M") + end, doc.window, doc.stage);
        ASSERT_EQ(namesOf(read.elements), QStringList({"L", "M"})) << c.skipped.toStdString();
        auto* line = qobject_cast<TVemtuLine*>(read.elements[0]);
        EXPECT_EQ(line->Left(), 7);
        // A dropped value leaves the property as it was, here and for LineType below.
        EXPECT_EQ(line->Top(), 0);
        EXPECT_EQ(line->LineType(), qzHorizontal);
        EXPECT_EQ(line->PenColor(), Colors::clRed);
        EXPECT_EQ(read.skipped, QStringList{c.skipped});
    }
}

TEST_F(ComponentStreamFaultTest, AnUndecodablePictureIsDroppedLikeAnyPropertyValue) {
    Document doc;
    // The picture's value states its own length, 03 00 00 00, so the reader finds the Count entry
    // behind it even though the three bytes are no picture.
    const QByteArray entries = raw("\x0C"
                                   "Picture.Data"
                                   "\x0A\x03\x00\x00\x00\x07"
                                   "TB"
                                   "\x05"
                                   "Count"
                                   "\x02\x09");
    const ElementListResult read =
        readElementList(record("TSample", "S", entries) + end, doc.window, doc.stage);
    ASSERT_EQ(read.elements.size(), 1);
    EXPECT_TRUE(qobject_cast<TSample*>(read.elements[0])->Picture()->Empty());
    EXPECT_EQ(qobject_cast<TSample*>(read.elements[0])->Count(), 9);
    EXPECT_EQ(read.skipped, QStringList{"读取 S.Picture.Data 出错：数据流读取错误"});
}

TEST_F(ComponentStreamFaultTest, ARecordOfAnUnknownClassIsSkippedWhole) {
    Document doc;
    // Values of a class that is not known still have to be walked through to find the record's
    // end. The binary value holds 01 02 and the collection has zero bytes of its own, which must
    // not be taken for that end.
    const QByteArray unknown = record("TUnknown", "U",
                                      raw("\x04"
                                          "Left"
                                          "\x0A\x02\x00\x00\x00\x01\x02"
                                          "\x05"
                                          "Items"
                                          "\x0E\x01\x01"
                                          "A"
                                          "\x02\x01\x00\x00"));
    QByteArray withChild = unknown;
    // Goes in before the last zero byte, which ends the children. The child has no signature of
    // its own.
    withChild.insert(withChild.size() - 1, raw("\x06"
                                               "TChild"
                                               "\x01"
                                               "C"
                                               "\x00\x00"));
    const ElementListResult read =
        readElementList(lineRecord("A") + withChild + lineRecord("B") + end, doc.window, doc.stage);
    EXPECT_EQ(namesOf(read.elements), QStringList({"A", "B"}));
    // One note for the whole record; the child inside it adds none.
    EXPECT_EQ(read.skipped, QStringList{"找不到类 TUnknown"});
}

TEST_F(ComponentStreamFaultTest, ABrokenRecordEndsTheReadKeepingTheElementsReadBefore) {
    struct Case {
        const char* what;
        QByteArray faulty;
        QString message;
    };
    // The three lengths are 2147483647 and, taken as signed numbers, -1 and -16; each must be
    // refused as going past the end. The 200 bytes of 01 open a list within a list. The string
    // list has an integer where a text belongs and ends the read, unlike the wrong values above
    // that are just dropped.
    const Case cases[] = {
        {"wrong signature", "TPFX" + lineRecord("B").mid(4), "数据流格式无效"},
        {"unknown value kind",
         lineRecord("B", raw("\x04"
                             "Left"
                             "\x30")),
         "属性值无效"},
        {"long text past the end",
         lineRecord("B", raw("\x04"
                             "Hint"
                             "\x0C\xFF\xFF\xFF\x7F"
                             "ab")),
         "数据流读取错误"},
        {"16-bit text past the end",
         lineRecord("B", raw("\x04"
                             "Hint"
                             "\x12\xFF\xFF\xFF\xFF"
                             "ab")),
         "数据流读取错误"},
        {"binary data past the end",
         lineRecord("B", raw("\x04"
                             "Hint"
                             "\x0A\xF0\xFF\xFF\xFF")),
         "数据流读取错误"},
        {"lists nested without end", lineRecord("B", "\x04Hint" + QByteArray(200, '\x01')), "数据流格式无效"},
        {"child position that is no integer", "TPF0" + raw("\xF2\x06\x01") + lineRecord("B").mid(4),
         "属性值无效"},
        {"collection item that is no list",
         record("TSampleGrid", "B",
                raw("\x04"
                    "Rows"
                    "\x0E\x05\x00")),
         "属性值无效"},
        {"faulty string list",
         record("TSample", "B",
                raw("\x0D"
                    "Lines.Strings"
                    "\x01\x02\x05\x00")),
         "读取 B.Lines.Strings 出错：属性值无效"},
    };
    for (const Case& c : cases) {
        Document doc;
        // "C" is a good record behind the faulty one and must not be read, since the reader has
        // lost its place in the stream.
        EXPECT_EQ(readError(lineRecord("A") + c.faulty + lineRecord("C") + end, doc), c.message) << c.what;
        EXPECT_EQ(namesOf(doc.stage.Elements()), QStringList{"A"}) << c.what;
        // The element read before must be out of its loading state although the read ended with an
        // error.
        EXPECT_FALSE(doc.stage.Elements().value(0)->IsLoading()) << c.what;
    }
}

TEST_F(ComponentStreamFaultTest, FaultsAreToldInTheInterfaceLanguage) {
    TempProgramFolder folder;
    // Puts the English texts in force while it exists. It is declared after the folder it uses and
    // so ends before it.
    const ShippedEnglish english(folder);
    Document doc;
    const ElementListResult read = readElementList(lineRecord("L", raw("\x03"
                                                                       "Foo"
                                                                       "\x02\x01")) +
                                                       record("TUnknown", "U", {}) + end,
                                                   doc.window, doc.stage);
    EXPECT_EQ(read.skipped,
              QStringList({"Error reading L.Foo: Property Foo does not exist", "Class TUnknown not found"}));
    Document broken;
    EXPECT_EQ(readError("TPFX" + lineRecord("B").mid(4) + end, broken), "Invalid stream format");
}

TEST_F(ComponentStreamFaultTest, AStreamCutAnywhereKeepsEveryWholeElement) {
    const QByteArray first = lineRecord("A", raw("\x04"
                                                 "Left"
                                                 "\x02\x07"));
    const QByteArray list = first +
                            lineRecord("B", raw("\x04"
                                                "Hint"
                                                "\x14\x03\x00\x00\x00\xE5\xBC\xA0"
                                                "\x04"
                                                "Left"
                                                "\x02\x09")) +
                            end;
    // Here the first record has 26 bytes and the list 66. Cuts 0 to 25 give no element, 26 to 64
    // give the first, and 65 gives both with just the end byte missing, which is an error too.
    for (qsizetype cut = 0; cut < list.size(); ++cut) {
        Document doc;
        EXPECT_EQ(readError(list.left(cut), doc), "数据流读取错误") << cut;
        const QList<TGraphicControl*> elements = doc.stage.Elements();
        EXPECT_EQ(elements.size(), cut < first.size() ? 0 : cut < list.size() - 1 ? 1 : 2) << cut;
        if (!elements.isEmpty()) {
            // The first element is complete with its property wherever the second one was cut.
            EXPECT_EQ(elements[0]->Left(), 7);
        }
    }
}

TEST_F(ComponentStreamFaultTest, APrefixByteIsAcceptedAndIgnored) {
    Document doc;
    // A prefix stands between signature and class name: F3 is followed by the integer 5 as child
    // position, F1 by nothing. mid(4) drops the record's own signature so that the prefix can be
    // put in.
    const QByteArray list = "TPF0" + raw("\xF3\x02\x05") + lineRecord("A").mid(4) + "TPF0" + raw("\xF1") +
                            lineRecord("B").mid(4) + end;
    const ElementListResult read = readElementList(list, doc.window, doc.stage);
    EXPECT_EQ(namesOf(read.elements), QStringList({"A", "B"}));
}

TEST_F(ComponentStreamFaultTest, ReadingIntoAnInstanceStopsAtTheFirstFaultKeepingWhatCameBefore) {
    QWidget window;
    TDsnStage stage(&window);
    const QByteArray header = raw("TPF0"
                                  "\x09"
                                  "TDsnStage"
                                  "\x08"
                                  "DsnStage");
    // Tag comes before the unknown property and Left after it, so the checks below can tell that
    // Tag was set and Left was not reached.
    const QByteArray stream = header + raw("\x03"
                                           "Tag"
                                           "\x02\x05"
                                           "\x03"
                                           "Foo"
                                           "\x02\x01"
                                           "\x04"
                                           "Left"
                                           "\x02\x09"
                                           "\x00\x00");
    try {
        readComponent(stream, stage, &window);
        ADD_FAILURE() << "no error";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.message, "读取 DsnStage.Foo 出错：属性 Foo 不存在");
    }
    EXPECT_EQ(stage.Tag(), 5);
    EXPECT_EQ(stage.Left(), 0);
    // Loading must be ended on the way out through the error as well.
    EXPECT_FALSE(stage.IsLoading());

    // The first is too short for a signature, the second has a wrong one, and the third promises a
    // property name of three letters and then ends.
    for (const QByteArray& broken : {raw("TPF"), raw("TPF1"), QByteArray(header).append('\x03')}) {
        try {
            readComponent(broken, stage, &window);
            ADD_FAILURE() << "no error";
        } catch (const StreamError& error) {
            EXPECT_EQ(error.message,
                      broken.startsWith("TPF0") || broken.size() < 4 ? "数据流读取错误" : "数据流格式无效");
        }
    }
}
