/*
 * Subscribes to events of the engine, audio, analytics, preferences, files and HTTP, and turns
 * each into a Trace::Write with its own kind. Install keeps the tokens and the HTTP listener id in
 * file-level variables, which Uninstall needs to detach them. The other four listeners have no
 * token and are cleared by setting an empty function.
 */
#include "platform/replay/TraceHooks.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/GameObject.h"
#include "platform/net/Http.h"
#include "platform/sdk/Analytics.h"
#include "platform/replay/Trace.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"

namespace {

int httpListener = 0;
EventToken sceneToken = 0, copyToken = 0, destroyToken = 0;

// Walks from the object up to its root and puts each name in front, giving "Canvas/Popup/BtnPlay".
// A null object gives an empty path.
std::string PathOf(const GameObject* go) {
    std::string path;
    for (const GameObject* p = go; p; p = p->parent()) path = p->name + (path.empty() ? "" : "/" + path);
    return path;
}

// Only the end of the name counts: "Popup(Clone)" matches, "Popup(Clone) (1)" does not.
bool IsClone(const std::string& name) {
    static const std::string suffix = "(Clone)";
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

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
    // Detaches an earlier installation first, so calling Install twice doesn't write every scene,
    // object or HTTP event twice.
    Uninstall();
    sceneToken = EngineEvents::sceneLoaded += [](const std::string& name) { Trace::Write("scene_load", {{"scene", name}}); };
    copyToken = EngineEvents::instantiated += [](GameObject* copy, const GameObject*) {
        GameObject* parent = copy->parent();
        Trace::Write("instantiate", {{"name", copy->name}, {"parent", parent ? PathOf(parent) : ""}});
    };
    destroyToken = EngineEvents::destroying += [](GameObject* go) {
        // Only objects still named as clones are traced here, while every instantiated copy is. A
        // copy that has been renamed therefore has an "instantiate" line but no "destroy" line.
        if (IsClone(go->name)) Trace::Write("destroy", {{"name", go->name}, {"path", PathOf(go)}});
    };
    AudioSystem::SetPlayListener([](const std::string& clip, float volume, bool loop) {
        Trace::Write("sound", {{"clip", clip}, {"volume", volume}, {"loop", loop}});
    });
    Analytics::SetListener([](const AnalyticsRecord& r) {
        Trace::Fields f = {{"service", r.service}, {"type", r.type}, {"name", r.name}};
        // The prefix keeps a parameter called "type" or "name" from overwriting the record's own
        // field.
        for (const auto& [k, v] : r.params) f["param_" + k] = v;
        Trace::Write("analytics", f);
    });
    // Secret-looking keys already arrive masked from the store.
    Prefs::SetChangeListener([](std::string_view key, std::string_view value) {
        Trace::Write("pref", {{"key", key}, {"value", value}});
    });
    // Paths are written relative to the data folder, so runs with other folders trace the same.
    Files::SetWriteListener([](const std::filesystem::path& file, bool ok) {
        std::error_code ec;
        auto rel = std::filesystem::relative(file, Files::DataFolder(), ec);
        // A file at saves/a.json below the data folder is traced as "saves/a.json". One outside it
        // would start with ".." and is cut to its bare file name, as it is when no relative path
        // can be made.
        std::string name = (ec || rel.empty() || rel.native().starts_with("..")) ? file.filename().string() : rel.string();
        Trace::Write("file_written", {{"file", name}, {"ok", ok}});
    });
    httpListener = Http::AddListener([](const HttpEvent& e) {
        Trace::Fields f = {{"method", e.method == HttpRequest::Method::Get ? "GET" : "POST"}, {"address", e.address}};
        // The status is added only to finished requests, so sent and refused ones have no such
        // field.
        if (e.kind == HttpEvent::Kind::Finished) f["status"] = e.status;
        if (!e.error.empty()) f["error"] = e.error;
        Trace::Write(HttpKind(e.kind), f);
    });
}

void TraceHooks::Uninstall() {
    // On the first Install the tokens are still 0, so this relies on removing token 0 having no
    // effect.
    EngineEvents::sceneLoaded -= sceneToken;
    EngineEvents::instantiated -= copyToken;
    EngineEvents::destroying -= destroyToken;
    sceneToken = copyToken = destroyToken = 0;
    AudioSystem::SetPlayListener({});
    Analytics::SetListener({});
    Prefs::SetChangeListener({});
    Files::SetWriteListener({});
    if (httpListener) Http::RemoveListener(httpListener);
    httpListener = 0;
}
