// One batch drawn on a software renderer with every quad filled as triangles ([0]) and with
// the quads that can be copied copied ([1]), over the same clear colour: what each way shows and
// how it drew it, for the tests that want the two pictures equal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render.h"

namespace eng::test {

struct BothWays {
    std::vector<std::uint8_t> pictures[2];
    std::int64_t copied[2] = {};
    std::int64_t drawn[2] = {};  // triangles handed to the filler
};

inline BothWays drawBothWays(Renderer& r, const DrawBatch& batch, Color clear) {
    BothWays out;
    for (int copies = 0; copies < 2; ++copies) {
        r.setQuadCopies(copies == 1);
        r.clear(clear);
        const auto copied = r.copiedQuads(), drawn = r.drawnTriangles();
        r.drawBatch(batch);
        out.copied[copies] = r.copiedQuads() - copied;
        out.drawn[copies] = r.drawnTriangles() - drawn;
        out.pictures[copies] = r.readPixels();
    }
    r.setQuadCopies(true);
    return out;
}

}  // namespace eng::test
