#include "platform/render/RenderQueue.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>

void RenderQueue::Add(const SortKey& key, const DrawCommand& cmd) {
    items_.push_back(Item{key, static_cast<std::uint32_t>(items_.size()), cmd});
}

void RenderQueue::AddMask(const DrawCommand& cmd) {
    DrawCommand m = cmd;
    m.kind = DrawCommand::Kind::MaskWrite;
    masks_.push_back(m);
}

void RenderQueue::Clear() {
    items_.clear();
    masks_.clear();
    sorted_.clear();
}

const std::vector<DrawCommand>& RenderQueue::Sorted() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
        if (a.key.sequence != b.key.sequence) return a.key.sequence < b.key.sequence;
        return a.index < b.index;
    });
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (auto& it : items_) sorted_.push_back(it.cmd);
    return sorted_;
}

void RenderQueue::Execute(Rasterizer& r) {
    for (auto& m : masks_) r.Draw(m);
    for (auto& c : Sorted()) r.Draw(c);
}

namespace {

// Never destroyed: renderables that outlive static destruction at exit still unregister safely.
std::vector<Renderable*>& registry() {
    static auto* all = new std::vector<Renderable*>();
    return *all;
}
std::uint64_t nextSequence = 1;

}  // namespace

Renderable::Renderable() : sequence_(nextSequence++) { registry().push_back(this); }

Renderable::Renderable(const Renderable&) : sequence_(nextSequence++) { registry().push_back(this); }

Renderable::~Renderable() {
    auto& r = registry();
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) r.erase(it);
}

const std::vector<Renderable*>& Renderable::All() { return registry(); }
