/*
 * Reads card files back from disk into bare stages and checks what their records hold. One file is
 * a blank card saved through the document window; the others are templates that an external
 * generator writes into a temporary folder before each test of the fixture. StoredStages does the
 * reading for all tests, and expectStageSettings checks bevels and tab order for both sources. The
 * remaining tests hold the stored elements against the rendered preview and compare the colours of
 * texts and the filled shapes beneath them.
 */
#include "TestSupport.h"
#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "platform/DsnStage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The three stage records of a card file, read into stages that carry none of the
// document window's settings.
struct StoredStages {
    // Declared before the stages on purpose. Members are destroyed in reverse order, so the stages
    // leave their parent first; an owner destroyed earlier would delete children that are members,
    // not heap objects.
    QWidget owner;
    TDsnStage front{&owner}, back{&owner}, page{&owner};

    explicit StoredStages(const QString& path) {
        front.SetName("DsnStage");
        back.SetName("DsnStage_Back");
        page.SetName("DsnStage_PageBg");
        for (TDsnStage* stage : {&front, &back, &page})
            stage->SetParent(&owner);
        QFile file(path);
        // A constructor cannot use the ASSERT macros, which return from the function. After a
        // failure the reading goes on with no bytes, and the status check then reports the same
        // path.
        if (!file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << path.toStdString();
        // Needed just as a target while reading; the tests look at the stages alone, so it is
        // dropped at the end of the constructor.
        TCardDocument document;
        CardFileContent content{&owner, &front, &back, &page, &document, {}};
        EXPECT_EQ(readCardFile(file.readAll(), content).status, CardReadResult::Complete)
            << path.toStdString();
    }
};

void expectStageSettings(const QString& path) {
    const StoredStages stages(path);
    // Expects 0 for the front, 1 for the back and 2 for the page. The increment may stand inside
    // the macro because EXPECT_EQ evaluates its arguments once.
    int tabOrder = 0;
    for (const TDsnStage* stage : {&stages.front, &stages.back, &stages.page}) {
        EXPECT_EQ(stage->BevelOuter(), bvNone) << path.toStdString();
        EXPECT_EQ(stage->TabOrder(), tabOrder++) << path.toStdString();
    }
}

} // namespace

TEST(StageRecords, ACardSavedFromTheDocumentWindowHasNoBevelsAndTheStagesTabOrder) {
    TempProgramFolder folder;
    TMainFrm frm;
    TChildFrm& card = *NewBlankCard(frm);
    // Gives the card its target before saving, so that the save has a path to write to.
    card.FileName = folder.file("card.bvk");
    ASSERT_TRUE(DocumentCommands::SaveCard(card));
    expectStageSettings(card.FileName);
}

// The shipped templates, written by the template generator into a folder.
class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        QProcess generator;
        generator.start(QStringLiteral(BREVOLANT_MAKE_TEMPLATES), {out.path()});
        // Also false when the generator could not be started, so a wrong path to it fails here and
        // not later as missing templates. The limit is 60 seconds.
        ASSERT_TRUE(generator.waitForFinished(60000));
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    }
    // The entry points are global and the preview test fills them. Putting back an empty set keeps
    // its handlers from reaching tests that run later in the same process.
    void TearDown() override { EntryPoints() = TEntryPoints{}; }
    QTemporaryDir out;
    const QStringList names = {QStringLiteral("Blank.dft"), QStringLiteral("brevolant.dft"),
                               QStringLiteral("Tpls/员工卡/员工证.bvg"),
                               QStringLiteral("Tpls/名片/名片.bvg")};
};

TEST_F(ShippedTemplates, HaveNoBevelsAndTheStagesTabOrder) {
    for (const QString& name : names)
        expectStageSettings(out.filePath(name));
}

// The new/open dialog's preview shows every element of a template, empty pictures included.
TEST_F(ShippedTemplates, ShowEveryElementTheyHoldOnTheirPreview) {
    // Sets up the entry points, among them the TemplatePreview called in the loop.
    DocumentCommands::Connect();
    for (const QString& name : names) {
        const QString path = out.filePath(name);
        // The same file is read twice by different ways: the stages tell which elements exist and
        // where, the preview delivers the pixels to look for them in.
        const StoredStages stages(path);
        const TEntryPoints::TemplatePictures preview = EntryPoints().TemplatePreview(path);
        const QList<std::pair<const TDsnStage*, QImage>> sides = {{&stages.front, preview.front},
                                                                  {&stages.back, preview.back}};
        for (const auto& [stage, picture] : sides) {
            const QRgb background = Colors::toQColor(stage->Color()).rgb();
            // Cuts the element's rectangle out of the picture and looks for pixels that differ
            // from the stage colour; an element drawn nowhere leaves a plain background and an
            // empty result.
            for (const TGraphicControl* element : stage->Elements())
                EXPECT_FALSE(inkBounds(picture.copy(element->BoundsRect()), background).isEmpty())
                    << name.toStdString() << " " << element->Name().toStdString();
        }
    }
}

// A text laid over a filled band of a shipped template stands out from the band.
TEST_F(ShippedTemplates, TextsOverABandContrastWithIt) {
    // Relative luminance, from 0 for black to 1 for white. Each channel is made linear before
    // weighting, as colour values are not proportional to light: 0.5 becomes about 0.21. The three
    // weights add up to 1.
    const auto luminance = [](TColor colour) {
        const QColor c = Colors::toQColor(colour);
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    for (const QString& name : names) {
        const StoredStages stages(out.filePath(name));
        for (const TDsnStage* stage : {&stages.front, &stages.back}) {
            for (const TGraphicControl* band : stage->Elements()) {
                const auto* shape = qobject_cast<const TVemtuGDIShape*>(band);
                // Skips other kinds of element and shapes without a fill, which have no colour of
                // their own behind a text.
                if (!shape || !shape->IsBrush())
                    continue;
                for (const TGraphicControl* element : stage->Elements()) {
                    const auto* text = qobject_cast<const TVemtuGDILB*>(element);
                    // A text belongs to a band when its centre lies within the band's rectangle,
                    // so one that sticks out a little at the edge is still compared.
                    if (!text || !shape->BoundsRect().contains(text->BoundsRect().center()))
                        continue;
                    const auto [dark, light] =
                        std::minmax(luminance(text->Font()->Color()), luminance(shape->BrushColor()));
                    EXPECT_GE((light + 0.05) / (dark + 0.05), 3.0)
                        << name.toStdString() << " " << text->Name().toStdString();
                }
            }
        }
    }
}
