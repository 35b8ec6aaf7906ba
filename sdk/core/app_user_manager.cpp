/*
 * Handles login, logout, sharing, the anti-addiction banner and the rating prompt on top of the
 * native SDK. Calls go out through Dispatch, and the native side answers later with messages that
 * awake() ties to the callback methods. Those parse the answer and hand it to LoginProcedure,
 * which may be null at any time and is checked before each use. Rating requests pass one common
 * gate, then open their window through hooks that must be set beforehand.
 */
#include "sdk/core/app_user_manager.h"

#include <nlohmann/json.hpp>

#include <any>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/template.h"
#include "framework/data/clog.h"
#include "framework/data/secret_mask.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_sync.h"
#include "framework/kernel/global/global_data.h"
#include "framework/ui/window/ui_module.h"
#include "sdk/core/android_call.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/util.h"

namespace sdk {
namespace {

// The hooks live in a function-local static and not in the manager, so they can be set before a
// manager exists and outlast it.
RatingHooks& Rating() {
    static RatingHooks hooks;
    return hooks;
}

const char* GroupName(gf::DomainGroup g) {
    static const char* names[] = {"None", "A", "B", "C", "D", "E"};
    const int i = static_cast<int>(g);
    // The enum value is the index, so the names must follow the enum's order: 1 gives "A", 5 gives
    // "E", and 6 or a negative value gives "None".
    return i >= 0 && i < 6 ? names[i] : "None";
}

}  // namespace

// Both tables are expanded twice, first into the native calls of AppUserAndroid, then into the
// AppUserManager methods that dispatch to them. A new entry in a table thus reaches both classes.
#define SDK_USER_BRIDGE_DEF(...) SDK_BRIDGE_DEF(AppUserAndroid, gf::LogTAG::SDK, __VA_ARGS__)
SDK_USER_CORE_OPS(SDK_USER_BRIDGE_DEF)
SDK_USER_MORE_OPS(SDK_USER_BRIDGE_DEF)
#undef SDK_USER_BRIDGE_DEF

#define SDK_USER_DEF(...) SDK_MANAGER_DEF(AppUserManager, AppUserAndroid, __VA_ARGS__)
SDK_USER_CORE_OPS(SDK_USER_DEF)
SDK_USER_MORE_OPS(SDK_USER_DEF)
#undef SDK_USER_DEF

// ---- Operations with their own bodies ----------------------------------------------------

OptString AppUserManager::LoginGetCurrentUserInfo() {
    // The log line is written inside the native branch, so an answer from the alternative SDK is
    // not logged here.
    return Dispatch<OptString>([](ISDK& alt) { return alt.LoginGetCurrentUserInfo(); },
                               [] {
                                   OptString record = AppUserAndroid::LoginGetCurrentUserInfo();
                                   // The record may hold the password and tokens.
                                   gf::CLog::Log(gf::LogTAG::SDK,
                                                 "调用安卓loginGetCurrentUserInfo::  返回值为：[" +
                                                     gf::MaskSecrets(record.value_or("")) + "]");
                                   return record;
                               });
}

void AppUserManager::ServerNoUiLoginAppStatic(const std::string& atype, const std::string& openId,
                                              const std::string& unionPassword) {
    Dispatch<void>([&](ISDK& alt) { alt.ServerNoUiLoginAppStatic(atype, openId, unionPassword); },
                   [&] {
                       AppUserAndroid::ServerNoUiLoginAppStatic(atype, openId, unionPassword);
                       // The line names atype and openId and leaves unionPassword out; keep it so
                       // when adding arguments.
                       gf::CLog::Log(gf::LogTAG::SDK, "调用安卓serverNoUiLoginAppStatic: atype[" +
                                                          atype + "]openId[" + openId + "]");
                   });
}

OptString AppUserManager::ServerLoginGetUserInfoStatic() {
    return Dispatch<OptString>(
        [](ISDK& alt) { return alt.ServerLoginGetUserInfoStatic(); },
        [] {
            OptString record = AppUserAndroid::ServerLoginGetUserInfoStatic();
            // Logs the call without its result, since the record describes the user's account.
            gf::CLog::Log(gf::LogTAG::SDK, "调用安卓serverLoginGetUserInfoStatic: ");
            return record;
        });
}

int AppUserManager::GetOrganicInstallStatic() {
    // IsCanShowEvaluate() relies on two results: -1 for an unknown user type and 0 for an organic
    // install.
    int result = Dispatch<int>([](ISDK& alt) { return alt.GetOrganicInstallStatic(); },
                               [] { return AppUserAndroid::GetOrganicInstallStatic(); });
    gf::CLog::Log(gf::LogTAG::SDK,
                  "调用代理层getOrganicInstallStatic: 结果为:[" + std::to_string(result) + "]");
    return result;
}

void AppUserManager::GameServiceUnlockAchievements(int atype, const std::string& achievementId,
                                                   int increment) {
    Dispatch<void>(
        [&](ISDK& alt) { alt.GameServiceUnlockAchievements(atype, achievementId, increment); },
        [&] { AppUserAndroid::GameServiceUnlockAchievements(atype, achievementId, increment); });
    gf::CLog::Log(gf::LogTAG::SDK,
                  eng::log::join("调用代理层gameServiceUnlockAchievements:atype[", atype,
                                 "]achievementId[", achievementId, "]increment[", increment, "]"));
}

void AppUserManager::GameServiceShowAchievements() {
    Dispatch<void>([](ISDK& alt) { alt.GameServiceShowAchievements(); },
                   [] { AppUserAndroid::GameServiceShowAchievements(); });
    gf::CLog::Log(gf::LogTAG::SDK, "调用代理层gameServiceShowAchievements:");
}

bool AppUserManager::GameServiceIsShowAchievements() {
    bool result = Dispatch<bool>([](ISDK& alt) { return alt.GameServiceIsShowAchievements(); },
                                 [] { return AppUserAndroid::GameServiceIsShowAchievements(); });
    gf::CLog::Log(gf::LogTAG::SDK,
                  "调用代理层gameServiceIsShowAchievements: 结果为:[" + ValueText(result) + "]");
    return result;
}

void AppUserManager::GameShareDynamicLinks(const std::string& aJson) {
    Dispatch<void>([&](ISDK& alt) { alt.GameShareDynamicLinks(aJson); },
                   [&] { AppUserAndroid::GameShareDynamicLinks(aJson); });
    gf::CLog::Log(gf::LogTAG::SDK, "调用代理层gameShareDynamicLinks:aJson[" + aJson + "]");
}

OptString AppUserManager::GameGetCurDynamicLinks() {
    OptString result = Dispatch<OptString>([](ISDK& alt) { return alt.GameGetCurDynamicLinks(); },
                                           [] { return AppUserAndroid::GameGetCurDynamicLinks(); });
    gf::CLog::Log(gf::LogTAG::SDK,
                  "调用代理层gameGetCurDynamicLinks: 结果为:[" + result.value_or("") + "]");
    return result;
}

bool AppUserManager::IsShowShare_Override() {
    // In a version package the answer is false at once and the SDK is not asked.
    return !gf::AppSetting::IsVersionPackage && IsShowShare();
}

bool AppUserManager::ShowLogin_Override() {
    return !gf::AppSetting::IsVersionPackage && ShowLogin();
}

bool AppUserManager::IsShowGameCollection() {
    auto* info = AppInfoManager::Instance();
    // Without an AppInfoManager the entry counts as hidden. Despite its name, the operation called
    // here returns a yes or no that is used as the answer.
    return info && info->ShowMoreGameStatic();
}

// ---- Start-up ----------------------------------------------------------------------------

void AppUserManager::awake() {
    // Set first, because the hooks installed below find the manager through Instance().
    instance_ = this;
    CreateAntiAddiction();
    onMessage("loginCallback", [this](const std::string& d) { loginCallback(d); });
    onMessage("serverLoginResultCallBack",
              [this](const std::string& d) { serverLoginResultCallBack(d); });
    onMessage("serverLoginUserOverCallBack",
              [this](const std::string&) { serverLoginUserOverCallBack(); });
    onMessage("serverLoginStateExitCallBack",
              [this](const std::string&) { serverLoginStateExitCallBack(); });
    gf::MsgDispatcher::AddEventListener(
        "GF_HttpServerErrorCode",
        gf::MsgDispatcher::EventHandler::Bind(this, &AppUserManager::HttpServerErrorCode));
    // The data managers ask the account whether a login runs and whether the server is used.
    gf::DataSyncHooks hooks = gf::DataSync::CurrentHooks();
    // Starts from the current hooks and puts the changed set back, so answers installed by others
    // are kept. The lambdas look the manager up on each call instead of capturing this, because
    // onDestroy() does not take them out and they can be called after the manager is gone.
    gf::ILoginProcedure::AnswerDataSync(hooks, [] {
        auto* user = Instance();
        return user ? user->LoginProcedure : nullptr;
    });
    hooks.isUseServer = [] {
        auto* user = Instance();
        return user && user->IsUseServer();
    };
    gf::DataSync::SetHooks(std::move(hooks));
    // LoginProcedure is a plain pointer that the manager does not own. Clearing it when its target
    // dies keeps the null checks before each use meaningful; the comparison leaves a newer
    // procedure in place.
    gf::ILoginProcedure::OnDestroyed = [](gf::ILoginProcedure* gone) {
        if (auto* user = Instance(); user && user->LoginProcedure == gone)
            user->LoginProcedure = nullptr;
    };
}

void AppUserManager::onDestroy() {
    // The handler is bound to the same object and method as in awake(), which is what identifies
    // the listener to remove. Left registered, it would be called on a destroyed manager.
    gf::MsgDispatcher::RemoveEventListener(
        "GF_HttpServerErrorCode",
        gf::MsgDispatcher::EventHandler::Bind(this, &AppUserManager::HttpServerErrorCode));
    // If another manager has taken the slot in its awake(), it stays there.
    if (instance_.get() == this) instance_.reset();
}

// ---- Login -------------------------------------------------------------------------------

void AppUserManager::LoginComStatic_Override(int inOrOut, LoginCallBackFn callBack) {
    // Stored before the request goes out, so that loginCallback() finds it however soon the answer
    // comes. A function still waiting from an earlier request is replaced and will not be called.
    LoginCallBack = std::move(callBack);
    LoginComStatic(inOrOut);
}

std::optional<std::string> AppUserManager::LoginTypeOf(int type, int subType) {
    // Joins the two numbers into one key: type 2 with subType 7 gives 27 and so "8", type 5 with
    // subType 0 gives 50 and so "0". A subType is expected to be a single digit. Pairs outside the
    // table give no type, which the caller must handle.
    switch (type * 10 + subType) {
        case 21:
            return "2";
        case 22:
            return "1";
        case 23:
            return "7";
        case 27:
            return "8";
        case 28:
            return "11";
        case 50:
            return "0";
        default:
            return std::nullopt;
    }
}

bool AppUserManager::IsUseServer() const {
    // Account types up to and including 10 do not use the server. An invalid login turns it off
    // for the others too, until IsLoginInvalid is reset.
    return static_cast<int>(gf::ILoginProcedure::accountType) > 10 &&
           !gf::ILoginProcedure::IsLoginInvalid;
}

void AppUserManager::loginCallback(const std::string& data) {
    // The answer carries the login token and the user record.
    gf::CLog::Log(gf::LogTAG::SDK, "Login:收到登陆回调" + gf::MaskSecrets(data));
    // These defaults are also what an unreadable answer reports: the procedure and the waiting
    // callback still hear of it, with code 0 and an empty record, so no one is left waiting.
    int code = 0;
    std::string userInfo;
    auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) {
        eng::log::warning("登录回调数据解析异常", "not a JSON object");
    } else {
        AnswerData d = Util::DataParse(data);
        // The code is read as text and then converted: "1" gives 1, and text that is not a number
        // gives 0.
        code = Util::ParseInt32(d.Text("code")).value_or(0);
        userInfo = d.Text("userInfo");
    }
    if (!LoginProcedure)
        eng::log::warning("登录流程为null");
    else
        LoginProcedure->loginCallback(code, userInfo);
    // The callback is taken out and the member cleared before the call, so it runs once per
    // request. It may start another login from inside, and the function stored then is not wiped.
    LoginCallBackFn once = std::move(LoginCallBack);
    LoginCallBack = nullptr;
    if (once) once(code, userInfo);
}

void AppUserManager::serverLoginResultCallBack(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "Login:收到3.0登陆回调" + gf::MaskSecrets(data));
    const int type = Util::ParseInt32(Util::DataParse(data).Text("type")).value_or(0);
    // Any type but 1 is passed on without a user, and so is a missing or unreadable type, as 0.
    // For 1 the message holds no user record, so it is fetched from the SDK in the next step.
    if (type != 1) {
        if (LoginProcedure) LoginProcedure->loginCallback3p0(type, nullptr);
        return;
    }
    auto info = nlohmann::json::parse(ServerLoginGetUserInfoStatic().value_or(""), nullptr, false);
    gf::CLog::Log(gf::LogTAG::GameTAG1, "Login:解析SDK用户信息");
    // A missing or malformed record becomes an empty object, so the code below sees absent fields
    // and the procedure still gets its answer.
    if (!info.is_object()) info = nlohmann::json::object();
    auto text = [](const nlohmann::json& o, const char* key) -> std::string {
        // Accepts a field of any JSON kind: "abc" gives abc, the number 123 gives "123", null or a
        // missing key gives "".
        if (!o.is_object() || !o.contains(key)) return {};
        const auto& v = o[key];
        return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
    };
    auto number = [](const nlohmann::json& o, const char* key) {
        // Takes 2 as well as "2". A missing key, a fraction or any other kind gives 0.
        if (!o.is_object() || !o.contains(key)) return 0;
        const auto& v = o[key];
        if (v.is_number_integer()) return v.get<int>();
        if (v.is_string()) return Util::ParseInt32(v.get<std::string>()).value_or(0);
        return 0;
    };
    gf::LoginUserData user;
    const auto& accounts = info.contains("accountInfo") ? info["accountInfo"] : nlohmann::json();
    // The first account alone decides the login type. With no account the error is logged and the
    // login goes on, leaving user.type as LoginUserData sets it.
    if (accounts.is_array() && !accounts.empty())
        user.type = LoginTypeOf(number(accounts[0], "type"), number(accounts[0], "subType"));
    else
        gf::CLog::Error("Login:登录异常，SDK返回的accountInfo账号信息为空");
    user.userId = text(info, "userId");
    user.deviceId =
        text(info.contains("userInfo") ? info["userInfo"] : nlohmann::json(), "deviceId");
    // Must come after both ids and the type are filled in, because the check needs the type and
    // the replacement needs deviceId.
    if (user.IsTourist()) {
        gf::CLog::Log(gf::LogTAG::GameTAG1, "Login:当前账号是游客，设备ID作为userid");
        user.userId = user.deviceId;
    }
    gf::CLog::Log(gf::LogTAG::GameTAG1, "Login:登录用户信息 type[" + user.type.value_or("null") +
                                            "]  userId[" + user.userId.value_or("") +
                                            "]  deviceId[" + user.deviceId.value_or("") + "]");
    // The pointer refers to a local variable, so the procedure must copy what it wants to keep
    // after the call.
    if (LoginProcedure) LoginProcedure->loginCallback3p0(1, &user);
}

void AppUserManager::AddSDKLoginOutUserOver(std::function<void()> callback) {
    // Empty functions are dropped here, so serverLoginUserOverCallBack() can call each entry
    // unchecked. Entries are not removed after a run and are called again at the next account
    // removal.
    if (callback) m_serverLoginUserOver.push_back(std::move(callback));
}

void AppUserManager::ClearLocalUserData() {
    gf::FileCipher::ClearLocalData();
}

void AppUserManager::serverLoginUserOverCallBack() {
    gf::CLog::Log(gf::LogTAG::GFDefault, "收到注销回调：serverLoginUserOverCallBack");
    // Runs over a copy, so a listener may add another one without upsetting the loop; the new one
    // waits for the next time. The listeners and the procedure come before the clearing, while the
    // local data is still there for them.
    for (auto& f : std::vector(m_serverLoginUserOver)) f();
    if (LoginProcedure) LoginProcedure->SdkLinginOutCallBack();
    ClearLocalUserData();
}

void AppUserManager::serverLoginStateExitCallBack() {
    gf::CLog::Log(gf::LogTAG::GFDefault, "收到登出回调：serverLoginStateExitCallBack");
    // Local data is cleared before quitting, so the next start does not find the old account's
    // data.
    ClearLocalUserData();
    eng::app().quit();
}

void AppUserManager::HttpServerErrorCode(const gf::Args& args) {
    // Two arguments are required although the first alone is read; shorter messages are ignored.
    if (args.Size() < 2) return;
    // The HTTP layer sends a 32-bit code; anything else is not a token error.
    const int* code = std::any_cast<int>(&args[0]);
    // The pointer form of any_cast gives null on another type instead of throwing. Codes other
    // than these three leave the login as it is.
    if (!code || (*code != 1004 && *code != 1006 && *code != 1019)) return;
    // Set before the procedure is told and also without one, so IsUseServer() is already false
    // when LoginInvalid() runs.
    gf::ILoginProcedure::IsLoginInvalid = true;
    if (LoginProcedure) {
        LoginProcedure->LoginInvalid();
        LoginProcedure->LoginInvalid(*code);
    }
}

// ---- Anti-addiction banner ---------------------------------------------------------------

void AppUserManager::ShowAntiAddiction(bool IsTop, float OffsetY, const std::string& ContentCorlor,
                                       const std::string& txtContent) {
    auto* tools = SDKToolManager::Instance();
    // Version 2 means the common information page is in use, and the banner stays away. Without a
    // tool manager the version is unknown and the banner is allowed.
    if (tools && tools->GetAppInfoPageVersion() == 2) {
        gf::CLog::Log(gf::LogTAG::SDK, "显示防沉迷失败----启用公共信息页");
        return;
    }
    gf::IAntiAddiction* banner = antiAddiction.get();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    // The UI root gives the banner its area and the UI module its parent node, so both must be
    // there along with the banner itself.
    if (!banner || !ui || !ui->UIRoot()) {
        gf::CLog::Warning("显示防沉迷失败----防沉迷组件未加载");
        return;
    }
    // Placement comes first: parent, area, edge and offset are set before the text is shown.
    banner->InitAntiAddiction(ui->_GetUINode("UIMessage"), ui->UIRoot()->rect(), IsTop, OffsetY);
    banner->ShowAntiAddiction(ContentCorlor, txtContent);
}

void AppUserManager::CloseAntiAddiction() {
    auto* tools = SDKToolManager::Instance();
    // The same test as in ShowAntiAddiction(): with the common page no banner was shown, so there
    // is none to close.
    if (tools && tools->GetAppInfoPageVersion() == 2) return;
    if (gf::IAntiAddiction* banner = antiAddiction.get()) {
        banner->CloseAntiAddiction();
    } else if (gf::AntiAddiction::IsShown() && !gf::AntiAddiction::IsClosed()) {
        // Shown, then gone with the layer it was placed on.
        gf::CLog::Warning("CloseAntiAddiction, this = null");
    }
}

void AppUserManager::CreateAntiAddiction() {
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (!assets) return;  // a player without content: no banner
    // The cast gives null both for a missing asset and for one of another kind, and the code below
    // treats the two alike.
    auto asset = std::dynamic_pointer_cast<eng::TemplateAsset>(
        assets->builtin("AntiAddiction", eng::TemplateAsset::kKind));
    // This text is what gets logged when there is no template to instantiate; otherwise
    // instantiate() can put its own reason here.
    std::string error = "no such template";
    eng::Ref<eng::Object> made = asset ? eng::instantiate(*asset, &object(), &error) : nullptr;
    auto* banner = made ? made->get<gf::AntiAddiction>() : nullptr;
    if (!banner) {
        gf::CLog::Error("防沉迷组件创建失败: " + error);
        // An object made without the banner component would stay in the scene under this one, so
        // it is removed again.
        if (made) eng::destroy(made.get());
        return;
    }
    AntiAddictionPrefab = made;
    antiAddiction = eng::Ref<gf::AntiAddiction>(banner);
}

// ---- Sharing -----------------------------------------------------------------------------

void AppUserManager::ShowShare(const std::string& DefaultTitle, const std::string& Url) {
    (void)Url;
    auto* info = AppInfoManager::Instance();
    // The online title wins, and the caller's title steps in when the parameter is missing or
    // empty.
    std::string title = info ? info->GetOnlineConfigParams("EnShare").value_or("") : "";
    if (title.empty()) title = DefaultTitle;
    const std::string link = GetShareUrl().value_or("");
    // With the title "Play" and the link "L", the first two texts are both "PlayL" and the third
    // is "L".
    ShareText(title + link, title + link, link);
}

void AppUserManager::ShowShareApp(int ShareType, const std::string& Title,
                                  const std::string& DefaulContent) {
    // The overloads differ in what they fill in: here no image and no arguments, and 0 as the last
    // value in each.
    ShareApp(ShareType, Title, DefaulContent, "", {}, 0);
}

void AppUserManager::ShowShareApp(int ShareType, const std::string& Title,
                                  const std::string& DefaulContent,
                                  const std::vector<std::string>& Args) {
    ShareApp(ShareType, Title, DefaulContent, "", Args, 0);
}

void AppUserManager::ShowShareApp(int ShareType, const std::string& Title,
                                  const std::string& DefaulContent, const std::string& ShareImg,
                                  const std::vector<std::string>& Args) {
    ShareApp(ShareType, Title, DefaulContent, ShareImg, Args, 0);
}

void AppUserManager::WXShareAppMessage(const std::string& title, const std::string& imgURL) {
    // Uses share type 0 with an empty content text; the title and the image carry the message.
    ShareApp(0, title, "", imgURL, {}, 0);
}

void AppUserManager::FirebaseDynamicLinks(const std::string& Title,
                                          const std::string& DefaulContent,
                                          const std::string& urlparam) {
    // ordered_json writes the keys as listed here, whereas the plain json type would sort them and
    // put content first. dump() also escapes quotes in the texts, so they cannot break the JSON.
    nlohmann::ordered_json data{
        {"title", Title}, {"content", DefaulContent}, {"urlparam", urlparam}};
    GameShareDynamicLinks(data.dump());
}

// ---- Rating prompt -----------------------------------------------------------------------

void AppUserManager::SetRatingHooks(RatingHooks hooks) {
    // Replaces the whole set: a hook left empty in the new one is unset afterwards.
    Rating() = std::move(hooks);
}

void AppUserManager::DriveEvaluateUserChoise(int StarNum) {
    // The procedure has to be set before a star choice can count; without it the choice is logged
    // and dropped.
    if (!driveEvaluate) {
        gf::CLog::Log(gf::LogTAG::SDK, "激励评价流程未赋值，请调用:SetDriveEvaluateProcedure");
        return;
    }
    driveEvaluate->OnDriveStarChosen(StarNum);
}

bool AppUserManager::IsCanShowEvaluate() {
    // Logs the reason and returns false, so that each refusal below is one statement and can be
    // told apart in the log.
    auto refuse = [](const char* why) {
        gf::CLog::Log(gf::LogTAG::SDK, why);
        return false;
    };
    auto* info = AppInfoManager::Instance();
    auto* tools = SDKToolManager::Instance();
    // Two forms of the same parameter: p turns a missing value into "" for the comparisons and the
    // procedure, while pOpt keeps missing apart from empty.
    const std::string p = info ? info->GetOnlineConfigParams("pingjia2020").value_or("") : "";
    const OptString pOpt = info ? info->GetOnlineConfigParams("pingjia2020") : OptString();
    if (!tools || tools->GetNetworkingStateStatic() == 0)
        return refuse("显示评价失败----网络未打开");
    if (gf::GlobalData::IsShowEvaluate() == 1) return refuse("显示评价失败----已经弹出了评价");
    // The day counter must be brought up to date before the comparison, or a prompt shown
    // yesterday could still block today. With the last prompt on day 12, day 12 refuses and day 13
    // passes.
    gf::GlobalData::CheckNewDay();
    if (gf::GlobalData::LastShowEvaluateUIDay() >= gf::GlobalData::Day())
        return refuse("显示评价失败----今天已经弹出了评价了");
    if (!IsOpen(SDKOpenFunction::ShowEvaluate)) return refuse("显示评价失败----评价开关被关闭");
    // The exact text "0" switches the prompt off; a missing or empty parameter does not.
    if (pOpt && *pOpt == "0") return refuse("显示评价失败----pingjia2020在线参数为0");
    if (!IsOpen(SDKOpenFunction::DesignMode)) return refuse("显示评价失败----开了审核");
    const float d = static_cast<float>(tools->GetDurationTimeStatic());
    gf::CLog::Log(
        gf::LogTAG::SDK,
        eng::log::join("App运行时长为[", d, "],设置的评价第一次显示时间为[", FirstEvaluateTimes,
                       "] 是否显示评价[", FirstEvaluateTimes <= d ? "True" : "False", "]"));
    // Reaching the time exactly is enough: with a limit of 300, 299 refuses and 300 passes.
    if (FirstEvaluateTimes > d) return refuse("显示评价失败----时长还未达到");
    // The rewarded rating applies to these two values alone. For any other value the checks end
    // here and the ordinary prompt may open.
    if (p != "3.4" && p != "3.5") return true;
    const int origin = GetOrganicInstallStatic();
    // An unknown user type falls back to the ordinary prompt, while a known organic user is
    // refused below.
    if (origin == -1) {
        gf::CLog::Log(gf::LogTAG::SDK,
                      "在线参数配置了激励评价，但是平台获取不到用户类型。使用2.5评价");
        return true;
    }
    gf::CLog::Log(gf::LogTAG::SDK, "使用激励评价");
    if (origin == 0) return refuse("显示激励评价失败----该用户是自然量用户");
    if (!driveEvaluate)
        return refuse("显示激励评价失败----激励评价流程未赋值，请调用:SetDriveEvaluateProcedure");
    if (gf::GlobalData::ShowEvaluateUICount() != 0)
        return refuse("显示激励评价失败----已经显示了普通评价");
    // This check is not a pure question: it starts the rewarded flow before it returns true. Call
    // it once per attempt, and not just to find out whether a button should be visible.
    driveEvaluate->StartDriveEvaluate(p);
    return true;
}

void AppUserManager::OpenEvaluateWindow(std::shared_ptr<eng::TemplateAsset> window,
                                        std::function<void()> onClose) {
    auto* info = AppInfoManager::Instance();
    const std::string p = info ? info->GetOnlineConfigParams("pingjia2020").value_or("") : "";
    // The window may be null and is passed on as it is, so the hook must cope with that. Without a
    // hook nothing opens and onClose is not called.
    if (Rating().openWindow) Rating().openWindow(p, std::move(window), std::move(onClose));
}

bool AppUserManager::ShowEvaluate_M(gf::DomainGroup domainGroup,
                                    std::function<void()> CloseBackCall) {
    // The gate comes before the resource lookup, so a refused prompt loads nothing.
    if (!IsCanShowEvaluate()) return false;
    const std::string name = std::string("Evaluate") + GroupName(domainGroup);
    // The asset name is built from the group: group A asks for "EvaluateA", and None or an unknown
    // value asks for "EvaluateNone".
    auto window = Rating().loadBuiltin ? Rating().loadBuiltin(name) : nullptr;
    // Unlike the other two overloads, this one reports false when there is no window or no hook to
    // open it.
    if (!window || !Rating().openWindow) {
        eng::log::warning("显示评价失败：请导入对应域名[", GroupName(domainGroup),
                          "]的相应评价资源");
        return false;
    }
    OpenEvaluateWindow(std::move(window), std::move(CloseBackCall));
    return true;
}

bool AppUserManager::ShowEvaluate_M(std::function<void()> CloseBackCall) {
    if (!IsCanShowEvaluate()) return false;
    std::shared_ptr<eng::TemplateAsset> window;
    try {
        // The hook may be unset or may give no record. In both cases the window stays null, and
        // OpenEvaluateWindow() is still called with it.
        auto record = Rating().resourceCollection ? Rating().resourceCollection()
                                                  : std::optional<gf::ResourceCollection>();
        if (record) {
            // A record of group None does not count, even if it holds a window.
            if (record->domainGroup != gf::DomainGroup::None && record->Evaluate)
                window = record->Evaluate;
            gf::CLog::Log(
                gf::LogTAG::SDK,
                eng::log::join("评价采取域名[", GroupName(record->domainGroup), "]的资源[",
                               window ? window->name : std::string("null"), "]"));
        }
    } catch (const std::exception& e) {
        gf::CLog::Warning(std::string("线上评价异常：") + e.what());
        // A failed lookup does not cancel the prompt: the window is reset, the call goes on with
        // null, and the method returns true.
        window = nullptr;
    }
    OpenEvaluateWindow(std::move(window), std::move(CloseBackCall));
    return true;
}

bool AppUserManager::ShowEvaluate_M(std::shared_ptr<eng::TemplateAsset> EvaluatePrefab,
                                    std::function<void()> CloseBackCall) {
    // The caller brings its own window, so no lookup is needed. True means that the gate was
    // passed, not that a window is open.
    if (!IsCanShowEvaluate()) return false;
    OpenEvaluateWindow(std::move(EvaluatePrefab), std::move(CloseBackCall));
    return true;
}

}  // namespace sdk
