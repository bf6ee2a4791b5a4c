#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class QObject;
class TDsnStage;

// The undo history of a card document: a ring of 21 whole-card snapshots. It
// holds the current snapshot and up to 20 that undo can return to. Each snapshot is
// named after the command that left the card in that state.
class TUndoRing {
public:
    static constexpr int Size = 21;

    // Puts a snapshot into the slot after the current one and drops the redo tail.
    void WriteDoString(const QByteArray& snapshot, const QString& command);
    // One step of a run of small changes (arrow-key moves): the first step writes a new
    // slot and each further one replaces it, so that one undo takes the whole run back.
    // Any other write, undo, redo or reset ends the run, as does EndRun.
    void WriteRunStep(const QByteArray& snapshot, const QString& command);
    void EndRun() { runOpen_ = false; }
    bool CanUndo() const;
    bool CanRedo() const;
    // Steps back (or forward) one slot and returns the snapshot to restore.
    const QByteArray& Undo();
    const QByteArray& Redo();
    // Empties the ring (a save starts a new history).
    void Reset();
    int Current() const { return current_; }
    int Oldest() const { return oldest_; }
    // The command that left the current snapshot: the step undo takes back.
    QString CurrentCommand() const { return current_ < 0 ? QString() : commands_[size_t(current_)]; }

private:
    static int next(int slot) { return (slot + 1) % Size; }
    static int previous(int slot) { return (slot + Size - 1) % Size; }

    std::array<QByteArray, Size> slots_;
    std::array<QString, Size> commands_;
    int current_ = -1;
    int oldest_ = -1;
    bool runOpen_ = false;
};

// What a snapshot holds: the card size and zoom, and the front and back element lists.
struct CardSnapshot {
    int width = 0;
    int height = 0;
    int zoom = 100;
    QByteArray front; // element streams
    QByteArray back;
};

namespace UndoSnapshot {

// Little-endian: width, height, zoom, then each element stream preceded by its length.
QByteArray encode(const CardSnapshot& snapshot);
// Throws StreamError when the snapshot is cut short.
CardSnapshot decode(const QByteArray& bytes);
QByteArray take(const TDsnStage& front, const TDsnStage& back, int zoom, const QObject& owner);
// Rebuilds both sides: the size goes to both stages; returns the snapshot's zoom.
int restore(const QByteArray& bytes, TDsnStage& front, TDsnStage& back, QObject& owner);

} // namespace UndoSnapshot
