/*
 * Connects the framework's hook tables to the SDK managers, so that framework code can reach the
 * SDK without naming it. LinkStartup is the entry: it fills the start-up, age-limit, language and
 * resource hooks and calls the smaller Link functions for the rest. A call then runs from the
 * framework through a stored lambda to an SDK manager, which is looked up at that moment and not
 * at linking. Where that lookup gives a null pointer, hooks that act do nothing, and hooks that
 * answer return 0, false or an empty string.
 */
#include "sdk/startup/startup_links.h"

#include "framework/data/file_manager.h"
#include "framework/kernel/antiaddiction/anti_addiction.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/package/yo_resources_module.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/iap_manager.h"
#include "sdk/core/permissions.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/iap/iap_button.h"
#include "sdk/services/rating/rating_link.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {

namespace {

// A named function because two tables use it, the start-up hooks and the language module's.
// Without a ReportManager the error is dropped.
void ReportClientError(int code, const std::string& text) {
    if (auto* reports = ReportManager::Instance()) reports->Reportclient_error(code, text);
}

}  // namespace

// Hands the audio manager five calls into the platform tools. The tools are fetched anew in each
// one, so a call made before they exist is skipped and a later one still gets through.
void LinkNativeEffects() {
    gf::AudioManager::SetNative({
        .PreloadEffect =
            [](const std::string& paths) {
                if (auto* tools = SDKToolManager::Instance()) tools->PreloadEffect(paths);
            },
        .PlayEffect =
            [](const std::string& path, bool isLoop, float pitch, float pan, float gain) {
                auto* tools = SDKToolManager::Instance();
                // The caller needs an int in any case, so 0 stands in when there are no tools to
                // play the effect.
                return tools ? tools->PlayEffect(path, isLoop, pitch, pan, gain) : 0;
            },
        .StopEffect =
            [](int id) {
                if (auto* tools = SDKToolManager::Instance()) tools->StopEffect(id);
            },
        .SetEffectsVolume =
            [](float volume) {
                if (auto* tools = SDKToolManager::Instance()) tools->SetEffectsVolume(volume);
            },
        .End =
            [] {
                if (auto* tools = SDKToolManager::Instance()) tools->End();
            },
    });
}

// The process settings applied once the game starts: the second SDK start, the ads' game name,
// and the log switch of a release package, which follows the SDK's answer.
void LinkCommonSettings() {
    // InitSDK is also the initSdk of the start-up table, so one game start reaches it twice and it
    // must bear the second call. In a release package isSupportLog decides what follows: on true
    // the product test expects one toast and one gmtool_showlog report, on false neither.
    gf::GameFrameEntry::SetCommonSettingsHooks({
        .initSdk = [] { QEVSDKManager::InitSDK(); },
        .isReleaseVersion = [] { return gf::GlobalData::IsReleaseVersion(); },
        .isSupportLog =
            [] {
                auto* tools = SDKToolManager::Instance();
                // The && keeps the null pointer from being used and makes missing tools count as
                // "log not supported".
                return tools && tools->IsSupportLogStatic();
            },
        .setAdsGameName =
            [](const std::string& name) {
                if (auto* ads = AdsManager::Instance()) ads->SetAdsGameName(name);
            },
        .showToast =
            [](const std::string& text) {
                if (auto* tools = SDKToolManager::Instance()) tools->ShowToast(text);
            },
        .reportLogOpen =
            [] {
                if (auto* reports = ReportManager::Instance()) reports->ReportGMLogOpen();
            },
    });
}

// A save that fails (disk full, a folder in the file's place) tells the player in their language.
void LinkSaveErrorToast() {
    // The text is one of the framework's own (the built-in language table).
    gf::FileManager::Instance().SetSaveErrorToast([] {
        // The text is looked up when the save fails, not when this is linked, so it follows a
        // language chosen in between.
        if (auto* tools = SDKToolManager::Instance())
            tools->ShowToast(gf::GameFrameLang::Get(std::string("GF.SaveDataError")));
    });
}

// Only registers callbacks: the lambdas written here capture nothing, so they hold no pointer that
// could go stale between linking and the call. A hook added to the start-up table also needs an
// entry in the hand-written list of the product test NoHookOfTheStartIsLeftEmpty.
void LinkStartup() {
    gf::Startup::SetHooks({
        .initSdk = [] { QEVSDKManager::InitSDK(); },
        .addStartGameAction =
            [](std::function<void(const std::string&)> callback) {
                // The callback arrives by value and is moved on, so this lambda keeps no copy.
                // Instance() of this manager is used with a dot, not as a pointer, hence no null
                // check as in the neighbours.
                QEVSDKManager::Instance().AdddStartGameAction(std::move(callback));
            },
        .goUnionGameHome =
            [] {
                if (auto* tools = SDKToolManager::Instance()) tools->GoUnionGameHomeStatic();
            },
        .showUnionGame =
            [](int engineType, const std::string& gameName) {
                if (auto* tools = SDKToolManager::Instance())
                    tools->ShowUnionGameStatic(engineType, gameName);
            },
        .isGameHomeThisEngine =
            [] {
                auto* tools = SDKToolManager::Instance();
                // Missing tools answer false, the same as a game home that does not belong to this
                // engine.
                return tools && tools->IsGameHomeThisEngine();
            },
        .gameStarts =
            [] {
                if (auto* tools = SDKToolManager::Instance()) tools->U3DGameStart();
            },
        .setGameId =
            [](int gameId) {
                if (auto* info = AppInfoManager::Instance()) info->SetGameId(gameId);
            },
        .startMineGame =
            [] {
                if (auto* reports = ReportManager::Instance()) reports->StartMineGame();
            },
        .closeIapProcedure =
            [] {
                if (auto* iap = IapManager::Instance()) iap->CloseIapProcedure();
            },
        .hideBanner =
            [] {
                if (auto* ads = AdsManager::Instance()) ads->HideBanner();
            },
        .initAudioManager = [] { gf::AudioManager::Instance().InitAudioManager(); },
        .destroyAudioManager = [] { gf::AudioManager::Instance().Destroy(); },
        .checkPermissions =
            [](int homeCount, double playSeconds) {
                PermissionMgr::CheckRequestPermission(homeCount, playSeconds);
            },
        .showUpdateDialog =
            [] {
                if (auto* user = AppUserManager::Instance()) user->ShowUpdateDalogStatic();
            },
        .reportClientError = ReportClientError,
        .reportSaveUserData =
            [](const std::string& info) {
                if (auto* reports = ReportManager::Instance()) reports->ReportSaveUserData(info);
            },
    });
    // Registered by name with the game frame and apart from the start-up table, so that permission
    // requests are cleared when the frame shuts down.
    gf::GameFrameEntry::SetShutdownHook("PermissionMgr", [] { PermissionMgr::ClearRequests(); });
    LinkCommonSettings();
    LinkNetwork();
    gf::AntiAddiction::SetHooks({
        .underAgeLimitLevel =
            [] {
                auto* user = AppUserManager::Instance();
                // Level 0 is the answer while there is no user manager, so the age-limit code gets
                // a number in every case.
                return user ? user->GetUnderAgeLimitLevelStatic() : 0;
            },
        .appInfoPageVersion =
            [] {
                auto* tools = SDKToolManager::Instance();
                return tools ? tools->GetAppInfoPageVersion() : 0;
            },
    });
    // The device's language picks the game's; with its region it decides whether the device
    // counts as a simplified-Chinese one.
    gf::LangModule::hooks().localeLanguageCode = [] {
        auto* info = AppInfoManager::Instance();
        return info ? info->GetLocaleLanguageCode() : 0;
    };
    // The language hooks are assigned field by field, not as a whole table. The table also holds
    // configTables and refreshWindows, which are not set here, and replacing it would wipe them.
    gf::LangModule::hooks().systemRegion = [] {
        auto* info = AppInfoManager::Instance();
        return info ? info->GetSystemLanguage() : 0;
    };
    gf::LangModule::hooks().reportClientError = ReportClientError;
    // Buy buttons click through the interface sounds.
    IAPButton::PlayClickSound = [](int audioId) {
        // Play takes a list of ids even for one sound, so the button's id goes in as a list of
        // one.
        gf::UIAudioManager::Instance().Play(gf::AudioCompositeType::Parallel, {audioId});
    };
    LinkNativeEffects();
    LinkRating();
    LinkSaveErrorToast();
    // The content-server address of the asset-package mode: the application's name and
    // installed version (the team's CDN folder is the SDK tools' to answer when they offer it).
    gf::YOResourcesModule::SetHooks({
        .packageName =
            [] {
                auto* info = AppInfoManager::Instance();
                // A missing manager and a missing name both become an empty string, so the
                // resource module has to treat empty as "unknown".
                return info ? info->GetPackageName().value_or("") : std::string();
            },
        .installVersion =
            [] {
                auto* info = AppInfoManager::Instance();
                return info ? info->GetInstallVersion().value_or("") : std::string();
            },
    });
}

}  // namespace sdk
