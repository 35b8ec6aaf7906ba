// The player's audio: the mixer, the device (or none), the one listener and the live sources.
// Made on first use by Audio::of(player); headless players and machines without an audio
// device get the null device, which plays nothing but moves play positions with unscaled
// time, so sources still loop and end on time.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class Player;
class AudioClip;
class AudioDevice;
class AudioSource;
class AudioListener;

struct AudioOptions {
    // Null forces the null device even with a window.
    bool null = false;
    // The capturing device, also headless: clips decode and mix as on a card, and the mixed
    // output collects in a buffer (takeCaptured) as frames pass.
    bool capture = false;
};

class Audio {
public:
    Audio(Player& player, AudioOptions options);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio& of(Player& player, AudioOptions options = {});
    static Audio& current();

    // True when clips decode and mix: a real output, or the capturing device.
    bool hasDevice() const;
    bool capturing() const;
    // Capturing: the stereo frames mixed since the last call, interleaved, at outputRate().
    std::vector<float> takeCaptured();
    int outputRate() const;
    Mixer& mixer() { return mixer_; }

    // The clip's samples (or, on the null device, its length only), decoded once per clip.
    std::shared_ptr<const Pcm> load(const AudioClip& clip);

    // Master volume over every source; pausing holds every voice. Voices also hold while the
    // application is paused (in the background).
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setPaused(bool paused);
    bool paused() const { return paused_ || appPaused_; }

    AudioListener* listener() const { return listener_; }

    // Called by the components.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void setListener(AudioListener& listener);
    void clearListener(AudioListener& listener);

    // Once per frame, before the update: the application's pause, the null device's clock,
    // ended voices, parameters.
    void update(float unscaledDt, bool appPaused);

private:
    void refreshAll();

    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> syncing_;  // what update works through
    AudioListener* listener_ = nullptr;
    float volume_ = 1;
    bool paused_ = false;
    bool appPaused_ = false;
};

}  // namespace eng
