/*
 * Decides when interstitials show, and reports level events to the SDK. OnInit finds the saved
 * counters, subscribes to ComOneOrder and loads seven tuning values into AdDefine's static fields,
 * which the TimedAd getters read. Moves arrive through AddStep, which works on LevelControl's
 * curStep and curDelayStep and shows the timed ad when the count is full and no delay is left.
 * Finished orders arrive through OnComOneOrder, which updates and saves the counters.
 */
#include "game/play/ads/ad_control.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/ui/events.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/level/level_control.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/report/report_manager.h"

namespace game {

namespace {

constexpr int kMaxOrderCount = 9'999'999;
const eng::Color kAdColour{0.2f, 0.8f, 1, 1};
const eng::Color kReportColour{1, 0.8f, 0.2f, 1};

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Accepts the text only if all of it is one int: "12a", an empty string and a number too large for
// int give nullopt. A leading minus is accepted, a leading plus is not.
std::optional<int> Int(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

// A field of the parameter, or the property's own fallback while it was never set.
int Field(const std::string& field, int fallback) {
    if (field.empty()) return fallback;
    return Int(field).value_or(fallback);
}

sdk::ReportManager* Reports() {
    return sdk::ReportManager::Instance();
}

// Returns null without a report manager or a record. A non-null result therefore implies that the
// manager exists, which is why callers use Reports() unchecked inside their if.
template <class T>
std::shared_ptr<T> Record(int index) {
    auto* reports = Reports();
    if (!reports) return nullptr;
    auto record = reports->GetNewReportJsonData<T>(true, false);
    if (record) record->mode_level = index;
    return record;
}

}  // namespace

// Cuts the value at underscores and trims each part. "1_30_1_3_6_30_20" gives seven fields; six or
// eight parts, a trailing underscore or a part that isn't an integer give nullopt, so a half-read
// parameter is never stored.
std::optional<std::array<std::string, 7>> AdDefine::Split(const std::string& value) {
    std::array<std::string, 7> fields;
    std::size_t count = 0, at = 0;
    while (true) {
        const auto bar = value.find('_', at);
        const std::string part =
            Trim(std::string_view(value).substr(at, bar == std::string::npos ? bar : bar - at));
        // The count is tested before the write below, so an eighth part is refused instead of
        // running past the array.
        if (count == fields.size() || !Int(part)) return std::nullopt;
        fields[count++] = part;
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    if (count != fields.size()) return std::nullopt;
    return fields;
}

// The positions are the parameter's format: P, R, Q, N1, N2, S1, S2. A change of order here
// changes the meaning of the online value.
void AdDefine::Store(const std::array<std::string, 7>& f) {
    TimedAdP = f[0];
    TimedAdR = f[1];
    TimedAdQ = f[2];
    TimedAdN1 = f[3];
    TimedAdN2 = f[4];
    TimedAdS1 = f[5];
    TimedAdS2 = f[6];
}

// Stores seven empty strings, which sends each getter back to its own fallback.
void AdDefine::Clear() {
    Store({});
}

// Can run again: it looks the manager up anew and drops the earlier subscription first, so one
// order isn't counted twice. If the pool holds several AdManager models, the last one is used.
void AdControl::OnInit() {
    manager_ = nullptr;
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* ad = dynamic_cast<AdManager*>(m.get())) manager_ = ad;
    if (onComOneOrder_) gf::MsgDispatcher::RemoveEventListener("ComOneOrder", onComOneOrder_);
    // The handler is kept in a member because removing the listener needs it again.
    onComOneOrder_ =
        gf::MsgDispatcher::EventHandler([this](const gf::Args& args) { OnComOneOrder(args); });
    gf::MsgDispatcher::AddEventListener("ComOneOrder", onComOneOrder_);

    std::string value;
    if (auto* info = sdk::AppInfoManager::Instance())
        value = info->GetOnlineConfigParams(AdDefine::OnlineKey).value_or("");
    // An absent parameter and an empty one both take the default without a warning; only a
    // malformed value is logged.
    if (value.empty()) value = AdDefine::DefaultOnlineKey;
    auto fields = AdDefine::Split(value);
    if (!fields) {
        gf::CLog::Warning(fmt::format("在线参数{}[{}]不是7个整数，使用默认值{}",
                                      AdDefine::OnlineKey, value, AdDefine::DefaultOnlineKey));
        // DefaultOnlineKey must itself split into seven integers, as the result is dereferenced
        // below without another test.
        fields = AdDefine::Split(AdDefine::DefaultOnlineKey);
    }
    AdDefine::Store(*fields);
}

void AdControl::OnDispose() {
    // The handler captures this, so it has to leave the dispatcher before the control goes away.
    if (onComOneOrder_) gf::MsgDispatcher::RemoveEventListener("ComOneOrder", onComOneOrder_);
    onComOneOrder_ = {};
    manager_ = nullptr;
    isShowTimedAd = false;
}

// Without an AdManager the counters live in fallback_: they still count, but OnComOneOrder has
// nothing to save them with.
AdData& AdControl::Data() {
    return manager_ ? manager_->data : fallback_;
}

int AdControl::AllNum() const {
    return manager_ ? manager_->data.allCompleteOrderNum : fallback_.allCompleteOrderNum;
}
int AdControl::CurComplteOrderNum() const {
    return manager_ ? manager_->data.curComplteOrderNum : fallback_.curComplteOrderNum;
}

bool AdControl::IsGooglePlatform() {
    return gf::AppSetting::EPlatformType == gf::EReleasePlatform::RPGoogle;
}
bool AdControl::EventSystemIsNull() {
    return eng::EventSystem::current() == nullptr;
}

int AdControl::TimedAdSwitch() const {
    return Field(AdDefine::TimedAdP, 1);
}
int AdControl::TimedNoAdSteps() const {
    return Field(AdDefine::TimedAdR, 30);
}
int AdControl::TimedNoAdFoodNum() const {
    return Field(AdDefine::TimedAdQ, 1);
}
int AdControl::TimedAdLevel1() const {
    return Field(AdDefine::TimedAdN1, 3);
}
int AdControl::TimedAdLevel2() const {
    return Field(AdDefine::TimedAdN2, 6);
}
int AdControl::TimedAdStep1() const {
    return Field(AdDefine::TimedAdS1, 30);
}
int AdControl::TimedAdStep2() const {
    return Field(AdDefine::TimedAdS2, 20);
}

// With the fallback levels 3 and 6, order indexes below 3 are tier 1, 3 to 5 are tier 2, and 6 and
// above are tier 3.
int AdControl::TimedAdTier(int orderIndex) const {
    if (orderIndex < TimedAdLevel1()) return 1;
    if (orderIndex < TimedAdLevel2()) return 2;
    return 3;
}

void AdControl::ShowReviveAD() {
    const bool pause = IsGooglePlatform();
    // Only the platform that pauses the game for the ad needs an event system; elsewhere its
    // absence doesn't stop the ad.
    if (pause && EventSystemIsNull()) return;
    gf::CLog::LogByColor(kAdColour, "显示重玩插屏插屏");
    if (auto* ads = sdk::AdsManager::Instance()) ads->ShowInterstNew("ReviveInsertAD", pause);
}

void AdControl::ShowGameSettleInsertAD() {
    const bool pause = IsGooglePlatform();
    if (pause && EventSystemIsNull()) return;
    gf::CLog::LogByColor(kAdColour, "显示结算插屏");
    if (auto* ads = sdk::AdsManager::Instance()) ads->ShowInterstNew("ComOrderInsertAD", pause);
}

void AdControl::ShowTimedInsertAd() {
    if (TimedAdSwitch() != 1) return;
    const bool pause = IsGooglePlatform();
    if (pause && EventSystemIsNull()) return;
    if (auto* ads = sdk::AdsManager::Instance()) ads->ShowTimerInterst("TimedInsertAD", pause);
    // Tells AddStep to restart its count. The early returns above leave it unset, so the count
    // stays full and the next move tries again.
    isShowTimedAd = true;
    gf::CLog::LogByColor(kAdColour, "显示定时插屏");
}

void AdControl::ResetCurOrderNum() {
    Data().curComplteOrderNum = 0;
}

// Fills curStep first and uses up curDelayStep only once the target is reached. With target 30 and
// no delay, the 30th move shows the ad and sets curStep back to 0.
void AdControl::AddStep(int target) {
    auto& level = LevelControl::I();
    if (level.curStep < target) {
        gf::CLog::Log("开始增加普通步数");
        ++level.curStep;
    } else if (level.curDelayStep > 0) {
        --level.curDelayStep;
    }
    if (level.curStep == target && level.curDelayStep == 0) ShowTimedInsertAd();
    if (isShowTimedAd) {
        level.curStep = 0;
        isShowTimedAd = false;
    }
    gf::CLog::Log(fmt::format("现在的步数为{0},目标步数为{1},延迟步数为{2}", level.curStep, target,
                              level.curDelayStep));
}

// Fills the step count at once, so that only the delay is left to run. In tier 2 with the
// fallbacks, curStep becomes 30 and curDelayStep 30, and the ad is due on the 30th move from here.
// Tier 1 sets the delay but keeps curStep.
void AdControl::DelayTimedAdAfterReward(int orderIndex) {
    auto& level = LevelControl::I();
    level.curDelayStep = TimedNoAdSteps();
    const int tier = TimedAdTier(orderIndex);
    if (tier == 2) level.curStep = TimedAdStep1();
    if (tier == 3) level.curStep = TimedAdStep2();
}

void AdControl::ReportStartLeve(int index) {
    // Lifts a pause left from before, so the level doesn't start paused.
    if (gf::GameFrameEntry::IsPauseGame()) gf::GameFrameEntry::PauseGame(false, true);
    if (auto record = Record<sdk::records::game_start>(index))
        Reports()->NewReportGameStart(record, index);
    gf::CLog::LogByColor(kReportColour, "上报关卡开始：", index);
}

// The record goes before the framework's pause: it marks the pause as the game's own, so the
// level tracker does not take the framework's pause event as a second pause (and refuse the
// record); the resume below is still shielded when its record follows it.
void AdControl::ReportLevelPause(int index) {
    if (auto record = Record<sdk::records::game_pause>(index))
        Reports()->NewReportGamePause(record);
    gf::GameFrameEntry::PauseGame(true, true);
    gf::CLog::LogByColor(kReportColour, "上报关卡暂停：", index);
}

void AdControl::ReportLevelContinue(int index) {
    if (!gf::GameFrameEntry::IsPauseGame()) return;
    gf::GameFrameEntry::PauseGame(false, true);
    if (auto record = Record<sdk::records::game_continue>(index))
        Reports()->NewReportGameContinue(record);
    gf::CLog::LogByColor(kReportColour, "上报关卡继续：", index);
}

// Counts only as a quit from the pause. The quit record goes first, since ReportLevelContinue then
// resumes the game and sends its own record.
void AdControl::ReportGameQuit(int index) {
    if (!gf::GameFrameEntry::IsPauseGame()) return;
    if (auto* reports = Reports()) reports->NewReportGameQuit();
    ReportLevelContinue(index);
}

void AdControl::ReportLevelFail(int index) {
    if (auto record = Record<sdk::records::game_fail>(index))
        Reports()->NewReportGameFail(record, index);
    gf::CLog::LogByColor(kReportColour, "上报关卡失败：", index);
}

void AdControl::ReportRevive(int index) {
    if (auto record = Record<sdk::records::game_revive>(index))
        Reports()->NewReportGameRevive(record);
    gf::CLog::LogByColor(kReportColour, "上报复活：", index);
}

void AdControl::ReportLevelSucceed(int index) {
    // Read outside the if because the log line needs the step count even when there is no record.
    const int steps = LevelControl::I().CurLevelStep();
    if (auto record = Record<sdk::records::game_complete>(index)) {
        record->steps_cnt = steps;
        Reports()->NewReportGameComplete(record, index);
    }
    gf::CLog::LogByColor(kReportColour, "上报关卡结束：", index, "完成该关卡的步数为:", steps);
}

// Any type other than MilkTea is reported as "collectcharacter". The record is fetched directly,
// not through Record, because it carries an activity name and id in place of a level.
void AdControl::ReportMilkOrBrand(RewardType type, int id) {
    const char* name = type == RewardType::MilkTea ? "collectpizza" : "collectcharacter";
    if (auto* reports = Reports()) {
        auto record = reports->GetNewReportJsonData<sdk::records::activity_reward>(true, false);
        if (record) {
            record->activity_name = name;
            record->activity_mode1 = std::to_string(id);
            reports->NewReport_activity_reward(record);
        }
    }
    gf::CLog::LogByColor(kReportColour, "上报获得奖励", name, "/", id);
}

void AdControl::OnComOneOrder(const gf::Args& args) {
    AdData& d = Data();
    // The test comes before the increment, so the total stops growing at 10,000,000.
    if (d.allCompleteOrderNum <= kMaxOrderCount) ++d.allCompleteOrderNum;
    ++d.curComplteOrderNum;
    const auto& setting = gf::ConfigMgr::Instance().settingConfig;
    const int allNum = setting ? setting->ad_allNum : 0;
    const int appraiseNum = setting ? setting->appraiseNum : 0;
    // The total rises by one per order, so the equality holds for a single order and the rating
    // prompt isn't repeated on later ones. Without a setting both limits are 0, which a total
    // already raised to 1 or more doesn't match.
    if (d.allCompleteOrderNum >= allNum && d.allCompleteOrderNum == appraiseNum &&
        gf::AppSetting::EPlatformType == gf::EReleasePlatform::RPIOS) {
        if (auto* user = sdk::AppUserManager::Instance()) user->ShowEvaluate_M(nullptr);
        gf::CLog::Log("出现评价");
    }
    // A true second argument restarts the current count after this order was added; a missing one
    // counts as false. The save comes last so that it includes the reset.
    if (args.Get<bool>(1).value_or(false)) d.curComplteOrderNum = 0;
    if (manager_) manager_->OnSave();
}

}  // namespace game
