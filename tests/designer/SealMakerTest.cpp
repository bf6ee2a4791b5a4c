/*
 * Runs the seal maker dialog as a user would and checks the picture and the parameters it leaves
 * in an image element. Dialogs::setHook() replaces the modal showings: the hook receives each
 * request, works on the TF_DES widgets when the request comes from the maker, and hands back a
 * result. A seal's parameters live as text lines in the image's Caption(); Write() makes those
 * lines and Read() parses them, which is how a seal is reopened for editing. The width PLAN_W is
 * stored in pixels and shown in millimetres.
 */
#include "TestSupport.h"
#include "designer/ElementInsertion.h"
#include "elements/VemtuGDIImage.h"
#include "platform/Components.h"
#include "seal/Form_DES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace StampParameters;

namespace {

// Millimetres per pixel at 96 pixels to the inch: a stored PLAN_W of 150 shows as 39.6875.
constexpr double K = 25.4 / 96;

// Answers the seal maker's modal showing with what the test does in it, then OK or Cancel.
class SealMakerScript {
public:
    // A file dialog the seal maker opens chooses `chosenFile`.
    explicit SealMakerScript(std::function<void(TF_DES&)> work, bool ok = true,
                             const QString& chosenFile = {}) {
        // The hook keeps a pointer to this object, so the destructor has to take it out again, and
        // the object must not be copied or moved meanwhile.
        Dialogs::setHook([this, work, ok, chosenFile](const Dialogs::Request& request) {
            // Recorded before the work runs, so the maker's own request precedes those of dialogs
            // it opens meanwhile; these come back into this same hook.
            requests << request;
            Dialogs::Answer answer;
            answer.text = chosenFile;
            // Only the maker's own showing gets the work and a result; a message or file dialog
            // gets just chosenFile, and an empty one counts as cancelling.
            if (auto* maker = qobject_cast<TF_DES*>(request.window)) {
                work(*maker);
                // Clicking the real button runs the maker's own accepting code, which returning
                // Accepted alone would skip.
                if (ok)
                    maker->btnOK->click();
                answer.result = ok ? QDialog::Accepted : QDialog::Rejected;
            }
            return answer;
        });
    }
    ~SealMakerScript() { Dialogs::setHook({}); }
    QList<Dialogs::Request> requests;
};

struct Card {
    QWidget owner;
    QWidget* stage = new QWidget(&owner);
    QList<TGraphicControl*> selected;

    InsertionTarget target() {
        InsertionTarget t;
        t.owner = &owner;
        t.stage = stage;
        t.insertPoint = QPoint(30, 40);
        // Counts up from 1 to the first free name: "xImage" gives xImage1 on an empty card and
        // xImage2 once that is taken. It looks in this Card, so the target must not outlive it.
        t.uniqueName = [this](const QString& prefix) {
            for (int n = 1;; ++n)
                if (!findOwnedComponent(&owner, prefix + QString::number(n)))
                    return prefix + QString::number(n);
        };
        t.select = [this](TGraphicControl* e) { selected = {e}; };
        return t;
    }
};

// Counts only fully opaque pure red; blended pixels along smoothed edges do not match. Each
// comparison adds 0 or 1.
int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == 0xFFFF0000;
    return count;
}

} // namespace

TEST(SealMaker, InsertsARoundCompanySealAtItsOwnSize) {
    Card card;
    SealMakerScript script([](TF_DES& maker) {
        EXPECT_EQ(maker.DES_Type(), Round);
        EXPECT_TRUE(maker.C0->isChecked());
        EXPECT_DOUBLE_EQ(maker.PLAN_W->value(), std::round(150 * K * 10000) / 10000);
        maker.LE_TXT->setText("布雷沃兰特印章有限公司");
    });
    ASSERT_TRUE(ElementInsertion::Run("M_InsertDES", card.target()));
    auto* image = card.owner.findChild<TVemtuGDIImage*>("xImage1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(card.selected, QList<TGraphicControl*>({image}));
    EXPECT_FALSE(image->Stretch());
    EXPECT_TRUE(image->Transparent());
    EXPECT_EQ(image->TransparentColor(), Colors::clWhite);
    const QImage picture = image->Picture()->image();
    // PLAN_W is 150 but the picture is 157 pixels a side, so the element has to take its size from
    // the picture.
    EXPECT_EQ(image->BoundsRect(), QRect(QPoint(30, 40), picture.size()));
    EXPECT_EQ(picture.size(), QSize(157, 157));
    EXPECT_GT(redPixels(picture), 1000);

    const std::optional<Stamp> stamp = Read(image->Caption()->lines());
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp->Type, Round);
    EXPECT_EQ(stamp->Parameters.value("LE_TXT"), "布雷沃兰特印章有限公司");
    EXPECT_EQ(stamp->Parameters.value("PLAN_W"), "150");
}

TEST(SealMaker, CancelInsertsNothingAndLeavesTheParametersAlone) {
    Card card;
    SealMakerScript script([](TF_DES& maker) { maker.LE_TXT->setText("x"); }, false);
    EXPECT_FALSE(ElementInsertion::Run("M_InsertDES", card.target()));
    EXPECT_EQ(card.owner.findChild<TVemtuGDIImage*>(), nullptr);

    // The same cancelled dialog on an existing seal: the lines must stay equal, and the empty
    // picture shows that nothing was drawn.
    TVemtuGDIImage image(nullptr);
    image.Caption()->SetLines(Write(Stamp()));
    const QStringList before = image.Caption()->lines();
    EXPECT_FALSE(EditStamp(image));
    EXPECT_EQ(image.Caption()->lines(), before);
    EXPECT_TRUE(image.Picture()->Empty());
}

// Reopening a stamp loads every stored parameter, and confirming writes them back as
// they were, whatever type an earlier use chose.
TEST(SealMaker, ReopeningAStampRestoresEveryParameter) {
    Stamp stored;
    stored.Type = FourCharacterSquare;
    stored.Style = SquareStyle;
    stored.Color = 0x00800000;
    // The preset has to come first, because it replaces the whole table and the single values
    // below are changes to it.
    stored.Parameters = Preset(FourCharacterSquare);
    stored.Parameters.setValue("PLAN_W", "80");
    stored.Parameters.setValue("SPE_JD", "200.5");
    stored.Parameters.setValue("LE_TXT", "张");
    stored.Parameters.setValue("FONTD2", "黑体");
    stored.Parameters.setValue("CODE_STYLE", "0");
    stored.Effect.GrayScale = true;
    stored.Effect.Transparent = false;
    stored.Effect.Rotate = 30;
    stored.Effect.Lightness = 40;
    stored.Effect.Saturation = 100;
    stored.Effect.Block = 3;
    TVemtuGDIImage image(nullptr);
    image.Caption()->SetLines(Write(stored));

    SealMakerScript script([](TF_DES& maker) {
        EXPECT_EQ(maker.DES_Type(), FourCharacterSquare);
        EXPECT_EQ(maker.DRAWStyle(), SquareStyle);
        EXPECT_TRUE(maker.NF_4->isChecked());
        EXPECT_EQ(maker.SealColor(), 0x00800000);
        EXPECT_NEAR(maker.PLAN_W->value(), 80 * K, 1e-4);
        EXPECT_DOUBLE_EQ(maker.SPE_JD->value(), 200.5);
        EXPECT_EQ(maker.LE_TXT->text(), "张");
        EXPECT_EQ(maker.FontD2->currentText(), "黑体");
        EXPECT_EQ(maker.Code_Style->currentIndex(), 0);
        EXPECT_FALSE(maker.CODE_L->isEnabled());
        EXPECT_TRUE(maker.CB_GrayScale->isChecked());
        EXPECT_FALSE(maker.CB_Transparent->isChecked());
        EXPECT_EQ(maker.SP_rotate->value(), 30);
        EXPECT_EQ(maker.TB_Lightness->value(), 40);
        EXPECT_EQ(maker.TB_Saturation->value(), 100);
        EXPECT_EQ(maker.TB_Block->value(), 3);
    });
    ASSERT_TRUE(EditStamp(image));
    // 80 pixels show as 21.1667 mm after rounding to four decimals, which would convert back to
    // about 80.0001; the stored text must still return as 80.
    EXPECT_EQ(image.Caption()->lines(), Write(stored));
    EXPECT_FALSE(image.Transparent());
    // Turned and not round: room for the corners.
    EXPECT_EQ(image.Picture()->Width(), 80 + 2 * 5 + 40);
}

TEST(SealMaker, MalformedParametersGiveTheRoundSealAndAMessage) {
    TVemtuGDIImage image(nullptr);
    // PLAN_W is not a number, and the result is the whole round preset, not the stored type 6 with
    // one value replaced.
    image.Caption()->SetLines({"PLAN_W=oops", "VC_END", "DES_Type=6", "DRAWStyle=2", "DES_COLOR=clRed"});
    SealMakerScript script([](TF_DES& maker) { EXPECT_EQ(maker.DES_Type(), Round); });
    ASSERT_TRUE(EditStamp(image));
    // The message comes before the maker opens, hence index 0; the other request is the maker
    // itself.
    ASSERT_EQ(script.requests.size(), 2);
    EXPECT_EQ(script.requests[0].kind, Dialogs::Request::Kind::Message);
    EXPECT_EQ(script.requests[0].title, "提示");
    EXPECT_EQ(Read(image.Caption()->lines())->Parameters.lines(), Preset(Round).lines());
}

TEST(SealMaker, EditsAreRecordedInTheTypesTableOnly) {
    TF_DES maker;
    SealMakerScript script([](TF_DES& m) {
        m.PLAN_W->setValue(40);
        m.CB_Style->setCurrentIndex(1); // the symbol type is drawn, not recorded
        m.C1->trigger();                // the oval
        EXPECT_EQ(m.DRAWStyle(), OvalStyle);
        EXPECT_EQ(m.SPE_TXT_2->text(), "合同专用章");
        const double ovalCodeHeight = m.CODE_HEIGHT->value();
        m.C0->trigger(); // back to round: no CODE_HEIGHT in its table, text 2 empty
        EXPECT_DOUBLE_EQ(m.CODE_HEIGHT->value(), ovalCodeHeight);
        EXPECT_EQ(m.SPE_TXT_2->text(), "");
        EXPECT_NEAR(m.PLAN_W->value(), 40, 1e-9);
    });
    ASSERT_TRUE(maker.Execute());
    // 40 mm divided by K is about 151.18 pixels, which is the form the table holds.
    EXPECT_EQ(maker.TableOf(Round).value("PLAN_W"), FormatReal(40 / K));
    EXPECT_EQ(maker.TableOf(Round).value("CB_STYLE"), "0");
    EXPECT_EQ(maker.TableOf(Oval).lines(), Preset(Oval).lines());
    // The symbol picture dialog was asked for, and cancelled.
    ASSERT_GE(script.requests.size(), 2);
    EXPECT_EQ(script.requests[1].kind, Dialogs::Request::Kind::OpenFile);
}

TEST(SealMaker, ZoomScalesTheStampPicture) {
    TF_DES maker;
    SealMakerScript script([](TF_DES& m) {
        m.CB_View->setCurrentText("200");
        m.CB_ViewChange();
        EXPECT_EQ(m.PreviewSize(), 582);
        // 313 pixels times K is about 82.8 mm.
        EXPECT_TRUE(m.ST_MJ->text().startsWith("长82.")) << m.ST_MJ->text().toStdString();
    });
    ASSERT_TRUE(maker.Execute());
    EXPECT_EQ(maker.StampPicture().size(), QSize(313, 313));
}

TEST(SealMaker, ExportSavesInTheChosenFileType) {
    QTemporaryDir folder;
    const QList<QByteArray> formats = {"bmp", "png", "jpeg"};
    // Shared with the hook by reference: each click on save opens a file dialog inside the loop,
    // which calls the hook again and reads the current index.
    qsizetype typeIndex = 0;
    Dialogs::setHook([&](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        if (auto* maker = qobject_cast<TF_DES*>(request.window)) {
            for (typeIndex = 0; typeIndex < formats.size(); ++typeIndex)
                maker->tbSavePic->click();
            maker->btnOK->click();
            answer.result = QDialog::Accepted;
        } else if (request.kind == Dialogs::Request::Kind::SaveFile) {
            // The name has no extension, so the maker has to add the one of the chosen filter:
            // seal2 becomes seal2.jpg.
            answer.text = folder.filePath("seal" + QString::number(typeIndex));
            *request.fileType = request.filter.split(";;").value(typeIndex);
        }
        return answer;
    });
    TF_DES maker;
    EXPECT_TRUE(maker.Execute());
    Dialogs::setHook({});
    const QStringList saved = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(saved, QStringList({"seal0.bmp", "seal1.png", "seal2.jpg"}));
    // QImageReader reports the format it finds for the file, so the content is checked besides the
    // name.
    for (qsizetype i = 0; i < saved.size(); ++i)
        EXPECT_EQ(QImageReader(folder.filePath(saved[i])).format(), formats[i]) << i;
}

// A custom symbol picture is kept with the seal's parameters, so that reopening the
// seal draws it again; a reader that looks values up by name passes it over.
TEST(SealMaker, ACustomSymbolIsKeptWithTheSeal) {
    QTemporaryDir folder;
    const QString symbolFile = folder.filePath("symbol.png");
    QImage symbol(40, 30, QImage::Format_RGB32);
    symbol.fill(Qt::blue);
    ASSERT_TRUE(symbol.save(symbolFile));

    TVemtuGDIImage image(nullptr);
    image.Caption()->SetLines(Write(Stamp()));
    QImage made;
    {
        // Kept in a block of its own so that its hook is removed before the second script installs
        // another.
        SealMakerScript script(
            [&](TF_DES& maker) {
                maker.CB_Style->setCurrentIndex(1);
                EXPECT_FALSE(maker.CurrentStamp().Symbol.isNull());
            },
            true, symbolFile);
        ASSERT_TRUE(EditStamp(image));
        made = image.Picture()->image();
    }
    const std::optional<Stamp> stored = Read(image.Caption()->lines());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Symbol.size(), symbol.size());
    EXPECT_EQ(stored->Symbol.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_TRUE(image.Caption()->lines().last().startsWith("DES_SYMBOL="));

    SealMakerScript again([&](TF_DES& maker) {
        EXPECT_EQ(maker.CB_Style->currentIndex(), 1);
        EXPECT_FALSE(maker.CurrentStamp().Symbol.isNull());
    });
    ASSERT_TRUE(EditStamp(image));
    EXPECT_EQ(image.Picture()->image(), made) << "the seal is drawn as it was made";
    // The one request is the maker itself, so the symbol came out of the caption lines.
    EXPECT_EQ(again.requests.size(), 1) << "no symbol file asked for";
}
