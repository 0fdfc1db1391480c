#include "platform/render/Sprites.h"

#include "platform/sys/Log.h"

#include <map>
#include <optional>
#include <set>

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
    std::function<void(std::string_view)> loader;
    bool loading = false;
    std::uint64_t generation = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

// A loader asking for other sprites while it loads gets what is registered, not itself again.
void Load(std::string_view name) {
    Cache& c = cache();
    if (!c.loader || c.loading) return;
    c.loading = true;
    c.loader(name);
    c.loading = false;
}

}  // namespace

void Sprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (sprite->name.empty()) sprite->name = name;
    if (sprite->texture && sprite->texture->name.empty()) sprite->texture->name = name;
    cache().sprites[name] = std::move(sprite);
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
    auto& m = cache().sprites;
    auto it = m.find(name);
    if (it != m.end()) return it->second;
    if (name.empty()) return nullptr;
    Load(name);
    it = m.find(name);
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
    Load({});
    std::vector<std::string> out;
    for (auto& [k, v] : cache().sprites) out.push_back(k);
    return out;
}

void Sprites::Clear() {
    cache().sprites.clear();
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
