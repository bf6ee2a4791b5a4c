/*
 * Builds card files of the old layout byte by byte and checks how they are read, converted and
 * opened. A file is a width, a height and a colour for the front, then element records, and
 * optionally a BEGINBACK chunk with a colour and records for the back; integer(), chunk() and
 * record() assemble it. Some tests read the result into a bare Card, one calls the conversion
 * alone, and others go through the main window with ScriptedDialogs answering the messages.
 */
#include "TestSupport.h"

#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "cardfile/ComponentStream.h"
#include "cardfile/OldElementConversion.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLabel.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMoney.h"
#include "elements/VemtuShape.h"
#include "platform/DsnStage.h"
#include "platform/StdControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Four bytes, lowest first, whatever the host's byte order: 336 is 0x150 and becomes 50 01 00 00.
QByteArray integer(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// A length prefix counted in bytes, not characters, and then the bytes: chunk("clRed") is 05 00 00
// 00 followed by the five letters.
QByteArray chunk(const QByteArray& bytes) {
    return integer(qint32(bytes.size())) + bytes;
}

// An element record of the old layout: class name chunk, then its component stream.
QByteArray record(const QByteArray& className, const QObject& element) {
    // The class name is passed apart from the element, so a test can store a TImage under the name
    // TButton and so make a record the reader cannot create.
    return chunk(className) + chunk(ComponentStream::writeComponent(element));
}

TPicture redPicture() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    TPicture picture;
    picture.SetImage(image);
    return picture;
}

// A document window with front and back stages.
struct Card {
    // Declared first, hence destroyed last: the stages are members, and must be gone before the
    // window they are parented to, because a Qt parent deletes the children it still has.
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TDsnStage pageBackground{&window};
    TCardDocument document;
    // Holds the addresses of the members above, so it comes after them, and a Card must stay where
    // it was built.
    CardFileContent content{&window, &front, &back, &pageBackground, &document, {}};

    Card() {
        front.SetName("DsnStage");
        back.SetName("DsnStage_Back");
        pageBackground.SetName("DsnStage_PageBg");
        for (TDsnStage* stage : {&front, &back, &pageBackground})
            stage->SetParent(&window);
        // A marker colour that none of the test files contains: if it is still there after
        // reading, the file gave the back no colour.
        back.SetColor(0x123456);
    }
    // Gives null for no match as well as for several, so a non-null result proves that the stage
    // directly holds exactly one T.
    template <class T> T* only(TDsnStage& stage) const {
        const QList<T*> found = stage.findChildren<T*>(Qt::FindDirectChildrenOnly);
        return found.size() == 1 ? found.first() : nullptr;
    }
};

class OldCardLayoutTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_F(OldCardLayoutTest, AnOldCardOpensWithItsElementsConverted) {
    QWidget source;
    TLabel label(&source);
    label.SetName("Label1");
    label.SetCaption("姓名");
    label.SetHint("WName");
    label.SetTag(3);
    label.SetBounds(10, 20, 90, 30);
    label.Font()->SetColor(Colors::clRed);
    TVemtuShape shape(&source);
    shape.SetName("VemtuShape1");
    shape.Brush()->SetStyle(bsCross);
    shape.SetStartColor(Colors::clBlue); // the declared default: not stored, reads back white
    TImage background(&source);
    background.SetName("ImgBack");
    background.SetVisible(false);
    background.Picture()->Assign(redPicture());
    // Stored below as a TButton. Only its name matters, since the skipped record is reported as
    // "Button1 (TButton)".
    TImage unknown(&source);
    unknown.SetName("Button1");
    TShape circle(&source);
    circle.SetName("Shape1");
    circle.SetShape(stCircle);
    circle.Pen()->SetWidth(3);
    TVemtuLine line(&source);
    line.SetName("Line1");

    // 336 by 208, the front colour, four front records, then the back's colour and two records.
    // The colour text carries blanks and a line end and has its red in the low byte, $0000FF; one
    // class name is in capitals, and the line is stored as TLine. All of these must still be
    // understood.
    const QByteArray bytes = integer(336) + integer(208) + chunk("  $0000FF\r\n") + record("TLabel", label) +
                             record("TVEMTUSHAPE", shape) + record("TImage", background) +
                             record("TButton", unknown) + chunk("BEGINBACK") + chunk("clWhite") +
                             record("TShape", circle) + record("TLine", line);
    const QString path = dir.filePath("old.bvk");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    Card card;
    ScriptedDialogs dialogs({});
    const CardReadResult result = loadCardFile(path, card.content);
    EXPECT_TRUE(result.converted());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // The record of a class this program cannot create is listed, never dropped silently.
    EXPECT_EQ(result.status, CardReadResult::Partial);
    EXPECT_EQ(result.skippedElements, QStringList({"Button1 (TButton)"}));

    EXPECT_EQ(card.front.Width(), 336);
    EXPECT_EQ(card.back.Height(), 208);
    EXPECT_EQ(card.front.Color(), Colors::clRed);
    EXPECT_EQ(card.back.Color(), Colors::clWhite);
    EXPECT_FALSE(card.front.Picture()->Empty());
    EXPECT_FALSE(card.front.IsFillPic()); // the background picture control was hidden

    auto* text = card.only<TVemtuGDILB>(card.front);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Name(), "Label1_ts");
    EXPECT_EQ(text->Caption(), "姓名");
    EXPECT_EQ(text->Hint(), "WName");
    EXPECT_EQ(text->Tag(), 3);
    EXPECT_EQ(text->Font()->Color(), Colors::clRed);
    EXPECT_EQ(text->BoundsRect().topLeft(), QPoint(10, 20));
    EXPECT_NE(text->BoundsRect().size(), QSize(90, 30)); // the text box's own size
    auto* hatched = card.only<TVemtuGDIShape>(card.front);
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->Name(), "VemtuShape1_ts");
    EXPECT_EQ(hatched->FillType(), VemtuGDIShape::ftHatch);
    // Of the four front records only the label and the shape count: the picture of ImgBack became
    // the stage's own and Button1 was skipped.
    EXPECT_EQ(card.front.Elements().size(), 2);

    auto* converted = card.only<TVemtuGDIShape>(card.back);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->VemtuShapeType(), qzCircle);
    EXPECT_EQ(converted->PenWidth(), 3);
    EXPECT_NE(card.only<TVemtuLine>(card.back), nullptr); // lines are not converted
    EXPECT_EQ(card.back.Elements().size(), 2);
}

TEST_F(OldCardLayoutTest, EndsAndFaultsOfTheOldLayout) {
    struct Case {
        const char* what;
        QByteArray bytes;
        CardReadResult::Status status;
        TColor backColor;
    };
    QWidget source;
    TShape shape(&source);
    shape.SetName("Shape1");
    // None of the cases gives the back a colour, so the marker 0x123456 must survive in each. The
    // truncated one announces 99 bytes and ends there; size and colour were read by then, so it
    // counts as partly read, whereas a bad colour or a negative size makes the whole file
    // unreadable.
    const Case cases[] = {
        {"no back", integer(300) + integer(200) + chunk("clRed") + record("TShape", shape),
         CardReadResult::Complete, 0x123456},
        {"ends after BEGINBACK", integer(300) + integer(200) + chunk("clRed") + chunk("BEGINBACK"),
         CardReadResult::Complete, 0x123456},
        {"truncated", integer(300) + integer(200) + chunk("clRed") + chunk("TShape") + integer(99),
         CardReadResult::Partial, 0x123456},
        // Not cards of this layout at all: nothing was read.
        {"bad colour", integer(300) + integer(200) + chunk("reddish"), CardReadResult::Unreadable, 0x123456},
        {"no size", integer(300) + integer(-5) + chunk("clRed"), CardReadResult::Unreadable, 0x123456},
        {"negative version", integer(-300) + integer(200) + chunk("clRed"), CardReadResult::Unreadable,
         0x123456},
    };
    for (const Case& c : cases) {
        // A fresh target each time, so that no size or colour is left over from the case before.
        Card card;
        const CardReadResult result = readCardFile(c.bytes, card.content);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(card.back.Color(), c.backColor) << c.what;
        if (c.status != CardReadResult::Unreadable) {
            EXPECT_EQ(card.front.Width(), 300) << c.what;
        }
    }
}

TEST_F(OldCardLayoutTest, AFileOfRandomBytesOpensNoWindowAndAnnouncesNoConversion) {
    // Starts with a positive integer, as an old card would, and goes on with a fixed pattern, 13,
    // 151, 38 and so on, so the bytes are the same on every run.
    QByteArray noise = integer(1234);
    for (int i = 0; i < 400; ++i)
        noise += char((i * 7919 + 13) % 251);
    const QString path = dir.filePath("noise.bvk");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noise);
    file.close();

    TempProgramFolder folder;
    TMainFrm frm;
    frm.CommandLine = {};
    frm.show();
    QCoreApplication::processEvents();
    DocumentCommands::Connect();
    {
        // A single answer is scripted because only the error message may appear; a second request,
        // such as the conversion notice, fails the count below.
        ScriptedDialogs dialogs({Dialogs::Answer{}});
        DocumentCommands::OpenCardFile(path);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].text,
                  "文件打开错误！\n\n" + QDir::toNativeSeparators(path) + "\n数据流格式无效");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.ActiveDocument(), nullptr);
    EntryPoints() = TEntryPoints{};
}

// Runs the conversion alone, without a file, on five elements that differ in class and settings;
// the results are told apart by name, because each keeps its old one with _ts added.
TEST_F(OldCardLayoutTest, ConversionCarriesEachOldClassToItsCurrentClass) {
    Card card;
    auto* money = new TVemtuMoney(&card.window);
    money->SetName("Money1");
    money->SetMoneyNum(12.5);
    money->SetBounds(1, 2, 30, 40);
    auto* image = new TImage(&card.window);
    image->SetName("Image1");
    image->SetTransparent(true);
    image->Picture()->Assign(redPicture());
    image->SetBounds(5, 6, 70, 80);
    auto* gradient = new TVemtuShape(&card.window);
    gradient->SetName("Shape2");
    gradient->SetFillType(VemtuShape::ftGradient);
    gradient->SetVemtuShapeType(qzFiveStar);
    gradient->SetCaption("星");
    gradient->SetEndColor(Colors::clRed);
    gradient->SetGradientType(VemtuGDIShape::gdEllipse);
    auto* plain = new TShape(&card.window);
    plain->SetName("Shape3");
    plain->SetShape(stRoundSquare);
    plain->Pen()->SetStyle(psClear);
    plain->Pen()->SetWidth(4);
    plain->Brush()->SetColor(Colors::clBlue);
    auto* spaced = new TVemtuLabel(&card.window);
    spaced->SetName("VemtuLabel1");
    spaced->SetCaption("部门");
    spaced->SetHint("DepName");
    spaced->SetTag(-1);
    spaced->SetWordDirection(VemtuLabel::wdVertical);
    spaced->SetWordSpace(7);
    spaced->Font()->SetColor(Colors::clBlue);
    spaced->SetBounds(40, 50, 60, 200);
    for (TGraphicControl* element : QList<TGraphicControl*>{money, image, gradient, plain, spaced})
        element->SetParent(&card.front);

    ConvertOldElements(card.window, card.front);

    const QList<TVemtuGDILB*> texts = card.front.findChildren<TVemtuGDILB*>();
    // The money field and the spaced label end up in the same class; IsMoneyLabel() is what
    // separates them.
    ASSERT_EQ(texts.size(), 2);
    for (TVemtuGDILB* text : texts) {
        if (text->Name() == "Money1_ts") {
            EXPECT_TRUE(text->IsMoneyLabel());
            EXPECT_EQ(text->MoneyNum(), 12.5);
            EXPECT_EQ(text->BoundsRect(), QRect(1, 2, 30, 40));
        } else {
            EXPECT_EQ(text->Name(), "VemtuLabel1_ts");
            EXPECT_FALSE(text->IsMoneyLabel());
            EXPECT_EQ(text->Caption(), "部门");
            EXPECT_EQ(text->Hint(), "DepName");
            EXPECT_EQ(text->Tag(), -1);
            EXPECT_EQ(text->WordDirection(), TVemtuGDILB::wdVertical);
            EXPECT_EQ(text->WordSpace(), 7.0f);
            EXPECT_EQ(text->Font()->Color(), Colors::clBlue);
            // The full rectangle is kept here, unlike the TLabel of the first test, which keeps
            // only its corner.
            EXPECT_EQ(text->BoundsRect(), QRect(40, 50, 60, 200));
        }
    }
    auto* picture = card.only<TVemtuGDIImage>(card.front);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Name(), "Image1_ts");
    EXPECT_TRUE(picture->Transparent());
    EXPECT_FALSE(picture->Picture()->Empty());
    EXPECT_EQ(picture->BoundsRect(), QRect(5, 6, 70, 80));
    const QList<TVemtuGDIShape*> shapes = card.front.findChildren<TVemtuGDIShape*>();
    ASSERT_EQ(shapes.size(), 2);
    for (TVemtuGDIShape* shape : shapes) {
        if (shape->Name() == "Shape2_ts") {
            EXPECT_EQ(shape->FillType(), VemtuGDIShape::ftGradient);
            EXPECT_EQ(shape->VemtuShapeType(), qzFiveStar);
            EXPECT_EQ(shape->Caption(), "星");
            // No start colour was set on the old shape, and white is what it then stands for.
            EXPECT_EQ(shape->GradientBeginColor(), Colors::clWhite);
            EXPECT_EQ(shape->GradientEndColor(), Colors::clRed);
            EXPECT_EQ(shape->GradientType(), VemtuGDIShape::gdEllipse);
        } else {
            EXPECT_EQ(shape->Name(), "Shape3_ts");
            EXPECT_EQ(shape->FillType(), VemtuGDIShape::ftColor);
            EXPECT_EQ(shape->VemtuShapeType(), qzRoundSquare);
            // The old width of 4 is given up: a pen that draws nothing is expressed as width 0.
            EXPECT_EQ(shape->PenWidth(), 0); // clear pen
            EXPECT_EQ(shape->BrushColor(), Colors::clBlue);
        }
    }
    // Five elements in, five out, with no old label left: the converted ones replace the originals
    // instead of joining them.
    EXPECT_EQ(card.front.Elements().size(), 5);
    EXPECT_TRUE(card.front.findChildren<TVemtuLabel*>().isEmpty());
}

// The old card as the program opens it: converted after the notice, the element that
// could not be read named, and the file not offered for saving; the template preview
// reads the same file without a word.
TEST_F(OldCardLayoutTest, OpeningAndPreviewingAnOldCardInTheProgram) {
    QWidget source;
    TVemtuLabel label(&source);
    label.SetName("VemtuLabel1");
    label.SetCaption("编号");
    label.SetBounds(30, 40, 80, 20);
    TImage unknown(&source);
    unknown.SetName("Button1");
    const QString path = dir.filePath("old.bvk");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(integer(300) + integer(190) + chunk("clWhite") + record("TVemtuLabel", label) +
               record("TButton", unknown));
    file.close();

    TempProgramFolder folder;
    TMainFrm frm;
    frm.CommandLine = {};
    frm.show();
    QCoreApplication::processEvents();
    DocumentCommands::Connect();
    {
        // Two messages are expected in this order: the conversion notice, then the list of what
        // could not be read.
        ScriptedDialogs dialogs({Dialogs::Answer{}, Dialogs::Answer{}});
        DocumentCommands::OpenCardFile(path);
        ASSERT_EQ(dialogs.requests().size(), 2);
        EXPECT_EQ(dialogs.requests()[0].text, "你所打开的文件是低版本格式，必须进行转换才可打开!");
        EXPECT_TRUE(dialogs.requests()[1].text.endsWith("\nButton1 (TButton)"));
    }
    TChildFrm* card = frm.ActiveDocument();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->DsnStage->Elements().size(), 1);
    auto* text = qobject_cast<TVemtuGDILB*>(card->DsnStage->Elements().first());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Name(), "VemtuLabel1_ts");
    EXPECT_EQ(text->Caption(), "编号");
    EXPECT_TRUE(card->FileName.isEmpty());

    // An empty script: the preview has to manage without a dialog. It is reached through the entry
    // points, so it must run before they are cleared.
    ScriptedDialogs none({});
    const TEntryPoints::TemplatePictures preview = EntryPoints().TemplatePreview(path);
    EXPECT_EQ(preview.front.size(), QSize(300, 190));
    EXPECT_TRUE(none.requests().isEmpty());
    EntryPoints() = TEntryPoints{};
}
