// The feedback popup of the map's settings: the "mailto:" link it hands to the device.
#include <gtest/gtest.h>

#include "online/TheEmailController.h"
#include "online/support/SocialFixture.h"
#include "platform/sys/Url.h"

namespace {

// The fixture pins recipient, app name and version so that the whole link can be compared as text.
// A test sets the player's fields, calls PressSend(), and then reads device->openedURLs either
// raw, to check the escaping, or through SentBody() and Lines(), to check the body line by line.
class FeedbackMailTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        Settings::Override("feedback_mail_to", "help@sweetgrid.example");
        Configure::instance->strAppName = "Sweetgrid";
        Configure::instance->strAppVersion_AND = "1.2.0-120";
    }
    // Opens the settings, then the feedback popup, and presses its send button.
    bool PressSend() {
        // A false result means a button could not be reached. It says nothing about whether a link
        // was opened, which tests check separately.
        const std::string settings = Open(Where::MapSettings, 1);
        if (settings.empty() || !Tap(settings + "/Panel/BtnFeedback")) return false;
        Engine::StepSeconds(0.4f);
        return Tap("CanvasUIPopup/FeedbackPopup(Clone)/Panel/BtnSendFeedback");
    }
    // The body as the mail program shows it.
    std::string SentBody() const {
        if (device->openedURLs.empty()) return "<nothing opened>";
        const std::string& url = device->openedURLs.back();
        // The 6 skips the length of "&body=", leaving just the escaped body. The marker has to be
        // in the link for this to hold.
        return Url::UnescapeForm(url.substr(url.find("&body=") + 6));
    }
    // Only text ended by a line feed counts as a line: "a\nb\n" gives two entries, "a\nb" gives
    // one. The sizes asserted below therefore also require the body to end in a line feed.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            out.push_back(text.substr(start, nl - start));
        return out;
    }
};

TEST_F(FeedbackMailTest, WithAnAccountTenEmptyLinesThenNineDiagnostics) {
    pme->iIndex_Id = 4711;
    // The stored level counts from zero, so 41 is reported as "Current Level: 42".
    pme->iLevelActive = 41;
    ASSERT_TRUE(PressSend());
    ASSERT_EQ(device->openedURLs.size(), 1u);
    const std::string& url = device->openedURLs[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // Unescaped, the subject reads "[PLV Feedback] Sweetgrid - Report Error".
    EXPECT_EQ(url.rfind("mailto:help@sweetgrid.example?subject=%5BPLV%20Feedback%5D%20Sweetgrid%20-%20Report%20Error&body=", 0), 0u)
        << url;
    std::vector<std::string> lines = Lines(SentBody());
    ASSERT_EQ(lines.size(), 19u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i], "");
    EXPECT_EQ(lines[10], "Current Level: 42");
    EXPECT_EQ(lines[11], "Current IndexID: 4711");
    EXPECT_EQ(lines[12], "Open Game Count: 1");
    EXPECT_EQ(lines[13], "Current Scene: 2.MapScene_World1");
    EXPECT_EQ(lines[14], "Game Name: Sweetgrid");
    EXPECT_EQ(lines[15], "Game package: com.sweetgrid.match3");
    EXPECT_EQ(lines[16], "Version: 1.2.0-120");
    EXPECT_EQ(lines[17], "Model: Test Model");
    EXPECT_EQ(lines[18], "System Version: Test OS 1.0");
}

TEST_F(FeedbackMailTest, WithoutAnAccountTheLogBugBlockFollows) {
    pme->iIndex_Id = 0;
    pme->iLevelActive = 41;
    pme->iCoin = 730;
    // The name holds both a plus and a space, the two characters that form encoding can confuse.
    pme->strName = "Ann+Bo Lee";
    hub->pList_UserFriends = Players(2);
    hub->pList_UserTop10Star_Day = Players(3);
    client->strLogDirect = "start>create";
    Prefs::SetInt("OPEN_GAME_COUNT", 7);
    ASSERT_TRUE(PressSend());
    const std::string& url = device->openedURLs.at(0);
    // A "+" travels as "%2B" and is shown as "+"; spaces travel as "%20", never as "+".
    EXPECT_NE(url.find("strName%20%3D%20Ann%2BBo%20Lee"), std::string::npos) << url;
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
    std::vector<std::string> lines = Lines(SentBody());
    // The 19 lines of the account case plus a block of 10, at indexes 19 to 28.
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[10], "Current Level: 42");  // the level being played
    EXPECT_EQ(lines[12], "Open Game Count: 7");
    EXPECT_EQ(lines[19], "--------------------- Log bug ---------------------- ");
    EXPECT_EQ(lines[20], "iIndex_Id = 0; Coins = 730; iLevel = 41; iStar = 0; iIndex_Icon = 12; strName = Ann+Bo Lee");
    EXPECT_EQ(lines[21], "pList_UserFriends.Count = 2");
    EXPECT_EQ(lines[22], "pList_UserRecommend.Count = 0");
    EXPECT_EQ(lines[23], "pList_UserWaitForAccept.Count = 0");
    EXPECT_EQ(lines[24], "pList_UserTop10Level.Count = 0");
    EXPECT_EQ(lines[25], "pList_UserTop10Star.Count = 3");
    EXPECT_EQ(lines[26], "pList_UserTop10Coin.Count = 0");
    EXPECT_EQ(lines[27], "strLogDirect: start>create");
    EXPECT_EQ(lines[28], "----------------------------------------------------- ");
}

// Escaping works on UTF-8 bytes, so "Ü" becomes two escapes, %C3%9C.
TEST(FeedbackEscape, FormEncodingWithSpacesAsPercentTwenty) {
    struct Case {
        const char* text;
        const char* sent;
    } cases[] = {
        {"a b", "a%20b"},     {"1+1=2", "1%2B1%3D2"}, {"?&#", "%3F%26%23"},
        {"line\n", "line%0A"}, {"Ünï", "%C3%9Cn%C3%AF"}, {"safe-_.~", "safe-_.~"},
    };
    for (const Case& c : cases) EXPECT_EQ(TheEmailController::MyEscapeURL(c.text), c.sent) << c.text;
}

class FeedbackRecipient : public FeedbackMailTest, public ::testing::WithParamInterface<const char*> {};

// A recipient that could add parts to the link leaves the button without effect.
TEST_P(FeedbackRecipient, ThatIsNoPlainMailboxOpensNothing) {
    // Replaces the valid address that SetUp() stored; it must happen before the press.
    Settings::Override("feedback_mail_to", GetParam());
    pme->iIndex_Id = 5;
    ASSERT_TRUE(PressSend());
    EXPECT_TRUE(device->openedURLs.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, FeedbackRecipient,
                         ::testing::Values("", "no-at-sign", "a@b@c", "help@x.example?cc=me@y.example",
                                           "help@x.example&body=hi", "help@x.example#", "help%40x@y", "he lp@x.example",
                                           "help@x.example\n"));

TEST_F(FeedbackMailTest, CloseHidesThePopupAndItsBackdrop) {
    const std::string settings = Open(Where::MapSettings, 1);
    ASSERT_TRUE(Tap(settings + "/Panel/BtnFeedback"));
    ASSERT_TRUE(Tap(settings + "/Panel/BtnFeedback"));  // a second press opens no second copy
    Engine::StepSeconds(0.4f);
    int copies = 0;
    // Looking the popup up by path would return one object even if two existed, so the children
    // are counted by name.
    for (GameObject* c : GameObject::Find("CanvasUIPopup")->children()) copies += c->name == "FeedbackPopup(Clone)";
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(Tap("CanvasUIPopup/FeedbackPopup(Clone)/Panel/BtnClose"));
    Engine::StepFrames(1);
    EXPECT_EQ(GameObject::Find("CanvasUIPopup/FeedbackPopup(Clone)"), nullptr);
    // The settings popup under it takes presses again.
    EXPECT_TRUE(Tap(settings + "/Panel/BtnFeedback"));
    // Opening again after a close must work, so the guard against a second copy may not outlive
    // the popup.
    Engine::StepSeconds(0.4f);
    EXPECT_NE(GameObject::Find("CanvasUIPopup/FeedbackPopup(Clone)"), nullptr);
}

}  // namespace
