// The base of badge components: a subclass names its badge types and shows or hides its
// badge; the base registers with the red-dot module at creation, asks at start and leaves at
// destruction.
//
//   class LevelButtonDot : public gf::RedDotItemBase {
//       ENG_COMPONENT(LevelButtonDot)
//   protected:
//       void SaveRedDotTyoes() override { redDotTypes = {3}; }
//       void RefreshRedDot(bool show) override { dot_->setActive(show); }
//   };
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace gf {

class RedDotModule;

class RedDotItemBase : public eng::Component {
public:
    // Unless forced, nothing when the state does not change.
    void Refresh(bool show, bool force);
    const std::vector<int>& RedDotTypes() const { return redDotTypes; }
    bool LastShown() const { return lastShown_; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void CheckRedDot();
    virtual void SaveRedDotTyoes() = 0;
    virtual void RefreshRedDot(bool show) = 0;

    std::vector<int> redDotTypes;

private:
    friend class RedDotModule;
    void Apply(bool show) {
        RefreshRedDot(show);
        lastShown_ = show;
    }
    bool lastShown_ = false;
};

}  // namespace gf
