// AudioSpecialDeal: every 0.3 s of scaled game time, destroys the sound objects under
// "AudioRoot" ("loop_<id>", "once_<id>") whose play id AudioControl no longer lists. The first
// tick after it is enabled only finds "AudioRoot". Lives on "Board/AudioPruner" of the level.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/media/time/normal_time_helper.h"

namespace game {

class AudioSpecialDeal : public eng::Component {
    ENG_COMPONENT(AudioSpecialDeal)
public:
    static constexpr float kPruneSeconds = 0.3f;

    void OnPruneTick();
    void FindOrPrune();
    void PruneAudioObjects();
    // The running timer's id, -1 when none (tests read it).
    int PruneTimerId() const { return pruneTimer ? pruneTimer->timeId() : -1; }
    bool HasAudioRoot() const { return static_cast<bool>(audioRoot); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void StartTimer();

    eng::Ref<eng::Object> audioRoot;
    // A one-shot timer of scaled game time, made when the component is.
    std::optional<gf::NormalTimeHelper> pruneTimer;
};

}  // namespace game
