// The ranking's query in the shipped game against a local TLS server whose certificate the
// run's own CA signed: the address, the empty POST, and an answer of one entry per area that
// replaces the shown numbers and refreshes the start menu's rows.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/web/web.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/xxtea.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/ranking/rank_query.h"
#include "tests/game/windows/round_fixture.h"
#include "tests/support/test_ca.h"

namespace game::test {
namespace {

class RankServer {
public:
    explicit RankServer(const std::filesystem::path& dir, int entries,
                        const std::string& ip = "127.0.0.1", int fixedPort = 0)
        : ca(dir, "rank", ip) {
        server = std::make_unique<httplib::SSLServer>(ca.ServerCert(), ca.ServerKey());
        server->Post(kRankQueryPath, [this, entries](const httplib::Request& req,
                                                     httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                seen.push_back(req.method + " " + req.path + " " + req.body);
            }
            nlohmann::json list = nlohmann::json::array();
            for (int id = 1; id <= entries; ++id)
                list.push_back(
                    {{"areaId", id}, {"dailyChallenge", 1000 + id}, {"dailySuccess", 100 * id}});
            // The answer envelope of the game's servers, the areas' list beside its code.
            res.set_content(nlohmann::json{{"code", 0}, {"msg", "ok"}, {"list", list}}.dump(),
                            "application/json");
        });
        server->Get("/DomainTable.bytes", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(domainTable, "application/octet-stream");
        });
        server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            seen.push_back(req.method + " " + req.path);
            res.status = 405;
        });
        if (fixedPort == 0)
            port = server->bind_to_any_port(ip);
        else if (server->bind_to_port(ip, fixedPort))
            port = fixedPort;
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }
    ~RankServer() {
        server->stop();
        thread.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + kRankQueryPath; }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }
    testsupport::TestCa ca;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> seen;
    std::string domainTable;  // the bytes of "/DomainTable.bytes"
};

// Sealed with the downloaded tables' key, as the domain table and its address travel.
std::string Sealed(const std::string& text) {
    auto key = gf::xxtea::keyFromText(gf::FileCipher::keys().downloadedTables);
    auto b = gf::xxtea::encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
    return std::string(b.begin(), b.end());
}

// Frames paced like a phone's while an answer travels: headless frames take no time, so the
// request's timeout (counted in game time) would otherwise pass before a real socket answers.
template <class Pred>
int RunUntilAnswered(GameRun& run, Pred pred, int limit = 3000,
                     std::chrono::milliseconds frame = std::chrono::milliseconds(2)) {
    return run.RunUntil(
        [&] {
            std::this_thread::sleep_for(frame);
            return pred();
        },
        limit);
}

std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
    return out;
}

TEST(RankQuery, AnAnswerPerAreaReplacesTheShownNumbersAndTheRows) {
    TempDir dir("rank-query");
    RankServer server(dir.path, 34);
    GameRun run(dir.path);
    eng::web::Web::of(*run.player).setCaFile(server.ca.CaFile());
    ASSERT_GT(run.RunToStartMenu(), 0);
    RankControl& rank = RankControl::I();
    RankControl::queryFallbackUrl = server.Url();
    rank.StartQuery();
    RankControl::queryFallbackUrl.clear();
    ASSERT_EQ(rank.url, server.Url());
    int expected = 0;
    for (int id = 1; id <= 34; ++id) expected += 100 * id;
    ASSERT_GT(RunUntilAnswered(run, [&] { return rank.curTotalPassNum == expected; }), 0);
    EXPECT_EQ(rank.curChallNum, 34 * 1000 + 34 * 35 / 2);
    EXPECT_EQ(rank.curRankAreaID.front(), 34);
    EXPECT_EQ(server.Seen(),
              (std::vector<std::string>{"POST " + std::string(kRankQueryPath) + " {}"}));
    run.Frames(3);
    // The visible rows show the answer's numbers.
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu);
    std::vector<gf::DynamicBaseItem*> rows;
    menu->listProvider.GetVisibleItems(rows);
    ASSERT_FALSE(rows.empty());
    for (auto* view : rows) {
        auto* row = static_cast<MainMenu::DyProvinceItem*>(view);
        int area = rank.curRankAreaID[std::size_t(row->lastRank - 1)];
        EXPECT_EQ(row->provinceDescript->text(), std::to_string(100 * area));
    }
}

// "NetDType" 2 asks for the test domain: the ranking takes it from the downloaded domain table
// (not from the SDK's release domain) and queries it on the ranking's port.
TEST(RankQuery, TestDomainTypeQueriesTheTableTestDomain) {
    TempDir dir("rank-query-td");
    // A loopback address of this run, so the fixed port is ours.
    const std::string ip = "127.0.0." + std::to_string(2 + ::getpid() % 250);
    RankServer server(dir.path, 34, ip, 20089);
    ASSERT_EQ(server.port, 20089) << "port 20089 on " << ip << " is taken";
    server.domainTable = Sealed(nlohmann::json{
        {"Datas",
         {{{"id", "1"},
           {"GN", kRankGameName},
           {"BN", kRankBusinessName},
           {"D", ""},
           {"TD", ip},
           {"RD", "127.0.0.1"}}}}}.dump());
    const std::string savedAddress = gf::GameFrameMono::DomainTableAddressHex;
    gf::GameFrameMono::DomainTableAddressHex =
        Hex(Sealed("https://" + ip + ":20089/DomainTable.bytes"));
    GameRun run(dir.path);
    eng::web::Web::of(*run.player).setCaFile(server.ca.CaFile());
    plat::Device::of(*run.player)
        ->patchProfile(
            {{"values", {{"isDebugVersion", true}, {"getGameBizDomainStatic", "127.0.0.1"}}},
             {"onlineParams", {{"NetDType", "2"}}}});
    // Frames as long as a phone's: the table from the server lands during the start, before the
    // ranking asks for its domain, as it does on a device (headless frames take no time at all).
    ASSERT_GT(RunUntilAnswered(
                  run, [&] { return run.Count("加载域名表成功") > 0; }, 300,
                  std::chrono::milliseconds(16)),
              0);
    ASSERT_GT(run.RunToStartMenu(), 0);
    RankControl& rank = RankControl::I();
    const std::string expected = "https://" + ip + ":20089" + kRankQueryPath;
    // The local simulation fills the totals before the answer lands: wait for the answer itself.
    ASSERT_GT(
        RunUntilAnswered(run, [&] { return !server.Seen().empty() && rank.serverDataArrived; }),
        0)
        << rank.url;
    gf::GameFrameMono::DomainTableAddressHex = savedAddress;
    EXPECT_EQ(rank.url, expected);
    EXPECT_EQ(server.Seen().back(), "POST " + std::string(kRankQueryPath) + " {}");
    EXPECT_EQ(run.Count("域名隔离——dType：2"), 1);
    EXPECT_EQ(rank.curTotalPassNum, 100 * 34 * 35 / 2);
}

TEST(RankQuery, AnswerOfTheWrongLengthKeepsTheSimulation) {
    TempDir dir("rank-query-short");
    RankServer server(dir.path, 33);
    GameRun run(dir.path);
    eng::web::Web::of(*run.player).setCaFile(server.ca.CaFile());
    ASSERT_GT(run.RunToStartMenu(), 0);
    RankControl& rank = RankControl::I();
    int local = rank.curTotalPassNum_local;
    RankControl::queryFallbackUrl = server.Url();
    rank.StartQuery();
    RankControl::queryFallbackUrl.clear();
    ASSERT_GT(RunUntilAnswered(run, [&] { return rank.serverDataArrived; }), 0);
    EXPECT_EQ(rank.curTotalPassNum, local);
}

TEST(RankQuery, AddressTable) {
    auto host = [](std::string answer) { return [answer](int) { return answer; }; };
    struct Case {
        std::optional<std::string> netDType;
        bool ios;
        std::string domain, fallback, url;
    } cases[] = {
        {"", false, "rank.example.com", "",
         "https://rank.example.com:20089/mini-area/area/rank/query"},
        {std::nullopt, false, "10.0.0.2", "", "https://10.0.0.2:20089/mini-area/area/rank/query"},
        {"2", true, "h", "", "https://h:20090/mini-area/area/rank/query"},
        {"x", false, "h", "", "https://h:20089/mini-area/area/rank/query"},
        {"", false, "http://h", "", ""},
        {"", false, "h:80/x", "", ""},
        {"", false, "", "", ""},
        {"", false, "", "https://fallback.example/q", "https://fallback.example/q"},
        {"", false, "", "http://fallback.example/q", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankQueryUrl(c.netDType, c.ios, host(c.domain), c.fallback), c.url)
            << c.domain << " " << c.fallback;
    struct Type {
        std::optional<std::string> param;
        int type;
    } types[] = {{std::nullopt, 1}, {"", 1}, {"2", 2}, {"3", 3}, {"x", 1}, {"2x", 1}};
    for (const Type& t : types) EXPECT_EQ(ParseNetDType(t.param), t.type) << t.param.value_or("-");
}

}  // namespace
}  // namespace game::test
