// The map's friends popup against the game-server double: opened with the map's friends button,
// its tabs, rows and buttons pressed where they are drawn.
#include <gtest/gtest.h>

#include "online/FriendButtonNotif.h"
#include "online/FriendsListController.h"
#include "online/UnitFriendsList.h"
#include "online/support/SocialFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// These strings are built when the program starts, in the order they are defined, so a path must
// stay below the one it extends. Looking up a path yields null while the object is hidden, which
// is why the tests use GameObject::Find both to see whether a list or group is shown and whether
// it exists.
const std::string kPopup = "CanvasUIPopup/FriendsList(Clone)";
const std::string kActive = kPopup + "/Panel/PanelActive";
const std::string kFriends = kActive + "/Viewport/ContentFriends";
const std::string kRecommend = kActive + "/Viewport/ContentRecommend";
const std::string kRequest = kActive + "/Viewport/ContentRequest";
const std::string kGroup = kActive + "/GroupAddFriends";

// Tests fill the hub's player lists and set the online state before opening the popup, because the
// rows are built from them on opening. They then press buttons by path and compare three things:
// the drawn rows and labels, the hub's lists, and the requests the server double recorded. A reply
// has to be queued before the press that sends its request.
class FriendsListTest : public SocialFixture {
protected:
    // Goes through the map's own button, then gives the popup half a second to open. Returns null
    // if the button could not be pressed; tests that use the pointer check it first.
    FriendsListController* OpenFriends() {
        ShowMap();
        if (!Tap("CanvasUITop/BtnFriends")) return nullptr;
        Engine::StepSeconds(0.5f);
        return FriendsListController::Open();
    }
    static std::string Label(const char* tab) { return Shown(kActive + "/Tab" + std::string(tab) + "/Label"); }
    // Thresholds instead of an exact colour, so a slightly different shade of red still counts. A
    // missing label is reported as not red.
    static bool Red(const char* tab) {
        Text* t = TextAt(kActive + "/Tab" + std::string(tab) + "/Label");
        return t && t->color.r > 0.5f && t->color.g < 0.3f;
    }
    static std::string RowText(GameObject* row, const char* child) {
        GameObject* c = row->FindChild(child);
        Text* t = c ? c->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // "hidden" keeps a badge that is not shown distinct from one that shows a number, even zero.
    static std::string Badge() {
        GameObject* badge = GameObject::Find("CanvasUITop/BtnFriends/Notif");
        return badge ? Shown("CanvasUITop/BtnFriends/Notif/Count") : "hidden";
    }
    // The tap puts the focus on the field, and the injected text goes there over the next frames.
    // A failed assertion in here ends only this helper, not the test that called it.
    void TypeId(const std::string& text) {
        ASSERT_TRUE(Tap(kGroup + "/InputFID"));
        Input::InjectText(text);
        Engine::StepFrames(2);
    }
};

// One opening of the popup: the number of friends the player has, whether the Friends tab should
// then come first, and the viewport size that goes with that tab.
struct DefaultTabCase {
    int friends;
    bool friendsTabFirst;
    Vec2 viewport;
};

class FriendsListDefaultTab : public FriendsListTest, public ::testing::WithParamInterface<DefaultTabCase> {};

TEST_P(FriendsListDefaultTab, OpensOnRecommendBelowSixFriends) {
    const DefaultTabCase& c = GetParam();
    SetOnline(true);
    hub->pList_UserFriends = Players(c.friends);
    hub->pList_UserRecommend = Players(2, 500, "Rec");
    FriendsListController* popup = OpenFriends();
    ASSERT_NE(popup, nullptr);
    // The value is the index of the tab: 0 is Friends, 1 is Recommend. Request follows as 2, the
    // index used for its content in arrListContent.
    EXPECT_EQ(popup->defaultShow(), c.friendsTabFirst ? 0 : 1);
    EXPECT_EQ(popup->rectViewPort->sizeDelta.x, c.viewport.x);
    EXPECT_EQ(popup->rectViewPort->sizeDelta.y, c.viewport.y);
    // The group for adding by ID belongs to the Friends tab alone. The viewport gives up height
    // for it: 578 without the group, 447 with it, a difference of 131.
    EXPECT_EQ(GameObject::Find(kGroup) != nullptr, c.friendsTabFirst);
    EXPECT_EQ(Red("Friends"), c.friendsTabFirst);
    EXPECT_EQ(Red("Recommend"), !c.friendsTabFirst);
    EXPECT_EQ(GameObject::Find(kFriends) != nullptr, c.friendsTabFirst);
    EXPECT_EQ(Label("Friends"), "Friends (" + std::to_string(c.friends) + ")");
    EXPECT_EQ(Label("Recommend"), "Recommend (2)");
    EXPECT_EQ(Label("Request"), "Request (0)");
    EXPECT_EQ(popup->objPanelInactive->activeSelf(), false);
}

// Five and six friends lie on either side of the limit, so moving it by one in either direction
// fails a case.
INSTANTIATE_TEST_SUITE_P(Friends, FriendsListDefaultTab,
                         ::testing::Values(DefaultTabCase{5, false, {567, 578}}, DefaultTabCase{6, true, {567, 447}}));

TEST_F(FriendsListTest, TabsSwitchListAndAddGroup) {
    SetOnline(true);
    hub->pList_UserFriends = Players(2);
    hub->pList_UserWaitForAccept = Players(1, 900, "Asker");
    FriendsListController* popup = OpenFriends();
    ASSERT_NE(popup, nullptr) << "the map's friends button opens the popup";
    ASSERT_TRUE(Tap(kActive + "/TabRequest"));
    EXPECT_TRUE(Red("Request"));
    EXPECT_FALSE(Red("Recommend"));
    EXPECT_EQ(GameObject::Find(kRequest) != nullptr, true);
    EXPECT_EQ(GameObject::Find(kRecommend), nullptr);
    // The scroll view has to be pointed at the list of the chosen tab; otherwise dragging would
    // move a list that is hidden.
    EXPECT_EQ(popup->pScroll->content.get(), popup->arrListContent[2].get());
    EXPECT_EQ(ActiveRows(kRequest).size(), 1u);
    ASSERT_TRUE(Tap(kActive + "/TabFriends"));
    EXPECT_NE(GameObject::Find(kGroup), nullptr);
    EXPECT_EQ(popup->rectViewPort->sizeDelta.y, 447);
    std::vector<GameObject*> rows = ActiveRows(kFriends);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[0], "Rank"), "1");
    EXPECT_EQ(RowText(rows[1], "Name"), "Friend2");
    EXPECT_EQ(RowText(rows[1], "Level"), "Level 11");  // as the server sent it, not plus one
}

TEST_F(FriendsListTest, RandomActivePlayersStandInForFriends) {
    SetOnline(true);
    // The player has no friends here, so the Friends tab is filled from this list instead. The
    // rows come from a different prefab, which the name check shows, but ranks and the tab's count
    // work as for friends.
    hub->pList_UserFriends_5RandomActive = Players(5, 300, "Active");
    OpenFriends();
    ASSERT_TRUE(Tap(kActive + "/TabFriends"));
    std::vector<GameObject*> rows = ActiveRows(kFriends);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->name, "RandomActiveRow(Clone)");
    EXPECT_EQ(RowText(rows[4], "Rank"), "5");
    EXPECT_EQ(RowText(rows[4], "Name"), "Active5");
    EXPECT_EQ(Label("Friends"), "Friends (5)");
}

TEST_F(FriendsListTest, WithNobodyTheFriendsLabelKeepsItsCaption) {
    SetOnline(true);
    OpenFriends();
    // With neither friends nor random players the number is left out altogether, while an empty
    // Recommend list still shows "(0)".
    EXPECT_EQ(Label("Friends"), "Friends");
    EXPECT_EQ(Label("Recommend"), "Recommend (0)");
    EXPECT_TRUE(ActiveRows(kFriends).empty());
}

TEST_F(FriendsListTest, QueuedPlayersAreHiddenAndSentTogether) {
    SetOnline(true);
    hub->pList_UserRecommend = Players(4, 500, "Rec");
    OpenFriends();
    std::vector<GameObject*> rows = ActiveRows(kRecommend);
    ASSERT_EQ(rows.size(), 4u);
    // Pressing a row's add button sends nothing yet. It moves the player from the recommended list
    // to the hub's queue, so four rows become two and IDs 500 and 501 wait there in the order
    // pressed.
    ASSERT_TRUE(Tap(rows[0]->FindChild("BtnAdd")));
    ASSERT_TRUE(Tap(rows[1]->FindChild("BtnAdd")));
    EXPECT_EQ(ActiveRows(kRecommend).size(), 2u);
    EXPECT_EQ(Label("Recommend"), "Recommend (2)");
    ASSERT_EQ(hub->pList_UserAddFriends.size(), 2u);
    EXPECT_EQ(hub->pList_UserAddFriends[0].iIndex_Id, 500);
    EXPECT_EQ(hub->pList_UserAddFriends[1].iIndex_Id, 501);

    // Closed and opened again before sending: the reduced list, the queue kept.
    ASSERT_TRUE(Tap(kPopup + "/Panel/BtnClose"));
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(GameObject::Find(kPopup), nullptr);
    ASSERT_TRUE(Tap("CanvasUITop/BtnFriends"));
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(ActiveRows(kRecommend).size(), 2u);
    // The queue lives in the hub and not in the popup, so it survives the popup's closing.
    EXPECT_EQ(hub->pList_UserAddFriends.size(), 2u);

    nlohmann::json reply = {{"ListUserRecommend", {GameServerDouble::UserEntry(700, "Fresh", 3)}},
                            {"ListUserWaitForAcceptFriends", {GameServerDouble::UserEntry(800, "Waiter", 4)}}};
    server.QueueReply("SendRequestFriendFromListIDAndReload.php", ServerReply::Json(reply));
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));  // a second press, before or after the reply, sends nothing more
    Settle();
    std::vector<RecordedRequest> sent = server.RequestsTo("SendRequestFriendFromListIDAndReload.php");
    ASSERT_EQ(sent.size(), 1u);
    // The queued IDs travel as one comma-separated field in a single request.
    EXPECT_EQ(sent[0].Field("list_friend_index_id"), "500,501");
    EXPECT_TRUE(hub->pList_UserAddFriends.empty());
    // The reply replaces the recommended list: the two players left over are gone and only "Fresh"
    // remains.
    ASSERT_EQ(hub->pList_UserRecommend.size(), 1u);
    // The open popup shows the new lists only when it next goes online.
    EXPECT_EQ(ActiveRows(kRecommend).size(), 2u);
    // Going online is what makes an open popup rebuild its rows from the hub.
    AdmobManager::OnAction_EnableWifi.Raise();
    Engine::StepFrames(1);  // the old rows go at the end of the frame
    EXPECT_EQ(ActiveRows(kRecommend).size(), 1u);
    EXPECT_EQ(Label("Request"), "Request (1)");
}

TEST_F(FriendsListTest, PressesWhileTheQueueIsOnItsWaySendItOnce) {
    SetOnline(true);
    hub->pList_UserRecommend = Players(2, 500, "Rec");
    OpenFriends();
    ASSERT_TRUE(Tap(ActiveRows(kRecommend)[0]->FindChild("BtnAdd")));
    // The server never answers, so the request stays under way during the presses that follow and
    // the queue is still full at each of them. Something other than an empty queue must stop the
    // repeats.
    server.QueueReply("SendRequestFriendFromListIDAndReload.php", ServerReply::Hang());
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));
    ASSERT_TRUE(StepFramesUntil([&] { return !server.RequestsTo("SendRequestFriendFromListIDAndReload.php").empty(); }));
    // Extra time after the first request arrives, so that a repeated one would have been recorded
    // before the count is taken.
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(server.RequestsTo("SendRequestFriendFromListIDAndReload.php").size(), 1u);
    EXPECT_EQ(hub->pList_UserAddFriends.size(), 1u);  // kept until the reply
}

TEST_F(FriendsListTest, FailedSendKeepsTheQueue) {
    SetOnline(true);
    hub->pList_UserRecommend = Players(1, 500, "Rec");
    OpenFriends();
    ASSERT_TRUE(Tap(kRecommend + "/RecommendRow(Clone)/BtnAdd"));
    // An HTML page is not the JSON the popup expects, so the send counts as failed and player 500
    // stays queued for another attempt.
    server.QueueReply("SendRequestFriendFromListIDAndReload.php", ServerReply::HtmlErrorPage());
    ASSERT_TRUE(Tap(kActive + "/BtnSendRequest"));
    Settle();
    EXPECT_EQ(hub->pList_UserAddFriends.size(), 1u);
}

// One attempt to add a friend by typed ID. The name becomes the suffix of the generated test's
// name, so it must be unique and use only letters and digits.
struct AddByIdCase {
    const char* name;
    const char* typed;
    const char* result;  // the reply's result, nullptr: nothing is sent
    const char* shown;
};

class FriendsListAddById : public FriendsListTest, public ::testing::WithParamInterface<AddByIdCase> {};

TEST_P(FriendsListAddById, ShowsTheResultOfTheRequest) {
    const AddByIdCase& c = GetParam();
    SetOnline(true);
    // Six friends make the popup open on the Friends tab, the one that has the input field.
    hub->pList_UserFriends = Players(6);
    OpenFriends();
    if (c.result) {
        // The result is sent with white space around it, for example " OK\n", so it must be
        // trimmed before it is compared with the known words.
        server.QueueReply("SendRequestFriendByID.php",
                          ServerReply::Json({{"result", std::string(" ") + c.result + "\n"}, {"name", "Ольга"}}));
    }
    TypeId(c.typed);
    ASSERT_TRUE(Tap(kGroup + "/BtnAddFriend"));
    Settle();
    std::vector<RecordedRequest> sent = server.RequestsTo("SendRequestFriendByID.php");
    // Input that is no usable ID is stopped before the server. For instance, 9999999999 is above
    // 2147483647, the largest value of a 32-bit int.
    ASSERT_EQ(sent.size(), c.result ? 1u : 0u);
    if (c.result) {
        EXPECT_EQ(sent[0].Field("friend_index_id"), c.typed);
    }
    EXPECT_EQ(Shown(kGroup + "/Result"), c.shown);
    // The message has to outlast the reply and be gone about two seconds later. Cases that show
    // nothing pass both checks with an empty text.
    Engine::StepSeconds(2.1f);
    EXPECT_EQ(Shown(kGroup + "/Result"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Results, FriendsListAddById,
    ::testing::Values(AddByIdCase{"Ok", "1234", "OK", "A request sent to Ольга"},
                      AddByIdCase{"Exist", "1234", "EXIST", "The user was in list Request or Friend"},
                      AddByIdCase{"NoExist", "99", "NO_EXIST", "The user not exit, Please check ID again!"},
                      AddByIdCase{"Error", "5", "ERROR", "Have error when add, Please try again later"},
                      AddByIdCase{"UnknownResult", "5", "MAYBE", ""},
                      AddByIdCase{"Empty", "", nullptr, ""},
                      AddByIdCase{"SignOnly", "-", nullptr, ""},
                      AddByIdCase{"Negative", "-7", nullptr, ""},
                      AddByIdCase{"TooBigForAnId", "9999999999", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsListTest, AcceptLowersCountsAtOnceAndShowsTheFriendOnReply) {
    SetOnline(true);
    hub->pList_UserFriends = {Player(42, "Old friend")};
    hub->pList_UserWaitForAccept = {Player(900, "Asker"), Player(901, "Other")};
    ShowMap();
    EXPECT_EQ(Badge(), "2");
    ASSERT_TRUE(Tap("CanvasUITop/BtnFriends"));
    Engine::StepSeconds(0.5f);
    ASSERT_TRUE(Tap(kActive + "/TabRequest"));
    // The server sends the whole list back: the friend already listed is not doubled.
    nlohmann::json reply = {{"ListUserFriends", {GameServerDouble::UserEntry(42, "Old friend", 9),
                                                 GameServerDouble::UserEntry(900, "Asker", 12)}}};
    server.QueueReply("SendAcceptFriendFromID.php", ServerReply::Json(reply));
    // Both request rows have the same name, so this path picks the first one, player 900.
    ASSERT_TRUE(Tap(kRequest + "/RequestRow(Clone)/BtnOk"));
    // Checked before Settle(), while no reply has been handled: label, badge and row all change on
    // the press itself. The new friend appears only from the reply.
    EXPECT_EQ(Label("Request"), "Request (1)");
    EXPECT_EQ(Badge(), "1");
    EXPECT_EQ(ActiveRows(kRequest).size(), 1u);
    Settle();
    std::vector<RecordedRequest> sent = server.RequestsTo("SendAcceptFriendFromID.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("friend_index_id"), "900");
    // The hub already holds 42 and the reply lists 42 and 900. Appending blindly would give three
    // entries; matching by ID gives two.
    ASSERT_EQ(hub->pList_UserFriends.size(), 2u);
    ASSERT_TRUE(Tap(kActive + "/TabFriends"));
    std::vector<GameObject*> rows = ActiveRows(kFriends);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[1], "Name"), "Asker");
    // The last request accepted hides the badge.
    ASSERT_TRUE(Tap(kActive + "/TabRequest"));
    // One request was left, so the count falls from 1 to 0 and the badge disappears instead of
    // showing "0". This too happens without waiting for a reply.
    ASSERT_TRUE(Tap(kRequest + "/RequestRow(Clone)/BtnOk"));
    EXPECT_EQ(Badge(), "hidden");
}

TEST_F(FriendsListTest, AnEarlierResultsClearingAlsoClearsALaterResult) {
    SetOnline(true);
    FriendsListController* popup = OpenFriends();
    ASSERT_NE(popup, nullptr);
    popup->SetTextResult("first");
    Engine::StepSeconds(1.5f);
    popup->SetTextResult("second");
    EXPECT_EQ(popup->txResultAddFriends->text, "second");
    // The first text's clearing falls due about 2 seconds after it was set. Now 1.5 + 0.6 = 2.1
    // seconds have passed, so it has run and emptied the field, although "second" has been up for
    // just 0.6 seconds.
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(popup->txResultAddFriends->text, "");
}

TEST_F(FriendsListTest, OfflineShowsItsPanelAndLeavesTheLists) {
    SetOnline(false);
    hub->pList_UserRecommend = Players(3, 500, "Rec");
    FriendsListController* popup = OpenFriends();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->objPanelInactive->activeSelf());
    EXPECT_FALSE(popup->objPanelActive->activeSelf());
    // The hub has three recommended players, but no rows are built for them while offline.
    EXPECT_TRUE(ActiveRows(kRecommend).empty());
    SetOnline(true);
    // The state is switched before the event is raised, and the rows are there without stepping a
    // frame, so the popup handles the event at once.
    AdmobManager::OnAction_EnableWifi.Raise();
    EXPECT_EQ(ActiveRows(kRecommend).size(), 3u);
    EXPECT_FALSE(popup->objPanelInactive->activeSelf());
    AdmobManager::OnAction_DisableWifi.Raise();
    EXPECT_TRUE(popup->objPanelInactive->activeSelf());
    // Losing the connection changes only which panel is shown; the hub's data stays for the next
    // time online.
    EXPECT_EQ(hub->pList_UserRecommend.size(), 3u);
}

// Names from the server are shown as they came, on one line cut at the row's edge.
TEST_F(FriendsListTest, LongAndNonLatinNamesStayOnOneLineInTheRow) {
    SetOnline(true);
    // A name too long for the row, Greek and Cyrillic ones with two-byte letters, and one with
    // markup, format and escape characters that must appear literally.
    const std::vector<std::string> names = {
        "Maximilian-Alexander von Hohenzollern-Sigmaringen the Third",
        "Αλέξανδρος Παπαδόπουλος-Κωνσταντινίδης",
        "Владислава Константиновна Преображенская",
        "<b>bold</b> %s {name} \\n",
    };
    // The numbers are wide on purpose, up to 2147483647, so that fitting them into their boxes is
    // really put to the test.
    for (std::size_t i = 0; i < names.size(); ++i)
        hub->pList_UserRecommend.push_back(Player(600 + static_cast<int>(i), names[i], 3999, 11997, 2147483647));
    OpenFriends();
    Engine::StepFrames(2);  // laid out and drawn
    std::vector<GameObject*> rows = ActiveRows(kRecommend);
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameObject* nameObj = rows[i]->FindChild("Name");
        Text* name = nameObj->GetComponent<Text>();
        EXPECT_EQ(name->text, names[i]);
        RectTransform* rt = nameObj->GetComponent<RectTransform>();
        // Lays the text out again in its own box at scale 1, so that lines() describes exactly the
        // width the row grants it.
        name->Layout(rt->rect().width, rt->rect().height, 1.0f);
        ASSERT_EQ(name->lines().size(), 1u) << names[i];
        // The drawn line must be found at position 0 of the full name, so a cut may drop the end
        // but not the beginning.
        EXPECT_EQ(names[i].rfind(name->lines()[0], 0), 0u) << "a cut shows the start of the name";
        std::optional<Rect> row = drawn::ScreenRect(rows[i]);
        std::optional<Rect> box = drawn::ScreenRect(nameObj);
        ASSERT_TRUE(row && box);
        EXPECT_LE(box->x + box->width, row->x + row->width);
        // The add button must still have a place on screen next to the longest name.
        EXPECT_TRUE(drawn::ScreenRect(rows[i]->FindChild("BtnAdd")).has_value());
        // Numbers are shrunk to fit, never cut: a cut one would read as another number.
        for (const char* child : {"Level", "Star", "Coin"}) {
            GameObject* numberObj = rows[i]->FindChild(child);
            Text* number = numberObj->GetComponent<Text>();
            RectTransform* box = numberObj->GetComponent<RectTransform>();
            number->Layout(box->rect().width, box->rect().height, 1.0f);
            ASSERT_EQ(number->lines().size(), 1u) << child;
            EXPECT_EQ(number->lines()[0], number->text) << child;
        }
    }
    // The placeholder picture carries the name's first letter, whatever the script.
    EXPECT_EQ(Shown(kRecommend + "/RecommendRow(Clone)/Avatar/Initial"), "M");
    Text* greek = rows[1]->FindChild("Avatar/Initial")->GetComponent<Text>();
    // This is the Greek capital alpha, two bytes in UTF-8. Taking the first byte instead of the
    // first character would give broken text here, while the "M" above would still look right.
    EXPECT_EQ(greek->text, "Α");
    // The same players as friends: their rows' numbers stay inside the row as well.
    hub->pList_UserFriends = hub->pList_UserRecommend;
    ASSERT_TRUE(Tap(kActive + "/TabFriends"));
    // The friends were assigned after the popup had opened, so its rows have to be rebuilt
    // explicitly. The two frames that follow let the new rows be laid out before they are
    // measured.
    FriendsListController::Open()->UpdateFriendsList();
    Engine::StepFrames(2);
    for (GameObject* row : ActiveRows(kFriends)) {
        std::optional<Rect> r = drawn::ScreenRect(row);
        ASSERT_TRUE(r);
        for (const char* child : {"Name", "Level", "Star", "Coin"}) {
            std::optional<Rect> box = drawn::ScreenRect(row->FindChild(child));
            ASSERT_TRUE(box) << child;
            EXPECT_LE(box->x + box->width, r->x + r->width) << child;
        }
    }
}

}  // namespace
