// Tables of the ranking and collection tests, written into the configuration tables and taken
// out again; the clock is scripted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/global/random_helper.h"
#include "framework/media/time/local_clock.h"

namespace game::test {

// Empties the process-wide configuration tables around a test and writes small rows into them. The
// random helper's seed and the clock are shared in the same way, so TearDown drops the scripted
// clock and then runs SetUp again to leave nothing behind. The static writers fill the tables and
// belong in the test body, because rows written before SetUp would be cleared.
struct Area {
    int id;
    const char* code;
    std::vector<int> weights;
};

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gf::RandomHelper::Seed(3);
        Tables().dicRankCountry.Clear();
        Tables().dicRefreshTimeRule.Clear();
        Tables().dicMilkTea.Clear();
        Tables().dicBrands.Clear();
        Tables().dicTitleConfig.Clear();
        Tables().titleDic.clear();
        Tables().milkTeaStarValue.clear();
        // A fresh value rather than an empty one, since PassRange writes through this member and
        // needs something there.
        Tables().settingConfig = gf::SettingConfig{};
    }
    void TearDown() override {
        gf::LocalClock::SetSource({});
        SetUp();
    }
    static gf::ConfigMgr& Tables() { return gf::ConfigMgr::Instance(); }
    static void Areas(const std::vector<Area>& areas) {
        int index = 1;
        for (const Area& a : areas) {
            gf::RankCountryConfig row;
            row.id = a.id;
            row.countryCode = a.code;
            row.countryName = std::string("area ") + a.code;
            // Ranks follow the order of the list, not the ids: areas 7 and 3 get ranks 1 and 2.
            row.rankIndex = index++;
            row.weightRag = a.weights;
            Tables().dicRankCountry.TryAdd(a.id, row);
        }
    }
    // Bands: (end hour, end minute, min, max) per row.
    static void Bands(const std::vector<std::vector<int>>& bands) {
        int id = 1;
        for (const auto& b : bands) {
            gf::RefreshTimeRuleConfig row;
            row.id = id;
            row.refreshTimeRange = {b[0], b[1]};
            row.upValueRange = {b[2], b[3]};
            Tables().dicRefreshTimeRule.TryAdd(id++, row);
        }
    }
    static void PassRange(int low, int high) { Tables().settingConfig->passParem = {low, high}; }
    static void ClockAt(int year, int month, int day, int hour, int minute, int second = 0) {
        auto t = gf::LocalClock::FromCivil(year, month, day, hour, minute, second);
        // The time is captured by value, so the clock stands still until the next ClockAt.
        gf::LocalClock::SetSource([t] { return t; });
    }
};

}  // namespace game::test
