// Online-side costs a player can feel: reading the biggest user-info reply the server sends (every
// list full, friends with a best score on all 4000 levels, from text through parse, read and save),
// and recording an improved level result end to end (record, stars, unlock, save files); rebuilding
// the friends popup with full lists and the ranking popup's rows of a whole period, with a frame
// that lays them out and drops the old rows.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"
#include "content/art/AvatarArt.h"
#include "content/art/GameArt.h"
#include "content/scenes/IdentityScreens.h"
#include "content/scenes/SocialPopups.h"
#include "content/ui/UiKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "screens/PopupOpener.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/FriendsListController.h"
#include "online/RankListController.h"
#include "online/StartupObjects.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"

namespace {

using nlohmann::json;

json User(int id, int level, bool withScores) {
    json u = {{"index_id", id}, {"id_fb", std::to_string(100000 + id)}, {"name", "Player_" + std::to_string(id)},
              {"level", level}, {"star", level * 2}, {"coin", 500 + id}, {"index_icon", 1 + id % 20}};
    if (withScores) {
        json scores = json::array();
        for (int l = 1; l <= level; ++l) scores.push_back({{"level", l}, {"score", 1000 + (l * 37 + id) % 9000}});
        u["level_score"] = std::move(scores);
    }
    return u;
}

json List(int count, int firstId, int level, bool withScores) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(User(firstId + i, level, withScores));
    return list;
}

std::string LargestUserInfoReply() {
    json reply = {{"ListUserRecommend", List(10, 1, 1200, false)},
                  {"ListUserFriends", List(50, 100, 4000, true)},
                  {"ListUserFriends_5RandomActive", List(5, 200, 4000, true)},
                  {"ListUserWaitForAcceptFriends", List(20, 300, 900, false)},
                  {"ListUserTopLevel", List(10, 400, 4000, false)},
                  {"ListUserTopStar", List(10, 410, 3800, false)},
                  {"ListUserTopCoin", List(10, 420, 3500, false)},
                  {"UserLevelRank", 12},
                  {"UserStarRank", 30},
                  {"UserCoinRank", 7},
                  {"InforUserChange", {{"coin", 900}, {"booster_value", "1v2v3v4v5v6v7v8"}}}};
    return reply.dump();
}

void BM_ReadLargestUserInfoReply(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto folder = std::filesystem::temp_directory_path() / "sweetgrid-bench-online";
    std::filesystem::remove_all(folder);
    Files::SetDataFolder(folder);
    Engine::ResetForTests();
    auto* hub = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>();
    const std::string body = LargestUserInfoReply();

    for (auto _ : state) {
        hub->pList_UserFriends.clear();
        hub->pList_UserRecommend.clear();
        hub->pList_UserWaitForAccept.clear();
        for (auto* day : {&hub->pList_UserTop10Level_Day, &hub->pList_UserTop10Star_Day, &hub->pList_UserTop10Coin_Day})
            day->clear();
        std::optional<json> doc = Json::Parse(body);
        hub->SetPlayerInfor_All_FromJson(*doc);
        benchmark::DoNotOptimize(hub->pList_UserFriends.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
    state.counters["friends"] = static_cast<double>(hub->pList_UserFriends.size());
    Engine::ResetForTests();
    Files::ClearDataFolderOverride();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadLargestUserInfoReply)->Unit(benchmark::kMillisecond);

// Offline, as most wins are: the push is not sent, everything else runs.
void BM_SaveLevelStatistics(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto folder = std::filesystem::temp_directory_path() / "sweetgrid-bench-save-level";
    std::filesystem::remove_all(folder);
    Files::SetDataFolder(folder);
    Engine::ResetForTests();
    CreateLongLivedObjects();
    Engine::StepFrames(2);  // the account start step writes the default save files
    int score = 1000;
    for (auto _ : state) {
        ++score;  // a win of the newest level with a better score: stored, unlocks, written
        int level = GameData::GetLevelActive();
        LevelLoader::instance->level = level;
        GameData::SaveLevelStatistics(level, score, 3);
    }
    state.counters["level_active"] = GameData::GetLevelActive();
    Engine::ResetForTests();
    Files::ClearDataFolderOverride();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveLevelStatistics)->Unit(benchmark::kMicrosecond);

std::vector<PlayerBasicInfor> Players(int count, int firstId, const std::string& prefix) {
    std::vector<PlayerBasicInfor> out;
    for (int i = 0; i < count; ++i) {
        PlayerBasicInfor p;
        p.iIndex_Id = firstId + i;
        p.strName = prefix + " " + std::to_string(i) + " Ünïcödé Nämé";
        p.iLevelActive = 10 + i;
        p.iStar = 3 * i;
        p.iCoin = 100 * i;
        out.push_back(std::move(p));
    }
    return out;
}

// The popup of `templatePath` open on a popup canvas, with its component.
template <class Controller>
Controller* OpenSocialPopup(const char* templatePath) {
    GameArt::InstallLoader();
    RegisterSocialPopups();
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = ui::CameraCanvas("CanvasUIPopup", 20, camera);
    GameObject* popup = Instantiate(Templates::Load(templatePath), canvas);
    Engine::StepFrames(2);
    return popup->GetComponent<Controller>();
}

// A social popup over the hub's lists as `fill` sets them, rebuilt as going online does. Argument
// 1: each rebuild is also drawn in its frame by the software renderer (the draw, not the rebuild,
// is most of that figure).
template <class Controller>
void RebuildPopup(benchmark::State& state, const char* templatePath, void (*fill)(ClientGameController&)) {
    Log::SetConsoleEnabled(false);
    Engine::ResetForTests();
    if (state.range(0)) RenderSystem::Init({720, 1280, true});
    auto* hub = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>();
    fill(*hub);
    auto* popup = OpenSocialPopup<Controller>(templatePath);
    for (auto _ : state) {
        popup->WifiEnable();
        Engine::StepFrames(1);
    }
    std::size_t rows = 0;
    for (const auto& content : popup->arrListContent) rows += content->gameObject()->children().size();
    state.counters["rows"] = static_cast<double>(rows);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}

// 100 friends, 10 recommended players and 50 requests.
void BM_RebuildFriendsPopup(benchmark::State& state) {
    RebuildPopup<FriendsListController>(state, "Popups/FriendsList", [](ClientGameController& hub) {
        hub.pList_UserFriends = Players(100, 1000, "Friend");
        hub.pList_UserRecommend = Players(10, 2000, "Recommended");
        hub.pList_UserWaitForAccept = Players(50, 3000, "Request");
    });
}
BENCHMARK(BM_RebuildFriendsPopup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full period: ten rows in each of the three kinds and the three own places.
void BM_RebuildRankingPeriod(benchmark::State& state) {
    RebuildPopup<RankListController>(state, "Popups/RankList", [](ClientGameController& hub) {
        hub.pList_UserTop10Level_Day = Players(10, 1000, "Level");
        hub.pList_UserTop10Star_Day = Players(10, 2000, "Star");
        hub.pList_UserTop10Coin_Day = Players(10, 3000, "Coin");
    });
}
BENCHMARK(BM_RebuildRankingPeriod)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The player picks the cloud copy of a full game: every save file backed up, 4000 levels copied
// with their stars from each level's thresholds, every save file written.
void BM_UseCloudEndToEnd(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto folder = std::filesystem::temp_directory_path() / "sweetgrid-bench-use-cloud";
    std::filesystem::remove_all(folder);
    Files::SetDataFolder(folder);
    Engine::ResetForTests();
    CreateLongLivedObjects();
    Engine::StepFrames(2);  // the default save files exist, so each run backs them up
    ClientGameController* hub = ClientGameController::Instance.get();
    const int levels = static_cast<int>(state.range(0));
    auto cloud = std::make_shared<PlayerBasicInfor>();
    cloud->iIndex_Id = 9;
    cloud->iLevelActive = levels;
    cloud->iStar = 2 * levels;
    cloud->iCoin = 1234;
    cloud->strBoosterValue = "3v0v1v0v0v2v0v1";
    cloud->arrLevelScore.assign(static_cast<std::size_t>(levels) + 1, 0);
    for (int l = 1; l <= levels; ++l) cloud->arrLevelScore[l] = 1000 + (l * 37) % 9000;
    hub->pServerDataUser = cloud;
    bool ok = true;
    for (auto _ : state) ok = hub->UserChooseUseCloud() && ok;
    state.counters["ok"] = ok ? 1 : 0;
    state.counters["level_active"] = hub->pMe->iLevelActive;
    Engine::ResetForTests();
    Files::ClearDataFolderOverride();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UseCloudEndToEnd)->Arg(40)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Opening the profile (arg 0) or the avatar picker with its 20 faces (arg 1) on a world map's
// popup canvas, to its first drawn frame; the popup is destroyed between runs.
void BM_OpenIdentityPopupToFirstFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto folder = std::filesystem::temp_directory_path() / "sweetgrid-bench-profile";
    std::filesystem::remove_all(folder);
    Files::SetDataFolder(folder);
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    GameArt::InstallLoader();
    RegisterIdentityTemplates();
    CreateLongLivedObjects();
    ClientGameController::Instance->arrSpriteAvatarOffline = AvatarArt::AvatarSprites();
    SceneManager::Register("BenchMap", [] {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 6.4f;
        ui::CameraCanvas(PopupOpener::kCanvasName, 20, camera);
    });
    SceneManager::LoadScene("BenchMap");
    Engine::StepFrames(3);
    const char* path = state.range(0) == 0 ? kMyInforTemplate : kChangeAvatarTemplate;
    const char* copy = state.range(0) == 0 ? "CanvasUIPopup/MyInfor(Clone)" : "CanvasUIPopup/ChangeAvataMenu(Clone)";
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = Templates::Load(path);
    Engine::StepFrames(1);
    for (auto _ : state) {
        opener->OpenPopup(false);
        Engine::StepFrames(1);  // wakes, lays out and draws
        state.PauseTiming();
        if (GameObject* open = GameObject::Find(copy)) Destroy(open);
        if (GameObject* back = GameObject::Find("CanvasUIPopup/PopupBackground")) Destroy(back);
        Engine::StepFrames(1);
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "profile" : "avatar picker");
    Engine::ResetForTests();
    RenderSystem::Shutdown();
    Files::ClearDataFolderOverride();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenIdentityPopupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
