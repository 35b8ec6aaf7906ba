#include "game/play/sound/audio_control.h"

#include <algorithm>

#include "framework/kernel/config/config_mgr.h"
#include "framework/media/audio/audio_facades.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game {

void AudioControl::OnInit() {
    if (const auto& setting = gf::ConfigMgr::Instance().settingConfig) {
        vibrativeType = setting->vibrativeType;
        vibrativeTime = setting->vibrativeTime;
    }
    playAudioID.clear();
}

void AudioControl::OnDispose() {
    // The singleton lives on; it starts again empty.
    playAudioID.clear();
    vibrativeType = 0;
    vibrativeTime = 0;
}

int AudioControl::PlayAudio(int audioId) {
    auto& audio = gf::UIAudioManager::Instance();
    const int playId = audio.PlayParallel(audioId);
    // Sounds that ended on their own are no longer playing: without this the list would keep
    // every click of a long session and be searched on each sound.
    std::erase_if(playAudioID,
                  [&](int id) { return id != playId && !audio.IsParallelAudioLive(id); });
    if (std::find(playAudioID.begin(), playAudioID.end(), playId) == playAudioID.end())
        playAudioID.push_back(playId);
    return playId;
}

void AudioControl::StopAudio(int playId) {
    std::erase(playAudioID, playId);
    gf::UIAudioManager::Instance().StopParallelAudioByGUID(playId);
}

void AudioControl::PlayVibrative() {
    if (auto* tools = sdk::SDKToolManager::Instance())
        tools->VibrateStatic_Override(vibrativeTime, vibrativeType);
}

}  // namespace game
