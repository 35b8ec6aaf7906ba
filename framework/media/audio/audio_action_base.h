// One playing sound: a row of "AudioConfig" played once on its own object with its own source.
// The four kinds (audio_actions.h) decide how it starts, ends and stops; nodes call Play,
// Pause and Stop. An action keeps itself alive while it is registered for per-frame calls:
// from construction until Dispose.
//
//   auto a = gf::AudioActionBase::Make<gf::AudioOnceAction>(node, 1009, onStart, onEnd);
//   a->Play();            // loads the clip; onStart(guid) once the sound has started
//   a->Stop();            // onEnd(guid), then disposed
//
// GUIDs come from one counter: live actions never share one. Sound objects are held by weak
// handles, so an object destroyed behind the action's back reads as gone. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/audio/audio_data.h"

namespace gf {

class AudioActionBase : public std::enable_shared_from_this<AudioActionBase> {
public:
    using Callback = std::function<void(int guid)>;

    template <class T>
    static std::shared_ptr<T> Make(eng::Object* root, int audioId, Callback start, Callback end) {
        auto action = std::shared_ptr<T>(new T());
        action->Construct(root, audioId, std::move(start), std::move(end));
        return action;
    }
    virtual ~AudioActionBase() = default;
    AudioActionBase(const AudioActionBase&) = delete;
    AudioActionBase& operator=(const AudioActionBase&) = delete;

    virtual void RefreshAudioVolume(gf::VoiceType type, float volume);

    float GetSettingVolume() const;
    // Starts the asynchronous play and returns at once. Without a row (or a root) nothing
    // plays, neither callback runs and the action is disposed.
    void Play();
    void Pause(bool pause);
    bool IsPlaying() const;
    void Mute(bool mute);
    void Stop();
    void Dispose();

    int GetAudioGuid() const { return s_AudioGuid; }
    int GetAudioId() const { return s_AudioId; }
    eng::AudioSource* GetAudioSource() const { return s_audioSource.get(); }
    gf::VoiceType S_VoiceType() const { return s_VoiceType; }
    bool IsDisposed() const { return disposed_; }

    // Actions alive now (constructed and not yet disposed), for tests and the bench.
    static int LiveCount() { return liveCount_; }

protected:
    AudioActionBase() = default;

    virtual void OnAwake() {}
    // Loads the clip and makes the source; null when nothing could be made.
    virtual eng::Task<eng::Ref<eng::AudioSource>> OnPlay(AudioData row) = 0;
    virtual void OnPause(bool pause) = 0;
    virtual void OnStop() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnDispose() = 0;

    void OnStartCall();
    void OnEndCall();
    static std::optional<AudioData> GetConfig(int id);

    // Algorithm 1 of the kinds, in two halves: the clip (null when it did not load, or when
    // the action was disposed meanwhile), then the source made and set from it.
    eng::Task<std::shared_ptr<eng::AudioClip>> LoadClip(AudioData row);
    eng::Ref<eng::AudioSource> CreateSource(const AudioData& row,
                                            std::shared_ptr<eng::AudioClip> clip,
                                            const std::string& prefix, bool loop, float volume);
    // The row's volume (0 or less: 1) times the setting.
    float RowVolume(const AudioData& row) const;
    void DestroySource();

    int s_UpdateId = 0;
    int s_AudioId = 0;
    int s_AudioGuid = 0;
    float s_Vol = 1;
    gf::VoiceType s_VoiceType = gf::VoiceType::Sound;
    eng::Ref<eng::Object> s_AudioRoot;
    std::optional<AudioData> s_AudioData;
    eng::Ref<eng::AudioSource> s_audioSource;
    Callback s_StartCall, s_EndCall;

private:
    void Construct(eng::Object* root, int audioId, Callback start, Callback end);
    void OnVolumeEvent(const Args& args);
    static eng::Routine PlayRoutine(std::shared_ptr<AudioActionBase> self, AudioData row);

    MsgDispatcher::EventHandler volumeHandler_;
    bool disposed_ = false;
    bool sourceMade_ = false;
    bool clipLoading_ = false;  // a load is under way; its reference is released on arrival
    bool clipHeld_ = false;     // a loaded clip's reference is held
    std::string clipPath_;
    static inline int guidSeed_ = 0;
    static inline int liveCount_ = 0;
};

}  // namespace gf
