/*
 * Reads clips from JSON and applies them to an object tree. AnimationClip is plain data: parse
 * fills and checks it, and wrapTime maps a running playing time to a position inside the clip.
 * BoundClip ties one clip to one root by resolving its tracks to setters in the constructor. After
 * that, sample takes a position already wrapped, while fireEvents takes unwrapped times, because
 * it has to see when a loop boundary was crossed.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/types.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

namespace {

bool parseWrap(const std::string& s, WrapMode& out) {
    if (s == "once")
        out = WrapMode::Once;
    else if (s == "loop")
        out = WrapMode::Loop;
    else if (s == "pingPong")
        out = WrapMode::PingPong;
    else if (s == "clamp")
        out = WrapMode::Clamp;
    else
        return false;
    return true;
}

// The short form [time, value] leaves both tangents at 0. An "in" or "out" of the wrong type makes
// value() throw, so this has to be called inside parse's try block.
bool parseKey(const nlohmann::json& k, Keyframe& key) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
        key.time = k[0].get<float>();
        key.value = k[1].get<float>();
        return true;
    }
    if (!k.is_object() || !k.contains("t") || !k.contains("v") || !k["t"].is_number() ||
        !k["v"].is_number())
        return false;
    key.time = k["t"].get<float>();
    key.value = k["v"].get<float>();
    key.inTangent = k.value("in", 0.f);
    key.outTangent = k.value("out", 0.f);
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::parse(const nlohmann::json& data,
                                                    const std::string& source, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = source + ": " + what;
        return nullptr;
    };
    if (!data.is_object()) return fail("an animation clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    try {
        clip->name = data.value("name", std::string());
        if (data.contains("wrap") && !parseWrap(data["wrap"].get<std::string>(), clip->wrap))
            return fail("unknown wrap '" + data["wrap"].get<std::string>() + "'");
        // Latest key or event time so far, used as the length when none is authored: keys up to
        // 0.5 and an event at 0.8 give 0.8. Starting at 0 keeps the default from being negative.
        float end = 0;
        const auto& curves = data.value("curves", nlohmann::json::array());
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const auto& c = curves[i];
            const std::string where = "curve " + std::to_string(i);
            // contains is false on anything but an object, so a stray number or string in the list
            // is also reported here.
            if (!c.contains("property") || !c["property"].is_string())
                return fail(where + " has no property");
            Track track;
            track.path = c.value("path", std::string());
            track.property = c["property"].get<std::string>();
            const std::string interp =
                c.value("interpolation", track.property == "active" ? "constant" : "linear");
            Interpolation mode = Interpolation::Linear;
            if (interp == "constant")
                mode = Interpolation::Constant;
            else if (interp == "smooth")
                mode = Interpolation::Smooth;
            else if (interp != "linear")
                return fail(where + " has unknown interpolation '" + interp + "'");
            std::vector<Keyframe> keys;
            for (const auto& k : c.value("keys", nlohmann::json::array())) {
                Keyframe key;
                if (!parseKey(k, key))
                    return fail(where + " (" + track.property + ") has a bad key " + k.dump());
                keys.push_back(key);
            }
            if (keys.empty()) return fail(where + " (" + track.property + ") has no keys");
            track.curve = Curve(std::move(keys), mode);
            // The Curve constructor has sorted the keys, so endTime is the latest one even when
            // they were authored out of order.
            end = std::max(end, track.curve.endTime());
            clip->tracks.push_back(std::move(track));
        }
        for (const auto& e : data.value("events", nlohmann::json::array())) {
            AnimationEvent ev;
            // at() throws when time or message is missing, so one incomplete event fails the whole
            // clip through the catch below.
            ev.time = e.at("time").get<float>();
            ev.message = e.at("message").get<std::string>();
            ev.arg = e.value("arg", std::string());
            end = std::max(end, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // fireRange sends events in list order, so this sort sets the sending order; being stable,
        // it keeps events of equal time as authored.
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // An authored length wins even when it is shorter than the last key. Zero is accepted, and
        // wrapTime then answers 0 for every time.
        clip->length = data.value("length", end);
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
    if (clip->length < 0) return fail("negative length");
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::fromAsset(const AnimationClipAsset& asset,
                                                        std::string& error) {
    auto clip = parse(asset.data, "animation '" + asset.name + "'", error);
    // ClipPlayer::addClip files a clip under this name unless given another, so an unnamed clip
    // takes the asset's.
    if (clip && clip->name.empty()) clip->name = asset.name;
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> AnimationClip::fromAssets(
    const std::vector<AssetRef<AnimationClipAsset>>& assets, const std::string& owner) {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (auto& asset : assets) {
        if (!asset.get()) continue;
        std::string error;
        if (auto clip = fromAsset(*asset.get(), error))
            clips.push_back(std::move(clip));
        else
            log::error(owner, ": ", error);
    }
    return clips;
}

// With length 2, Loop maps 5 to 1 and -0.5 to 1.5, since fmod keeps the sign of the time and a
// negative rest is moved up by one length. Exactly 2 maps to 0, the start of the next pass.
// PingPong has a period of 4: time 3 is one second into the way back and maps to 1.
float AnimationClip::wrapTime(float time) const {
    if (length <= 0) return 0;
    switch (wrap) {
        case WrapMode::Once:
        case WrapMode::Clamp:
            return std::clamp(time, 0.f, length);
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            return t <= length ? t : 2 * length - t;
        }
    }
    return time;
}

// Clamp holds its last values but never counts as finished, so ClipPlayer keeps such a clip
// playing and its queue waits.
bool AnimationClip::finishedAt(float time) const {
    return wrap == WrapMode::Once && time >= length;
}

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, Object& root)
    : clip_(std::move(clip)), root_(&root) {
    // Goes through clip_ because the parameter was emptied by the move. The setters keep pointers
    // to curves inside the clip, which clip_ keeps alive, so they stay valid when the BoundClip is
    // copied or moved.
    for (const auto& track : clip_->tracks) {
        Object* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) {
            log::warning("Animation '", clip_->name, "': no object '", track.path, "' under '",
                         root.path(), "'");
            continue;
        }
        std::string error;
        FloatSetter set = bindProperty(*target, track.property, error);
        if (!set) {
            log::warning("Animation '", clip_->name, "': ", error);
            continue;
        }
        setters_.emplace_back(&track.curve, std::move(set));
    }
}

// Setters run in track order, so of two tracks on the same property the later one wins.
void BoundClip::sample(float at) const {
    for (const auto& [curve, set] : setters_) set(curve->evaluate(at));
}

void BoundClip::fireEvents(float before, float now, bool first) const {
    if (!clip_ || clip_->events.empty()) return;
    const AnimationClip& c = *clip_;
    // fireRange leaves out its lower bound, so an event at 0 is sent only when the range starts
    // below 0, here at -1.
    const float from = first ? -1.f : c.wrapTime(before);
    const float at = c.wrapTime(now);
    // A crossed loop boundary splits the step in two. With length 1, going from 0.9 to 1.2 sends
    // the events in (0.9, 1], then those from 0 up to 0.2.
    if (c.wrap == WrapMode::Loop && c.length > 0 &&
        std::floor(now / c.length) > std::floor(before / c.length)) {
        fireRange(from, c.length);
        fireRange(-1.f, at);
    } else if (at > from) {
        fireRange(from, at);
    }
}

void BoundClip::fireRange(float from, float to) const {
    for (const auto& e : clip_->events) {
        // Lower bound out, upper bound in: an event exactly at the end of one step is sent in that
        // step and not again in the next.
        if (e.time <= from || e.time > to) continue;
        // Looked up anew for each event, since the receiver of an earlier one may have destroyed
        // the root.
        Object* root = root_.get();
        if (!root) return;
        if (!root->sendMessage(e.message, e.arg))
            log::warning("Animation '", clip_->name, "' event '", e.message, "': no receiver on '",
                         root->path(), "'");
    }
}

}  // namespace eng
