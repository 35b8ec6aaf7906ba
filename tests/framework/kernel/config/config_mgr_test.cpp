/*
 * Drives ConfigMgr through a whole start-up on tables built in memory, so no file on disk is
 * needed. A bundle is handed over with SetConfigABRes, then Initialize loads the tables and
 * derives the lookup maps from them. The manager is one shared instance, which ConfigTest resets
 * around each test. Failures show up as log lines and empty results, while IsInitialize still
 * becomes true.
 */
#include <gtest/gtest.h>

#include "config_fixture.h"

namespace gf::test {

using ConfigMgrTest = ConfigTest;

// The ids are grouped by startRank in row order, so rank 1 holds 1001 and 1002 although 2001
// stands between them.
TEST_F(ConfigMgrTest, ReadsEveryTableAndDerivesStarsAndTitles) {
    ConfigMgr& mgr = ConfigMgr::Instance();
    mgr.SetConfigABRes(Tables({
        {"MilkTeaConfig",
         R"({"Datas":[{"id":1001,"startRank":1,"formulationIDs":[1,2]},{"id":2001,"startRank":2},
                      {"id":1002,"startRank":1}]})"},
        {"TitleConfigConfig",
         R"({"Datas":[{"id":11,"sequence":1},{"id":12,"sequence":2},{"id":13,"sequence":2}]})"},
        {"GuideConfig", R"({"Datas":[{"id":1,"guideStep":0,"guideAnimIndex":4}]})"},
        {"SettingConfig",
         R"({"passParem":[30,50],"initBoxState":[0,-1],"cardUpT":"0.25","rejectTextShowTime":2.5,
             "AnimdifferentNum":8})"},
        {"FormulationConfig", R"({"Datas":[{"id":1,"texColor":[1,2,3],"imgName":"a_b"}]})"},
    }));
    mgr.Initialize();
    ASSERT_TRUE(mgr.IsInitialize);
    EXPECT_TRUE(ConfigRead::IsUserJsonUtility);
    EXPECT_EQ(mgr.dicMilkTea.Count(), 3u);
    EXPECT_EQ(mgr.milkTeaStarValue[1], (std::vector<int>{1001, 1002}));
    EXPECT_EQ(mgr.milkTeaStarValue[2], (std::vector<int>{2001}));
    // The map runs from sequence to id. Rows 12 and 13 both carry sequence 2; the first one stays
    // and the second is logged.
    EXPECT_EQ(mgr.titleDic, (std::map<int, int>{{1, 11}, {2, 12}}));
    EXPECT_TRUE(Logged("表[TitleConfigConfig]中有相同键(2)"));
    EXPECT_EQ(mgr.dicGuide.Find(1)->guideAnimIndex, 4);
    ASSERT_TRUE(mgr.settingConfig);
    EXPECT_EQ(mgr.settingConfig->cardUpT, "0.25");
    EXPECT_DOUBLE_EQ(mgr.settingConfig->rejectTextShowTime, 2.5);
    EXPECT_EQ(mgr.settingConfig->AnimdifferentNum, 8);
    EXPECT_EQ(mgr.settingConfig->initBoxState, (std::vector<int>{0, -1}));
    // Tables not in the bundle are reported and left empty.
    EXPECT_TRUE(Logged("配置文件不存在BrandsConfig"));
    EXPECT_TRUE(mgr.dicBrands.Empty());

    // A second initialisation reads nothing.
    mgr.SetConfigABRes(Tables({{"MilkTeaConfig", R"({"Datas":[{"id":5,"startRank":3}]})"}}));
    // The new bundle would give one row, so both the unchanged read counter and the three old rows
    // show that it was not read.
    int reads = ConfigRead::readStartCount;
    mgr.Initialize();
    EXPECT_EQ(ConfigRead::readStartCount, reads);
    EXPECT_EQ(mgr.dicMilkTea.Count(), 3u);
}

TEST_F(ConfigMgrTest, NoBundleLogsAndStillFinishes) {
    ConfigMgr& mgr = ConfigMgr::Instance();
    mgr.SetConfigABRes(nullptr);
    mgr.Initialize();
    EXPECT_TRUE(mgr.IsInitialize);
    EXPECT_TRUE(Logged("ResourcesInfo为NULL"));
    EXPECT_FALSE(mgr.settingConfig);
    EXPECT_EQ(ConfigRead::readStartCount, ConfigRead::readEndCount);
}

}  // namespace gf::test
