/*
 * Builds the lists of items a label element can be linked to, and checks how keys, field names and
 * captions find their way through them. The fixture's small database supplies field captions and
 * picture names, and fixed items are added around them depending on the flags. A key is turned
 * into a caption, and the caption's place in the list is the index to select. Key classification
 * works on the key text alone.
 */
#include "persondata/LinkFields.h"
#include "PersonFixture.h"
#include "platform/CommaText.h"

#include <gtest/gtest.h>

using namespace LinkFields;

namespace {

// A database with three fields, one display name holding a comma and a blank,
// and two picture sources.
class LinkFieldsTest : public ::testing::Test {
protected:
    LinkFieldsTest() {
        // Captions appear in the lists in the order of these calls, so the expected indexes below
        // depend on it.
        fixture.addField("WId", "工号");
        fixture.addField("WName", "Name, full");
        fixture.addField("DepName", "O'Brien");
        fixture.addImageLink("Logo", "WId", "/p");
        fixture.addImageLink("A B", "WId", "/p");
    }
    // Splits with CommaText and not at bare commas, because the caption "Name, full" would
    // otherwise fall apart into two items.
    QStringList list(bool pageBackground, bool photos, bool fields) {
        return CommaText::split(GetLinkFieldList(fixture.path(), pageBackground, photos, fields));
    }
    PersonFixture fixture;
};

} // namespace

TEST_F(LinkFieldsTest, ListLayoutFollowsTheSideAndFlags) {
    const QStringList pageBackground = {"不连接字段...", "当前日期", "页码", "总页数"};
    const QStringList photos = {"不连接字段...", "图像1", "图像2", "[Pic]Logo", "[Pic]A B"};
    const QStringList fields = {"工号", "Name, full", "O'Brien", "--------", "当前日期", "连续编号"};
    // The page background flag wins over the other two: with all three set, the list is the same
    // as with that flag alone. Photos and fields share one leading unlinked item and get a
    // separator between them.
    const struct {
        bool pageBackground, photos, fields;
        QStringList items;
    } cases[] = {
        {true, true, true, pageBackground},
        {true, false, false, pageBackground},
        {false, false, false, {"不连接字段..."}},
        {false, true, false, photos},
        {false, false, true, QStringList{"不连接字段..."} + fields},
        {false, true, true, photos + QStringList{"--------"} + fields},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list(c.pageBackground, c.photos, c.fields), c.items)
            << c.pageBackground << c.photos << c.fields;
}

TEST_F(LinkFieldsTest, LanguageTextsNameTheFixedItems) {
    // Ignores the default text and wraps the key, so a fixed item that bypasses the lookup would
    // show up with its built-in caption.
    const LangLookup lang = [](const QString& key, const QString&) { return "<" + key + ">"; };
    EXPECT_EQ(CommaText::split(GetLinkFieldList(fixture.path(), false, true, true, lang)),
              QStringList({"<NoField>", "<Photo1Item>", "<Photo2Item>", "[Pic]Logo", "[Pic]A B", "--------",
                           "工号", "Name, full", "O'Brien", "--------", "<CurrTime>", "<SerialNo>"}));
    // The caption made for a key has to equal the list entry exactly, or the item could not be
    // found by its caption.
    const QStringList withFields =
        CommaText::split(GetLinkFieldList(fixture.path(), false, false, true, lang));
    EXPECT_EQ(withFields.front(), "<NoField>");
    EXPECT_TRUE(withFields.contains(FieldCaptionFromName(fixture.path(), "currtime", lang)));
    EXPECT_TRUE(withFields.contains(FieldCaptionFromName(fixture.path(), "SERIALNO", lang)));
}

TEST_F(LinkFieldsTest, KeysSelectTheirItems) {
    const QStringList pageBackground = list(true, false, false);
    const QStringList photos = list(false, true, false);
    const QStringList fields = list(false, false, true);
    // Indexes count from 0 and include the separator: the fields list has the unlinked item at 0,
    // three fields, the separator at 4, then CurrTime at 5 and SerialNo at 6. A known field whose
    // caption is absent gives -1, an unknown key gives 0.
    const struct {
        QStringList items;
        QString key;
        int index;
    } cases[] = {
        {pageBackground, "Date", 1}, {pageBackground, "pageno", 2}, {pageBackground, "PageCount", 3},
        {photos, "wphoto1", 2},      {photos, "WPhoto", 1},         {photos, "", 0},
        {photos, "WName", -1}, // a field whose name is not in the list
        {fields, "CurrTime", 5},     {fields, "serialno", 6},       {fields, "wname", 2},
        {fields, "Deleted", 0},   // no such field
        {fields, "[Pic]Logo", 0}, // picture keys are not looked up here
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectLinkField(c.items, fixture.path(), c.key), c.index) << c.key.toStdString();
}

TEST_F(LinkFieldsTest, NamesAndCaptionsTranslateByBoundValues) {
    EXPECT_EQ(FieldNameFromCaption(fixture.path(), "O'Brien"), "DepName");
    EXPECT_EQ(FieldNameFromCaption(fixture.path(), "name, FULL"), "WName");
    // A quote in the text is part of the value looked for, so this finds no caption, while
    // "O'Brien" above is found.
    EXPECT_EQ(FieldNameFromCaption(fixture.path(), "x' OR '1'='1"), "");
    EXPECT_EQ(FieldNameFromCaption(fixture.path(), "--------"), "");
    EXPECT_EQ(FieldCaptionFromName(fixture.path(), "wid"), "工号");
    EXPECT_EQ(FieldCaptionFromName(fixture.path(), "WPHOTO"), "图像1");
    EXPECT_EQ(FieldCaptionFromName(fixture.path(), "WPhoto1"), "图像2");
    EXPECT_EQ(FieldCaptionFromName(fixture.path(), "x' OR '1'='1"), "");
    EXPECT_EQ(FieldCaptionFromName(fixture.path(), ""), "");
}

TEST_F(LinkFieldsTest, KeysAreClassifiedWithoutRegardToCase) {
    // Field is what remains when no fixed key or picture prefix matches. WPhoto2 therefore counts
    // as a field, and no database is asked whether it exists.
    const struct {
        QString key;
        BindingKind kind;
    } cases[] = {
        {"", BindingKind::None},
        {"currtime", BindingKind::CurrTime},
        {"SerialNo", BindingKind::SerialNo},
        {"WPHOTO", BindingKind::Photo1},
        {"wPhoto1", BindingKind::Photo2},
        {"[pic]Logo", BindingKind::Picture},
        {"date", BindingKind::Date},
        {"PageNo", BindingKind::PageNo},
        {"PAGECOUNT", BindingKind::PageCount},
        {"WName", BindingKind::Field},
        {"WPhoto2", BindingKind::Field},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bindingKindOf(c.key), c.kind) << c.key.toStdString();
}

TEST_F(LinkFieldsTest, MissingDatabaseReachesTheCaller) {
    const QString missing = fixture.folder() + "/missing.jDB";
    EXPECT_THROW(GetLinkFieldList(missing, false, false, true), DatabaseError);
    EXPECT_THROW(FieldNameFromCaption(missing, "工号"), DatabaseError);
    // The page background list consists of fixed items, so it is returned even though the file is
    // missing.
    EXPECT_EQ(GetLinkFieldList(missing, true, true, true), "不连接字段...,当前日期,页码,总页数");
}
