// One HTTP exchange as the game sees it: filled in by Http::Poll when the transfer ends, read by the
// routine that waited on it. A request that was refused or failed is done with a non-empty error.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class HttpRequest {
public:
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

    Method method() const { return method_; }
    const std::string& url() const { return url_; }

    bool done() const { return done_; }
    // Empty on success; otherwise says what failed (transport error, time-out, HTTP status >= 400).
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // HTTP status, 0 when no reply arrived.
    long status() const { return status_; }
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

private:
    friend class Http;

    Method method_;
    std::string url_;
    bool done_ = false;
    std::string error_;
    long status_ = 0;
    std::string body_;
};
