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
//
// A node may instead keep pooled actions (MakePooled): made once with their callbacks and
// registered for per-frame calls for good, each Begin starts one as a new sound with a new
// GUID, and the node relays the volume changes to them. A pooled action is reused only when it
// is disposed and nobody else holds it (Reusable).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
    // Idle (disposed) until Begin.
    template <class T>
    static std::shared_ptr<T> MakePooled(Callback start, Callback end) {
        auto action = std::shared_ptr<T>(new T());
        action->ConstructPooled(std::move(start), std::move(end));
        return action;
    }
    virtual ~AudioActionBase() = default;
    AudioActionBase(const AudioActionBase&) = delete;
    AudioActionBase& operator=(const AudioActionBase&) = delete;

    virtual void RefreshAudioVolume(gf::VoiceType type, float volume);
    // A "GlobalVolumeChange" message, as the action's own listener hears it.
    void OnVolumeEvent(const Args& args);

    // Pooled: a new sound of audioId under root, as a freshly made action would start.
    void Begin(eng::Object* root, int audioId);
    // Pooled, disposed, and held by no one but its pool and its per-frame registration.
    bool Reusable() const;
    // The pool is gone: once disposed, the action leaves the per-frame calls.
    void Orphan() { pooled_ = false; }
    bool Pooled() const { return pooled_; }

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
    // Pooled: the kind's own per-sound state back to a fresh action's.
    virtual void ResetKind() {}
    // Loads the clip and makes the source; null when nothing could be made.
    // row: the action's own, unchanged until the action's next sound.
    virtual eng::Task<eng::Ref<eng::AudioSource>> OnPlay(const AudioData& row) = 0;
    virtual void OnPause(bool pause) = 0;
    virtual void OnStop() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnDispose() = 0;

    void OnStartCall();
    void OnEndCall();

    // Algorithm 1 of the kinds, in two halves: the clip (null when it did not load, or when
    // the action was disposed meanwhile), then the source made and set from it.
    eng::Task<std::shared_ptr<eng::AudioClip>> LoadClip(const AudioData& row);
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
    AudioData s_AudioData;  // the row of the sound, while hasRow_
    eng::Ref<eng::AudioSource> s_audioSource;
    Callback s_StartCall, s_EndCall;

private:
    void Construct(eng::Object* root, int audioId, Callback start, Callback end);
    void ConstructPooled(Callback start, Callback end);
    // Fields of a new sound: GUID, root, id, a fresh state.
    void Start(eng::Object* root, int audioId);
    void Register();
    void Tick();
    static eng::Routine PlayRoutine(std::shared_ptr<AudioActionBase> self);

    MsgDispatcher::EventHandler volumeHandler_;
    bool disposed_ = false;
    bool sourceMade_ = false;
    bool clipLoading_ = false;  // a load is under way; its reference is released on arrival
    bool clipHeld_ = false;     // a loaded clip's reference is held
    bool pooled_ = false;
    bool hasRow_ = false;
    std::string clipPath_;
    // The pass of the update manager's handles this sound started in: it is first called in the
    // next one, as a handle registered at the start would be.
    std::uint64_t startPass_ = 0;
    // Alive while the per-frame registration is (it holds the other end).
    std::weak_ptr<void> registration_;
    static inline int guidSeed_ = 0;
    static inline int liveCount_ = 0;
};

}  // namespace gf
