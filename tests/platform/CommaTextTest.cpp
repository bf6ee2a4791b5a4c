#include "platform/CommaText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(CommaText, SplitsAtCommasAndUnquotedBlanks) {
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"A,B,\"C D\"", {"A", "B", "C D"}},
        {"A B", {"A", "B"}},
        {"  a , b  ", {"a", "b"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"open", {"open"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommaText(c.text), c.items) << c.text.toStdString();
}
