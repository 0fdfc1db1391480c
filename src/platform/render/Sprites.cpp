#include "platform/render/Sprites.h"

#include "platform/sys/Log.h"

#include <map>
#include <set>

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
    std::function<void()> loader;
    bool loaded = false;  // the loader has run since the cache was last cleared
    bool loading = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

// The loader runs at the first lookup, even when some sprites were registered before it (a screen
// drawing a picture of its own first must not keep the game's art from being made).
void LoadOnce() {
    Cache& c = cache();
    if (c.loaded || !c.loader || c.loading) return;
    c.loading = true;
    c.loader();
    c.loading = false;
    c.loaded = true;
}

}  // namespace

void Sprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (sprite->name.empty()) sprite->name = name;
    if (sprite->texture && sprite->texture->name.empty()) sprite->texture->name = name;
    cache().sprites[name] = std::move(sprite);
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
    LoadOnce();
    auto& m = cache().sprites;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    if (auto s = Find(name)) return s;
    Cache& c = cache();
    if (c.reportedMissing.insert(std::string(name)).second) Log::Warning("Missing sprite: " + std::string(name));
    return Placeholder();
}

bool Sprites::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> Sprites::Names() {
    LoadOnce();
    std::vector<std::string> out;
    for (auto& [k, v] : cache().sprites) out.push_back(k);
    return out;
}

void Sprites::Clear() {
    cache().sprites.clear();
    cache().reportedMissing.clear();
    cache().loaded = false;
}

void Sprites::SetLoader(std::function<void()> loader) {
    cache().loader = std::move(loader);
    cache().loaded = false;
}

std::shared_ptr<Sprite> Sprites::Placeholder() {
    static std::shared_ptr<Sprite> placeholder = [] {
        auto t = std::make_shared<Texture>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                t->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Color(1, 0, 1, 1) : Color(1, 1, 1, 1));
        t->Changed();
        t->filterMode = FilterMode::Point;
        t->name = "placeholder";
        // About one board cell wide, so a missing piece still fills its cell.
        return Sprite::Create(t, 32.0f / 0.96f);
    }();
    return placeholder;
}
