// AudioControl: how game play and the game windows play sounds by id and make the phone
// vibrate. Each sound is a one-sound parallel node; the control lists the play ids it
// started, so long sounds (music, the cup's bubbling) can be stopped by the id PlayAudio gave.
//
//   int bgm = game::AudioControl::I().PlayAudio(game::AudioDefine::bgm_game);
//   game::AudioControl::I().StopAudio(bgm);
//   game::AudioControl::I().PlayVibrative();            // a refused move
#pragma once

#include <cstdint>
#include <vector>

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class AudioControl : public gf::ControlBase<AudioControl> {
public:
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    // The play id (0 when the sound could not be made).
    int PlayAudio(int audioId);
    // Forwarded whether or not this control started it.
    void StopAudio(int playId);
    void PlayVibrative();

    int vibrativeType = 0;
    std::int64_t vibrativeTime = 0;
    std::vector<int> playAudioID;
};

}  // namespace game
