// Keyframe clips: curves on properties of an object and its descendants, plus named events.
//
// Authored as JSON (the data of an eng::AnimationClipAsset):
//
//   {"name": "open", "length": 0.5, "wrap": "once",          // once | loop | pingPong | clamp
//    "curves": [
//      {"path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [0.5, 12]]},
//      {"path": "", "property": "Image.color.a", "interpolation": "smooth",
//       "keys": [{"t": 0, "v": 0, "in": 0, "out": 2}, {"t": 0.5, "v": 1}]},
//      {"path": "Glow", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
//    "events": [{"time": 0.5, "message": "OnOpened", "arg": ""}]}
//
// path is relative to the animated object ("" = itself, "a/b" = a descendant); property names
// are those of binding.h; interpolation is linear by default, constant for "active". Events are
// sent by name to the animated object (Object::sendMessage) when playback passes their time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/binding.h"
#include "engine/anim/curve.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace eng {

class Object;
class AnimationClipAsset;

enum class WrapMode { Once, Loop, PingPong, Clamp };

struct AnimationEvent {
    float time = 0;
    std::string message;
    std::string arg;
};

class AnimationClip {
public:
    struct Track {
        std::string path;
        std::string property;
        Curve curve;
    };

    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // by time

    // Errors name the source (file or asset) and the offending entry.
    static std::shared_ptr<AnimationClip> parse(const nlohmann::json& data,
                                                const std::string& source, std::string& error);
    static std::shared_ptr<AnimationClip> fromAsset(const AnimationClipAsset& asset,
                                                    std::string& error);

    // The clips of authored asset references; empty references are skipped and clips that do
    // not parse are logged with the owner ("Animator on 'a/b'") and left out.
    static std::vector<std::shared_ptr<AnimationClip>> fromAssets(
        const std::vector<AssetRef<AnimationClipAsset>>& assets, const std::string& owner);

    // The clip position for a playing time under the wrap mode.
    float wrapTime(float time) const;
    // True when a non-looping clip has played to its end at this time.
    bool finishedAt(float time) const;
};

// A clip bound to one object tree: its tracks resolved to setters once.
class BoundClip {
public:
    BoundClip() = default;
    // Tracks that do not resolve are logged once (with the clip and path) and skipped.
    BoundClip(std::shared_ptr<const AnimationClip> clip, Object& root);

    const AnimationClip* clip() const { return clip_.get(); }
    // Writes every track at clip position `at`.
    void sample(float at) const;
    // Sends, in order, the events passed while the playing time went from `before` to `now`
    // (loops included); `first` takes in the events at time 0.
    void fireEvents(float before, float now, bool first) const;

private:
    void fireRange(float from, float to) const;

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<std::pair<const Curve*, FloatSetter>> setters_;
    Ref<Object> root_;
};

}  // namespace eng
