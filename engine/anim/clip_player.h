// The single-clip player: named clips on an object, one playing at a time, with a queue.
//
//   auto& anim = obj->add<eng::ClipPlayer>();
//   anim.addClip(clip);                 // or authored: "clips": ["Anim/Trash#open", ...]
//   anim.play("open");
//   anim.playQueued("close");           // after "open" ends
//   if (!anim.isPlaying("open")) ...
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/clip.h"
#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

class ClipPlayer : public Component, public Animated {
    ENG_COMPONENT(ClipPlayer)
public:
    void fields(Fields& f) override;

    // Adds (or replaces) a clip under its name, or under `name` when given.
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    const AnimationClip* clip(const std::string& name) const;
    std::vector<std::string> clipNames() const;

    // The default clip (the authored "clip", else the first one).
    bool play();
    // From the start; false (logged) when there is no such clip.
    bool play(const std::string& name);
    // After the current clip ends (at once when nothing plays).
    bool playQueued(const std::string& name);
    // Stops and forgets the queue; the properties keep their last sampled values.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }

    float time() const { return time_; }
    void setTime(float seconds);
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    void setUnscaled(bool on) { unscaled_ = on; }

    void animate(float dt, float unscaledDt) override;

protected:
    void afterFields() override;
    void onEnable() override;
    void onDisable() override;

private:
    BoundClip* bound(const std::string& name);

    std::vector<AssetRef<AnimationClipAsset>> clipAssets_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    bool unscaled_ = false;
    float speed_ = 1;

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::string> order_;
    std::map<std::string, BoundClip> bound_;
    std::deque<std::string> queue_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool firstStep_ = false;
    int generation_ = 0;  // bumped by play and stop
};

}  // namespace eng
