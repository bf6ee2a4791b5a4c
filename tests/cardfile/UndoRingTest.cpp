/*
 * Checks the undo and redo history of card snapshots, then the snapshots themselves. The history
 * tests use short number texts as snapshots, so each expected value tells which step was reached.
 * The last test takes a snapshot of two stages, disturbs them and lets restore bring the size, the
 * zoom and the elements back.
 */
#include "cardfile/UndoRing.h"
#include "cardfile/ComponentStream.h"
#include "elements/VemtuLine.h"
#include "platform/DsnStage.h"

#include <gtest/gtest.h>

namespace {

QByteArray snapshot(int n) {
    return QByteArray::number(n);
}

} // namespace

TEST(UndoRing, KeepsTwentyStepsToUndoAfterTwentyFiveSnapshots) {
    TUndoRing ring;
    EXPECT_FALSE(ring.CanRedo());
    for (int n = 1; n <= 25; ++n)
        ring.WriteDoString(snapshot(n), "step");
    int undos = 0;
    QByteArray last;
    while (ring.CanUndo()) {
        last = ring.Undo();
        ++undos;
    }
    // Twenty undos from snapshot 25 end at 5, so the ring holds 21 snapshots: the current one and
    // the twenty before it.
    EXPECT_EQ(undos, 20);
    EXPECT_EQ(last, snapshot(5));
    EXPECT_TRUE(ring.CanRedo());
    EXPECT_EQ(ring.Redo(), snapshot(6));
}

// Each snapshot keeps the name of the command that took it.
TEST(UndoRing, ANewSnapshotAfterUndoDropsTheRedoTail) {
    TUndoRing ring;
    for (int n = 1; n <= 5; ++n)
        ring.WriteDoString(snapshot(n), "step" + QString::number(n));
    ring.Undo();
    EXPECT_EQ(ring.Undo(), snapshot(3));
    EXPECT_EQ(ring.CurrentCommand(), "step3");
    EXPECT_TRUE(ring.CanRedo());
    // Writing while at step 3 discards steps 4 and 5, so undo and redo then move between 3 and 6.
    ring.WriteDoString(snapshot(6), "step6");
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.Undo(), snapshot(3));
    EXPECT_EQ(ring.Redo(), snapshot(6));
    EXPECT_EQ(ring.CurrentCommand(), "step6");
    ring.Reset();
    EXPECT_EQ(ring.Current(), -1);
    EXPECT_TRUE(ring.CurrentCommand().isEmpty());
    ring.WriteDoString(snapshot(7), "acSave");
    EXPECT_FALSE(ring.CanUndo()); // a saved card starts a history of one snapshot
    EXPECT_FALSE(ring.CanRedo());
}

TEST(UndoRing, SnapshotRestoresSizeZoomAndBothSides) {
    QWidget owner;
    TDsnStage front(&owner), back(&owner);
    front.SetParent(&owner);
    back.SetParent(&owner);
    front.SetBounds(5, 5, 336, 208);
    back.SetBounds(5, 5, 336, 208);
    auto* line = new TVemtuLine(&owner);
    line->SetName("xLine1");
    line->SetParent(&front);
    line->SetBounds(10, 20, 30, 40);
    const QByteArray bytes = UndoSnapshot::take(front, back, 150, owner);

    const CardSnapshot decoded = UndoSnapshot::decode(bytes);
    EXPECT_EQ(decoded.width, 336);
    EXPECT_EQ(decoded.zoom, 150);
    EXPECT_EQ(bytes.size(), 20 + decoded.front.size() + decoded.back.size());

    // With the line gone and both widths changed, the checks after restore can pass only on what
    // the bytes hold.
    delete line;
    front.SetWidth(100);
    back.SetWidth(100);
    EXPECT_EQ(UndoSnapshot::restore(bytes, front, back, owner), 150);
    EXPECT_EQ(front.Width(), 336);
    EXPECT_EQ(back.Width(), 336);
    ASSERT_EQ(front.Elements().size(), 1);
    EXPECT_EQ(front.Elements().first()->BoundsRect(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(back.Elements().isEmpty());
    // A snapshot cut short raises StreamError rather than giving part of a card.
    EXPECT_THROW(UndoSnapshot::decode(bytes.left(30)), StreamError);
}
