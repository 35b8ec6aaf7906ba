// Domains: the isolation table of the mini-game native mode, the business domain by type and
// mode, the CDN key by country and type, and the CDN folder of a team.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/sdk_fixture.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "platform/device/device.h"
#include "sdk/core/domain_isolation.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {
namespace {

// Checks which source answers a domain question: the static table of DomainIsolationMgr, the table
// fetched through DomainFetch at SDK start, or the simulated device. The fixture clears the table
// and the fetch hook after each test, because both are static and would otherwise answer in the
// next one. Results are compared together with the device journal, which shows whether the native
// side was asked and with which key. Platform, profile and fetch hook are set before StartSdk, and
// the downloaded table needs a few frames after it.
const char* kIsolation = R"({"group": "A",
    "publish": {"keyword": "pk", "name": "Publisher", "domain": "privacy.example"},
    "game": [{"game_key": "g", "domains": [{"biz": "default", "domain": "g.example", "port": 443,
                                            "protocol": "https"},
                                           {"biz": "area", "domain": "area.example"}]},
             {"game_key": "g", "domains": [{"biz": "login", "domain": "login.example"}]},
             {"game_key": "G", "domains": [{"biz": "default", "domain": "upper.example"}]}],
    "sdk": {"pay": {"biz": "pay", "domain": "pay.example"}},
    "cdn": {"c": {"cdn_key": "c", "domain": "cdn.example"}}})";

// One row for game g and business area. Its TD text is what DType::TD yields in test mode and its
// RD text what DType::RTD yields; the two differ so that a mix-up of the columns shows.
const char* kDownloaded = R"({"Datas": [
    {"id": "1", "GN": "g", "BN": "area", "D": "", "TD": "test-area", "RD": "rel-area"}]})";

// Encrypts with the key made from the downloadedTables entry, so the fetch delivers sealed bytes
// and the start-up path has to open them with the same key before a row can be found.
std::string Sealed(const std::string& text) {
    auto key = gf::xxtea::keyFromText(gf::FileCipher::keys().downloadedTables);
    auto b = gf::xxtea::encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
    return std::string(b.begin(), b.end());
}

// Takes the bytes by value so that the coroutine owns them while it is suspended, after the
// calling lambda has returned. The wait puts the answer at least one frame after the request.
eng::Task<std::optional<std::string>> Serve(std::string bytes) {
    co_await eng::wait::nextFrame();
    co_return bytes;
}

class DomainsTest : public test::SdkTest {
protected:
    // The test package: its CDN folder is "Test".
    DomainsTest()
        : device_(plat::Device::install(
              player_, std::filesystem::path(GF_DEVICE_PROFILES_DIR) / "debug-profile.json")) {
        DomainIsolationMgr::Reset();
    }
    ~DomainsTest() override {
        DomainIsolationMgr::Reset();
        gf::GameFrameMono::DomainFetch = {};
    }
    // The table of the native mode, loaded as the start-up does (from the given text).
    static void LoadIsolation() {
        // The platform is set before the load. LoadDomainCongfig then fails on the absent asset
        // and logs it, which IsolationTableLookups checks, and LoadDomainText supplies the table
        // after all.
        gf::AppSetting::EPlatformType = gf::EReleasePlatform::RPWebGL_DY;
        DomainIsolationMgr::LoadDomainCongfig();  // no built-in asset in this content
        DomainIsolationMgr::LoadDomainText(std::string(kIsolation));
    }
    // Counts over the whole journal, which keeps growing during a test, so callers interested in
    // one step compare the count before and after it.
    int Calls(const std::string& method) {
        int n = 0;
        for (auto& c : device_.journal()) n += c.method == method;
        return n;
    }
    plat::Device& device_;
};

TEST_F(DomainsTest, IsolationTableLookups) {
    // Not loaded: no table, the SDK and publisher lookups are not offered.
    EXPECT_EQ(DomainIsolationMgr::GetGameDonmain("g", ""), "");
    EXPECT_TRUE(log_.Has("获取域名失败：域名信为空"));
    EXPECT_FALSE(DomainIsolationMgr::GetSDKDomain(std::vector<std::string>{"pay"}));
    EXPECT_FALSE(DomainIsolationMgr::GetPubliish());
    // One line each from the SDK and the publisher lookup; the game lookup reports its empty table
    // with a different message.
    EXPECT_EQ(log_.Count("当前渠道不支持框架控制域名隔离"), 2);

    LoadIsolation();
    EXPECT_TRUE(log_.Has("域名文件加载异常:"));  // the missing asset
    EXPECT_TRUE(
        log_.Has("游戏名称[g] 业务名称[default] 域名[g.example] 端口[443] 协议类型[https]"));
    EXPECT_FALSE(log_.Has("SDK业务名[")) << "the start-up dump leaves out the SDK entries";
    struct Case {
        const char* game;
        const char* biz;
        const char* domain;
    } cases[] = {
        {"g", "", "g.example"},
        {"g", "default", "g.example"},
        {"g", "area", "area.example"},
        {"g", "login", "login.example"},  // found in the second entry of the key
        {"G", "", "upper.example"},
        {"g", "rank", ""},
        {"x", "", ""},
    };
    // An empty business means "default", so ("g", "") gives g.example. Keys are case-sensitive:
    // "G" reaches its own entry. For ("g", "login") the search has to go on past the first entry
    // with key "g", which has no such business. An unknown game or business gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(DomainIsolationMgr::GetGameDonmain(c.game, c.biz), c.domain) << c.game << c.biz;
    EXPECT_TRUE(log_.Has("未找到[g]游戏对应[rank]业务的游戏域名"));

    log_.Clear();
    // "utils" has no entry, so its slot holds an empty string. The result keeps the order and
    // length of the request, which lets a caller match domains to keys by position.
    auto sdk = DomainIsolationMgr::GetSDKDomain(std::vector<std::string>{"pay", "utils"});
    ASSERT_TRUE(sdk);
    EXPECT_EQ(*sdk, (std::vector<std::string>{"pay.example", ""}));
    EXPECT_EQ(log_.Count("公共SDK对应域名"), 1);
    EXPECT_EQ(*DomainIsolationMgr::GetSDKDomain(std::vector<XYXSDKBiz>{XYXSDKBiz::pay}),
              std::vector<std::string>{"pay.example"});
    EXPECT_EQ(DomainIsolationMgr::GetPubliish(), std::optional<std::string>("privacy.example"));

    // A text that is no table keeps the one loaded.
    DomainIsolationMgr::LoadDomainText(std::string("[1, 2]"));
    // "[1, 2]" parses as JSON but is an array, so the object loaded earlier must still answer.
    EXPECT_EQ(DomainIsolationMgr::GetGameDonmain("g", ""), "g.example");
}

TEST_F(DomainsTest, BusinessDomainByTypeNativeModeAndTestMode) {
    struct Case {
        gf::DType type;
        bool nativeMode, testMode;
        const char* domain;
        int nativeCalls;
    } cases[] = {
        {gf::DType::RD, false, false, "", 1},  // the profile's release domain is ""
        {gf::DType::RD, false, true, "", 1},
        {gf::DType::RD, true, false, "area.example", 0},
        {gf::DType::RD, true, true, "area.example", 0},
        {gf::DType::TD, false, false, "", 0},
        {gf::DType::TD, false, true, "test-area", 0},
        {gf::DType::RTD, true, true, "rel-area", 0},
        {gf::DType::RTD, true, false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.type) << " native " << c.nativeMode << " test " << c.testMode);
        DomainIsolationMgr::Reset();
        if (c.nativeMode) LoadIsolation();
        // Set after LoadIsolation, which also writes the platform, and set in both branches
        // because the value of the preceding case is still there.
        gf::AppSetting::EPlatformType =
            c.nativeMode ? gf::EReleasePlatform::RPWebGL_DY : gf::EReleasePlatform::RPAndroid;
        // The patch stays in the profile from case to case, so "" is written explicitly to leave
        // test mode again. It comes before StartSdk because the mode is checked right after the
        // start.
        device_.patchProfile({{"onlineParams", {{"NetDType", c.testMode ? "2" : ""}}}});
        gf::GameFrameMono::DomainFetch = [](std::string) { return Serve(Sealed(kDownloaded)); };
        // From the second case on a manager is already running. It is shut down and given a frame,
        // so that StartSdk begins again with this case's platform, profile and table.
        if (QEVSDKManager::HasInstance()) {
            QEVSDKManager::Instance().Shutdown();
            Frames(1);
        }
        StartSdk();
        Frames(3);  // the downloaded table, in test-domain mode
        auto* tools = SDKToolManager::Instance();
        ASSERT_TRUE(tools);
        EXPECT_EQ(tools->IsActiveD(), c.testMode);
        // Taken after the start so that neither earlier cases nor the start itself count towards
        // this lookup.
        const int before = Calls("getGameBizDomainStatic");
        // RD goes to the device once, or to the isolation table with no native call in native
        // mode. TD and RTD make no native call: in test mode they read the downloaded row, giving
        // "test-area" and "rel-area", and outside it they give "", even when the isolation table
        // is loaded.
        EXPECT_EQ(tools->GetGameBizDomainStatic_Override("g", c.type, "area"), c.domain);
        EXPECT_EQ(Calls("getGameBizDomainStatic") - before, c.nativeCalls);
    }
}

TEST_F(DomainsTest, CdnKeyByCountryAndTypeAndTheTeamFolder) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    struct Case {
        int country;
        CdnType type;
        const char* key;
    } cases[] = {{100, CdnType::Old, "merundapposs"},
                 {100, CdnType::New, "cdn-hz"},
                 {86, CdnType::Old, "cdn-xjp"},
                 {0, CdnType::New, "cdn-xjp"}};
    for (const auto& c : cases) {
        device_.patchProfile({{"values", {{"getLocaleCountryCode", c.country}}}});
        device_.patchProfile({{"values", {{"getGameCDNDomainStatic", "https://cdn.test"}}}});
        // Remembers the journal's end, so the scan below sees just the calls of this case and
        // picks out the key passed as first argument.
        const std::size_t from = device_.journal().size();
        EXPECT_EQ(tools->GetGameCDNDomainStatic_Override(c.type),
                  std::optional<std::string>("https://cdn.test"));
        std::string asked;
        for (std::size_t i = from; i < device_.journal().size(); ++i)
            if (device_.journal()[i].method == "getGameCDNDomainStatic")
                asked = device_.journal()[i].args[0];
        EXPECT_EQ(asked, c.key) << c.country;
    }
    // The loop ended with country 0. Country 100 is put back because there the type chooses the
    // key, so the next line tests the unknown type 5, which gives no value.
    device_.patchProfile({{"values", {{"getLocaleCountryCode", 100}}}});
    EXPECT_FALSE(tools->GetGameCDNDomainStatic_Override(static_cast<CdnType>(5)));
    gf::AppSetting::SetMineGameName("tea");
    const std::string platform = gf::AppSetting::PlatformName();
    // The address is built as CDN domain, team folder, "Test", game name, platform. The domain is
    // the answer still patched in by the loop, and team value 7 gives the folder app-3.
    EXPECT_EQ(tools->GetGameNewCDNDomainByTeam(static_cast<TeamType>(7)),
              "https://cdn.test/app-3/Test/tea/" + platform);
    EXPECT_EQ(tools->GetGameNewCDNDomainByTeam(TeamType::Team4),
              "https://cdn.test/morvane/Test/tea/" + platform);
    EXPECT_EQ(SDKToolManager::TeamFolder(TeamType::Team5), std::string("app-kq"));
    EXPECT_TRUE(log_.Has("获取的CDN地址：https://cdn.test/morvane/Test/tea/"));
}

}  // namespace
}  // namespace sdk
