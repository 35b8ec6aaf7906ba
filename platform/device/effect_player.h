// The phone's native effect player: one-shot sounds preloaded by path (a comma-terminated
// list of paths relative to the content folder, raw WAV files) and played straight through
// the engine's mixer, outside every audio source. Off by default: with "nativeEffects" false
// in the profile, playEffect answers 0 and the game plays the sound itself.
//
//   EffectPlayer fx(player);
//   fx.preload("Android/proj_tesk/audio/once/click,");
//   int id = fx.play("Android/proj_tesk/audio/once/click", false, 1, 0, 1);   // 0: unknown
//   fx.setVolume(0.5f);  fx.stop(id);  fx.end();
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/mixer.h"

namespace eng {
class Player;
class AudioClip;
}  // namespace eng

namespace plat {

class EffectPlayer {
public:
    explicit EffectPlayer(eng::Player& player) : player_(player) {}

    void preload(const std::string& paths);
    int play(const std::string& path, bool loop, float pitch, float pan, float gain);
    void stop(int soundId);
    // The volume of every native effect, playing ones included.
    void setVolume(float volume);
    // Stops everything and forgets the preloaded sounds.
    void end();

    std::size_t preloaded() const { return clips_.size(); }
    // Sounds still playing.
    std::size_t playing() const;

private:
    struct Playing {
        eng::Mixer::VoiceId voice = 0;
        eng::VoiceParams params;
        float gain = 1;
    };
    std::shared_ptr<eng::AudioClip> load(const std::string& path);
    eng::Mixer& mixer() const;

    eng::Player& player_;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> clips_;
    std::map<int, Playing> playing_;
    float volume_ = 1;
    int nextId_ = 0;
};

}  // namespace plat
