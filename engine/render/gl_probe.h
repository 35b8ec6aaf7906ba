// Whether GL for a window on this X display would rasterise on a graphics device or on the CPU.
#pragma once

namespace eng {

enum class GlAcceleration { Accelerated, Unaccelerated, Unknown };

// The GL driver's own answer (its renderer query for the display's default screen), asked in a
// child copy of this process: loading the driver maps and touches tens of megabytes (its code
// and a compiler it never unloads), which the asking process would carry to its end. Unknown
// when there is no X display, no such query, or the child does not answer within seconds.
GlAcceleration askGlAcceleration();

}  // namespace eng
