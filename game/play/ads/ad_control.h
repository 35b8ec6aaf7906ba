// AdControl: the game's way to the SDK's advertising, rating and analytics services. It
// decides from the player's moves when a timed interstitial is due, shows the restart and
// order-settlement interstitials, counts completed orders for the settlement interstitial and
// the store-rating prompt, and turns level events into report records.
//
//   AdControl::I().ShowGameSettleInsertAD();
//   AdControl::I().ReportLevelPause(LevelControl::I().CurOrderIndex());   // a popup stops play
//
// Timed interstitials follow the online parameter "OnlineKey": seven integers joined by "_"
// (switch, moves without ads after a rewarded action, an unused count, the first order index
// of tier 2 and of tier 3, the moves between ads in tier 2 and in tier 3); a value that is not
// seven integers is taken as the default "0_30_1_3_6_30_20". Interstitials pause the game only
// on the Google Play release platform. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "framework/kernel/core/args.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/control_base.h"
#include "game/play/ads/ad_manager.h"

namespace game {

// The fields of "OnlineKey", in the order of the value.
struct AdDefine {
    static constexpr const char* OnlineKey = "OnlineKey";
    static constexpr const char* DefaultOnlineKey = "0_30_1_3_6_30_20";
    static inline std::string TimedAdP, TimedAdR, TimedAdQ, TimedAdN1, TimedAdN2, TimedAdS1,
        TimedAdS2;
    // The seven fields of a value, or nothing when it is not seven decimal integers.
    static std::optional<std::array<std::string, 7>> Split(const std::string& value);
    static void Store(const std::array<std::string, 7>& fields);
    static void Clear();
};

// Collected item kinds of ReportMilkOrBrand.
enum class RewardType { MilkTea = 0, Brand = 1 };

class AdControl : public gf::ControlBase<AdControl> {
public:
    static constexpr const char* MainLevelModel = "MainLevelModel";

    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    bool isTestPack = false;
    bool isShowTimedAd = false;

    int AllNum() const;
    int CurComplteOrderNum() const;
    static bool IsGooglePlatform();
    static bool EventSystemIsNull();

    int TimedAdSwitch() const;
    int TimedNoAdSteps() const;
    int TimedNoAdFoodNum() const;
    int TimedAdLevel1() const;
    int TimedAdLevel2() const;
    int TimedAdStep1() const;
    int TimedAdStep2() const;
    // The timed-interstitial tier of an order index: 1 before TimedAdLevel1 (no timed ads),
    // 2 before TimedAdLevel2 (TimedAdStep1 moves apart), 3 after (TimedAdStep2).
    int TimedAdTier(int orderIndex) const;

    void ShowReviveAD();
    void ShowGameSettleInsertAD();
    void ShowTimedInsertAd();

    void ResetCurOrderNum();
    // One more move counted towards the timed interstitial of that step length.
    void AddStep(int target);
    // After a rewarded action: the next timed interstitial comes TimedNoAdSteps moves later.
    void DelayTimedAdAfterReward(int orderIndex);

    void ReportStartLeve(int index);
    void ReportLevelPause(int index);
    void ReportLevelContinue(int index);
    void ReportGameQuit(int index);
    void ReportLevelFail(int index);
    void ReportRevive(int index);
    void ReportLevelSucceed(int index);
    void ReportMilkOrBrand(RewardType type, int id);

    void OnComOneOrder(const gf::Args& args);
    AdData& Data();

private:
    AdManager* manager_ = nullptr;
    AdData fallback_;
    gf::MsgDispatcher::EventHandler onComOneOrder_;
};

}  // namespace game
