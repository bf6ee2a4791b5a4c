/*
 * Checks what a stage paints, by reading single pixels of a grabbed image, and how it lists its
 * elements, then how components are owned and looked up by name. Two relations run side by side:
 * the constructor argument gives an element its owner, while SetParent gives the widget it lies
 * on. Lookup by name follows the owner, stacking order the parent.
 */
#include "platform/DsnStage.h"
#include "platform/Components.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Renders the stage without showing it; RGB32 drops alpha, so pixels compare equal to opaque
// colours.
QImage paint(TDsnStage& stage) {
    return stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(DsnStage, PaintsItsColourThenItsPictureThenTheGrid) {
    // Declared before the stage, so the stage is destroyed first and the window doesn't try to
    // delete an object on the stack.
    QWidget window;
    TDsnStage stage(&window);
    stage.SetParent(&window);
    stage.SetBounds(0, 0, 40, 30);
    stage.SetColor(Colors::clBlue);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    stage.Picture()->SetImage(picture);

    QImage image = paint(stage);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::blue)); // the picture waits for IsFillPic

    stage.SetIsFillPic(true);
    image = paint(stage);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green)); // stretched over the whole stage
    EXPECT_EQ(image.pixelColor(39, 29), QColor(Qt::green));

    stage.SetIsFillPic(false);
    stage.SetIsShowGrid(true);
    stage.SetGridSize(10);
    stage.GridPen()->SetColor(Colors::clRed);
    image = paint(stage);
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 0), QColor(Qt::red));
    // On the grid row y = 20 but between two crossings: the grid marks the crossings, and no line
    // joins them along the row.
    EXPECT_EQ(image.pixelColor(15, 20), QColor(Qt::blue));
}

TEST(DsnStage, ListsItsElementsInStackingOrder) {
    QWidget window;
    TDsnStage stage(&window);
    QList<TGraphicControl*> elements;
    for (int i = 0; i < 3; ++i) {
        elements << new TGraphicControl(&window);
        elements.last()->SetParent(&stage);
    }
    elements[0]->raise();
    EXPECT_EQ(stage.Elements(), QList<TGraphicControl*>({elements[1], elements[2], elements[0]}));
}

TEST(Components, AnOwnerHoldsItsNamedDescendantsButNotWhatOthersOwn) {
    QWidget window;
    QWidget other;
    TDsnStage stage(&window);
    stage.SetParent(&window);
    stage.SetName("DsnStage");
    auto* owned = new TGraphicControl(&window);
    owned->SetParent(&stage);
    owned->SetName("Line1");
    // Lies on the stage like the element before it, yet its owner is another widget, so the window
    // neither lists nor finds it.
    auto* foreign = new TGraphicControl(&other);
    foreign->SetParent(&stage);
    foreign->SetName("Line2");
    auto* panel = new QWidget(&window);
    auto* plain = new QObject(panel); // belongs to the window around it
    plain->setObjectName("LstPrintParams");
    (new QObject(&window))->setObjectName("qt_internal");
    new QObject(&window); // no name, no component

    EXPECT_EQ(ownedComponents(&window), QList<QObject*>({&stage, owned, plain}));
    EXPECT_EQ(findOwnedComponent(&window, "LINE1"), owned);
    EXPECT_EQ(findOwnedComponent(&window, "Line2"), nullptr);
    EXPECT_EQ(componentOwner(foreign), &other);
    EXPECT_EQ(componentOwner(owned), &window);
    EXPECT_EQ(componentOwner(plain), &window);
}

TEST(Components, NamesAreFoundInAnyCaseOfTheirLetters) {
    QWidget window;
    TDsnStage stage(&window);
    stage.SetParent(&window);
    // U+10400 takes two UTF-16 units, so its case can't be folded unit by unit; the Han name has
    // no case at all.
    const QStringList stored = {"xLabel1", QStringLiteral("Größe"), QStringLiteral("ΣΙΓΜΑ"),
                                QStringLiteral("姓名"), QStringLiteral("x\U00010400")};
    for (const QString& name : stored) {
        auto* element = new TGraphicControl(&window);
        element->SetParent(&stage);
        element->SetName(name);
    }
    const ComponentNames names(&window);
    const QStringList asked = {"XLABEL1", QStringLiteral("GRÖßE"), QStringLiteral("σιγμα"),
                               QStringLiteral("姓名"), QStringLiteral("X\U00010428")};
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QObject* found = names.find(asked[i]);
        ASSERT_NE(found, nullptr) << qPrintable(asked[i]);
        // The object keeps its stored spelling; just the comparison ignores case.
        EXPECT_EQ(found->objectName(), stored[i]);
    }
    EXPECT_EQ(names.find("xLabel2"), nullptr);
    EXPECT_EQ(names.find(QStringLiteral("Grosse")), nullptr);
}
