// Every user command that changes a card is one undo step of its own: undo takes back
// that command alone, and redo brings it back.
#include "CardBuilding.h"
#include "ShownProgram.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "cardfile/UndoRing.h"
#include "designer/CardSizeFrm.h"
#include "designer/ChildFrm.h"
#include "designer/CompPalette.h"
#include "designer/MainFrm.h"
#include "platform/DsnStage.h"
#include "platform/FontChooser.h"
#include "printing/PrintOptionFrm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Changes what each window offers, then confirms it: another font, a wider card, a moved
// element, a drawn seal.
int changeAnyAndConfirm(QWidget* window) {
    if (auto* fonts = qobject_cast<FontChooser*>(window)) {
        QFont chosen("Noto Serif CJK SC");
        chosen.setPointSize(23);
        fonts->setCurrentFont(chosen);
        fonts->accept();
        return QDialog::Accepted;
    }
    if (auto* size = qobject_cast<TCardSizeFrm*>(window)) {
        size->show(); // it takes typed sizes once shown
        size->spWidth->setValue(size->spWidth->value() + 5);
        size->btnOK->click();
        return QDialog::Accepted;
    }
    return changeAndConfirm(window);
}

// The card as reading its undo snapshot makes it: an effect label read from a stream no
// longer sizes itself, for one.
QByteArray asRead(const QByteArray& snapshot) {
    QWidget owner;
    TDsnStage front(&owner), back(&owner);
    front.SetParent(&owner);
    back.SetParent(&owner);
    const int zoom = UndoSnapshot::restore(snapshot, front, back, owner);
    return UndoSnapshot::take(front, back, zoom, owner);
}

// The actions of a menu and of its submenus.
QList<QAction*> menuCommands(const QMenu& menu) {
    QList<QAction*> commands;
    for (QAction* action : menu.actions()) {
        if (action->menu())
            commands << menuCommands(*action->menu());
        else if (!action->isSeparator())
            commands << action;
    }
    return commands;
}

class UndoStepsTest : public ShownProgram {
protected:
    void SetUp() override {
        ShownProgram::SetUp();
        user.onWindow = changeAnyAndConfirm;
        card = NewBlankCard(*frm);
        const QList<QAction*> commands = elementInsertCommands(*frm);
        for (int i = 0; i < commands.size(); ++i) {
            card->InsertX = 7 + 17 * i;
            card->InsertY = 5 + 9 * i;
            commands[i]->trigger();
        }
        frm->RBBack->click();
        frm->MInsertLine->trigger();
        frm->RBFront->click();
        QCoreApplication::processEvents(); // elements that size themselves have painted
        card->StartHistory("the card as designed");
    }

    QByteArray undoable() const {
        return UndoSnapshot::take(*card->DsnStage, *card->DsnStage_Back, card->Zoom, *card);
    }
    QList<TGraphicControl*> elements() const { return card->DsnStage->Elements(); }
    QWidget* surface() const { return designSurfaceOf(*card->DsnStage); }
    void select(const QList<TGraphicControl*>& chosen) {
        card->DesignForm->ClearSelection();
        for (TGraphicControl* element : chosen)
            card->DesignForm->Select(element, true);
    }

    // Runs a route from the card as designed. When it changed what undo restores, that
    // change is one step: undo gives the card before it, redo the card after it, each as
    // reading makes it. Undo then goes back to the card as designed, for the next route.
    void expectOneStep(const std::string& route, const std::function<void()>& run) {
        SCOPED_TRACE(route);
        const QByteArray before = undoable();
        const int step = card->UndoRing.Current();
        run();
        const QByteArray after = undoable();
        if (after == before)
            return;
        changed << QString::fromStdString(route);
        EXPECT_TRUE(card->Modified);
        EXPECT_EQ(card->UndoRing.Current(), (step + 1) % TUndoRing::Size)
            << "steps taken: " << (card->UndoRing.Current() - step + TUndoRing::Size) % TUndoRing::Size;
        ASSERT_TRUE(frm->acUndo->isEnabled());
        frm->acUndo->trigger();
        EXPECT_TRUE(undoable() == asRead(before)) << "undo takes back the command alone";
        ASSERT_TRUE(frm->acRedo->isEnabled());
        frm->acRedo->trigger();
        EXPECT_TRUE(undoable() == asRead(after)) << "redo brings it back";
        frm->acUndo->trigger();
        ASSERT_TRUE(undoable() == asRead(before));
    }

    TChildFrm* card = nullptr;
    QStringList changed; // the routes that changed the card
};

} // namespace

TEST_F(UndoStepsTest, EveryCommandThatChangesTheCardIsUndoneAloneAndRedone) {
    const auto topmost = [this] { return elements().last(); };
    const auto centreOf = [](TGraphicControl* element) { return element->geometry().center(); };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        select({topmost()});
        QTest::keyClick(surface(), k, modifiers);
    };

    // The settings dialog of every kind of element, and the other ways into it.
    for (int i = 0; i < elements().size(); ++i)
        expectOneStep("属性设置 on " + std::string(elements()[i]->metaObject()->className()), [&, i] {
            select({elements()[i]});
            frm->acPropertys->trigger();
        });
    expectOneStep("double click on an element", [&] {
        select({elements().first()}); // by the first click
        QTest::mouseDClick(surface(), Qt::LeftButton, {}, centreOf(elements().first()));
    });
    expectOneStep("Enter on the design surface", [&] { key(Qt::Key_Return); });

    // The design surface's own commands, and a class placed from the palette.
    expectOneStep("mouse drag", [&] {
        const QPoint from = centreOf(topmost());
        QTest::mousePress(surface(), Qt::LeftButton, {}, from);
        QTest::mouseMove(surface(), from + QPoint(25, 15));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, from + QPoint(25, 15));
    });
    expectOneStep("resize by a handle", [&] {
        select({topmost()});
        const QPoint handle = topmost()->geometry().bottomRight() + QPoint(1, 1);
        QTest::mousePress(surface(), Qt::LeftButton, {}, handle);
        QTest::mouseMove(surface(), handle + QPoint(30, 20));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, handle + QPoint(30, 20));
    });
    expectOneStep("arrow keys", [&] {
        key(Qt::Key_Right);
        QTest::keyClick(surface(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(surface(), Qt::Key_Right, Qt::ShiftModifier);
    });
    expectOneStep("Delete key on two elements", [&] {
        select(elements().mid(elements().size() - 2));
        QTest::keyClick(surface(), Qt::Key_Delete);
    });
    expectOneStep("a palette class placed on the card", [&] {
        frm->DCCompPalette1->ClassButton("TVemtuLine")->click();
        QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(surface()->width() - 9, 4));
    });
    expectOneStep("the card size link", [&] { QTest::mouseClick(frm->lbCardSize_Set, Qt::LeftButton); });

    // Every command of the Edit, Insert and Tools menus (the tool bar and the pop-up menu
    // share their actions), on the topmost element and on all of them.
    QList<QAction*> commands;
    for (const QMenu* menu : {frm->MEdit, frm->MInsert, frm->MTools})
        commands << menuCommands(*menu);
    for (QAction* command : commands) {
        if (command == frm->acUndo || command == frm->acRedo)
            continue;
        const std::string name = command->objectName().toStdString();
        expectOneStep(name + " on 1", [&] {
            select({topmost()});
            command->trigger();
        });
        expectOneStep(name + " on all", [&] {
            select(elements());
            command->trigger();
        });
    }

    // The walk reached the commands of every kind.
    for (const char* route : {"属性设置 on TVemtuGDILB",
                              "double click on an element",
                              "mouse drag",
                              "arrow keys",
                              "Delete key on two elements",
                              "a palette class placed on the card",
                              "the card size link",
                              "AcDelete on all",
                              "AcCopy on 1",
                              "AcBack on 1",
                              "acLeft on all",
                              "acFont on all",
                              "acColor on all",
                              "acImageDeal on 1",
                              "acSameSizeAsCard on 1",
                              "MInsertLine on 1",
                              "MInsertMaskPic on 1",
                              "M_InsertDES on 1",
                              "MInsertChar on 1",
                              "acCopyAllFromSide on 1",
                              "AcCardSize on 1"})
        EXPECT_TRUE(changed.contains(route)) << route << " changed nothing";
}

// An element that sizes itself to its text has its size when inserted: undo and redo of
// the insertion give it back as it showed, not as the box it was placed in.
TEST_F(UndoStepsTest, RedoneInsertionKeepsTheSizeTheElementShowed) {
    const auto boundsOfAll = [this] {
        QList<QRect> bounds;
        for (TGraphicControl* element : elements())
            bounds << element->BoundsRect();
        return bounds;
    };
    const auto expectKeptSize = [&](const std::string& route, const std::function<void()>& insert) {
        SCOPED_TRACE(route);
        insert();
        QCoreApplication::processEvents(); // elements that size themselves have painted
        const QList<QRect> shown = boundsOfAll();
        frm->acUndo->trigger();
        frm->acRedo->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(boundsOfAll(), shown);
    };
    for (QAction* command : elementInsertCommands(*frm))
        expectKeptSize(command->objectName().toStdString(), [command] { command->trigger(); });
    for (const char* className :
         {"TVemtuGDILabel", "TQZFLabel", "TVemtuArcLabels", "TVemtuMutiLabel", "TVemtuGDILB"})
        expectKeptSize(std::string(className) + " from the palette", [&] {
            frm->DCCompPalette1->ClassButton(className)->click();
            QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(9, surface()->height() - 60));
        });
}
