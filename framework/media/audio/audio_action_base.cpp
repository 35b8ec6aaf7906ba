/*
 * Runs one sound from its table row to its disposal. Play finds the row and starts a routine that
 * awaits the kind's OnPlay, which builds on LoadClip and CreateSource; from then on the update
 * manager drives Tick, which calls OnUpdate. Loading can outlast the sound, so disposed_ is
 * checked again after each wait. Dispose is the common end: it drops the listener, the source and
 * the clip reference, and for unpooled actions the per-frame registration.
 */
#include "framework/media/audio/audio_action_base.h"

#include <fmt/format.h>

#include <any>

#include "framework/data/clog.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/audio/audio_clip_loader.h"
#include "framework/media/audio/audio_manager.h"

namespace gf {

namespace {

constexpr const char* kVolumeEvent = "GlobalVolumeChange";

// Messages may carry the voice type as the enum or as a plain int; another type gives nullopt and
// the message is ignored.
std::optional<VoiceType> VoiceArg(const std::any& v) {
    if (auto* t = std::any_cast<VoiceType>(&v)) return *t;
    if (auto* i = std::any_cast<int>(&v)) return static_cast<VoiceType>(*i);
    return std::nullopt;
}

std::optional<float> FloatArg(const std::any& v) {
    if (auto* f = std::any_cast<float>(&v)) return *f;
    if (auto* d = std::any_cast<double>(&v)) return static_cast<float>(*d);
    if (auto* i = std::any_cast<int>(&v)) return static_cast<float>(*i);
    return std::nullopt;
}

}  // namespace

void AudioActionBase::Construct(eng::Object* root, int audioId, Callback start, Callback end) {
    s_StartCall = std::move(start);
    s_EndCall = std::move(end);
    Start(root, audioId);
    Register();
    if (volumeHandler_) MsgDispatcher::RemoveEventListener(kVolumeEvent, volumeHandler_);
    // The listener holds only a weak reference, so the dispatcher does not keep the action alive.
    // shared_from_this needs an owning shared_ptr, hence this is not done in the constructor.
    std::weak_ptr<AudioActionBase> weak = shared_from_this();
    volumeHandler_ = MsgDispatcher::EventHandler([weak](const Args& args) {
        if (auto a = weak.lock()) a->OnVolumeEvent(args);
    });
    MsgDispatcher::AddEventListener(kVolumeEvent, volumeHandler_);
}

void AudioActionBase::ConstructPooled(Callback start, Callback end) {
    pooled_ = true;
    // Idle from the start and not counted in liveCount_; Start does the counting when Begin is
    // called.
    disposed_ = true;
    s_StartCall = std::move(start);
    s_EndCall = std::move(end);
}

// Call it only on a disposed action, as Reusable reports: the old source and clip flags are simply
// forgotten here, not released, and Start raises liveCount_ unconditionally. The per-frame
// registration is made on the first Begin and kept for later ones.
void AudioActionBase::Begin(eng::Object* root, int audioId) {
    s_VoiceType = VoiceType::Sound;
    hasRow_ = false;
    s_audioSource.reset();
    sourceMade_ = clipLoading_ = clipHeld_ = false;
    clipPath_.clear();
    ResetKind();
    Start(root, audioId);
    if (registration_.expired()) Register();
}

bool AudioActionBase::Reusable() const {
    // The pool holds one reference and the registered handle a second. A play routine still
    // waiting for its clip makes it 3, so the action is not reused under that routine.
    const long holders = registration_.expired() ? 1 : 2;
    return pooled_ && disposed_ && weak_from_this().use_count() == holders;
}

void AudioActionBase::Start(eng::Object* root, int audioId) {
    s_Vol = 1;
    s_AudioRoot = root;
    s_AudioId = audioId;
    s_AudioGuid = ++guidSeed_;
    ++liveCount_;
    disposed_ = false;
    startPass_ = UpdateManager::Instance().HandlePasses();
    OnAwake();
}

void AudioActionBase::Register() {
    // The registration holds the action: an unpooled one lives until Dispose takes it out, a
    // pooled one as long as the manager's handles do (or, orphaned, until it is over).
    std::shared_ptr<AudioActionBase> self = shared_from_this();
    if (!pooled_) {
        s_UpdateId =
            UpdateManager::AddHandle(UpdateManager::UpdateHandle([self] { self->Tick(); }));
        return;
    }
    // Only the token's lifetime matters, not its value: once the handle's closure is destroyed,
    // registration_ expires.
    auto token = std::make_shared<bool>();
    registration_ = token;
    s_UpdateId =
        UpdateManager::AddHandle(UpdateManager::UpdateHandle([self, token] { self->Tick(); }));
}

void AudioActionBase::Tick() {
    if (disposed_) {
        // Reached by an orphaned action: Orphan clears pooled_, and the next tick after disposal
        // takes the handle out.
        if (!pooled_ && s_UpdateId != 0) {
            UpdateManager::RemoveHandleById(s_UpdateId);
            s_UpdateId = 0;
        }
        return;
    }
    // A pooled action is already registered when its sound begins. Started in pass 41, it is
    // skipped while the count is 41 and updated from 42 on.
    if (UpdateManager::Instance().HandlePasses() <= startPass_) return;
    // sourceMade_ separates a source that has vanished from one that is still loading.
    if (sourceMade_ && !s_audioSource) {
        // The sound object was destroyed behind the action's back: the sound is over.
        OnEndCall();
        Dispose();
        return;
    }
    OnUpdate();
}

void AudioActionBase::OnVolumeEvent(const Args& args) {
    if (args.Size() < 2) return;
    auto type = VoiceArg(args[0]);
    auto volume = FloatArg(args[1]);
    if (type && volume) RefreshAudioVolume(*type, *volume);
}

void AudioActionBase::RefreshAudioVolume(VoiceType type, float volume) {
    // With s_Vol 0.5 and a new setting of 0.8 the source gets 0.4; messages for the other voice
    // type are ignored.
    if (type == s_VoiceType && s_audioSource) s_audioSource->setVolume(s_Vol * volume);
}

float AudioActionBase::GetSettingVolume() const {
    switch (s_VoiceType) {
        case VoiceType::Sound:
            return GlobalData::SoundGameVolume();
        case VoiceType::Music:
            return GlobalData::MusicGameVolume();
    }
    return 1;
}

float AudioActionBase::RowVolume(const AudioData& row) const {
    return (row.Vol > 0 ? row.Vol : 1.f) * GetSettingVolume();
}

void AudioActionBase::Play() {
    if (disposed_) return;
    const AudioData* found = AudioManager::Instance().GetAudioData(s_AudioId);
    if (found) {
        // Assigned, not made: a pooled action keeps the room of its last row.
        s_AudioData = *found;
        hasRow_ = true;
    }
    if (!found || !s_AudioRoot) {
        if (!found && CLog::IsShowLog())
            CLog::Warning(fmt::format("Audio:音效表中没有ID[{}]", s_AudioId));
        Dispose();
        return;
    }
    // Kept apart from the setting so that later volume messages can be multiplied by it again.
    s_Vol = s_AudioData.Vol > 0 ? s_AudioData.Vol : 1.f;
    s_VoiceType = s_AudioData.Voice();
    UpdateManager::StartRoutine(PlayRoutine(shared_from_this()));
}

eng::Routine AudioActionBase::PlayRoutine(std::shared_ptr<AudioActionBase> self) {
    eng::Ref<eng::AudioSource> source;
    try {
        // The row stays put while the routine holds the action: it is only reassigned by the
        // next Play, of a new sound.
        source = co_await self->OnPlay(self->s_AudioData);
    } catch (const std::exception& e) {
        CLog::Error(fmt::format("Audio:播放出错[{}]: {}", self->s_AudioId, e.what()));
        co_return;
    }
    // Stopped during the load: the start callback must not follow the end of the sound.
    if (self->disposed_) co_return;
    if (!source) {
        // Nothing can sound: the action stops ticking; nobody is told.
        self->Dispose();
        co_return;
    }
    self->s_audioSource = source;
    self->OnStartCall();
}

eng::Task<std::shared_ptr<eng::AudioClip>> AudioActionBase::LoadClip(const AudioData& row) {
    // Keeps the action alive across the wait, whoever else lets go of it.
    std::shared_ptr<AudioActionBase> keep = shared_from_this();
    clipPath_ = row.ResPath;
    clipLoading_ = true;
    std::shared_ptr<eng::AudioClip> clip = co_await AudioClipLoader::LoadAudioClip(row.ResPath);
    clipLoading_ = false;
    if (!clip) {
        CLog::Warning(fmt::format("Audio:音频加载失败[{}]: {}", row.id, row.ResPath));
        co_return nullptr;
    }
    if (disposed_) {
        // Stopped while loading: nothing sounds, and the load's reference goes back.
        AudioClipLoader::UnLoadAudioClip(clipPath_);
        co_return nullptr;
    }
    // From here Dispose owes the unload. While the load is under way the flag is false, so the
    // reference is returned once, by the branch above.
    clipHeld_ = true;
    co_return clip;
}

eng::Ref<eng::AudioSource> AudioActionBase::CreateSource(const AudioData& row,
                                                         std::shared_ptr<eng::AudioClip> clip,
                                                         const std::string& prefix, bool loop,
                                                         float volume) {
    if (disposed_ || !clip) return {};
    // The GUID makes the object's name unique per sound, such as "once_12".
    auto source =
        AudioClipLoader::CreateAudioSource(s_AudioRoot.get(), prefix + std::to_string(s_AudioGuid));
    if (!source) return {};
    // Atype 1 plays with no spatial blend, the other values with full blend; Atype 2 also drops
    // the Doppler effect.
    source->setSpatialBlend(row.Atype == 1 ? 0.f : 1.f);
    if (row.Atype == 2) source->setDopplerLevel(0);
    source->setClip(std::move(clip));
    source->setVolume(volume);
    source->setTime(static_cast<float>(row.StartTime));
    source->setLoop(loop);
    source->play();
    s_audioSource = source;
    sourceMade_ = true;
    return source;
}

void AudioActionBase::DestroySource() {
    AudioClipLoader::DestroyAudioSource(s_audioSource.get());
    s_audioSource.reset();
}

void AudioActionBase::Pause(bool pause) {
    // Before the source exists a pause has no effect and the kind is not told of it.
    if (!s_audioSource) return;
    if (pause)
        s_audioSource->pause();
    else
        s_audioSource->unpause();
    OnPause(pause);
}

bool AudioActionBase::IsPlaying() const {
    return s_audioSource && s_audioSource->isPlaying();
}

void AudioActionBase::Mute(bool mute) {
    if (s_audioSource) s_audioSource->setMute(mute);
}

void AudioActionBase::Stop() {
    OnStop();
}

void AudioActionBase::Dispose() {
    // A pooled action stays registered for its next sound.
    if (s_UpdateId != 0 && !pooled_) {
        UpdateManager::RemoveHandleById(s_UpdateId);
        s_UpdateId = 0;
    }
    if (volumeHandler_) {
        MsgDispatcher::RemoveEventListener(kVolumeEvent, volumeHandler_);
        volumeHandler_ = {};
    }
    // Dispose may run more than once: the count drops only on the first call, and hasRow_ and
    // clipHeld_ keep the clip from being unloaded twice.
    if (!disposed_) --liveCount_;
    disposed_ = true;
    OnDispose();
    if (hasRow_) {
        if (clipHeld_) AudioClipLoader::UnLoadAudioClip(clipPath_);
        clipHeld_ = false;
        hasRow_ = false;
    }
}

void AudioActionBase::OnStartCall() {
    if (s_StartCall) s_StartCall(s_AudioGuid);
}

void AudioActionBase::OnEndCall() {
    if (s_EndCall) s_EndCall(s_AudioGuid);
}

}  // namespace gf
