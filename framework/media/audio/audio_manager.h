// AudioManager: the audio hub. Owns the sound table "AudioConfig", hands the native effect
// player the one-shot sounds to preload, keeps the playback nodes under random ids, owns the
// objects "AudioRoot" (kept across scene loads) and "AudioListener", and stores the music and
// sound volumes, announcing each change with "GlobalVolumeChange" {VoiceType, float}.
//
//   gf::AudioManager::Instance().InitAudioManager();           // reads the table once
//   gf::AudioManager::Instance().SetMusicGameVolume(gf::VoiceType::Music, 0);
//   gf::AudioManager::Instance().Destroy();                    // at exit
//
// Game code plays through the facades (audio_facades.h). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "framework/media/audio/audio_data.h"

namespace gf {

class AudioCompositeBase;

// The native effect player of the SDK layer; the SDK fills it in, unset members do nothing
// (and PlayEffect then counts as answering 0).
struct NativeEffectPlayer {
    std::function<void(const std::string& paths)> PreloadEffect;
    std::function<int(const std::string& path, bool isLoop, float pitch, float pan, float gain)>
        PlayEffect;
    std::function<void(int soundId)> StopEffect;
    std::function<void(float volume)> SetEffectsVolume;
    std::function<void()> End;
};

class AudioManager {
public:
    static AudioManager& Instance();
    static void SetNative(NativeEffectPlayer native);
    static const NativeEffectPlayer& Native();

    void InitAudioManager();
    void InitAudioManager(const std::vector<AudioData>& rows);
    const AudioData* GetAudioData(int id) const;
    // The empty text when the sound has no native path.
    const std::string& GetAndroidAudioID(int id) const;

    std::shared_ptr<AudioCompositeBase> CreateNode(AudioCompositeType type,
                                                   eng::Object* parent = nullptr);
    void DestroyNode(int nodeId);
    void ClearNode();
    // Drops every node without stopping it: their scene is already gone (a new start in the
    // same process).
    void ForgetNodes();
    void MoveAudioListen(AudioMode mode);
    void SetMusicGameVolume(VoiceType type, float volume);
    void SetGameVolume(float volume);
    void Destroy();

    bool IsInitConfig() const { return isInitConfig; }
    const std::string& PreloadPaths() const { return preloadPaths; }
    eng::Object* AudioRoot() const { return audioRoot.get(); }
    eng::AudioListener* Listener() const { return audioListener.get(); }
    const std::map<int, std::shared_ptr<AudioCompositeBase>>& Nodes() const { return nodeDic; }

private:
    AudioManager() = default;
    void ReadConfig();
    void PreloadAudio();
    std::string NativePath(const AudioData& row) const;
    void EnsureRoot();

    eng::Ref<eng::Object> audioRoot;
    eng::Ref<eng::AudioListener> audioListener;
    std::map<int, std::shared_ptr<AudioCompositeBase>> nodeDic;
    std::optional<std::unordered_map<int, AudioData>> audioDataDic;
    std::map<int, std::string> androidAudioIdDic;
    bool isInitConfig = false;
    std::string preloadPaths;
};

}  // namespace gf
