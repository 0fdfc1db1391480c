// The app-info client against the loopback double: the first start's built-in list, which server
// lists replace it, what a bad reply leaves alone, how the promotion stores fill, and the
// new-version notice on the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/net/HttpAddress.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Url.h"
#include "platform/ui/Text.h"
#include "services/AssetsStorage.h"
#include "services/DataManager.h"
#include "services/ServicesFixture.h"
#include "services/UpdateGameController.h"
#include "services/VersionShow.h"

namespace {

// Runs the app-info client against a local server double whose replies each test sets up. App
// describes one list entry, which List turns into the JSON the double serves, with pictures at
// matching paths. Stored preferences and replies are prepared first, then MakeClient starts a
// fetch that asks for the version, then for the list if that version is newer, and then for the
// pictures. Tests read the outcome from the preferences, the asset stores and the double's request
// log. The notice tests further down open the title's services part once a list is in.
struct App {
    // Each initializer moves from the parameter, not from the member of the same name, so the
    // parameters are empty by the time the body runs.
    App(std::string key, std::string power = "0", std::string native = "0", std::string package = {},
        std::string version = {}, std::string versionCode = {})
        : key(std::move(key)), power(std::move(power)), native(std::move(native)), package(std::move(package)),
          version(std::move(version)), versionCode(std::move(versionCode)) {}
    std::string key;  // package com.plumvane.<key>, unless `package` is set
    // Both are texts, as the list wants. A power of "1" puts an app in the AG store and a native
    // of "1" in the NAV store, except for the game's own package; the MG store takes usable
    // entries whatever these say.
    std::string power = "0", native = "0";
    std::string package;
    // Left empty, each is omitted from the JSON altogether rather than sent as an empty text.
    std::string version, versionCode;
};

class AppInfoTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Records every address at the moment it is sent, whoever sends it, so TearDown can judge
        // requests that never reached the double.
        httpListener = Http::AddListener([this](const HttpEvent& e) {
            if (e.kind == HttpEvent::Kind::Sent) sent.push_back(e.address);
        });
    }
    // Nothing a test does may leave the machine.
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture goes away.
        Http::RemoveListener(httpListener);
        for (const std::string& address : sent) EXPECT_TRUE(Url::IsLoopbackHost(Url::Host(address))) << address;
        ServicesFixture::TearDown();
    }

    // What a first start stores, with the pictures served by the double instead of the maker's site.
    void SeedBuiltInList() {
        // Dereferenced without a test of its own: this relies on the built-in list passing
        // CheckedList, which the first test asserts.
        Json::json list = *DataManager::CheckedList(DataManager::strDefaultData());
        for (Json::json& e : list["data"]) {
            // Skips the 13 characters of "com.plumvane.", so "com.plumvane.alpha" becomes "alpha".
            // Each built-in package must keep that prefix.
            const std::string key = Json::GetString(e, "package").substr(13);
            e["icon_url"] = server.Url("pic/" + key + "/icon.png");
            e["ss_url"] = server.Url("pic/" + key + "/ss.png");
        }
        // Kept as the exact stored text, so StoredIsSeeded can compare it character for character.
        seeded = Json::Dump(list);
        // Marks the first start as done; otherwise the client would store the built-in list
        // itself, with its original picture addresses. This must run before MakeClient.
        Prefs::SetString("OpenApp_FirstTime", "No");
        Prefs::SetFloat("Version", DataManager::fDefaultVersion);
        Prefs::SetString("DataListApp", seeded);
    }
    // Version and text are checked together, as a change to either alone would already be a
    // partial update. The exact float comparison works because the same constant was stored.
    bool StoredIsSeeded() const {
        return Prefs::GetFloat("Version", 0) == DataManager::fDefaultVersion && Prefs::GetString("DataListApp") == seeded;
    }

    // Every picture of the list is served under /pic/<key>/icon.png and /pic/<key>/ss.png.
    std::string List(const std::vector<App>& apps) const {
        // Entries keep the order of apps, and index counts from 1 as a text. All values are texts
        // because a list holding any other kind is refused.
        Json::json data = Json::json::array();
        int index = 1;
        for (const App& a : apps) {
            Json::json e = {{"index", std::to_string(index++)},
                            {"icon_url", server.Url("pic/" + a.key + "/icon.png")},
                            {"name", "App " + a.key},
                            {"description", "About " + a.key},
                            {"package", a.package.empty() ? "com.plumvane." + a.key : a.package},
                            {"ss_url", server.Url("pic/" + a.key + "/ss.png")},
                            {"ads_power", a.power},
                            {"ads_native", a.native}};
            if (!a.version.empty()) e["version"] = a.version;
            if (!a.versionCode.empty()) e["version_code"] = a.versionCode;
            data.push_back(e);
        }
        return Json::Dump(Json::json{{"data", data}});
    }
    void ServePictures(const std::vector<App>& apps) {
        for (const App& a : apps) {
            // Icons are 6 pixels wide and screenshots 8, so a sprite's width tells which picture
            // it was made from.
            server.Set("/pic/" + a.key + "/icon.png", {200, AppInfoDouble::Png(6, 6), "image/png"});
            server.Set("/pic/" + a.key + "/ss.png", {200, AppInfoDouble::Png(8, 8), "image/png"});
        }
    }
    // Sets version, list and pictures in one go. A test that wants one bad picture calls this
    // first and then overrides that path.
    void Serve(const std::string& ver, const std::vector<App>& apps) {
        server.SetVersion(ver);
        server.SetList(List(apps));
        ServePictures(apps);
    }

    // Compares with the untouched built-in text, unlike StoredIsSeeded, whose list has its picture
    // addresses rewritten.
    static bool StoredIsBuiltIn() {
        return Prefs::GetFloat("Version", 0) == DataManager::fDefaultVersion &&
               Prefs::GetString("DataListApp") == DataManager::strDefaultData();
    }

    int httpListener = 0;
    std::vector<std::string> sent;
    std::string seeded;
    // Gives a store's packages in slot order. A missing store yields an empty result, and a slot
    // not yet filled yields an empty text.
    template <class Store>
    static std::vector<std::string> Packages() {
        std::vector<std::string> out;
        Store* s = Store::Instance.get();
        for (int i = 0; s && i < s->Count(); ++i) out.push_back(s->Slot(i)->strPack);
        return out;
    }
};

TEST_F(AppInfoTest, TheBuiltInListPassesEveryCheckOfADownloadedList) {
    std::optional<Json::json> list = DataManager::CheckedList(DataManager::strDefaultData());
    ASSERT_TRUE(list);
    const std::vector<Json::json> entries = DataManager::UsableEntries(*list);
    ASSERT_EQ(entries.size(), 17u);
    // A set drops duplicates, so its final size of 17 proves that no package appears twice.
    std::set<std::string> packages;
    for (const Json::json& e : entries) {
        const std::string package = Json::GetString(e, "package");
        packages.insert(package);
        // A search from the end limited to position 0 is a starts-with test; SeedBuiltInList
        // depends on this prefix when it cuts the key out.
        EXPECT_EQ(package.rfind("com.plumvane.", 0), 0u) << package;
        for (const char* key : {"icon_url", "ss_url"}) {
            const std::string url = Json::GetString(e, key);
            EXPECT_EQ(Url::Scheme(url), "https") << url;
            EXPECT_TRUE(HttpAddress::IsAllowed(url)) << url;
        }
        EXPECT_FALSE(Json::GetString(e, "name").empty());
        EXPECT_FALSE(e.contains("version"));
    }
    EXPECT_EQ(packages.size(), 17u);
}

TEST_F(AppInfoTest, AFirstStartWithoutANetworkStoresTheBuiltInListAndAsksNothing) {
    // Two ways to be offline: first the device has no network, then it has one but the server
    // address is empty. The pass with the override comes last because nothing in the loop lifts
    // it.
    for (bool noServer : {false, true}) {
        SCOPED_TRACE(noServer ? "no game server" : "network unreachable");
        // Wipes the first-start mark, so each pass is a first start again.
        Prefs::DeleteAll();
        device->reachable = noServer;
        if (noServer) Settings::Override("game_server_url", "");
        MakeClient();
        Step(3);
        EXPECT_EQ(Prefs::GetString("OpenApp_FirstTime"), "No");
        EXPECT_TRUE(StoredIsBuiltIn());
        EXPECT_TRUE(server.Requests().empty());
        // No store is built, although the built-in list has been saved.
        EXPECT_FALSE(AGAssetsStorage::Instance->m_pStructItem);
        EXPECT_FALSE(MGAssetsStorage::Instance->m_pStructItem);
        // The old client must be gone before the next pass makes its own; the extra frame lets the
        // removal take effect.
        Destroy(client->gameObject());
        Engine::StepFrames(1);
    }
}

TEST_F(AppInfoTest, OnlyANewerServerListReplacesTheStoredOne) {
    const std::vector<App> apps = {{"one", "1", "1"}, {"two"}, {"three"}};
    struct Case {
        const char* ver;
        bool replaced;
    };
    // The seeded version refuses 2.0 and 2.9 and gives way to 3.0, so an older or equal number
    // never leads to a list request.
    for (Case c : {Case{"2.9", false}, Case{"2.0", false}, Case{"3.0", true}}) {
        SCOPED_TRACE(c.ver);
        Prefs::DeleteAll();
        SeedBuiltInList();
        Serve(c.ver, apps);
        // The double's log runs on through the loop, so each pass measures the difference from
        // here.
        const int listAsks = server.CountOf("/GetListApp.php");
        MakeClient();
        Settle();
        EXPECT_EQ(server.CountOf("/GetListApp.php") - listAsks, c.replaced ? 1 : 0);
        EXPECT_EQ(StoredIsSeeded(), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(Prefs::GetFloat("Version", 0), 3.0f);
            EXPECT_EQ(Prefs::GetString("DataListApp"), List(apps));
        }
        // Either way the list in force fills the stores.
        EXPECT_EQ(MGAssetsStorage::Instance->Count(), c.replaced ? 3 : 17);
        Destroy(client->gameObject());
        Engine::StepFrames(1);
    }
}

// Each bad reply leaves the stored list and version alone, and the next fetch asks again.
TEST_F(AppInfoTest, ABadReplyChangesNothingAndTheNextFetchAsksAgain) {
    // Shortens the wait for the reply that never comes, so that it fails well within the 5 s
    // allowed below.
    Settings::Override("request_timeout_s", "1");
    using R = AppInfoDouble::Reply;
    // Served beside the broken versions to show that a good list is not taken without a valid
    // version, and again for the second fetch.
    const std::string good = List({{"one", "1", "1"}});
    // Well-formed JSON with a 300 KiB name, so only its size can be the reason to refuse it.
    const std::string big = R"({"data":[{"name":")" + std::string(300 * 1024, 'x') + R"("}]})";
    struct Case {
        const char* name;
        R version, list;
    };
    // The first four cases break the version, the rest send a good 3.0 and break the list. The
    // first one differs from a valid reply only in its quotes: ver has to be a number, not a text.
    const Case cases[] = {
        {"ver is text", R{200, R"({"version":{"ver":"3.0"}})"}, R{200, good}},
        {"ver is missing", R{200, R"({"version":{}})"}, R{200, good}},
        {"version is not JSON", R{200, "<html>oops</html>"}, R{200, good}},
        {"version request fails", R{500, "error"}, R{200, good}},
        {"list is not JSON", R{200, R"({"version":{"ver":3.0}})"}, R{200, "<html>oops</html>"}},
        {"data is not an array", R{200, R"({"version":{"ver":3.0}})"}, R{200, R"({"data":"x"})"}},
        {"an entry is not an object", R{200, R"({"version":{"ver":3.0}})"}, R{200, R"({"data":[1]})"}},
        {"a value is not a text", R{200, R"({"version":{"ver":3.0}})"}, R{200, R"({"data":[{"name":5}]})"}},
        {"the list is an array", R{200, R"({"version":{"ver":3.0}})"}, R{200, "[]"}},
        {"list request fails", R{200, R"({"version":{"ver":3.0}})"}, R{404, "missing"}},
        {"list is too large", R{200, R"({"version":{"ver":3.0}})"}, R{200, big}},
        {"list never comes", R{200, R"({"version":{"ver":3.0}})"}, R{200, good, "text/html", {}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        SeedBuiltInList();
        server.Set("/GetVersion.php", c.version);
        server.Set("/GetListApp.php", c.list);
        ServePictures({{"one"}});
        MakeClient();
        ASSERT_TRUE(StepUntil([&] { return !client->fetching(); }, std::chrono::seconds(5)));
        Settle();
        // The version matters as much as the list here: had 3.0 been stored with a bad list, the
        // next fetch would see nothing newer and never ask again.
        EXPECT_TRUE(StoredIsSeeded());
        EXPECT_FALSE(client->fetching());

        // Replaces the bad replies, then the same client fetches again, so recovery needs no
        // restart.
        server.SetVersion("3.0");
        server.SetList(good);
        const int asks = server.CountOf("/GetListApp.php");
        client->InitRequestServerAds();
        Settle();
        EXPECT_EQ(server.CountOf("/GetListApp.php"), asks + 1);
        EXPECT_EQ(Prefs::GetFloat("Version", 0), 3.0f);
        EXPECT_EQ(Prefs::GetString("DataListApp"), good);
        Destroy(client->gameObject());
        Engine::StepFrames(1);
    }
}

TEST_F(AppInfoTest, StoresHoldTheirAppsInListOrderAndFillAsDownloadsFinish) {
    // Each entry probes one rule: own has both flags but is the game's own package, beta and gamma
    // have one flag each, and evil has a package that is no plain package name and must vanish
    // from every store.
    const std::vector<App> apps = {
        {"alpha", "1", "1"},
        {"own", "1", "1", kOwnPackage, "2.0.1", "21"},
        {"beta", "0", "1"},
        {"gamma", "1", "0"},
        {"evil", "1", "1", "com.plumvane.evil/../../x?y=1"},
    };
    Serve("3.0", apps);
    using R = AppInfoDouble::Reply;
    // alpha's screenshot is held back, so gamma's slot fills first.
    R held{200, AppInfoDouble::Png(8, 8), "image/png"};
    // The double withholds this reply until Open is called with the same name.
    held.gate = "alpha";
    server.Set("/pic/alpha/ss.png", held);
    // Three ways for an icon to fail: beta's is not found, gamma's is 1100 pixels wide, and own's
    // is text labelled as a picture.
    server.Set("/pic/beta/icon.png", R{404, "missing"});
    server.Set("/pic/gamma/icon.png", R{200, AppInfoDouble::Png(1100, 4), "image/png"});
    server.Set("/pic/own/icon.png", R{200, "not a picture", "image/png"});
    // Over the 2 MiB cap: what arrives is never decoded.
    server.Set("/pic/gamma/ss.png", R{200, AppInfoDouble::Png(8, 8) + std::string(2 * 1024 * 1024, '\0'), "image/png"});

    MakeClient();
    // Gamma's slot fills while alpha's, before it in the list, still waits for its screenshot.
    auto filled = [](int slot) {
        // Slot 0 is alpha and slot 1 is gamma. The count must be 2 already, since slots are laid
        // out before their pictures arrive.
        AGAssetsStorage* ag = AGAssetsStorage::Instance.get();
        return ag && ag->Count() == 2 && ag->Slot(slot)->spriteSS != nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return filled(1); }));
    EXPECT_FALSE(filled(0));
    EXPECT_EQ(AGAssetsStorage::Instance->Slot(0)->strPack, "") << "an unfilled slot has no texts either";
    server.Open("alpha");
    ASSERT_TRUE(StepUntil([&] { return filled(0); }));
    Settle();

    const std::string alpha = "com.plumvane.alpha", beta = "com.plumvane.beta", gamma = "com.plumvane.gamma";
    // The game's own package is absent here and from the NAV store despite its flags, yet keeps
    // its place in the MG store.
    EXPECT_EQ(Packages<AGAssetsStorage>(), (std::vector<std::string>{alpha, gamma}));
    EXPECT_EQ(Packages<NAVAssetsStorage>(), (std::vector<std::string>{alpha, beta}));
    EXPECT_EQ(Packages<MGAssetsStorage>(), (std::vector<std::string>{alpha, kOwnPackage, beta, gamma}));

    AGAssetsStorage& ag = *AGAssetsStorage::Instance;
    EXPECT_EQ(ag.Slot(0)->strName, "App alpha");
    EXPECT_EQ(ag.Slot(0)->spriteSS->rect.width, 8);
    MGAssetsStorage& mg = *MGAssetsStorage::Instance;
    EXPECT_EQ(mg.Slot(0)->spriteIcon->rect.width, 6);
    EXPECT_EQ(mg.Slot(0)->strDescription, "About alpha");
    // A missing picture, bytes that are no picture and one too large all give the default picture.
    for (int slot : {1, 2, 3}) EXPECT_EQ(mg.Slot(slot)->spriteIcon, defaultPicture) << slot;
    EXPECT_EQ(ag.Slot(1)->spriteSS, defaultPicture);
    // Comes from gamma's screenshot, which starts with a valid picture but runs past the size cap.
    EXPECT_TRUE(Logged("reply too large"));
    EXPECT_EQ(mg.Slot(2)->strName, "App beta");
    // Taken from the entry whose package is the game's own; the code arrives as the text "21" and
    // is kept as a number.
    EXPECT_EQ(client->m_strServerVersion_AND, "2.0.1");
    EXPECT_EQ(client->m_iServerVersionCode_AND, 21);
    // The package holds path and query characters, so its entry must be dropped before any picture
    // of it is asked for.
    for (const std::string& path : server.Requests()) EXPECT_EQ(path.find("evil"), std::string::npos) << path;
    // AG and NAV both hold alpha, and each fetches the screenshot for itself.
    EXPECT_EQ(server.CountOf("/pic/alpha/ss.png"), 2) << "one download for each screenshot store";
}

TEST_F(AppInfoTest, PictureAddressesMustBeHttpsOrLoopback) {
    Json::json data = Json::json::array();
    const char* addresses[] = {"http://pictures.plumvane.example/a.png", "ftp://127.0.0.1/a.png", "file:///etc/passwd",
                               "https://127.0.0.1@pictures.plumvane.example/a.png"};
    int n = 0;
    for (const char* url : addresses)
        data.push_back({{"name", "A"}, {"package", "com.plumvane.a" + std::to_string(n++)}, {"icon_url", url},
                        {"ss_url", url}, {"ads_power", "1"}, {"ads_native", "0"}});
    server.SetVersion("3.0");
    server.SetList(Json::Dump(Json::json{{"data", data}}));
    MakeClient();
    Settle();
    AGAssetsStorage& ag = *AGAssetsStorage::Instance;
    // A refused picture address does not cost the entry its slot; only the picture falls back to
    // the default.
    ASSERT_EQ(ag.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(addresses[i]);
        EXPECT_EQ(ag.Slot(i)->spriteSS, defaultPicture);
        EXPECT_EQ(MGAssetsStorage::Instance->Slot(i)->spriteIcon, defaultPicture);
    }
    // Exactly two requests, so the refused addresses were not even tried on the double; TearDown
    // covers addresses elsewhere.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/GetVersion.php", "/GetListApp.php"}));
}

TEST_F(AppInfoTest, ARegainDuringAFetchStartsNoSecondOneAndAStaleDownloadFillsNothing) {
    using R = AppInfoDouble::Reply;
    // The two adjacent literals join into one JSON text. The 300 ms delay keeps the first fetch
    // open while the second call comes in.
    server.Set("/GetVersion.php", R{200, R"({"version":{"ver":3.0})" "}", "text/html", std::chrono::milliseconds(300)});
    server.SetList(List({{"alpha", "1", "0"}}));
    ServePictures({{"alpha"}});
    R held{200, AppInfoDouble::Png(8, 8), "image/png"};
    held.gate = "alpha";
    server.Set("/pic/alpha/ss.png", held);
    MakeClient();
    EXPECT_TRUE(client->fetching());
    client->InitRequestServerAds();  // the hub's regain while the first still asks
    ASSERT_TRUE(StepUntil([&] { return !client->fetching(); }));
    // One version request for two calls: the second was ignored while the first was still running.
    EXPECT_EQ(server.CountOf("/GetVersion.php"), 1);
    ASSERT_EQ(AGAssetsStorage::Instance->Count(), 1);
    EXPECT_FALSE(AGAssetsStorage::Instance->Slot(0)->spriteSS) << "alpha's screenshot is still coming";

    // A newer list arrives while alpha's screenshot is on its way: the new slot 0 is delta's.
    server.SetVersion("4.0");
    server.SetList(List({{"delta", "1", "0"}}));
    ServePictures({{"delta"}});
    client->InitRequestServerAds();
    // Slot 0 is filled only by delta here, because alpha's screenshot is still held back.
    ASSERT_TRUE(StepUntil([&] {
        AGAssetsStorage* ag = AGAssetsStorage::Instance.get();
        return !client->fetching() && ag->Count() == 1 && ag->Slot(0)->spriteSS;
    }));
    // Lets the old download finish after its slot has been replaced. If it were matched by slot
    // number alone, alpha's texts and picture would land in delta's slot.
    server.Open("alpha");
    Settle();
    EXPECT_EQ(server.CountOf("/pic/alpha/ss.png"), 1);
    ASSERT_EQ(AGAssetsStorage::Instance->Count(), 1);
    EXPECT_EQ(AGAssetsStorage::Instance->Slot(0)->strPack, "com.plumvane.delta");
    EXPECT_EQ(AGAssetsStorage::Instance->Slot(0)->strName, "App delta");
}

TEST_F(AppInfoTest, TheHubsRegainOfTheNetworkStartsAFetch) {
    server.Set("/Tools/time-server.php", {200, "2026-12-27T10:00:00Z"});
    Serve("3.0", {{"alpha", "1", "1"}});
    device->reachable = false;
    MakeHub();
    MakeClient();
    Step(3);
    // Both the hub and the client are running, but nothing is asked while the device is
    // unreachable.
    EXPECT_EQ(server.CountOf("/GetVersion.php"), 0);
    // The test makes no fetch call of its own from here on; the request has to come from the
    // change in reachability.
    device->reachable = true;
    ASSERT_TRUE(StepUntil([&] { return server.CountOf("/GetVersion.php") == 1; }));
    Settle();
    EXPECT_EQ(Prefs::GetFloat("Version", 0), 3.0f);
    EXPECT_EQ(Packages<AGAssetsStorage>(), std::vector<std::string>{"com.plumvane.alpha"});
}

// ---- the new-version notice ---------------------------------------------------------------------

class UpdateNoticeTest : public AppInfoTest {
protected:
    // The title screen's services part, as the title scene builds it.
    void OpenTitle() {
        // The old title goes first and a frame passes, so lookups by name cannot find its buttons
        // instead of the new ones.
        if (GameObject* old = GameObject::Find("Title")) Destroy(old);
        Engine::StepFrames(1);
        AddServicesToHome(MakeCanvas(GameObject::Create("Title")));
        Engine::StepFrames(2);
    }
};

// The popup is shown once for each version name and code, remembered by the mark
// UPDATE_SHOWN_2.0.1_21, while the button depends only on the comparison of codes.
TEST_F(UpdateNoticeTest, ANewerOwnVersionShowsTheButtonAlwaysAndThePopupOnce) {
    Serve("3.0", {{"alpha", "1", "1"}, {"own", "0", "0", kOwnPackage, "2.0.1", "21"}});
    MakeClient();
    Settle();
    OpenTitle();
    ASSERT_TRUE(Shown("BtnUpdateGame"));
    // The installed version is shown as configured, without spaces, while the server's is put
    // together from its name and code.
    EXPECT_EQ(Label("BtnUpdateGame/CurVersion"), "2.0.0-20");
    EXPECT_EQ(Label("BtnUpdateGame/LastVersion"), "2.0.1 - 21");
    EXPECT_EQ(Label("BtnUpdateGame/Badge/Number"), "1");
    ASSERT_TRUE(Shown("PopupUpdate"));
    EXPECT_EQ(Label("PopupUpdate/Panel/CurVersion"), "2.0.0-20");
    EXPECT_EQ(Label("PopupUpdate/Panel/LastVersion"), "2.0.1 - 21");
    EXPECT_EQ(Prefs::GetInt("UPDATE_SHOWN_2.0.1_21", 0), 1);

    ASSERT_TRUE(Press("PopupUpdate/Panel/BtnUpdateNow"));
    EXPECT_FALSE(Shown("PopupUpdate"));
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{StorePageOf(kOwnPackage)});
    // The update button opens the page at every press.
    ASSERT_TRUE(Press("BtnUpdateGame"));
    ASSERT_TRUE(Press("BtnUpdateGame"));
    // One opening from the popup and two from the button.
    EXPECT_EQ(device->openedURLs.size(), 3u);

    // A rebuilt title reads the stored mark, so the button returns without the popup.
    OpenTitle();
    EXPECT_TRUE(Shown("BtnUpdateGame"));
    EXPECT_FALSE(Shown("PopupUpdate"));
}

// Declining closes only the popup; the button stays as a later way to the store page.
TEST_F(UpdateNoticeTest, NoThanksHidesThePopupAndOpensNothing) {
    Serve("3.0", {{"own", "0", "0", kOwnPackage, "2.0.1", "21"}});
    MakeClient();
    Settle();
    OpenTitle();
    ASSERT_TRUE(Press("PopupUpdate/Panel/BtnNoThanks"));
    EXPECT_FALSE(Shown("PopupUpdate"));
    EXPECT_TRUE(Shown("BtnUpdateGame"));
    EXPECT_TRUE(device->openedURLs.empty());
}

TEST_F(UpdateNoticeTest, WhatTheListsOwnEntryAndTheInstalledVersionGive) {
    struct Case {
        const char* installed;
        const char* name;
        const char* code;
        bool button, popup;
        const char* label;
    };
    // The code alone decides: 2.0.1 is a newer name than 2.0.0, yet codes 20 and 19 offer nothing
    // against an installed 20. A code that is no number offers nothing either, while an installed
    // version with a missing or unreadable code counts as 0, so 21 beats it.
    const Case cases[] = {
        {"2.0.0-20", "2.0.1", "20", false, false, "Version 2.0.0 - 20"},
        {"2.0.0-20", "2.0.1", "19", false, false, "Version 2.0.0 - 20"},
        // A name that could spell another preference: the button, never the popup or its mark.
        {"2.0.0-20", "REVIVE_LEVEL", "25", true, false, "Version 2.0.0 - 20"},
        {"2.0.0-20", "2.0.1", "twenty", false, false, "Version 2.0.0 - 20"},
        // An installed version without its code counts as code 0.
        {"2.0.0", "2.0.1", "21", true, true, "Version 2.0.0 - "},
        {"2.0.0-x", "2.0.1", "21", true, true, "Version 2.0.0 - x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.name + " " + c.code);
        // Clears the popup mark and the stored version; with them left in place, a later case
        // could neither show the popup nor take the 3.0 list again.
        Prefs::DeleteAll();
        configure->strAppVersion_AND = c.installed;
        Serve("3.0", {{"own", "0", "0", kOwnPackage, c.name, c.code}});
        MakeClient();
        Settle();
        OpenTitle();
        EXPECT_EQ(Shown("BtnUpdateGame"), c.button);
        EXPECT_EQ(Shown("PopupUpdate"), c.popup);
        EXPECT_EQ(Label("Version"), c.label);
        // Name and code joined give REVIVE_LEVEL_25, which looks like a key of another preference.
        // Neither that key nor the marked form may be written.
        for (const std::string& key : {std::string("REVIVE_LEVEL_25"), std::string("UPDATE_SHOWN_REVIVE_LEVEL_25")})
            EXPECT_FALSE(Prefs::HasKey(key)) << key;
        Destroy(client->gameObject());
        Engine::StepFrames(1);
    }
}

// With the network off, the server code stays at 1, below the installed 20, so the comparison
// offers no update.
TEST_F(UpdateNoticeTest, BeforeAnyListTheServerCodeIsOneAndNothingIsOffered) {
    device->reachable = false;
    MakeClient();
    OpenTitle();
    EXPECT_FALSE(Shown("BtnUpdateGame"));
    EXPECT_FALSE(Shown("PopupUpdate"));
    EXPECT_EQ(client->m_iServerVersionCode_AND, 1);
}

}  // namespace
