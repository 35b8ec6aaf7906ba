#include "game/play/audio_control.h"

#include <algorithm>

#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game {

// The sound playback itself belongs to the audio layer; until it is there a play id is the
// sound id, so stopping by the returned id stays well defined.
int AudioControl::PlayAudio(int audioId) {
    if (std::find(playAudioID.begin(), playAudioID.end(), audioId) == playAudioID.end())
        playAudioID.push_back(audioId);
    return audioId;
}

void AudioControl::StopAudio(int playId) {
    playAudioID.erase(std::remove(playAudioID.begin(), playAudioID.end(), playId),
                      playAudioID.end());
}

void AudioControl::PlayVibrative() {
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    if (!settings) return;
    if (gf::GlobalData::Vibration() == 0) return;
    if (auto* tools = sdk::SDKToolManager::Instance())
        tools->VibrateStatic(settings->vibrativeTime, settings->vibrativeType);
}

}  // namespace game
