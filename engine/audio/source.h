// Audio components: a source plays one clip at a time on its object; the listener hears them.
#pragma once

#include <memory>

#include "engine/assets/types.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

class Audio;

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    AudioSource();
    ~AudioSource() override;

    void fields(Fields& f) override;

    AudioClip* clip() const { return clip_.get(); }
    void setClip(std::shared_ptr<AudioClip> clip);

    // From the start, or from the time set while stopped.
    void play();
    void stop();
    void pause();
    void unpause();
    // Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const { return voice_ != 0 && paused_; }

    // Seconds into the clip; setting it while playing seeks.
    float time() const;
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool mute() const { return mute_; }
    void setMute(bool on);
    // 0: flat 2D; 1: placed at the object and heard from the listener.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // Stored for callers; pitch never shifts with movement.
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float level) { dopplerLevel_ = level; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // What the mixer gets: volume, mute, spatial attenuation and pan, master volume, pause.
    VoiceParams voiceParams() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    void pushParams();
    // Per frame: forgets an ended voice, follows the object and the listener.
    void sync();

    Audio* audio_ = nullptr;
    AssetRef<AudioClip> clip_;
    Mixer::VoiceId voice_ = 0;
    bool paused_ = false;
    float startAt_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float dopplerLevel_ = 1;
    float minDistance_ = 1;
    float maxDistance_ = 500;
};

// The ears: sources with a spatial blend are heard from this object. One at a time.
class AudioListener : public Component {
    ENG_COMPONENT(AudioListener)
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
