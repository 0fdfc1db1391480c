#include "platform/render/Sprites.h"

#include "platform/sys/Log.h"

#include <list>
#include <map>
#include <optional>
#include <set>

namespace {

struct Recent {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    std::size_t bytes;
};

struct Slot {
    std::shared_ptr<Sprite> held;  // registered to stay
    std::weak_ptr<Sprite> seen;    // a reloadable one, alive while someone holds it
    std::optional<std::list<Recent>::iterator> recent;
    std::shared_ptr<Sprite> Lock() const { return held ? held : seen.lock(); }
};

struct Cache {
    std::map<std::string, Slot, std::less<>> sprites;
    std::list<Recent> recent;  // most recently looked up first
    std::size_t recentBytes = 0;
    std::set<std::string, std::less<>> reportedMissing;
    std::function<void(std::string_view)> loader;
    bool loading = false;
    std::uint64_t generation = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

void Forget(Cache& c, Slot& slot) {
    if (!slot.recent) return;
    c.recentBytes -= (*slot.recent)->bytes;
    c.recent.erase(*slot.recent);
    slot.recent.reset();
}

// A reloadable sprite just looked up goes to the front of the recent ones; the oldest are let go
// (left to whoever still holds them) once their pixels pass the budget. The newest always stays,
// or a picture bigger than the budget would be gone before its lookup returns it.
void Touch(Cache& c, const std::string& name, Slot& slot, const std::shared_ptr<Sprite>& sprite) {
    if (slot.held) return;
    if (slot.recent) {
        c.recent.splice(c.recent.begin(), c.recent, *slot.recent);
        return;
    }
    const Texture* t = sprite->texture.get();
    const std::size_t bytes = t ? static_cast<std::size_t>(t->width()) * t->height() * 4 : 0;
    c.recent.push_front(Recent{name, sprite, bytes});
    c.recentBytes += bytes;
    slot.recent = c.recent.begin();
    while (c.recentBytes > Sprites::kRecentBytes && c.recent.size() > 1) {
        const Recent& last = c.recent.back();
        c.recentBytes -= last.bytes;
        if (auto it = c.sprites.find(last.name); it != c.sprites.end()) it->second.recent.reset();
        c.recent.pop_back();
    }
}

// A loader asking for other sprites while it loads gets what is registered, not itself again.
void Load(std::string_view name) {
    Cache& c = cache();
    if (!c.loader || c.loading) return;
    c.loading = true;
    c.loader(name);
    c.loading = false;
}

Slot* Put(const std::string& name, std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    if (sprite->name.empty()) sprite->name = name;
    if (sprite->texture && sprite->texture->name.empty()) sprite->texture->name = name;
    Cache& c = cache();
    Slot& slot = c.sprites[name];
    Forget(c, slot);
    slot = Slot{};
    return &slot;
}

}  // namespace

void Sprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (Slot* slot = Put(name, sprite)) slot->held = std::move(sprite);
}

void Sprites::RegisterReloadable(const std::string& name, std::shared_ptr<Sprite> sprite) {
    Slot* slot = Put(name, sprite);
    if (!slot) return;
    slot->seen = sprite;
    Touch(cache(), name, *slot, sprite);
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
    Cache& c = cache();
    auto it = c.sprites.find(name);
    if (it != c.sprites.end())
        if (auto s = it->second.Lock()) {
            Touch(c, it->first, it->second, s);
            return s;
        }
    if (name.empty()) return nullptr;
    Load(name);
    it = c.sprites.find(name);
    if (it == c.sprites.end()) return nullptr;
    auto s = it->second.Lock();
    if (s) Touch(c, it->first, it->second, s);
    return s;
}

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    if (auto s = Find(name)) return s;
    Cache& c = cache();
    if (c.reportedMissing.insert(std::string(name)).second) Log::Warning("Missing sprite: " + std::string(name));
    return Placeholder();
}

// A reloadable name counts without reading it again: the loader that registered it can.
bool Sprites::Has(std::string_view name) { return cache().sprites.contains(name) || Find(name) != nullptr; }

std::vector<std::string> Sprites::Names() {
    Load({});
    std::vector<std::string> out;
    for (auto& [k, v] : cache().sprites) out.push_back(k);
    return out;
}

void Sprites::Clear() {
    cache().sprites.clear();
    cache().recent.clear();
    cache().recentBytes = 0;
    cache().reportedMissing.clear();
    ++cache().generation;
}

std::uint64_t Sprites::Generation() { return cache().generation; }

void Sprites::SetLoader(std::function<void()> loader) {
    if (!loader) return SetNameLoader(nullptr);
    // A first lookup of a registered name needs nothing; the first miss (or listing) draws everything.
    SetNameLoader([loader = std::move(loader), ranAt = std::optional<std::uint64_t>()](std::string_view) mutable {
        if (ranAt == Generation()) return;
        ranAt = Generation();
        loader();
    });
}

void Sprites::SetNameLoader(std::function<void(std::string_view)> loader) { cache().loader = std::move(loader); }

std::shared_ptr<Sprite> Sprites::Pick(std::vector<std::shared_ptr<Sprite>>& sprites,
                                      const std::vector<std::string>& names, std::size_t i) {
    if (i >= sprites.size()) return nullptr;
    if (!sprites[i] && i < names.size()) sprites[i] = Get(names[i]);
    return sprites[i];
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
