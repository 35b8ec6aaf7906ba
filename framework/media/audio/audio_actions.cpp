/*
 * Implements how one-shot and looping sounds start, end and follow volume changes. Both take the
 * volume, wait for the clip and create a source; the one-shot may also start a native effect and
 * watches its source each frame for the end. Their OnStop reports the end and then disposes, in
 * that order.
 */
#include "framework/media/audio/audio_actions.h"

#include "framework/media/audio/audio_manager.h"

namespace gf {

// One-shot.

eng::Task<eng::Ref<eng::AudioSource>> AudioOnceAction::OnPlay(const AudioData& row) {
    startTime = static_cast<float>(row.StartTime);
    endTime = static_cast<float>(row.EndTime);
    const float volume = RowVolume(row);
    auto clip = co_await LoadClip(row);
    // Checked before the native call, or a sound stopped while loading would still be heard.
    if (IsDisposed()) co_return eng::Ref<eng::AudioSource>{};
    const std::string& path = AudioManager::Instance().GetAndroidAudioID(row.id);
    const auto& native = AudioManager::Native();
    if (!path.empty() && native.PlayEffect)
        nativeSoundId = native.PlayEffect(path, false, 1.f, 0.f, volume);
    if (!clip) co_return eng::Ref<eng::AudioSource>{};
    // A native sound leaves the engine source silent: it only measures the sound's time.
    co_return CreateSource(row, std::move(clip), "once_", false, nativeSoundId != 0 ? 0.f : volume);
}

void AudioOnceAction::OnUpdate() {
    eng::AudioSource* source = s_audioSource.get();
    if (!source) return;
    const bool stopped = !source->isPlaying() && !isPause;
    // A clip shorter than EndTime still ends at its natural end.
    if (endTime <= 0 ? stopped : (source->time() >= endTime || stopped)) OnStop();
}

void AudioOnceAction::OnStop() {
    if (s_audioSource) {
        const auto& native = AudioManager::Native();
        if (nativeSoundId != 0 && native.StopEffect) native.StopEffect(nativeSoundId);
        s_audioSource->stop();
    }
    nativeSoundId = 0;
    OnEndCall();
    Dispose();
}

void AudioOnceAction::RefreshAudioVolume(gf::VoiceType type, float volume) {
    // While a native effect sounds, the base version would make the silent source audible.
    if (nativeSoundId == 0) return AudioActionBase::RefreshAudioVolume(type, volume);
    const auto& native = AudioManager::Native();
    if (type == s_VoiceType && native.SetEffectsVolume) native.SetEffectsVolume(s_Vol * volume);
}

// Loop.

eng::Task<eng::Ref<eng::AudioSource>> AudioLoopAction::OnPlay(const AudioData& row) {
    const float volume = RowVolume(row);
    auto clip = co_await LoadClip(row);
    // A failed or cancelled load arrives as a null clip, for which CreateSource returns an empty
    // reference.
    co_return CreateSource(row, std::move(clip), "loop_", true, volume);
}

void AudioLoopAction::OnStop() {
    if (s_audioSource) s_audioSource->stop();
    OnEndCall();
    Dispose();
}

}  // namespace gf
