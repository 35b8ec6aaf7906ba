// What the render target shows: the draw list last drawn, with the state its textures and
// materials had then, so a frame that would draw the same pixels can be left undrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/pixel_box.h"
#include "engine/render/renderer.h"

namespace eng {

// The pixels a batch can touch on a target of that height: its vertices' extent, widened by
// reach (what its effect draws around them, effectReach()) and by a pixel for filtering.
PixelBox batchBounds(const DrawBatch& batch, float targetHeight, float reach);
// How far past its vertices a batch's effect draws now, in target pixels.
float effectReach(const DrawBatch& batch);

class ShownFrame {
public:
    // Whether drawing this list (its overlays digested as given) would give the picture shown.
    bool matches(const RenderQueue& list, float time,
                 const std::vector<std::uint64_t>& overlays) const;
    // Whether the list shown, drawn again now, would give the picture shown: its textures,
    // materials and glows as they were, the overlays digested as given.
    bool statesMatch(float time, const std::vector<std::uint64_t>& overlays) const;
    // The same without the overlays.
    bool batchesMatch(float time) const;
    bool overlaysMatch(const std::vector<std::uint64_t>& overlays) const {
        return valid_ && overlays == overlays_;
    }
    // Where drawing this list instead of the one shown changes the picture: the bounds, old
    // and new, of every batch that differs (clamped to the target; empty: nothing shows a
    // change). False when no such rectangle tells it: nothing shown, or items or batches added,
    // removed or re-keyed.
    bool damage(const RenderQueue& list, float time, int width, int height, PixelBox& out) const;
    // The list was drawn: it becomes what is shown (its storage swaps with the old list's).
    void take(RenderQueue& list, float time, const std::vector<std::uint64_t>& overlays);
    // The same list was drawn again: its states and the overlays become the ones shown.
    void retake(float time, const std::vector<std::uint64_t>& overlays);
    // The target no longer shows it (drawn over, resized, exposed): the next list draws.
    void forget() { valid_ = false; }
    bool valid() const { return valid_; }
    const RenderQueue& list() const { return list_; }

private:
    // Per batch, in list order: what its pixels depend on besides the vertices.
    struct BatchState {
        std::uint64_t textureVersion = 0;
        std::uint64_t material = 0;
        float glow = 0;
        float reach = 0;  // effectReach() when drawn (set by take and retake)
    };
    static BatchState stateOf(const DrawBatch& batch, float time);
    // Batch by batch, the list against the one shown: false when their items differ in number,
    // key or batch count; else each(now, shown, index of shown) for every pair, in order, until
    // it returns false.
    template <class Each>
    bool eachBatchPair(const RenderQueue& list, Each each) const;
    // Whether a batch draws what the shown one drew, its vertices aside (their count included).
    bool sameBatchState(const DrawBatch& now, const DrawBatch& shown, std::size_t index,
                        float time) const;
    RenderQueue list_;
    std::vector<BatchState> states_;
    std::vector<std::uint64_t> overlays_;
    bool valid_ = false;
};

// A digest of everything a material's effect reads (effect, keywords, properties, textures).
std::uint64_t materialDigest(const Material* material);

}  // namespace eng
