// The red-dot module: per badge type, a trigger says whether badges show, and every badge
// component of that type on screen is kept up to date. Made only when some code asks for it
// (a badge component does, at its creation).
//
//   auto& dots = gf::GameFrameEntry::GetModule<gf::RedDotModule>();
//   dots.NotifyAll(3, nullptr);          // badges of type 3 ask their triggers again
//
// Badges are held by weak handles: a destroyed one is skipped. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/reddot/red_dot_trigger.h"

namespace gf {

class RedDotItemBase;

class RedDotModule : public GameFrameModule {
public:
    int Priority() const override { return ModulePriority::RedDotModule; }
    void Init(const Args& args) override;
    // Makes the running game's triggers.
    void OnStart() override;
    void OnUpdate(float, float) override {}
    void Shutdown() override {}

    void Register(int redDotType, RedDotItemBase* item);
    void Register(const std::vector<int>* redDotTypes, RedDotItemBase* item);
    // Removes the badge from every list that holds it.
    void Unregister(RedDotItemBase* item);
    bool IsShow(int redDotType, const RedDotArgsBase* args) const;
    bool IsShow(const std::vector<int>* redDotTypes, const RedDotArgsBase* args) const;
    void NotifyAll(int redDotType, const RedDotArgsBase* args);

    // For inspection and tests.
    std::size_t ItemCount(int redDotType) const;
    const RedDotTriggerBase* Trigger(int redDotType) const;

private:
    std::map<int, std::unique_ptr<RedDotTriggerBase>> triggers_;
    std::map<int, std::vector<eng::Ref<RedDotItemBase>>> items_;
};

}  // namespace gf
