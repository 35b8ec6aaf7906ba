// A headless player with the GUI's recording backend and one debugger host on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "game/common/debug_costom_control.h"
#include "game/common/debugger/debugger_system.h"

namespace game::test {

// Sets up a headless player for the debugger tests and reads back what the debugger drew or
// logged. A test calls MakeHost, advances time with Frames, then queries the GUI's records by
// kind, style and text, or counts captured log lines. Data goes into a temp folder named after the
// running test and emptied at each setup, so saved preferences can't leak from an earlier run.
inline std::filesystem::path DebuggerTempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / "game_debugger_tests" / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

inline std::string DebuggerShotPath(const std::string& name) {
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "debugger";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The log lines of the test, without the console.
class LogLines {
public:
    LogLines() {
        eng::log::setConsole(false);
        // The callback holds this, so the object must stay in place until the destructor
        // unlistens.
        id_ = eng::log::listen([this](const eng::LogEntry& e) {
            std::lock_guard l(lock_);
            lines_.push_back(e.message);
        });
    }
    ~LogLines() { eng::log::unlisten(id_); }
    // Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
    // text matches every line.
    int Count(const std::string& text) {
        std::lock_guard l(lock_);
        int n = 0;
        for (auto& s : lines_)
            if (s.find(text) != std::string::npos) ++n;
        return n;
    }
    void Clear() {
        std::lock_guard l(lock_);
        lines_.clear();
    }

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
    std::uint64_t id_ = 0;
};

struct DebuggerTest : ::testing::Test {
    static constexpr int kW = 1080, kH = 1920;
    // Declared before player, so it hears the lines logged during startup and, being destroyed
    // after it, those of the shutdown too.
    LogLines log;
    eng::Player player{{.headless = true,
                        .persistentDir = DebuggerTempDir(
                            ::testing::UnitTest::GetInstance()->current_test_info()->name()),
                        .width = kW,
                        .height = kH,
                        .logToFile = false}};
    // The render target is a quarter of the screen per side, 270 by 480, while the constructor
    // body then sets the app's screen to 1080 by 1920.
    eng::Renderer& renderer =
        eng::startRenderer(player, {.headless = true, .width = kW / 4, .height = kH / 4});
    eng::Input& input = eng::startInput(player);
    eng::gui::Gui& gui = eng::gui::startGui(player);
    DebuggerSystem* host = nullptr;

    DebuggerTest() { player.app().setScreenSize(kW, kH); }
    // Runs before the members are destroyed, so the static controls, listeners and hooks are
    // emptied while the player still exists and the next test starts without them.
    ~DebuggerTest() override {
        DebugCostomControl::Clear();
        gf::MsgDispatcher::ClearEvent();
        gf::GlobalData::SetHooks({});
    }

    // The host on its own object; the first frame runs its start step.
    DebuggerSystem& MakeHost() {
        auto obj = eng::Object::create("Debugger");
        host = &obj->add<DebuggerSystem>();
        return *host;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.frame();
    }
    std::vector<std::string> Texts(std::string_view kind) const {
        std::vector<std::string> out;
        for (auto& r : gui.records())
            if (r.kind == kind) out.push_back(r.text);
        return out;
    }
    // Needs the whole text to be equal, unlike LogLines::Count, which accepts a part.
    bool Drew(std::string_view kind, std::string_view text) const {
        for (auto& r : gui.records())
            if (r.kind == kind && r.text == text) return true;
        return false;
    }
    // The value column of the row drawn by DrawInfoRow with that label.
    std::string RowValue(std::string_view label) const {
        const auto& r = gui.records();
        // Stops one short of the end because r[i + 1] is read.
        for (std::size_t i = 0; i + 1 < r.size(); ++i)
            if (r[i].kind == "label" && r[i].style == "debuggerItem" && r[i].rect.width == 260 &&
                r[i].text == label)
                return r[i + 1].text;
        return "<no row>";
    }
    // The labels of the rows drawn by DrawInfoRow, in order (the first column).
    std::vector<std::string> RowLabels() const {
        std::vector<std::string> out;
        for (auto& r : gui.records())
            if (r.kind == "label" && r.style == "debuggerItem" && r.rect.width == 260)
                out.push_back(r.text);
        return out;
    }
};

}  // namespace game::test
