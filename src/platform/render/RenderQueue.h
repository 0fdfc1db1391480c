// Draw commands of one pass (one camera, or the screen overlay), sorted before they execute.
// Order, back to front: sorting layer, order in layer, then distance from the camera (farther
// first), then the order in which the renderers were created. Masks of the pass are written
// before anything of the pass draws.
#pragma once

#include "platform/render/DrawCommand.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <vector>

class Camera;
class Rasterizer;

// Draws one command. A picture of an all-white texture drawn unrotated and whole (a dimming
// cover, a stretched blank) goes in as a fill of its tint over the same rounded rectangle: the
// same pixels, without a resampled copy of the picture (3.7 MB for a full-screen one).
void DrawCommandInto(Rasterizer& r, const DrawCommand& cmd);

struct SortKey {
    int layer = 0;              // SortingLayer::Index
    int order = 0;              // order in layer
    float depth = 0;            // distance from the camera along z
    std::uint64_t sequence = 0; // creation order of the renderer; ties keep submission order
};

// The sprites a ranged mask confines: sorting (layer, order) above `back` and up to `front`.
struct MaskRange {
    int backLayer = 0, backOrder = 0;
    int frontLayer = 0, frontOrder = 0;
    bool Contains(int layer, int order) const;
    bool operator==(const MaskRange&) const = default;
};

class RenderQueue {
public:
    void Add(const SortKey& key, const DrawCommand& cmd);
    // A mask for every masked sprite of the pass, or (with a range) for the sprites in the range.
    void AddMask(const DrawCommand& cmd);
    void AddMask(const DrawCommand& cmd, const MaskRange& range);
    void Clear();
    std::size_t size() const { return items_.size(); }
    std::size_t maskCount() const { return masks_.size(); }

    // The commands in draw order (sorts them).
    const std::vector<DrawCommand>& Sorted();
    // Gives the masks their bits and sorts; masks() then sorted() is what Execute draws.
    void Prepare();
    const std::vector<DrawCommand>& masks() const { return masks_; }
    const std::vector<DrawCommand>& sorted() const { return sorted_; }
    void Execute(Rasterizer& r);

private:
    struct Item {
        SortKey key;
        std::uint32_t index;
        DrawCommand cmd;
    };
    void AssignMaskBits();

    std::vector<Item> items_;
    std::vector<DrawCommand> masks_;
    std::vector<std::pair<std::size_t, MaskRange>> rangedMasks_;  // index into masks_
    std::vector<DrawCommand> sorted_;
};

// What a renderable sees while it submits: the camera of the pass (nullptr for the screen
// overlay pass that runs after every camera) and how world units map to screen pixels.
struct RenderPass {
    Camera* camera = nullptr;
    Affine2D worldToScreen;      // identity in the overlay pass
    float cameraZ = 0;
    RectInt viewport;            // screen pixels the pass may touch
    std::uint32_t cullingMask = ~0u;
    RenderQueue* queue = nullptr;

    bool Culls(int objectLayer) const {
        return objectLayer < 0 || objectLayer > 31 || (cullingMask & (1u << objectLayer)) == 0;
    }
    void Add(const SortKey& key, const DrawCommand& cmd) { queue->Add(key, cmd); }
    void AddMask(const DrawCommand& cmd) { queue->AddMask(cmd); }
    void AddMask(const DrawCommand& cmd, const MaskRange& range) { queue->AddMask(cmd, range); }
};

// Anything that draws: sprite renderers, masks, canvases. Registered for its whole life (the
// renderer asks each one every pass; inactive ones simply submit nothing).
class Renderable {
public:
    Renderable();
    Renderable(const Renderable&);
    Renderable& operator=(const Renderable&) { return *this; }
    virtual ~Renderable();

    virtual void CollectDraws(RenderPass& pass) = 0;
    std::uint64_t renderSequence() const { return sequence_; }

    // Every live renderable, oldest first.
    static const std::vector<Renderable*>& All();

private:
    std::uint64_t sequence_;
};
