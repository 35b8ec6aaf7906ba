#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/core/global_event_type.h"
#include "kernel_fixture.h"

namespace gf::test {

class PauseTest : public KernelTest {
protected:
    PauseTest() {
        MsgDispatcher::AddEventListener(GlobalEventType::NewGamePause, [this](const Args& a) {
            broadcasts.push_back(std::string(*a.Get<bool>(0) ? "pause:" : "resume:") +
                                 std::string(ToString(*a.Get<PauseSource>(1))));
        });
        MsgDispatcher::AddEventListener(GlobalEventType::GameFocus, [this](const Args& a) {
            broadcasts.push_back(*a.Get<bool>(0) ? "focus" : "blur");
        });
    }
    std::vector<std::string> broadcasts;
};

TEST_F(PauseTest, NotificationsBeforeInitChangeNothing) {
    eng::app().setFocus(false);
    eng::app().setPause(true);
    GameFrameEntry::PauseGame(true, true);
    EXPECT_TRUE(broadcasts.empty());
    EXPECT_FALSE(GameFrameEntry::IsPauseGame());
    EXPECT_EQ(eng::time().timeScale, 0.f);  // only the time scale moved
}

TEST_F(PauseTest, SequenceTable) {
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    auto blur = Step{"blur", [] { eng::app().setFocus(false); }};
    auto focus = Step{"focus", [] { eng::app().setFocus(true); }};
    auto background = Step{"background", [] { eng::app().setPause(true); }};
    auto foreground = Step{"foreground", [] { eng::app().setPause(false); }};
    auto gamePause = Step{"game pause", [] { GameFrameEntry::PauseGame(true, true); }};
    auto gameResume = Step{"game resume", [] { GameFrameEntry::PauseGame(false, true); }};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> broadcasts;
        bool paused;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"focus lost, game pause, focus back: no resume",
         {blur, gamePause, focus},
         {"blur", "pause:AppFocus", "focus"},
         true,
         nullptr},
        {"then the game resumes: equal source",
         {blur, gamePause, focus, gameResume},
         {"blur", "pause:AppFocus", "focus", "resume:ActiveTriggerPause"},
         false,
         "GamePause：游戏继续  来源[ActiveTriggerPause]"},
        {"app pause, focus back: ignored",
         {background, blur, focus},
         {"pause:AppPause", "blur", "focus"},
         true,
         nullptr},
        {"game resume lifts an app pause",
         {background, gameResume},
         {"pause:AppPause", "resume:AppPause"},  // the broadcast names the pause's source
         false,
         "GamePause：被更高优先级来源解除暂停  来源[ActiveTriggerPause]  当前状态来源[AppPause]"},
        {"background and back",
         {background, foreground},
         {"pause:AppPause", "resume:AppPause"},
         false,
         "GamePause：游戏继续  来源[AppPause]"},
        {"resume while running: nothing", {gameResume}, {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.reset();  // a fresh GameFrameMono and application state per case
        player = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir, .logToFile = false});
        GameFrameMono::Init();
        broadcasts.clear();
        lines.clear();
        for (const Step& s : c.steps) s.act();
        EXPECT_EQ(broadcasts, c.broadcasts);
        EXPECT_EQ(GameFrameEntry::IsPauseGame(), c.paused);
        if (c.log) {
            EXPECT_TRUE(Logged(c.log)) << c.log;
        }
    }
    EXPECT_EQ(eng::time().timeScale, 1.f);
}

TEST_F(PauseTest, InitRecordsTheMainThread) {
    GameFrameMono::Init();
    EXPECT_TRUE(Logged("初始化GameFrameMono"));
    EXPECT_EQ(GameFrameMono::MainThreadId(), std::this_thread::get_id());
    EXPECT_EQ(GameFrameMono::Instance().object().name(), "GameFrameMono");
}

std::string Sealed(const std::string& text) {
    auto key = xxtea::keyFromText(FileCipher::keys().downloadedTables);
    Bytes b = xxtea::encrypt(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
    return std::string(b.begin(), b.end());
}

const char* kTable = R"({"Datas": [
    {"id": "1", "GN": "milktea", "BN": "", "D": "d1", "TD": "test1", "RD": "rel1"},
    {"id": "2", "GN": "milktea", "BN": "rank", "D": "d2", "TD": "test2", "RD": "rel2"},
    {"id": "3", "GN": "milktea", "BN": "", "D": "d3", "TD": "test3", "RD": "rel3"}]})";

TEST_F(PauseTest, DomainTableLookups) {
    auto& mono = GameFrameMono::Instance();
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, ""), "");  // empty until loaded
    ASSERT_TRUE(mono.ApplyDomainTable(Sealed(kTable)));
    EXPECT_TRUE(Logged("加载域名表成功"));
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, ""), "test3");  // the last row wins
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::RTD, ""), "rel3");
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::RD, ""), "");
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, "rank"), "test2");
    EXPECT_EQ(mono.GetDomainValue("other", DType::TD, ""), "");

    // A broken download keeps the table.
    EXPECT_FALSE(mono.ApplyDomainTable(Sealed("{not json")));
    EXPECT_TRUE(Logged("加载域名错误:"));
    EXPECT_FALSE(mono.ApplyDomainTable("plain bytes"));
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, ""), "test3");
}

eng::Task<std::optional<std::string>> Answer(std::optional<std::string> bytes) {
    co_await eng::wait::nextFrame();
    co_return bytes;
}

TEST_F(PauseTest, DomainTableDownload) {
    std::vector<std::string> asked;
    GameFrameMono::DomainFetch = [&](std::string url) {
        asked.push_back(url);
        return Answer(asked.size() == 1 ? std::optional(Sealed(kTable)) : std::nullopt);
    };
    auto& mono = GameFrameMono::Instance();
    mono.LoadDomainTable();
    player->runFrames(3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "https://config.quorvel.com/milktea/tables/DomainTable_release.bytes");
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, ""), "test3");

    lines.clear();
    mono.LoadDomainTable();  // a transfer error: silent, the table stays
    player->runFrames(3);
    EXPECT_EQ(CountLogged("加载域名"), 1);  // only the start line
    EXPECT_EQ(mono.GetDomainValue("milktea", DType::TD, ""), "test3");

    // An address that is not https is never fetched.
    std::string saved = GameFrameMono::DomainTableAddressHex;
    Bytes plain = xxtea::encrypt(std::span(reinterpret_cast<const std::uint8_t*>("http://x/d"), 10),
                                 xxtea::keyFromText(FileCipher::keys().downloadedTables));
    GameFrameMono::DomainTableAddressHex.clear();
    for (auto b : plain) GameFrameMono::DomainTableAddressHex += fmt::format("{:02x}", b);
    mono.LoadDomainTable();
    player->runFrames(2);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(Logged("不是https"));
    GameFrameMono::DomainTableAddressHex = saved;
    GameFrameMono::DomainFetch = {};
}

}  // namespace gf::test
