#include "elements/ElementKinds.h"
#include "elements/IconDrawing.h"
#include "platform/GraphicControl.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::string nameOf(const TElementKind& kind) {
    return kind.className.toStdString();
}

} // namespace

// What each list needs of a kind is there: a kind on the palette can be named, drawn and
// described; a row in the free layout's editor belongs to a copied kind and is marked by
// a kind that has an image.
TEST(ElementKinds, EveryKindIsComplete) {
    QSet<int> palettePlaces;
    for (const TElementKind* kind : ElementKinds::All()) {
        SCOPED_TRACE(nameOf(*kind));
        ASSERT_TRUE(kind->create);
        QWidget stage;
        std::unique_ptr<TGraphicControl> element(kind->create(nullptr, &stage));
        EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()), kind->className);
        EXPECT_EQ(ElementKinds::Of(*element), kind);
        EXPECT_EQ(ElementKinds::Find(kind->className.toLower()), kind);

        EXPECT_EQ(kind->hintKey.isEmpty(), kind->hintText.isEmpty());
        if (kind->palettePosition > 0) {
            EXPECT_FALSE(palettePlaces.contains(kind->palettePosition));
            palettePlaces << kind->palettePosition;
            EXPECT_FALSE(kind->namePrefix.isEmpty());
            EXPECT_FALSE(IconDrawing::drawn(kind->paletteIcon).isNull());
            EXPECT_FALSE(kind->hintKey.isEmpty());
        }
        if (kind->freeLayoutRow) {
            EXPECT_TRUE(kind->freeLayoutCopies);
            EXPECT_FALSE(kind->freeLayoutRow->kindKey.isEmpty());
            EXPECT_FALSE(kind->freeLayoutRow->kindText.isEmpty());
            const QString iconClass =
                kind->freeLayoutRow->iconClass.isEmpty() ? kind->className : kind->freeLayoutRow->iconClass;
            const TElementKind* marking = ElementKinds::Find(iconClass);
            ASSERT_NE(marking, nullptr) << iconClass.toStdString();
            EXPECT_TRUE(marking->paletteIcon) << iconClass.toStdString();
        }
    }
    // The palette's places run from 1 without gaps.
    for (int place = 1; place <= palettePlaces.size(); ++place)
        EXPECT_TRUE(palettePlaces.contains(place)) << place;
    EXPECT_EQ(ElementKinds::PaletteClasses().size(), palettePlaces.size());
}
