// AudioControl: sounds by id and the phone's vibration for game play and the game windows.
#pragma once

#include <vector>

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class AudioControl : public gf::ControlBase<AudioControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    // The play id of the sound, remembered for StopAudio.
    int PlayAudio(int audioId);
    void StopAudio(int playId);
    void PlayVibrative();

    std::vector<int> playAudioID;
};

}  // namespace game
