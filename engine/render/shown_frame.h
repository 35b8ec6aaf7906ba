// What the render target shows: the draw list last drawn, with the state its textures and
// materials had then, so a frame that would draw the same pixels can be left undrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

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
    };
    static BatchState stateOf(const DrawBatch& batch, float time);
    RenderQueue list_;
    std::vector<BatchState> states_;
    std::vector<std::uint64_t> overlays_;
    bool valid_ = false;
};

// A digest of everything a material's effect reads (effect, keywords, properties, textures).
std::uint64_t materialDigest(const Material* material);

}  // namespace eng
