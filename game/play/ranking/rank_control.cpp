/*
 * Runs the area ranking on two tables that share one order: a simulated one that grows with the
 * clock, and a shown one that the getters read. OnInit registers the answer listener, fills both
 * tables, replays the day, arms the timer and sends the query. Timer ticks and the player's
 * completions change the simulated table and copy it over the shown one, while a server answer
 * writes only to the shown one. Whenever shown numbers are replaced, the order in curRankAreaID is
 * rebuilt and "UpdateRankInfo" goes out.
 */
#include "game/play/ranking/rank_control.h"

#include <fmt/format.h>

#include <chrono>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/random_helper.h"
#include "framework/media/time/normal_time_helper.h"
#include "framework/media/time/time_helper.h"
#include "framework/media/time/time_module.h"
#include "framework/net/http_manager.h"
#include "game/play/level/level_control.h"
#include "game/play/ranking/rank_manager.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game {

namespace {
// Whole days since the clock's epoch; two times give the same number exactly when they fall on the
// same local date.
std::int64_t DayOf(gf::LocalTime t) {
    return std::chrono::floor<std::chrono::days>(t).time_since_epoch().count();
}
// Minutes and seconds of the day.
struct Clock {
    std::int64_t day;
    int hour, minute, second;
};
Clock ClockOf(gf::LocalTime t) {
    auto day = std::chrono::floor<std::chrono::days>(t);
    std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(t - day)};
    return {day.time_since_epoch().count(), int(hms.hours().count()), int(hms.minutes().count()),
            int(hms.seconds().count())};
}
}  // namespace

// Looks the record up on each call, since the manager may appear after this control. The result is
// a live reference, so writes through it change the manager's own data.
RankData& RankControl::Data() const {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* mgr = dynamic_cast<RankManager*>(m.get())) return mgr->data;
    return fallback_;
}

void RankControl::OnInit() {
    // Kept in a member because OnDispose hands the same handler to RemoveEventListener. It
    // captures this, so it has to be registered no longer than the control lives.
    onResponse_ = [this](const gf::Args& args) {
        // A message without the argument and an answer that could not be parsed both reach the
        // handler as nullopt.
        OnQueryRankResponse(
            args.Get<std::optional<RankRequestDataArray>>(0).value_or(std::nullopt));
    };
    gf::MsgDispatcher::AddEventListener("QueryRankResponse", onResponse_);
    // The tables must be filled before the query goes out, because an answer is accepted only when
    // its entry count matches theirs.
    InitAreas();
    StartTimer();
    serverDataArrived = false;
    StartQuery();
}

void RankControl::BuildRankQueryUrl() {
    auto* info = sdk::AppInfoManager::Instance();
    std::optional<std::string> param;
    if (info) param = info->GetOnlineConfigParams("NetDType");
    url = RankQueryUrl(
        param, iosReleasePlatform,
        [](int dType) {
            // Through the domain choice: release domains from the SDK, test ones from the
            // downloaded table when "NetDType" asks for them.
            auto* tools = sdk::SDKToolManager::Instance();
            // Without the SDK tools the domain is empty, which makes RankQueryUrl turn to the
            // fallback address.
            return tools ? tools->GetGameBizDomainStatic_Override(
                               kRankGameName, static_cast<gf::DType>(dType), kRankBusinessName)
                         : std::string();
        },
        queryFallbackUrl);
}

void RankControl::StartQuery() {
    BuildRankQueryUrl();
    // An empty address, the result of a refused domain or a missing fallback, also ends here, and
    // the ranking then runs on the simulation alone.
    if (url.rfind("https://", 0) != 0) return;
    transmitter = gf::HttpManager::Instance().CreateTransmotter<CustomTransmitter>("");
    // Must be set before InitProtocol, which registers the query under this address.
    transmitter->url = url;
    transmitter->InitProtocol();
    QueryRankRequestData request;
    transmitter->QueryRankRequestDataRequest(&request);
}

void RankControl::OnDispose() {
    if (refreshTimer_) refreshTimer_->RemoveTimeCount();
    refreshTimer_.reset();
    if (onResponse_) gf::MsgDispatcher::RemoveEventListener("QueryRankResponse", onResponse_);
    if (transmitter) transmitter->Dispose();
    transmitter.reset();
    onResponse_ = {};
}

// Replaces the timer already counting, so one at most is armed; OnRefreshTick calls this again for
// the next interval. Without a TimeModule nothing is armed and the simulation stays at its last
// step.
void RankControl::StartTimer() {
    if (!gf::GameFrameEntry::HaveModule<gf::TimeModule>()) return;
    if (refreshTimer_) refreshTimer_->RemoveTimeCount();
    refreshTimer_ =
        std::make_unique<gf::NormalTimeHelper>(gf::TimeType::SecTimeCount_Frame, kRefreshSeconds);
    refreshTimer_->AddTimeCount({}, {}, [this] { OnRefreshTick(); });
}

void RankControl::InitAreas() {
    areaRankInfos.clear();
    localRankInfos.clear();
    indexOf_.clear();
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicRankCountry) {
        if (indexOf_.contains(id)) continue;
        // The index is taken before the push, so it equals the position the area gets in both
        // vectors. A repeated id keeps its first row.
        indexOf_.emplace(id, areaRankInfos.size());
        areaRankInfos.push_back({id, 0, row.rankIndex});
        localRankInfos.push_back({id, 0, row.rankIndex});
    }
    curChallNum_local = curTotalPassNum_local = 0;
    lastHour = lastMinute = 0;
    // Below zero means no minute has been simulated yet, so SimulateLocal sees no change of date.
    lastDay_ = -1;
    curRankAreaID.clear();
    rng_.seed(std::uint32_t(gf::RandomHelper::Generator()()));
    SimulateLocal(true);
    ApplyLocalRanking();
}

void RankControl::OnRefreshTick() {
    SimulateLocal(false);
    StartTimer();
    // An answer that came since the last tick keeps its numbers for this tick, unless both shown
    // counts are 0.
    if (!serverDataArrived || (curChallNum == 0 && curTotalPassNum == 0)) ApplyLocalRanking();
    serverDataArrived = false;
}

// Clears only the simulated side; the shown numbers stay until ApplyLocalRanking copies the zeros
// over. Callers set lastDay_ themselves.
void RankControl::ResetLocal() {
    curChallNum_local = curTotalPassNum_local = 0;
    lastHour = lastMinute = 0;
    for (RankInfoData& a : localRankInfos) a.passNum = 0;
}

// Adds new challenges to the simulated totals and spreads the completions over the areas, either
// for the whole day so far or for the current minute.
void RankControl::SimulateLocal(bool fromMidnight) {
    Clock now = ClockOf(gf::NormalTimeHelper::GetCurDataTime());
    // In the first second of a day nothing has been played yet. Storing the day here keeps the
    // next tick from resetting again.
    if (now.hour == 0 && now.minute == 0 && now.second == 0) {
        ResetLocal();
        lastDay_ = now.day;
        return;
    }
    // A new date: yesterday's numbers go, and today's minutes so far are replayed.
    if (!fromMidnight && lastDay_ >= 0 && now.day != lastDay_) {
        ResetLocal();
        fromMidnight = true;
    }
    int d = 0;
    if (fromMidnight) {
        // At 01:30 this runs k from 0 to 89, one draw for each full minute since midnight.
        for (int k = 0; k < 60 * now.hour + now.minute; ++k) d += ChallengesForMinute(k);
    } else {
        // Several ticks fall into one clock minute; only the first of them may add to the totals.
        if (now.hour == lastHour && now.minute == lastMinute) return;
        d = ChallengesForMinute(60 * now.hour + now.minute);
    }
    lastHour = now.hour;
    lastMinute = now.minute;
    lastDay_ = now.day;
    double rate = PassRate();
    curChallNum_local += d;
    // The fraction is cut off: 10 challenges at a rate of 0.4567 give 4 completions.
    int count = int(rate * double(d));
    curTotalPassNum_local += count;
    BuildAreaWeights();
    // PickArea reads the first and last entry, so it must not be called with an empty list.
    if (areaWeights.empty()) return;
    for (int i = 0; i < count; ++i)
        if (int at = PickArea(); at >= 0) localRankInfos[std::size_t(at)].passNum++;
}

int RankControl::Random(int min, int max) {
    // uniform_int_distribution requires min <= max, so a range configured in reverse is turned
    // round.
    if (max < min) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(rng_);
}

// Draws r below the weight total and subtracts weights until it drops below zero. With weights 2,
// 3 and 5 and r = 4, the first leaves 2 and the second leaves -1, so the second area wins.
// Negative weights count as 0; if no weight is positive, the first area is taken.
int RankControl::PickArea() {
    long long total = 0;
    for (const ValueWeightInfo& w : areaWeights) total += std::max(w.Weight, 0);
    if (total <= 0) return LocalIndex(areaWeights.front().value);
    long long r = std::uniform_int_distribution<long long>(0, total - 1)(rng_);
    for (const ValueWeightInfo& w : areaWeights)
        if ((r -= std::max(w.Weight, 0)) < 0) return LocalIndex(w.value);
    return LocalIndex(areaWeights.back().value);
}

// The first row whose end time is not before the minute decides, so rows must come in ascending
// order of end. A row ending at 8:00 has end 480 and covers minute 480, while 481 goes to a later
// row. Past the last end the result is 0.
int RankControl::ChallengesForMinute(int minuteOfDay) {
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicRefreshTimeRule) {
        if (row.refreshTimeRange.size() < 2 || row.upValueRange.size() < 2) continue;
        int end = 60 * row.refreshTimeRange[0] + row.refreshTimeRange[1];
        if (end >= minuteOfDay) return Random(row.upValueRange[0], row.upValueRange[1]);
    }
    return 0;
}

double RankControl::PassRate() {
    const auto& s = gf::ConfigMgr::Instance().settingConfig;
    if (!s || s->passParem.size() < 2) return 0;
    // The settings are percentages, drawn in hundredths of a percent: 40 and 60 give a number from
    // 4000 to 6000, thus a rate from 0.40 to 0.60.
    return double(Random(100 * s->passParem[0], 100 * s->passParem[1])) / 10000.0;
}

// Weights are drawn anew for each simulated step, and a replay of the day uses one set throughout.
// An area without weights cannot be picked; a single value or a range that does not rise gives its
// first value.
void RankControl::BuildAreaWeights() {
    areaWeights.clear();
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicRankCountry) {
        if (row.weightRag.empty()) continue;
        int w = row.weightRag[0];
        if (row.weightRag.size() >= 2 && row.weightRag[0] < row.weightRag[1])
            w = Random(row.weightRag[0], row.weightRag[1]);
        areaWeights.emplace_back(id, w);
    }
}

void RankControl::ApplyLocalRanking() {
    curChallNum = curChallNum_local;
    curTotalPassNum = curTotalPassNum_local;
    // Copying by index works because InitAreas fills both vectors in the same order.
    for (std::size_t i = 0; i < localRankInfos.size() && i < areaRankInfos.size(); ++i)
        areaRankInfos[i].passNum = localRankInfos[i].passNum;
    SortAreas();
}

void RankControl::SortAreas() {
    if (curRankAreaID.size() != areaRankInfos.size()) curRankAreaID.resize(areaRankInfos.size());
    // Insertion in table order after every area with as many completions or more: stable.
    for (std::size_t n = 0; n < areaRankInfos.size(); ++n) {
        const RankInfoData& a = areaRankInfos[n];
        std::size_t at = n;
        // Only a strictly smaller number is moved down, so ties keep table order: areas 1, 2, 3
        // with 3, 5, 5 completions end up as 2, 3, 1.
        while (at > 0 && GetPassNum(curRankAreaID[at - 1]) < a.passNum) {
            curRankAreaID[at] = curRankAreaID[at - 1];
            --at;
        }
        curRankAreaID[at] = a.areaID;
    }
    gf::MsgDispatcher::SendMessage("UpdateRankInfo");
}

int RankControl::LocalIndex(int areaId) const {
    auto it = indexOf_.find(areaId);
    return it == indexOf_.end() ? -1 : int(it->second);
}

// Points into areaRankInfos, so the pointer must not be kept across InitAreas, which refills that
// vector.
const RankInfoData* RankControl::Shown(int areaId) const {
    int at = LocalIndex(areaId);
    return at < 0 ? nullptr : &areaRankInfos[std::size_t(at)];
}

int RankControl::GetPassNum(int areaId) const {
    if (const RankInfoData* a = Shown(areaId)) return a->passNum;
    gf::CLog::Warning(fmt::format("不存在id为{0}的地区配置", areaId));
    return 0;
}

std::string RankControl::GetAreaName(int areaId) const {
    if (const auto* row = gf::ConfigMgr::Instance().dicRankCountry.Find(areaId);
        row && Shown(areaId))
        return row->countryName;
    gf::CLog::Warning(fmt::format("不存在id为{0}的地区配置", areaId));
    return {};
}

// Gives the id of the first area with this rankIndex, or 0 when none has it.
int RankControl::GetAreaNameByRankIndex(int rankIndex) const {
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicRankCountry)
        if (row.rankIndex == rankIndex) return id;
    gf::CLog::Warning(fmt::format("不存在排列索引为{0}的地区", rankIndex));
    return 0;
}

// Ranks start at 1; an area not in the order sets rank to 0 and returns false.
bool RankControl::GetRankByArea(int areaId, int& rank) const {
    for (std::size_t i = 0; i < curRankAreaID.size(); ++i)
        if (curRankAreaID[i] == areaId) {
            rank = int(i) + 1;
            return true;
        }
    rank = 0;
    return false;
}

bool RankControl::GetPlayerAreaRank(int& rank) const {
    return GetRankByArea(Data().playerSelectAreaID, rank);
}

void RankControl::RecordPlayerComChallage() {
    RankData& d = Data();
    gf::CLog::Log(fmt::format("RecordPlayerComChallage:{0}", d.playerComDayChalTimeSpan));
    // The day is judged by the order's time, not by the current clock.
    std::int64_t started = LevelControl::I().GetCurOrderTime();
    if (d.playerComDayChalTimeSpan > 0 &&
        DayOf(gf::TimeHelper::ToDateTime(d.playerComDayChalTimeSpan)) ==
            DayOf(gf::TimeHelper::ToDateTime(started)))
        return;
    int at = LocalIndex(d.playerSelectAreaID);
    // Leaves before the time is stored, so a completion without a known area does not use up the
    // day's count.
    if (at < 0) return;
    gf::CLog::Log("RecordPlayerComChallage:记录玩家通关");
    d.playerComDayChalTimeSpan = started;
    localRankInfos[std::size_t(at)].passNum += 1;
    curChallNum_local += 1;
    curTotalPassNum_local += 1;
    ApplyLocalRanking();
}

void RankControl::OnQueryRankResponse(const std::optional<RankRequestDataArray>& response) {
    // Set for a failed answer too.
    serverDataArrived = true;
    if (response && response->list.size() == areaRankInfos.size()) {
        bool changed = false;
        long long success = 0, challenges = 0;
        for (const RankRequestData& e : response->list) {
            int at = LocalIndex(e.areaId);
            // Unknown areas are skipped and also stay out of the sums.
            if (at < 0) continue;
            int pass = int(e.dailySuccess);
            RankInfoData& shown = areaRankInfos[std::size_t(at)];
            if (shown.passNum != pass) changed = true;
            shown.passNum = pass;
            success += pass;
            challenges += (long long)(e.dailyChallenge);
        }
        // The totals can differ even when no area did; a sum of 0 does not count as a difference
        // by itself.
        if (changed || (success > 0 && success != curTotalPassNum) ||
            (challenges > 0 && challenges != curChallNum)) {
            curChallNum = int(challenges);
            curTotalPassNum = int(success);
            SortAreas();
        }
        return;
    }
    // With equal totals the shown table is left alone and no message is sent.
    if (curChallNum == curChallNum_local && curTotalPassNum == curTotalPassNum_local) return;
    for (std::size_t i = 0; i < localRankInfos.size() && i < areaRankInfos.size(); ++i)
        areaRankInfos[i].passNum = localRankInfos[i].passNum;
    gf::CLog::Log("排行榜——没拉到数据或者拉到的数据为空，使用本地排行数据！！！");
    curChallNum = curChallNum_local;
    curTotalPassNum = curTotalPassNum_local;
    SortAreas();
}

}  // namespace game
