/*
 * Ties one mixer to the player's frames, with an output device or without. Sources and the
 * listener register themselves as raw pointers, so they have to unregister before they die.
 * Settings reach the voices when refreshAll() has every registered source push its parameters, and
 * update() runs once a frame to move the clock where no card does and to sync the sources.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/assets/types.h"
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

Audio::Audio(Player& player, AudioOptions options) {
    // Capture is tested first, so it wins over both the null option and a headless player. A
    // device that fails to open is dropped, and a null device_ then means silent playback
    // everywhere below.
    if (options.capture) {
        device_ = std::make_unique<AudioDevice>(mixer_, AudioDevice::Output::Capture);
        if (!device_->open()) {
            log::warning("No capturing audio device (", device_->error(), "); sound is silent");
            device_.reset();
        }
    } else if (!options.null && !player.options().headless) {
        device_ = std::make_unique<AudioDevice>(mixer_);
        if (!device_->open()) {
            log::warning("No audio device (", device_->error(), "); sound is silent");
            device_.reset();
        }
    }
    player.addSystem(
        Phase::Events,
        [this, &player] { update(player.time().unscaledDeltaTime, player.app().isPaused()); },
        -100);
}

Audio::~Audio() {
    // Sources may outlive this object; clearing their back pointer keeps them from calling into
    // it.
    for (AudioSource* s : sources_) s->audio_ = nullptr;
    device_.reset();
}

// The options count only on the call that creates the instance; later calls return the existing
// one unchanged.
Audio& Audio::of(Player& player, AudioOptions options) {
    if (auto* existing = player.get<Audio>()) return *existing;
    return player.set(std::make_shared<Audio>(player, options));
}

Audio& Audio::current() {
    return of(Player::current());
}

bool Audio::hasDevice() const {
    return device_ != nullptr;
}

bool Audio::capturing() const {
    return device_ && device_->capturing();
}

std::vector<float> Audio::takeCaptured() {
    return capturing() ? device_->take() : std::vector<float>{};
}

int Audio::outputRate() const {
    return device_ ? device_->rate() : 44100;
}

std::shared_ptr<const Pcm> Audio::load(const AudioClip& clip) {
    if (auto cached = std::static_pointer_cast<const Pcm>(clip.decoded))
        if (!device_ || !cached->samples.empty() || !cached->stream.empty()) return cached;
    std::shared_ptr<Pcm> pcm = device_ ? device_->decode(clip) : nullptr;
    // With no device, or when decoding fails, the clip's own length still lets a voice run and end
    // on time.
    if (!pcm) {
        pcm = std::make_shared<Pcm>();
        pcm->length = clip.length;
        pcm->channels = clip.channels;
        pcm->rate = clip.frequency;
    }
    if (pcm->length <= 0)
        log::warning("Audio clip '", clip.name, "' has no length; it ends at once");
    clip.decoded = pcm;
    return pcm;
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    refreshAll();
}

void Audio::setPaused(bool paused) {
    paused_ = paused;
    refreshAll();
}

void Audio::addSource(AudioSource& source) {
    // Registering twice keeps one entry, so a source is synced once per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void Audio::removeSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void Audio::setListener(AudioListener& listener) {
    // The first listener stays until it clears itself; a refused one is not remembered and has to
    // call again.
    if (listener_ && listener_ != &listener) {
        log::warning("More than one audio listener is active; keeping the one on '",
                     listener_->name(), "'");
        return;
    }
    listener_ = &listener;
}

void Audio::clearListener(AudioListener& listener) {
    // A refused listener that goes away must not unset the active one.
    if (listener_ == &listener) listener_ = nullptr;
}

void Audio::refreshAll() {
    for (AudioSource* s : sources_) s->pushParams();
}

void Audio::update(float unscaledDt, bool appPaused) {
    if (appPaused != appPaused_) {
        appPaused_ = appPaused;
        refreshAll();
    }
    // With a device, mixing moves the positions, so advancing here as well would count the time
    // twice.
    if (!device_ && !paused()) mixer_.advance(unscaledDt);
    // The card's callback mixes as time passes; the capturing device the frame just gone.
    if (capturing()) device_->pull(unscaledDt);
    // A copy: the end of a clip may disable or destroy sources. Kept, so its room is reused.
    syncing_.assign(sources_.begin(), sources_.end());
    for (AudioSource* s : syncing_)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->sync();
}

}  // namespace eng
