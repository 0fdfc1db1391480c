// The game's HTTP client: libcurl's multi interface, driven without threads by Http::Poll once per
// frame. Requests never block the frame. Each one ends (done) by itself: with a reply, a transport
// error, a refused address or after the request time-out, so no routine waits for ever.
//
// Safety: TLS peers are always verified, redirects are not followed (a redirect could lead to plain
// http), http:// is used only for loopback hosts (see HttpAddress), bodies are capped, and logged
// addresses carry no query string.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/WWWForm.h"

struct HttpEvent {
    enum class Kind { Sent, Finished, Refused };
    Kind kind;
    HttpRequest::Method method;
    std::string address;  // HttpAddress::ForLog form: never a query string
    long status = 0;
    std::string error;
};

class Http {
public:
    using Listener = std::function<void(const HttpEvent&)>;

    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    // A download with its own, usually smaller, size cap (pictures from a downloaded list).
    static std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBodyBytes);
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const WWWForm& form);

    // Advances every transfer and finishes the ones that ended. The frame loop calls it once per frame.
    static void Poll();
    // Hooks Poll into the engine's frame loop just before the update phase, so a routine waiting on a
    // request (co_await WaitForOperation(request)) resumes in the frame its reply arrived. Calling it
    // again replaces the earlier hook (the engine drops hooks when tests reset it).
    static void AttachToEngine();
    static int InFlight();
    // Ends every transfer at once as failed ("aborted"); used at shutdown and between tests.
    static void AbortAll();

    // A request still running after this many seconds fails: the setting "request_timeout_s", 30 when
    // unset or not positive. Read when each request starts.
    static double TimeoutSeconds();
    // Replies longer than this fail ("reply too large"). Default 8 MiB.
    static void SetMaxBodyBytes(std::size_t bytes);

    // Told of every request sent, refused and finished (the request trace uses it).
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

private:
    static std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request, const std::string* postBody,
                                              std::size_t maxBodyBytes = 0);
    static void Finish(void* easy, int result);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
};
