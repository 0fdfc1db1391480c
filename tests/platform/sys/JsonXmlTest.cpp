/*
 * Checks the JSON and XML helpers, which answer bad text or an unfit value with an empty result or
 * the caller's fallback instead of throwing. The XML test also writes a document out and reads it
 * in again.
 */
#include <gtest/gtest.h>

#include "platform/sys/Json.h"
#include "platform/sys/Xml.h"

TEST(Json, ParseRefusesMalformedText) {
    EXPECT_TRUE(Json::Parse("{\"a\":1}").has_value());
    // "404x" starts with a valid number, but the whole text has to be one JSON value.
    for (const char* bad : {"", "{", "<html>", "404x", "{\"a\":}"}) EXPECT_FALSE(Json::Parse(bad).has_value()) << bad;
    EXPECT_EQ(Json::Parse("404")->get<int>(), 404) << "a bare number is JSON";
}

TEST(Json, TolerantGettersNeverThrow) {
    auto doc = *Json::Parse(R"({"i":5,"s":"12","f":2.0,"frac":2.5,"neg":"-3","t":"abc","b":"True","big":99999999999,
                               "arr":[1],"nul":null,"u":18446744073709551615})");
    // Text that holds a whole number converts, and so does 2.0. A fraction such as 2.5 or a number
    // too big for an int gives the fallback, -1, and is not cut down.
    struct Case { const char* key; int expected; } ints[] = {
        {"i", 5}, {"s", 12}, {"f", 2}, {"frac", -1}, {"neg", -3}, {"t", -1}, {"big", -1}, {"arr", -1}, {"nul", -1},
        {"missing", -1}, {"u", -1},
    };
    for (auto& c : ints) EXPECT_EQ(Json::GetInt(doc, c.key, -1), c.expected) << c.key;
    EXPECT_EQ(Json::GetInt64(doc, "big"), 99999999999LL);
    EXPECT_EQ(Json::AsUInt64(doc["u"]).value_or(0), 18446744073709551615ULL);
    EXPECT_EQ(Json::GetString(doc, "i"), "5");
    EXPECT_EQ(Json::GetString(doc, "t"), "abc");
    EXPECT_EQ(Json::GetString(doc, "arr", "none"), "none");
    EXPECT_TRUE(Json::GetBool(doc, "b"));
    EXPECT_DOUBLE_EQ(Json::GetDouble(doc, "frac"), 2.5);
    EXPECT_EQ(Json::GetInt(Json::json::array(), "i", 9), 9) << "not an object";
    // 0xC3 opens a two-byte UTF-8 character that never ends. By default the JSON library throws on
    // such text, so Dump has to replace or drop the byte.
    EXPECT_EQ(Json::Dump(Json::json("a\xC3")).find('\xC3'), std::string::npos);
}

TEST(Xml, ParseBuildAndReadAttributes) {
    auto doc = Xml::Parse(R"(<root><Level iLevel="3" iScore=" 120 " iStar="x" iBonus="" /></root>)");
    ASSERT_TRUE(doc);
    auto level = Xml::Root(*doc).child("Level");
    EXPECT_EQ(Xml::AttrInt(level, "iLevel").value_or(-1), 3);
    // Spaces around the number are allowed: " 120 " reads as 120. Letters, an empty text and a
    // missing attribute give no value.
    EXPECT_EQ(Xml::AttrIntOr(level, "iScore", -1), 120);
    EXPECT_FALSE(Xml::AttrInt(level, "iStar").has_value());
    EXPECT_FALSE(Xml::AttrInt(level, "iBonus").has_value());
    EXPECT_FALSE(Xml::AttrInt(level, "iSynched").has_value());
    auto again = Xml::Parse(Xml::ToString(*doc));
    ASSERT_TRUE(again);
    EXPECT_EQ(Xml::AttrInt(Xml::Root(*again).child("Level"), "iLevel").value_or(-1), 3);
    // The last text is a proper XML declaration, but a document without a root element is refused.
    for (const char* bad : {"", "<root>", "plain text", "<a></b>", "<?xml version=\"1.0\"?>"})
        EXPECT_EQ(Xml::Parse(bad), nullptr) << bad;
}
