/*
 * Runs a real HTTP server on its own thread and answers from a table of replies that the test
 * thread fills in. Handlers and test share that table, the request log, the open gates and the
 * stop flag under one mutex, and one condition variable wakes waiting handlers both for an opened
 * gate and for shutdown.
 */
#include "services/support/AppInfoDouble.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "platform/render/Texture.h"

AppInfoDouble::AppInfoDouble() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so an idle kept-alive client does not hold a server worker.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::unique_lock lock(mutex_);
            // Logged before any waiting, so a test can see a request whose reply is still held
            // back.
            requests_.push_back(req.path);
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                reply.status = 404;
                reply.body = "not found";
            } else {
                // Copied under the lock: a later Set for this path does not alter a reply already
                // in progress.
                reply = it->second;
            }
            if (reply.hang) {
                // Waiting releases the mutex, so other requests, Set and Open go on meanwhile.
                stopping_.wait(lock, [this] { return stopped_; });
                return;
            }
            if (!reply.gate.empty())
                stopping_.wait(lock, [&] {
                    return stopped_ || std::find(openGates_.begin(), openGates_.end(), reply.gate) != openGates_.end();
                });
            if (reply.delay.count() > 0) stopping_.wait_for(lock, reply.delay, [this] { return stopped_; });
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("app-info double: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

AppInfoDouble::~AppInfoDouble() {
    {
        std::lock_guard lock(mutex_);
        // Set before the server stops, because its thread ends after the handlers have returned.
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string AppInfoDouble::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void AppInfoDouble::Set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void AppInfoDouble::SetVersion(const std::string& verJson) {
    // The value goes in unquoted: 3.0 gives {"version":{"ver":3.0}}, so a string needs its own
    // quotes.
    Set("/GetVersion.php", Reply{200, R"({"version":{"ver":)" + verJson + "}}"});
}

void AppInfoDouble::SetList(const std::string& body) { Set("/GetListApp.php", Reply{200, body}); }

std::string AppInfoDouble::Png(int w, int h) {
    Texture t(w, h, Color{0.9f, 0.3f, 0.5f, 1});
    std::string path = std::filesystem::temp_directory_path() /
                       ("sweetgrid-appinfo-" + std::to_string(w) + "x" + std::to_string(h) + "-" + std::to_string(::getpid()) + ".png");
    t.WritePng(path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

void AppInfoDouble::Open(const std::string& gate) {
    {
        std::lock_guard lock(mutex_);
        // Gates stay open, so a request arriving later passes at once.
        openGates_.push_back(gate);
    }
    stopping_.notify_all();
}

std::vector<std::string> AppInfoDouble::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int AppInfoDouble::CountOf(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const std::string& p : requests_) n += p == path;
    return n;
}
