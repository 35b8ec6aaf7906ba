// A rectangle with holes cut out of it, as rectangles on whole pixel rows and columns: every
// pixel whose centre lies outside the holes is covered exactly once, so no seam or overlap
// shows where pieces meet (long sliver triangles of a polygon cut leave hairlines on the
// software rasteriser, whose vertices snap to whole pixels one by one).
#pragma once

#include <vector>

#include "engine/render/geometry.h"

namespace eng {

// rect: one axis-aligned quad of one colour (two triangles, y-up target pixels); height: the
// target's. Appends the pieces (rows alike in a run merged into one band) and returns true;
// false, with nothing appended, when rect is not such a quad.
bool cutHolesInRows(const std::vector<Vertex>& rect, const std::vector<Convex>& holes, float height,
                    std::vector<Vertex>& out);

}  // namespace eng
