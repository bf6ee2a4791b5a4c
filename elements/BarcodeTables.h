#pragma once

// Published pattern tables of the one-dimensional symbologies.

#include <array>

namespace BarcodeTables {

// EAN/UPC number sets A (odd parity), B (even parity) and C (right-hand) as module bits, ISO/IEC 15420.
inline constexpr std::array<const char*, 10> EanSetA = {"0001101", "0011001", "0010011", "0111101",
                                                        "0100011", "0110001", "0101111", "0111011",
                                                        "0110111", "0001011"};
inline constexpr std::array<const char*, 10> EanSetB = {"0100111", "0110011", "0011011", "0100001",
                                                        "0011101", "0111001", "0000101", "0010001",
                                                        "0001001", "0010111"};
inline constexpr std::array<const char*, 10> EanSetC = {"1110010", "1100110", "1101100", "1000010",
                                                        "1011100", "1001110", "1010000", "1000100",
                                                        "1001000", "1110100"};
// Sets of the six left-hand EAN-13 digits by the first digit.
inline constexpr std::array<const char*, 10> Ean13Parity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                            "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Sets of the UPC-E digits by the check digit, number system 0 (E = set B, o = set A); the
// 5-digit add-on uses the last five characters.
inline constexpr std::array<const char*, 10> UpcEParity = {"EEEooo", "EEoEoo", "EEooEo", "EEoooE", "EoEEoo",
                                                           "EooEEo", "EoooEE", "EoEoEo", "EoEooE", "EooEoE"};
inline constexpr std::array<const char*, 4> AddOn2Parity = {"oo", "oE", "Eo", "EE"};

// Narrow (0) / wide (1) flags of the 2 of 5 digits, ISO/IEC 16390.
inline constexpr std::array<const char*, 10> TwoOfFive = {"00110", "10001", "01001", "11000", "00101",
                                                          "10100", "01100", "00011", "10010", "01010"};

// Codabar: narrow/wide flags of seven elements, bars first.
inline constexpr char CodabarChars[] = "0123456789-$:/.+ABCD";
inline constexpr std::array<const char*, 20> Codabar = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

// Code 39, ISO/IEC 16388: narrow/wide flags of nine elements; the index is the check value,
// "*" (start/stop) last. The first 43 characters are also the Code 93 base characters.
inline constexpr char Code39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
inline constexpr std::array<const char*, 44> Code39 = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100"};

// Full ASCII of Code 39 and Code 93: the pair of each character 0 to 127 (one character where
// it stands for itself). The shift characters are "$", "%", "/", "+".
inline constexpr std::array<const char*, 128> FullAscii = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T"};

// Code 93: module counts, bars first, of the 43 base characters and the shifts ($) (%) (/) (+).
inline constexpr std::array<const char*, 47> Code93 = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
inline constexpr char Code93Start[] = "111141";
inline constexpr char Code93Stop[] = "1111411";
inline constexpr int Code93FirstShift = 43;

// Code 128, ISO/IEC 15417: module counts of values 0 to 106 (106 the stop with its termination bar).
inline constexpr std::array<const char*, 107> Code128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
inline constexpr int Code128Fnc1 = 102;
inline constexpr int Code128StartA = 103;
inline constexpr int Code128Stop = 106;

// POSTNET: five bars of each digit, 1 = tall.
inline constexpr std::array<const char*, 10> PostNet = {"11000", "00011", "00101", "00110", "01001",
                                                        "01010", "01100", "10001", "10010", "10100"};

} // namespace BarcodeTables
