/*
 * Runs HTTP requests over curl's multi interface on the thread that calls Poll. Start checks the
 * address, sets up an easy handle and files a Transfer under that handle; Poll moves data, which
 * arrives through OnBody, and passes ended transfers to Finish. Finish fills in the shared
 * HttpRequest, releases the curl resources and tells the listeners. All of this shares one State
 * with no locking, so calls belong on a single thread.
 */
#include "platform/net/Http.h"

#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpAddress.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

namespace {

// curl holds raw pointers to this struct and to errorText while the transfer runs, so it lives on
// the heap and must outlast its easy handle.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::size_t maxBody = 0;
    // Set by OnBody, since curl itself reports only a write error and Finish could not tell the
    // cause.
    bool tooLarge = false;
};

struct State {
    const CurlLibrary* curl = nullptr;  // opened with the first request
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<int, Http::Listener>> listeners;
    int nextListenerId = 1;
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;

    // The library and its transfer set, made at the first request; nullptr when it can not be opened.
    const CurlLibrary* Open() {
        // A missing library and a failed multi_init both end in nullptr here, and the caller
        // treats them alike.
        if (!curl && (curl = CurlLibrary::Get()) != nullptr) multi = curl->multi_init();
        return multi ? curl : nullptr;
    }
    // Each easy handle leaves the multi handle before it is cleaned up, and the global cleanup
    // comes last. Requests still running are dropped without being marked done.
    ~State() {
        if (!multi) return;
        for (auto& [easy, transfer] : transfers) {
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            curl->slist_free_all(transfer->headers);
        }
        transfers.clear();
        curl->multi_cleanup(multi);
        curl->global_cleanup();
    }
};

State& state() {
    static State s;
    return s;
}

const char* MethodName(HttpRequest::Method m) { return m == HttpRequest::Method::Get ? "GET" : "POST"; }

void Notify(const HttpEvent& event) {
    // A copy, so a listener may remove itself while being told.
    auto listeners = state().listeners;
    for (auto& [id, listener] : listeners) listener(event);
}

}  // namespace

std::size_t Http::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tested before appending, so the body never passes the cap: with 90 of 100 bytes held, a
    // chunk of 20 is dropped whole and the transfer ends.
    if (t->request->body_.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    t->request->body_.append(data, n);
    return n;
}

std::shared_ptr<HttpRequest> Http::Start(std::shared_ptr<HttpRequest> request, const std::string* postBody,
                                         std::size_t maxBodyBytes) {
    State& s = state();
    std::string address = HttpAddress::ForLog(request->url());
    const CurlLibrary* curl = s.Open();
    // Without the library nothing is sent, as with an address refused.
    std::string refusal = curl ? HttpAddress::Refusal(request->url()) : "no network library";
    // A refused request comes back already done, so a caller can wait on it like on others and
    // then read the error.
    if (!refusal.empty()) {
        request->error_ = (curl ? "address refused: " : "") + refusal;
        request->done_ = true;
        Log::Warning(std::string("HTTP ") + MethodName(request->method()) + " refused (" + refusal + "): " + address);
        Notify({HttpEvent::Kind::Refused, request->method(), address, 0, request->error_});
        return request;
    }

    auto t = std::make_unique<Transfer>();
    t->request = request;
    // A caller can only lower the general cap. With 8 MiB set, asking for 64 KiB gives 64 KiB,
    // asking for 20 MiB gives 8 MiB, and 0 means no wish of its own.
    t->maxBody = maxBodyBytes > 0 ? std::min(maxBodyBytes, s.maxBodyBytes) : s.maxBodyBytes;
    t->easy = curl->easy_init();
    if (t->easy == nullptr) {
        request->error_ = "could not start the request";
        request->done_ = true;
        return request;
    }
    CURL* e = t->easy;
    curl->easy_setopt(e, CURLOPT_URL, request->url().c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect reply therefore ends the transfer as it is: a 302 leaves error() empty, as Finish
    // counts only 400 and up as failures.
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // This checks the certificate chain; the value 2 on the next line also requires the
    // certificate to match the host name.
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl->easy_setopt(e, CURLOPT_USERAGENT, "Sweetgrid/1.0");
    // Covers the whole transfer, connecting included, in milliseconds: 2.5 seconds becomes 2500.
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(TimeoutSeconds() * 1000.0)));
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Lets curl give up early when the server announces a length over the cap; OnBody catches
    // replies that announce none.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (postBody != nullptr) {
        t->headers = curl->slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        // Without this curl waits for a "100 Continue" on larger forms.
        t->headers = curl->slist_append(t->headers, "Expect:");
        curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        // The size has to be set before the copy, as curl uses it to know how many bytes to take.
        // The copy is needed because Post's string is gone once Post returns.
        curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    // The transfer is not in the map yet, so its curl resources are released here and not by
    // Finish.
    if (curl->multi_add_handle(s.multi, e) != CURLM_OK) {
        curl->slist_free_all(t->headers);
        curl->easy_cleanup(e);
        request->error_ = "could not start the request";
        request->done_ = true;
        return request;
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl stay
    // valid.
    s.transfers.emplace(e, std::move(t));
    Log::Debug(std::string("HTTP ") + MethodName(request->method()) + " " + address);
    Notify({HttpEvent::Kind::Sent, request->method(), address, 0, {}});
    return request;
}

void Http::Finish(void* easy, int code) {
    auto result = static_cast<CURLcode>(code);
    State& s = state();
    auto it = s.transfers.find(easy);
    if (it == s.transfers.end()) return;
    const CurlLibrary* curl = s.curl;
    // Taken out of the map before listeners run, so InFlight no longer counts it, while t keeps
    // the error text and headers alive until the end.
    std::unique_ptr<Transfer> t = std::move(it->second);
    s.transfers.erase(it);
    HttpRequest& r = *t->request;

    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = status;
    // Tested first: a reply stopped by OnBody arrives with a write error and would otherwise be
    // reported as that.
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.error_ = "reply too large";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        r.error_ = "timed out";
    } else if (result != CURLE_OK) {
        r.error_ = t->errorText[0] != '\0' ? t->errorText : curl->easy_strerror(result);
    } else if (status >= 400) {
        r.error_ = "HTTP " + std::to_string(status);
    }
    // Neither a partial body nor a server's error page can be mistaken for a result.
    if (!r.error_.empty()) r.body_.clear();
    r.done_ = true;

    curl->multi_remove_handle(s.multi, easy);
    curl->easy_cleanup(easy);
    curl->slist_free_all(t->headers);

    std::string address = HttpAddress::ForLog(r.url());
    if (r.error_.empty()) {
        Log::Debug(std::string("HTTP ") + MethodName(r.method()) + " " + address + " -> " + std::to_string(status));
    } else {
        Log::Info(std::string("HTTP ") + MethodName(r.method()) + " " + address + " failed: " + r.error_);
    }
    // Comes last, so a listener sees a finished request and may start another one.
    Notify({HttpEvent::Kind::Finished, r.method(), address, status, r.error_});
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url), nullptr);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, std::size_t maxBodyBytes) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url), nullptr, maxBodyBytes);
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, const WWWForm& form) {
    std::string body = form.Encode();
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Post, url), &body);
}

void Http::Poll() {
    State& s = state();
    if (s.transfers.empty()) return;
    const CurlLibrary* curl = s.curl;
    int running = 0;
    curl->multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(s.multi, &left)) {
        // Both values are copied into the arguments before Finish removes the handle, after which
        // msg is no longer valid.
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    }
}

void Http::AttachToEngine() {
    static Engine::HookId hook = 0;
    // Without this a second call would leave two hooks and run Poll twice per frame.
    if (hook != 0) Engine::RemoveHook(hook);
    hook = Engine::AddHook(Phase::BeforeUpdate, &Http::Poll);
}

int Http::InFlight() { return static_cast<int>(state().transfers.size()); }

void Http::AbortAll() {
    State& s = state();
    // Finish erases from the map, so the handles are collected before any is ended.
    std::vector<CURL*> all;
    for (auto& [easy, t] : s.transfers) all.push_back(easy);
    for (CURL* easy : all) {
        auto* t = s.transfers[easy].get();
        // Written first because Finish prefers this text to curl's generic one for the code passed
        // below.
        std::snprintf(t->errorText, sizeof t->errorText, "aborted");
        Finish(easy, CURLE_ABORTED_BY_CALLBACK);
    }
}

double Http::TimeoutSeconds() {
    double seconds = Settings::GetDouble("request_timeout_s", 30.0);
    return seconds > 0 ? seconds : 30.0;
}
// Read when a request starts; transfers already running keep the cap they began with.
void Http::SetMaxBodyBytes(std::size_t bytes) { state().maxBodyBytes = bytes; }

int Http::AddListener(Listener listener) {
    State& s = state();
    int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Http::RemoveListener(int id) {
    auto& l = state().listeners;
    // An unknown id changes nothing. A listener removed during a notification may still get that
    // event, since Notify walks a copy.
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}
