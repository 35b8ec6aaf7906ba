// The window registry and the host's registration rules.
#include <gtest/gtest.h>

#include "framework/kernel/core/game_frame_exception.h"
#include "game/common/debugger/debugger_manager.h"
#include "tests/game/common/debugger/debugger_fixture.h"

namespace game::test {
namespace {

// Exercises window registration twice: first on a bare DebuggerManager, then through the host that
// owns one. Each Probe appends its name and the lifecycle event to one vector owned by the test,
// so the order of calls across several windows can be compared as a single list. Slash-separated
// paths create groups on the way to the leaf. The host tests cover the pending entries kept while
// the debugger is inactive, their transfer at activation, the built-in window tree, and the icon
// and toolbar. Those host tests run at least one frame after MakeHost before they look at the
// host's state.
struct Probe : IDebuggerWindow {
    std::vector<std::string>* calls;
    std::string name;
    Probe(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void Initialize(const gf::Args&) override { calls->push_back(name + ".init"); }
    void Shutdown() override { calls->push_back(name + ".shutdown"); }
    void OnEnter() override { calls->push_back(name + ".enter"); }
    void OnLeave() override { calls->push_back(name + ".leave"); }
    void OnUpdate(float, float) override { calls->push_back(name + ".update"); }
    void OnDraw() override {}
};

TEST(DebuggerRegistry, PathsMakeGroupsInOrderAndErrorsReachTheCaller) {
    // Declared before the manager and so destroyed after it: the probes the manager still holds
    // keep a raw pointer to this vector.
    std::vector<std::string> calls;
    DebuggerManager m;
    auto p = [&](const char* n) { return std::make_shared<Probe>(&calls, n); };
    m.RegisterDebuggerWindow("Log", p("log"), gf::Args::Empty());
    m.RegisterDebuggerWindow("Information/System", p("sys"), gf::Args::Empty());
    m.RegisterDebuggerWindow("Information/Input/Touch", p("touch"), gf::Args::Empty());
    m.RegisterDebuggerWindow("Information/Screen", p("screen"), gf::Args::Empty());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"log.init", "sys.init", "touch.init", "screen.init"}));
    auto& root = m.DebuggerWindowRoot();
    // Three paths begin with "Information", yet the root lists it once: the first of them makes
    // the group and the later ones reuse it.
    EXPECT_EQ(root.GetDebuggerWindowNames(), (std::vector<std::string>{"Log", "Information"}));
    // A subgroup takes its place among the windows by first use, so "Input", made for the Touch
    // path, sits between System and Screen.
    EXPECT_EQ(root.GetGroup("Information")->GetDebuggerWindowNames(),
              (std::vector<std::string>{"System", "Input", "Screen"}));

    struct Bad {
        const char* path;
        bool window;
    };
    // One case per rule: an empty path, a name already taken at the root, a path that treats the
    // window "Log" as a group, a taken name inside a group, and a null window under a path that
    // would otherwise be free.
    for (const Bad& b : {Bad{"", true}, Bad{"Log", true}, Bad{"Log/Inner", true},
                         Bad{"Information/System", true}, Bad{"Other/X", false}}) {
        SCOPED_TRACE(b.path);
        EXPECT_THROW(
            m.RegisterDebuggerWindow(b.path, b.window ? p("bad") : nullptr, gf::Args::Empty()),
            gf::GameFrameException);
    }
    // The full path and the group-by-group walk must end at the same object.
    EXPECT_EQ(m.GetDebuggerWindow("Information/Input/Touch"),
              root.GetGroup("Information")->GetGroup("Input")->GetDebuggerWindow("Touch"));
    EXPECT_EQ(m.GetDebuggerWindow("Information/Nope"), nullptr);

    // Select each step; update reaches only the selected leaf, and only while active.
    EXPECT_TRUE(m.SelectDebuggerWindow("Information/Input/Touch"));
    // The group exists but the leaf does not. The failed call leaves the earlier choice in place,
    // as the update below still reaches touch.
    EXPECT_FALSE(m.SelectDebuggerWindow("Information/Missing"));
    calls.clear();
    m.Update(0.1f, 0.1f);
    EXPECT_TRUE(calls.empty());
    // Only this flag differs between the two Update calls, so the silence of the first one is due
    // to it and not to the selection.
    m.ActiveWindow = true;
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"touch.update"}));

    // Entering a group enters its selected entry; an index past the end selects nothing.
    calls.clear();
    root.OnEnter();
    // The call passes from the root through Information and Input to the leaf; sys, screen and log
    // stay silent because they are not selected.
    EXPECT_EQ(calls, (std::vector<std::string>{"touch.enter"}));
    // The root has two entries, so 0 and 1 are the real indexes. A larger value is accepted
    // without an exception, which the toolbar's closing entry relies on by using the count itself
    // as its index.
    root.SetSelectedIndex(5);
    EXPECT_EQ(root.SelectedWindow(), nullptr);

    calls.clear();
    EXPECT_TRUE(m.UnregisterDebuggerWindow("Information/System"));
    EXPECT_FALSE(m.UnregisterDebuggerWindow("Information/System"));
    // A group cannot be removed by its path, while a window can be removed once. The single
    // shutdown recorded below shows that the two refused calls touched no window.
    EXPECT_FALSE(m.UnregisterDebuggerWindow("Information"));
    EXPECT_EQ(calls, (std::vector<std::string>{"sys.shutdown"}));
}

struct HostRegistration : DebuggerTest {};

TEST_F(HostRegistration, PendingWhileInactiveThenInOrderAtActivation) {
    // Installed before MakeHost so that the host comes up inactive; everything below depends on
    // that, hence the ASSERT after the first frame.
    gf::GlobalData::SetHooks({.isDebugVer = [] { return false; }});  // a release build
    MakeHost();
    Frames(1);
    ASSERT_FALSE(host->ActiveWindow());
    std::vector<std::string> calls;
    auto a = std::make_shared<Probe>(&calls, "a");
    auto b = std::make_shared<Probe>(&calls, "b");
    host->RegisterDebuggerWindow("GM", a);
    host->RegisterDebuggerWindow("GM", b);  // the first stays
    host->RegisterDebuggerWindow("Gone", b);
    // False here does not mean that nothing happened: the pending entry is dropped, but no
    // registered window was there to remove. The size check below shows the drop, with only GM
    // left.
    EXPECT_FALSE(host->UnregisterDebuggerWindow("Gone"));
    // Pending windows can be neither found nor selected until activation hands them to the
    // manager.
    EXPECT_EQ(host->GetDebuggerWindow("GM"), nullptr);
    EXPECT_FALSE(host->SelectDebuggerWindow("GM"));
    ASSERT_EQ(host->PendingWindows().size(), 1u);
    // Initialize waits for activation too, so a window registered early must not count on having
    // been initialized.
    EXPECT_TRUE(calls.empty());

    // More than 100 pending entries after an unregistration empty the whole map.
    for (int i = 0; i < 101; ++i) host->RegisterDebuggerWindow("P" + std::to_string(i), b);
    // The map holds GM plus P0 to P100, 102 entries. Even a name that was never registered
    // triggers the emptying, and GM is lost with the rest.
    host->UnregisterDebuggerWindow("nothing");
    EXPECT_TRUE(host->PendingWindows().empty());

    // Needed again because the emptying above also removed the earlier GM entry.
    host->RegisterDebuggerWindow("GM", a);
    host->SetDebuggerActive(true);
    EXPECT_EQ(host->GetDebuggerWindow("GM"), a.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.init"}));
    auto names = host->Manager()->DebuggerWindowRoot().GetDebuggerWindowNames();
    // Pending windows go in after the console and before the built-in groups, which is why GM
    // comes second.
    EXPECT_EQ(names,
              (std::vector<std::string>{"游戏日志", "GM", "Information", "Profiler", "Other"}));
    // A later registration goes straight in, after what exists.
    host->RegisterDebuggerWindow("Late", b);
    EXPECT_EQ(host->Manager()->DebuggerWindowRoot().GetDebuggerWindowNames().back(), "Late");
}

TEST_F(HostRegistration, TheBuiltInWindowsInTheirOrder) {
    MakeHost();
    Frames(1);
    ASSERT_TRUE(host->ActiveWindow());
    const char* paths[] = {"Information/System",
                           "Information/Environment",
                           "Information/Screen",
                           "Information/Graphics",
                           "Information/Input/Summary",
                           "Information/Input/Touch",
                           "Information/Input/Location",
                           "Information/Input/Acceleration",
                           "Information/Input/Gyroscope",
                           "Information/Input/Compass",
                           "Information/Other/Scene",
                           "Information/Other/Path",
                           "Information/Other/Time",
                           "Information/Other/Quality",
                           "Information/Other/Web Player",
                           "Profiler/Summary",
                           "Profiler/Memory/总览",
                           "Profiler/Memory/All",
                           "Profiler/Memory/贴图",
                           "Profiler/Memory/Mesh",
                           "Profiler/Memory/材质",
                           "Profiler/Memory/Shader",
                           "Profiler/Memory/动画",
                           "Profiler/Memory/音频",
                           "Profiler/Memory/Font",
                           "Profiler/Memory/Text",
                           "Profiler/Memory/序列化",
                           "Other/Settings",
                           "Other/Operations"};
    for (const char* p : paths) EXPECT_NE(host->GetDebuggerWindow(p), nullptr) << p;
    auto& root = host->Manager()->DebuggerWindowRoot();
    EXPECT_EQ(root.GetGroup("Information")->GetDebuggerWindowNames(),
              (std::vector<std::string>{"System", "Environment", "Screen", "Graphics", "Input",
                                        "Other"}));
    // Equal to the number of Profiler/Memory paths in the table above, so an extra window there
    // would fail even though the lookups pass.
    EXPECT_EQ(root.GetGroup("Profiler")->GetGroup("Memory")->DebuggerWindowCount(), 11);
    EXPECT_NE(host->ReferencePoolWindow(), nullptr);
    // Activating again registers nothing twice.
    host->SetDebuggerActive(true);
    // Four windows and the two groups Input and Other; a second registration would raise the count
    // or throw on the taken names.
    EXPECT_EQ(root.GetGroup("Information")->DebuggerWindowCount(), 6);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(HostRegistration, TheIconTurnsRedAfterAnErrorAndTheToolbarCloses) {
    MakeHost();
    Frames(2);
    EXPECT_TRUE(Drew("window", "<b>帧率</b>"));
    EXPECT_TRUE(host->FpsButtonText().starts_with("<color=#ffffffff><b>FPS: "));
    eng::log::error("broken");
    Frames(1);  // the console drains only while selected and entered: count by hand
    host->ConsoleWindow().AddLog("broken", "", LogViewerType::Error);
    EXPECT_TRUE(host->FpsButtonText().starts_with("<color=#ff0000ff><b>FPS: "));
    // The colour follows the errors the console currently holds, so clearing the list turns the
    // icon text white again.
    host->ConsoleWindow().ClearLogs();
    EXPECT_TRUE(host->FpsButtonText().starts_with("<color=#ffffffff>"));

    host->SetShowFullWindow(true);
    Frames(1);
    EXPECT_TRUE(Drew("window", "<b>游戏日志系统</b>"));
    EXPECT_TRUE(host->ConsoleWindow().show);  // entered on the first full draw
    // Choosing the last toolbar entry ("关闭") goes back to the icon.
    host->Manager()->DebuggerWindowRoot().SetSelectedIndex(
        host->Manager()->DebuggerWindowRoot().DebuggerWindowCount());
    // The frame lets the host draw its toolbar with the new index and act on it.
    Frames(1);
    EXPECT_FALSE(host->ShowFullWindow());
    // Puts the selection back on a real entry, the game log window at index 0, instead of one past
    // the end.
    host->Manager()->DebuggerWindowRoot().SetSelectedIndex(0);
}

}  // namespace
}  // namespace game::test
