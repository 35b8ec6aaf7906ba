// The game's configuration rows, one table per type in "data/config" (keyed by `id` unless
// stated). What the fields mean is the game play's business; the content validator in tools/
// checks how the tables refer to each other.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "framework/kernel/config/base_config.h"

namespace gf {

// Row keyed by an int id. JsonFields ties the JSON keys to the members, so a new member needs both
// a declaration and an entry in that tuple.
struct AreaConfig : BaseConfig {
    int id = 0;
    std::string areaName;
    int rankIndex = 0;
    // Starts empty, and nothing in the row fixes how many entries it holds, so check the size
    // before indexing.
    std::vector<int> weightRag;
    int UniqueID() const { return id; }
    // Static because the tuple holds pointers to members, not values: one tuple serves every row,
    // and it can be read before a row exists.
    static constexpr auto JsonFields() {
        // The key text is a literal separate from the member name. Renaming the member leaves the
        // data files readable, while changing the literal changes which JSON key is looked up.
        return std::tuple{jsonField("id", &AreaConfig::id),
                          jsonField("areaName", &AreaConfig::areaName),
                          jsonField("rankIndex", &AreaConfig::rankIndex),
                          jsonField("weightRag", &AreaConfig::weightRag)};
    }
};

// The two index numbers are separate data and both start at 0, so 0 alone does not tell a missing
// value from a stored one.
struct BrandsConfig : BaseConfig {
    int id = 0;
    std::string name;
    int rankIndex = 0;
    int brandIndex = 0;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &BrandsConfig::id),
                          jsonField("name", &BrandsConfig::name),
                          jsonField("rankIndex", &BrandsConfig::rankIndex),
                          jsonField("brandIndex", &BrandsConfig::brandIndex)};
    }
};

// An ingredient, which is also a card kind.
struct FormulationConfig : BaseConfig {
    int id = 0;
    std::string name;
    // Order matters: [255, 128, 0] is red 255, green 128, blue 0. The row stores whatever length
    // it is given, so a reader must have three entries before indexing.
    std::vector<int> texColor;    // r, g, b in 0..255
    std::vector<int> boardColor;  // r, g, b in 0..255
    // Stored whole and not split here. With "3_12" the icon is "3_12" and the card face is
    // "kapian_12", so the underscore must stay in the text.
    std::string imgName;          // "a_b": icon a_b, card face "kapian_" + b
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &FormulationConfig::id),
                          jsonField("name", &FormulationConfig::name),
                          jsonField("texColor", &FormulationConfig::texColor),
                          jsonField("boardColor", &FormulationConfig::boardColor),
                          jsonField("imgName", &FormulationConfig::imgName)};
    }
};

// The key is id and guideStep is ordinary data, so several rows may carry the same step without
// clashing in the table.
struct GuideConfig : BaseConfig {
    int id = 0;
    int guideStep = 0;
    int guideTarParam = 0;
    int guideAnimIndex = 0;
    std::string guideTex;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &GuideConfig::id),
                          jsonField("guideStep", &GuideConfig::guideStep),
                          jsonField("guideTarParam", &GuideConfig::guideTarParam),
                          jsonField("guideAnimIndex", &GuideConfig::guideAnimIndex),
                          jsonField("guideTex", &GuideConfig::guideTex)};
    }
};

struct MilkTeaConfig : BaseConfig {
    int id = 0;
    std::string name;
    std::string introContent;
    int startRank = 0;
    int rankIndex = 0;
    // A vector keeps both order and duplicates: [4, 4, 7] stays three entries, and a loop over it
    // meets 4 twice.
    std::vector<int> formulationIDs;
    int showType = 0;
    std::string imgName;
    std::string imgAtlaName;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &MilkTeaConfig::id),
                          jsonField("name", &MilkTeaConfig::name),
                          jsonField("introContent", &MilkTeaConfig::introContent),
                          jsonField("startRank", &MilkTeaConfig::startRank),
                          jsonField("rankIndex", &MilkTeaConfig::rankIndex),
                          jsonField("formulationIDs", &MilkTeaConfig::formulationIDs),
                          jsonField("showType", &MilkTeaConfig::showType),
                          jsonField("imgName", &MilkTeaConfig::imgName),
                          jsonField("imgAtlaName", &MilkTeaConfig::imgAtlaName)};
    }
};

// One order of a level.
struct OrdersConfig : BaseConfig {
    int id = 0;
    // Each entry is one text to be split at the underscore: "3_40" gives star 3 a weight of 40.
    // Both halves are still text after the split and need converting to numbers.
    std::vector<std::string> starWeight;  // "star_weight"
    int oneFoodReward = 0;
    int moreFoodReward = 0;
    std::vector<int> cardWeight;
    int limiKindNum = 0;
    int limiKindNum2 = 0;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        // The keys limiKindNum and limiKindNum2 differ only by the final 2 and both members are
        // int, so swapping their pointers would still compile and silently exchange the values.
        return std::tuple{jsonField("id", &OrdersConfig::id),
                          jsonField("starWeight", &OrdersConfig::starWeight),
                          jsonField("oneFoodReward", &OrdersConfig::oneFoodReward),
                          jsonField("moreFoodReward", &OrdersConfig::moreFoodReward),
                          jsonField("cardWeight", &OrdersConfig::cardWeight),
                          jsonField("limiKindNum", &OrdersConfig::limiKindNum),
                          jsonField("limiKindNum2", &OrdersConfig::limiKindNum2)};
    }
};

// Has the rankIndex and weightRag members of AreaConfig, yet is a type of its own, so a change to
// one struct does not reach the other.
struct RankCountryConfig : BaseConfig {
    int id = 0;
    std::string countryCode;
    std::string countryName;
    int rankIndex = 0;
    std::vector<int> weightRag;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &RankCountryConfig::id),
                          jsonField("countryCode", &RankCountryConfig::countryCode),
                          jsonField("countryName", &RankCountryConfig::countryName),
                          jsonField("rankIndex", &RankCountryConfig::rankIndex),
                          jsonField("weightRag", &RankCountryConfig::weightRag)};
    }
};

struct RefreshTimeRuleConfig : BaseConfig {
    int id = 0;
    // [8, 30] ends the band at 08:30. A row holds only the end, so where a band starts has to come
    // from outside the row.
    std::vector<int> refreshTimeRange;  // hour, minute at which the band ends
    // [2, 5] means at least 2 and at most 5 per minute; the smaller number goes first.
    std::vector<int> upValueRange;      // min, max per minute
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &RefreshTimeRuleConfig::id),
                          jsonField("refreshTimeRange", &RefreshTimeRuleConfig::refreshTimeRange),
                          jsonField("upValueRange", &RefreshTimeRuleConfig::upValueRange)};
    }
};

// Keyed by id; needNum and sequence are plain data, so the order of the keys need not follow
// either.
struct TitleConfigConfig : BaseConfig {
    int id = 0;
    std::string name;
    int needNum = 0;
    int sequence = 0;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &TitleConfigConfig::id),
                          jsonField("name", &TitleConfigConfig::name),
                          jsonField("needNum", &TitleConfigConfig::needNum),
                          jsonField("sequence", &TitleConfigConfig::sequence)};
    }
};

// The game's one settings object. Texts marked "decimal" hold a number as a JSON string.
struct SettingConfig : BaseConfig {
    // Doubles as the object's key through UniqueID, so editing it after the object has been stored
    // under that key would leave the two out of step.
    std::vector<int> passParem;
    std::vector<int> initBoxState;
    int perLevelWaitCardNum = 0;
    int comAddWaitCardNum = 0;
    int foodRemind_addFoodNum = 0;
    // The decimal texts need converting before any arithmetic: "0.25" becomes 0.25 with std::stod,
    // which throws std::invalid_argument on text that does not begin with a number.
    std::string cardUpT;      // decimal
    std::string cardDownT;    // decimal
    std::string cardUpValue;  // decimal
    std::string cardMoveT;    // decimal
    std::string moveCurH;     // decimal
    std::string cardScaleV;   // decimal
    int ad_allNum = 0;
    int ad_everyNum = 0;
    int guideMilkID = 0;
    // Three parts in a fixed order: "2_105_4" is box 2, formulation id 105 and count 4.
    std::vector<std::string> guideCardData;  // "box_formulationId_count"
    int vibrativeType = 0;
    int vibrativeTime = 0;
    int perAddPutMaxNum = 0;
    int putMaxNum = 0;
    std::vector<int> sameProbConfigs;
    int removeCardCond01 = 0;
    int removeCardCond02 = 0;
    int clearCd = 0;
    int clearCardNum = 0;
    double rejectTextShowTime = 0;
    int failRemind_canClearNum = 0;
    int appraiseNum = 0;
    int noAnyOperatCD = 0;
    int remindComitCard = 0;
    int guideRemindCardLevel = 0;
    int guideRemindCardMoveLevel = 0;
    int guideRemindCardMoveTimer = 0;
    int guideRemindDeal = 0;
    double rewardRemindUI_rejectShowTime = 0;
    int clearUIFWTimer = 0;
    int AnimdifferentNum = 0;
    int magnetAnimGap = 0;
    int arrangeAnimGap = 0;
    std::vector<int> fnishToday_waitTime;
    std::vector<int> fnishToday_ScrollTime;
    double mainPlayUI_scale = 0;
    double mainPlayUI_Downscale = 0;

    // The key is a vector, not an int as in the other rows, so code shared by the tables must take
    // the key type from this function. The reference is valid only while the object lives.
    // std::vector<int> has an ordering but no std::hash, so std::map can hold it as it is and
    // std::unordered_map needs a hash supplied.
    const std::vector<int>& UniqueID() const { return passParem; }

    using S = SettingConfig;
    // The logo count is also read under the key the ranking window uses.
    static constexpr auto JsonFields() {
        // The order follows the declarations above, which makes a forgotten member easy to spot; a
        // member absent from this list has no JSON key here.
        return std::tuple{
            jsonField("passParem", &S::passParem),
            jsonField("initBoxState", &S::initBoxState),
            jsonField("perLevelWaitCardNum", &S::perLevelWaitCardNum),
            jsonField("comAddWaitCardNum", &S::comAddWaitCardNum),
            jsonField("foodRemind_addFoodNum", &S::foodRemind_addFoodNum),
            jsonField("cardUpT", &S::cardUpT),
            jsonField("cardDownT", &S::cardDownT),
            jsonField("cardUpValue", &S::cardUpValue),
            jsonField("cardMoveT", &S::cardMoveT),
            jsonField("moveCurH", &S::moveCurH),
            jsonField("cardScaleV", &S::cardScaleV),
            jsonField("ad_allNum", &S::ad_allNum),
            jsonField("ad_everyNum", &S::ad_everyNum),
            jsonField("guideMilkID", &S::guideMilkID),
            jsonField("guideCardData", &S::guideCardData),
            jsonField("vibrativeType", &S::vibrativeType),
            jsonField("vibrativeTime", &S::vibrativeTime),
            jsonField("perAddPutMaxNum", &S::perAddPutMaxNum),
            jsonField("putMaxNum", &S::putMaxNum),
            jsonField("sameProbConfigs", &S::sameProbConfigs),
            jsonField("removeCardCond01", &S::removeCardCond01),
            jsonField("removeCardCond02", &S::removeCardCond02),
            jsonField("clearCd", &S::clearCd),
            jsonField("clearCardNum", &S::clearCardNum),
            jsonField("rejectTextShowTime", &S::rejectTextShowTime),
            jsonField("failRemind_canClearNum", &S::failRemind_canClearNum),
            jsonField("appraiseNum", &S::appraiseNum),
            jsonField("noAnyOperatCD", &S::noAnyOperatCD),
            jsonField("remindComitCard", &S::remindComitCard),
            jsonField("guideRemindCardLevel", &S::guideRemindCardLevel),
            jsonField("guideRemindCardMoveLevel", &S::guideRemindCardMoveLevel),
            jsonField("guideRemindCardMoveTimer", &S::guideRemindCardMoveTimer),
            jsonField("guideRemindDeal", &S::guideRemindDeal),
            jsonField("rewardRemindUI_rejectShowTime", &S::rewardRemindUI_rejectShowTime),
            jsonField("clearUIFWTimer", &S::clearUIFWTimer),
            jsonField("AnimdifferentNum", &S::AnimdifferentNum),
            jsonField("magnetAnimGap", &S::magnetAnimGap),
            jsonField("arrangeAnimGap", &S::arrangeAnimGap),
            jsonField("fnishToday_waitTime", &S::fnishToday_waitTime),
            jsonField("fnishToday_ScrollTime", &S::fnishToday_ScrollTime),
            jsonField("mainPlayUI_scale", &S::mainPlayUI_scale),
            jsonField("mainPlayUI_Downscale", &S::mainPlayUI_Downscale)};
    }
};

}  // namespace gf
