#include "platform/replay/TraceHooks.h"

#include "platform/net/Http.h"
#include "platform/replay/Trace.h"
#include "platform/sys/Prefs.h"

namespace {

int httpListener = 0;

const char* HttpKind(HttpEvent::Kind k) {
    switch (k) {
        case HttpEvent::Kind::Sent: return "http_sent";
        case HttpEvent::Kind::Finished: return "http_done";
        case HttpEvent::Kind::Refused: return "http_refused";
    }
    return "http";
}

}  // namespace

void TraceHooks::Install() {
    Uninstall();
    // Secret-looking keys already arrive masked from the store.
    Prefs::SetChangeListener([](std::string_view key, std::string_view value) {
        Trace::Write("pref", {{"key", key}, {"value", value}});
    });
    httpListener = Http::AddListener([](const HttpEvent& e) {
        Trace::Fields f = {{"method", e.method == HttpRequest::Method::Get ? "GET" : "POST"}, {"address", e.address}};
        if (e.kind == HttpEvent::Kind::Finished) f["status"] = e.status;
        if (!e.error.empty()) f["error"] = e.error;
        Trace::Write(HttpKind(e.kind), f);
    });
}

void TraceHooks::Uninstall() {
    Prefs::SetChangeListener({});
    if (httpListener) Http::RemoveListener(httpListener);
    httpListener = 0;
}
