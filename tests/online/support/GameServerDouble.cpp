/*
 * Runs a real HTTP server on a loopback port and answers the game's scripts from accounts held in
 * memory. Handle turns each GET or POST into a RecordedRequest, stores it, then asks Scripted for
 * a canned reply and falls back to NormalReply, which reads and changes the accounts. The test
 * thread and the server's threads share the recorded requests, canned replies and accounts, so
 * code that touches them holds mutex_. The helpers Scripted, NormalReply, Find and StoreLevels
 * rely on their caller for that lock and must not take it again. On destruction, hanging replies
 * are released before the server thread is joined.
 */
#include "online/support/GameServerDouble.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "platform/sys/Url.h"

using nlohmann::json;

namespace {

// Splits at '&' first and unescapes afterwards, so an escaped '&' or '=' inside a value does not
// split it. Order and repeated names are kept: "a=1&b&a=2" gives (a,1), (b,""), (a,2).
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (body.empty()) return fields;
    std::size_t start = 0;
    // The test is <= so that a body ending in '&' still yields its last, empty piece. Without a
    // further '&', end becomes body.size(), start moves one past it and the loop ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string piece = body.substr(start, end - start);
        std::size_t eq = piece.find('=');
        if (eq == std::string::npos) {
            fields.emplace_back(Url::UnescapeForm(piece), "");
        } else {
            fields.emplace_back(Url::UnescapeForm(piece.substr(0, eq)), Url::UnescapeForm(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

// Gives the fallback unless the whole text is a number that fits an int: "12" gives 12, while
// "12x" (two of three characters used), "" and out-of-range text give the fallback.
int ToInt(const std::string& text, int fallback = 0) {
    try {
        std::size_t used = 0;
        int v = std::stoi(text, &used);
        return used == text.size() ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

}  // namespace

std::string RecordedRequest::Field(std::string_view name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

// Tells a field sent empty ("name=") from one not sent at all; Field returns "" for both.
// NormalReply relies on this to decide whether to overwrite a profile.
bool RecordedRequest::HasField(std::string_view name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
}

std::vector<std::string> RecordedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    return names;
}

ServerReply ServerReply::Text(std::string body) {
    ServerReply r;
    r.body = std::move(body);
    return r;
}

ServerReply ServerReply::Json(const json& doc) {
    ServerReply r;
    r.body = doc.dump();
    return r;
}

ServerReply ServerReply::Status(int status, std::string body) {
    ServerReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ServerReply ServerReply::HtmlErrorPage() {
    return Status(502, "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>");
}

ServerReply ServerReply::Hang() {
    ServerReply r;
    r.kind = Kind::Hang;
    return r;
}

// The status stays 200 and the body is only filler with a known length: Handle announces all 4096
// bytes and sends the first 2048.
ServerReply ServerReply::Drop() {
    ServerReply r;
    r.kind = Kind::Drop;
    r.body = std::string(4096, 'x');
    return r;
}

// Binds before starting the thread, so the port is known and a failed bind is thrown to the caller
// while there is no thread to join yet.
GameServerDouble::GameServerDouble(int port) : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    // One request per connection, so stopping never waits on an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        // A failed bind is stored as 0, so the single check below covers both ways of binding.
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
    }
    if (port_ <= 0)
        throw std::runtime_error(port == 0 ? "game server double: no free port on 127.0.0.1"
                                           : "game server double: port " + std::to_string(port) + " on 127.0.0.1 is taken");
    // Only the accept loop runs on this thread. The constructor then waits until the server
    // reports that it runs, so a caller can send at once and the destructor's stop() meets a
    // running server.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GameServerDouble::~GameServerDouble() {
    {
        // The flag is set under the mutex so that a handler in Handle cannot test it, find it
        // false and then miss the notification.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Hanging handlers must wake before the join: the server thread finishes only after its
    // handlers return.
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string GameServerDouble::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string GameServerDouble::ScriptUrl(std::string_view script) const {
    return BaseUrl() + kGameDirectory + "/" + std::string(script);
}

void GameServerDouble::QueueReply(std::string_view script, ServerReply reply) {
    std::lock_guard lock(mutex_);
    queued_[std::string(script)].push_back(std::move(reply));
}

void GameServerDouble::SetReply(std::string_view script, ServerReply reply) {
    std::lock_guard lock(mutex_);
    fixed_[std::string(script)] = std::move(reply);
}

void GameServerDouble::SetReplyForAll(ServerReply reply) {
    std::lock_guard lock(mutex_);
    forAll_ = std::make_unique<ServerReply>(std::move(reply));
}

// Drops canned replies only; recorded requests, accounts and the data set for user info and top 10
// stay.
void GameServerDouble::ClearReplies() {
    std::lock_guard lock(mutex_);
    queued_.clear();
    fixed_.clear();
    forAll_.reset();
}

// Returns a copy, so the caller can walk through it without the lock while new requests are being
// recorded.
std::vector<RecordedRequest> GameServerDouble::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> GameServerDouble::RequestsTo(std::string_view script) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.script == script) out.push_back(r);
    return out;
}

// Takes the id as it is, even one below existing accounts. A later AddPlayer may raise it again.
void GameServerDouble::SetNextAccountId(int id) {
    std::lock_guard lock(mutex_);
    nextAccountId_ = id;
}

void GameServerDouble::SetUserInfoReply(json reply) {
    std::lock_guard lock(mutex_);
    userInfo_ = std::move(reply);
}

void GameServerDouble::SetTop10Reply(std::string_view period, json reply) {
    std::lock_guard lock(mutex_);
    top10_[std::string(period)] = std::move(reply);
}

// An unknown account and one without scores both give an empty map.
std::map<int, int> GameServerDouble::ScoresOf(int indexId) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(indexId);
    return it == accounts_.end() ? std::map<int, int>{} : it->second.scores;
}

void GameServerDouble::AddPlayer(int indexId, std::string name, int level, int star, int coin, int indexIcon,
                                 std::map<int, int> scores) {
    std::lock_guard lock(mutex_);
    Account a;
    a.indexId = indexId;
    a.name = std::move(name);
    a.level = level;
    a.star = star;
    a.coin = coin;
    a.indexIcon = indexIcon;
    a.scores = std::move(scores);
    // An existing account with this id is replaced as a whole, including its scores.
    accounts_[indexId] = std::move(a);
    // Keeps ids of new accounts above the added player's: adding 2001 while the next id is 1001
    // moves it to 2002, and adding 1500 after that changes nothing.
    nextAccountId_ = std::max(nextAccountId_, indexId + 1);
}

void GameServerDouble::ServeClock(bool on) {
    std::lock_guard lock(mutex_);
    serveClock_ = on;
}

json GameServerDouble::UserEntry(int indexId, std::string name, int level, int star, int coin, int indexIcon,
                                 std::string idFb) {
    return {{"index_id", indexId}, {"id_fb", idFb}, {"name", name}, {"level", level},
            {"star", star},        {"coin", coin},  {"index_icon", indexIcon}};
}

// Runs on a server thread for each request. The request is recorded before a reply is chosen, so
// requests that hang, are cut off or end in 404 also show up in Requests().
void GameServerDouble::Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    std::string prefix = std::string("/") + kGameDirectory + "/";
    // "/Plumvane/NewServer/Tools/time-server.php" becomes "Tools/time-server.php", the form in
    // which replies are scripted and NormalReply compares names. Any other path only loses its
    // leading '/'.
    r.script = r.path.rfind(prefix, 0) == 0 ? r.path.substr(prefix.size()) : r.path.substr(1);
    if (req.method == "POST") {
        r.fields = DecodeForm(req.body);
    } else {
        for (const auto& [k, v] : req.params) r.fields.emplace_back(k, v);
    }

    ServerReply reply;
    {
        std::unique_lock lock(mutex_);
        requests_.push_back(r);
        reply = Scripted(r.script);
        // NormalReply runs only when nothing is scripted, so a canned reply also leaves the
        // accounts unchanged.
        if (reply.status == 0) reply = NormalReply(r);
        if (reply.kind == ServerReply::Kind::Hang) {
            // Waiting gives up the mutex, so other requests are still answered while this one
            // hangs. The predicate covers spurious wakeups and a stop that came first.
            stopping_.wait(lock, [this] { return stopped_; });
            return;
        }
    }

    res.status = reply.status;
    if (reply.kind == ServerReply::Kind::Drop) {
        std::string half = reply.body.substr(0, reply.body.size() / 2);
        // The full size is announced but only half is ever written. The lambda holds its own copy
        // of that half because the provider is called after Handle has returned and its locals are
        // gone.
        res.set_content_provider(reply.body.size(), "text/plain",
                                 [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(half.data(), half.size());
                                     return offset == 0;  // the second call gives up: the peer sees a cut reply
                                 });
        return;
    }
    res.set_content(reply.body, reply.contentType.c_str());
}

// Called with the mutex held. A reply with status 0 means "nothing scripted".
ServerReply GameServerDouble::Scripted(const std::string& script) {
    // The most specific reply wins: queued, then fixed for the script, then the one for all. A
    // used-up queue keeps its map entry, hence the test for empty.
    if (auto q = queued_.find(script); q != queued_.end() && !q->second.empty()) {
        ServerReply r = std::move(q->second.front());
        q->second.pop_front();
        return r;
    }
    // Copied rather than moved, since a fixed reply must serve later requests too.
    if (auto f = fixed_.find(script); f != fixed_.end()) return f->second;
    if (forAll_) return *forAll_;
    ServerReply none;
    none.status = 0;
    return none;
}

// Levels and scores go out as strings under "Level" and "Score", ascending by level; the
// level_score lists built elsewhere use numbers and lower-case keys.
json GameServerDouble::AccountJson(const Account& a) const {
    json levels = json::array();
    for (const auto& [level, score] : a.scores)
        levels.push_back({{"Level", std::to_string(level)}, {"Score", std::to_string(score)}});
    return {{"index_id", a.indexId}, {"id_fb", a.idFb},     {"name", a.name},
            {"level", a.level},      {"star", a.star},      {"coin", a.coin},
            {"index_icon", a.indexIcon}, {"booster_value", a.boosterValue}, {"json_levels", levels}};
}

// Stores the posted levels (the better score wins) and returns them as a level_synch_result text.
std::string GameServerDouble::StoreLevels(Account& a, const std::string& jsonLevels) {
    std::string synched;
    // With exceptions turned off, malformed text gives a discarded value that is not an array, so
    // it ends in an empty result like any other unusable input.
    json doc = json::parse(jsonLevels, nullptr, false);
    if (!doc.is_array()) return synched;
    for (const auto& e : doc) {
        if (!e.is_object()) continue;
        // Accepts "3" and 3 alike, since a number is dumped to the same digits. A missing key
        // gives "", which ToInt turns into -1 and the range check rejects.
        auto text = [&](const char* key) {
            auto it = e.find(key);
            if (it == e.end()) return std::string();
            return it->is_string() ? it->get<std::string>() : it->dump();
        };
        int level = ToInt(text("Level"), -1), score = ToInt(text("Score"), -1);
        if (level < 1 || level > 4000 || score < 0) continue;
        // A level seen for the first time starts at 0 here. With 700 stored for level 3, a posted
        // 500 leaves 700, yet "3" is still listed in the result as synched.
        a.scores[level] = std::max(a.scores[level], score);
        if (!synched.empty()) synched += ",";
        synched += std::to_string(level);
    }
    return synched;
}

// A missing or malformed index_id is looked up as -1. The pointer leads into accounts_, so use it
// only while the mutex is held.
GameServerDouble::Account* GameServerDouble::Find(const RecordedRequest& r) {
    auto it = accounts_.find(ToInt(r.Field("index_id"), -1));
    return it == accounts_.end() ? nullptr : &it->second;
}

// Called with the mutex held: the replies of a well-behaved server.
ServerReply GameServerDouble::NormalReply(const RecordedRequest& r) {
    const std::string& s = r.script;
    if (s == "CreateUser.php") {
        const std::string imei = r.Field("imei_id");
        Account* a = nullptr;
        // Added players have an empty imei, so a request without one must not match them; it
        // creates a new account instead.
        for (auto& [id, acc] : accounts_)
            if (!imei.empty() && acc.imei == imei) a = &acc;
        if (a == nullptr) {
            Account fresh;
            fresh.indexId = nextAccountId_++;
            fresh.imei = imei;
            a = &accounts_.emplace(fresh.indexId, fresh).first->second;
        }
        // A sent name means a full profile: the fields below are all overwritten, and numbers that
        // are missing or malformed become 0, or 12 for the icon. Without a name the stored profile
        // is returned untouched.
        if (r.HasField("name")) {
            a->idFb = r.Field("id_fb");
            a->name = r.Field("name");
            a->level = ToInt(r.Field("level_active"));
            a->star = ToInt(r.Field("star"));
            a->coin = ToInt(r.Field("coin"));
            a->indexIcon = ToInt(r.Field("index_icon"), 12);
            a->boosterValue = r.Field("booster_value");
        }
        json reply = AccountJson(*a);
        // The account was turned into JSON before this merge, so json_levels shows the scores from
        // before the request, while level_synch_result lists the levels just taken in.
        if (r.HasField("json_levels")) reply["level_synch_result"] = StoreLevels(*a, r.Field("json_levels"));
        return ServerReply::Json(reply);
    }
    if (s == "GetUserInforFromServer.php") {
        json reply = {{"ListUserRecommend", json::array()},
                      {"ListUserFriends", json::array()},
                      {"ListUserFriends_5RandomActive", json::array()},
                      {"ListUserWaitForAcceptFriends", json::array()},
                      {"ListUserTopLevel", json::array()},
                      {"ListUserTopStar", json::array()},
                      {"ListUserTopCoin", json::array()},
                      {"UserLevelRank", 0},
                      {"UserStarRank", 0},
                      {"UserCoinRank", 0}};
        // Keys that were set replace the defaults one by one; the others keep their empty list or
        // rank 0.
        for (auto& [k, v] : userInfo_.items()) reply[k] = v;
        return ServerReply::Json(reply);
    }
    for (const char* period : {"Day", "Week", "AllTime"}) {
        if (s == std::string("GetTop10") + period + ".php") {
            // A reply set for the period is sent whole; otherwise one is built from the accounts.
            if (auto it = top10_.find(period); it != top10_.end()) return ServerReply::Json(it->second);
            std::string p = std::string("_") + period;
            json list = json::array();
            // The same list, in order of id and not of rank, serves all three rankings.
            for (const auto& [id, a] : accounts_) list.push_back(UserEntry(id, a.name, a.level, a.star, a.coin, a.indexIcon));
            return ServerReply::Json({{"ListUserTopLevel" + p, list}, {"ListUserTopStar" + p, list},
                                      {"ListUserTopCoin" + p, list}, {"UserLevelRank" + p, 1},
                                      {"UserStarRank" + p, 1}, {"UserCoinRank" + p, 1}});
        }
    }
    if (s == "SendRequestFriendFromListIDAndReload.php") {
        json reply = {{"ListUserRecommend", json::array()}, {"ListUserWaitForAcceptFriends", json::array()}};
        for (const char* key : {"ListUserRecommend", "ListUserWaitForAcceptFriends"})
            if (userInfo_.contains(key)) reply[key] = userInfo_[key];
        return ServerReply::Json(reply);
    }
    if (s == "SendRequestFriendByID.php") {
        auto it = accounts_.find(ToInt(r.Field("friend_index_id"), -1));
        if (it == accounts_.end()) return ServerReply::Json({{"result", "NO_EXIST"}, {"name", ""}});
        return ServerReply::Json({{"result", "OK"}, {"name", it->second.name}});
    }
    if (s == "SendAcceptFriendFromID.php") {
        auto it = accounts_.find(ToInt(r.Field("friend_index_id"), -1));
        json friends = json::array();
        if (it != accounts_.end()) {
            const Account& f = it->second;
            json entry = UserEntry(f.indexId, f.name, f.level, f.star, f.coin, f.indexIcon, f.idFb);
            entry["level_score"] = json::array();
            for (const auto& [level, score] : f.scores) entry["level_score"].push_back({{"level", level}, {"score", score}});
            friends.push_back(entry);
        }
        return ServerReply::Json({{"ListUserFriends", friends}});
    }
    if (s == "PushLevelComplete.php") {
        Account* a = Find(r);
        int level = ToInt(r.Field("level"), -1), score = ToInt(r.Field("score"), -1);
        // Nothing is stored unless the account is known and both numbers are in range, so a
        // rejected push leaves no partial change.
        if (a == nullptr || level < 1 || level > 4000 || score < 0) return ServerReply::Text("ERROR");
        a->scores[level] = std::max(a->scores[level], score);
        // Level and score only ever rise here, while star and coin take the posted value, even a
        // lower one, and stay as they are if it is missing or malformed.
        a->level = std::max(a->level, ToInt(r.Field("level_active")));
        a->star = ToInt(r.Field("star"), a->star);
        a->coin = ToInt(r.Field("coin"), a->coin);
        return ServerReply::Text("5011");
    }
    if (s == "PushLevelToSynch.php") {
        Account* a = Find(r);
        if (a == nullptr) return ServerReply::Json(json::object());
        return ServerReply::Json({{"level_synch_result", StoreLevels(*a, r.Field("json_levels"))}});
    }
    if (s == "UpdateUserInfor.php") {
        if (Account* a = Find(r)) {
            if (r.HasField("name")) a->name = r.Field("name");
            if (r.HasField("index_icon")) a->indexIcon = ToInt(r.Field("index_icon"), a->indexIcon);
        }
        return ServerReply::Text("OK");
    }
    if (s == "UpdateFacebookInfor.php") {
        Account* a = Find(r);
        std::string idFb = r.Field("id_fb");
        if (a == nullptr) return ServerReply::Json({{"code", "ERROR"}});
        // This must come before the search below: unlinked accounts share this default id, so the
        // search would take one of them for the owner.
        if (idFb.empty() || idFb == "1111111111") {
            a->idFb = "1111111111";
            return ServerReply::Json({{"code", "5011.0"}});
        }
        for (auto& [id, other] : accounts_) {
            // Another account already holds this id, so nothing is linked; the reply carries that
            // account's data, with its scores as a level_score list in place of json_levels.
            if (id != a->indexId && other.idFb == idFb) {
                json data = AccountJson(other);
                data.erase("json_levels");
                data["level_score"] = json::array();
                for (const auto& [level, score] : other.scores)
                    data["level_score"].push_back({{"level", level}, {"score", score}});
                return ServerReply::Json({{"code", "5011.2"}, {"server_data", data}});
            }
        }
        a->idFb = idFb;
        return ServerReply::Json({{"code", "5011.1"}});
    }
    // With the clock off, this falls through to the 404 at the end.
    if (s == "Tools/time-server.php" && serveClock_) {
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
        return ServerReply::Text(text);
    }
    // Only acknowledges the choice; no account is changed.
    if (s == "UserChooseDataToUpdateFb.php") {
        std::string choice = r.Field("user_choose");
        if (choice == "keep_local") return ServerReply::Json({{"code", "5011.0"}});
        if (choice == "use_cloud") return ServerReply::Json({{"code", "5011.1"}});
        return ServerReply::Json({{"code", "ERROR"}});
    }
    return ServerReply::Status(404, "<html><body>Not Found</body></html>");
}
