#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct UCollator;

// Short sort keys for texts whose characters each collate on their own, as most Han
// characters, Latin letters, digits and punctuation do: one collation element each, the
// common secondary weight, a tertiary weight not below the common one, no contraction with
// a neighbour, no decomposition. Such texts order by their primary weights, then by their
// tertiary weights, so a key holds the rank of each character's primary weight in two
// bytes, a separator, then the tertiary weights up to the last one that is not the common
// one. These keys compare bytewise as ICU's keys of the same texts do, but only with each
// other.
class CompactCollationKeys {
public:
    explicit CompactCollationKeys(const UCollator* collator);

    // The key of a non-empty UTF-8 text, written into room and ending with its only zero
    // byte; nothing when a character of the text has no weights of its own here or two
    // neighbours contract.
    std::optional<QByteArrayView> key(QByteArrayView utf8, std::vector<std::uint8_t>& room) const;

private:
    struct Weights {
        std::uint32_t primary = 0;
        std::array<std::uint8_t, 2> primaryRank{}; // each byte 2 or more
        std::uint8_t tertiary = 0;                 // 0: the character has no compact weights
        bool inContraction = false;                // may contract with the character before or after
    };
    static constexpr std::uint8_t LevelSeparator = 1;
    static Weights weightsOf(const UCollator* collator, char16_t character);
    void rankPrimaries();
    void leaveOutContractions(const UCollator* collator);
    bool contracts(char16_t first, char16_t second) const;

    std::vector<Weights> weights_;                // by BMP code point
    std::vector<std::uint32_t> contractingPairs_; // sorted, first << 16 | second
};
