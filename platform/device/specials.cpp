// The calls whose answers are live or come later by name.
#include <chrono>
#include <filesystem>

#include "engine/core/player.h"
#include "engine/system/system.h"
#include "platform/device/device.h"
#include "platform/device/exit_dialog.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::textAt;
using eng::bridge::Value;
using nlohmann::json;

// Fills specials_, the table from a method's name to its handler. A handler either returns its
// Value at once or returns an empty one and books a named callback with answerLater. Handlers read
// profile_ when they are called, so a changed profile shows in the next call. They capture this,
// so the table must not outlive the device.
void Device::defineSpecials() {
    auto& s = specials_;
    // Wraps a handler that has nothing to return: it runs fn and gives back an empty Value. What
    // the game waits for, if anything, then comes through answerLater.
    auto none = [](auto fn) {
        return [fn](const Args& a) {
            fn(a);
            return Value();
        };
    };

    // Live device facts.
    s["getScreenWidth"] = [this](const Args&) { return Value(player_.app().screen().width); };
    s["getScreenHeight"] = [this](const Args&) { return Value(player_.app().screen().height); };
    s["getDeviceId"] = [this](const Args&) { return Value(deviceId("Device.DeviceId")); };
    s["getUUID"] = [this](const Args&) { return Value(deviceId("Device.UUID")); };
    s["getAndroidId"] = [this](const Args&) { return Value(deviceId("Device.AndroidId")); };
    // Whole seconds, cut and not rounded: 12.9 gives 12.
    s["getDurationTimeStatic"] = [this](const Args&) { return Value(static_cast<int>(now())); };
    s["getServerTimeStatic"] = [](const Args&) { return Value(wallMs()); };
    s["getServerTimeByServerTimeZoneStatic"] = [](const Args&) { return Value(wallMs()); };
    s["getFirstInstallTime"] = [this](const Args&) {
        deviceId("Device.DeviceId");  // the first launch is when the ids were made
        auto& prefs = player_.prefs();
        // Written once and saved at once, so later runs read the same moment. It is kept as text,
        // which holds the full 64-bit count of milliseconds; stoll below needs that text to be a
        // number.
        if (!prefs.has("Device.FirstLaunchMs")) {
            prefs.setString("Device.FirstLaunchMs", std::to_string(wallMs()));
            prefs.save();
        }
        return Value(
            static_cast<std::int64_t>(std::stoll(prefs.getString("Device.FirstLaunchMs"))));
    };
    // Goes through the handler above, so asking for the days also sets the first-launch time if
    // there is none yet. std::get needs exactly int64_t, which is why that handler casts its
    // result. The count is of full 24-hour spans, not calendar dates: 36 hours are 129600000 ms,
    // and divided by 86400000 that gives 1.
    s["getDaysByFirstLaunch"] = [this](const Args& a) {
        auto first = std::get<std::int64_t>(specials_["getFirstInstallTime"](a));
        return Value(static_cast<int>((wallMs() - first) / 86400000));
    };
    s["getAppLastLaunchTimeStatic"] = s["getFirstInstallTime"];
    s["getAllOnlineConfigParamsStatic"] = [this](const Args&) {
        return Value(profile_["onlineParams"].dump());
    };
    // One lookup serves both names below. A key that is absent, or whose value is not a string,
    // gives empty text: a parameter stored as the number 5 reads as "", not "5".
    auto onlineParam = [this](const Args& a) {
        const auto& params = profile_["onlineParams"];
        auto it = params.find(textAt(a, 0));
        return Value(it != params.end() && it->is_string() ? it->get<std::string>()
                                                           : std::string());
    };
    s["getOnlineConfigParams"] = onlineParam;
    s["getOnlineConfigParamsByAppVer"] = onlineParam;
    s["getClipboardMsg"] = [](const Args&) { return Value(eng::system::clipboard()); };
    // Hands the text back unchanged, so no word is ever masked here.
    s["checkSensitiveWord"] = [](const Args& a) { return Value(textAt(a, 0)); };
    // A built-in file: a relative path inside the read-only content folder.
    s["CheckAssetExist"] = [this](const Args& a) {
        std::filesystem::path rel(textAt(a, 0));
        // An absolute path has to go first: joined with operator/, it would replace the content
        // folder instead of extending it.
        if (rel.empty() || rel.is_absolute()) return Value(false);
        // Compares whole path parts, so "a/../b" is refused while a file named "a..b" is still
        // allowed.
        for (const auto& part : rel)
            if (part == "..") return Value(false);
        std::error_code ec;
        // The error_code form does not throw on a file system error; the answer is then false.
        return Value(std::filesystem::is_regular_file(player_.app().contentPath() / rel, ec));
    };

    // Desktop stand-ins.
    s["copyMsgToClipboard"] = none([](const Args& a) { eng::system::setClipboard(textAt(a, 0)); });
    s["openUrl"] = none([](const Args& a) { eng::system::openUrl(textAt(a, 0)); });
    // The album is the folder "DCIM" of the persistent data; the copy keeps the file's own name
    // (no folders of the argument), and only an existing regular file is copied.
    s["copy2SystemDCIM"] = none([this](const Args& a) {
        const std::filesystem::path from = textAt(a, 0);
        std::error_code ec;
        if (from.empty() || !std::filesystem::is_regular_file(from, ec)) {
            eng::log::info("Simulated device: no file to copy to the album: ", from.string());
            return;
        }
        const auto album = player_.app().persistentDataPath() / "DCIM";
        std::filesystem::create_directories(album, ec);
        // A second copy under the same name replaces the first. copy_file sets ec anew, so the
        // check below speaks of the copy alone; a folder that could not be made shows up there as
        // a failed copy.
        std::filesystem::copy_file(from, album / from.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) eng::log::info("Simulated device: album copy failed: ", ec.message());
    });
    s["showToast"] =
        none([](const Args& a) { eng::log::info("Simulated device toast: ", textAt(a, 0)); });
    s["vibrateStatic"] = none([](const Args& a) {
        eng::log::info("Simulated device vibrates for ", textAt(a, 0), " ms (level ", textAt(a, 1),
                       ")");
    });
    // The phone's own confirmation: the app quits only on its confirm button.
    s["showExitDialog"] = none([this](const Args&) { ExitDialog::of(player_).open(); });

    // Answers by name, later.
    s["getOnlineOsCountryCode"] = none([this](const Args&) {
        answerLater(delay(), "OnlineIsoCountryCodeCallback",
                    json{{"result", profile_.value("onlineCountry", "")}}.dump());
    });
    // The code is passed on with the JSON type it has in the profile, number or string.
    s["checkTestModeStatic"] = none([this](const Args&) {
        answerLater(delay(), "checkTestModeCallback",
                    json{{"code", profile_["tools"]["testModeCode"]}}.dump());
    });
    // Code and user info are read when the game calls, not when the delayed answer arrives.
    // Without profile values the answer is code "0" with empty user info.
    s["loginComStatic"] = none([this](const Args&) {
        const auto& acc = profile_["account"];
        // The SDK's login window stays up and never answers.
        if (!acc.value("answerLogin", true)) return;
        answerLater(
            delay(), "loginCallback",
            json{{"code", acc.value("loginCode", "0")}, {"userInfo", acc.value("userInfo", "")}}
                .dump());
    });
    s["serverLoginAppStatic"] = none([this](const Args&) {
        answerLater(delay(), "serverLoginResultCallBack",
                    json{{"type", profile_["account"].value("serverLoginType", "1")}}.dump());
    });
    // Silent unless the profile sets "answerLogout"; by default the game gets no callback. Account
    // removal below works the same way with "answerRemoval". Neither callback is given any data.
    s["serverLoginExitStatic"] = none([this](const Args&) {
        if (profile_["account"].value("answerLogout", false))
            answerLater(delay(), "serverLoginStateExitCallBack");
    });
    s["doAccountLoginOffStatic"] = none([this](const Args&) {
        if (profile_["account"].value("answerRemoval", false))
            answerLater(delay(), "serverLoginUserOverCallBack");
    });
    s["fileSelectorStatic"] = none([this](const Args&) {
        answerLater(delay(), "serverFileSelectorCallBack",
                    json{{"path", profile_["tools"].value("fileSelectorPath", "")}}.dump());
    });
    // The type the game passed goes back unchanged beside the result, so the answer can be matched
    // to its request.
    s["showPhotoCameraAuthorizationStatic"] = none([this](const Args& a) {
        answerLater(
            delay(), "showPhotoCameraAuthorizationCallback",
            json{{"type", textAt(a, 0)}, {"result", profile_["tools"].value("cameraResult", "1")}}
                .dump());
    });
    s["createQRcodeSyncStatic"] = [this](const Args&) {
        return Value(profile_["tools"].value("qrCodePath", ""));
    };
    // Sends the same path as the synchronous call, but later and as bare text, not wrapped in JSON
    // like its neighbours.
    s["createQRcodeAsyncStatic"] = none([this](const Args&) {
        answerLater(delay(), "createQRcodeCallback", profile_["tools"].value("qrCodePath", ""));
    });
    // The text to be checked is not looked at; the profile alone decides the verdict.
    s["checkThirdSensitiveInfoStatic"] = none([this](const Args&) {
        const auto& tools = profile_["tools"];
        json verdict{{"code", tools.value("sensitiveCheckCode", "200")},
                     {"msg", ""},
                     {"data",
                      {{"riskDescription", ""},
                       {"requestId", ""},
                       {"levelFlag", tools.value("sensitiveCheckPasses", true)}}}};
        // The verdict is JSON text inside a JSON string, so the receiver has to parse twice: first
        // the outer object, then its "result".
        answerLater(delay(), "checkThirdSensitiveInfoCallback",
                    json{{"result", verdict.dump()}}.dump());
    });

    // Redeem codes: the profile's "redeemCodes" are [{"id", "name", "code"}]; everything else
    // fails.
    s["redeemGetAllInfoStatic"] = none([this](const Args&) {
        json list = json::array();
        // Lists id and name but leaves the code out; the game gets that from redeemGetCodeStatic.
        // The list travels as text in "msg", for example "[{"id":7,"name":"A"}]" once unescaped,
        // and "[]" when there are no codes.
        for (auto& c : profile_["tools"]["redeemCodes"])
            list.push_back({{"id", c.value("id", 0)}, {"name", c.value("name", "")}});
        answerLater(delay(), "redeemGetAllInfoCallback",
                    json{{"code", 1}, {"msg", list.dump()}}.dump());
    });
    s["redeemGetCodeStatic"] = none([this](const Args& a) {
        // Ids are compared as text: id 7 matches "7" but not "07". With duplicate ids the first
        // entry wins.
        for (auto& c : profile_["tools"]["redeemCodes"])
            if (std::to_string(c.value("id", 0)) == textAt(a, 0)) {
                answerLater(delay(), "redeemGetCodeCallback",
                            json{{"code", 1}, {"msg", c.value("code", "")}}.dump());
                // Leaves the handler, not just the loop; otherwise the "no such code" answer would
                // follow the good one.
                return;
            }
        answerLater(delay(), "redeemGetCodeCallback",
                    json{{"code", 0}, {"msg", "no such code"}}.dump());
    });
    s["redeemVerifyCodeStatic"] = none([this](const Args& a) {
        // The match is exact, upper and lower case included, and the first entry with the code
        // wins.
        for (auto& c : profile_["tools"]["redeemCodes"])
            if (c.value("code", "") == textAt(a, 0)) {
                // The full set of keys is sent even though the profile supplies only some of them;
                // the rest are fixed or blank. Like the list above, it is nested as text in "msg".
                json info{{"id", c.value("id", 0)},
                          {"rewardType", c.value("rewardType", 0)},
                          {"status", 1},
                          {"codeType", ""},
                          {"createTime", ""},
                          {"dateType", ""},
                          {"deviceId", ""},
                          {"endDate", ""},
                          {"extraParam", c.value("extraParam", "")},
                          {"name", c.value("name", "")},
                          {"startDate", ""}};
                answerLater(delay(), "redeemVerifyCodeCallback",
                            json{{"code", 1}, {"msg", info.dump()}}.dump());
                return;
            }
        answerLater(delay(), "redeemVerifyCodeCallback",
                    json{{"code", 0}, {"msg", "invalid code"}}.dump());
    });
    // Succeeds for any argument and leaves "redeemCodes" as it was, so a code that has been used
    // up still verifies afterwards.
    s["redeemOffCodeStatic"] = none([this](const Args&) {
        answerLater(delay(), "redeemOffCodeCallback", json{{"code", 1}, {"msg", ""}}.dump());
    });
}

}  // namespace plat
