#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <cstdint>
#include <vector>

// Sort keys numbered in the order added, lying one after another in one buffer. A key
// compares bytewise and ends with a zero byte, the only one in it.
class SortKeyArena {
public:
    int size() const { return int(starts_.size()) - 1; }
    void append(QByteArrayView key);
    QByteArrayView key(int number) const;
    // Negative, zero or positive as key a comes before, with or after key b.
    int compare(int a, int b) const;
    // Orders key numbers by their keys.
    void sort(std::vector<int>& numbers) const;
    // Keeps the keys marked kept, numbered anew from 0 in the order of their old numbers.
    void keep(const std::vector<bool>& kept);

private:
    struct Item {
        quint64 chunk; // eight key bytes from some depth on, most significant first
        int number;
    };
    // Eight bytes of a key from depth on, zeros past its end.
    quint64 chunk(int number, qsizetype depth) const;
    int compareFrom(int a, int b, qsizetype depth) const;
    static void sortByChunk(Item* items, std::size_t count, std::vector<Item>& scratch);

    std::vector<std::uint8_t> bytes_;
    std::vector<qsizetype> starts_{0}; // each key's start, then the end of the last
};
