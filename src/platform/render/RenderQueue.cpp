/*
 * Collects draw commands and masks for a frame, orders the commands by key and plays them into a
 * Rasterizer, masks first. Commands gather through Add and AddMask; Prepare then assigns mask bits
 * and builds the sorted copy, which Execute draws. Pictures whose texture is all white are turned
 * into solid fills on the way. Separately, a process-wide registry tracks the live Renderable
 * objects and numbers them in order of construction.
 */
#include "platform/render/RenderQueue.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

// Swaps an all-white, unsliced, unrotated picture for a solid fill, which needs no texture
// sampling; whatever fails a test goes to Draw unchanged.
void DrawCommandInto(Rasterizer& r, const DrawCommand& cmd) {
    const Texture* t = cmd.texture;
    const Affine2D& m = cmd.transform;
    if (cmd.kind != DrawCommand::Kind::Picture || !t || !t->allWhite() || cmd.sliced ||
        cmd.fillMethod != FillMethod::None || !IsAxisAligned(m) ||
        (!cmd.source.Empty() && RectInt::Intersect(cmd.source, RectInt(0, 0, t->width(), t->height())).Empty())) {
        r.Draw(cmd);
        return;
    }
    // Must run before the rounding below: lround has no usable result for NaN, infinity or values
    // beyond long.
    for (float f : {m.a, m.d, m.tx, m.ty})
        if (!std::isfinite(f) || std::fabs(f) > 1e7f) return r.Draw(cmd);
    // The rectangle as the rasteriser places an unrotated picture: corner and size rounded apart.
    const float x0 = std::min(m.tx, m.tx + m.a), y0 = std::min(m.ty, m.ty + m.d);
    // With tx 10.4 and a 20.3 the fill starts at 10 and is 20 wide, ending at 30; rounding the
    // right edge, 30.7, would give 31.
    const long long w = std::lround(std::fabs(m.a)), h = std::lround(std::fabs(m.d));
    // Huge upscales are sampled per pixel there, not resampled: those keep the picture path.
    if (w > 4096 || h > 4096 || w * h > 4LL * r.width() * r.height()) return r.Draw(cmd);
    DrawCommand fill = cmd;
    fill.kind = DrawCommand::Kind::Solid;
    fill.transform = QuadToRect(Rect(static_cast<float>(std::lround(x0)), static_cast<float>(std::lround(y0)),
                                     static_cast<float>(w), static_cast<float>(h)));
    r.Draw(fill);
}

void RenderQueue::Add(const SortKey& key, const DrawCommand& cmd) {
    items_.push_back(Item{key, static_cast<std::uint32_t>(items_.size()), cmd});
}

void RenderQueue::AddMask(const DrawCommand& cmd) {
    DrawCommand m = cmd;
    m.kind = DrawCommand::Kind::MaskWrite;
    masks_.push_back(m);
}

void RenderQueue::AddMask(const DrawCommand& cmd, const MaskRange& range) {
    AddMask(cmd);
    // Stores an index, not a pointer, because masks_ may reallocate as it grows.
    rangedMasks_.emplace_back(masks_.size() - 1, range);
}

// The back end is excluded and the front end included: from (0, 5) to (0, 10), order 5 is outside
// while 6 and 10 are inside.
bool MaskRange::Contains(int layer, int order) const {
    auto above = [](int l, int o, int bl, int bo) { return l != bl ? l > bl : o > bo; };
    return above(layer, order, backLayer, backOrder) && !above(layer, order, frontLayer, frontOrder);
}

void RenderQueue::Clear() {
    items_.clear();
    masks_.clear();
    rangedMasks_.clear();
    sorted_.clear();
}

// Each distinct range gets a bit of its own (bit 1 is the unranged masks'); past seven ranges
// the last bit is shared, which can only widen what those masks let through.
void RenderQueue::AssignMaskBits() {
    if (rangedMasks_.empty()) return;
    std::vector<MaskRange> ranges;
    for (auto& [index, range] : rangedMasks_) {
        auto it = std::find(ranges.begin(), ranges.end(), range);
        std::size_t slot = it == ranges.end() ? ranges.size() : static_cast<std::size_t>(it - ranges.begin());
        if (it == ranges.end()) ranges.push_back(range);
        // Slot 0 gives 2 and slot 6 gives 128, the highest bit a byte holds, hence the cap.
        masks_[index].maskBits = static_cast<std::uint8_t>(2u << std::min<std::size_t>(slot, 6));
    }
    for (auto& item : items_) {
        if (item.cmd.mask == MaskInteraction::None) continue;
        std::uint8_t bits = 1;
        for (std::size_t i = 0; i < ranges.size(); ++i)
            if (ranges[i].Contains(item.key.layer, item.key.order)) bits |= static_cast<std::uint8_t>(2u << std::min<std::size_t>(i, 6));
        item.cmd.maskBits = bits;
    }
}

const std::vector<DrawCommand>& RenderQueue::Sorted() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        // Larger depth sorts first, so it is drawn earlier and ends up underneath.
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
        if (a.key.sequence != b.key.sequence) return a.key.sequence < b.key.sequence;
        // std::sort is not stable, so insertion order has to settle full ties.
        return a.index < b.index;
    });
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (auto& it : items_) sorted_.push_back(it.cmd);
    return sorted_;
}

void RenderQueue::Prepare() {
    // Bits go in first because Sorted copies the commands; later changes to items_ would not reach
    // sorted_.
    AssignMaskBits();
    Sorted();
}

void RenderQueue::Execute(Rasterizer& r) {
    Prepare();
    for (auto& m : masks_) r.Draw(m);
    for (auto& c : sorted_) DrawCommandInto(r, c);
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

// A copy registers itself and takes a fresh sequence number, so no two objects share one.
Renderable::Renderable(const Renderable&) : sequence_(nextSequence++) { registry().push_back(this); }

Renderable::~Renderable() {
    auto& r = registry();
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) r.erase(it);
}

// This is the live list: creating or destroying a Renderable while iterating over it can
// invalidate the iterators.
const std::vector<Renderable*>& Renderable::All() { return registry(); }
