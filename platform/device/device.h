// The simulated phone: answers every native call the SDK layer makes, from a device profile.
//
//   auto& device = plat::Device::install(player, "my-profile.json");   // empty path: defaults
//   ...
//   device.journal();              // every call, in order, with its arguments as text
//
// The device registers the Java classes the game calls (com.common.game.GameActHelper and the
// com.quorvel.* helpers) on the engine's native bridge. Synchronous calls answer at once from
// the profile ("values" pins any method's answer by name; a few answers are live: screen size,
// device ids kept in preferences, durations and clocks). Asynchronous requests (a rewarded
// video, an interstitial, a login, an order, ...) answer later, by name to the scene object
// "QEVSDKManager", through the engine's message queue, so they always arrive on the main
// thread in a later frame: after "answerDelaySeconds", or "videoSeconds" for videos and
// interstitials (unscaled time; virtual when headless).
//
// The default profile is content/device/default-profile.json; a profile file given with
// --device-profile is laid over it (a JSON merge patch), so it names only what it changes.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/bridge.h"

namespace eng {
class Player;
}

namespace plat {

class EffectPlayer;

struct NativeCall {
    std::string javaClass, method;
    std::vector<std::string> args;  // as text
};

// Milliseconds since the epoch, by the wall clock.
std::int64_t wallMs();

class Device {
public:
    static constexpr const char* kAnswerObject = "QEVSDKManager";

    Device(eng::Player& player, nlohmann::json profile);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Makes the player's device (once) and registers it on the bridge. A profile file that
    // cannot be read is logged with its path and the defaults are used.
    static Device& install(eng::Player& player, const std::filesystem::path& profileFile = {});
    static Device* of(eng::Player& player);

    static nlohmann::json defaultProfile();
    // The defaults with the file laid over them; empty with error set when it cannot be read.
    static nlohmann::json loadProfile(const std::filesystem::path& file, std::string& error);

    const nlohmann::json& profile() const { return profile_; }
    // Changes the profile while running (tests script a failing video this way).
    void patchProfile(const nlohmann::json& patch) { profile_.merge_patch(patch); }

    const std::vector<NativeCall>& journal() const { return journal_; }
    // The report calls (onEvent, onNewEvent and the like), in order; each is also logged.
    const std::vector<NativeCall>& reports() const { return reports_; }
    std::size_t pendingAnswers() const { return pending_.size(); }
    // The native effect player ("nativeEffects" in the profile switches it on).
    EffectPlayer& effects() { return *effects_; }

    // Sends method(json) to the answer object after the given unscaled seconds; onSend runs
    // just before it leaves.
    void answerLater(double seconds, std::string method, std::string json = {},
                     std::function<void()> onSend = {});

    // The simulated store's orders, kept in the persistent data folder (purchase_answers.cpp).
    class Orders;
    Orders& orders();

private:
    using Special = std::function<eng::bridge::Value(const eng::bridge::Args&)>;
    void registerCalls();
    void defineSpecials();
    void defineAdAnswers();        // ad_answers.cpp
    void defineReportAnswers();    // report_answers.cpp
    void definePurchaseAnswers();  // purchase_answers.cpp
    // The answers of the SDK root and its platform tools beyond the table (sdk_core_answers.cpp).
    void defineSdkCoreAnswers();
    void defineEffectAnswers();  // effect_player.cpp
    eng::bridge::Value answer(char kind, const std::string& method, const eng::bridge::Args& args);
    void deliverDue();
    double now() const;
    double delay() const;
    double videoSeconds() const;
    std::string deviceId(const char* key);

    struct Pending {
        double at;
        std::string method, json;
        std::function<void()> onSend;
    };
    eng::Player& player_;
    nlohmann::json profile_;
    std::vector<NativeCall> journal_;
    std::vector<NativeCall> reports_;
    std::vector<Pending> pending_;
    std::map<std::string, Special> specials_;
    std::unique_ptr<EffectPlayer> effects_;
    int system_ = 0;
    std::shared_ptr<Orders> orders_;
};

}  // namespace plat
