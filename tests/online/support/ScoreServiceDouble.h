// The score service on 127.0.0.1 for tests: answers "addscore.php" and "getscore.php" with a
// scripted body (or an error status) and records every request as it arrived.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The server answers on its own threads while the test thread scripts replies and reads the
// record, so requests_, reply_ and status_ are touched only under mutex_.
class ScoreServiceDouble {
public:
    struct Request {
        std::string path;    // "/zorvelina/score/getscore.php"
        std::string target;  // path and query as sent, still escaped
        std::multimap<std::string, std::string> params;
        // A parameter that was not sent reads the same as one sent empty; look in params to tell
        // them apart.
        std::string Param(const std::string& name) const {
            auto it = params.find(name);
            return it == params.end() ? "" : it->second;
        }
    };

    ScoreServiceDouble() {
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            requests_.push_back({req.path, req.target, {req.params.begin(), req.params.end()}});
            res.status = status_;
            // The scripted status goes to both scripts, but the scripted body only to
            // getscore.php; other paths get an empty one.
            res.set_content(req.path.ends_with("getscore.php") ? reply_ : "", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is known before the thread starts. The constructor then waits until the server
        // runs, because stop() does nothing to a server that is not running yet and the
        // destructor's join would hang.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScoreServiceDouble() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Reply(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(body);
        status_ = status;
    }
    // Matches by the end of the path and returns copies, which stay valid while further requests
    // arrive.
    std::vector<Request> Requests(const std::string& script) const {
        std::lock_guard lock(mutex_);
        std::vector<Request> out;
        for (const Request& r : requests_)
            if (r.path.ends_with(script)) out.push_back(r);
        return out;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::string reply_;
    int status_ = 200;
};
