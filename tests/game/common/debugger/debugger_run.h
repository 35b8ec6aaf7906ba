// The shipped game run as a debug package, whatever the device's default profile says, and a
// tester's taps on what the GUI drew.
#pragma once

#include <string_view>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "platform/device/device.h"
#include "sdk/core/sdk_tool_manager.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {

// The device reports a debug package; the SDK's tools, made with the loader scene before the
// run could say so, ask it again. Call before the first frame.
inline void DebugPackage(GameRun& run) {
    plat::Device::of(*run.player)->patchProfile({{"values", {{"isDebugVersion", true}}}});
    auto* tools = sdk::SDKToolManager::Instance();
    ASSERT_NE(tools, nullptr);
    tools->IsDebugVer = tools->IsDebugVersion();
    ASSERT_TRUE(tools->IsDebugVer);
}

// A tester's taps on what the GUI drew last frame: the centre of a control found by kind and
// text.
struct GuiTaps {
    GameRun& run;

    const eng::gui::Record* Find(std::string_view kind, std::string_view text,
                                 bool prefix = false) const {
        for (auto& r : eng::gui::current()->records())
            if (r.kind == kind && (prefix ? r.text.starts_with(text) : r.text == text)) return &r;
        return nullptr;
    }
    bool Tap(std::string_view kind, std::string_view text, bool prefix = false) {
        const eng::gui::Record* r = Find(kind, text, prefix);
        if (!r) return false;
        const float h = static_cast<float>(run.renderer->height());
        eng::input()->script().tap(
            {r->screen.x + r->screen.width / 2, h - (r->screen.y + r->screen.height / 2)});
        run.Frames(4);
        return true;
    }
};

}  // namespace game::test
