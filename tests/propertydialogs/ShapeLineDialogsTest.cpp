/*
 * Exercises the property dialogs of the shape and line elements inside the document window.
 * editProperties opens a dialog on the placed element and runs the callback, whose edits reach the
 * element at once; the value it returns decides whether they are undone or kept. The cancel tests
 * therefore check twice, inside the callback and after it. One plain test covers the hatch icons
 * without a document.
 */
#include "DialogFixture.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "platform/ColorPickerButton.h"
#include "platform/RadioGroup.h"
#include "propertydialogs/Property_VemtuGDIShapeFrm.h"
#include "propertydialogs/Property_VemtuLineFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>

using namespace VemtuGDIShape;
using ShapeFrm = TProperty_VemtuGDIShapeFrm;
using LineFrm = TProperty_VemtuLineFrm;

TEST(ShapeHatchPreviewsTest, FiftyThreeDistinctPatterns) {
    const QList<QIcon> previews = ShapeFrm::HatchPreviews();
    ASSERT_EQ(previews.size(), 53);
    QSet<QByteArray> looks;
    for (const QIcon& preview : previews) {
        const QImage image = preview.pixmap(24, 24).toImage();
        // The byte array copies the pixels, since the image ends with this pass of the loop. Equal
        // icons fall together in the set.
        looks.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_GT(looks.size(), 40); // a few GDI+ styles share a pattern
}

class ShapeDialogTest : public DialogFixture {
protected:
    TVemtuGDIShape* shape = nullptr;
    void SetUp() override {
        // The base must set up first, as the shape is placed into the document it prepares.
        DialogFixture::SetUp();
        shape = place<TVemtuGDIShape>("TVemtuGDIShape");
    }
};

TEST_F(ShapeDialogTest, FillPanelsFollowTheFillTypeAndCancelRestoresEverything) {
    // A fill type and hint set before opening show that cancel returns to the state at opening,
    // not to fixed defaults.
    shape->SetFillType(ftBitmap);
    shape->SetHint("WName");
    const auto kind = shape->VemtuShapeType();
    const QString caption = shape->Caption();
    editProperties<ShapeFrm>([&](ShapeFrm& dialog) {
        EXPECT_EQ(dialog.cobHatchType->count(), 53);
        EXPECT_EQ(dialog.cobHatchType->itemText(52), "52");
        EXPECT_EQ(dialog.fillPanels->currentWidget()->objectName(), "pnlImg");
        dialog.cobFillType->setCurrentIndex(1);
        EXPECT_EQ(dialog.fillPanels->currentWidget()->objectName(), "pnlHatchFill");
        // The list index is the hatch style itself, 0 to 52.
        dialog.cobHatchType->setCurrentIndex(17);
        EXPECT_EQ(shape->HatchStyle(), 17);
        dialog.RGVemtuShapeType->SetItemIndex(qzCircle);
        dialog.txtVemtushapeCaption->setPlainText("one\ntwo");
        EXPECT_EQ(shape->Caption(), "one\r\ntwo");
        // These four edits are not checked here; they give the restore below something to undo.
        dialog.cobAlignment->setCurrentIndex(0);
        dialog.cobLayOut->setCurrentIndex(2);
        dialog.ckWrodWrap->click();
        dialog.cobWordDirection->setCurrentIndex(1);
        // The separator unbinds the shape.
        dialog.cobFields->setCurrentIndex(3);
        EXPECT_EQ(shape->Hint(), "");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(shape->FillType(), ftBitmap);
    EXPECT_EQ(shape->VemtuShapeType(), kind);
    EXPECT_EQ(shape->Caption(), caption);
    EXPECT_EQ(shape->Alignment(), taCN);
    EXPECT_EQ(shape->LayOut(), taCN);
    EXPECT_TRUE(shape->WordWrap());
    EXPECT_EQ(shape->WordDirection(), wdRrightToLeft);
    EXPECT_EQ(shape->Hint(), "WName");
}

TEST_F(ShapeDialogTest, NoBindingOnThePageBackground) {
    // The side must be shown first, so that the shape is placed on it.
    showSide(3);
    place<TVemtuGDIShape>("TVemtuGDIShape", {30, 30})->SetHint("Date");
    editProperties<ShapeFrm>([&](ShapeFrm& dialog) {
        EXPECT_FALSE(dialog.cobFields->isEnabled());
        EXPECT_EQ(dialog.cobFields->count(), 0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(DialogFixture, LineDialogKindsAndRestore) {
    auto* line = place<TVemtuLine>("TVemtuLine");
    line->SetHint("kept");
    const QRect bounds = line->BoundsRect();
    line->SetPenWidth(3);
    editProperties<LineFrm>([&](LineFrm& dialog) {
        dialog.RGLineType->SetItemIndex(3);
        EXPECT_EQ(line->LineType(), qzLeftRighUp);
        dialog.RGLineType->SetItemIndex(7);
        EXPECT_EQ(line->LineType(), qzBottomArc);
        dialog.spPenWidth->setValue(0);
        EXPECT_EQ(line->PenWidth(), 0);
        dialog.cobPenType->setCurrentIndex(2);
        dialog.spWidth->setValue(50.0);
        // 50 mm is 50 / 25.4 * 96 = 188.98 pixels, rounded to 189.
        EXPECT_EQ(line->Width(), 189);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(line->LineType(), qzHorizontal);
    EXPECT_EQ(line->PenWidth(), 3);
    EXPECT_EQ(line->PenStyle(), Gdiplus::DashStyleSolid);
    EXPECT_EQ(line->BoundsRect(), bounds);
    EXPECT_EQ(line->Hint(), "kept");
}
