// A game server on 127.0.0.1 for tests: speaks the game's request forms and reply layouts over real
// HTTP, records every request, and can be told to misbehave (bad bodies, error pages, no reply,
// a dropped connection) for one script or all of them.
#pragma once

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct RecordedRequest {
    std::string method;
    std::string path;    // "/Plumvane/NewServer/CreateUser.php"
    std::string script;  // "CreateUser.php"; outside the game directory the path without its "/"
    std::vector<std::pair<std::string, std::string>> fields;  // decoded, in the order sent
    std::string body;    // raw, as sent

    // First value of a field, "" when absent.
    std::string Field(std::string_view name) const;
    bool HasField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
};

struct ServerReply {
    enum class Kind { Body, Hang, Drop };
    Kind kind = Kind::Body;
    int status = 200;
    std::string contentType = "text/html; charset=UTF-8";
    std::string body;

    static ServerReply Text(std::string body);
    static ServerReply Json(const nlohmann::json& doc);
    static ServerReply Status(int status, std::string body);
    static ServerReply HtmlErrorPage();
    // Holds the connection open without answering until the double stops.
    static ServerReply Hang();
    // Sends the headers and part of the body, then closes the connection.
    static ServerReply Drop();
};

class GameServerDouble {
public:
    static constexpr const char* kGameDirectory = "Plumvane/NewServer";

    // Listens on 127.0.0.1 at `port`, or at a free port when it is 0; throws when it can not.
    explicit GameServerDouble(int port = 0);
    ~GameServerDouble();
    GameServerDouble(const GameServerDouble&) = delete;
    GameServerDouble& operator=(const GameServerDouble&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/": what the setting "game_server_url" holds in tests.
    std::string BaseUrl() const;
    // BaseUrl + game directory + "/" + script.
    std::string ScriptUrl(std::string_view script) const;

    // The next request to the script gets this reply (queued, one each); then the normal reply again.
    void QueueReply(std::string_view script, ServerReply reply);
    // Every request to the script gets this reply until cleared.
    void SetReply(std::string_view script, ServerReply reply);
    // Every request to any script gets this reply until cleared.
    void SetReplyForAll(ServerReply reply);
    void ClearReplies();

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(std::string_view script) const;

    // --- The server's own data, used by the normal replies ---------------------------------
    // The id the next created account gets.
    void SetNextAccountId(int id);
    // Extra users the normal user-info, reload and top-10 replies list.
    void SetUserInfoReply(nlohmann::json reply);
    void SetTop10Reply(std::string_view period, nlohmann::json reply);  // "Day", "Week", "AllTime"
    // Best scores the server holds for an account, by 1-based level.
    std::map<int, int> ScoresOf(int indexId) const;
    // Another player the server knows: found by a request by id, listed in the rankings, and
    // accepted as a friend with these best scores (by 1-based level).
    void AddPlayer(int indexId, std::string name, int level, int star, int coin, int indexIcon,
                   std::map<int, int> scores = {});
    // Answers the time endpoint ("Tools/time-server.php") with the machine's clock, as the real
    // server does; off by default, so tests script the time themselves.
    void ServeClock(bool on);

    // A user entry of the reply layouts.
    static nlohmann::json UserEntry(int indexId, std::string name, int level, int star = 0, int coin = 50,
                                    int indexIcon = 12, std::string idFb = "1111111111");

private:
    struct Account {
        int indexId = 0;
        std::string imei, idFb = "1111111111", name = "Player_00000", boosterValue = "0v0v0v0v0v0v0v0";
        int level = 0, star = 0, coin = 50, indexIcon = 12;
        std::map<int, int> scores;
    };

    void Handle(const httplib::Request& req, httplib::Response& res);
    ServerReply Scripted(const std::string& script);
    ServerReply NormalReply(const RecordedRequest& r);
    nlohmann::json AccountJson(const Account& a) const;
    std::string StoreLevels(Account& a, const std::string& jsonLevels);
    Account* Find(const RecordedRequest& r);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, std::deque<ServerReply>, std::less<>> queued_;
    std::map<std::string, ServerReply, std::less<>> fixed_;
    std::unique_ptr<ServerReply> forAll_;
    std::map<int, Account> accounts_;
    int nextAccountId_ = 1001;
    bool serveClock_ = false;
    nlohmann::json userInfo_ = nlohmann::json::object();
    std::map<std::string, nlohmann::json, std::less<>> top10_;
};
