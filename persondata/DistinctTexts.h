#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <vector>

// Numbers texts in the order first met, each distinct text once: the texts lie one after
// another in one buffer, found again through an open-addressing table.
class DistinctTexts {
public:
    static constexpr int None = -1;

    int size() const { return int(spans_.size()); }
    QByteArrayView text(int number) const;
    // The number of a text, None when it was never added.
    int find(QByteArrayView text) const;
    // Makes room for that many more texts of that many bytes in all.
    void reserve(std::size_t texts, std::size_t bytes);
    // The number of a text, a new one when it was never added.
    int add(QByteArrayView text);
    // Keeps the texts marked kept, numbered anew from 0 in the order of their old numbers.
    void keep(const std::vector<bool>& kept);

private:
    struct Span {
        qsizetype start;
        std::uint32_t size;
        std::uint32_t hash;
    };
    struct Slot {
        std::uint32_t hash = 0;
        int number = None;
    };
    static std::uint32_t hashOf(QByteArrayView text);
    // The slot that holds the text or the empty slot where it belongs.
    std::size_t slotOf(QByteArrayView text, std::uint32_t hash) const;
    void rebuildSlots(std::size_t capacity);

    std::vector<char> bytes_;
    std::vector<Span> spans_;
    std::vector<Slot> slots_; // a power of two, at most half full
};
