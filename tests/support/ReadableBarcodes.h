/*
 * Pairs each barcode type with the text to encode and the string a reader must return. A test can
 * go through the list, draw each entry, read the image with hints() and hand the result to
 * expectRead.
 */
#pragma once

// A classic barcode of every symbology ZXing reads, with what ZXing reads from it.
// For the test programs that link the elements.

#include "SymbolReader.h"
#include "elements/ClassicBarcode.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

struct ReadableBarcode {
    ClassicBarcode::TBarcodeType type;
    QString text;
    bool checksum;
    ZXing::BarcodeFormat format;
    std::string decoded;

    // Only the entry's own format is searched. Extended mode is on just for bcCode39Extended, and
    // the check character is validated just for bcCode39 with a checksum.
    ZXing::DecodeHints hints() const {
        return ZXing::DecodeHints()
            .setFormats(format)
            .setTryCode39ExtendedMode(type == ClassicBarcode::bcCode39Extended)
            .setValidateCode39CheckSum(type == ClassicBarcode::bcCode39 && checksum);
    }
    // Checks what was read, GS1-128 included.
    void expectRead(const ZXing::Result& result) const {
        EXPECT_EQ(textOf(result), decoded);
        // Relies on the EAN128 types standing last in the enumeration. ]C1 is the identifier of
        // Code 128 data marked as GS1.
        if (type >= ClassicBarcode::bcCodeEAN128A) {
            EXPECT_EQ(result.symbologyIdentifier(), "]C1");
        }
    }
};

inline const QList<ReadableBarcode>& ReadableBarcodes() {
    namespace C = ClassicBarcode;
    using F = ZXing::BarcodeFormat;
    // decoded differs from text where encoding adds digits: 12345 is padded to 012345 for the
    // digit pairs of Code 128 C, and 0012345678 gains the check digit 4 and a leading 0.
    static const QList<ReadableBarcode> cases = {
        {C::bcCode_2_5_interleaved, "123456", false, F::ITF, "123456"},
        {C::bcCode39, "CODE-39", true, F::Code39, "CODE-39"},
        {C::bcCode39Extended, "Mixed case!", false, F::Code39, "Mixed case!"},
        {C::bcCode128A, "ABC\t12", false, F::Code128, "ABC\t12"},
        {C::bcCode128B, "Brevolant 128", false, F::Code128, "Brevolant 128"},
        {C::bcCode128C, "12345", false, F::Code128, "012345"},
        {C::bcCode93, "CODE 93", false, F::Code93, "CODE 93"},
        {C::bcCode93Extended, "code93", false, F::Code93, "code93"},
        {C::bcCodeCodabar, "31117013206375", false, F::Codabar, "31117013206375"},
        {C::bcCodeEAN8, "9638507", true, F::EAN8, "96385074"},
        {C::bcCodeEAN13, "590123412345", true, F::EAN13, "5901234123457"},
        {C::bcCodeUPC_A, "03600029145", true, F::UPCA, "036000291452"},
        {C::bcCodeUPC_E0, "425261", true, F::UPCE, "04252614"},
        {C::bcCodeUPC_E1, "123456", true, F::UPCE, "11234562"},
        {C::bcCodeEAN128A, "SSCC", false, F::Code128, "SSCC"},
        {C::bcCodeEAN128B, "10ab", false, F::Code128, "10ab"},
        {C::bcCodeEAN128C, "0012345678", true, F::Code128, "000123456784"},
    };
    return cases;
}
