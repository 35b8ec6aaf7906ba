// The four kinds of sound action (chosen by the row's Ptype):
//   AudioOnceAction      plays once; ends at the clip's end or at EndTime (play position); may
//                        hand the sound to the native effect player and keep a silent source
//                        that only measures time
//   AudioLoopAction      loops until stopped
//   AudioFadeAction      plays once, fading in over the first second and out over the last
//                        (or on stop)
//   AudioLoopFadeAction  loops, dipping to 0 over the last second before each loop point and
//                        rising over the first of the next pass; fades out on stop
// Fades are 1000-ms wall-clock countdowns of the time module: they go on at time scale 0.
// A fading sound stopped a second time is disposed at once, without its end callback.
#pragma once

#include <functional>

#include "framework/media/audio/audio_action_base.h"

namespace gf {

class AudioOnceAction : public AudioActionBase {
public:
    void RefreshAudioVolume(gf::VoiceType type, float volume) override;
    int NativeSoundId() const { return nativeSoundId; }

protected:
    eng::Task<eng::Ref<eng::AudioSource>> OnPlay(const AudioData& row) override;
    void OnPause(bool pause) override { isPause = pause; }
    void OnStop() override;
    void OnUpdate() override;
    void OnDispose() override { DestroySource(); }
    void ResetKind() override {
        startTime = endTime = 0;
        isPause = false;
        nativeSoundId = 0;
    }

    float startTime = 0;
    float endTime = 0;
    bool isPause = false;
    int nativeSoundId = 0;
};

class AudioLoopAction : public AudioActionBase {
protected:
    eng::Task<eng::Ref<eng::AudioSource>> OnPlay(const AudioData& row) override;
    void OnPause(bool) override {}
    void OnStop() override;
    void OnUpdate() override {}
    void OnDispose() override { DestroySource(); }
};

class AudioFadeAction : public AudioActionBase {
public:
    void RefreshAudioVolume(gf::VoiceType type, float volume) override;
    bool IsFadingOut() const { return isFadingOut; }
    float TargetVolume() const { return targetVolume; }

protected:
    struct FadeContext {
        eng::Ref<eng::AudioSource> audio;
        bool isHigh = false;  // fade in
        std::weak_ptr<AudioActionBase> action;
        int guid = 0;  // the sound the fade belongs to (a pooled action plays many)
        std::function<void()> onFadeEnd;
        bool Gone() const;
    };

    eng::Task<eng::Ref<eng::AudioSource>> OnPlay(const AudioData& row) override;
    void OnPause(bool) override {}
    void OnStop() override;
    void OnUpdate() override;
    void OnDispose() override;
    void ResetKind() override {
        targetVolume = 1;
        fadeTime = 1000;
        clipLength = 0;
        isFadingOut = false;
        startTime = endTime = 0;
        fadeTimerId = 0;
    }
    // The loop-fade kind loops and fades around the loop point instead of stopping.
    virtual bool Looping() const { return false; }
    virtual void OnFadePoint() { OnStop(); }

    void StartFade(eng::Ref<eng::AudioSource> source, bool fadeIn, std::function<void()> onFadeEnd);
    void CancelFade();

    float targetVolume = 1;
    int fadeTime = 1000;  // ms
    float clipLength = 0;
    bool isFadingOut = false;
    float startTime = 0;
    float endTime = 0;
    int fadeTimerId = 0;
};

class AudioLoopFadeAction : public AudioFadeAction {
protected:
    bool Looping() const override { return true; }
    void OnFadePoint() override;
};

}  // namespace gf
