/*
 * Keeps whole-card snapshots in a ring of slots and converts a card to and from the bytes of one
 * snapshot. The slots from oldest_ round to current_ are what undo can reach; filled slots after
 * current_ are what redo can reach. Writing moves current_ on and clears the rest, while Undo and
 * Redo only move the index. The functions in UndoSnapshot do not touch the ring: take produces the
 * bytes to write into it, and restore puts such bytes back on both stages.
 */
#include "cardfile/UndoRing.h"

#include "cardfile/ComponentStream.h"
#include "platform/DsnStage.h"
#include "platform/Messages.h"

#include <QtEndian>

void TUndoRing::WriteDoString(const QByteArray& snapshot, const QString& command) {
    runOpen_ = false;
    current_ = next(current_);
    // The ring is full when the new slot meets the oldest one: after slot 20 comes slot 0, so
    // oldest_ moves to 1 and that step is forgotten.
    if (current_ == oldest_)
        oldest_ = next(oldest_);
    if (oldest_ == -1)
        oldest_ = 0;
    slots_[size_t(current_)] = snapshot;
    commands_[size_t(current_)] = command;
    // CanRedo takes a filled next slot for a redo step, so the tail has to be emptied here.
    for (int slot = next(current_); slot != oldest_; slot = next(slot)) {
        slots_[size_t(slot)].clear();
        commands_[size_t(slot)].clear();
    }
}

void TUndoRing::WriteRunStep(const QByteArray& snapshot, const QString& command) {
    // Only the snapshot is replaced; the slot keeps the command of the run's first step.
    if (runOpen_) {
        slots_[size_t(current_)] = snapshot;
        return;
    }
    WriteDoString(snapshot, command);
    // Set last, because WriteDoString clears it.
    runOpen_ = true;
}

bool TUndoRing::CanUndo() const {
    return current_ != oldest_;
}

bool TUndoRing::CanRedo() const {
    if (current_ < 0)
        return false;
    const int n = next(current_);
    return n != oldest_ && !slots_[size_t(n)].isEmpty();
}

// CanUndo must hold before the call, since the step back itself checks no bound. The reference is
// to the slot itself, so a later write or Reset can change it.
const QByteArray& TUndoRing::Undo() {
    runOpen_ = false;
    current_ = previous(current_);
    return slots_[size_t(current_)];
}

const QByteArray& TUndoRing::Redo() {
    runOpen_ = false;
    current_ = next(current_);
    return slots_[size_t(current_)];
}

void TUndoRing::Reset() {
    for (QByteArray& slot : slots_)
        slot.clear();
    for (QString& command : commands_)
        command.clear();
    current_ = oldest_ = -1;
    runOpen_ = false;
}

namespace UndoSnapshot {

namespace {

void appendInt(QByteArray& out, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

qint32 readInt(const QByteArray& in, qsizetype& offset) {
    if (in.size() - offset < 4)
        throw StreamError{Messages::StreamReadError()};
    const qint32 value = qFromLittleEndian<qint32>(in.constData() + offset);
    offset += 4;
    return value;
}

QByteArray readBlock(const QByteArray& in, qsizetype& offset) {
    const qint32 length = readInt(in, offset);
    // The length is checked against the bytes left before anything is copied.
    if (length < 0 || in.size() - offset < length)
        throw StreamError{Messages::StreamReadError()};
    const QByteArray block = in.mid(offset, length);
    offset += length;
    return block;
}

} // namespace

QByteArray encode(const CardSnapshot& s) {
    QByteArray out;
    appendInt(out, s.width);
    appendInt(out, s.height);
    appendInt(out, s.zoom);
    appendInt(out, qint32(s.front.size()));
    out.append(s.front);
    appendInt(out, qint32(s.back.size()));
    out.append(s.back);
    return out;
}

CardSnapshot decode(const QByteArray& bytes) {
    qsizetype offset = 0;
    CardSnapshot s;
    s.width = readInt(bytes, offset);
    s.height = readInt(bytes, offset);
    s.zoom = readInt(bytes, offset);
    s.front = readBlock(bytes, offset);
    s.back = readBlock(bytes, offset);
    return s;
}

QByteArray take(const TDsnStage& front, const TDsnStage& back, int zoom, const QObject& owner) {
    return encode({front.Width(), front.Height(), zoom, ComponentStream::writeElementList(front, owner),
                   ComponentStream::writeElementList(back, owner)});
}

int restore(const QByteArray& bytes, TDsnStage& front, TDsnStage& back, QObject& owner) {
    // Decoding finishes before a stage is touched, so a snapshot that is cut short throws with
    // both sides unchanged.
    const CardSnapshot s = decode(bytes);
    for (TDsnStage* stage : {&front, &back}) {
        stage->SetWidth(s.width);
        stage->SetHeight(s.height);
    }
    ComponentStream::readElementList(s.front, owner, front);
    ComponentStream::readElementList(s.back, owner, back);
    return s.zoom;
}

} // namespace UndoSnapshot
