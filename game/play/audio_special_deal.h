// AudioSpecialDeal: every 0.3 s of scaled game time, destroys the sound objects under
// "AudioRoot" ("loop_<id>", "once_<id>") whose play id AudioControl no longer lists. The first
// tick after it is enabled only finds "AudioRoot". Lives on "Board/AudioPruner" of the level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class AudioSpecialDeal : public eng::Component {
    ENG_COMPONENT(AudioSpecialDeal)
public:
    static constexpr float kPruneSeconds = 0.3f;

    void OnPruneTick();
    void FindOrPrune();
    void PruneAudioObjects();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void StartTimer();
    void RemoveTimer();

    eng::Ref<eng::Object> audioRoot;
    int pruneTimer = 0;  // the running frame timer of scaled time; 0: none
    bool hasTimer = false;
};

}  // namespace game
