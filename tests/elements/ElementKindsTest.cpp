#include "elements/ElementKinds.h"
#include "SourceTree.h"
#include "elements/IconDrawing.h"
#include "platform/GraphicControl.h"

#include <QFileInfo>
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
    QSet<QString> insertCommands;
    int pictureKinds = 0, textKinds = 0;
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
        if (!kind->insertion.command.isEmpty()) {
            EXPECT_FALSE(insertCommands.contains(kind->insertion.command));
            insertCommands << kind->insertion.command;
            EXPECT_TRUE(kind->insertion.setUp);
        }
        if (kind->insertion.pictureFilter) {
            EXPECT_TRUE(kind->picture);
            EXPECT_FALSE(kind->insertion.pictureFilter().isEmpty());
        }
        if (kind->insertion.showPicture) {
            EXPECT_TRUE(kind->insertion.pictureFilter);
            ++pictureKinds;
        }
        if (kind->insertion.holdsText) {
            EXPECT_TRUE(kind->insertion.setUp);
            ++textKinds;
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
    // One kind holds the pictures and one the text that the designer pastes and imports.
    EXPECT_EQ(pictureKinds, 1);
    EXPECT_EQ(textKinds, 1);
}

// Only its own files name a kind: the file pair declaring the class, the element and
// dialog folders, and the files below that use a particular kind on purpose. Anything
// the program does per kind is read from the kinds, so no other list names them.
TEST(ElementKinds, OnlyTheirOwnFilesNameTheKinds) {
    const QMap<QString, QStringList> onPurpose = {
        // The video window shows its frames, and the box it captures, in plain pictures.
        {"capture/VideoBoxSelection.h", {"TImage"}},
        {"capture/VideoBoxSelection.cpp", {"TImage"}},
        {"capture/VideoForm.h", {"TImage"}},
        {"capture/VideoForm.cpp", {"TImage"}},
        {"capture/VideoSelSizeSetFrm.h", {"TImage", "TShape"}},
        {"capture/VideoSelSizeSetFrm.cpp", {"TImage", "TShape"}},
        // The old layout keeps a side's background as a plain picture named for it.
        {"cardfile/CardFile.cpp", {"TImage"}},
        // Converts the old kinds into the present ones.
        {"cardfile/OldElementConversion.cpp",
         {"TImage", "TLabel", "TShape", "TVemtuGDIImage", "TVemtuGDILB", "TVemtuGDIShape", "TVemtuLabel",
          "TVemtuMoney", "TVemtuShape"}},
        // Photo and picture lists fill the person's photo and picture elements.
        {"persondata/SharedRoutines.h", {"TVemtuGDIImage", "TVemtuGDIShape"}},
        {"persondata/SharedRoutines.cpp", {"TVemtuGDIImage", "TVemtuGDIShape"}},
        // The person windows show photos in picture elements and plain pictures.
        {"persons/InDataQuickFrm.h", {"TImage"}},
        {"persons/InDataQuickFrm.cpp", {"TImage"}},
        {"persons/PersonsFrm.h", {"TImage", "TVemtuGDIImage"}},
        {"persons/PersonsFrm.cpp", {"TVemtuGDIImage"}},
        // The free layout and the print panel show a side's background in a picture element.
        {"printing/PrintFreeFrm.cpp", {"TVemtuGDIImage"}},
        {"printing/PrintPanel.cpp", {"TVemtuGDIImage"}},
        // The seal maker draws a stamp into a picture element.
        {"seal/Form_DES.h", {"TVemtuGDIImage"}},
        {"seal/Form_DES.cpp", {"TVemtuGDIImage"}},
        // The image commands edit a picture element's own picture through its bitmap file.
        {"designer/ImageCommands.h", {"TVemtuGDIImage"}},
        {"designer/ImageCommands.cpp", {"TVemtuGDIImage"}},
    };
    const QMap<QString, QString> sources = SourceTree::librarySources();
    ASSERT_FALSE(sources.isEmpty());
    QStringList named; // "file: class"
    for (const TElementKind* kind : ElementKinds::All()) {
        const QRegularExpression name(QStringLiteral("\\b%1\\b").arg(kind->className));
        const QRegularExpression declared(
            QStringLiteral("\\bclass\\s+%1\\s*(final\\s*)?:").arg(kind->className));
        QSet<QString> own; // file names without extension
        for (auto file = sources.cbegin(); file != sources.cend(); ++file)
            if (file.value().contains(declared))
                own << file.key().chopped(QFileInfo(file.key()).suffix().size() + 1);
        for (auto file = sources.cbegin(); file != sources.cend(); ++file) {
            const QString& path = file.key();
            // The template generator builds the shipped templates of particular kinds.
            if (path.startsWith("elements/") || path.startsWith("propertydialogs/") ||
                path.startsWith("app/templates/") ||
                own.contains(path.chopped(QFileInfo(path).suffix().size() + 1)) ||
                onPurpose.value(path).contains(kind->className))
                continue;
            if (file.value().contains(name))
                named << path + ": " + kind->className;
        }
    }
    EXPECT_TRUE(named.isEmpty()) << named.join('\n').toStdString();
}
