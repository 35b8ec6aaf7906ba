// The windows' contents: information rows, memory snapshots, settings, GM functions, the
// game's GM window, and the console list's drawing work.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/live_assets.h"
#include "engine/assets/types.h"
#include "engine/system/quality.h"
#include "framework/kernel/core/unit_converter.h"
#include "game/common/debugger/fps_counter.h"
#include "game/common/debugger/information_windows.h"
#include "game/common/debugger/runtime_memory_windows.h"
#include "game/common/debugger/settings_window.h"
#include "game/common/login/login_helper.h"
#include "game/play/gm/gm_window.h"
#include "tests/game/common/debugger/debugger_fixture.h"

namespace game::test {
namespace {

// Checks what the debugger windows show and store: formatted texts, the FPS counter, information
// rows, memory samples, settings, GM functions and the console list. The Windows fixture draws a
// single window inside a GUI pass for one frame, and the tests then read the recorded labels and
// buttons through Drew, RowLabels and RowValue. A change made to a window is therefore visible
// only after the next Draw. Tests that need the host's own windows call MakeHost and run a frame
// before looking them up. Several tests touch static or singleton state, such as the quality level
// and the GM function list, which outlives a single window.
TEST(DebuggerTexts, ByteSizesTimeScalesAndBattery) {
    // Below 1024 the count is printed whole; from there each unit is 1024 times the last, with two
    // decimals. 1536 / 1024 gives "1.50 KB", and 2^62 is 4 times 2^60, hence "4.00 EB", the
    // largest unit covered here.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {0, "0 Bytes"},         {1023, "1023 Bytes"},   {1024, "1.00 KB"},
        {1536, "1.50 KB"},      {1048576, "1.00 MB"},   {5LL << 30, "5.00 GB"},
        {3LL << 40, "3.00 TB"}, {1LL << 50, "1.00 PB"}, {1LL << 62, "4.00 EB"}};
    for (auto [bytes, text] : sizes)
        EXPECT_EQ(ScrollableDebuggerWindowBase::FormatByteSize(bytes), text) << bytes;
    // Zero and negative scales both read as a pause; only exactly 1 is expected to read as normal,
    // with slower below it and faster above.
    const std::pair<float, const char*> scales[] = {{0, "0 [Pause]"},
                                                    {-1, "-1 [Pause]"},
                                                    {0.5f, "0.5 [Slower]"},
                                                    {1, "1 [Normal]"},
                                                    {2, "2 [Faster]"}};
    for (auto [scale, text] : scales) EXPECT_EQ(TimeScaleText(scale), text) << scale;
    // The level is a fraction of 1, and a negative one means that no reading is available.
    EXPECT_EQ(BatteryLevelText(-1), "Unavailable");
    EXPECT_EQ(BatteryLevelText(0.57f), "57 %");
}

TEST(DebuggerTexts, FpsCounterReadsAtFirstThenEveryInterval) {
    FpsCounter c(0.5f);
    c.Update(1 / 60.f, 1 / 60.f);  // the time left starts at 0: a reading at once
    EXPECT_NEAR(c.CurrentFps(), 60, 0.5);
    // Then one reading per half second: the frames at which the shown rate changes tell.
    auto changesAt = [&](float dt, int frames) {
        // Collects the 1-based numbers of the frames after which the shown rate differs. A reading
        // that repeats the same rate leaves no trace, so each phase uses a frame time different
        // from the one before.
        std::vector<int> at;
        float last = c.CurrentFps();
        for (int i = 1; i <= frames; ++i) {
            c.Update(dt, dt);
            if (c.CurrentFps() != last) at.push_back(i);
            last = c.CurrentFps();
        }
        return at;
    };
    // Sixty frames hold four readings, at 15, 30, 45 and 60, but only the first changes the value
    // from 60 to 30. The run ends exactly on a reading, so the next phase starts with a full
    // interval.
    EXPECT_EQ(changesAt(1 / 30.f, 60), std::vector<int>{15});  // 0.5 s after the first reading
    EXPECT_NEAR(c.CurrentFps(), 30, 0.1);
    // Ten frames of 1/20 s make the half second; the reading at frame 20 shows 20 again and is not
    // listed.
    EXPECT_EQ(changesAt(1 / 20.f, 20), std::vector<int>{10});
    EXPECT_NEAR(c.CurrentFps(), 20, 0.1);
    // Must exist before the counter below, whose constructor writes the message that is counted.
    LogLines log;
    // A zero interval is refused with a log line, not an exception: the counter still exists but
    // keeps both its rate and its interval at 0.
    FpsCounter bad(0);
    EXPECT_EQ(bad.CurrentFps(), 0);
    EXPECT_EQ(bad.ReadingInterval(), 0);
    EXPECT_EQ(log.Count("FpsCounter:Update interval is invalid."), 1);
}

struct Windows : DebuggerTest {
    // Draws one window in a GUI window, as the host does, and returns its row labels.
    std::vector<std::string> Draw(IDebuggerWindow& w) {
        // The callback holds w by reference and runs inside player.frame() below, so the window
        // only has to live for the length of this call.
        auto pass = gui.addPass([&] {
            eng::gui::window(5, {0, 0, 1000, 1800}, "w", [&] { w.OnDraw(); });
        });
        player.frame();
        // Read after the frame, because the labels come from what the GUI recorded while drawing
        // it.
        return RowLabels();
    }
};

TEST_F(Windows, InformationRowsInOrder) {
    SystemInformationWindow system;
    system.Initialize(gf::Args::Empty());
    auto rows = Draw(system);
    // Compared as a whole vector, so a missing, extra or moved row fails the test.
    const std::vector<std::string> systemRows{"Device Unique ID",
                                              "Device Name",
                                              "Device Type",
                                              "Device Model",
                                              "Processor Type",
                                              "Processor Count",
                                              "Processor Frequency",
                                              "System Memory Size",
                                              "Operating System Family",
                                              "Operating System",
                                              "Battery Status",
                                              "Battery Level",
                                              "Supports Audio",
                                              "Supports Location Service",
                                              "Supports Accelerometer",
                                              "Supports Gyroscope",
                                              "Supports Vibration"};
    EXPECT_EQ(rows, systemRows);
    EXPECT_TRUE(Drew("label", "<b>System Information</b>"));
    // The model the engine reports, the one the login sends.
    EXPECT_EQ(RowValue("Device Model"), login::LoginHelper::GetDeviceModel());
    EXPECT_NE(RowValue("Device Model"), "Unavailable");

    TimeInformationWindow time;
    // Only the number of rows is fixed here; the values depend on the clock.
    EXPECT_EQ(Draw(time).size(), 19u);
    EXPECT_TRUE(Drew("label", "1 [Normal]"));

    PathInformationWindow path;
    EXPECT_EQ(Draw(path), (std::vector<std::string>{"Data Path", "Persistent Data Path",
                                                    "Streaming Assets Path", "Temporary Cache Path",
                                                    "Console Log Path"}));
    EXPECT_TRUE(Drew("label", player.app().persistentDataPath().string()));

    // Holding the windows through their common base lets one loop draw them all. None of them is
    // initialized first, so their drawing must work without it.
    struct Count {
        std::shared_ptr<IDebuggerWindow> window;
        std::size_t rows;
    };
    const Count counts[] = {
        {std::make_shared<EnvironmentInformationWindow>(), 26},
        {std::make_shared<ScreenInformationWindow>(), 18},
        {std::make_shared<GraphicsInformationWindow>(), 46},
        {std::make_shared<InputSummaryInformationWindow>(), 13},
        {std::make_shared<InputTouchInformationWindow>(), 7},
        {std::make_shared<InputAccelerationInformationWindow>(), 3},
        {std::make_shared<SceneInformationWindow>(), 9},
        {std::make_shared<QualityInformationWindow>(), 1 + 18 + 9 + 8},
        {std::make_shared<WebPlayerInformationWindow>(), 1},
        {std::make_shared<ProfilerInformationWindow>(), 13},
        {std::make_shared<OperationsWindow>(), 0},
    };
    // The type name in the message tells which window has the wrong number of rows, as the table
    // carries no names.
    for (auto& c : counts) EXPECT_EQ(Draw(*c.window).size(), c.rows) << typeid(*c.window).name();
    // Belongs to OperationsWindow, the last one drawn by the loop: it has no rows, just this
    // label. Appending another window to the table would replace the records that this check
    // reads.
    EXPECT_TRUE(Drew("label", "<b>敬请期待</b>"));
}

TEST_F(Windows, ScreenLengthsAreTheFrameworkConvertersOnceItHasTheDpi) {
    ScreenInformationWindow screen;
    const int width = player.app().screen().width;
    // Before the common settings the converter has no DPI: pixels alone, nothing thrown.
    if (gf::UnitConverter::ScreenDpi() <= 0) {
        // Reached only if no DPI is set yet. The value belongs to the converter and not to this
        // fixture, so an earlier test in the same process may have left one.
        Draw(screen);
        EXPECT_EQ(RowValue("Screen Width"), fmt::format("{} px", width));
    }
    // With 160 dots per inch a width of 320 px would read "320 px / 2.00 in / 5.08 cm": inches are
    // pixels / 160, centimetres are inches times 2.54.
    gf::UnitConverter::SetScreenDpi(160);
    Draw(screen);
    EXPECT_EQ(RowValue("Screen Width"), fmt::format("{} px / {:.2f} in / {:.2f} cm", width,
                                                    width / 160.f, width * 2.54f / 160.f));
}

TEST_F(Windows, SensorRowsShowOnlyWhileOnAndQualitySwitches) {
    InputLocationInformationWindow location;
    auto rows = Draw(location);
    EXPECT_EQ(rows, (std::vector<std::string>{"Is Enabled By User", "Status"}));
    EXPECT_TRUE(Drew("label", "Stopped"));
    InputCompassInformationWindow compass;
    // While the compass is off, only its enabled row is drawn; switching it on adds the five rows
    // with readings.
    EXPECT_EQ(Draw(compass).size(), 1u);
    compass.enabled = true;
    EXPECT_EQ(Draw(compass).size(), 6u);
    InputGyroscopeInformationWindow gyro;  // no gyroscope on this machine: stays off
    EXPECT_EQ(Draw(gyro), (std::vector<std::string>{"Enabled"}));

    auto& q = eng::system::Quality::instance();
    // The quality level lives in a singleton, so it is remembered here and restored at the end for
    // the tests that follow.
    const int before = q.level();
    q.setLevel(5, false);
    EXPECT_EQ(q.level(), 5);
    q.setLevel(9, true);  // out of range: ignored
    EXPECT_EQ(q.level(), 5);
    q.setLevel(before, true);
}

TEST(DebuggerMemory, DuplicatesSortAndTheRowCap) {
    RuntimeMemoryInformationWindow w("texture", "Texture");
    // This overload takes the samples directly and does not depend on which assets happen to be
    // alive.
    w.TakeSample({{"a", "Texture", 10},
                  {"big", "Texture", 500},
                  {"a", "Texture", 10},
                  {"a", "Texture", 10},
                  {"b", "Texture", 10}});
    // Duplicates are marked, not merged, so all five samples stay in the list.
    ASSERT_EQ(w.Records().size(), 5u);
    // Largest size first; the four entries of size 10 then follow by name, which puts equal
    // samples next to each other so that a run can be recognised.
    EXPECT_EQ(w.Records()[0].Name, "big");
    EXPECT_EQ(w.Records()[1].Name, "a");
    EXPECT_FALSE(w.Records()[1].Highlight);  // the first of a run is not marked
    EXPECT_TRUE(w.Records()[2].Highlight);
    EXPECT_TRUE(w.Records()[3].Highlight);
    // Same type and size as the entry before it, but another name, so it starts a new run.
    EXPECT_FALSE(w.Records()[4].Highlight);
    // Three equal "a" entries count as one original and two duplicates: 2 × 10 = 20 bytes. The
    // total covers every sample, 500 + 4 × 10 = 540.
    EXPECT_EQ(w.DuplicateSampleCount(), 2);
    EXPECT_EQ(w.DuplicateSampleSize(), 20);
    EXPECT_EQ(w.SampleSize(), 540);
}

TEST_F(Windows, MemoryWindowsListLiveTexturesWithTheirSizes) {
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "probe_texture";
    tex->width = 8;
    tex->height = 4;
    // 8 × 4 pixels of 4 bytes make 128, the size the sample must report below.
    tex->pixels.resize(8 * 4 * 4);
    eng::live::note(tex);
    // A copy with the same name and size but a separate object, so both must be listed and the
    // second counts as a duplicate.
    auto twin = std::make_shared<eng::Texture>(*tex);
    eng::live::note(twin);
    RuntimeMemoryInformationWindow w("texture", "Texture");
    Draw(w);
    EXPECT_TRUE(Drew("label", "<b>Please take sample for Texture first.</b>"));
    w.TakeSample();
    int found = 0;
    for (auto& r : w.Records())
        if (r.Name == "probe_texture") {
            ++found;
            EXPECT_EQ(r.Size, 128);
            EXPECT_EQ(r.Type, "Texture");
        }
    EXPECT_EQ(found, 2);
    // A lower bound only, since other live textures may add duplicates of their own.
    EXPECT_GE(w.DuplicateSampleCount(), 1);
    Draw(w);
    EXPECT_TRUE(Drew("label", "<color=yellow>probe_texture</color>"));
    // The live list must not own what it notes: once both owners let go, a new sample no longer
    // contains the textures.
    tex.reset();
    twin.reset();
    // Sampling again replaces the earlier records; the old ones would still hold the name.
    w.TakeSample();
    for (auto& r : w.Records()) EXPECT_NE(r.Name, "probe_texture");

    // The host's windows of kinds the engine does not have say so in one line and offer no
    // sample; the kinds it has offer one.
    MakeHost();
    Frames(1);
    // The second member is the type name used in the window's message, which can differ from the
    // last part of the path: 序列化 speaks of ScriptableObject.
    const std::pair<const char*, const char*> kinds[] = {{"Mesh", "Mesh"},
                                                         {"Shader", "Shader"},
                                                         {"序列化", "ScriptableObject"},
                                                         {"贴图", ""},
                                                         {"材质", ""}};
    for (auto [path, missing] : kinds) {
        auto* window = host->GetDebuggerWindow(std::string("Profiler/Memory/") + path);
        ASSERT_NE(window, nullptr) << path;
        Draw(*window);
        // Looks for any button with this beginning, because the rest of the text varies with the
        // kind.
        const bool offered =
            std::any_of(gui.records().begin(), gui.records().end(), [](const eng::gui::Record& r) {
                return r.kind == "button" && r.text.starts_with("Take Sample for ");
            });
        EXPECT_EQ(offered, !*missing) << path;
        if (*missing) {
            EXPECT_TRUE(Drew(
                "label", fmt::format("<b>The engine has no {} objects to sample.</b>", missing)))
                << path;
        }
    }

    eng::Object::create("probe_object");
    RuntimeMemorySummaryWindow summary;
    summary.TakeSample();
    ASSERT_FALSE(summary.Records().empty());
    bool objects = false;
    // The summary holds one record per type with a count, so the new object shows up under its
    // type name and not as "probe_object". At least one is asked for, as others may be alive.
    for (auto& r : summary.Records()) objects |= r.Name == "GameObject" && r.Count >= 1;
    EXPECT_TRUE(objects);
}

TEST_F(Windows, SettingsRestoreStoreClampAndReset) {
    MakeHost();
    // Written after MakeHost but before the first frame, which is when the host picks the stored
    // values up.
    player.prefs().setFloat("Debugger.Window.Scale", 7);  // out of range: applied as it is
    player.prefs().setFloat("Debugger.Icon.X", 33);
    Frames(1);
    EXPECT_FLOAT_EQ(host->WindowScale(), 7);
    EXPECT_FLOAT_EQ(host->IconRect().x, 33);
    // No rectangle was stored, so the default one applies.
    EXPECT_EQ(host->WindowRect(), DebuggerSystem::DefaultWindowRect());
    auto* settings = host->GetDebuggerWindow("Other/Settings");
    ASSERT_NE(settings, nullptr);
    // Drawing is not passive here: the scale row writes its limited value back to the host, which
    // turns 7 into 4.
    Draw(*settings);
    EXPECT_FLOAT_EQ(host->WindowScale(), 4);  // the scale row brings it into range
    // Resetting changes the host's layout; the settings window's next OnUpdate carries it into the
    // preferences. The fallback of 0 in the reads below differs from both expected values, so a
    // missing key would fail.
    host->ResetLayout();
    settings->OnUpdate(0, 0);
    EXPECT_FLOAT_EQ(player.prefs().getFloat("Debugger.Window.Scale", 0), 1);
    EXPECT_FLOAT_EQ(player.prefs().getFloat("Debugger.Icon.X", 0), 10);
}

TEST_F(Windows, GmFunctionsOnePerCallbackAndExitGame) {
    std::vector<std::string> got;
    DebugCostomControl::AddFunction("before host", [&](const std::string& t) { got.push_back(t); });
    EXPECT_TRUE(DebugCostomControl::Functions().empty());  // no host: dropped
    MakeHost();
    Frames(1);
    // Kept in a variable because the callback, not the name, identifies a function: both the
    // second AddFunction and the renames must pass the same one.
    DebugCostomControl::CallBack a = [&](const std::string& t) { got.push_back("a:" + t); };
    DebugCostomControl::AddFunction("A", a);
    // Refused with a log line although the name is new; the entry keeps its first name.
    DebugCostomControl::AddFunction("A again", a);
    EXPECT_EQ(log.Count("当前已经注册过 "), 1);
    ASSERT_EQ(DebugCostomControl::Functions().size(), 1u);
    EXPECT_EQ(DebugCostomControl::Functions()[0].functionName, "A");
    DebugCostomControl::SetFunName(a, "Renamed");
    // A callback that was never added matches no entry, so nothing is renamed.
    DebugCostomControl::SetFunName([](const std::string&) {}, "never");
    EXPECT_EQ(DebugCostomControl::Functions()[0].functionName, "Renamed");
    EXPECT_EQ(DebugCostomControl::InputText(), "1");
    auto* gm = host->GetDebuggerWindow("GM");
    // Nothing registered this window explicitly; it came with the first function added while a
    // host existed.
    ASSERT_NE(gm, nullptr);
    // A callback that ends the game while the buttons are drawn.
    DebugCostomControl::AddFunction(
        "Exit", [&](const std::string&) { gf::MsgDispatcher::SendMessage("ExitGame"); });
    DebugCostomControl::SetInputText("3 5");
    Draw(*gm);
    EXPECT_TRUE(Drew("button", "Renamed"));
    EXPECT_TRUE(Drew("button", "Exit"));
    // A rename after a drawn pass shows on the next one.
    DebugCostomControl::SetFunName(a, "Renamed again");
    Draw(*gm);
    EXPECT_TRUE(Drew("button", "Renamed again"));
    // Runs the first entry by hand with the shared input text, as its button would. The result
    // also shows that neither the function dropped before the host existed nor the refused one was
    // called.
    DebugCostomControl::Functions()[0].functionCallBack(DebugCostomControl::InputText());
    EXPECT_EQ(got, (std::vector<std::string>{"a:3 5"}));
    gf::MsgDispatcher::SendMessage("ExitGame");
    EXPECT_FALSE(DebugCostomControl::IsRegistered());
    EXPECT_EQ(host->GetDebuggerWindow("GM"), nullptr);
    EXPECT_EQ(DebugCostomControl::InputText(), "3 5");  // kept across the exit
    DebugCostomControl::AddFunction("B", [](const std::string&) {});
    // One and not three: the exit discarded "Renamed again" and "Exit", and adding B begins a new
    // list and registers the GM window again.
    ASSERT_EQ(DebugCostomControl::Functions().size(), 1u);
    EXPECT_NE(host->GetDebuggerWindow("GM"), nullptr);
}

TEST(DebuggerGmWindow, FieldsKeepTheLastGoodTextAndButtonsReadZeroOtherwise) {
    // The second argument is the last good text, returned when the new text is no number. Blanks
    // around a valid number are removed, as in " 42 ".
    EXPECT_EQ(GMWindow::KeepInteger("abc", "100"), "100");
    EXPECT_EQ(GMWindow::KeepInteger(" 42 ", "100"), "42");
    EXPECT_EQ(GMWindow::KeepInteger("-7", "100"), "-7");
    EXPECT_EQ(GMWindow::KeepNumber("0.25", "0.5"), "0.25");
    // The whole text has to be a number; a trailing letter makes it invalid, so the old value
    // stays.
    EXPECT_EQ(GMWindow::KeepNumber("0.5f", "0.1"), "0.1");
    // Reading has no earlier value to return to, so invalid text becomes 0 instead.
    EXPECT_EQ(GMWindow::ReadInteger("x"), 0);
    EXPECT_FLOAT_EQ(GMWindow::ReadNumber("0.5f"), 0);
    EXPECT_FLOAT_EQ(GMWindow::ReadNumber("1.5"), 1.5f);
}

TEST_F(Windows, TheConsoleLaysOutOnlyTheVisibleRows) {
    MakeHost();
    Frames(1);
    LogViewerWindow& console = host->ConsoleWindow();
    console.OnEnter();
    // The list takes three quarters of the screen height; the division is cut to whole rows.
    const int visible = static_cast<int>(kH * 0.75f / console.size.y);
    // The same number of rows must be laid out for both lengths, which shows that the work does
    // not grow with the log.
    for (int count : {1000, 100000}) {
        SCOPED_TRACE(count);
        console.ClearLogs();
        for (int i = 0; i < count; ++i)
            console.AddLog("row " + std::to_string(i), "", LogViewerType::Log);
        // Row 500 lies well inside both lists, so the view is full in each case.
        console.scrollPosition.y = console.size.y * 500;
        // The first row to draw is derived from the scroll position and has to be worked out again
        // after setting it directly.
        console.ComputeStartIndex();
        Draw(console);
        EXPECT_EQ(console.RowsLaidOut(), visible);
        int rowButtons = 0;
        // The style separates the row buttons from the other buttons the console draws.
        for (auto& r : gui.records())
            if (r.kind == "button" && r.style == "logButtonStyle") ++rowButtons;
        EXPECT_EQ(rowButtons, visible);
    }
    console.ClearLogs();
    Draw(console);
    EXPECT_EQ(console.RowsLaidOut(), 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Windows, ADragScrollsTheListOnlyWhenItBeganInsideIt) {
    MakeHost();
    Frames(1);
    LogViewerWindow& console = host->ConsoleWindow();
    console.OnEnter();
    for (int i = 0; i < 500; ++i)
        console.AddLog("row " + std::to_string(i), "", LogViewerType::Log);
    // Draws the console in every frame from here on, so that it can follow the pointer while the
    // drag is played.
    auto pass = gui.addPass([&] { console.OnGUIDraw(); });
    // Pointer positions as the list reads them: device screen pixels, bottom-left origin.
    auto drag = [&](float guiY0, float guiY1) {
        // Each drag starts from the same offset, with one frame to draw it, so the two results can
        // be compared.
        console.scrollPosition.y = 2000;
        player.frame();
        // The arguments count down from the top while the input script counts up from the bottom:
        // GUI height 600 becomes kH - 600.
        const float y0 = kH - guiY0, y1 = kH - guiY1;
        input.script().drag({{500, y0}, {500, (y0 + y1) / 2}, {500, y1}});
        // The scripted drag is spread over several frames; the offset is read once they have run.
        for (int i = 0; i < 6; ++i) player.frame();
        return console.scrollPosition.y;
    };
    const float inside = drag(600, 400);  // within the list
    const float outside = drag(10, 400);  // began on the toolbar above it
    EXPECT_NE(inside, 2000);
    // The pointer ends at the same height as in the first drag, so the starting point alone
    // decides that the list stays still.
    EXPECT_EQ(outside, 2000);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Windows, WithoutTheSkinAssetTheHostDrawsWithTheGuisOwnLook) {
    MakeHost();  // a player without content: no built-in skin to load
    Frames(2);
    EXPECT_FALSE(host->SkinFromContent());
    // A default-constructed skin serves as the reference for the GUI's own look.
    EXPECT_EQ(host->Skin().button.background, eng::gui::Skin().button.background);
    EXPECT_EQ(host->Skin().font, nullptr);
    EXPECT_EQ(gui.font(), nullptr);  // the GUI keeps its font file
    // The missing asset must not stop the drawing: the icon window still appears.
    EXPECT_TRUE(Drew("window", "<b>帧率</b>"));
}

}  // namespace
}  // namespace game::test
