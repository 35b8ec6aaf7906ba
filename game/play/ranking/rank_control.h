// RankControl: the day's area ranking. A local simulation replays every minute since midnight
// at start (challenges per minute by band of the day, a completion rate, one weighted pick of an
// area per completion) and then steps once per clock minute on a 10-second timer; the player's
// first completed level of a day adds one to the player's area. A query answer with one entry
// per area replaces the shown numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/control_base.h"
#include "framework/media/time/normal_time_helper.h"
#include "game/play/level/level_orders.h"
#include "game/play/ranking/rank_data.h"
#include "game/play/ranking/rank_query.h"

namespace game {

class RankManager;

class RankControl : public gf::ControlBase<RankControl> {
public:
    static constexpr float kRefreshSeconds = 10.0f;

    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    int GetPassNum(int areaId) const;
    std::string GetAreaName(int areaId) const;
    int GetAreaNameByRankIndex(int rankIndex) const;
    bool GetRankByArea(int areaId, int& rank) const;
    bool GetPlayerAreaRank(int& rank) const;
    void RecordPlayerComChallage();

    void InitAreas();
    // The query's address from the online parameter and the SDK's domain answer.
    void BuildRankQueryUrl();
    // Sends the empty query once when the address is https.
    void StartQuery();
    void OnRefreshTick();
    void SimulateLocal(bool fromMidnight);
    void ApplyLocalRanking();
    void SortAreas();
    void OnQueryRankResponse(const std::optional<RankRequestDataArray>& response);
    int ChallengesForMinute(int minuteOfDay);
    double PassRate();

    // The record in play: the data manager's, or this control's own before the managers exist.
    RankData& Data() const;
    int AreaCount() const { return int(areaRankInfos.size()); }

    int curChallNum = 0;
    int curTotalPassNum = 0;
    int curChallNum_local = 0;
    int curTotalPassNum_local = 0;
    std::vector<int> curRankAreaID;
    // Shown and simulated numbers, in area-table order.
    std::vector<RankInfoData> areaRankInfos;
    std::vector<RankInfoData> localRankInfos;
    std::vector<ValueWeightInfo> areaWeights;
    std::string url;
    // The address used without a domain answer: an https address, or none (no query).
    static inline std::string queryFallbackUrl;
    static inline bool iosReleasePlatform = false;
    std::shared_ptr<CustomTransmitter> transmitter;
    bool serverDataArrived = false;
    int lastHour = 0;
    int lastMinute = 0;

private:
    const RankInfoData* Shown(int areaId) const;
    int LocalIndex(int areaId) const;
    void BuildAreaWeights();
    void StartTimer();
    void ResetLocal();
    // Both ends included.
    int Random(int min, int max);
    int PickArea();

    // The ranking draws from its own generator, seeded from the game's at InitAreas: how many
    // minutes it replays depends on the clock, and the game's own draws must not.
    std::mt19937 rng_;

    std::unique_ptr<gf::NormalTimeHelper> refreshTimer_;
    std::unordered_map<int, std::size_t> indexOf_;
    // Days since the clock's base date of the last simulated minute.
    std::int64_t lastDay_ = -1;
    gf::MsgDispatcher::EventHandler onResponse_;
    mutable RankData fallback_;
};

}  // namespace game
