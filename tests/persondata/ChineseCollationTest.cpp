#include "PersonFixture.h"
#include "persondata/ChineseCollator.h"
#include "persondata/CollationKeys.h"
#include "persondata/SqliteStatement.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

// Texts as a person column may hold them, ill-formed UTF-8 included.
QList<QByteArray> collationTexts() {
    QList<QByteArray> texts = {"", "\xef\xbb\xbf", "\x01", "\x01\x02", QByteArray("a\0b", 3), " ", "  a",
                               // Han names: shared prefixes, pinyin homophones, a traditional form
                               "张", "张三", "张三丰", "章三", "張三", "长", "常", "李", "李四", "李明",
                               "黎明", "利明", "李小明", "李晓明", "阿明", "安", "王", "王五", "汪", "翁",
                               "白雪", "陈红",
                               // Latin of both cases, accents composed and not
                               "a", "A", "ab", "abc", "ABC", "Abc", "aBc", "abd", "z", "Z", "Zhang San",
                               "zhang三", "\xc3\xa9", "e\xcc\x81", "e",
                               // digits, punctuation and mixtures
                               "0", "01", "1", "10", "2", "-", "_", ".", "!", "(", "\xc2\xb7", "\xe3\x80\x81",
                               "\xef\xbc\x8c", "a b", "a-b", "张a", "a张", "1张", "张1", "张-1",
                               // ill-formed UTF-8, an emoji
                               "\xff", "a\x80z", "\xe4\xb8", "\xe4\xb8z", "\xed\xa0\x80", "\xc0\xaf",
                               "\xf0\x9f\x98", "\xf0\x9f\x98\x80", "张\xff", "\xe5\xbc"};
    // long texts apart only at their ends
    const QByteArray longHan = QByteArray("张三").repeated(150);
    texts << longHan << longHan + "1" << longHan + "2" << QByteArray(400, 'x') << QByteArray(400, 'x') + "A";
    return texts;
}

const QCollator& reference() {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

int referenceOrder(const QByteArray& left, const QByteArray& right) {
    return sign(reference().compare(QString::fromUtf8(left), QString::fromUtf8(right)));
}

// A person record as the window reads it for ordering: no text is a null value.
struct Person {
    qint64 autoId;
    qint64 orderBh;
    std::optional<QByteArray> text;
};

// The AutoIds ordered by QCollator, then OrderBH and AutoId; no value first ascending.
QList<qint64> expectedOrder(QList<Person> persons, Qt::SortOrder order) {
    const auto textOrder = [&](const Person& a, const Person& b) {
        if (!a.text || !b.text)
            return int(bool(a.text)) - int(bool(b.text));
        return referenceOrder(*a.text, *b.text);
    };
    std::sort(persons.begin(), persons.end(), [&](const Person& a, const Person& b) {
        const int byText = order == Qt::AscendingOrder ? textOrder(a, b) : textOrder(b, a);
        return byText != 0 ? byText < 0 : std::tie(a.orderBh, a.autoId) < std::tie(b.orderBh, b.autoId);
    });
    QList<qint64> autoIds;
    for (const Person& person : persons)
        autoIds.append(person.autoId);
    return autoIds;
}

CollationKeys::Records recordsOf(const QList<Person>& persons) {
    CollationKeys::Records records;
    for (const Person& person : persons)
        records.append(person.autoId,
                       person.text ? std::optional<QByteArrayView>(*person.text) : std::nullopt);
    return records;
}

// The OrderBH of persons by AutoId, as the database gives them.
std::vector<qint64> orderNumbersOf(const QList<Person>& persons, const std::vector<qint64>& autoIds) {
    std::vector<qint64> numbers;
    for (const qint64 autoId : autoIds) {
        const auto person = std::find_if(persons.cbegin(), persons.cend(),
                                         [&](const Person& p) { return p.autoId == autoId; });
        numbers.push_back(person->orderBh);
    }
    return numbers;
}

// Every text twice, the later record with the lower OrderBH, and two without a value.
QList<Person> personsOf(const QList<QByteArray>& texts) {
    QList<Person> persons;
    for (const QByteArray& text : texts) {
        const qint64 autoId = persons.size() + 1;
        persons.append({autoId, 100 - autoId, text});
        persons.append({autoId + 1, 100 - autoId - 1, text});
    }
    persons.append({qint64(persons.size()) + 1, 5, std::nullopt});
    persons.append({qint64(persons.size()) + 1, 5, std::nullopt});
    return persons;
}

int keyOrder(QByteArrayView left, QByteArrayView right) {
    const auto unsignedBytes = [](QByteArrayView key) {
        return std::basic_string_view<unsigned char>(reinterpret_cast<const unsigned char*>(key.data()),
                                                     std::size_t(key.size()));
    };
    return sign(unsignedBytes(left).compare(unsignedBytes(right)));
}

// Texts of up to six characters drawn from Han characters common and rare, those that
// contract in pinyin (沈阳, 藏文, 重庆), Latin letters of both cases and with accents,
// digits, punctuation and full-width forms; a text often repeats another with one change.
QList<QByteArray> randomTexts(int count) {
    const QString pool = QString::fromUtf8(
        "张三李四王五阿明沈阳藏文重庆长常章一丁㐀䶵龥鿿aAbBzZlL·0129 -_.,!"
        "\u00e9\u00c5\u00df\u00d7\uff10\uff21\u3001\u3002\u2014");
    std::mt19937 random(20261218);
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        if (!texts.isEmpty() && random() % 2 == 0) {
            text = QString::fromUtf8(texts[int(random() % texts.size())]);
            const qsizetype at = text.isEmpty() ? 0 : qsizetype(random() % text.size());
            text.insert(at, pool[qsizetype(random() % pool.size())]);
        } else {
            for (int length = int(random() % 7); length > 0; --length)
                text += pool[qsizetype(random() % pool.size())];
        }
        texts.append(text.toUtf8());
    }
    return texts;
}

} // namespace

TEST(ChineseCollator, ComparesAndKeysAsQCollatorReadingUtf8) {
    const ChineseCollator& collator = ChineseCollator::instance();
    ChineseCollator::KeyBuffer leftBuffer;
    ChineseCollator::KeyBuffer rightBuffer;
    const QList<QByteArray> texts = collationTexts();
    for (const QByteArray& left : texts) {
        const QByteArrayView leftKey = collator.sortKey(left, leftBuffer);
        ASSERT_EQ(leftKey.indexOf('\0'), leftKey.size() - 1) << left.toHex().constData();
        for (const QByteArray& right : texts) {
            const QByteArrayView rightKey = collator.sortKey(right, rightBuffer);
            const int expected = referenceOrder(left, right);
            EXPECT_EQ(sign(collator.compare(left, right)), expected)
                << left.toHex().constData() << " " << right.toHex().constData();
            EXPECT_EQ(keyOrder(leftKey, rightKey), expected)
                << left.toHex().constData() << " " << right.toHex().constData();
        }
    }
}

// A compact key, where a text has one, orders as the full key does among all texts that
// have one; characters that contract with a neighbour or decompose leave the text without.
TEST(ChineseCollator, CompactKeysOrderAsFullKeys) {
    const ChineseCollator& collator = ChineseCollator::instance();
    const QList<QByteArray> withCompactKeys = {
        "张三", "Zhang San", "1张", "沈", "阳沈", "文藏", "重", "L", "\xc2\xb7L", "\xc3\x97", "\xef\xbc\x90"};
    const QList<QByteArray> without = {
        "沈阳", "藏文",   "张重庆",   "L\xc2\xb7",    "e\xcc\x81",        "\xc3\xa9",
        "\xff", "a\x80z", "\xe4\xb8", "\xed\xa0\x80", "\xf0\x9f\x98\x80", "\xc0\xaf"};
    ChineseCollator::KeyBuffer buffer;
    for (const QByteArray& text : withCompactKeys)
        EXPECT_TRUE(collator.compactKey(text, buffer)) << text.toHex().constData();
    for (const QByteArray& text : without)
        EXPECT_FALSE(collator.compactKey(text, buffer)) << text.toHex().constData();

    struct Keys {
        QByteArray text;
        QByteArray full;
        QByteArray compact;
    };
    std::vector<Keys> keys;
    for (const QByteArray& text : collationTexts() + withCompactKeys + randomTexts(1500)) {
        const std::optional<QByteArrayView> compact = collator.compactKey(text, buffer);
        if (!compact)
            continue;
        ASSERT_EQ(compact->indexOf('\0'), compact->size() - 1) << text.toHex().constData();
        const QByteArray compactKey = compact->toByteArray();
        keys.push_back({text, collator.sortKey(text, buffer).toByteArray(), compactKey});
    }
    ASSERT_GT(keys.size(), 1000u);
    for (const Keys& left : keys)
        for (const Keys& right : keys)
            ASSERT_EQ(keyOrder(left.compact, right.compact), keyOrder(left.full, right.full))
                << left.text.toHex().constData() << " " << right.text.toHex().constData();
}

// The keys are kept from one ordering to the next: texts met before, edited, new and
// forgotten must all land where QCollator puts them, in both directions.
TEST(CollationKeys, OrderAsQCollatorThroughChangesAndBothDirections) {
    const QList<QByteArray> texts = collationTexts();
    QList<Person> persons = personsOf(texts);
    CollationKeys keys;
    std::size_t askedOrderNumbers = 0;
    const auto orderedBoth = [&](const QList<Person>& ordered, const char* stage) {
        SCOPED_TRACE(stage);
        askedOrderNumbers = 0;
        const CollatedOrder order = keys.order(recordsOf(ordered), [&](const std::vector<qint64>& autoIds) {
            askedOrderNumbers += autoIds.size();
            return orderNumbersOf(ordered, autoIds);
        });
        EXPECT_EQ(order.autoIds(Qt::AscendingOrder), expectedOrder(ordered, Qt::AscendingOrder));
        EXPECT_EQ(order.autoIds(Qt::DescendingOrder), expectedOrder(ordered, Qt::DescendingOrder));
    };
    orderedBoth(persons, "first");

    // Edited texts, a text no one held before, a value removed, a record gone.
    persons[0].text = "李四";
    persons[3].text = "\xe4\xb8z";
    persons[6].text = "张三丰丰";
    persons[8].text = std::nullopt;
    persons.removeAt(10);
    orderedBoth(persons, "edited");

    // Many texts met once, then the table again: the forgotten keys must not mix in.
    QList<Person> many;
    for (int i = 0; i < 3000; ++i)
        many.append({i + 1, 0, QString("名%1").arg(i).toUtf8()});
    orderedBoth(many, "many");
    EXPECT_EQ(askedOrderNumbers, 0u) << "OrderBH is read only for records that tie";
    orderedBoth(persons, "after many");
    persons[1].text = "阿";
    persons[2].text = "名7";
    orderedBoth(persons, "edited after many");
}

// Texts with compact keys and texts without order together: a few new full keys among
// compact ones, texts of the two forms that collate equal, then so many full keys that
// every key is made full.
TEST(CollationKeys, TextsWithAndWithoutCompactKeysOrderTogether) {
    QList<Person> persons =
        personsOf({"张三", "李四", "Zhang San", "zhang san", "阿明", "1", "沈", "文", "a"});
    // Enough compact keys for a few full ones to stay among them.
    for (int i = 0; i < 1000; ++i)
        persons.append({1000 + i, 0, QString("名%1").arg(i).toUtf8()});
    CollationKeys keys;
    const auto orderedBoth = [&](const char* stage) {
        SCOPED_TRACE(stage);
        const CollatedOrder order = keys.order(recordsOf(persons), [&](const std::vector<qint64>& autoIds) {
            return orderNumbersOf(persons, autoIds);
        });
        EXPECT_EQ(order.autoIds(Qt::AscendingOrder), expectedOrder(persons, Qt::AscendingOrder));
        EXPECT_EQ(order.autoIds(Qt::DescendingOrder), expectedOrder(persons, Qt::DescendingOrder));
    };
    orderedBoth("compact keys only");
    persons.append({100, 0, "张三丰"});
    persons.append({101, 0, "藏文"});
    persons.append({102, 3, "a\x01"}); // collates equal to "a"
    persons.append({103, 0, "e\xcc\x81"});
    persons.append({104, 0, "李"});
    orderedBoth("new texts of both forms");
    persons.append({105, 0, "\xc3\xa9"});
    persons.append({106, 0, "沈阳"});
    orderedBoth("new full keys among compact ones");
    QList<Person> fullOnly;
    for (int i = 0; i < 3000; ++i)
        fullOnly.append({i + 1, 0, QString("沈阳%1").arg(i).toUtf8()});
    std::swap(persons, fullOnly);
    orderedBoth("full keys only, the others forgotten");
    std::swap(persons, fullOnly);
    orderedBoth("both forms again, all keys made full");
}

// "ORDER BY ... COLLATE CHINESE" orders the stored bytes as the window's keys do.
TEST(ChineseCollator, SqlCollationOrdersAsQCollator) {
    PersonFixture fixture({"WName"});
    PersonConnection& db = fixture.connection();
    QList<Person> persons;
    for (const QByteArray& text : collationTexts()) {
        SqliteStatement insert(db, "INSERT INTO MainData (OrderBH, WName) VALUES (0, ?)");
        insert.bindText(1, text);
        insert.run();
        persons.append({persons.size() + 1, 0, text});
    }
    SqliteStatement query(db, QString("SELECT AutoId FROM MainData ORDER BY WName COLLATE %1, AutoId")
                                  .arg(PersonConnection::ChineseCollation));
    QList<qint64> ordered;
    while (query.next())
        ordered.append(query.integer(0));
    EXPECT_EQ(ordered, expectedOrder(persons, Qt::AscendingOrder));
}
