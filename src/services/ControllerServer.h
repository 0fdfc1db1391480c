// The client of the app-info endpoints on the game server's host: "GetVersion.php" tells the
// version of the maker's app list, "GetListApp.php" gives the list. The stored list is replaced
// only by a newer one that passes the list check; every prepared list recreates the three
// promotion stores and downloads their pictures, and its own entry tells this app's newest
// version. One per run, kept across scenes; the fetch runs at start and on every regain of the
// network (the ads and services hub calls InitRequestServerAds).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sys/Json.h"

class HttpRequest;
struct Sprite;

class ControllerServer : public Component {
public:
    static Ref<ControllerServer> Instance;

    // Downloads are capped: the two replies, and each picture in bytes and in pixels a side.
    static constexpr std::size_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 1024;

    std::shared_ptr<Sprite> m_spriteDefault;  // a failed or refused download shows this
    std::string strUrlVersion, strUrlDataListApp;
    Json::json m_JsonDataAppList;
    std::string m_strServerVersion_AND = "1.1.01";
    int m_iServerVersionCode_AND = 1;

    // Starts a fetch when the network is reachable and a game server is configured; a fetch that
    // is still asking for the version or the list makes a second one skip.
    void InitRequestServerAds();
    bool fetching() const { return fetching_; }
    // Recreates the three stores from the list and starts their downloads.
    void PrepareLoadInfoListApp(const Json::json& list);
    // Waits 3 s and opens the more-games panel; nothing starts it.
    Routine IEShowMoreGame();

    void Awake() override;
    void Start() override;

private:
    enum class Store { AG, NAV, MG };
    bool registered_ = false;
    bool fetching_ = false;

    Routine IERequestServer();
    void PrepareStoredList();
    Routine IEDownload(Store store, int slot, int generation, std::string url, Json::json entry);
    std::shared_ptr<Sprite> PictureOf(const HttpRequest& request) const;
};
