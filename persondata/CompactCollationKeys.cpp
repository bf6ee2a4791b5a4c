#include "persondata/CompactCollationKeys.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

namespace {

constexpr std::uint8_t CommonWeight = 0x05;

bool isSurrogate(char16_t c) {
    return c >= 0xd800 && c < 0xe000;
}

// The code point at text[i] with i moved past it; none for anything but a well-formed
// sequence of at most three bytes.
std::optional<char16_t> nextCharacter(QByteArrayView text, qsizetype& i) {
    const auto byte = [&](qsizetype at) { return at < text.size() ? std::uint8_t(text[at]) : 0; };
    const auto continuation = [](std::uint8_t b) { return (b & 0xc0) == 0x80; };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) {
        i += 1;
        return lead;
    }
    if (lead >= 0xc2 && lead < 0xe0 && continuation(byte(i + 1))) {
        const char16_t c = char16_t((lead & 0x1f) << 6 | (byte(i + 1) & 0x3f));
        i += 2;
        return c;
    }
    if (lead >= 0xe0 && lead < 0xf0 && continuation(byte(i + 1)) && continuation(byte(i + 2))) {
        const char16_t c = char16_t((lead & 0x0f) << 12 | (byte(i + 1) & 0x3f) << 6 | (byte(i + 2) & 0x3f));
        i += 3;
        const bool overlong = c < 0x800;
        if (!overlong && !isSurrogate(c))
            return c;
    }
    return std::nullopt;
}

} // namespace

CompactCollationKeys::CompactCollationKeys(const UCollator* collator) : weights_(0x10000) {
    for (std::uint32_t c = 0; c < 0x10000; ++c)
        if (!isSurrogate(char16_t(c)))
            weights_[c] = weightsOf(collator, char16_t(c));
    rankPrimaries();
    leaveOutContractions(collator);
}

// A character of its own in ICU's key: primary bytes (the first at least 3, the others at
// least 2), a level separator, the common secondary, a separator, one tertiary byte, the end.
CompactCollationKeys::Weights CompactCollationKeys::weightsOf(const UCollator* collator, char16_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    UChar decomposition[8];
    if (U_FAILURE(status) || u_getCombiningClass(character) != 0 ||
        unorm2_getRawDecomposition(nfd, character, decomposition, 8, &status) >= 0)
        return {};
    const UChar text[1] = {character};
    std::uint8_t key[32];
    const int32_t size = ucol_getSortKey(collator, text, 1, key, int32_t(sizeof key));
    const int32_t primaries = int32_t(std::find(key, key + std::min<int32_t>(size, 5), LevelSeparator) - key);
    const bool ownWeights = size == primaries + 5 && primaries >= 1 && primaries <= 4 && key[0] >= 3 &&
                            std::all_of(key + 1, key + primaries, [](std::uint8_t b) { return b >= 2; }) &&
                            key[primaries + 1] == CommonWeight && key[primaries + 2] == LevelSeparator &&
                            key[primaries + 3] >= CommonWeight && key[primaries + 4] == 0;
    if (!ownWeights)
        return {};
    Weights weights;
    for (int32_t i = 0; i < 4; ++i)
        weights.primary = weights.primary << 8 | (i < primaries ? key[i] : 0);
    weights.tertiary = key[primaries + 3];
    return weights;
}

// Two bytes from 2 up hold 254 x 254 ranks; with more distinct primaries no text gets a
// compact key.
void CompactCollationKeys::rankPrimaries() {
    std::vector<std::uint32_t> primaries;
    for (const Weights& weights : weights_)
        if (weights.tertiary != 0)
            primaries.push_back(weights.primary);
    std::sort(primaries.begin(), primaries.end());
    primaries.erase(std::unique(primaries.begin(), primaries.end()), primaries.end());
    constexpr std::size_t Base = 254;
    if (primaries.size() > Base * Base) {
        std::fill(weights_.begin(), weights_.end(), Weights());
        return;
    }
    for (Weights& weights : weights_) {
        if (weights.tertiary == 0)
            continue;
        const auto rank = std::size_t(std::lower_bound(primaries.begin(), primaries.end(), weights.primary) -
                                      primaries.begin());
        weights.primaryRank = {std::uint8_t(2 + rank / Base), std::uint8_t(2 + rank % Base)};
    }
}

// Contractions and prefix mappings among characters kept here: those of two characters are
// looked for in each text, the characters of longer ones are left out.
void CompactCollationKeys::leaveOutContractions(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    const auto kept = [&](UChar c) { return weights_[c].tertiary != 0; };
    for (int32_t item = 0; U_SUCCESS(status) && item < uset_getItemCount(contractions); ++item) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        const int32_t length = uset_getItem(contractions, item, &start, &end, text, 64, &status);
        if (U_FAILURE(status))
            break;
        if (length == 0) {
            for (UChar32 c = start; c <= std::min<UChar32>(end, 0xffff); ++c)
                weights_[std::size_t(c)] = {};
        } else if (std::all_of(text, text + length, kept) && length == 2) {
            weights_[text[0]].inContraction = true;
            weights_[text[1]].inContraction = true;
            contractingPairs_.push_back(std::uint32_t(text[0]) << 16 | text[1]);
        } else if (std::all_of(text, text + length, kept)) {
            std::for_each(text, text + length, [&](UChar c) { weights_[c] = {}; });
        }
    }
    uset_close(contractions);
    // Not knowing every contraction, no text gets a compact key.
    if (U_FAILURE(status))
        std::fill(weights_.begin(), weights_.end(), Weights());
    std::sort(contractingPairs_.begin(), contractingPairs_.end());
}

bool CompactCollationKeys::contracts(char16_t first, char16_t second) const {
    return weights_[first].inContraction && weights_[second].inContraction &&
           std::binary_search(contractingPairs_.begin(), contractingPairs_.end(),
                              std::uint32_t(first) << 16 | second);
}

// The primary ranks are written from the start, the tertiaries after room for as many
// ranks as the text has bytes, then moved down behind the ranks.
std::optional<QByteArrayView> CompactCollationKeys::key(QByteArrayView utf8,
                                                        std::vector<std::uint8_t>& room) const {
    const std::size_t tertiaryRoom = std::size_t(utf8.size()) * 2 + 1;
    if (room.size() < tertiaryRoom + std::size_t(utf8.size()) + 1)
        room.resize(tertiaryRoom + std::size_t(utf8.size()) + 1);
    std::uint8_t* ranks = room.data();
    std::uint8_t* tertiaries = room.data() + tertiaryRoom;
    std::uint8_t* tertiariesEnd = tertiaries; // after the last one that is not common
    char16_t previous = 0;
    for (qsizetype i = 0; i < utf8.size();) {
        const std::optional<char16_t> c = nextCharacter(utf8, i);
        if (!c || weights_[*c].tertiary == 0 || (ranks != room.data() && contracts(previous, *c)))
            return std::nullopt;
        const Weights& weights = weights_[*c];
        ranks = std::copy(weights.primaryRank.begin(), weights.primaryRank.end(), ranks);
        *tertiaries++ = weights.tertiary;
        if (weights.tertiary != CommonWeight)
            tertiariesEnd = tertiaries;
        previous = *c;
    }
    *ranks++ = LevelSeparator;
    std::uint8_t* end = std::copy(room.data() + tertiaryRoom, tertiariesEnd, ranks);
    *end++ = 0;
    return QByteArrayView(room.data(), end - room.data());
}
