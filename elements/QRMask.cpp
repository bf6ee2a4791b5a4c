#include "elements/QRMask.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace {

using Modules = TQRModuleMatrix;

constexpr int MaskCount = 8;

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

// Where format bit i goes (row, column): around the top left finder, and the copy split
// between the top right and the bottom left finder.
struct Place {
    int row;
    int col;
};
std::array<Place, 15> firstCopy() {
    return {{{0, 8},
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
}
Place secondCopy(int i, int size) {
    return i < 8 ? Place{8, size - 1 - i} : Place{size - 15 + i, 8};
}

void writeFormat(Modules& symbol, int mask) {
    const int bits = formatBits(mask);
    const int size = int(symbol.size());
    const auto places = firstCopy();
    for (int i = 0; i < 15; ++i) {
        const bool dark = bits & (1 << i);
        symbol[places[size_t(i)].row][places[size_t(i)].col] = dark;
        const Place other = secondCopy(i, size);
        symbol[other.row][other.col] = dark;
    }
}

// The mask whose format bits the symbol carries, or -1.
int maskOf(const Modules& symbol) {
    const auto places = firstCopy();
    int bits = 0;
    for (int i = 0; i < 15; ++i)
        bits |= int(symbol[places[size_t(i)].row][places[size_t(i)].col]) << i;
    for (int mask = 0; mask < MaskCount; ++mask)
        if (formatBits(mask) == bits)
            return mask;
    return -1;
}

// Centres of the alignment patterns along one side.
QList<int> alignmentCentres(int version) {
    if (version < 2)
        return {};
    const int count = version / 7 + 2;
    const int size = 17 + 4 * version;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    QList<int> centres = {6};
    for (int i = count - 2; i >= 0; --i)
        centres.insert(1, size - 7 - i * step);
    return centres;
}

// True for the modules of finders, separators, timing, alignment, format and version
// information: those the mask leaves alone.
QList<QList<bool>> functionModules(int version) {
    const int size = 17 + 4 * version;
    QList<QList<bool>> function(size, QList<bool>(size, false));
    const auto mark = [&](int top, int left, int height, int width) {
        for (int r = qMax(top, 0); r < qMin(top + height, size); ++r)
            for (int c = qMax(left, 0); c < qMin(left + width, size); ++c)
                function[r][c] = true;
    };
    // Alignment patterns first: those on the timing lines are marked whole, those on a finder not at all.
    const QList<int> centres = alignmentCentres(version);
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

Modules withMask(Modules symbol, const QList<QList<bool>>& function, int mask) {
    for (int r = 0; r < symbol.size(); ++r)
        for (int c = 0; c < symbol.size(); ++c)
            if (!function[r][c] && masked(mask, r, c))
                symbol[r][c] = !symbol[r][c];
    writeFormat(symbol, mask);
    return symbol;
}

// Rule 1: each run of five or more modules of one colour in a row or column.
int runPenalty(const Modules& symbol, bool byRows) {
    const int size = int(symbol.size());
    int penalty = 0;
    for (int i = 0; i < size; ++i) {
        int run = 0;
        for (int j = 0; j <= size; ++j) {
            const bool ends =
                j == size ||
                (j > 0 && (byRows ? symbol[i][j] != symbol[i][j - 1] : symbol[j][i] != symbol[j - 1][i]));
            if (ends) {
                if (run >= 5)
                    penalty += 3 + run - 5;
                run = 0;
            }
            ++run;
        }
    }
    return penalty;
}

// Rule 2: each 2 x 2 block of one colour.
int blockPenalty(const Modules& symbol) {
    int blocks = 0;
    for (int r = 0; r + 1 < symbol.size(); ++r)
        for (int c = 0; c + 1 < symbol.size(); ++c) {
            const bool colour = symbol[r][c];
            blocks +=
                symbol[r][c + 1] == colour && symbol[r + 1][c] == colour && symbol[r + 1][c + 1] == colour;
        }
    return 3 * blocks;
}

// Rule 3: each dark-light-dark-dark-dark-light-dark run with four light modules before or
// after it in its row or column; modules beyond the edge count as light.
int finderLikePenalty(const Modules& symbol) {
    const int size = int(symbol.size());
    const auto dark = [&](bool byRows, int line, int at) {
        return at >= 0 && at < size && (byRows ? symbol[line][at] : symbol[at][line]);
    };
    const auto light = [&](bool byRows, int line, int from, int to) {
        for (int at = from; at < to; ++at)
            if (dark(byRows, line, at))
                return false;
        return true;
    };
    static constexpr std::array<bool, 7> Pattern = {true, false, true, true, true, false, true};
    int found = 0;
    for (bool byRows : {true, false})
        for (int line = 0; line < size; ++line)
            for (int at = 0; at + 7 <= size; ++at) {
                bool matches = true;
                for (int k = 0; k < 7 && matches; ++k)
                    matches = dark(byRows, line, at + k) == Pattern[size_t(k)];
                if (matches && (light(byRows, line, at - 4, at) || light(byRows, line, at + 7, at + 11)))
                    ++found;
            }
    return 40 * found;
}

// Rule 4: 10 points for each full 5 % by which the dark share departs from 50 %.
int balancePenalty(const Modules& symbol) {
    int darkModules = 0;
    for (const QList<bool>& row : symbol)
        darkModules += int(row.count(true));
    const int total = int(symbol.size() * symbol.size());
    return 10 * (std::abs(darkModules * 2 - total) * 10 / total);
}

int penalty(const Modules& symbol) {
    return runPenalty(symbol, true) + runPenalty(symbol, false) + blockPenalty(symbol) +
           finderLikePenalty(symbol) + balancePenalty(symbol);
}

} // namespace

TQRModuleMatrix WithBestMask(const TQRModuleMatrix& symbol) {
    const int size = int(symbol.size());
    const int version = (size - 17) / 4;
    if (version < 1 || version > 40 || size != 17 + 4 * version)
        return symbol;
    const int current = maskOf(symbol);
    if (current < 0)
        return symbol;
    const QList<QList<bool>> function = functionModules(version);
    const Modules unmasked = withMask(symbol, function, current);
    Modules best;
    int lowest = std::numeric_limits<int>::max();
    for (int mask = 0; mask < MaskCount; ++mask) {
        Modules candidate = withMask(unmasked, function, mask);
        const int score = penalty(candidate);
        if (score < lowest) {
            lowest = score;
            best = std::move(candidate);
        }
    }
    return best;
}
