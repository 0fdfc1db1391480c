// The app-info endpoints on 127.0.0.1 for tests: "/GetVersion.php", "/GetListApp.php" and any
// picture path, each with a reply the test sets (a body, an error status, a delay in real time, or
// no answer at all until the double stops). Every request is recorded by path.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class AppInfoDouble {
public:
    struct Reply {
        Reply(int status = 200, std::string body = {}, std::string contentType = "text/html; charset=UTF-8",
              std::chrono::milliseconds delay = {}, bool hang = false)
            : status(status), body(std::move(body)), contentType(std::move(contentType)), delay(delay), hang(hang) {}
        int status = 200;
        std::string body;
        std::string contentType = "text/html; charset=UTF-8";
        std::chrono::milliseconds delay{0};
        bool hang = false;
        std::string gate;  // when set, the reply waits until the test opens this gate
    };

    AppInfoDouble();
    ~AppInfoDouble();
    AppInfoDouble(const AppInfoDouble&) = delete;
    AppInfoDouble& operator=(const AppInfoDouble&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    void Set(const std::string& path, Reply reply);
    void Open(const std::string& gate);
    void SetVersion(const std::string& verJson);  // the raw JSON of "ver", e.g. "3.0"
    void SetList(const std::string& body);
    // A small PNG of w x h pixels.
    static std::string Png(int w, int h);

    std::vector<std::string> Requests() const;
    int CountOf(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::vector<std::string> openGates_;
};
