/*
 * Exchanges level scores with a web service and keeps the better result on both sides. Awake
 * builds the two base addresses from the settings; the routines end at once while the service is
 * not configured. PostAddress and ReadAddress add the parameters and a hash to them, and each
 * routine sends its request and waits for the reply. GetMyScoreStar compares the reply with
 * GameData, then saves the service's result or starts PostScoreStar. Results are left in myScore,
 * myStar and friendScores.
 */
#include "online/WWWServer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/sys/Crypto.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Url.h"

Ref<WWWServer> WWWServer::instance;

namespace {

constexpr std::size_t kSecretLength = 10;

// Always returns at least one piece, so callers may use front() or [0] without a check: empty text
// gives one empty piece. Separators in a row give empty pieces between them. The pieces are views
// into the given text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string_view::npos; start = at + 1) out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Accepts a number only if it takes up the entire text: "12" passes, while "12x", " 12", an empty
// piece or a value too large for T gives nullopt. An unsigned T also refuses "-5".
template <class T>
std::optional<T> Whole(std::string_view s) {
    T v{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Admits visible ASCII only: space, control characters and every byte of a multi-byte character
// fail the range test.
bool IsAsciiKey(const std::string& key) {
    return key.size() == kSecretLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

void WWWServer::Awake() {
    if (instance && instance.get() != this) {
        // The first instance stays. A later one removes its own object and returns before
        // isInstance_ is set, so it never takes part.
        Destroy(gameObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    std::optional<std::string> host = Settings::CheckedAddress("score_service_url");
    std::string key = Settings::GetString("score_service_secret");
    // An empty secret means the service is not set up and is passed over quietly; only a secret of
    // the wrong form is logged.
    if (!key.empty() && !IsAsciiKey(key)) {
        Log::Error("Setting score_service_secret refused: it must be 10 ASCII characters; the score service stays off");
        key.clear();
    }
    // Both settings are needed. If one is missing, the addresses and the key are left unset.
    if (!host || key.empty()) return;
    while (!host->empty() && host->back() == '/') host->pop_back();
    addScoreURL = *host + "/zorvelina/score/addscore.php?";
    highscoreURL = *host + "/zorvelina/score/getscore.php?";
    secretKey = std::move(key);
}

void WWWServer::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that stays.
    if (isInstance_ && instance.get() == this) instance = nullptr;
}

std::string WWWServer::Md5Sum(std::string_view text) { return Crypto::Md5Hex(text); }

std::string WWWServer::PostAddress(const std::string& fbID, int level, int score, int star) const {
    // The stars are sent but not signed: the service checks this form.
    const std::string hash = Md5Sum(fbID + std::to_string(level) + std::to_string(score) + secretKey);
    return addScoreURL + "fb_id=" + Url::EscapeForm(fbID) + "&level=" + std::to_string(level) + "&score=" +
           std::to_string(score) + "&star=" + std::to_string(star) + "&hash=" + hash;
}

std::string WWWServer::ReadAddress(const std::string& fbIDs, int level) const {
    // The read request has its own signed text: the level, then the key.
    const std::string hash = Md5Sum(std::to_string(level) + secretKey);
    return highscoreURL + "fb_ids=" + Url::EscapeForm(fbIDs) + "&level=" + std::to_string(level) + "&hash=" + hash;
}

Routine WWWServer::PostScoreStar(std::string fbID, int level, int score, int star) {
    if (!configured()) co_return;
    auto www = Http::Get(PostAddress(fbID, level, score, star));
    co_await WaitForOperation(www);
    if (!www->succeeded()) Log::Debug("There was an error posting the high score: " + www->error());
}

// Parameters are taken by value because the routine is suspended while it waits, and fbID is
// needed again afterwards; a reference could refer to a string that is gone by then.
Routine WWWServer::GetMyScoreStar(std::string fbID, int level) {
    if (!configured()) co_return;
    auto www = Http::Get(ReadAddress(fbID, level));
    co_await WaitForOperation(www);
    // Read after the wait, so a score made while the request was running is the one compared.
    const int localScore = GameData::GetLevelScore(level);
    const int localStar = GameData::GetLevelStar(level);
    if (!www->succeeded()) {
        Log::Debug("There was an error getting my high score: " + www->error());
        myScore = localScore;
        co_return;
    }
    std::string_view reply = Trim(www->text());
    if (reply.empty()) {
        // The service has nothing yet: give it the local best.
        myScore = localScore;
        if (localScore > 0) StartCoroutine(PostScoreStar(fbID, level, localScore, localStar));
        co_return;
    }
    // Only the first space-separated entry counts. For "77_900_2 78_400_1" the parts are "77",
    // "900" and "2"; pieces after the third are ignored.
    std::vector<std::string_view> parts = Split(Split(reply, ' ').front(), '_');
    std::optional<long long> score = parts.size() >= 3 ? Whole<long long>(parts[1]) : std::nullopt;
    std::optional<long long> star = parts.size() >= 3 ? Whole<long long>(parts[2]) : std::nullopt;
    if (!score || !star) {
        Log::Warning("Score service reply skipped: it is not \"<id>_<score>_<stars>\" with whole numbers");
        co_return;
    }
    // Parsed as a wider type and then limited, so 3000000000 becomes the largest 32-bit int
    // instead of wrapping, and -5 becomes 0. Stars are held to 0 to 3, which also makes the
    // narrowing cast below lossless.
    myScore = static_cast<int>(std::clamp<long long>(*score, 0, INT32_MAX));
    myStar = static_cast<int>(std::clamp<long long>(*star, 0, 3));
    // With 900 from the service, a local 500 is replaced by 900, an equal score ends the routine,
    // and a local 1200 is posted and becomes myScore.
    if (localScore < myScore) {
        // Only for a level the player has reached; the result never moves the progress on.
        if (level < 1 || level > GameData::GetLevelActive()) {
            Log::Warning("Score service result for a level not reached yet is not kept");
            co_return;
        }
        GameData::SaveLevelStatistics(level, myScore, static_cast<std::uint8_t>(myStar), false);
        co_return;
    }
    if (localScore == myScore) co_return;
    StartCoroutine(PostScoreStar(fbID, level, localScore, localStar));
    myScore = localScore;
}

Routine WWWServer::GetFriendScoresStars(std::vector<std::string> fbIDs, int level) {
    if (!configured()) co_return;
    std::string joined;
    // The underscore goes before every id but the first: "11" and "22" become "11_22".
    for (std::size_t i = 0; i < fbIDs.size(); ++i) joined += (i ? "_" : "") + fbIDs[i];
    // Cleared before the request, so a failed one leaves the list empty and not filled with
    // another level's friends.
    friendScores.clear();  // the friends of this request only
    auto www = Http::Get(ReadAddress(joined, level));
    co_await WaitForOperation(www);
    if (!www->succeeded()) {
        Log::Debug("There was an error getting friend high scores: " + www->error());
        co_return;
    }
    for (std::string_view token : Split(Trim(www->text()), ' ')) {
        // Repeated spaces and a wholly empty reply produce empty tokens, which are passed over
        // without a warning.
        if (token.empty()) continue;
        std::vector<std::string_view> parts = Split(token, '_');
        if (parts[0].empty()) continue;
        std::optional<std::uint64_t> id = Whole<std::uint64_t>(parts[0]);
        // Two parts are enough here. In "11_900_3" the third is ignored, and "11" alone is skipped
        // with a warning while the remaining entries are still read.
        std::optional<std::uint64_t> score = parts.size() >= 2 ? Whole<std::uint64_t>(parts[1]) : std::nullopt;
        if (!id || !score) {
            Log::Warning("Score service reply: an entry that is not \"<id>_<score>\" is skipped");
            continue;
        }
        friendScores.emplace_back(*id, *score);
    }
}
