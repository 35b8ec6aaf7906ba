/*
 * Gives the game static access to stored settings, to debug switches held in memory and to answers
 * from installed hooks. Stored values are not cached: getters read UserDataPrefs on each call and
 * setters write straight to it. The release check combines the package flag with a hook and masks
 * the debug switches, while the day check compares a hook's count with the stored one and
 * announces a change.
 */
#include "framework/kernel/global/global_data.h"

#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"

namespace gf {
namespace {

namespace Key = UserDataKey;

// Built on first use, so hooks can be installed even during another file's static initialisation.
GlobalData::Hooks& hooks() {
    static GlobalData::Hooks h;
    return h;
}

// Held in memory only, so both switches are off again after a restart.
bool jumpVideo = false;
bool hideVideo = false;

// Without an explicit fallback an absent value reads as 0, the same as a stored 0.
int getInt(const char* key, int fallback = 0) {
    return UserDataPrefs::GetInt(key, fallback);
}
void setInt(const char* key, int value) {
    UserDataPrefs::SetInt(key, value);
}
float getFloat(const char* key, float fallback) {
    return UserDataPrefs::GetFloat(key, fallback);
}
void setFloat(const char* key, float value) {
    UserDataPrefs::SetFloat(key, value);
}
// An absent string reads as empty, so callers cannot tell it from a stored empty one.
std::string getString(const char* key) {
    return UserDataPrefs::GetString(key, "");
}
void setString(const char* key, const std::string& value) {
    UserDataPrefs::SetString(key, value);
}

}  // namespace

// Replaces the whole set: a hook left unset in the new one drops the earlier function.
void GlobalData::SetHooks(Hooks h) {
    hooks() = std::move(h);
}

std::string GlobalData::LoginUserID() {
    return getString(Key::LoginUserID);
}
void GlobalData::SetLoginUserID(const std::string& id) {
    // Must run before the store, because LoginUserID() reads the previous id from there. Setting
    // the same id again is reported too.
    if (hooks().reportUserIdChange) hooks().reportUserIdChange(LoginUserID(), id);
    setString(Key::LoginUserID, id);
}
int GlobalData::IsSynLocalData() {
    return getInt(Key::LoginUserID);
}
void GlobalData::SetIsSynLocalData(int v) {
    setInt(Key::LoginUserID, v);
}
int GlobalData::LastShowEvaluateUIDay() {
    // Absent reads as -1, so a stored day 0 can be told from nothing stored.
    return getInt(Key::LastShowEvaluateUIDay, -1);
}
void GlobalData::SetLastShowEvaluateUIDay(int v) {
    setInt(Key::LastShowEvaluateUIDay, v);
}
int GlobalData::ShowEvaluateUICount() {
    return getInt(Key::ShowEvaluateUICount);
}
void GlobalData::SetShowEvaluateUICount(int v) {
    setInt(Key::ShowEvaluateUICount, v);
}
int GlobalData::IsShowEvaluate() {
    return getInt(Key::IsShowEvaluate);
}
void GlobalData::SetIsShowEvaluate(int v) {
    setInt(Key::IsShowEvaluate, v);
}
float GlobalData::SoundGameVolume() {
    // The fallback of 1 applies only while nothing is stored; a stored 0 is returned as 0.
    return getFloat(Key::SoundGameVolume, 1);
}
// Stored as given, without clamping to a range.
void GlobalData::SetSoundGameVolume(float v) {
    setFloat(Key::SoundGameVolume, v);
}
float GlobalData::MusicGameVolume() {
    return getFloat(Key::MusicGameVolume, 1);
}
void GlobalData::SetMusicGameVolume(float v) {
    setFloat(Key::MusicGameVolume, v);
}
int GlobalData::Day() {
    return getInt(Key::Day);
}
void GlobalData::SetDay(int v) {
    setInt(Key::Day, v);
}
int GlobalData::NoticeCount() {
    return getInt(Key::NoticeCount);
}
void GlobalData::SetNoticeCount(int v) {
    setInt(Key::NoticeCount, v);
}
std::string GlobalData::NoticeTouchtime() {
    return getString(Key::Notice_Touchtime);
}
void GlobalData::SetNoticeTouchtime(const std::string& v) {
    setString(Key::Notice_Touchtime, v);
}
int GlobalData::IDFAReceiveAward() {
    return getInt(Key::IDFAReceiveAward);
}
void GlobalData::SetIDFAReceiveAward(int v) {
    setInt(Key::IDFAReceiveAward, v);
}
int GlobalData::IDFAIsOpen() {
    return getInt(Key::IDFAIsOpen);
}
void GlobalData::SetIDFAIsOpen(int v) {
    setInt(Key::IDFAIsOpen, v);
}
std::string GlobalData::IDFATouchtime() {
    return getString(Key::IDFA_Touchtime);
}
void GlobalData::SetIDFATouchtime(const std::string& v) {
    setString(Key::IDFA_Touchtime, v);
}
int GlobalData::ClickUserProtocol() {
    return getInt(Key::ClickUserProtocol);
}
void GlobalData::SetClickUserProtocol(int v) {
    setInt(Key::ClickUserProtocol, v);
}
std::string GlobalData::ZuruRaraZoduGame() {
    return getString(Key::ZuruRaraZoduGame);
}
void GlobalData::SetZuruRaraZoduGame(const std::string& v) {
    setString(Key::ZuruRaraZoduGame, v);
}
// Reads 0 on a fresh store, unlike the two volumes, which start at 1.
int GlobalData::Vibration() {
    return getInt(Key::Vibration);
}
void GlobalData::SetVibration(int v) {
    setInt(Key::Vibration, v);
}
// Reads 0 on a fresh store. The in-memory flag IsFirstStartGame is separate and neither method
// touches it.
int GlobalData::IsFirstStart() {
    return getInt(Key::FirstStart);
}
void GlobalData::SetIsFirstStart(int v) {
    setInt(Key::FirstStart, v);
}
int GlobalData::CommonGold() {
    return getInt(Key::CommonGold);
}
// Overwrites the total, so adding 30 to 120 means reading 120 and storing 150.
void GlobalData::SetCommonGold(int v) {
    setInt(Key::CommonGold, v);
}

bool GlobalData::JumpVideo() {
    // The release check runs on each read, not when the switch is set, so hooks installed later
    // still take effect.
    return !IsReleaseVersion() && jumpVideo;
}
void GlobalData::SetJumpVideo(bool on) {
    jumpVideo = on;
}
bool GlobalData::HideVideo() {
    return !IsReleaseVersion() && hideVideo;
}
void GlobalData::SetHideVideo(bool on) {
    hideVideo = on;
}

bool GlobalData::IsReleaseVersion() {
    // A version package is a release whatever the hook says. Otherwise the hook decides: a debug
    // answer, or no hook at all, gives false, and a non-debug answer gives true.
    bool debugSdk = hooks().isDebugVer ? hooks().isDebugVer() : true;
    return AppSetting::IsVersionPackage || !debugSdk;
}

int GlobalData::InstallDay() {
    return hooks().daysByFirstLaunch ? hooks().daysByFirstLaunch() : 0;
}

bool GlobalData::ActiveVideoBtn() {
    // The first test matters because calling an empty std::function throws.
    return hooks().adsVideoOpen && hooks().adsVideoOpen();
}

bool GlobalData::IsGamePause() {
    return GameFrameEntry::IsPauseGame();
}

void GlobalData::PauseGame(bool pause) {
    GameFrameEntry::PauseGame(pause, true);
}

void GlobalData::CheckNewDay() {
    int day = InstallDay();
    int old = Day();
    // Any difference counts, not just an increase: going from 5 back to 3 sends [3, 5]. A fresh
    // store holds 0, so install day 0 sends nothing.
    if (old == day) return;
    // Stored before sending, so listeners see the new day in Day(), and a nested CheckNewDay with
    // the same count returns at once.
    SetDay(day);
    MsgDispatcher::SendMessage(GlobalEventType::GameEnterNewDay, Args::Of(day, old));
}

}  // namespace gf
