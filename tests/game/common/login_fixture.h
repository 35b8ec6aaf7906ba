// A test login procedure driven headless against the game-server stand-in and the simulated
// device: the SDK root and its managers answer from the device profile, the procedure's
// machine is ticked after every frame, and the saved login user lives in memory.
//
// Server answers arrive in wall time while the virtual clock stands still (frames of 0 s);
// time-outs are made by holding an answer and stepping virtual time.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/type_name.h"
#include "game/common/login/login_helper.h"
#include "game/common/login/login_procedure_base.h"
#include "game/common/login/login_report.h"
#include "game/common/login/login_states.h"
#include "platform/device/device.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/report/register.h"
#include "sdk/services/report/report_manager.h"
#include "tests/framework/net/net_fixture.h"

namespace game::login::test {

using nlohmann::json;

// Runs a login procedure without a screen and records what it does. TestLogin notes each hook call
// in vectors, while LoginTest sets up the device, the SDK, the saved user and the state machine
// around it. A test calls Start, begins an attempt, and then waits with Await or Settle, which run
// frames and tick the machine through Step; nothing moves between those calls. Afterwards the
// helpers read the outcome from the procedure, the device's reports and journal, and the server's
// transcript. Much of the login state is static, so it is reset both before and after each test.
class TestLogin : public LoginProcedureBase {
public:
    enum class Then { Nothing, Login, Cutover };
    // Decides how the procedure goes on once the server is reached: a normal login, a cutover
    // login, or nothing, which leaves the next step to the test.
    Then afterConnect = Then::Login;
    bool needSyn = true, allowOld = false;
    std::vector<std::string> calls;
    std::vector<LoginFailCode> connectionFails, fails;

    void SuccessToConnectionServer() override {
        calls.push_back("connected");
        if (afterConnect == Then::Login) Login();
        if (afterConnect == Then::Cutover) CutoverLogin();
    }
    void LoginSuccess() override { calls.push_back("success"); }
    // Recorded only, without calling the base class, unlike LoginFail below, which also lets the
    // base do its normal failure work.
    void FailToConnectionServer(LoginFailCode code) override { connectionFails.push_back(code); }
    void LoginFail(LoginFailCode code, const std::string& reason) override {
        fails.push_back(code);
        LoginProcedureBase::LoginFail(code, reason);
    }
    void ShowBindConfirmTips() override { calls.push_back("ask new"); }
    void ShowOldUserBindConfirmTips() override { calls.push_back("ask old"); }
    bool NeedSynData() const override { return needSyn; }
    bool AllowOldPlayerBindTourist() const override { return allowOld; }
    void OnOtherPlayerData(std::int64_t uid,
                           const std::map<std::string, std::string>* data) override {
        // The two endings keep a null map apart from one that is present but empty.
        calls.push_back("other " + std::to_string(uid) + (data ? " data" : " null"));
    }

    // Sends an event straight to the machine, so a test can reach a transition without the outside
    // cause.
    void Fire(int event, std::any data = {}) { m_Fsm->FireEvent(this, event, data); }
    std::string State() const {
        auto* s = Machine() ? Machine()->CurrentState() : nullptr;
        // The cast relies on each state of this machine deriving from LoginStateBase. The text is
        // empty before the machine exists or has entered a state.
        return s ? static_cast<LoginStateBase*>(s)->Name() : std::string();
    }
};

class LoginTest : public gf::test::NetTest {
protected:
    LoginTest() {
        gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
        gf::CLog::SetIsShowLog(true);
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::IsVersionPackage = false;
        sdk::ReportManager::useReportType = sdk::UseReportType::NewReport;
        // Comes before InitSDK, since the SDK and its managers answer from this device's profile.
        device = &plat::Device::install(*player);
        device->patchProfile({{"answerDelaySeconds", 0}});
        sdk::RegisterReportComponents(player->components());
        sdk::RegisterAdsComponents(player->components());
        sdk::QEVSDKManager::InitSDK();
        player->runFrames(1);
        // These values are static and would otherwise carry over from the test before.
        gf::ILoginProcedure::accountType = gf::AccountType::None;
        gf::ILoginProcedure::IsLoginInvalid = false;
        LoginStateBase::LoginSuccess = false;
        Report::uid.clear();
        LoginHelper::Reset();
        // The callbacks capture this fixture, so they must be replaced before it goes away; the
        // destructor does that. Reading and saving both copy the user, so later changes made by
        // the login do not alter the saved one.
        LoginProcedureBase::SetSavedLoginUser({
            .ReadLoginUserInfo =
                [this] { return saved ? std::make_shared<gf::LoginUserData>(*saved) : nullptr; },
            .SaveLoginUserInfo =
                [this](const gf::LoginUserData& u) {
                    saved = std::make_shared<gf::LoginUserData>(u);
                },
            .DeleteLoginInfo = [this] { saved = nullptr; },
            .ResolveUserInfo = [](const std::string& text) { return Resolve(text); },
        });
        progress = &Watch(LoginEvent::LoginProgress);
        Web();
        // Points into the framework's module, which ends with GameFrameEntry::Shutdown, so it must
        // not be used after that.
        fsms = &gf::GameFrameEntry::GetModule<gf::FsmManager>();
    }
    ~LoginTest() override {
        // The procedure is disposed first, while the framework that runs its machine is still
        // there; only then are the modules shut down.
        login.Dispose();
        gf::GameFrameEntry::Shutdown();
        LoginProcedureBase::SetSavedLoginUser({});
        gf::ILoginProcedure::accountType = gf::AccountType::None;
        gf::ILoginProcedure::IsLoginInvalid = false;
        gf::DataManagerPool::SetSaveDisabled(false);
        // A failed or unfinished login can leave the game paused. Lifting the pause needs a
        // current player, hence the check.
        if (eng::Player::hasCurrent()) gf::GlobalData::PauseGame(false);
        if (sdk::QEVSDKManager::HasInstance()) sdk::QEVSDKManager::Instance().Shutdown();
    }

    // The SDK's user text "{key=value, ...}" read the simple way the tests need.
    static std::shared_ptr<gf::LoginUserData> Resolve(const std::string& text) {
        if (text.empty()) return nullptr;
        auto user = std::make_shared<gf::LoginUserData>();
        // For "{a=1, b=2}" the braces go first, then the commas split the rest into "a=1" and "
        // b=2", and the blank before b is removed from the key. Values keep their blanks, and a
        // comma inside a value would split it.
        std::string body = text;
        std::erase(body, '{');
        std::erase(body, '}');
        std::size_t at = 0;
        while (at <= body.size()) {
            std::size_t comma = body.find(',', at);
            std::string piece =
                body.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            // Splits at the first equals sign, so a value may contain more of them; a piece
            // without one is skipped.
            if (auto eq = piece.find('='); eq != std::string::npos) {
                std::string key = piece.substr(0, eq);
                std::erase(key, ' ');
                // Names and fields correspond by index; a key that matches no name is ignored.
                const auto& names = gf::LoginUserData::FieldNames();
                auto fields = user->Fields();
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == key) *fields[i] = piece.substr(eq + 1);
            }
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        return user;
    }
    static std::shared_ptr<gf::LoginUserData> User(const std::string& id, const std::string& type) {
        auto u = std::make_shared<gf::LoginUserData>();
        u->userId = id;
        u->type = type;
        return u;
    }

    void Start() { login.Init(server->BaseUrl(), "2.0.1"); }
    void Values(json values) { device->patchProfile({{"values", std::move(values)}}); }
    void Account(json account) { device->patchProfile({{"account", std::move(account)}}); }

    // One frame of dt seconds, then the login machine.
    void Step(double dt) {
        // The time has to be set before the frame that uses it.
        player->setNextFrameTime(dt);
        player->frame();
        // The machine is ticked by hand with the frame's own times. While the time scale is 0 the
        // first value is 0 and the second still advances, so time-outs on unscaled time keep
        // running.
        fsms->OnUpdate(player->time().deltaTime, player->time().unscaledDeltaTime);
    }
    // Frames of no time until done holds (the server answers meanwhile in wall time).
    bool Await(const std::function<bool()>& done, double wallSeconds = 20) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(wallSeconds * 1000));
        // The condition is tested before the first step, so no frame runs if it already holds. The
        // limit is real time, because virtual time stands still here.
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step(0);
            // Gives the server real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Virtual time in steps (unscaled seconds; scaled time follows the time scale).
    void Advance(double seconds, double step = 0.25) {
        // The small margin absorbs rounding, so 1 s gives exactly four steps of 0.25. A length
        // that is no multiple is rounded up: 0.6 s runs three steps, 0.75 s.
        for (double t = 0; t < seconds - 1e-9; t += step) Step(step);
    }
    // Waits until the attempt is over: success, back to idle, or a bind question.
    bool Settle() {
        return Await([&] {
            const std::string s = login.State();
            // A bind question leaves the machine waiting in LoginServer. Both conditions are
            // needed, as the question stays the last recorded call until another hook runs.
            const bool asked = !login.calls.empty() && login.calls.back().starts_with("ask") &&
                               s.ends_with(".LoginServer");
            return asked || (!login.IsLogining() &&
                             (s.ends_with(".LoginSuccess") || s.ends_with(".IdelState")));
        });
    }
    // A whole first login from the server check; true when it succeeded.
    bool FirstLogin() {
        // Only calls made from here on count, so a success from an earlier attempt cannot be taken
        // for this one.
        const std::size_t before = login.calls.size();
        EXPECT_TRUE(login.CheckServerConnection());
        EXPECT_TRUE(Settle());
        for (std::size_t i = before; i < login.calls.size(); ++i)
            if (login.calls[i] == "success") return true;
        return false;
    }
    // Waits until the server holds a request (the test has scripted `path` to be held).
    bool Held(const std::string& path) {
        (void)path;
        // Counts held requests of whatever path, so the test should hold just the one it waits
        // for.
        return Await([&] { return server->HeldCount() > 0; });
    }

    std::vector<int> Progress() const {
        std::vector<int> out;
        // The first argument of each progress event, in the order of arrival.
        for (const auto& a : progress->args) out.push_back(int(*a.Get<User_LoginProgress>(0)));
        return out;
    }
    // The login events the device got, in order, without the state entries and exits.
    std::vector<std::string> Reports() const {
        // Keeps reports whose first argument starts with "login_", apart from the state entries
        // and exits and the user id change, so tests can compare the main sequence as one list.
        std::vector<std::string> out;
        for (const auto& r : device->reports())
            if (!r.args.empty() && r.args[0].starts_with("login_") &&
                r.args[0] != "login_enterfsm" && r.args[0] != "login_leavefsm" &&
                r.args[0] != "login_userid_change")
                out.push_back(r.args[0]);
        return out;
    }
    std::vector<std::string> ReportJson(const std::string& key) const {
        std::vector<std::string> out;
        // The second argument carries the content; reports without one are passed over.
        for (const auto& r : device->reports())
            if (r.args.size() > 1 && r.args[0] == key) out.push_back(r.args[1]);
        return out;
    }
    // Counts calls the device received by method name, whereas Requests below counts what reached
    // the server, repeats included.
    int Sent(const std::string& method) const {
        int n = 0;
        for (const auto& c : device->journal()) n += c.method == method;
        return n;
    }
    int Requests(const std::string& path) {
        int n = 0;
        for (const auto& e : server->Transcript()) n += e.path == path;
        return n;
    }
    bool Paused() const { return player->time().timeScale == 0; }

    plat::Device* device = nullptr;
    gf::FsmManager* fsms = nullptr;
    // Null means that no user is saved; a test can set it before the login reads it.
    std::shared_ptr<gf::LoginUserData> saved;
    Seen* progress = nullptr;
    TestLogin login;
};

inline std::string StateName(const char* shortName) {
    // Gives the full name that State() returns: "IdelState" becomes
    // "CommonGameModule.Login.IdelState", whose ending Settle looks for.
    return std::string("CommonGameModule.Login.") + shortName;
}

}  // namespace game::login::test
