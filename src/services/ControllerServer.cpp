#include "services/ControllerServer.h"

#include <climits>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/SingletonGuard.h"
#include "platform/net/Http.h"
#include "platform/net/HttpAddress.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/sys/Device.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "services/AssetsStorage.h"
#include "services/DataManager.h"
#include "services/MoreGameController.h"

Ref<ControllerServer> ControllerServer::Instance;

namespace {

bool PositiveNumber(const Json::json& entry, const char* key) {
    std::optional<std::int64_t> n = Json::AsInt64(Json::GetString(entry, key));
    return n && *n > 0;
}

}  // namespace

void ControllerServer::Awake() {
    if (!SingletonGuard(Instance, this, true)) return;
    registered_ = true;
    // The stores live with the client, so they outlast every screen that reads them.
    if (!gameObject()->GetComponent<AGAssetsStorage>()) gameObject()->AddComponent<AGAssetsStorage>();
    if (!gameObject()->GetComponent<NAVAssetsStorage>()) gameObject()->AddComponent<NAVAssetsStorage>();
    if (!gameObject()->GetComponent<MGAssetsStorage>()) gameObject()->AddComponent<MGAssetsStorage>();
}

void ControllerServer::Start() {
    if (!registered_) return;
    if (Prefs::GetString("OpenApp_FirstTime", "Yes") == "Yes") {
        Prefs::SetString("OpenApp_FirstTime", "No");
        DataManager::SaveDefaultDataListApp();
    }
    InitRequestServerAds();
}

void ControllerServer::InitRequestServerAds() {
    if (!registered_) return;
    if (fetching_) {
        Log::Debug("App list fetch skipped: one is running");
        return;
    }
    std::optional<std::string> base = HttpAddress::GameServerBase();
    if (!base || !Device::Instance().IsNetworkReachable()) return;
    strUrlVersion = *base + "GetVersion.php";
    strUrlDataListApp = *base + "GetListApp.php";
    StartCoroutine(IERequestServer());
}

Routine ControllerServer::IERequestServer() {
    fetching_ = true;
    std::shared_ptr<HttpRequest> version = Http::Get(strUrlVersion, kMaxListBytes);
    co_await WaitForOperation(version);
    std::optional<float> v;
    if (!version->succeeded()) Log::Warning("App list version request failed: " + version->error());
    else if (!(v = DataManager::ServerListVersion(version->text())))
        Log::Warning("App list version reply holds no version; the stored list stays");
    if (!v || !DataManager::CompareVersionApp(*v)) {
        PrepareStoredList();
        fetching_ = false;
        co_return;
    }
    Log::Debug("--- Go here for update");
    std::shared_ptr<HttpRequest> list = Http::Get(strUrlDataListApp, kMaxListBytes);
    co_await WaitForOperation(list);
    std::optional<Json::json> parsed = list->succeeded() ? DataManager::CheckedList(list->text()) : std::nullopt;
    if (!parsed) {
        // Nothing stored: the stored version stays, so the next fetch asks for the list again.
        if (list->succeeded()) Log::Warning("App list reply is not an app list");
        Log::Debug("Error when request data from server!");
        fetching_ = false;
        co_return;
    }
    DataManager::SaveServerData2Client(*v, list->text());
    PrepareLoadInfoListApp(*parsed);
    fetching_ = false;
}

void ControllerServer::PrepareStoredList() {
    std::optional<Json::json> stored = DataManager::CheckedList(DataManager::GetClientDataListApp());
    if (!stored) {
        Log::Warning("The stored app list is unreadable; the stores stay as they are");
        return;
    }
    PrepareLoadInfoListApp(*stored);
}

void ControllerServer::PrepareLoadInfoListApp(const Json::json& list) {
    m_JsonDataAppList = list;
    const std::vector<Json::json> entries = DataManager::UsableEntries(list);
    const std::string own = Device::Instance().PackageIdentifier();
    int a = 0, b = 0;
    for (const Json::json& entry : entries) {
        if (Json::GetString(entry, "package") == own) {
            std::string name = Json::GetString(entry, "version");
            if (!name.empty()) m_strServerVersion_AND = name;
            std::string code = Json::GetString(entry, "version_code");
            if (!code.empty()) {
                std::optional<std::int64_t> n = Json::AsInt64(code);
                if (n && *n >= INT32_MIN && *n <= INT32_MAX) m_iServerVersionCode_AND = static_cast<int>(*n);
                else Log::Warning("The app list's version code is not a whole number");
            }
            continue;
        }
        if (PositiveNumber(entry, "ads_power")) ++a;
        if (PositiveNumber(entry, "ads_native")) ++b;
    }
    AGAssetsStorage* ag = AGAssetsStorage::Instance.get();
    NAVAssetsStorage* nav = NAVAssetsStorage::Instance.get();
    MGAssetsStorage* mg = MGAssetsStorage::Instance.get();
    if (ag) ag->CreateArrayStructItems(a);
    if (nav) nav->CreateArrayStructItems(b);
    if (mg) mg->CreateArrayStructItems(static_cast<int>(entries.size()));

    int agSlot = 0, navSlot = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json::json& entry = entries[i];
        const bool isOwn = Json::GetString(entry, "package") == own;
        const std::string ss = Json::GetString(entry, "ss_url");
        if (!isOwn && PositiveNumber(entry, "ads_power") && ag)
            StartCoroutine(IEDownload(Store::AG, agSlot++, ag->generation, ss, entry));
        if (!isOwn && PositiveNumber(entry, "ads_native") && nav)
            StartCoroutine(IEDownload(Store::NAV, navSlot++, nav->generation, ss, entry));
        if (mg)
            StartCoroutine(IEDownload(Store::MG, static_cast<int>(i), mg->generation, Json::GetString(entry, "icon_url"), entry));
    }
}

Routine ControllerServer::IEDownload(Store store, int slot, int generation, std::string url, Json::json entry) {
    std::shared_ptr<Sprite> picture;
    if (std::string why = HttpAddress::Refusal(url); !why.empty()) {
        Log::Warning("Promotion picture not downloaded (" + why + "): " + HttpAddress::ForLog(url));
    } else {
        std::shared_ptr<HttpRequest> request = Http::Get(url, kMaxPictureBytes);
        co_await WaitForOperation(request);
        if (request->succeeded()) picture = PictureOf(*request);
        else Log::Warning("Promotion picture download failed: " + request->error());
    }
    if (!picture) picture = m_spriteDefault ? m_spriteDefault : Sprites::Get("Promo/default");
    std::string name = Json::GetString(entry, "name");
    std::string package = Json::GetString(entry, "package");
    switch (store) {
        case Store::AG:
            if (AGAssetsStorage* s = AGAssetsStorage::Instance.get(); s && s->generation == generation)
                s->SetDataForStruct(slot, picture, name, package);
            break;
        case Store::NAV:
            if (NAVAssetsStorage* s = NAVAssetsStorage::Instance.get(); s && s->generation == generation)
                s->SetDataForStruct(slot, picture, name, package);
            break;
        case Store::MG:
            if (MGAssetsStorage* s = MGAssetsStorage::Instance.get(); s && s->generation == generation)
                s->SetDataForStruct(slot, picture, name, Json::GetString(entry, "description"), package);
            break;
    }
}

std::shared_ptr<Sprite> ControllerServer::PictureOf(const HttpRequest& request) const {
    std::shared_ptr<Texture> texture = Texture::LoadImage(request.bytes(), "promotion picture");
    if (!texture) return nullptr;
    if (texture->width() > kMaxPictureSide || texture->height() > kMaxPictureSide) {
        Log::Warning("Promotion picture refused: larger than 1024 x 1024");
        return nullptr;
    }
    return Sprite::Create(texture, 100, 0.5f, 0.5f);
}

Routine ControllerServer::IEShowMoreGame() {
    co_await WaitForSeconds{3.0f};
    if (MoreGameController::Instance) MoreGameController::Instance->EnableMoreGame();
}
