#include "elements/ClassicBarcode.h"

#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ClassicBarcode;

namespace {

constexpr WidthClasses Ratio2 = {1, 2, 3, 4};
constexpr WidthClasses Ratio3 = {1, 3, 4, 6};

// The dark (1) and light (0) modules of a module string; short bars count as dark.
QString moduleBits(const QString& modules, const WidthClasses& widths) {
    QString bits;
    for (const QChar c : modules) {
        const int code = c.unicode();
        const bool dark = code >= '5';
        const int widthClass = code >= 'A' ? code - 'A' : dark ? code - '5' : code - '0';
        bits += QString(widths[widthClass], dark ? u'1' : u'0');
    }
    return bits;
}

QString withoutTrailingSpaces(QString bits) {
    while (bits.endsWith(u'0'))
        bits.chop(1);
    return bits;
}

// The rows of zint's module dump of a symbol.
QStringList zintRows(const QString& symbology, const QString& data, const QStringList& options) {
    const QString zint = QStandardPaths::findExecutable("zint");
    if (zint.isEmpty())
        return {};
    QProcess process;
    process.start(zint, QStringList{"--dump", "-b", symbology, "-d", data} + options);
    process.waitForFinished();
    QStringList rows;
    for (const QString& line :
         QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QString bits;
        const QString digits = QString(line).remove(u' ');
        for (const QChar hex : digits)
            bits += QString::number(QString(hex).toInt(nullptr, 16), 2).rightJustified(4, u'0');
        rows << withoutTrailingSpaces(bits);
    }
    return rows;
}

struct ZintCase {
    TBarcodeType type;
    QString text;
    bool checksum;
    QString symbology;
    QString zintData;
    QStringList options;
    WidthClasses widths;
};

} // namespace

// Every symbology zint also encodes gives zint's modules.
TEST(ClassicBarcode, ModulesEqualZint) {
    const QList<ZintCase> cases = {
        {bcCode_2_5_interleaved, "1234", false, "C25INTER", "1234", {}, Ratio3},
        {bcCode_2_5_interleaved, "12345", false, "C25INTER", "012345", {}, Ratio3},
        {bcCode_2_5_industrial, "1230", false, "C25IND", "1230", {}, Ratio3},
        {bcCode_2_5_matrix, "9876", false, "C25STANDARD", "9876", {}, Ratio3},
        {bcCode39, "AB-12 $/+%.", false, "CODE39", "AB-12 $/+%.", {}, Ratio2},
        {bcCode39, "CODE39", true, "CODE39", "CODE39", {"--vers=1"}, Ratio2},
        {bcCode39Extended, "Ab$c~\t", false, "EXCODE39", "Ab$c~\t", {}, Ratio2},
        {bcCode39Extended, "x+y", true, "EXCODE39", "x+y", {"--vers=1"}, Ratio2},
        {bcCode128A, "\tAB-C", false, "CODE128", "\tAB-C", {}, Ratio2},
        {bcCode128B, "Code 128b", false, "CODE128B", "Code 128b", {}, Ratio2},
        {bcCode128C, "123456", false, "CODE128", "123456", {}, Ratio2},
        {bcCode128C, "12345", false, "CODE128", "012345", {}, Ratio2},
        {bcCodeEAN128B, "10ab", false, "GS1_128", "[10]ab", {}, Ratio2},
        {bcCodeEAN128C, "0112345678901231", false, "GS1_128", "[01]12345678901231", {}, Ratio2},
        {bcCodeEAN128C, "90123", true, "GS1_128", "[90]1239", {}, Ratio2},
        {bcCode93, "CODE-93 $/+%.", false, "CODE93", "CODE-93 $/+%.", {}, Ratio2},
        {bcCode93Extended, "Code93 ext!\x7f", false, "CODE93", "Code93 ext!\x7f", {}, Ratio2},
        {bcCodeMSI, "1234", false, "MSI_PLESSEY", "1234", {"--vers=1"}, Ratio2},
        {bcCodeMSI, "80523", false, "MSI_PLESSEY", "80523", {"--vers=1"}, Ratio2},
        {bcCodeCodabar, "40156-$:/.+", false, "CODABAR", "A40156-$:/.+B", {}, Ratio2},
        {bcCodeEAN8, "1234567", true, "EANX", "1234567", {}, Ratio2},
        {bcCodeEAN8, "55123457", false, "EANX", "5512345", {}, Ratio2},
        {bcCodeEAN13, "123456789012", true, "EANX", "123456789012", {}, Ratio2},
        {bcCodeEAN13, "4006381333931", false, "EANX", "400638133393", {}, Ratio2},
        {bcCodeUPC_A, "12345678901", true, "UPCA", "12345678901", {}, Ratio2},
        {bcCodeUPC_A, "036000291452", false, "UPCA", "03600029145", {}, Ratio2},
        {bcCodeUPC_E0, "123456", true, "UPCE", "0123456", {}, Ratio2},
        {bcCodeUPC_E0, "654323", true, "UPCE", "0654323", {}, Ratio2},
        {bcCodeUPC_E0, "420417", true, "UPCE", "0420417", {}, Ratio2},
        {bcCodeUPC_E0, "128880", true, "UPCE", "0128880", {}, Ratio2},
        {bcCodeUPC_E1, "123456", true, "UPCE", "1123456", {}, Ratio2},
        {bcCodeUPC_Supp2, "12", false, "EANX", "12", {}, Ratio2},
        {bcCodeUPC_Supp2, "7", false, "EANX", "07", {}, Ratio2},
        {bcCodeUPC_Supp5, "52495", false, "EANX", "52495", {}, Ratio2},
    };
    for (const ZintCase& c : cases) {
        SCOPED_TRACE(TypeName(c.type).toStdString() + " " + c.text.toStdString());
        const Symbol symbol = Encode(c.text, c.type, c.checksum, csmModulo10);
        ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
        const QStringList rows = zintRows(c.symbology, c.zintData, c.options);
        ASSERT_FALSE(rows.isEmpty()) << "zint is not installed";
        EXPECT_EQ(withoutTrailingSpaces(moduleBits(symbol.modules, c.widths)), rows.first());
    }
}

// POSTNET: the tall and short bars of zint's symbol, with the correction digit.
TEST(ClassicBarcode, PostNetBarsEqualZint) {
    for (const QString& digits : {QString("12345"), QString("555551237")}) {
        const Symbol symbol = Encode(digits, bcCodePostNet, false, csmModulo10);
        ASSERT_TRUE(symbol.ok());
        QString tall;
        for (const QChar c : symbol.modules)
            if (c == u'5' || c == u'A')
                tall += c == u'5' ? u'1' : u'0';
        const QStringList rows = zintRows("POSTNET", digits, {});
        ASSERT_EQ(rows.size(), 2);
        QString zintTall;
        for (qsizetype i = 0; i < rows[1].size(); i += 2)
            zintTall += i < rows[0].size() && rows[0][i] == u'1' ? u'1' : u'0';
        EXPECT_EQ(tall, zintTall) << digits.toStdString();
    }
}

TEST(ClassicBarcode, TextsWithCheckDigits) {
    struct Case {
        TBarcodeType type;
        QString text;
        bool checksum;
        QString shown;
    };
    const QList<Case> cases = {
        {bcCodeEAN13, "123456789012", true, "1234567890128"},
        {bcCodeEAN13, "12", true, "0000000000123"},
        {bcCodeEAN8, "1234567", true, "12345670"},
        {bcCodeUPC_A, "12345678901", true, "123456789012"},
        {bcCodeUPC_E0, "123456", true, "1234565"},
        {bcCodeUPC_Supp5, "52495", true, "524951"},
        {bcCodeUPC_Supp2, "5", true, "05"},
        {bcCodeEAN128C, "0012345678", true, "000123456784"},
        {bcCode128C, "12345", false, "012345"},
        {bcCode_2_5_interleaved, " 12345 ", false, "012345"},
        {bcCode39, "AB", true, "AB"},
    };
    for (const Case& c : cases) {
        const Symbol symbol = Encode(c.text, c.type, c.checksum, csmModulo10);
        EXPECT_EQ(symbol.text, c.shown)
            << TypeName(c.type).toStdString() << " " << symbol.error.toStdString();
    }
    // Code 39's check character of "AB" is (10 + 11) mod 43 = 21, an L.
    EXPECT_EQ(Encode("AB", bcCode39, true, csmModulo10).modules,
              Encode("ABL", bcCode39, false, csmModulo10).modules);
}

TEST(ClassicBarcode, RefusedTexts) {
    struct Case {
        TBarcodeType type;
        QString text;
        bool checksum;
        TCheckSumMethod method;
        QString error;
    };
    const QList<Case> cases = {
        {bcCode_2_5_interleaved, "12a", false, csmModulo10, "Barcode must be numeric"},
        {bcCode_2_5_industrial, "12-3", false, csmModulo10, "Barcode must be numeric"},
        {bcCode_2_5_matrix, "9O", false, csmModulo10, "Barcode must be numeric"},
        {bcCode128C, "12a4", false, csmModulo10, "Barcode must be numeric"},
        {bcCodePostNet, "1234x", false, csmModulo10, "Barcode must be numeric"},
        {bcCodeEAN128A, "ab", false, csmModulo10, "TVemtuBarCode:EAN128A bad Data <ab>"},
        {bcCodeEAN128C, "12A", false, csmModulo10, "Barcode must be numeric"},
        {bcCodeMSI, "1.5", false, csmModulo10, "Barcode must be numeric"},
        {bcCode39, "ab", false, csmModulo10, "TVemtuBarCode:Code39 bad Data <ab>"},
        {bcCode39, "A*B", false, csmModulo10, "TVemtuBarCode:Code39 bad Data <A*B>"},
        {bcCode39Extended, "é", false, csmModulo10, "TVemtuBarCode:Code39 Extended bad Data <é>"},
        {bcCode93, "a", false, csmModulo10, "TVemtuBarCode:Code93 bad Data <a>"},
        {bcCode93, "[", false, csmModulo10, "TVemtuBarCode:Code93 bad Data <[>"},
        {bcCode93Extended, "ü", false, csmModulo10, "TVemtuBarCode:Code93 Extended bad Data <ü>"},
        {bcCode128A, "ab", false, csmModulo10, "TVemtuBarCode:Code128A bad Data <ab>"},
        {bcCode128B, "\t", false, csmModulo10, "TVemtuBarCode:Code128B bad Data <\t>"},
        {bcCode128B, "中", false, csmModulo10, "TVemtuBarCode:Code128B bad Data <中>"},
        {bcCodeEAN128B, "AB", true, csmModulo10, "Barcode must be numeric"},
        {bcCodeCodabar, "12A3", false, csmModulo10, "TVemtuBarCode:Codebar bad Data <12A3>"},
        {bcCodeEAN8, "123456789", false, csmModulo10, "Invalid Text len (EAN8)"},
        {bcCodeEAN8, "12345671", false, csmModulo10, "Invalid check digit (EAN8)"},
        {bcCodeEAN13, "123456789013", false, csmModulo10, "Invalid check digit (EAN13)"},
        {bcCodeEAN13, "12345678901234", false, csmModulo10, "Invalid Text len (EAN13)"},
        {bcCodeEAN13, "123456789012", true, csmNone, "Invalid Text len (EAN13)"},
        {bcCodeUPC_A, "123456789012", true, csmModulo10, "Invalid Text len (UPC_A)"},
        {bcCodeUPC_E0, "1234567890", false, csmModulo10, "Invalid Text len (UPC_E0)"},
        {bcCodeUPC_E1, "1234560", false, csmModulo10, "Invalid check digit (UPC_E1)"},
        {bcCodeUPC_Supp2, "123", false, csmModulo10, "Invalid Text len (UPC Supp2)"},
        {bcCodeUPC_Supp5, "123456", false, csmModulo10, "Invalid Text len (UPC Supp5)"},
        {TBarcodeType(23), "1", false, csmModulo10, "TVemtuBarCode: wrong BarcodeType"},
    };
    for (const Case& c : cases) {
        const Symbol symbol = Encode(c.text, c.type, c.checksum, c.method);
        EXPECT_EQ(symbol.error, c.error) << c.text.toStdString();
        EXPECT_TRUE(symbol.modules.isEmpty());
    }
}

TEST(ClassicBarcode, RatioRangeAndWidthClasses) {
    EXPECT_EQ(RatioInRange(bcCode39, 1.0), 2.0);
    EXPECT_EQ(RatioInRange(bcCode39, 3.5), 3.0);
    EXPECT_EQ(RatioInRange(bcCode_2_5_matrix, 2.0), 2.25);
    EXPECT_EQ(RatioInRange(bcCode128B, 1.0), 1.0);
    EXPECT_EQ(RatioInRange(bcCodeMSI, 5.0), 5.0);
    EXPECT_EQ(ClassesFor(bcCode39, 1, 2.5), (WidthClasses{1, 2, 3, 4}));
    EXPECT_EQ(ClassesFor(bcCode39, 1, 3.5), (WidthClasses{1, 4, 6, 8}));
    EXPECT_EQ(ClassesFor(bcCode_2_5_matrix, 3, 2.25), (WidthClasses{3, 7, 10, 14}));
    // Patterns of module counts keep 1:2:3:4 modules whatever the ratio.
    for (const TBarcodeType type :
         {bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1, bcCodeUPC_Supp2, bcCodeUPC_Supp5,
          bcCode128A, bcCode128B, bcCode128C, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C, bcCode93,
          bcCode93Extended}) {
        EXPECT_FALSE(UsesWidthRatio(type)) << type;
        EXPECT_EQ(ClassesFor(type, 2, 6.25), (WidthClasses{2, 4, 6, 8})) << type;
    }
    for (const TBarcodeType type : {bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix,
                                    bcCode39, bcCode39Extended, bcCodeMSI, bcCodePostNet, bcCodeCodabar})
        EXPECT_TRUE(UsesWidthRatio(type)) << type;
    EXPECT_EQ(TypeIdentifiers().size(), TypeCount);
    EXPECT_EQ(TypeIdentifiers().last(), "bcCodeEAN128C");
}
