/*
 * Checks how print parameters turn into text lines and back: the defaults of a new card, a full
 * round trip, and where reading stops. The tests lean on a parameter set in which no two fields
 * are equal, so a swapped or dropped line shows up.
 */
#include "cardfile/CardDocument.h"

#include <gtest/gtest.h>

namespace {

TPrintParams distinctParams() {
    TPrintParams p;
    int value = 100;
    // Listed in the order of the lines, the fields get 100 to 117; markX, the fourteenth, gets
    // 113.
    for (int* field : {&p.columns, &p.rows, &p.gapX, &p.gapY, &p.leftMargin, &p.topMargin, &p.markType,
                       &p.portrait, &p.landscape, &p.paper, &p.pageHeight, &p.pageWidth, &p.cutLineType,
                       &p.markX, &p.markY, &p.cutX, &p.cutY, &p.printerDefaults})
        *field = value++;
    return p;
}

} // namespace

TEST(CardDocument, ANewCardHasTheThirteenDefaultPrintParameterLines) {
    const TCardDocument card;
    EXPECT_EQ(card.LstPrintParams,
              (QStringList{"2", "5", "0", "0", "160", "110", "0", "1", "0", "1", "2970", "2100", "2"}));
    // Starting from values unlike the defaults shows that the 13 lines really were read, and that
    // the fields after them were left alone.
    TPrintParams read = distinctParams();
    EXPECT_EQ(PrintParamLines::read(card.LstPrintParams, read), 13);
    EXPECT_EQ(PrintParamLines::write(read).mid(0, 13), card.LstPrintParams);
    EXPECT_EQ(read.markX, 113) << "lines the card lacks leave their fields";
}

TEST(CardDocument, PrintParametersRoundTripThroughTheirLines) {
    const TPrintParams written = distinctParams();
    const QStringList lines = PrintParamLines::write(written);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.first(), "100");
    EXPECT_EQ(lines.last(), "117");
    TPrintParams read;
    EXPECT_EQ(PrintParamLines::read(lines, read), 18);
    EXPECT_EQ(PrintParamLines::write(read), lines);
}

// In the first case "x" ends the reading after one line: columns becomes 4, rows keeps its default
// 5, and the later "999" never reaches leftMargin, which stays 160. Blanks around a number are
// accepted, an empty line is no number, and a nineteenth line is not counted.
TEST(CardDocument, ReadingPrintParameterLinesStopsAtTheFirstThatIsNoNumber) {
    const struct {
        QStringList lines;
        int read;
        int columns, rows, leftMargin;
    } cases[] = {
        {{"4", "x", "0", "0", "999"}, 1, 4, 5, 160},
        {{" 7 ", "8", "1", "2", "-3"}, 5, 7, 8, -3},
        {{"", "8"}, 0, 2, 5, 160},
        {{"3", "4", "0", "0", "170", "110", "0", "1", "0", "1", "2970", "2100", "2", "0", "0", "0", "0", "0",
          "99"},
         18,
         3,
         4,
         170},
    };
    for (const auto& c : cases) {
        TPrintParams params;
        EXPECT_EQ(PrintParamLines::read(c.lines, params), c.read) << c.lines.join(',').toStdString();
        EXPECT_EQ(QList<int>({params.columns, params.rows, params.leftMargin}),
                  QList<int>({c.columns, c.rows, c.leftMargin}))
            << c.lines.join(',').toStdString();
    }
}
