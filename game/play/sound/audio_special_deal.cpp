/*
 * Builds a repeating clean-up out of a one-shot timer: each tick does its work, clears the
 * finished timer and starts the next one. AudioControl's list of play ids decides which sound
 * objects stay. Disabling cancels the timer and forgets the root, so the first tick after the next
 * enable looks the root up again.
 */
#include "game/play/sound/audio_special_deal.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "game/play/sound/audio_control.h"

namespace game {

namespace {

void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

}  // namespace

void AudioSpecialDeal::awake() {
    pruneTimer.emplace(gf::TimeType::SecTimeCount_Frame, kPruneSeconds);
}

void AudioSpecialDeal::onEnable() {
    pruneTimer->RemoveTimeCount();
    StartTimer();
}

void AudioSpecialDeal::onDisable() {
    audioRoot.reset();
    if (pruneTimer) pruneTimer->RemoveTimeCount();
}

void AudioSpecialDeal::StartTimer() {
    // The callback tests this Ref before use, so a tick does not touch a component that is gone.
    eng::Ref<AudioSpecialDeal> self(this);
    pruneTimer->AddTimeCount(nullptr, nullptr, [self] {
        if (self) self->OnPruneTick();
    });
}

void AudioSpecialDeal::OnPruneTick() {
    FindOrPrune();
    // The finished one-shot keeps its id until removed.
    pruneTimer->RemoveTimeCount();
    StartTimer();
}

void AudioSpecialDeal::FindOrPrune() {
    if (!audioRoot) {
        audioRoot = eng::world().find("AudioRoot");
        return;
    }
    PruneAudioObjects();
}

void AudioSpecialDeal::PruneAudioObjects() {
    eng::Object* root = audioRoot.get();
    if (!root || root->childCount() == 0) return;
    const std::vector<int>& listed = AudioControl::I().playAudioID;
    eng::Object* sounds = root->child(0);
    // Walking backwards keeps the remaining indexes valid if a child leaves the list.
    for (std::size_t i = sounds->childCount(); i-- > 0;) {
        eng::Object* child = sounds->child(i);
        if (child->destroyed()) continue;
        std::string name = child->name();
        if (name.starts_with("loop_")) RemoveAll(name, "loop_");
        if (name.starts_with("once_")) RemoveAll(name, "once_");
        int id = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole rest of the name must be a number: "once_12" gives 12, while "once_12b" is
        // left alone.
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        if (std::find(listed.begin(), listed.end(), id) == listed.end()) eng::destroy(child);
    }
}

}  // namespace game
