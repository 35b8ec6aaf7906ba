/*
 * Checks the stored global settings, the event for a new day and the random draws. GlobalData
 * keeps its values in UserDataPrefs, which the fixture points at an empty folder, and asks its
 * static hooks for what it cannot know itself, such as the kind of build or the present day.
 * RandomHelper has one shared generator, so tests that need repeatable numbers seed it before they
 * draw.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <set>

#include "engine/core/log.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/global/random_helper.h"

namespace {

using gf::GlobalData;
using gf::RandomHelper;

class GlobalDataTest : public ::testing::Test {
protected:
    GlobalDataTest() {
        eng::log::setConsole(false);
        std::filesystem::remove_all(dir_);
        // The order matters: values from an earlier test are dropped, the new folder is set, and
        // only then is the store started on it.
        gf::UserDataPrefs::Reset();
        gf::UserDataPrefs::Configure({.folder = dir_});
        gf::UserDataPrefs::OnInit();
    }
    ~GlobalDataTest() override {
        // Hooks may refer to locals of the test that has just ended, so they are removed before
        // anything else can call them.
        GlobalData::SetHooks({});
        gf::UserDataPrefs::Reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_ =
        std::filesystem::path(::testing::TempDir()) / ("global-" + std::to_string(::getpid()));
};

TEST_F(GlobalDataTest, DefaultsAndSharedKey) {
    EXPECT_EQ(GlobalData::MusicGameVolume(), 1);
    EXPECT_EQ(GlobalData::SoundGameVolume(), 1);
    EXPECT_EQ(GlobalData::LastShowEvaluateUIDay(), -1);
    EXPECT_EQ(GlobalData::Vibration(), 0);
    EXPECT_EQ(GlobalData::LoginUserID(), "");
    EXPECT_EQ(GlobalData::CommonGold(), 0);

    std::vector<std::pair<std::string, std::string>> reports;
    // The hook receives the old id first and then the new one.
    GlobalData::SetHooks({.reportUserIdChange = [&](const std::string& a, const std::string& b) {
        reports.push_back({a, b});
    }});
    GlobalData::SetLoginUserID("10086");
    EXPECT_EQ(GlobalData::IsSynLocalData(), 0);
    // Writing this flag must leave the user id as it was, which the next line checks.
    GlobalData::SetIsSynLocalData(1);
    EXPECT_EQ(GlobalData::LoginUserID(), "10086");
    // Setting the same id again is still reported, hence the second pair with equal halves.
    GlobalData::SetLoginUserID("10086");
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{{"", "10086"},
                                                                         {"10086", "10086"}}));
}

TEST_F(GlobalDataTest, ReleaseBuildHidesVideoSwitches) {
    GlobalData::SetJumpVideo(true);
    GlobalData::SetHideVideo(true);
    EXPECT_TRUE(GlobalData::JumpVideo()) << "no SDK answer: a debug build";
    // The stored switches stay true; the getters answer false because the build now counts as a
    // release.
    GlobalData::SetHooks({.isDebugVer = [] { return false; }});
    EXPECT_TRUE(GlobalData::IsReleaseVersion());
    EXPECT_FALSE(GlobalData::JumpVideo());
    EXPECT_FALSE(GlobalData::HideVideo());
    // The hook is gone again, so the flag alone has to make this a release: either sign is enough.
    GlobalData::SetHooks({});
    gf::AppSetting::IsVersionPackage = true;
    EXPECT_TRUE(GlobalData::IsReleaseVersion());
    // The flag is static and would turn later tests into release builds.
    gf::AppSetting::IsVersionPackage = false;
}

TEST_F(GlobalDataTest, CheckNewDay) {
    std::vector<std::pair<int, int>> days;
    gf::MsgDispatcher::EventHandler h = [&](const gf::Args& a) {
        // The event carries the new day first and the day before it second.
        days.push_back({a.Get<int>(0).value(), a.Get<int>(1).value()});
    };
    gf::MsgDispatcher::AddEventListener(gf::GlobalEventType::GameEnterNewDay, h);
    // Stored day 3 against day 5 from the hook gives one event (5, 3) and stores 5. The second
    // check compares 5 with 5 and stays silent.
    GlobalData::SetDay(3);
    GlobalData::SetHooks({.daysByFirstLaunch = [] { return 5; }});
    GlobalData::CheckNewDay();
    GlobalData::CheckNewDay();
    EXPECT_EQ(GlobalData::Day(), 5);
    EXPECT_EQ(days, (std::vector<std::pair<int, int>>{{5, 3}}));
    // The handler refers to the local list, so it must be removed before the test returns.
    gf::MsgDispatcher::RemoveEventListener(gf::GlobalEventType::GameEnterNewDay, h);
}

TEST(RandomHelperTest, RangesAndPercent) {
    RandomHelper::Seed(7);
    std::set<int> seen;
    // Both ends belong to the range, and 500 draws are plenty to meet all six values.
    for (int i = 0; i < 500; ++i) seen.insert(RandomHelper::Random(1, 6));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RandomHelper::Random(3, 3), 3);
    EXPECT_EQ(RandomHelper::Random(std::vector<int>{9}), 9);
    for (int i = 0; i < 200; ++i) {
        // The limits are exact: 0 never succeeds and 100 never fails.
        EXPECT_FALSE(RandomHelper::RandomPercent(0));
        EXPECT_TRUE(RandomHelper::RandomPercent(100));
    }
    // Draws three different numbers from 0 up to but not including 3, so they must be 0, 1 and 2
    // in some order.
    auto perm = RandomHelper::Randoms(3, 0, 3);
    ASSERT_TRUE(perm);
    std::sort(perm->begin(), perm->end());
    EXPECT_EQ(*perm, (std::vector<int>{0, 1, 2}));
    // Four different numbers cannot come from three values, so the result is empty instead of an
    // endless search.
    EXPECT_FALSE(RandomHelper::Randoms(4, 0, 3));
    EXPECT_EQ(RandomHelper::Random(std::vector<std::string>{}), nullptr);
}

TEST(RandomHelperTest, SameSeedSameSequence) {
    auto draw = [] {
        // Seeding inside the function restarts the sequence, which makes both calls see the same
        // numbers.
        RandomHelper::Seed(1234);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(RandomHelper::Random(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(RandomHelperTest, WeightedPicksAndShuffle) {
    // Only the last entry has weight, so every pick must be that one. The result points into the
    // caller's list, not at a copy.
    std::vector<gf::RandomObject> entries{{0}, {0}, {5}};
    RandomHelper::Seed(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomHelper::GetRandomWeight(entries), &entries[2]);
    std::vector<gf::RandomObject> zeros{{0}, {0}};
    // If all weights are zero, the first entry is taken.
    EXPECT_EQ(RandomHelper::GetRandomWeight(zeros), &zeros[0]);
    EXPECT_EQ(RandomHelper::GetRandomWeight<gf::RandomObject>(nullptr), nullptr);
    EXPECT_EQ(RandomHelper::GetRandomWeight(std::vector<gf::RandomObject>{}), nullptr);

    // With a fixed seed the weighted pick follows the weights closely.
    std::vector<gf::AdvertEntity> ads(3);
    // The weights add up to 10, so 10000 draws should fall near 1000, 3000 and 6000. The
    // tolerances are at least four standard deviations wide.
    ads[0].Weight = 1, ads[1].Weight = 3, ads[2].Weight = 6;
    for (int i = 0; i < 3; ++i) ads[std::size_t(i)].index = i;
    RandomHelper::Seed(2024);
    int counts[3] = {};
    for (int i = 0; i < 10000; ++i) ++counts[RandomHelper::GetRandomWeight(ads)->index];
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[1], 3000, 200);
    EXPECT_NEAR(counts[2], 6000, 200);

    // With a count, entries are drawn without repetition, so the two picks have to differ.
    auto two = RandomHelper::GetRandomWeight(&ads, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
    EXPECT_NE((*two)[0].index, (*two)[1].index);
    EXPECT_EQ(RandomHelper::GetRandomWeight(&ads, 3)->size(), 3u);
    // A count of zero or above the size of the list gives no result at all, not a shorter list.
    EXPECT_FALSE(RandomHelper::GetRandomWeight(&ads, 0));
    EXPECT_FALSE(RandomHelper::GetRandomWeight(&ads, 4));

    std::vector<int> pair{1, 2};
    // A list of two comes back in its old order.
    RandomHelper::Shuffle(pair);
    EXPECT_EQ(pair, (std::vector<int>{1, 2}));
    std::vector<int> many{0, 1, 2, 3, 4, 5};
    RandomHelper::Shuffle(many);
    EXPECT_NE(many[5], 5) << "an element never stays at its own step";
    std::vector<int> sorted = many;
    // The sorted copy must hold the same six values, so nothing was lost or doubled while mixing.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    std::vector<int> source{1, 2, 3, 4};
    auto picked = RandomHelper::RandomGetNum(source, 3, true);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4})) << "copy flag keeps the list";
    // A set drops equal values, so a size of three proves that no element was picked twice.
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
}

}  // namespace
