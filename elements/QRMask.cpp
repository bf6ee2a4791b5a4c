#include "elements/QRMask.h"

#include <array>
#include <bitset>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int MaskCount = 8;
constexpr int MaxVersion = 40;

bool masked(int mask, int row, int col) {
    switch (mask) {
    case 0:
        return (row + col) % 2 == 0;
    case 1:
        return row % 2 == 0;
    case 2:
        return col % 3 == 0;
    case 3:
        return (row + col) % 3 == 0;
    case 4:
        return (row / 2 + col / 3) % 2 == 0;
    case 5:
        return (row * col) % 2 + (row * col) % 3 == 0;
    case 6:
        return ((row * col) % 2 + (row * col) % 3) % 2 == 0;
    default:
        return ((row + col) % 2 + (row * col) % 3) % 2 == 0;
    }
}

// The 15 format bits of level L (indicator 01) and a mask: BCH(15,5) code, XOR 101010000010010.
int formatBits(int mask) {
    const int data = (0b01 << 3) | mask;
    int remainder = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (remainder & (1 << bit))
            remainder ^= 0x537 << (bit - 10);
    return ((data << 10) | remainder) ^ 0x5412;
}

// A symbol as its rows and as its columns: bit i of a line for module i (1 = dark), modules
// beyond the edge light. Lines of one machine word serve symbols up to version 11, lines of
// three words the largest (177 modules).
template <size_t Bits> struct Lines {
    using Line = std::bitset<Bits>;
    std::vector<Line> rows;
    std::vector<Line> columns;
    explicit Lines(int size) : rows(size_t(size)), columns(size_t(size)) {}
    int size() const { return int(rows.size()); }
    bool dark(int row, int col) const { return rows[size_t(row)][size_t(col)]; }
    void set(int row, int col, bool dark) {
        rows[size_t(row)][size_t(col)] = dark;
        columns[size_t(col)][size_t(row)] = dark;
    }
    Lines& operator^=(const Lines& other) {
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i] ^= other.rows[i];
            columns[i] ^= other.columns[i];
        }
        return *this;
    }
};

// Where format bit i goes (row, column): around the top left finder, and the copy split
// between the top right and the bottom left finder.
struct Place {
    int row;
    int col;
};
constexpr std::array<Place, 15> FirstCopy = {{{0, 8},
                                              {1, 8},
                                              {2, 8},
                                              {3, 8},
                                              {4, 8},
                                              {5, 8},
                                              {7, 8},
                                              {8, 8},
                                              {8, 7},
                                              {8, 5},
                                              {8, 4},
                                              {8, 3},
                                              {8, 2},
                                              {8, 1},
                                              {8, 0}}};
Place secondCopy(int i, int size) {
    return i < 8 ? Place{8, size - 1 - i} : Place{size - 15 + i, 8};
}

template <size_t Bits> void writeFormat(Lines<Bits>& symbol, int mask) {
    const int bits = formatBits(mask);
    for (int i = 0; i < 15; ++i) {
        const bool dark = bits & (1 << i);
        symbol.set(FirstCopy[size_t(i)].row, FirstCopy[size_t(i)].col, dark);
        const Place other = secondCopy(i, symbol.size());
        symbol.set(other.row, other.col, dark);
    }
}

// The mask whose format bits the symbol carries, or -1.
template <size_t Bits> int maskOf(const Lines<Bits>& symbol) {
    int bits = 0;
    for (int i = 0; i < 15; ++i)
        bits |= int(symbol.dark(FirstCopy[size_t(i)].row, FirstCopy[size_t(i)].col)) << i;
    for (int mask = 0; mask < MaskCount; ++mask)
        if (formatBits(mask) == bits)
            return mask;
    return -1;
}

// Centres of the alignment patterns along one side.
std::vector<int> alignmentCentres(int version) {
    if (version < 2)
        return {};
    const int count = version / 7 + 2;
    const int size = 17 + 4 * version;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> centres = {6};
    for (int i = count - 2; i >= 0; --i)
        centres.insert(centres.begin() + 1, size - 7 - i * step);
    return centres;
}

// The modules of finders, separators, timing, alignment, format and version information:
// those the mask leaves alone.
template <size_t Bits> Lines<Bits> functionModules(int version) {
    Lines<Bits> function(17 + 4 * version);
    const int size = function.size();
    const auto mark = [&](int top, int left, int height, int width) {
        for (int r = std::max(top, 0); r < std::min(top + height, size); ++r)
            for (int c = std::max(left, 0); c < std::min(left + width, size); ++c)
                function.set(r, c, true);
    };
    // Alignment patterns first: those on the timing lines are marked whole, those on a finder not at all.
    const std::vector<int> centres = alignmentCentres(version);
    const int last = size - 7;
    for (int r : centres)
        for (int c : centres)
            if (!(r == 6 && (c == 6 || c == last)) && !(r == last && c == 6))
                mark(r - 2, c - 2, 5, 5);
    mark(0, 0, 9, 9); // finder, separator and format information
    mark(0, size - 8, 9, 8);
    mark(size - 8, 0, 8, 9);
    mark(6, 0, 1, size); // timing
    mark(0, 6, size, 1);
    if (version >= 7) {
        mark(0, size - 11, 6, 3);
        mark(size - 11, 0, 3, 6);
    }
    return function;
}

// The modules each mask turns over in a symbol of one version.
template <size_t Bits> using MaskFlips = std::array<Lines<Bits>, MaskCount>;

template <size_t Bits> MaskFlips<Bits> maskFlips(int version) {
    const Lines<Bits> function = functionModules<Bits>(version);
    const int size = function.size();
    const auto flips = [&](int mask) {
        Lines<Bits> turned(size);
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                if (!function.dark(r, c) && masked(mask, r, c))
                    turned.set(r, c, true);
        return turned;
    };
    return {flips(0), flips(1), flips(2), flips(3), flips(4), flips(5), flips(6), flips(7)};
}

// Worked out once per version and kept.
template <size_t Bits> const MaskFlips<Bits>& maskFlipsOf(int version) {
    static std::array<std::once_flag, MaxVersion + 1> once;
    static std::array<std::unique_ptr<MaskFlips<Bits>>, MaxVersion + 1> known;
    std::call_once(once[size_t(version)], [version] {
        known[size_t(version)] = std::make_unique<MaskFlips<Bits>>(maskFlips<Bits>(version));
    });
    return *known[size_t(version)];
}

// The bits of modules 0 .. count - 1.
template <class Line> Line firstModules(int count) {
    Line line;
    for (int i = 0; i < count; ++i)
        line.set(size_t(i));
    return line;
}

// Rule 1 on one line: each run of five or more modules of one colour, 3 points and one more
// for each module beyond five. A run of n takes n - 4 starts of five equal modules.
template <class Line> int runPenalty(const Line& line, const Line& pairs) {
    const Line equal = ~(line ^ (line >> 1)) & pairs; // module i equals module i + 1
    const Line fives = equal & (equal >> 1) & (equal >> 2) & (equal >> 3);
    const Line runStarts = fives & ~(fives << 1);
    return int(fives.count() + 2 * runStarts.count());
}

// Rule 3 on one line: each dark-light-dark-dark-dark-light-dark run with four light
// modules before or after it.
template <class Line> int finderLikeCount(const Line& line) {
    const Line pattern =
        line & ~(line >> 1) & (line >> 2) & (line >> 3) & (line >> 4) & ~(line >> 5) & (line >> 6);
    if (pattern.none())
        return 0;
    const Line lightBefore = ~((line << 1) | (line << 2) | (line << 3) | (line << 4));
    const Line lightAfter = ~((line >> 7) | (line >> 8) | (line >> 9) | (line >> 10));
    return int((pattern & (lightBefore | lightAfter)).count());
}

// The four penalty rules, counted as ZXing's encoder counts them.
template <size_t Bits> int penalty(const Lines<Bits>& symbol) {
    using Line = typename Lines<Bits>::Line;
    const int size = symbol.size();
    const Line pairs = firstModules<Line>(size - 1);
    int runs = 0;
    int finderLike = 0;
    int blocks = 0;
    int darkModules = 0;
    for (int i = 0; i < size; ++i) {
        const Line& row = symbol.rows[size_t(i)];
        const Line& column = symbol.columns[size_t(i)];
        runs += runPenalty(row, pairs) + runPenalty(column, pairs);
        finderLike += finderLikeCount(row) + finderLikeCount(column);
        darkModules += int(row.count());
        if (i + 1 < size) {
            const Line& next = symbol.rows[size_t(i) + 1];
            const Line sameColour = ~(row ^ next) & ~(row ^ (row >> 1)) & ~(next ^ (next >> 1)) & pairs;
            blocks += int(sameColour.count());
        }
    }
    const int total = size * size;
    const int balance = 10 * (std::abs(darkModules * 2 - total) * 10 / total);
    return runs + 3 * blocks + 40 * finderLike + balance;
}

template <size_t Bits> TQRModuleMatrix withBestMask(const TQRModuleMatrix& symbol, int version) {
    const int size = int(symbol.size());
    Lines<Bits> unmasked(size);
    for (int r = 0; r < size; ++r) {
        if (symbol[r].size() != size)
            return symbol;
        const bool* modules = symbol[r].constData();
        for (int c = 0; c < size; ++c)
            unmasked.set(r, c, modules[c]);
    }
    const int current = maskOf(unmasked);
    if (current < 0)
        return symbol;
    const MaskFlips<Bits>& flips = maskFlipsOf<Bits>(version);
    unmasked ^= flips[size_t(current)];
    Lines<Bits> candidate(size);
    Lines<Bits> best(size);
    int lowest = std::numeric_limits<int>::max();
    for (int mask = 0; mask < MaskCount; ++mask) {
        candidate = unmasked;
        candidate ^= flips[size_t(mask)];
        writeFormat(candidate, mask);
        const int score = penalty(candidate);
        if (score < lowest) {
            lowest = score;
            best = candidate;
        }
    }
    TQRModuleMatrix result;
    result.reserve(size);
    for (int r = 0; r < size; ++r) {
        QList<bool> row(size);
        bool* modules = row.data();
        for (int c = 0; c < size; ++c)
            modules[c] = best.dark(r, c);
        result.append(std::move(row));
    }
    return result;
}

} // namespace

TQRModuleMatrix WithBestMask(const TQRModuleMatrix& symbol) {
    const int size = int(symbol.size());
    const int version = (size - 17) / 4;
    if (version < 1 || version > MaxVersion || size != 17 + 4 * version)
        return symbol;
    return size <= 64 ? withBestMask<64>(symbol, version) : withBestMask<192>(symbol, version);
}
