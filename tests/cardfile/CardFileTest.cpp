/*
 * Saves cards to disk or to a byte array, reads them into a second window and compares the outcome
 * with file bytes assembled here by hand. The helpers take the component streams from
 * writeComponent and writeElementList, so these tests fix how the file arranges its parts, not
 * what a component stream contains. Typically a filled Card is written and read into a fresh one,
 * whose stages, document and lock list are then checked. Other tests cut or alter the bytes, or
 * make opening and saving fail, to fix the state in which a card or a file is left.
 */
#include "StreamTestSupport.h"
#include "TestSupport.h"

#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "cardfile/CardPassword.h"
#include "cardfile/ComponentStream.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuQRCode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using ComponentStream::writeComponent;
using ComponentStream::writeElementList;

namespace {

// The thirteen values a document holds before a file has given it others; tests of short and
// damaged files expect them back unchanged.
const QStringList newCardPrintParams = {"2", "5", "0", "0",    "160",  "110", "0",
                                        "1", "0", "1", "2970", "2100", "2"};
// The same thirteen values as file text, one per line with CR LF after each, the last included.
// Change it together with the list above.
const QByteArray newCardPrintChunk =
    "2\r\n5\r\n0\r\n0\r\n160\r\n110\r\n0\r\n1\r\n0\r\n1\r\n2970\r\n2100\r\n2\r\n";

// A document window with its three stages, as the card file sees it.
struct Card {
    // The window is declared first so that it is destroyed last: the stages are members as well as
    // its children, and must be gone before a parent that would delete its remaining children.
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TDsnStage pageBackground{&window};
    TCardDocument document;
    // Holds pointers to the members above, so it is valid only as long as this Card stays where it
    // is.
    CardFileContent content{&window, &front, &back, &pageBackground, &document, {}};

    // Gives the stages the settings of an empty card. The position (5, 5) and the zero height of
    // the page background are also what the reader must restore, as the test of settled stages
    // checks.
    Card() {
        window.setObjectName("ChildFrm");
        const QStringList names = {"DsnStage", "DsnStage_Back", "DsnStage_PageBg"};
        TDsnStage* stages[] = {&front, &back, &pageBackground};
        for (int i = 0; i < 3; ++i) {
            stages[i]->SetName(names[i]);
            stages[i]->SetParent(&window);
            stages[i]->SetTabOrder(i);
            stages[i]->SetBevelOuter(bvNone);
            stages[i]->SetColor(Colors::clWhite);
            stages[i]->SetBounds(5, 5, 336, 208);
            stages[i]->Rubberband()->SetPenWidth(1);
        }
        // Replaces the size set in the loop for the page background alone; front and back keep 336
        // by 208.
        front.SetTag(1);
        pageBackground.SetBounds(5, 5, 794, 0);
        pageBackground.SetTag(1123);
    }

    // Puts a new element on the stage at the given left edge, with top 20 and size 100 by 60. The
    // test of stored bounds relies on that size.
    template <class Element> Element* add(TDsnStage& stage, const QString& name, int left) {
        auto* element = new Element(&window);
        element->SetParent(&stage);
        element->SetName(name);
        element->SetBounds(left, 20, 100, 60);
        element->SetHint("WName");
        return element;
    }

    // Two sides and a page background with a few elements.
    void fill() {
        // The tests count on these numbers: two elements on the front, one on the back and one on
        // the page background.
        add<TVemtuLine>(front, "xLine1", 10)->SetPenColor(Colors::clRed);
        add<TVemtuQRCode>(front, "xQRCode1", 120)->SetCode("123456");
        add<TVemtuLine>(back, "xLine2", 30);
        add<TVemtuLine>(pageBackground, "xLine3", 40);
        // Differs from the white set in the constructor, so a card read back has equal stage
        // streams only if the stage's own properties came from the file.
        back.SetColor(0x00C0FFEE);
        front.SetIsShowGrid(true);
    }
};

// Four bytes, lowest first, whatever the machine's own order. 6620000 is 0x00650360 and gives 60
// 03 65 00.
QByteArray integer(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// Puts the byte count before the bytes: "a" becomes 01 00 00 00 61, and empty input becomes four
// zero bytes.
QByteArray chunk(const QByteArray& bytes) {
    return integer(qint32(bytes.size())) + bytes;
}

// The items of a card file in their order, each with its count where it has one.
QList<QByteArray> fileItems(Card& card, qint32 version, const QByteArray& printParams,
                            const QByteArray& passwords, const QByteArray& locked,
                            const QByteArray& extensions = integer(0)) {
    // Of the versions used here, 5700001 gets no extension lists and 6620000 gets three, which
    // makes 10 and 13 items.
    const bool withExtensions = version >= CardFile::FirstExtensionVersion;
    // Other tests address the items by index. With extensions they are: 0 version, 1 to 3 front, 4
    // to 6 back, 7 print parameters, 8 passwords, 9 lock list, 10 to 12 page background.
    QList<QByteArray> items = {integer(version)};
    for (TDsnStage* stage : {&card.front, &card.back}) {
        items << chunk(writeComponent(*stage)) << chunk(writeElementList(*stage, card.window));
        // Extensions go in without chunk(), since they bring their own leading number: the default
        // integer(0) is an empty list.
        if (withExtensions)
            items << extensions;
    }
    items << chunk(printParams) << chunk(passwords) << chunk(locked);
    // The page background follows the document's lists instead of the other two stages, so a file
    // that ends after the back has none of these.
    items << chunk(writeComponent(card.pageBackground))
          << chunk(writeElementList(card.pageBackground, card.window));
    if (withExtensions)
        items << extensions;
    return items;
}

// Joins the first count items; the default -1 makes mid() return the whole list. With count 5 and
// no extensions the result ends after the back's elements.
QByteArray joined(const QList<QByteArray>& items, qsizetype count = -1) {
    QByteArray bytes;
    for (const QByteArray& item : items.mid(0, count))
        bytes += item;
    return bytes;
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so compare the result
// with content that is not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves just this function, and the calling test runs on with the failure
// recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Six streams, a stage and its element list for each side and the page background. Comparing two
// such lists compares whatever the streams store, but not the print parameters, passwords or lock
// list.
QList<QByteArray> sideStreams(Card& card) {
    QList<QByteArray> streams;
    for (TDsnStage* stage : {&card.front, &card.back, &card.pageBackground})
        streams << writeComponent(*stage) << writeElementList(*stage, card.window);
    return streams;
}

// GoogleTest makes a new fixture for each test, so each has its own folder and names such as
// card.bvk do not collide. The folder is removed with the fixture.
class CardFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(CardFileTest, SavedCardHasTheLayoutAndReadsBackEqual) {
    Card card;
    card.fill();
    // Index 4 is the "160" of a new card; the changed value shows that the list was written and
    // read, not left at its defaults.
    card.document.LstPrintParams[4] = "170";
    // Stored as a digest beforehand because digest() takes a fresh salt each time. A plain "abc"
    // would be turned into a digest while saving, and the expected bytes below could not be known.
    card.document.OpenPassword = CardPassword::digest("abc");
    card.content.lockedElements = {"xQRCode1"};
    const QString path = dir.filePath("card.bvk");
    ASSERT_TRUE(saveCardFile(path, card.content, CardFileKind::Card));

    // In the password text the first CR LF ends the digest and the second ends an empty line for
    // the modify password.
    const QByteArray expected = joined(fileItems(
        card, 6620000, "2\r\n5\r\n0\r\n0\r\n170\r\n110\r\n0\r\n1\r\n0\r\n1\r\n2970\r\n2100\r\n2\r\n",
        card.document.OpenPassword.toLatin1() + "\r\n\r\n", "qilvar\r\nxQRCode1\r\n"));
    EXPECT_EQ(fileBytes(path), expected);

    Card opened;
    // Must be gone after reading; if it stayed, the back's element list would differ from the
    // source's.
    opened.add<TVemtuLine>(opened.back, "Leftover", 0);
    const CardReadResult result = loadCardFile(path, opened.content);
    EXPECT_EQ(result.status, CardReadResult::Complete);
    EXPECT_EQ(result.version, 6620000);
    EXPECT_FALSE(result.needsConversion);
    EXPECT_EQ(sideStreams(opened), sideStreams(card));
    EXPECT_EQ(opened.document.LstPrintParams, card.document.LstPrintParams);
    EXPECT_EQ(opened.document.OpenPassword, card.document.OpenPassword);
    EXPECT_EQ(opened.document.ModifyPassword, "");
    EXPECT_EQ(opened.content.lockedElements, QStringList{"xQRCode1"});
}

// A card opens into a window not shown yet (its elements show with it) or, restored,
// into a shown one; either way the visible elements show in their stacking order.
TEST_F(CardFileTest, ReadElementsShowWithTheirWindowUnlessStoredHidden) {
    Card card;
    card.fill();
    // Added last, so it is also the last of the front's elements after reading, which the check of
    // last() below uses.
    card.add<TVemtuQRCode>(card.front, "xHidden", 60)->SetVisible(false);
    const QString path = dir.filePath("card.bvk");
    ASSERT_TRUE(saveCardFile(path, card.content, CardFileKind::Card));

    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "shown window" : "window shown after reading");
        Card opened;
        if (shownFirst)
            opened.window.show();
        // Takes the first place on the front, so first() below would return it if reading did not
        // remove it.
        opened.add<TVemtuLine>(opened.front, "Leftover", 0);
        ASSERT_EQ(loadCardFile(path, opened.content).status, CardReadResult::Complete);
        // Drawn onto a picture or a page before the window shows, they are not hidden either.
        EXPECT_FALSE(opened.front.Elements().first()->isHidden());
        // Changes nothing in the run where the window is already shown. There the reader must have
        // shown the elements itself, since Qt leaves a child added to a visible parent hidden
        // until it is shown.
        opened.window.show();
        QStringList shown;
        QStringList hidden;
        for (const TGraphicControl* element : opened.front.Elements())
            (element->isVisible() ? shown : hidden) << element->Name();
        EXPECT_EQ(shown, QStringList({"xLine1", "xQRCode1"}));
        EXPECT_EQ(hidden, QStringList{"xHidden"});
        // The element's own property must be false too, so that saving the card again keeps it
        // hidden.
        EXPECT_FALSE(opened.front.Elements().last()->Visible());
        EXPECT_TRUE(opened.back.Elements().first()->isVisible());
    }
}

// The names of the whole window count while reading: an element keeps its stored name
// unless one read before it, on any side, holds it in any case; the lock list names the
// first. Each element's widget takes the bounds it stored.
TEST_F(CardFileTest, ElementsReadTakeFreeNamesAndTheirStoredBounds) {
    Card card;
    // Read in the order front, back, page background: "xSame" keeps its name, "XSAME" clashes with
    // it and becomes "VemtuQRCode1", and "xOwn" is free.
    card.add<TVemtuLine>(card.front, "xSame", 10);
    card.add<TVemtuQRCode>(card.back, "XSAME", 30);
    card.add<TVemtuLine>(card.pageBackground, "xOwn", 40);
    // Differs in case from both stored names; after reading, the entry has the spelling of the
    // element it was matched to.
    card.content.lockedElements = {"xsame"};
    const QString path = dir.filePath("card.bvk");
    ASSERT_TRUE(saveCardFile(path, card.content, CardFileKind::Card));

    Card opened;
    opened.add<TVemtuLine>(opened.back, "xOwn", 0); // freed before reading: its name is free
    ASSERT_EQ(loadCardFile(path, opened.content).status, CardReadResult::Complete);
    QStringList names;
    for (TDsnStage* stage : {&opened.front, &opened.back, &opened.pageBackground}) {
        for (const TGraphicControl* element : stage->Elements()) {
            names << element->Name();
            // geometry() is the Qt widget's rectangle and BoundsRect() the element's own;
            // comparing them catches a reader that sets the property without moving the widget.
            EXPECT_EQ(element->geometry(), element->BoundsRect()) << element->Name().toStdString();
            EXPECT_EQ(element->BoundsRect().size(), QSize(100, 60));
        }
    }
    EXPECT_EQ(names, QStringList({"xSame", "VemtuQRCode1", "xOwn"}));
    EXPECT_EQ(opened.content.lockedElements, QStringList{"xSame"});
}

// A card file starts its lock list with a marker line even when nothing is locked, while a
// template has an empty chunk then. readCardFile is not told the kind, so it has to drop the
// marker where there is one.
TEST_F(CardFileTest, LockedListHasTheMarkerOnlyInCardFiles) {
    struct Case {
        CardFileKind kind;
        QStringList locked;
        QByteArray chunkText;
    };
    const Case cases[] = {
        {CardFileKind::Card, {}, "qilvar\r\n"},
        {CardFileKind::Card, {"xLine1", "xLine2"}, "qilvar\r\nxLine1\r\nxLine2\r\n"},
        {CardFileKind::Template, {}, ""},
        {CardFileKind::Template, {"xLine2"}, "xLine2\r\n"},
    };
    for (const Case& c : cases) {
        // A new source for each case, so the lock list of one case cannot reach the next.
        Card card;
        card.fill();
        card.content.lockedElements = c.locked;
        const QByteArray bytes = writeCardFile(card.content, c.kind);
        EXPECT_EQ(bytes, joined(fileItems(card, 6620000, newCardPrintChunk, "\r\n\r\n", c.chunkText)))
            << c.chunkText.constData();

        Card opened;
        EXPECT_EQ(readCardFile(bytes, opened.content).status, CardReadResult::Complete);
        EXPECT_EQ(opened.content.lockedElements, c.locked);
        EXPECT_EQ(opened.pageBackground.Elements().size(), 1); // read on after an empty list
    }
}

TEST_F(CardFileTest, ReadsEveryChunkedVersion) {
    Card source;
    source.fill();
    // Two pairs of chunks after their number, one chunk of them empty. The reader has to step over
    // all four to find the next stage.
    const QByteArray twoExtensions = integer(2) + chunk("a") + chunk("") + chunk("bc") + chunk("d");
    struct Case {
        qint32 version;
        qsizetype items; // how many items the file holds
        bool conversion;
        int pageElements;
    };
    // Without extensions, 5 items are the version and the stage and element chunks of front and
    // back; 10 add three text chunks and the page background's two. Version 5700000 asks for
    // conversion and 5700001 does not, though both are read here with the same 5 items.
    const Case cases[] = {
        {5700000, 5, true, 0},   // ends after the back: the window's defaults stay
        {5700001, 5, false, 0},  //
        {5700001, 10, false, 1}, // no extension lists
        {6620000, 13, false, 1}, // each side followed by two pairs of extension chunks
    };
    for (const Case& c : cases) {
        const QByteArray bytes =
            joined(fileItems(source, c.version, "3\r\n", "x\r\ny\r\n", "qilvar\r\nxLine2\r\n", twoExtensions),
                   c.items);
        Card opened;
        const CardReadResult result = readCardFile(bytes, opened.content);
        EXPECT_EQ(result.status, CardReadResult::Complete) << c.version << " " << c.items;
        EXPECT_EQ(result.needsConversion, c.conversion);
        EXPECT_EQ(opened.front.Elements().size(), 2);
        EXPECT_EQ(opened.back.Elements().size(), 1);
        EXPECT_EQ(opened.pageBackground.Elements().size(), c.pageElements);
        // One page element means that the file went beyond the back, so its lists replace the
        // defaults: "3" as the only print parameter and "x", the first password line, as the open
        // password.
        const bool complete = c.pageElements == 1;
        EXPECT_EQ(opened.document.LstPrintParams, complete ? QStringList{"3"} : newCardPrintParams);
        EXPECT_EQ(opened.document.OpenPassword, complete ? "x" : "");
        EXPECT_EQ(opened.content.lockedElements, complete ? QStringList{"xLine2"} : QStringList{});
    }
}

TEST_F(CardFileTest, StagesAreSettledAndPictureOutlinesKeptAfterReading) {
    using namespace VemtuGDIImage;
    const QList<TVemtuImgShape> shapes = {isRectangle,   isSquare, isRoundRect,
                                          isRoundSquare, isCircle, isEllipse};
    Card source;
    // Position and height are stored with values the reader must not keep: (40, 50) has to come
    // back as (5, 5), and the height 1123 as 0.
    source.front.SetBounds(40, 50, 336, 208);
    source.pageBackground.SetHeight(1123);
    // Shapes with an even index go to the front and those with an odd one to the back, three on
    // each side.
    for (int i = 0; i < shapes.size(); ++i)
        source.add<TVemtuGDIImage>(i % 2 ? source.back : source.front, QStringLiteral("xImage%1").arg(i), 0)
            ->SetVemtuImgShape(shapes[i]);
    Card opened;
    readCardFile(writeCardFile(source.content, CardFileKind::Card), opened.content);
    EXPECT_EQ(QPoint(opened.front.Left(), opened.front.Top()), QPoint(5, 5));
    EXPECT_EQ(opened.pageBackground.Height(), 0);
    for (int i = 0; i < shapes.size(); ++i) {
        // Searches the whole window by name, so it does not matter on which side an image lies.
        auto* image = opened.window.findChild<TVemtuGDIImage*>(QStringLiteral("xImage%1").arg(i));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->VemtuImgShape(), shapes[i]) << i;
    }
}

TEST_F(CardFileTest, TypedPasswordsAreSavedAsDigests) {
    Card card;
    card.document.OpenPassword = "abc";
    // Characters outside ASCII have to survive the way through digest and file as well.
    card.document.ModifyPassword = "密码";
    Card opened;
    readCardFile(writeCardFile(card.content, CardFileKind::Card), opened.content);
    EXPECT_TRUE(CardPassword::isDigest(opened.document.OpenPassword));
    EXPECT_TRUE(CardPassword::matches("abc", opened.document.OpenPassword));
    EXPECT_TRUE(CardPassword::matches("密码", opened.document.ModifyPassword));
    // Case counts: the digest of "abc" does not accept "ABC".
    EXPECT_FALSE(CardPassword::matches("ABC", opened.document.OpenPassword));
}

TEST_F(CardFileTest, DamagedFilesKeepWhatWasReadBeforeTheError) {
    Card source;
    source.fill();
    const QList<QByteArray> items = fileItems(source, 6620000, "7\r\n", "\r\n\r\n", "qilvar\r\n");
    // Byte position at which the item with this index starts. Adding 4 skips the chunk's count and
    // gives the first byte of its content.
    const auto offset = [&](int item) { return joined(items, item).size(); };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;
        int backElements;
        QStringList printParams;
        CardReadResult::Status status = CardReadResult::Partial;
    };
    QByteArray badSignature = joined(items);
    // Item 4 is the back stage, so this overwrites the first letter of its stream signature; item
    // 1 below is the front stage.
    badSignature[offset(4) + 4] = 'X';
    QByteArray badFrontSignature = joined(items);
    badFrontSignature[offset(1) + 4] = 'X';
    // The two bytes of the first case are the start of 6620000, half of a version number. The cut
    // at offset(8) + 2 falls inside the count of the passwords, the one at offset(8) + 5 after the
    // first of their four bytes; in both the print parameters are already read.
    const Case cases[] = {
        {"short version", "\x60\x03", "数据流读取错误", 7, newCardPrintParams, CardReadResult::Unreadable},
        {"front stage signature", badFrontSignature, "数据流格式无效", 0, newCardPrintParams,
         CardReadResult::Unreadable},
        {"cut in the back elements", joined(items).left(offset(5) + 10), "数据流读取错误", 0,
         newCardPrintParams},
        {"cut in a chunk count", joined(items).left(offset(8) + 2), "数据流读取错误", 1, {"7"}},
        {"cut in the passwords", joined(items).left(offset(8) + 5), "数据流读取错误", 1, {"7"}},
        {"back stage signature", badSignature, "数据流格式无效", 0, newCardPrintParams},
    };
    for (const Case& c : cases) {
        // Seven old elements tell the outcomes apart: 7 means nothing was cleared, 0 that the back
        // was emptied and not refilled, 1 that the source's line was read. A wrong front signature
        // is reported as Unreadable, yet the old elements are gone by then.
        Card opened;
        for (int i = 0; i < 7; ++i)
            opened.add<TVemtuLine>(opened.back, QStringLiteral("Old%1").arg(i), 0);
        opened.document.OpenPassword = "before";
        const CardReadResult result = readCardFile(c.bytes, opened.content);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(opened.back.Elements().size(), c.backElements) << c.what;
        EXPECT_EQ(opened.document.LstPrintParams, c.printParams) << c.what;
        // None of the files holds a whole password chunk, so the earlier password has to stay in
        // each case.
        EXPECT_EQ(opened.document.OpenPassword, "before") << c.what;
        if (c.status == CardReadResult::Partial) {
            EXPECT_EQ(opened.front.Elements().size(), 2) << c.what;
        }
    }
}

// The card file library never speaks to the user: what went wrong is in its results.
TEST_F(CardFileTest, AFileThatCannotBeOpenedChangesNothing) {
    Card opened;
    opened.add<TVemtuLine>(opened.front, "Kept", 0);
    // No answers are prepared, and requests() must still be empty after the call.
    ScriptedDialogs dialogs({});
    const CardReadResult result = loadCardFile(dir.filePath("missing.bvk"), opened.content);
    EXPECT_EQ(result.status, CardReadResult::NotOpened);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // Old elements may be removed only after the file is open; NotOpened, unlike Unreadable,
    // leaves the card as it was.
    EXPECT_EQ(opened.front.Elements().size(), 1);
}

TEST_F(CardFileTest, FirstChunkedVersionIsConverted) {
    Card source;
    const QString path = dir.filePath("v57.bvk");
    // The count 5 cuts the file after the back, so the three empty texts do not get into it.
    writeFile(path, joined(fileItems(source, 5700000, "", "", ""), 5));
    Card opened;
    ScriptedDialogs dialogs({});
    const CardReadResult result = loadCardFile(path, opened.content);
    // needsConversion stays true after loading, and converted() tells separately that the
    // conversion was done.
    EXPECT_TRUE(result.needsConversion);
    EXPECT_TRUE(result.converted());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(CardFileTest, FailedSaveLeavesThePreviousFileAndGivesTheReason) {
    Card card;
    card.fill();
    // The replacement beside a name of the longest length cannot be made.
    const QString longName = dir.filePath(QString(250, 'c'));
    writeFile(longName, "previous card");
    const struct {
        QString path;
        CardFileKind kind;
    } cases[] = {
        {longName, CardFileKind::Card},
        {longName, CardFileKind::Template},
        {dir.filePath("no such folder/card.bvk"), CardFileKind::Card},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs({});
        QString failure;
        EXPECT_FALSE(saveCardFile(c.path, card.content, c.kind, &failure));
        // Compares just the beginning, because the reason after the colon depends on what went
        // wrong.
        EXPECT_TRUE(failure.startsWith("文件“" + QDir::toNativeSeparators(c.path) + "”没有保存："))
            << failure.toStdString();
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    EXPECT_EQ(fileBytes(longName), "previous card");
    // The folder must hold nothing but the old file: a failed save may not leave a partly written
    // one beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString(250, 'c')});

    // On a full disk the card written so far is dropped and the old one stays whole.
    const QString kept = dir.filePath("kept.bvk");
    writeFile(kept, "previous card");
    {
        // Lives only in this block, so the old file is read back after it has ended.
        const FullDisk full(4);
        QString failure;
        EXPECT_FALSE(saveCardFile(kept, card.content, CardFileKind::Card, &failure));
        EXPECT_FALSE(failure.isEmpty());
    }
    EXPECT_EQ(fileBytes(kept), "previous card");
}

} // namespace
