// The map's ranking popup and the level popup's leaderboard, against the game-server double.
#include <gtest/gtest.h>

#include "board/LevelLoader.h"
#include "data/GameData.h"
#include "online/LeaderBoardLevelController.h"
#include "online/LeaderboardObjCtr.h"
#include "online/RankListController.h"
#include "online/UnitRankList.h"
#include "online/support/SocialFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using nlohmann::json;

namespace {

// Two ranking views are played through the scene: a test fills the hub's lists or the server
// double's replies, opens a view from the map and reads the rows back. The popup tests go through
// OpenRanks, then tap tabs and compare names, places and the number of requests sent. The level
// popup tests build friends with Friend, open level 3 with OpenLevel3 and flatten the board into
// strings with Strip. Online state, lists and replies are set before the view opens, because
// opening it is what reads them.
const std::string kPopup = "CanvasUIPopup/RankList(Clone)";
const std::string kActive = kPopup + "/Panel/PanelActive";
const std::string kLevelRows = kActive + "/Viewport/ContentLevel";
const std::string kStarRows = kActive + "/Viewport/ContentStar";

// Each key ends in the period, so a reply built for "Week" holds week keys alone. The star place
// is fixed at 0 and the coin place at 12, which gives the player's own rows one place below the
// medals' range and one above it.
json Top10(const std::string& period, const json& level, const json& star, const json& coin, int levelRank = 4) {
    return {{"ListUserTopLevel_" + period, level}, {"ListUserTopStar_" + period, star},
            {"ListUserTopCoin_" + period, coin},   {"UserLevelRank_" + period, levelRank},
            {"UserStarRank_" + period, 0},         {"UserCoinRank_" + period, 12}};
}

class RankListTest : public SocialFixture {
protected:
    // Goes in through the map's button, so the press, the popup's creation and its first fetch are
    // all covered. Null means the button took no press or the popup did not appear, so callers
    // assert on the result before using it.
    RankListController* OpenRanks() {
        ShowMap();
        if (!Tap("CanvasUITop/BtnRank")) return nullptr;
        Settle();
        GameObject* go = GameObject::Find(kPopup);
        return go ? go->GetComponent<RankListController>() : nullptr;
    }
    static std::vector<std::string> Names(const std::string& content) {
        std::vector<std::string> out;
        for (GameObject* row : ActiveRows(content)) out.push_back(row->FindChild("Name")->GetComponent<Text>()->text);
        return out;
    }
    // "medal N" when the row shows a medal picture, else its place number.
    static std::string Place(GameObject* row) {
        // The children's own active flags are read, not the row's, so this also works on a
        // player's row that the kind tab has hidden. A picture that matches none of the row's
        // three sprites gives "medal ?", which no expectation accepts.
        GameObject* medal = row->FindChild("ImgRank");
        if (medal->activeSelf()) {
            const auto& sprites = row->GetComponent<UnitRankList>()->pArrSpriteRank;
            for (int i = 0; i < 3; ++i)
                if (medal->GetComponent<Image>()->sprite == sprites[i]) return "medal " + std::to_string(i + 1);
            return "medal ?";
        }
        return row->FindChild("Rank")->activeSelf() ? row->FindChild("Rank")->GetComponent<Text>()->text : "nothing";
    }
    std::size_t Requests(const char* script) const { return server.RequestsTo(script).size(); }
};

// What the hub holds before the popup opens, and how many day requests that should lead to.
struct FetchCase {
    const char* name;
    bool levelHeld, starHeld;
    std::size_t requests;
};

class RankListFetch : public RankListTest, public ::testing::WithParamInterface<FetchCase> {};

// The level list alone decides. With OnlyStarsHeld the star row does not stop the request, so the
// count is 1 and the level row reads "Fetched"; with LevelHeld the count is 0 and the row stays
// "Held".
TEST_P(RankListFetch, AsksForAPeriodOnlyWhileItsLevelListIsEmpty) {
    const FetchCase& c = GetParam();
    SetOnline(true);
    if (c.levelHeld) hub->pList_UserTop10Level_Day = {Player(1, "Held")};
    if (c.starHeld) hub->pList_UserTop10Star_Day = {Player(1, "Held")};
    // Set in every case, so that a request that should not happen has a different name to bring
    // in.
    server.SetTop10Reply("Day", Top10("Day", json::array({GameServerDouble::UserEntry(5, "Fetched", 30)}), json::array(), json::array()));
    ASSERT_NE(OpenRanks(), nullptr);
    EXPECT_EQ(Requests("GetTop10Day.php"), c.requests);
    EXPECT_EQ(Names(kLevelRows), std::vector<std::string>{c.levelHeld ? "Held" : "Fetched"});
}

INSTANTIATE_TEST_SUITE_P(Periods, RankListFetch,
                         ::testing::Values(FetchCase{"NothingHeld", false, false, 1},
                                           FetchCase{"OnlyStarsHeld", false, true, 1},
                                           FetchCase{"LevelHeld", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankListTest, PeriodTabsFetchOnceAndKindTabsSwitchLists) {
    SetOnline(true);
    server.SetTop10Reply("Day", Top10("Day", json::array({GameServerDouble::UserEntry(5, "DayOne", 30)}),
                                      json::array({GameServerDouble::UserEntry(6, "DayStar", 3, 99)}), json::array()));
    // The last argument puts the player at place 2 for the week, against the day's default of 4,
    // so the medal checked below can only come from the week's reply.
    server.SetTop10Reply("Week", Top10("Week", json::array({GameServerDouble::UserEntry(7, "WeekOne", 40)}), json::array(),
                                       json::array(), 2));
    RankListController* popup = OpenRanks();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(kActive + "/TabTypeStars"));
    EXPECT_EQ(popup->eCurTabType(), RankTabType::TOP_STAR);
    EXPECT_EQ(GameObject::Find(kLevelRows), nullptr);
    EXPECT_EQ(Names(kStarRows), std::vector<std::string>{"DayStar"});
    EXPECT_TRUE(popup->UserUnit_TopStar->gameObject()->activeSelf());
    EXPECT_FALSE(popup->UserUnit_TopLevel->gameObject()->activeSelf());

    ASSERT_TRUE(Tap(kActive + "/TabTimeThis week"));
    Settle();
    EXPECT_EQ(popup->eCurTabTime(), RankTabTime::TOP_WEEK);
    EXPECT_EQ(popup->eCurTabType(), RankTabType::TOP_STAR);  // the kind stays
    EXPECT_EQ(Requests("GetTop10Week.php"), 1u);
    // The week's reply has a level row but no star row, so an empty list shows both that "DayStar"
    // was cleared and that "WeekOne" did not land under the stars.
    EXPECT_TRUE(Names(kStarRows).empty());
    // The star tab hides this unit, yet it must already carry the new period's place for when the
    // level tab is chosen.
    EXPECT_EQ(Place(popup->UserUnit_TopLevel->gameObject()), "medal 2");  // the week's own place
    ASSERT_TRUE(Tap(kActive + "/TabTimeToday"));
    ASSERT_TRUE(Tap(kActive + "/TabTimeToday"));  // the same tab again does nothing
    Settle();
    // The one request was spent when the popup opened on today; coming back finds the day's level
    // list filled and adds none.
    EXPECT_EQ(Requests("GetTop10Day.php"), 1u);
    EXPECT_EQ(Names(kStarRows), std::vector<std::string>{"DayStar"});
}

TEST_F(RankListTest, TopThreeGetMedalsAndOwnPlaceZeroShowsTheNumber) {
    SetOnline(true);
    json level = json::array();
    // Levels run from 50 down to 46, so sorting leaves the sent order alone and P1 to P5 stand at
    // places 1 to 5.
    for (int i = 0; i < 5; ++i) level.push_back(GameServerDouble::UserEntry(10 + i, "P" + std::to_string(i + 1), 50 - i));
    server.SetTop10Reply("Day", Top10("Day", level, json::array(), json::array(), 1));
    RankListController* popup = OpenRanks();
    ASSERT_NE(popup, nullptr);
    std::vector<GameObject*> rows = ActiveRows(kLevelRows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Place(rows[0]), "medal 1");
    EXPECT_EQ(Place(rows[1]), "medal 2");
    EXPECT_EQ(Place(rows[2]), "medal 3");
    EXPECT_EQ(Place(rows[3]), "4");
    EXPECT_EQ(Place(popup->UserUnit_TopLevel->gameObject()), "medal 1");
    EXPECT_EQ(Place(popup->UserUnit_TopStar->gameObject()), "0");
    EXPECT_EQ(Place(popup->UserUnit_TopCoin->gameObject()), "12");
    // Levels as stored, for the player too.
    pme->iLevelActive = 40;
    popup->WifiEnable();
    Engine::StepFrames(1);
    EXPECT_EQ(popup->UserUnit_TopLevel->txLevel->text, "Level 40");
    // The rows are looked up again after the refresh, and their number must still be 5: a refresh
    // that added to the old rows would give 10.
    rows = ActiveRows(kLevelRows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->FindChild("Level")->GetComponent<Text>()->text, "Level 50");
}

TEST_F(RankListTest, ListsAreSortedByTheirKeyAndTiesKeepTheServersOrder) {
    // The numbers after each name are level, star and coin. By level, B and D tie at 30 and A and
    // C at 10, giving BDAC; by star, C has 9, A and B tie at 5 and D has 1, giving CABD; by coin,
    // B has 3, C and D tie at 2 and A has 1, giving BCDA. Every kind has a tie, so an unstable
    // sort could fail any of them.
    std::vector<PlayerBasicInfor> list = {Player(1, "A", 10, 5, 1), Player(2, "B", 30, 5, 3), Player(3, "C", 10, 9, 2),
                                          Player(4, "D", 30, 1, 2)};
    auto names = [](const std::vector<PlayerBasicInfor>& l) {
        std::string s;
        for (const auto& p : l) s += p.strName;
        return s;
    };
    EXPECT_EQ(names(RankListController::SortedByKind(list, RankTabType::TOP_LEVEL)), "BDAC");
    EXPECT_EQ(names(RankListController::SortedByKind(list, RankTabType::TOP_STAR)), "CABD");
    EXPECT_EQ(names(RankListController::SortedByKind(list, RankTabType::TOP_COIN)), "BCDA");
}

TEST_F(RankListTest, AFailedFetchLeavesTheListsEmptyAndTheNextVisitAsksAgain) {
    SetOnline(true);
    // An HTML page in place of JSON stands for the failed fetch; the day's request made on opening
    // is not affected.
    server.QueueReply("GetTop10Week.php", ServerReply::HtmlErrorPage());
    RankListController* popup = OpenRanks();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(kActive + "/TabTimeThis week"));
    Settle();
    EXPECT_TRUE(popup->objLazyLoading->activeSelf());  // the failure only writes a debug line
    EXPECT_TRUE(hub->pList_UserTop10Level_Week.empty());
    // Pressing the current tab again does nothing, so the test has to leave the week and return to
    // cause a second request.
    ASSERT_TRUE(Tap(kActive + "/TabTimeToday"));
    ASSERT_TRUE(Tap(kActive + "/TabTimeThis week"));
    Settle();
    EXPECT_EQ(Requests("GetTop10Week.php"), 2u);
    EXPECT_FALSE(popup->objLazyLoading->activeSelf());
}

TEST_F(RankListTest, OfflineShowsItsPanelAndAsksNothing) {
    SetOnline(false);
    RankListController* popup = OpenRanks();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->objPanelInactive->activeSelf());
    EXPECT_FALSE(popup->objPanelActive->activeSelf());
    EXPECT_EQ(Requests("GetTop10Day.php"), 0u);
    ASSERT_TRUE(Tap(kPopup + "/Panel/BtnClose"));
    // Closing takes some time, so the popup is looked for only after half a second.
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(GameObject::Find(kPopup), nullptr);
    EXPECT_TRUE(Tap("CanvasUITop/BtnRank"));  // the map takes presses again
    Engine::StepSeconds(0.3f);
    EXPECT_NE(GameObject::Find(kPopup), nullptr);
}

TEST_F(RankListTest, LongAndNonLatinNamesAreCutToTheRow) {
    SetOnline(true);
    // The lists are filled by hand, so no fetch replaces them. The coin count is the largest
    // signed 32-bit value, the widest number that type can show.
    hub->pList_UserTop10Level_Day = {Player(1, "Ευαγγελία-Χαραλαμπία Αντωνοπούλου-Βασιλειάδου", 9, 12000, 2147483647),
                                     Player(2, "Zoë Ångström-Øverbø de la Fuente y Villanueva", 8)};
    ASSERT_NE(OpenRanks(), nullptr);
    for (GameObject* row : ActiveRows(kLevelRows)) {
        GameObject* nameObj = row->FindChild("Name");
        Text* name = nameObj->GetComponent<Text>();
        RectTransform* rt = nameObj->GetComponent<RectTransform>();
        // Lays the text out in its own box at scale 1, so the line count reflects the width the
        // row really gives the name.
        name->Layout(rt->rect().width, rt->rect().height, 1.0f);
        EXPECT_EQ(name->lines().size(), 1u) << name->text;
        // Both boxes are in screen coordinates and can be compared directly; an empty result means
        // there is no rectangle to compare, and the test stops there.
        std::optional<Rect> r = drawn::ScreenRect(row), box = drawn::ScreenRect(nameObj);
        ASSERT_TRUE(r && box);
        EXPECT_LE(box->x + box->width, r->x + r->width);
        // The numbers' boxes stay inside the row too.
        for (const char* child : {"Level", "Star", "Coin"}) {
            std::optional<Rect> number = drawn::ScreenRect(row->FindChild(child));
            ASSERT_TRUE(number);
            EXPECT_LE(number->x + number->width, r->x + r->width) << child;
        }
    }
}

// --- The level popup's leaderboard --------------------------------------------------------------

class LevelLeaderboardTest : public SocialFixture {
protected:
    // A friend with best scores on levels 1..reached (others unlisted), `onLevel` on level 3.
    static PlayerBasicInfor Friend(int id, const std::string& name, int reached, int onLevel, int unplayed = 0) {
        // A friend's scores are indexed by the level itself, hence reached + 1 entries: reached =
        // 2 gives indexes 0 to 2 and nothing for level 3. The player's own record is indexed by
        // level - 1, which is why OpenLevel3 writes index 2 for the same level.
        PlayerBasicInfor p = Player(id, name, reached);
        p.arrLevelScore.assign(static_cast<std::size_t>(reached) + 1, unplayed);
        if (reached >= 3) p.arrLevelScore[3] = onLevel;
        return p;
    }
    // The score and the reached level go into the record before the scene loads, since the popup
    // opens by itself from autoPopup. A test that wants another score must change myScore first.
    // Null means the popup did not appear in time.
    LeaderBoardLevelController* OpenLevel3() {
        link.record->arrLevelScore[2] = myScore;
        Configure::instance->autoPopup = 3;
        pme->iLevelActive = 5;
        SceneManager::LoadScene("2.MapScene_World1");
        if (!Engine::StepUntil([] { return GameObject::Find("CanvasUIPopup/LevelPopup(Clone)") != nullptr; }, 10)) return nullptr;
        // Kept short so that the board is filled but its delayed scroll has not run yet; the
        // scrolling test relies on seeing the position before it.
        Engine::StepSeconds(0.05f);
        return GameObject::Find("CanvasUIPopup/LevelPopup(Clone)")->GetComponentInChildren<LeaderBoardLevelController>();
    }
    // Turns each row into "place name score" followed by its medals, for example "2 Tied 150
    // medal2". All three medal objects are checked, so a row with two of them lit would show both
    // and fail the comparison.
    static std::vector<std::string> Strip(const LeaderBoardLevelController& board) {
        std::vector<std::string> out;
        for (const auto& row : board.rows()) {
            std::string medal;
            for (int m = 0; m < 3; ++m)
                if (row->objRank[m]->activeSelf()) medal += " medal" + std::to_string(m + 1);
            out.push_back(std::to_string(row->m_iRank) + " " + row->txName->text + " " + row->txScore->text + medal);
        }
        return out;
    }
    // Equal to the score of the friend "Tied", so the default sets up the tie.
    int myScore = 150;
};

TEST_F(LevelLeaderboardTest, RanksThePlayerAmongFriendsWhoReachedTheLevel) {
    SetOnline(true);
    hub->pList_UserFriends = {Friend(1, "Ahead", 9, 300), Friend(2, "Short", 2, 0), Friend(3, "Zero", 4, 0),
                              Friend(4, "Tied", 6, 150)};
    LeaderBoardLevelController* board = OpenLevel3();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->curLevel(), 3);
    using S = std::vector<std::string>;
    // Short never came to level 3; a friend with 0 has a row but no medal; the player after a tie.
    EXPECT_EQ(Strip(*board), (S{"1 Ahead 300 medal1", "2 Tied 150 medal2", "3 Me 150 medal3", "4 Zero 0"}));
    EXPECT_TRUE(board->rows()[2]->isPlayer());
    EXPECT_GT(board->rows()[2]->txName->color.g, board->rows()[2]->txName->color.r);  // green
    // Drawn in their places, left to right.
    std::optional<Rect> first = drawn::ScreenRect(board->rows()[0]->gameObject());
    std::optional<Rect> second = drawn::ScreenRect(board->rows()[1]->gameObject());
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->x, second->x);
}

TEST_F(LevelLeaderboardTest, RandomActivePlayersCountWhenThereAreNoFriends) {
    SetOnline(true);
    myScore = 0;
    // The last argument fills the levels other than 3. Unplayed reached level 5 but has -1 on
    // level 3 and gets no row, whereas the player's 0 still counts as a row, without a medal.
    hub->pList_UserFriends_5RandomActive = {Friend(1, "Played", 5, 80, -1), Friend(2, "Unplayed", 5, -1, -1)};
    LeaderBoardLevelController* board = OpenLevel3();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Strip(*board), (std::vector<std::string>{"1 Played 80 medal1", "2 Me 0"}));
}

TEST_F(LevelLeaderboardTest, ScrollsToThePlayerAtPlaceFiveOfTen) {
    SetOnline(true);
    // Scores go from 1000 down to 200 in steps of 100. The player's 620 falls between 700 and 600,
    // after four friends, so it takes index 4, place 5.
    for (int i = 0; i < 9; ++i) hub->pList_UserFriends.push_back(Friend(10 + i, "F" + std::to_string(i), 8, 1000 - 100 * i));
    myScore = 620;  // after 1000, 900, 800, 700
    LeaderBoardLevelController* board = OpenLevel3();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->rows().size(), 10u);
    EXPECT_EQ(board->rows()[4]->txName->text, "Me");
    RectTransform* content = board->pObjParrentLB.get();
    // Still at the start: the scroll comes a moment after the rows are filled.
    EXPECT_EQ(content->anchoredPosition().x, 0);
    Engine::StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -(0.5f * content->rect().width));
    // Without a real width the comparison above would hold as 0 against 0.
    EXPECT_GT(content->rect().width, 0);
}

TEST_F(LevelLeaderboardTest, OfflineShowsThePlayerAloneAtPlaceOne) {
    SetOnline(false);
    // Held in the hub although offline, so the single row shows that the list is ignored and not
    // merely empty.
    hub->pList_UserFriends = {Friend(1, "Ahead", 9, 300)};
    LeaderBoardLevelController* board = OpenLevel3();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Strip(*board), (std::vector<std::string>{"1 Me 150 medal1"}));
    // The signal that the connection is back makes the open board rebuild itself, now with the
    // friend beside the player.
    AdmobManager::OnAction_EnableWifi.Raise();
    EXPECT_EQ(board->rows().size(), 2u);
}

}  // namespace
