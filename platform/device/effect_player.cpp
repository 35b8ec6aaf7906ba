/*
 * Loads WAV files from the content folder, plays them as mixer voices and connects this to the
 * device's native calls. Clips are cached by path, so a preload spares a later play the disk read.
 * Each started sound gets an id, under which its voice and parameters are kept for stopping it or
 * changing its volume. The last function registers the call handlers that lead here.
 */
#include "platform/device/effect_player.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/assets/media.h"
#include "engine/assets/types.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "platform/device/device.h"

namespace plat {

namespace {

// Raw sounds are small one-shots: anything larger is not one.
constexpr std::uintmax_t kMaxBytes = 16u << 20;

}  // namespace

eng::Mixer& EffectPlayer::mixer() const {
    return eng::Audio::of(player_).mixer();
}

// Gives null for a path it refuses or a file it cannot use. Only successes are cached, so a failed
// path is tried again at the next call.
std::shared_ptr<eng::AudioClip> EffectPlayer::load(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // Paths stay inside the content folder.
    const std::filesystem::path rel(path);
    // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
    if (path.empty() || rel.is_absolute() || std::find(rel.begin(), rel.end(), "..") != rel.end())
        return nullptr;
    const std::filesystem::path file = player_.app().contentPath() / rel;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before reading, so an oversized file never gets into memory.
    if (ec || size == 0 || size > kMaxBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    auto clip = std::make_shared<eng::AudioClip>();
    clip->bytes.assign(std::istreambuf_iterator<char>(in), {});
    auto info = eng::media::wavInfo(clip->bytes);
    if (!info) return nullptr;
    clip->name = path;
    clip->length = info->length;
    clip->frequency = info->frequency;
    clip->channels = info->channels;
    clips_[path] = clip;
    return clip;
}

void EffectPlayer::preload(const std::string& paths) {
    std::istringstream list(paths);
    // Empty items are skipped, and one sound that fails to load does not keep the rest of the list
    // from loading.
    for (std::string path; std::getline(list, path, ',');) {
        if (path.empty()) continue;
        if (!load(path)) eng::log::warning("Simulated device: no native sound at ", path);
    }
}

int EffectPlayer::play(const std::string& path, bool loop, float pitch, float pan, float gain) {
    auto clip = load(path);
    if (!clip) {
        eng::log::warning("Simulated device: playEffect of an unknown sound ", path);
        return 0;
    }
    // Forgets the voices that have ended. Entries whose sound ran out are dropped only here, so
    // without this step the map would grow with every one-shot.
    for (auto it = playing_.begin(); it != playing_.end();)
        it = mixer().playing(it->second.voice) ? std::next(it) : playing_.erase(it);
    Playing p;
    // The caller's gain is kept unscaled beside the scaled one, so that setVolume can work it out
    // afresh.
    p.gain = gain;
    p.params.gain = gain * volume_;
    p.params.pan = pan;
    p.params.pitch = pitch;
    p.params.loop = loop;
    p.voice = mixer().start(eng::Audio::of(player_).load(*clip), 0, p.params);
    // Ids start at 1, which leaves 0 free to mean that nothing was played.
    const int id = ++nextId_;
    playing_[id] = p;
    return id;
}

void EffectPlayer::stop(int soundId) {
    auto it = playing_.find(soundId);
    if (it == playing_.end()) return;
    mixer().stop(it->second.voice);
    playing_.erase(it);
}

// Scales from each sound's own gain, not from its last result: a gain of 0.8 becomes 0.4 at volume
// 0.5 and is 0.8 again at volume 1.
void EffectPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    for (auto& [id, p] : playing_) {
        p.params.gain = p.gain * volume_;
        mixer().set(p.voice, p.params);
    }
}

// The volume and the id counter survive, so ids given out earlier are not used again.
void EffectPlayer::end() {
    for (auto& [id, p] : playing_) mixer().stop(p.voice);
    playing_.clear();
    clips_.clear();
}

// Asks the mixer instead of taking the map's size, since ended sounds may still have an entry.
std::size_t EffectPlayer::playing() const {
    return static_cast<std::size_t>(
        std::count_if(playing_.begin(), playing_.end(),
                      [this](auto& e) { return mixer().playing(e.second.voice); }));
}

void Device::defineEffectAnswers() {
    effects_ = std::make_unique<EffectPlayer>(player_);
    // Read at each call, so a profile patched while running takes effect at the next one.
    auto on = [this] { return profile_.value("nativeEffects", false); };
    auto& s = specials_;
    s["preloadEffect"] = [this, on](const eng::bridge::Args& a) {
        if (on()) effects_->preload(eng::bridge::textAt(a, 0));
        return eng::bridge::Value();
    };
    s["playEffect"] = [this, on](const eng::bridge::Args& a) {
        if (!on()) return eng::bridge::Value(0);
        // Only an argument that arrives as a float counts; a missing one or one of another type
        // takes the fallback.
        auto number = [&](std::size_t i, float fallback) {
            if (i >= a.size()) return fallback;
            if (auto* f = std::get_if<float>(&a[i])) return *f;
            return fallback;
        };
        const bool loop =
            a.size() > 1 && std::holds_alternative<bool>(a[1]) && std::get<bool>(a[1]);
        return eng::bridge::Value(effects_->play(eng::bridge::textAt(a, 0), loop, number(2, 1),
                                                 number(3, 0), number(4, 1)));
    };
    // Stopping, volume and end do not ask the switch, so they still reach sounds started before it
    // was turned off.
    s["stopEffect"] = [this](const eng::bridge::Args& a) {
        if (!a.empty())
            if (auto* id = std::get_if<int>(&a[0])) effects_->stop(*id);
        return eng::bridge::Value();
    };
    s["setEffectsVolume"] = [this](const eng::bridge::Args& a) {
        if (!a.empty())
            if (auto* v = std::get_if<float>(&a[0])) effects_->setVolume(*v);
        return eng::bridge::Value();
    };
    s["end"] = [this](const eng::bridge::Args&) {
        effects_->end();
        return eng::bridge::Value();
    };
}

}  // namespace plat
