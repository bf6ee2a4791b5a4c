#pragma once

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Numbers texts in the order first met, each distinct text once: the texts lie one after
// another in one buffer, found again through an open-addressing table.
class DistinctTexts {
public:
    static constexpr int None = -1;

    int size() const { return int(spans_.size()); }
    QByteArrayView text(int number) const;
    // Makes room for that many more texts of that many bytes in all.
    void reserve(std::size_t texts, std::size_t bytes);
    enum class Missing { Skip, Add };
    // Looks up textOf(i) for each i below count and hands its number to found(i, number):
    // None for a text never added, or a new number when missing ones are added. The table
    // is read a few texts ahead, so that the waits for memory overlap.
    template <typename TextOf, typename Found>
    void lookUp(std::size_t count, Missing missing, const TextOf& textOf, const Found& found);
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
    void prefetch(std::uint32_t hash) const;
    // The slot that holds the text or the empty slot where it belongs.
    std::size_t slotOf(QByteArrayView text, std::uint32_t hash) const;
    int find(QByteArrayView text, std::uint32_t hash) const;
    int add(QByteArrayView text, std::uint32_t hash);
    void rebuildSlots(std::size_t capacity);

    std::vector<char> bytes_;
    std::vector<Span> spans_;
    std::vector<Slot> slots_; // a power of two, at most half full
};

template <typename TextOf, typename Found>
void DistinctTexts::lookUp(std::size_t count, Missing missing, const TextOf& textOf, const Found& found) {
    constexpr std::size_t Ahead = 8;
    std::array<std::uint32_t, Ahead> hashes{};
    const auto readAhead = [&](std::size_t i) {
        hashes[i % Ahead] = hashOf(textOf(i));
        prefetch(hashes[i % Ahead]);
    };
    if (missing == Missing::Skip && slots_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            found(i, None);
        return;
    }
    for (std::size_t i = 0; i < std::min(count, Ahead); ++i)
        readAhead(i);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t hash = hashes[i % Ahead];
        if (i + Ahead < count)
            readAhead(i + Ahead);
        found(i, missing == Missing::Add ? add(textOf(i), hash) : find(textOf(i), hash));
    }
}
