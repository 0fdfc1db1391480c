/*
 * Checks which source a setting takes its value from, how its text is converted and described, and
 * which addresses are accepted for which key. A value set in memory wins over the environment,
 * which wins over the file. The tests call Reload after changing the environment, while an
 * override is read back at once. All of this is static state shared by the process, so the fixture
 * resets it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sys/Settings.h"
#include "SysTestSupport.h"

using systest::LogCapture;

class SettingsTest : public ::testing::Test {
protected:
    // The order matters: the variables must be gone before Reload, or it would read them in again.
    // A test that sets another variable has to add it here.
    void TearDown() override {
        Settings::ClearOverrides();
        unsetenv("SWEETGRID_REQUEST_TIMEOUT_S");
        unsetenv("SWEETGRID_SAVE_CIPHER_KEY");
        unsetenv("SWEETGRID_DEVELOPER_PANEL");
        Settings::Reload();
    }
};

TEST_F(SettingsTest, ShippedDefaults) {
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("game_server_url"), "");
    EXPECT_FALSE(Settings::GetBool("developer_panel"));
    EXPECT_EQ(Settings::GetInt("request_timeout_s"), 30);
    // The cipher key is 32 decimal digits, the score secret 10 ASCII characters.
    std::string key = Settings::GetString("save_cipher_key");
    ASSERT_EQ(key.size(), 32u);
    for (char c : key) EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_EQ(Settings::GetString("score_service_secret").size(), 10u);
    // The shipped addresses must pass the same check that is applied to overridden ones, or the
    // features behind them would be off by default.
    for (const char* k : {"score_service_url", "store_base_url", "privacy_policy_url"})
        EXPECT_TRUE(Settings::CheckedAddress(k).has_value()) << k;
    EXPECT_TRUE(Settings::CheckedMailAddress("feedback_mail_to").has_value());
}

TEST_F(SettingsTest, EnvironmentOverridesFileAndMemoryOverridesBoth) {
    // The variable's name is the key in upper case behind the SWEETGRID_ prefix: request_timeout_s
    // is read from SWEETGRID_REQUEST_TIMEOUT_S.
    setenv("SWEETGRID_REQUEST_TIMEOUT_S", "5", 1);
    setenv("SWEETGRID_DEVELOPER_PANEL", "TRUE", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("request_timeout_s"), 5);
    EXPECT_TRUE(Settings::GetBool("developer_panel"));
    Settings::Override("request_timeout_s", "2");
    EXPECT_EQ(Settings::GetInt("request_timeout_s"), 2);
    // The value goes 5, 2, 5: clearing the override uncovers the environment's value without
    // another Reload.
    Settings::ClearOverrides();
    EXPECT_EQ(Settings::GetInt("request_timeout_s"), 5);
}

TEST_F(SettingsTest, TypedGettersFallBackOnBadText) {
    // The text is stored as given and converted by each getter, so "soon" is accepted here and
    // only the typed reads fall back to their second argument.
    Settings::Override("request_timeout_s", "soon");
    EXPECT_EQ(Settings::GetInt("request_timeout_s", 30), 30);
    EXPECT_EQ(Settings::GetDouble("request_timeout_s", 1.5), 1.5);
    Settings::Override("request_timeout_s", "0.25");
    EXPECT_DOUBLE_EQ(Settings::GetDouble("request_timeout_s"), 0.25);
    EXPECT_EQ(Settings::GetString("no_such_key"), "");
    // GetString gives an empty string for an unknown key, so Has is the way to tell a missing key
    // from an empty value.
    EXPECT_FALSE(Settings::Has("no_such_key"));
}

TEST_F(SettingsTest, SecretsAreMaskedWhenDescribed) {
    setenv("SWEETGRID_SAVE_CIPHER_KEY", "11112222333344445555666677778888", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("save_cipher_key"), "11112222333344445555666677778888");
    EXPECT_TRUE(Settings::IsSecret("save_cipher_key"));
    EXPECT_TRUE(Settings::IsSecret("score_service_secret"));
    EXPECT_FALSE(Settings::IsSecret("game_server_url"));
    for (const std::string& key : Settings::Keys()) {
        std::string line = Settings::Describe(key);
        // Empty secrets are left out because find() with an empty string matches at position 0,
        // which would fail the check although nothing is shown.
        if (Settings::IsSecret(key) && !Settings::GetString(key).empty()) {
            EXPECT_EQ(line.find(Settings::GetString(key)), std::string::npos) << key;
        }
    }
    EXPECT_EQ(Settings::Describe("request_timeout_s"), "request_timeout_s = 30");
}

TEST_F(SettingsTest, AddressRules) {
    struct Case { const char* key; const char* value; bool ok; } cases[] = {
        {"score_service_url", "https://scores.example", true},
        {"score_service_url", "HTTPS://scores.example/path", true},
        {"score_service_url", "http://scores.example", false},
        {"score_service_url", "http://127.0.0.1:8080", true},  // a local service, as the tests run one
        {"score_service_url", "http://localhost.example:8080", false},
        {"score_service_url", "https://", false},
        {"score_service_url", "https://a b.example", false},
        {"score_service_url", "ftp://files.example", false},
        {"score_service_url", "javascript:alert(1)", false},
        {"store_base_url", "market://details", true},
        {"store_base_url", "https://store.example", true},
        {"store_base_url", "http://store.example", false},
        {"privacy_policy_url", "market://details", false},
        {"game_server_url", "https://game.example/", true},
        {"game_server_url", "http://game.example/", false},
        {"game_server_url", "http://127.0.0.1:5000/", true},
        {"game_server_url", "http://127.8.9.10/", true},
        {"game_server_url", "http://localhost:5000/", true},
        {"game_server_url", "http://[::1]:5000/", true},
        {"game_server_url", "http://127.0.0.1.evil.example/", false},
        {"game_server_url", "http://localhost.evil.example/", false},
        {"game_server_url", "http://evil.example@127.0.0.1/", true},
        {"game_server_url", "http://127.0.0.1@evil.example/", false},
    };
    for (auto& c : cases) EXPECT_EQ(Settings::IsAcceptableAddress(c.key, c.value), c.ok) << c.key << " " << c.value;
}

TEST_F(SettingsTest, RefusedAddressTurnsFeatureOffWithALogLine) {
    LogCapture log;
    Settings::Override("store_base_url", "http://store.example");
    EXPECT_FALSE(Settings::CheckedAddress("store_base_url").has_value());
    EXPECT_TRUE(log.Contains("store_base_url refused"));
    // Drops the line logged for the store address, so that the emptiness check below sees only
    // what the server address causes.
    log.lines.clear();
    Settings::Override("game_server_url", "");
    EXPECT_FALSE(Settings::CheckedAddress("game_server_url").has_value());
    EXPECT_TRUE(log.lines.empty()) << "an empty server address just means offline";
    // The setting must be a bare address: the ?bcc= part would add a recipient if it were put into
    // a mailto link.
    Settings::Override("feedback_mail_to", "a@b.example?bcc=c@d.example");
    EXPECT_FALSE(Settings::CheckedMailAddress("feedback_mail_to").has_value());
    EXPECT_TRUE(log.Contains("feedback_mail_to refused"));
}
