/*
 * Ties each art group to a generator and a pack file, and feeds the sprite cache from those packs.
 * At build time WriteAll draws group after group and writes what each one registered. At run time
 * the cache calls Load with a name: it finds the pack entry in an index and reads that one sprite,
 * or draws a whole group when there is no usable pack or the read fails. Index and flags live in
 * one static State, rebuilt when the cache's generation changes. InstallLoader has to run before
 * lookups can reach Load.
 */
#include "content/art/ArtPacks.h"

#include "content/art/AvatarArt.h"
#include "content/art/GameArt.h"
#include "content/art/GuideArt.h"
#include "platform/render/SpritePack.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"

#include <map>
#include <optional>

namespace ArtPacks {

const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"Pieces", GameArt::GeneratePieces},     {"Board", GameArt::GenerateBoard},
        {"Interface", GameArt::GenerateInterface}, {"Guide", GuideArt::Generate},
        {"Services", GameArt::GenerateServices}, {"Avatars", AvatarArt::Generate},
        {"Social", GameArt::GenerateSocial},     {"Rewards", GameArt::GenerateRewards}};
    return groups;
}

std::string PathOf(const Group& group) { return std::string("Art/") + group.name + ".sprites"; }

bool WriteAll(const std::filesystem::path& generatedFolder, std::string& error) {
    // With no loader set, a lookup during drawing cannot bring in sprites from older packs. The
    // loader stays unset afterwards, so a caller that wants packs again must call InstallLoader.
    Sprites::SetNameLoader(nullptr);
    for (const Group& group : Groups()) {
        // Emptying the cache before each group makes Names() list only what this group registered;
        // otherwise its pack would also hold the sprites of earlier groups.
        Sprites::Clear();
        group.generate();
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (const std::string& name : Sprites::Names()) sprites.push_back(Sprites::Find(name));
        if (!SpritePack::Write(generatedFolder / PathOf(group), sprites, error)) {
            error = std::string(group.name) + ": " + error;
            return false;
        }
    }
    Sprites::Clear();
    return true;
}

namespace {

struct Where {
    std::size_t group;
    std::size_t entry;
};

struct State {
    bool indexed = false;
    // The cache generation the index was built for; Load rebuilds when the two differ.
    std::uint64_t generation = 0;
    std::vector<std::optional<SpritePack::Index>> packs;  // empty: the group is drawn in-process
    std::vector<bool> drawn;                              // drawn in-process since the last Clear
    // The transparent comparator lets Load search with a string_view without building a string.
    std::map<std::string, Where, std::less<>> where;
};

State& state() {
    static State s;
    return s;
}

void Index(State& s) {
    s = State{};
    s.indexed = true;
    s.generation = Sprites::Generation();
    s.drawn.assign(Groups().size(), false);
    for (std::size_t g = 0; g < Groups().size(); ++g) {
        const Group& group = Groups()[g];
        std::string reason = "missing";
        std::optional<SpritePack::Index> index;
        if (auto file = Resources::Resolve(PathOf(group))) index = SpritePack::ReadIndex(*file, reason);
        if (!index) Log::Warning("Art pack " + PathOf(group) + " not used (" + reason + "): its art is drawn in-process");
        // Groups are indexed in order and the assignment overwrites, so for a shared name the
        // later group's entry wins, as it does when all groups are drawn.
        if (index)
            for (std::size_t e = 0; e < index->entries.size(); ++e) s.where[index->entries[e].name] = Where{g, e};
        s.packs.push_back(std::move(index));
    }
}

// Draws a whole group; sprites already handed out keep their identity.
void Draw(State& s, std::size_t g) {
    if (s.drawn[g]) return;
    // Set before drawing, so a lookup that comes back here for the same group returns at once
    // instead of drawing it again.
    s.drawn[g] = true;
    std::vector<std::shared_ptr<Sprite>> kept;
    if (s.packs[g])
        for (const auto& e : s.packs[g]->entries)
            if (auto sprite = Sprites::Find(e.name)) kept.push_back(sprite);
    Groups()[g].generate();
    for (auto& sprite : kept) Sprites::Register(sprite->name, sprite);
}

void LoadOne(State& s, const Where& w) {
    const auto& index = *s.packs[w.group];
    const auto& entry = index.entries[w.entry];
    std::string reason;
    // The pack can give it again: once no screen holds it, its pixels leave memory.
    if (auto sprite = SpritePack::ReadSprite(index, entry, reason)) return Sprites::RegisterReloadable(entry.name, sprite);
    Log::Warning("Art pack " + PathOf(Groups()[w.group]) + ": " + reason + ": its art is drawn in-process");
    Draw(s, w.group);
}

void Load(std::string_view name) {
    State& s = state();
    if (!s.indexed || s.generation != Sprites::Generation()) Index(s);
    // An empty name loads everything. Entries that a later group overrides and sprites already in
    // the cache are skipped.
    if (name.empty()) {
        for (std::size_t g = 0; g < s.packs.size(); ++g) {
            if (!s.packs[g]) {
                Draw(s, g);
                continue;
            }
            for (std::size_t e = 0; e < s.packs[g]->entries.size(); ++e) {
                const std::string& n = s.packs[g]->entries[e].name;
                auto it = s.where.find(n);
                if (it != s.where.end() && it->second.group == g && !Sprites::Find(n)) LoadOne(s, it->second);
            }
        }
        return;
    }
    if (auto it = s.where.find(name); it != s.where.end()) return LoadOne(s, it->second);
    // A name no pack lists may belong to a group without a usable pack.
    for (std::size_t g = 0; g < s.packs.size(); ++g)
        if (!s.packs[g]) Draw(s, g);
}

}  // namespace

void InstallLoader() { Sprites::SetNameLoader(Load); }

}  // namespace ArtPacks
