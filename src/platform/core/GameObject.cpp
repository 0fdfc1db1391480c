/*
 * Builds, links, searches, copies and destroys the objects of the scene tree. Live objects hang in
 * their parent's child list or, without a parent, in one of two World lists: scene roots or
 * template roots. The template flag chooses the list and keeps an object inactive. Edits to the
 * tree set the links first, stamp the changed path with TouchStructure, and then let World wake,
 * enable or disable what the change affects. Destruction only marks and queues here, so pointers
 * held by running code stay usable until World removes the object.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/EngineEvents.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/sys/Log.h"

namespace {

// Empty segments are dropped, so "/a//b/" gives a and b, and "" or "/" gives an empty list that
// callers must check before reading parts[0]. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        // When no slash is left, end equals the size, so start passes it and the loop ends.
        start = end + 1;
    }
    return parts;
}

// Follows parts[from..] down the children of go; activeOnly: the scene search, else child search.
GameObject* Descend(GameObject* go, const std::vector<std::string_view>& parts, size_t from, bool activeOnly) {
    if (from == parts.size()) return go;
    for (GameObject* c : go->children()) {
        if (!c->alive() || c->name != parts[from]) continue;
        if (activeOnly && !c->activeInHierarchy()) continue;
        // A failed branch does not end the search. With two children named Panel where only the
        // second holds Button, "Panel/Button" is still found through the second.
        if (GameObject* found = Descend(c, parts, from + 1, activeOnly)) return found;
    }
    return nullptr;
}

GameObject* FindInTree(GameObject* go, const std::vector<std::string_view>& parts) {
    // An inactive object has no active descendants, so its whole subtree can be skipped.
    if (!go->alive() || !go->activeInHierarchy()) return nullptr;
    // The path may begin at any depth, so every object reached is tried as its first segment
    // before its children are. parts must not be empty.
    if (go->name == parts[0])
        if (GameObject* found = Descend(go, parts, 1, true)) return found;
    for (GameObject* c : go->children())
        if (GameObject* found = FindInTree(c, parts)) return found;
    return nullptr;
}

}  // namespace

namespace CoreDetail {
// A reference to the live list, not a copy. Templates sit in a separate list, which keeps them out
// of the FindObjectOfType searches that walk this one.
const std::vector<GameObject*>& SceneRoots() { return World::Get().roots; }
// The component must be attached, as its owner is read unchecked. The typed Instantiate uses the
// result to pick the component at the same position in the copy, and treats -1 as not found.
int ComponentIndex(const Component* c) {
    const auto& list = c->gameObject()->components();
    auto it = std::find(list.begin(), list.end(), c);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace CoreDetail

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// Used for copies, whose ids are handed out before the objects exist.
GameObject::GameObject(std::string n, ReservedId id) : Object(id), name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& w = World::Get();
    auto* go = new GameObject(std::move(name));
    go->serial_ = w.nextSerial++;
    // A destroyed parent counts as none, so the new object becomes a root.
    if (parent && !parent->alive()) parent = nullptr;
    // The parent's flag wins over a template build in progress, so one tree never mixes template
    // and scene objects.
    go->template_ = parent ? parent->template_ : w.buildingTemplate > 0;
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(go);
        parent->TouchStructure();
    } else {
        (go->template_ ? w.templateRoots : w.roots).push_back(go);
    }
    // A new object has its own active flag set, so only the template flag and the parent decide.
    go->activeInHierarchy_ = !go->template_ && (!parent || parent->activeInHierarchy_);
    if (w.deferring) w.deferred.push_back(go);
    return go;
}

void GameObject::AttachComponent(Component* c, Component::Cloner cloner) {
    c->gameObject_ = this;
    c->cloner_ = cloner;
    components_.push_back(c);
    TouchStructure();
    // A component added to a destroyed object is linked but dead from the start: its id is unbound
    // and it never wakes.
    if (destroyed_) {
        c->destroyed_ = true;
        ObjectTable::Unbind(c->objectId());
        return;
    }
    World& w = World::Get();
    // Waking happens inside AddComponent, before the caller gets the pointer back. On an inactive
    // or deferred object it is left for later.
    if (activeInHierarchy_ && !w.Deferred(this)) w.WakeComponent(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    TouchStructure();
    // A destroyed object still records the flag, but no component callbacks may follow from it.
    if (destroyed_) return;
    World::Get().ApplyHierarchyChange(this);
}

GameObject* GameObject::root() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return const_cast<GameObject*>(r);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int GameObject::GetSiblingIndex() const {
    // The same choice of list as in Create, so roots have a sibling order too.
    const auto& list = parent_ ? parent_->children_ : (template_ ? World::Get().templateRoots : World::Get().roots);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (template_ ? World::Get().templateRoots : World::Get().roots);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the range fits the shortened list. Of three siblings two
    // remain, and index 5 becomes 2, which is the last place; negative values become the first.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    TouchStructure();
}

void GameObject::TouchStructure() {
    // One stamp for the whole path, so a cache that saw any change below its root notices it.
    static std::uint64_t counter = 0;
    // Counting starts at 1, so a stamp differs from the 0 of an object never touched.
    const std::uint64_t stamp = ++counter;
    for (GameObject* o = this; o; o = o->parent_) o->structureStamp_ = stamp;
}

// An object counts as a child of itself. SetParent relies on this to refuse the object as its own
// parent as well as any of its descendants.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // Starts at segment 0 below this object, so its own name is not part of the path. A leading
    // slash has no effect here.
    return Descend(const_cast<GameObject*>(this), parts, 0, false);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (destroyed_ || newParent == parent_) return;
    if (newParent && (!newParent->alive() || newParent->IsChildOf(this))) {
        Log::Warning("SetParent refused for '" + name + "': the new parent is gone or inside the object");
        return;
    }
    if (newParent && newParent->template_ != template_) {
        Log::Warning("SetParent refused for '" + name + "': templates and scene objects do not mix");
        return;
    }
    World& w = World::Get();
    // World values depend on the parent, so they are read before the link to the old one is cut.
    Vec3 worldPos = transform_.position();
    Vec3 worldEuler = transform_.eulerAngles();
    Vec3 worldScale = transform_.lossyScale();

    w.DetachFromParent(this);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // The mark only counts on a root, and isKept asks the root, so it is dropped when the
        // object moves under another.
        kept_ = false;
    } else {
        (template_ ? w.templateRoots : w.roots).push_back(this);
    }
    if (worldPositionStays) {
        // Runs after parent_ is set, so the world values are converted against the new parent.
        transform_.SetPosition(worldPos);
        transform_.SetEulerAngles(worldEuler);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        // World scale 6 under a parent of scale 2 gives local scale 3. Under a parent of scale 0
        // no local value could restore it, so the 6 is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    TouchStructure();
    // Comes last because components may be enabled or disabled here, and they should see the final
    // links and placement.
    w.ApplyHierarchyChange(this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (GameObject* r : World::Get().roots) {
        // "/Canvas/Panel" needs a root named Canvas, while "Canvas/Panel" also matches a Canvas
        // deeper in a tree. Roots are tried in list order and the first match wins.
        if (anchored) {
            if (r->alive() && r->activeInHierarchy() && r->name == parts[0])
                if (GameObject* found = Descend(r, parts, 1, true)) return found;
        } else if (GameObject* found = FindInTree(r, parts)) {
            return found;
        }
    }
    return nullptr;
}

// ---- instantiate, destroy ----------------------------------------------------------------

namespace {

// Children already destroyed are not copied: they are gone for everyone but the engine.
void CollectTree(const GameObject* go, std::vector<const GameObject*>& objects) {
    // The object goes in before its children. Copy depends on this order: index 0 is the original,
    // and a parent's copy exists before its children need it.
    objects.push_back(go);
    for (const GameObject* c : go->children())
        if (c->alive()) CollectTree(c, objects);
}

}  // namespace

// Copies a tree in passes: collect the sources, reserve ids, build the copies, place the root, set
// the active state, then wake. Waking waits until the tree is complete, so a callback never meets
// a half-built copy.
struct CloneBuilder {
    static GameObject* Copy(const GameObject* original, GameObject* parent, bool worldPositionStays, bool atPlacement,
                            Vec3 position, Vec3 euler) {
        World& w = World::Get();
        if (!original || !original->alive()) {
            Log::Warning("Instantiate called with nothing to copy");
            return nullptr;
        }
        if (parent && !parent->alive()) parent = nullptr;

        std::vector<const GameObject*> sources;
        CollectTree(original, sources);

        // Reserve every id first so handles between members of the tree can be remapped.
        ObjectTable::CloneMap map;
        std::vector<ObjectId> objectIds;
        for (const GameObject* s : sources) {
            ObjectId id = ObjectTable::Reserve();
            objectIds.push_back(id);
            map.pairs.push_back({s->objectId(), id});
            // The same conditions as in the copying loop below, so only components that get a copy
            // have an entry in the map.
            for (const Component* c : s->components_)
                if (!c->destroyed_ && c->cloner_) map.pairs.push_back({c->objectId(), ObjectTable::Reserve()});
        }
        std::sort(map.pairs.begin(), map.pairs.end(),
                  [](const auto& a, const auto& b) { return a.first.index < b.first.index; });

        bool asTemplate = parent ? parent->template_ : w.buildingTemplate > 0;
        std::vector<GameObject*> copies;
        copies.reserve(sources.size());
        // The outer map is put back afterwards, so a copy started while another is being built
        // does not disturb it.
        const ObjectTable::CloneMap* previous = ObjectTable::activeCloneMap;
        ObjectTable::activeCloneMap = &map;
        for (size_t i = 0; i < sources.size(); ++i) {
            const GameObject* s = sources[i];
            auto* go = new GameObject(s->name, GameObject::ReservedId{objectIds[i]});
            go->serial_ = w.nextSerial++;
            go->tag = s->tag;
            go->layer = s->layer;
            go->activeSelf_ = s->activeSelf_;
            go->template_ = asTemplate;
            go->transform_.localPosition = s->transform_.localPosition;
            go->transform_.localEulerAngles = s->transform_.localEulerAngles;
            go->transform_.localScale = s->transform_.localScale;
            if (i > 0) {
                // Parents come before children in the collected order.
                auto pit = std::find(sources.begin(), sources.end(), s->parent_);
                // sources and copies run in parallel, so the parent's position in one is its
                // copy's position in the other.
                GameObject* p = copies[pit - sources.begin()];
                go->parent_ = p;
                p->children_.push_back(go);
            }
            for (const Component* c : s->components_) {
                if (c->destroyed_) continue;
                if (!c->cloner_) {
                    Log::Warning("A component of '" + s->name + "' can not be copied and is left out");
                    continue;
                }
                // Must run while activeCloneMap is set, since handles inside the component are
                // remapped during its copy construction.
                Component* copy = c->cloner_(*c);
                copy->gameObject_ = go;
                copy->cloner_ = c->cloner_;
                go->components_.push_back(copy);
            }
            copies.push_back(go);
        }
        ObjectTable::activeCloneMap = previous;

        GameObject* root = copies.front();
        root->name += "(Clone)";
        Vec3 worldPos = original->transform_.position();
        Vec3 worldEuler = original->transform_.eulerAngles();
        if (parent) {
            root->parent_ = parent;
            parent->children_.push_back(root);
            parent->TouchStructure();
            // An explicit placement wins over worldPositionStays. With neither, the copied local
            // values now apply relative to the new parent.
            if (atPlacement) {
                root->transform_.SetPosition(position);
                root->transform_.SetEulerAngles(euler);
            } else if (worldPositionStays) {
                root->transform_.SetPosition(worldPos);
                root->transform_.SetEulerAngles(worldEuler);
            }
        } else {
            (asTemplate ? w.templateRoots : w.roots).push_back(root);
            // A root's local placement is its world placement. The scale stays the original's
            // local one.
            root->transform_.localPosition = atPlacement ? position : worldPos;
            root->transform_.localEulerAngles = atPlacement ? euler : worldEuler;
        }
        for (GameObject* go : copies) {
            // Parents come first in copies, so the parent's state is already final when a child
            // reads it.
            go->activeInHierarchy_ = !go->template_ && go->activeSelf_ && (!go->parent_ || go->parent_->activeInHierarchy_);
            if (w.deferring) w.deferred.push_back(go);
        }
        if (!asTemplate && !w.deferring) {
            // Waking runs component code that may destroy the new tree. The handle then reads as
            // empty and the loop stops.
            Ref<GameObject> keep(root);
            for (GameObject* go : copies) {
                if (!keep) break;
                // Checked again for each object, as an earlier wake may have destroyed or
                // deactivated it.
                if (go->alive() && go->activeInHierarchy_) w.WakeObject(go);
            }
        }
        return root;
    }
};

namespace {
GameObject* Copied(GameObject* copy, const GameObject* original) {
    // Raised after any waking done in Copy. A copy destroyed by its own components is not
    // announced, though its pointer is still returned.
    if (copy && copy->alive()) EngineEvents::instantiated.Raise(copy, original);
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    return Copied(CloneBuilder::Copy(original, parent, worldPositionStays, false, {}, {}), original);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Vec3 eulerAngles, GameObject* parent) {
    return Copied(CloneBuilder::Copy(original, parent, false, true, position, eulerAngles), original);
}

void Destroy(Object* target, float delay) {
    if (!target || !target->alive()) return;
    World& w = World::Get();
    if (delay > 0) {
        // Stores the id rather than the pointer, since the target may be gone before its time
        // comes. Zero and negative delays skip this branch.
        w.delayedDestroys.push_back({target->objectId(), Time::timeTicks() + Time::ToTicks(delay)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // Observers run while the object is still alive, so they can read it.
        EngineEvents::destroying.Raise(go);
        if (!go->alive()) return;  // an observer destroyed it already
        go->TouchStructure();
        w.MarkDestroyed(go);
        w.pendingDestroy.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->gameObject()) c->gameObject()->TouchStructure();
        w.MarkComponentDestroyed(c);
        w.pendingDestroy.push_back(c);
    }
}

void DontDestroyOnLoad(GameObject* target) {
    if (!target || !target->alive() || target->isTemplate()) return;
    // Applies to the root, so marking one child keeps its entire tree.
    World::Get().Keep(target->root());
}
