/*
 * Table-driven checks of which web addresses the client accepts, what part of an address may reach
 * a log, how the game server's base address follows from a setting, and how form fields are
 * encoded. The address rows feed one parameterized test, so each row runs and fails as its own
 * test. The setting test writes overrides that outlive its body, so its fixture clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpAddress.h"
#include "platform/net/WWWForm.h"
#include "platform/sys/Settings.h"

namespace {

struct AddressCase {
    const char* url;
    bool allowed;
};

class HttpAddressPolicy : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HttpAddressPolicy, HttpsAnywhereHttpOnlyOnLoopback) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(HttpAddress::IsAllowed(c.url), c.allowed) << c.url << ": " << HttpAddress::Refusal(c.url);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpAddressPolicy,
    ::testing::Values(AddressCase{"https://game.example/Plumvane/NewServer/CreateUser.php", true},
                      AddressCase{"HTTPS://game.example/", true},
                      AddressCase{"http://127.0.0.1:8080/", true},
                      AddressCase{"http://127.12.0.9/", true},
                      AddressCase{"http://localhost:5000/x", true},
                      AddressCase{"http://LOCALHOST/", true},
                      AddressCase{"http://[::1]:9000/", true},
                      AddressCase{"http://game.example/", false},
                      AddressCase{"http://10.0.0.5/", false},
                      AddressCase{"http://128.0.0.1/", false},
                      AddressCase{"http://127.0.0.1.evil.example/", false},
                      AddressCase{"http://127.0.0.1@evil.example/", false},
                      AddressCase{"https://user:pw@game.example/", false},
                      AddressCase{"ftp://game.example/file", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"game.example/no/scheme", false},
                      AddressCase{"", false}));

TEST(HttpAddressLog, KeepsOnlySchemeHostPortAndPath) {
    EXPECT_EQ(HttpAddress::ForLog("https://game.example/a/b.php?token=s3cret&x=1#frag"), "https://game.example/a/b.php");
    EXPECT_EQ(HttpAddress::ForLog("https://bob:pw@game.example:8443/p"), "https://game.example:8443/p");
    EXPECT_EQ(HttpAddress::ForLog("http://127.0.0.1:9/"), "http://127.0.0.1:9/");
    EXPECT_EQ(HttpAddress::ForLog("not an address"), "<invalid address>");
}

class GameServerBaseSetting : public ::testing::Test {
protected:
    void TearDown() override { Settings::ClearOverrides(); }
};

TEST_F(GameServerBaseSetting, EndsWithSlashAndRefusesPlainHttpOffLoopback) {
    struct Case {
        const char* configured;
        // nullopt means no usable base. The query case is one of these because a path appended
        // after "?k=1" would become part of the query.
        std::optional<std::string> base;
    } cases[] = {
        {"", std::nullopt},
        {"https://game.example", "https://game.example/"},
        {"https://game.example/", "https://game.example/"},
        {"http://127.0.0.1:4567", "http://127.0.0.1:4567/"},
        {"http://game.example/", std::nullopt},
        {"https://game.example/?k=1", std::nullopt},
    };
    for (const Case& c : cases) {
        Settings::Override("game_server_url", c.configured);
        EXPECT_EQ(HttpAddress::GameServerBase(), c.base) << c.configured;
    }
}

TEST(WWWFormEncoding, KeepsFieldOrderAndEscapesEveryValue) {
    WWWForm form;
    form.AddField("keycode", "Y29tLmV4YW1wbGU");
    form.AddField("index_id", 42);
    form.AddField("name", "Tom & Jerry=1+1 %");
    form.AddField("empty", "");
    // A space is written as +, so a literal + must become %2B or it would decode as a space. An
    // unescaped & or = would split the value into further fields. The empty value still yields
    // "empty=".
    EXPECT_EQ(form.Encode(), "keycode=Y29tLmV4YW1wbGU&index_id=42&name=Tom+%26+Jerry%3D1%2B1+%25&empty=");
    ASSERT_EQ(form.fields().size(), 4u);
    // The form keeps the raw text; escaping happens only in the encoded result.
    EXPECT_EQ(form.fields()[2].second, "Tom & Jerry=1+1 %");
}

TEST(WWWFormEncoding, EscapesUtf8BytesAndFieldNames) {
    WWWForm form;
    form.AddField("na me", "Zoë");
    // ë is two bytes in UTF-8, C3 AB, and each is escaped separately.
    EXPECT_EQ(form.Encode(), "na+me=Zo%C3%AB");
}

}  // namespace
