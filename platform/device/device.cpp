/*
 * Answers the game's native calls from a JSON profile in place of a phone. registerCalls puts a
 * handler on the bridge for each class and method; it journals the call and asks answer for a
 * value. Replies that come later are queued by answerLater and sent by deliverDue in the Events
 * phase, on unscaled time.
 */
#include "platform/device/device.h"
#include "platform/device/effect_player.h"

#include <chrono>
#include <random>

#include "engine/core/player.h"
#include "platform/device/calls.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::Value;

// Milliseconds since the Unix epoch. The system clock can be set back, so two readings may not be
// in order.
std::int64_t wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Device::Device(eng::Player& player, nlohmann::json profile)
    : player_(player), profile_(std::move(profile)) {
    defineSpecials();
    defineAdAnswers();
    defineReportAnswers();
    definePurchaseAnswers();
    defineSdkCoreAnswers();
    defineEffectAnswers();
    registerCalls();
    // Runs after AdScreen's system at -60, so an answer queued with no delay when a show ends
    // there can leave in the same phase.
    system_ = player_.addSystem(
        eng::Phase::Events, [this] { deliverDue(); }, -50);
    answerLater(delay(), "setVideoButtonStatus",
                nlohmann::json{{"status", profile_["ads"]["buttonStatusAtStart"]}}.dump());
}

// Both the system and the bridge handlers capture this, so they are taken down with the device.
Device::~Device() {
    player_.removeSystem(system_);
    for (const char* cls : nativeClasses()) eng::bridge::Bridge::of(player_).removeClass(cls);
}

Device& Device::install(eng::Player& player, const std::filesystem::path& profileFile) {
    // A device already installed is returned as it is, and profileFile is then ignored.
    if (Device* d = of(player)) return *d;
    nlohmann::json profile = defaultProfile();
    if (!profileFile.empty()) {
        std::string error;
        nlohmann::json loaded = loadProfile(profileFile, error);
        // A null profile means that loading failed; the error is logged and the default stays in
        // use.
        if (loaded.is_null())
            eng::log::error("Simulated device: ", error, "; using the default profile");
        else
            profile = std::move(loaded);
    }
    eng::log::info("Simulated device SDK installed",
                   profileFile.empty() ? std::string() : " with profile " + profileFile.string());
    return player.set(std::make_shared<Device>(player, std::move(profile)));
}

Device* Device::of(eng::Player& player) {
    return player.get<Device>();
}

double Device::now() const {
    return player_.time().unscaledTime;
}
double Device::delay() const {
    return profile_.value("answerDelaySeconds", 0.1);
}
double Device::videoSeconds() const {
    return profile_.value("videoSeconds", 3.0);
}

// The due time is fixed now: a call at 5.0 s with a delay of 0.1 is due at 5.1 and leaves at the
// first delivery from then on.
void Device::answerLater(double seconds, std::string method, std::string json,
                         std::function<void()> onSend) {
    pending_.push_back({now() + seconds, std::move(method), std::move(json), std::move(onSend)});
}

void Device::deliverDue() {
    // Stable: answers due together leave in the order they were made.
    std::vector<Pending> keep;
    for (auto& p : pending_) {
        if (p.at <= now() + 1e-9) {
            if (p.onSend) p.onSend();
            eng::bridge::answer(kAnswerObject, std::move(p.method), std::move(p.json));
        } else
            keep.push_back(std::move(p));
    }
    pending_.swap(keep);
}

void Device::registerCalls() {
    auto& bridge = eng::bridge::Bridge::of(player_);
    for (const CallSpec& spec : nativeCalls()) {
        // Each method is registered on each class, and the answer depends on the method alone; the
        // class only shows in the journal.
        for (const char* cls : nativeClasses()) {
            std::string javaClass = cls, method = spec.method;
            char kind = spec.kind;
            bridge.add(javaClass, method, spec.arity,
                       [this, javaClass, method, kind](const Args& args) {
                           NativeCall call{javaClass, method, {}};
                           for (auto& a : args) call.args.push_back(eng::bridge::text(a));
                           // Journaled before it is answered, with its arguments as text. Handlers
                           // that call answer directly, as the video readiness check does, leave
                           // no entry.
                           journal_.push_back(std::move(call));
                           return answer(kind, method, args);
                       });
        }
    }
}

// Looks in three places in order: the pinned value, the special handler, then a plain default for
// the kind. Void calls skip the pinned value, so their handlers still run; for other kinds a
// usable pinned value also keeps the handler, and whatever it would start, from running.
Value Device::answer(char kind, const std::string& method, const Args& args) {
    const auto& values = profile_["values"];
    // A value pinned in the profile wins over a live answer.
    if (auto it = values.find(method); kind != 'v' && it != values.end() && !it->is_null()) {
        if (kind == 'b' && it->is_boolean()) return it->get<bool>();
        // Any JSON number will do and is converted: 2.7 pinned for an int method answers 2.
        if (kind == 'i' && it->is_number()) return it->get<int>();
        if (kind == 'l' && it->is_number()) return it->get<std::int64_t>();
        if (kind == 'f' && it->is_number()) return it->get<float>();
        if (kind == 's' && it->is_string()) return it->get<std::string>();
        // A value of the wrong type is only reported; the call goes on to its handler or default.
        eng::log::warning("Simulated device: the profile's value for ", method,
                          " has the wrong type: ", it->dump());
    }
    if (auto s = specials_.find(method); s != specials_.end()) return s->second(args);
    switch (kind) {
        case 'b':
            return false;
        case 'i':
            return 0;
        case 'l':
            return std::int64_t{0};
        case 'f':
            return 0.f;
        default:
            return {};
    }
}

// Makes 16 random hex digits the first time a key is asked for and keeps them in the player's
// preferences, so later calls with that key return the same id. Saving at once lets it last beyond
// this run.
std::string Device::deviceId(const char* key) {
    auto& prefs = player_.prefs();
    if (!prefs.has(key)) {
        std::random_device rd;
        std::string id;
        for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[rd() % 16];
        prefs.setString(key, id);
        prefs.save();
    }
    return prefs.getString(key);
}

}  // namespace plat
