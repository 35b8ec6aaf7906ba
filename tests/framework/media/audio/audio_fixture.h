// A headless player with the time module, the wall clock scripted with the virtual frame time,
// and clips that the test lists by location (lengths only: the null device needs no samples),
// answered one frame after the request or held until the test delivers them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/audio/audio_actions.h"
#include "framework/media/audio/audio_clip_loader.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/audio/audio_nodes.h"
#include "framework/media/time/time_module.h"

namespace gf::test {

// Builds one table row. Kind and voice are stored as plain integers, so a test can also pass a
// value outside the enum. An `endTime` of 0 lets a one-shot or fade run to the end of its clip.
inline AudioData Row(int id, AudioActionType kind, VoiceType voice, std::string path,
                     int endTime = 0, float vol = 1) {
    AudioData row;
    row.id = id;
    row.Ptype = static_cast<int>(kind);
    row.VoiceType = static_cast<int>(voice);
    row.ResPath = std::move(path);
    row.EndTime = endTime;
    row.Vol = vol;
    return row;
}

// Base of the audio tests. The constructor sets up clock, volumes, modules, clip source and
// listeners and then the manager. Tests call Frame or RunTo to move time and read what happened
// from `events`, `loads`, `unloads` and `problems`.
class AudioTest : public ::testing::Test {
protected:
    // Twenty frames a second. Time tolerances of 0.11 in the tests allow for two of these steps.
    static constexpr float kStep = 0.05f;

    AudioTest() {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            // Every line above or below Info is kept, so tests can count exactly how many
            // complaints a call made.
            if (e.level != eng::LogLevel::Info) problems.push_back(e.message);
        });
        now_ = LocalClock::FromCivil(2025, 6, 1, 12, 0, 0);
        LocalClock::SetSource([this] { return now_; });
        // Keeps the engine from cutting a long step passed to Frame, up to 10 s.
        player.time().maximumDeltaTime = 10;
        UserDataPrefs::OnInit();
        // Both voices at full volume, so that the volume a test reads is the row's own `Vol` until
        // the test changes it.
        GlobalData::SetSoundGameVolume(1);
        GlobalData::SetMusicGameVolume(1);
        GameFrameEntry::Initialize(GameFrameEntry::GetModule<TimeModule>());
        GameFrameEntry::Start();
        AudioClipLoader::SetSource({
            .load = [this](const std::string& location,
                           const std::string&) { return Load(location); },
            .unload = [this](const std::string& location) { unloads.push_back(location); },
        });
        for (const char* e : {"AudioPlayStart", "AudioPlayEnd"}) {
            std::string name = e;
            MsgDispatcher::AddEventListener(
                e, MsgDispatcher::EventHandler([this, name](const Args& a) {
                    // The first argument is the GUID, or -1 if there is none. The time is
                    // unscaled, so it can be compared with RunTo at every time scale.
                    events.push_back({name, a.Get<int>(0).value_or(-1), seconds()});
                }));
        }
        AudioManager::Instance().InitAudioManager(Rows());
    }
    ~AudioTest() override {
        // The hooks and listeners a test set may hold its locals: gone before the manager's
        // last clean-up calls them.
        AudioManager::SetNative({});
        MsgDispatcher::ClearEvent();
        // Runs while the clip source is still set, so clips given back here have an unload hook to
        // go to.
        AudioManager::Instance().Destroy();
        AudioClipLoader::SetSource({});
        GameFrameEntry::Shutdown();
        // The source captures `this` and must be gone before the fixture is.
        LocalClock::SetSource({});
        eng::log::unlisten(listener_);
        std::filesystem::remove_all(dir_);
    }

    // The table of every test: clips of 5, 10, 30, 2 and 0.5 seconds.
    static std::vector<AudioData> Rows() {
        using K = AudioActionType;
        using V = VoiceType;
        // Some rows are there for their oddity: 107 has a kind outside the known ones, 108 names a
        // clip missing from `clipLengths`, and 111 is as long as 109 but at another location, so
        // `loads` can tell them apart.
        return {Row(101, K::Once, V::Sound, "Audio/Once/five"),
                Row(102, K::Once, V::Sound, "Audio/Once/five", 2),
                Row(103, K::Fade, V::Music, "Audio/Music/ten"),
                Row(104, K::Fade, V::Music, "Audio/Music/ten", 6),
                Row(105, K::LoopFade, V::Music, "Audio/Music/thirty"),
                Row(106, K::Loop, V::Sound, "Audio/Loop/two", 0, 0.8f),
                Row(107, static_cast<K>(9), V::Sound, "Audio/Once/five"),
                Row(108, K::Once, V::Sound, "Audio/Once/missing"),
                Row(109, K::Once, V::Sound, "Audio/Once/half"),
                Row(110, K::Loop, V::Music, "Audio/Loop/two"),
                Row(111, K::Once, V::Sound, "Audio/Misc/half")};
    }

    // The location is taken by value because the coroutine uses it again after waiting, when a
    // reference might no longer be valid.
    eng::Task<std::shared_ptr<eng::AudioClip>> Load(std::string location) {
        loads.push_back(location);
        if (hold) {
            eng::TaskSource<bool> ready;
            // The list gets a copy that completes the same task, which is how Deliver wakes this
            // load.
            held.push_back(ready);
            co_await ready.task();
        } else {
            co_await eng::wait::nextFrame();
        }
        auto it = clipLengths.find(location);
        // An unlisted location answers null, as a failed load would.
        if (it == clipLengths.end()) co_return nullptr;
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = location;
        clip->length = it->second;
        co_return clip;
    }
    void Deliver() {
        // The list is moved out first, since waking a load may lead to new requests that add to
        // `held` during the loop.
        auto pending = std::move(held);
        held.clear();
        for (auto& p : pending) p.set(true);
    }

    double seconds() { return player.time().unscaledTime; }
    void Frame(float dt = kStep) {
        // Adding 0.5 rounds to the nearest millisecond, so the default step moves the wall clock
        // by 50 ms. It moves before the frame, so code run in the frame sees the new time.
        now_ += std::chrono::milliseconds(static_cast<std::int64_t>(dt * 1000 + 0.5f));
        player.setNextFrameTime(dt);
        player.frame();
        // The framework's modules are ticked by hand after the engine's frame, with the deltas
        // that frame produced.
        GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
    // Frames until `at` seconds of unscaled time.
    void RunTo(double at) {
        while (seconds() + kStep / 2 < at) Frame();
    }
    // A negative `guid` counts the events of every sound.
    int Count(const std::string& name, int guid = -1) const {
        int n = 0;
        for (auto& e : events) n += e.name == name && (guid < 0 || e.guid == guid);
        return n;
    }
    double TimeOf(const std::string& name, int guid) const {
        // The first match wins. With no match the result is -1, which makes a difference from a
        // start time negative and fails the check.
        for (auto& e : events)
            if (e.name == name && e.guid == guid) return e.at;
        return -1;
    }
    UIAudioManager& UI() { return UIAudioManager::Instance(); }
    // Needs a parallel node, which the first parallel play creates.
    AudioParallel& Parallel() { return *static_cast<AudioParallel*>(UI().ParallelNode()); }
    int PlayOne(int id) { return UI().Play(AudioCompositeType::Parallel, {id})->front(); }

    struct Event {
        std::string name;
        int guid;
        double at;
    };
    std::vector<Event> events;
    std::vector<std::string> loads, unloads, problems;
    // Keys are in lower case although the rows mix cases, because requests arrive lower-cased.
    std::map<std::string, float> clipLengths{
        {"audio/once/five", 5.f}, {"audio/music/ten", 10.f}, {"audio/music/thirty", 30.f},
        {"audio/loop/two", 2.f},  {"audio/once/half", 0.5f}, {"audio/misc/half", 0.5f}};
    bool hold = false;
    std::vector<eng::TaskSource<bool>> held;
    LocalTime now_;
    std::uint64_t listener_ = 0;
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "gf_audio_test";
    // Declared after `dir_` because its options use that path, and members are built in order of
    // declaration.
    eng::Player player{{.headless = true, .persistentDir = dir_, .logToFile = false}};
};

}  // namespace gf::test
