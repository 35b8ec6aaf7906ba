// Masks: children of a mask or a rectangular clip draw only inside its rectangle (nested ones
// intersect); a graphic whose maskComparison() is NotEqual draws only outside the masks (the
// reverse mask), still inside the rectangular clips. Neither reaches through a nested canvas
// that overrides sorting. Hits are clipped the same way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

// Clips by its rect; its own graphic draws when showMaskGraphic is set.
class Mask : public Component {
    ENG_COMPONENT(Mask)
public:
    static constexpr std::uint32_t kKind = kKindMask;
    using KindType = Mask;
    Mask() { addKind(kKind); }
    bool showMaskGraphic = true;
    void fields(Fields& f) override { f.field("showMaskGraphic", showMaskGraphic); }
    bool maskEnabled() const { return isActiveAndEnabled(); }

protected:
    void enableChanged(bool on) override;
};

// A rectangular clip with no graphic of its own (scroll viewports).
class RectClip : public Component {
    ENG_COMPONENT(RectClip)
public:
    static constexpr std::uint32_t kKind = kKindRectClip;
    using KindType = RectClip;
    RectClip() { addKind(kKind); }
};

}  // namespace eng
