/*
 * Connects a component to at most one mixer voice, whose id is kept in voice_, with 0 for none.
 * play loads the clip and starts the voice; later changes to what is heard are stored in the
 * component and pushed to the voice as one complete parameter set built by voiceParams. The mixer
 * ends voices on its own, so sync must run regularly to notice that and forget the id.
 */
#include "engine/audio/source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

AudioSource::AudioSource() = default;

// Unregisters here as well as in onDisable, because play also registers a source that was never
// enabled.
AudioSource::~AudioSource() {
    if (audio_) {
        if (voice_) audio_->mixer().stop(voice_);
        audio_->removeSource(*this);
    }
}

void AudioSource::fields(Fields& f) {
    f.field("clip", clip_);
    f.field("playOnAwake", playOnAwake_);
    f.field("loop", loop_);
    f.field("mute", mute_);
    f.field("volume", volume_);
    f.field("pitch", pitch_);
    f.field("spatialBlend", spatialBlend_);
    f.field("dopplerLevel", dopplerLevel_);
    f.field("minDistance", minDistance_);
    f.field("maxDistance", maxDistance_);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Stops first because the running voice plays the old clip. This also clears startAt_, so a
    // start time has to be set after the clip.
    stop();
    clip_ = AssetRef<AudioClip>(std::move(clip));
}

void AudioSource::play() {
    // Registered even when played while disabled, so the audio system tracks its voice.
    if (!audio_) audio_ = &Audio::current();
    audio_->addSource(*this);
    // Playing again replaces the old voice, so a source never sounds twice. startAt_ is left
    // alone, unlike in stop, so a time set beforehand still counts.
    if (voice_) audio_->mixer().stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip_) return;
    auto pcm = audio_->load(*clip_.get());
    voice_ = audio_->mixer().start(std::move(pcm), startAt_, voiceParams());
    // The start time serves one play only; the next begins at 0 unless it is set again.
    startAt_ = 0;
}

void AudioSource::stop() {
    if (audio_ && voice_) audio_->mixer().stop(voice_);
    voice_ = 0;
    paused_ = false;
    startAt_ = 0;
}

void AudioSource::pause() {
    if (!voice_) return;
    paused_ = true;
    pushParams();
}

void AudioSource::unpause() {
    if (!voice_) return;
    paused_ = false;
    pushParams();
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && !paused_ && audio_ && audio_->mixer().playing(voice_);
}

float AudioSource::time() const {
    double at = 0;
    // An ended voice has no position even before sync has dropped its id, so the start time is
    // returned instead.
    if (voice_ && audio_ && audio_->mixer().position(voice_, at)) return static_cast<float>(at);
    return startAt_;
}

void AudioSource::setTime(float seconds) {
    seconds = std::max(seconds, 0.f);
    if (voice_ && audio_ && audio_->mixer().playing(voice_))
        audio_->mixer().seek(voice_, seconds);
    else
        startAt_ = seconds;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    pushParams();
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    pushParams();
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    pushParams();
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    pushParams();
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.f, 1.f);
    pushParams();
}

void AudioSource::setMinDistance(float d) {
    minDistance_ = std::max(d, 0.f);
    pushParams();
}

void AudioSource::setMaxDistance(float d) {
    maxDistance_ = std::max(d, 0.f);
    pushParams();
}

VoiceParams AudioSource::voiceParams() const {
    VoiceParams p;
    p.gain = mute_ ? 0.f : volume_;
    p.pitch = std::max(pitch_, 0.f);
    p.loop = loop_;
    p.paused = paused_;
    if (!audio_) return p;
    AudioListener* ears = audio_->listener();
    if (spatialBlend_ > 0 && ears) {
        const Vec3 rel = ears->transform().inverseTransformPoint(transform().position());
        const float d = rel.length();
        // Inverse-distance rolloff from minDistance, silent past maxDistance.
        float attenuation = 1;
        // Tested first, so silence wins even where minDistance exceeds maxDistance.
        if (d >= maxDistance_)
            attenuation = 0;
        else if (d > minDistance_)
            attenuation = minDistance_ / d;
        // Almost on top of the listener there is no usable direction, so the sound is centred and
        // a division by zero avoided.
        const float pan = d > 1e-4f ? std::clamp(rel.x / d, -1.f, 1.f) : 0.f;
        // The blend moves the gain between flat and fully attenuated: minDistance 1 at distance 4
        // gives attenuation 0.25, and a blend of 0.5 makes the factor 0.625.
        p.gain *= 1.f + (attenuation - 1.f) * spatialBlend_;
        p.pan = pan * spatialBlend_;
    }
    p.gain *= audio_->volume();
    // The system-wide pause is merged into the result only, so paused_ still holds the source's
    // own state once it lifts.
    p.paused = p.paused || audio_->paused();
    return p;
}

void AudioSource::pushParams() {
    if (audio_ && voice_) audio_->mixer().set(voice_, voiceParams());
}

void AudioSource::sync() {
    if (!voice_) return;
    // audio_ needs no check here, since voice_ is only set by play, which sets audio_ first.
    if (!audio_->mixer().playing(voice_)) {
        voice_ = 0;
        paused_ = false;
        return;
    }
    // Movement of the object or listener changes only blended sources, so flat ones are not pushed
    // every frame.
    if (spatialBlend_ > 0) pushParams();
}

void AudioSource::onEnable() {
    audio_ = &Audio::current();
    audio_->addSource(*this);
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    stop();
    if (audio_) audio_->removeSource(*this);
}

void AudioSource::onDestroy() {
    stop();
}

void AudioListener::onEnable() {
    Audio::current().setListener(*this);
}

// Does nothing when no player is current or it has no Audio, as there is then no listener to
// clear.
void AudioListener::onDisable() {
    if (Player::hasCurrent())
        if (auto* audio = player().get<Audio>()) audio->clearListener(*this);
}

}  // namespace eng
