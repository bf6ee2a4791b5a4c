/*
 * Places one element of each registered kind on a card, opens a free layout and its editor on that
 * card, and compares what arrives there with what the kind's registry entry says. The elements are
 * named Kind1, Kind2 and so on, and their copies on position 1 end in _1, so a name leads from a
 * copy back to its kind. Dialogs met on the way are answered by a script while the elements are
 * placed and by LayoutAnswers afterwards.
 */
#include "elements/ElementKinds.h"
#include "PrintFixture.h"
#include "cardfile/ComponentClasses.h"
#include "cardfile/ElementHints.h"
#include "designer/CompPalette.h"
#include "designer/PropertyDialogRegistry.h"
#include "elements/ElementPrinting.h"
#include "platform/Hints.h"
#include "printing/EditFrm.h"
#include "printing/PrintFreeFrm.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Answers the free layout's questions while alive: a picture file to open, yes to a
// question, and closes each window shown at once, counting them.
class LayoutAnswers {
public:
    // One answer serves both file requests and questions: Yes together with the path. Windows are
    // told apart by their kind and get Rejected.
    explicit LayoutAnswers(const QString& pictureFile) {
        Dialogs::setHook([this, pictureFile](const Dialogs::Request& request) {
            if (request.kind == Dialogs::Request::Kind::Window)
                ++windows;
            return Dialogs::Answer{.result = request.kind == Dialogs::Request::Kind::Window
                                                 ? int(QDialog::Rejected)
                                                 : int(Dialogs::IDYES),
                                   .text = pictureFile};
        });
    }
    // The hook holds a pointer to this object, so it must not outlive it.
    ~LayoutAnswers() { Dialogs::setHook({}); }
    int windows = 0;
};

} // namespace

// Every registered element kind reaches each place that lists kinds: the card reader, the
// palette with its image and description, the design surface's names, the settings
// dialogs, the free layout's copies and its card editor, which types each kind's value,
// loads and clears each kind's picture, and opens on a click on each kind that takes one.
TEST_F(PrintFixture, EveryElementKindReachesEveryList) {
    // A new picture asks for its file: cancelled.
    auto cancel = std::make_unique<ScriptedDialogs>(
        QList<Dialogs::Answer>{Dialogs::Answer{.result = QDialog::Rejected, .accepted = false}});
    QHash<QString, const TElementKind*> placed; // by element name
    int number = 0;
    for (const TElementKind* kind : ElementKinds::All()) {
        SCOPED_TRACE(kind->className.toStdString());
        // The factory is called further down to place the element, so a kind without one ends the
        // test here.
        const ComponentFactory read = ComponentClasses::Find(kind->className);
        ASSERT_TRUE(read);

        if (kind->palettePosition > 0) {
            QToolButton* button = frm.DCCompPalette1->ClassButton(kind->className);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->icon().isNull());
            const QString hint = Hints::longHint(button->toolTip());
            EXPECT_NE(ElementHintText(hint, ElementHintPlace::StatusBar), hint);
        }
        if (!kind->namePrefix.isEmpty()) {
            // An insertable kind has its settings dialog and prints.
            EXPECT_TRUE(PropertyDialogRegistry::Find(kind->className));
            TGraphicControl* element = card->InsertElement(kind->className, {0, 0});
            ASSERT_NE(element, nullptr);
            EXPECT_TRUE(element->Name().startsWith(kind->SurfaceNamePrefix()))
                << element->Name().toStdString();
            EXPECT_TRUE(ElementPrinting::IsPrintable(*element));
            // Removed again so that the card keeps one element of each kind, the named one made
            // below.
            delete element;
        }

        // Made by the factory found above, so kinds that cannot be inserted from the palette are
        // placed too.
        TGraphicControl* onCard = read(card, card->DsnStage);
        onCard->SetName(QStringLiteral("Kind%1").arg(++number));
        onCard->SetParent(card->DsnStage);
        // Five columns 60 apart and rows 45 apart: number 7 stands at (130, 55). At 50 x 40 no two
        // overlap, so the clicks at the end each hit the element they aim at.
        onCard->SetBounds(10 + number % 5 * 60, 10 + number / 5 * 45, 50, 40);
        placed.insert(onCard->Name(), kind);
    }

    // Ended before the layout opens; from here on a new picture no longer needs its file request
    // cancelled.
    cancel.reset();

    dialog.SetMode(pmFreePrint);
    dialog.FormShow();
    TPrintFreeFrm layout(dialog, *card);
    // Kind12_1 yields Kind12. The anchors keep out elements under other names.
    const QRegularExpression copyName(QStringLiteral("^(Kind\\d+)_1$"));
    QSet<QString> copied;
    for (const TGraphicControl* element : layout.Panel(1, false)->Elements())
        if (const auto match = copyName.match(element->Name()); match.hasMatch())
            copied << match.captured(1);
    TEditFrm editor(layout);
    // The editor counts positions from 0 while Panel() counts from 1; both calls mean the first
    // position.
    editor.SetPosition(0);
    QSet<QString> listed;
    for (int row = 0; row < editor.lstComps->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = editor.lstComps->topLevelItem(row);
        if (const auto match = copyName.match(item->text(2)); match.hasMatch()) {
            listed << match.captured(1);
            EXPECT_FALSE(item->icon(0).isNull()) << item->text(2).toStdString();
            EXPECT_FALSE(item->text(1).isEmpty()) << item->text(2).toStdString();
        }
    }
    for (auto it = placed.cbegin(); it != placed.cend(); ++it) {
        SCOPED_TRACE(it.value()->className.toStdString());
        // Compared as equal values, so a copy or row that the registry does not announce fails
        // just as a missing one does.
        EXPECT_EQ(copied.contains(it.key()), it.value()->freeLayoutCopies);
        EXPECT_EQ(listed.contains(it.key()), it.value()->freeLayoutRow.has_value());
    }

    const QTemporaryDir files;
    const QString pictureFile = files.filePath("red.png");
    ASSERT_TRUE(filledPicture("PNG", Qt::red, QSize(6, 8)).size() > 0);
    {
        // The block closes the file, so its bytes are written out before the editor opens it.
        QFile file(pictureFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(filledPicture("PNG", Qt::red, QSize(6, 8)));
    }
    LayoutAnswers answers(pictureFile);
    for (int row = 0; row < editor.lstComps->topLevelItemCount(); ++row) {
        editor.SelectRow(row);
        TGraphicControl* element = editor.SelectedElement();
        ASSERT_NE(element, nullptr);
        const TElementKind* kind = ElementKinds::Of(*element);
        SCOPED_TRACE(element->Name().toStdString());
        // freeLayoutRow is read without a check, since a kind has a row here only when that value
        // is set, as compared above.
        if (kind->freeLayoutRow->typed) {
            editor.txtValue->setText("Typed");
            editor.ApplyValue();
            EXPECT_EQ(kind->ValueText(*element), "Typed");
        }
        if (kind->picture) {
            // The file request behind this click is answered with red.png. The element and the
            // editor's preview must both receive the picture before the next click clears it.
            editor.btnEditPhotoClick();
            EXPECT_FALSE(kind->picture->image(*element).isNull());
            EXPECT_FALSE(editor.imgPhoto->pixmap().isNull());
            editor.btnClearPhotoClick();
            EXPECT_TRUE(kind->picture->image(*element).isNull());
        }
    }
    for (const TGraphicControl* element : layout.Panel(1, false)->Elements()) {
        const auto match = copyName.match(element->Name());
        if (!match.hasMatch())
            continue;
        SCOPED_TRACE(element->Name().toStdString());
        const int before = answers.windows;
        TFreeCardPanel* panel = layout.Panel(1, false);
        // The release alone is sent, at the element's centre in the panel's coordinates, and it
        // reports no button as still held.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(element->geometry().center()),
                          QPointF(panel->mapToGlobal(element->geometry().center())), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &click);
        // The windows are counted as a difference, so each element is judged by its own click.
        EXPECT_EQ(answers.windows - before, placed[match.captured(1)]->freeLayoutOpensEditor ? 1 : 0);
    }
}
