/*
 * Drives volume ramps with countdown timers from TimeModule. OnPlay loads the clip and starts a
 * fade-in, OnUpdate watches the playback position and reports the fade point one fade length
 * before the end, and OnStop fades out before it ends the sound. They share targetVolume, the top
 * of the ramp, and isFadingOut, which keeps OnUpdate from reporting the fade point twice. A timer
 * can fire after its action was disposed or began another sound, so the callbacks compare the GUID
 * before they touch anything.
 */
#include "framework/media/audio/audio_actions.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/time/time_module.h"

namespace gf {

eng::Task<eng::Ref<eng::AudioSource>> AudioFadeAction::OnPlay(const AudioData& row) {
    startTime = static_cast<float>(row.StartTime);
    endTime = static_cast<float>(row.EndTime);
    targetVolume = RowVolume(row);
    auto clip = co_await LoadClip(row);
    if (!clip) co_return eng::Ref<eng::AudioSource>{};
    // Read here because the clip is moved into CreateSource below.
    const float length = clip->length;
    auto source =
        CreateSource(row, std::move(clip), Looping() ? "loopFade_" : "fade_", Looping(), 0);
    if (!source) co_return source;
    clipLength = length;
    isFadingOut = false;
    StartFade(source, true, {});
    co_return source;
}

void AudioFadeAction::OnUpdate() {
    eng::AudioSource* source = s_audioSource.get();
    if (!source || isFadingOut) return;
    // fadeTime is in milliseconds, the positions in seconds. With a fadeTime of 500 and a 10 s
    // clip the fade point is at 9.5 s; an endTime of 8 puts it at 7.5 s.
    const float lead = static_cast<float>(fadeTime) / 1000.f;
    const bool reached = endTime <= 0 ? source->isPlaying() && source->time() >= clipLength - lead
                                      : source->time() >= endTime - lead;
    if (reached) OnFadePoint();
}

bool AudioFadeAction::FadeContext::Gone() const {
    auto a = action.lock();
    // A pooled action can be alive yet serve a newer sound, so being alive is not enough: the GUID
    // must match and the source must still exist.
    return !a || a->GetAudioGuid() != guid || !audio;
}

void AudioLoopFadeAction::OnFadePoint() {
    // The clip loops by itself: only the volume dips around the loop point.
    isFadingOut = true;
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    const int guid = s_AudioGuid;
    StartFade(s_audioSource, false, [this, weak, guid] {
        // The weak pointer is tested first, since reading s_AudioGuid through this is valid only
        // while the action lives.
        if (weak.expired() || s_AudioGuid != guid) return;
        // Lets OnUpdate find the fade point of the next round.
        isFadingOut = false;
        StartFade(s_audioSource, true, {});
    });
}

void AudioFadeAction::OnStop() {
    // A stop during a fade-out cuts the sound at once, without the end call.
    if (isFadingOut) {
        Dispose();
        return;
    }
    if (!s_audioSource) {
        // Still loading: nothing to fade, the sound ends here and never starts.
        OnEndCall();
        Dispose();
        return;
    }
    // Set before the ramp starts, so OnUpdate adds no fade point of its own and a second stop
    // takes the short way above.
    isFadingOut = true;
    // The ramp starts where the volume is now (the setting is already inside it).
    targetVolume = s_audioSource->volume();
    std::weak_ptr<AudioActionBase> weak = weak_from_this();
    const int guid = s_AudioGuid;
    StartFade(s_audioSource, false, [this, weak, guid] {
        if (weak.expired() || s_AudioGuid != guid) return;
        if (s_audioSource) s_audioSource->stop();
        OnEndCall();
        Dispose();
        isFadingOut = false;
    });
}

void AudioFadeAction::OnDispose() {
    CancelFade();
    DestroySource();
}

void AudioFadeAction::CancelFade() {
    if (fadeTimerId != 0)
        if (auto* time = GameFrameEntry::HaveModule<TimeModule>()) time->RemoveTime(fadeTimerId);
}

void AudioFadeAction::RefreshAudioVolume(gf::VoiceType type, float volume) {
    // A running ramp reads targetVolume on each tick, so the change reaches it mid-fade: s_Vol 0.8
    // at volume 0.5 gives 0.4.
    if (type == s_VoiceType) targetVolume = s_Vol * volume;
    AudioActionBase::RefreshAudioVolume(type, volume);
}

void AudioFadeAction::StartFade(eng::Ref<eng::AudioSource> source, bool fadeIn,
                                std::function<void()> onFadeEnd) {
    FadeContext ctx{source, fadeIn, weak_from_this(), s_AudioGuid, std::move(onFadeEnd)};
    // Without a source no timer starts and onFadeEnd never runs, which is why OnStop ends a still
    // loading sound itself.
    if (!ctx.audio) return;
    auto& time = GameFrameEntry::GetModule<TimeModule>();
    // One ramp at a time: a fade-in left running would fight the fade-out over the volume.
    if (fadeTimerId != 0) time.RemoveTime(fadeTimerId);
    auto* self = this;
    fadeTimerId = time.SetCountDownByMillisecond(
        fadeTime,
        [self, ctx](int id) {
            // Removed before the Gone test, so a timer whose action has moved on is cleared too.
            GameFrameEntry::GetModule<TimeModule>().RemoveTime(id);
            if (ctx.Gone()) return;
            // Sets the exact end value, wherever the last tick left the volume.
            ctx.audio->setVolume(ctx.isHigh ? self->targetVolume : 0.f);
            if (!ctx.isHigh && ctx.onFadeEnd) ctx.onFadeEnd();
        },
        [self, ctx](int, int remain) {
            if (ctx.Gone()) return;
            // t falls from 1 to 0. With a fadeTime of 1000 and 250 remaining, t is 0.25: a fade-in
            // stands at 75% of targetVolume, a fade-out at 25%.
            const float t = static_cast<float>(remain) / static_cast<float>(self->fadeTime);
            ctx.audio->setVolume(self->targetVolume * (ctx.isHigh ? 1.f - t : t));
        });
}

}  // namespace gf
