/*
 * Builds the debugger pages that report on the device, app, screen, input, scene, time, quality
 * and memory. Each DrawWindowContent runs inside the base class's scroll view and prints label and
 * value rows between BeginSection and EndSection. Pages that need the running player or the input
 * object check for it first and fall back to defaults, empty text or an early end of the section.
 * A few pages also hold controls, whose clicks are handled during the draw call itself, so the
 * order of reading, drawing and applying matters there.
 */
#include "game/common/debugger/information_windows.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/player.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/system/quality.h"
#include "engine/system/system.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/unit_converter.h"
#include "framework/kernel/global/global_data.h"
#include "game/common/debugger/debugger_screen.h"
#include "sdk/core/app_info_manager.h"

namespace game {

namespace gui = eng::gui;
using Row = ScrollableDebuggerWindowBase;

namespace {

std::string Int(long long v) {
    return std::to_string(v);
}

// There is no default case, so a compiler that checks enum switches can point out an enumerator
// added later. A value outside the listed ones leaves the switch and reads as "None".
std::string ReleasePlatformName(gf::EReleasePlatform p) {
    switch (p) {
        case gf::EReleasePlatform::None:
            return "None";
        case gf::EReleasePlatform::RPAndroid:
            return "RPAndroid";
        case gf::EReleasePlatform::RPGoogle:
            return "RPGoogle";
        case gf::EReleasePlatform::RPIOS:
            return "RPIOS";
        case gf::EReleasePlatform::RPWebGL:
            return "RPWebGL";
        case gf::EReleasePlatform::RPWebGL_WX:
            return "RPWebGL_WX";
        case gf::EReleasePlatform::RPWebGL_DY:
            return "RPWebGL_DY";
    }
    return "None";
}

// Maps the engine's power state words to the battery names shown on the page. The match is exact
// and case-sensitive, so an empty or unfamiliar word ends up as "Unknown".
std::string BatteryStatus(const std::string& power) {
    if (power == "battery") return "Discharging";
    if (power == "charging") return "Charging";
    if (power == "charged") return "Full";
    if (power == "no battery") return "NotCharging";
    return "Unknown";
}

std::string HostName() {
    // The buffer starts zeroed and gethostname is told about one byte less than its size. The last
    // byte therefore stays zero, and the text is terminated even when a long name is cut off
    // without a terminator.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0) return "Unavailable";
    return name;
}

// Gives null while there is no current player, so that eng::app() is called only when one exists.
// Callers must test the pointer before each use; they do so with "app &&" or a conditional that
// supplies a fallback.
const eng::Application* App() {
    return eng::Player::hasCurrent() ? &eng::app() : nullptr;
}

// Lengths through the framework's converter; pixels alone until the start's common settings
// have given it the screen's DPI (it refuses to convert before).
std::string PixelsText(float px) {
    if (gf::UnitConverter::ScreenDpi() <= 0) return fmt::format("{} px", static_cast<int>(px));
    // The pixel count is cut to a whole number, while the two converted lengths keep two decimals.
    return fmt::format("{} px / {:.2f} in / {:.2f} cm", static_cast<int>(px),
                       gf::UnitConverter::PixelToInch(px),
                       gf::UnitConverter::PixelToCentimeter(px));
}

// A mode of 1920 by 1080 at 60 reads "1920 x 1080 @ 60Hz". The current resolution row and the list
// of supported modes both use this form.
std::string ModeText(const eng::system::DisplayMode& m) {
    return fmt::format("{} x {} @ {}Hz", m.width, m.height, m.refreshRate);
}

std::string TouchPhaseName(eng::TouchPhase p) {
    switch (p) {
        case eng::TouchPhase::Began:
            return "Began";
        case eng::TouchPhase::Moved:
            return "Moved";
        case eng::TouchPhase::Stationary:
            return "Stationary";
        case eng::TouchPhase::Ended:
            return "Ended";
        case eng::TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value that matches none of the cases above, which then reads like a touch
    // that has just started.
    return "Began";
}

// Puts "; " before each mode except the first, using the still empty output as the sign that
// nothing was written yet. Two modes give "1920 x 1080 @ 60Hz; 1280 x 720 @ 60Hz", and an empty
// list gives empty text.
std::string JoinModes(const std::vector<eng::system::DisplayMode>& modes) {
    std::string out;
    for (auto& m : modes) {
        if (!out.empty()) out += "; ";
        out += ModeText(m);
    }
    return out;
}

// Draws the two buttons and reports whether either was clicked on this call. The flag passed in
// changes only on a click, so a caller can tell "no click" from "clicked to the state it already
// had" by the return value.
bool EnableDisableRow(bool& enable) {
    gui::beginHorizontal();
    // Both results are stored before they are tested. Calling the buttons directly inside an "or"
    // would skip drawing the second one whenever the first was clicked, and the row would lose a
    // control for that pass.
    const bool on = gui::button("Enable", nullptr, {.height = 30});
    const bool off = gui::button("Disable", nullptr, {.height = 30});
    gui::endHorizontal();
    if (on) enable = true;
    if (off) enable = false;
    return on || off;
}

// Brings an angle into the range of one turn. std::fmod keeps the sign of its first argument, so a
// negative remainder needs a full turn added: 450 gives 90, and -90 stays -90 after fmod and then
// becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360.f : d;
}

}  // namespace

std::string TimeScaleText(float s) {
    const char* word = s <= 0 ? "Pause" : s < 1 ? "Slower" : s > 1 ? "Faster" : "Normal";
    return fmt::format("{} [{}]", FloatText(s), word);
}

// Takes a fraction, not a percentage, and treats a negative one as no reading. Rounding to the
// nearest whole number means 0.456 becomes 45.6 and shows as "46 %"; a plain cast would give 45.
std::string BatteryLevelText(float level) {
    if (level < 0) return "Unavailable";
    return fmt::format("{} %", static_cast<int>(std::lround(level * 100)));
}

void SystemInformationWindow::DrawWindowContent() {
    // The facts are kept in a local for the whole page, so the processor, memory and battery rows
    // all describe the same reading.
    const auto f = eng::system::facts();
    const auto* app = App();
    BeginSection("<b>System Information</b>");
    auto* info = sdk::AppInfoManager::Instance();
    // The manager pointer can be null, in which case the row is still drawn but with empty text.
    Row::DrawInfoRow("Device Unique ID", info ? info->Dev_ID() : std::string());
    Row::DrawInfoRow("Device Name", HostName());
    // The conditional applies to the whole "app && isMobile" test, so having no player reads as
    // "Desktop".
    Row::DrawInfoRow("Device Type", app && app->identity().isMobile ? "Handheld" : "Desktop");
    Row::DrawInfoRow("Device Model", f.deviceModel);
    Row::DrawInfoRow("Processor Type", f.cpuModel);
    Row::DrawInfoRow("Processor Count", Int(f.cpuCount));
    Row::DrawInfoRow("Processor Frequency", fmt::format("{} MHz", f.cpuMHz));
    Row::DrawInfoRow("System Memory Size", fmt::format("{} MB", f.systemMemoryMB));
    Row::DrawInfoRow("Operating System Family", f.osName == "Linux" ? "Linux" : "Other");
    Row::DrawInfoRow("Operating System", f.osText);
    Row::DrawInfoRow("Battery Status", BatteryStatus(f.powerState));
    // BatteryLevelText wants a fraction, so a percentage of 87 is passed as 0.87 and shows as "87
    // %". A negative percentage is turned into -1 rather than divided, which selects the
    // "Unavailable" text.
    Row::DrawInfoRow("Battery Level",
                     BatteryLevelText(f.batteryPercent < 0 ? -1.f : f.batteryPercent / 100.f));
    Row::DrawInfoRow("Supports Audio", BoolText(f.audioStarted));
    Row::DrawInfoRow("Supports Location Service", BoolText(false));
    Row::DrawInfoRow("Supports Accelerometer",
                     BoolText(eng::system::sensorPresent(eng::system::SensorKind::Accelerometer)));
    Row::DrawInfoRow("Supports Gyroscope",
                     BoolText(eng::system::sensorPresent(eng::system::SensorKind::Gyroscope)));
    Row::DrawInfoRow("Supports Vibration", BoolText(app && app->identity().isMobile));
    EndSection();
}

void EnvironmentInformationWindow::DrawWindowContent() {
    const auto* app = App();
    // A local identity, default-built when there is no player, lets the rows below read its fields
    // without testing for null. The rows that need the application object itself still have to
    // test app.
    const eng::AppIdentity id = app ? app->identity() : eng::AppIdentity{};
    BeginSection("<b>Environment Information</b>");
    Row::DrawInfoRow("Product Name", id.productName);
    Row::DrawInfoRow("Company Name", id.companyName);
    Row::DrawInfoRow("Game Identifier", id.identifier);
    Row::DrawInfoRow("正式包：", BoolText(gf::GlobalData::IsReleaseVersion()));
    Row::DrawInfoRow("资源是否加密：", "是");
    Row::DrawInfoRow("发布渠道：", ReleasePlatformName(gf::AppSetting::EPlatformType));
    Row::DrawInfoRow("Application Version", id.version);
    Row::DrawInfoRow("Engine Version", id.engineVersion);
    Row::DrawInfoRow("Platform", id.platform);
    const char* locale = std::getenv("LANG");
    // std::getenv returns null for an unset variable, so the pointer is tested before its first
    // character. Unset and empty both read as "Unknown"; otherwise the text appears just as the
    // environment holds it, for example "en_US.UTF-8".
    Row::DrawInfoRow("System Language", locale && *locale ? locale : "Unknown");
    Row::DrawInfoRow("Cloud Project Id", "");
    Row::DrawInfoRow("Build Guid", gf::AppSetting::appBuildTestApkVer);
    // The player test guards the call to eng::time(), and 0 stands in for the rate when there is
    // no player.
    Row::DrawInfoRow("Target Frame Rate",
                     Int(eng::Player::hasCurrent() ? eng::time().targetFrameRate : 0));
    Row::DrawInfoRow("Internet Reachability", "ReachableViaLocalAreaNetwork");
    Row::DrawInfoRow("Background Loading Priority", "Normal");
    Row::DrawInfoRow("Is Playing", BoolText(eng::Player::hasCurrent()));
    Row::DrawInfoRow("Splash Screen Is Finished", BoolText(true));
    Row::DrawInfoRow("Run In Background", BoolText(app && app->runInBackground));
    Row::DrawInfoRow("Install Name", id.identifier);
    Row::DrawInfoRow("Install Mode", "DeveloperBuild");
    Row::DrawInfoRow("Sandbox Type", "NotSandboxed");
    Row::DrawInfoRow("Is Mobile Platform", BoolText(id.isMobile));
    Row::DrawInfoRow("Is Console Platform", BoolText(false));
    Row::DrawInfoRow("Is Editor", BoolText(false));
    Row::DrawInfoRow("Is Focused", BoolText(app && app->isFocused()));
    // The order of the two tests matters: the options of the current player are looked up only
    // once one is known to exist.
    Row::DrawInfoRow("Is Batch Mode", BoolText(eng::Player::hasCurrent() &&
                                               eng::Player::current().options().headless));
    EndSection();
}

void ScreenInformationWindow::DrawWindowContent() {
    const auto d = eng::system::display();
    const auto* app = App();
    // The page mixes two sources. Size, safe area and notch come from the application's screen,
    // while refresh rate, window mode, cursor and the mode list come from the display. Without a
    // player, the first group shows the defaults of ScreenInfo.
    const eng::ScreenInfo screen = app ? app->screen() : eng::ScreenInfo{};
    BeginSection("<b>Screen Information</b>");
    // The braces fill a DisplayMode in the order width, height, refresh rate. This pairs the
    // application's screen size with the display's rate, so the row may differ from the display's
    // own current mode.
    Row::DrawInfoRow("Current Resolution",
                     ModeText({screen.width, screen.height, d.current.refreshRate}));
    Row::DrawInfoRow("Screen Width", PixelsText(static_cast<float>(screen.width)));
    Row::DrawInfoRow("Screen Height", PixelsText(static_cast<float>(screen.height)));
    // The application's DPI wins when it is positive; otherwise the display's value is used.
    Row::DrawInfoRow("Screen DPI", FixedText(screen.dpi > 0 ? screen.dpi : d.dpi, 2));
    Row::DrawInfoRow("Screen Orientation", d.available ? d.orientation : "Portrait");
    Row::DrawInfoRow("Is Full Screen", BoolText(d.fullScreen));
    Row::DrawInfoRow("Full Screen Mode", d.fullScreen ? "FullScreenWindow" : "Windowed");
    Row::DrawInfoRow("Sleep Timeout", "System Setting");
    Row::DrawInfoRow("Brightness", FixedText(1, 2));
    Row::DrawInfoRow("Cursor Visible", BoolText(d.cursorVisible));
    Row::DrawInfoRow("Cursor Lock State", d.cursorLocked ? "Locked" : "None");
    Row::DrawInfoRow("Auto Landscape Left", BoolText(false));
    Row::DrawInfoRow("Auto Landscape Right", BoolText(false));
    Row::DrawInfoRow("Auto Portrait", BoolText(true));
    Row::DrawInfoRow("Auto Portrait Upside Down", BoolText(false));
    Row::DrawInfoRow("Safe Area", RectText(screen.safeArea));
    // The notch is given as a height only, so the row works out a centred strip: it starts at 30%
    // of the width, spans 40% and ends at the full screen height. A 1000 by 2000 screen with an 80
    // pixel notch gives (300.00, 1920.00, 400.00, 80.00). With no notch the text is empty.
    Row::DrawInfoRow("Cutouts",
                     screen.notchPixels > 0
                         ? RectText({static_cast<float>(screen.width) * 0.3f,
                                     static_cast<float>(screen.height - screen.notchPixels),
                                     static_cast<float>(screen.width) * 0.4f,
                                     static_cast<float>(screen.notchPixels)})
                         : std::string());
    Row::DrawInfoRow("Support Resolutions", JoinModes(d.modes));
    EndSection();
}

// Only the rows that read from g follow the renderer; the others print fixed values whatever the
// device is. When adding a row that should follow the device, take it from g and decide what it
// shows while g.available is false.
void GraphicsInformationWindow::DrawWindowContent() {
    const auto g = eng::system::graphics();
    // Being a std::string, this gives the conditionals below a common type when the other branch
    // is a literal or a name.
    const std::string na = "N/A";
    BeginSection("<b>Graphics Information</b>");
    Row::DrawInfoRow("Device ID", Int(0));
    Row::DrawInfoRow("Device Name", g.name);
    Row::DrawInfoRow("Device Vendor ID", Int(0));
    Row::DrawInfoRow("Device Vendor", g.available ? "SDL" : na);
    // The accelerated flag counts only when the graphics facts are available. An unavailable
    // renderer and an available one without acceleration both read as "Null".
    Row::DrawInfoRow("Device Type", g.available ? (g.accelerated ? "OpenGLCore" : "Null") : "Null");
    Row::DrawInfoRow("Device Version", g.available ? g.name : na);
    Row::DrawInfoRow("Memory Size", fmt::format("{} MB", 0));
    Row::DrawInfoRow("Multi Threaded", BoolText(false));
    Row::DrawInfoRow("Shader Level", fmt::format("Shader Model {}.{}", 0, 0));
    Row::DrawInfoRow("Global Maximum LOD", Int(2147483647));
    Row::DrawInfoRow("Global Render Pipeline", "");
    Row::DrawInfoRow("Active Tier", "Tier1");
    Row::DrawInfoRow("Active Color Gamut", "sRGB");
    Row::DrawInfoRow("Preserve Frame Buffer Alpha", BoolText(false));
    Row::DrawInfoRow("NPOT Support", g.available ? "Full" : "None");
    // Reports the larger of the two limits, so a renderer limited to 4096 by 2048 shows 4096. The
    // number is not a promise that a square texture of that size fits.
    Row::DrawInfoRow("Max Texture Size", Int(std::max(g.maxTextureWidth, g.maxTextureHeight)));
    // One flag drives both this row and the next: support for target textures reads as a count of
    // 1 and as "Basic" copying, and its absence as 0 and "None".
    Row::DrawInfoRow("Supported Render Target Count", Int(g.targetTexture ? 1 : 0));
    Row::DrawInfoRow("Copy Texture Support", g.targetTexture ? "Basic" : "None");
    Row::DrawInfoRow("Uses Reversed ZBuffer", BoolText(false));
    Row::DrawInfoRow("Max Cubemap Size", Int(0));
    Row::DrawInfoRow("Graphics UV Starts At Top", BoolText(true));
    Row::DrawInfoRow("Min Constant Buffer Offset Alignment", BoolText(false));
    Row::DrawInfoRow("Has Hidden Surface Removal On GPU", BoolText(false));
    Row::DrawInfoRow("Has Dynamic Uniform Array Indexing In Fragment Shaders", BoolText(false));
    Row::DrawInfoRow("Has Mip Max Level", BoolText(false));
    Row::DrawInfoRow("Supports Sparse Textures", BoolText(false));
    Row::DrawInfoRow("Supports 3D Textures", BoolText(false));
    Row::DrawInfoRow("Supports Shadows", BoolText(false));
    Row::DrawInfoRow("Supports Raw Shadow Depth Sampling", BoolText(false));
    Row::DrawInfoRow("Supports Compute Shader", BoolText(false));
    Row::DrawInfoRow("Supports Instancing", BoolText(false));
    Row::DrawInfoRow("Supports 2D Array Textures", BoolText(false));
    Row::DrawInfoRow("Supports Motion Vectors", BoolText(false));
    Row::DrawInfoRow("Supports Cubemap Array Textures", BoolText(false));
    Row::DrawInfoRow("Supports 3D Render Textures", BoolText(false));
    Row::DrawInfoRow("Supports Texture Wrap Mirror Once", Int(0));
    Row::DrawInfoRow("Supports Graphics Fence", BoolText(false));
    Row::DrawInfoRow("Supports Async Compute", BoolText(false));
    Row::DrawInfoRow("Supports Multisampled Textures", Int(0));
    Row::DrawInfoRow("Supports Async GPU Readback", BoolText(false));
    Row::DrawInfoRow("Supports 32bits Index Buffer", BoolText(g.available));
    Row::DrawInfoRow("Supports Hardware Quad Topology", BoolText(false));
    Row::DrawInfoRow("Supports Mip Streaming", BoolText(false));
    Row::DrawInfoRow("Supports Multisample Auto Resolve", BoolText(false));
    Row::DrawInfoRow("Supports Separated Render Targets Blend", BoolText(false));
    Row::DrawInfoRow("Supports Set Constant Buffer", BoolText(false));
    EndSection();
}

void InputSummaryInformationWindow::DrawWindowContent() {
    // The input object can be null, so each row that reads it carries its own test and falls back
    // to "False", a zero vector or empty text. The page keeps the same rows in either case.
    eng::Input* in = eng::input();
    BeginSection("<b>Input Summary Information</b>");
    Row::DrawInfoRow("Back Button Leaves App", BoolText(false));
    Row::DrawInfoRow("Device Orientation", "Portrait");
    Row::DrawInfoRow("Mouse Present", BoolText(in && in->mousePresent()));
    const auto mouse = in ? in->mousePosition() : eng::Vec3{};
    Row::DrawInfoRow("Mouse Position", VecText(mouse));
    Row::DrawInfoRow("Mouse Scroll Delta", VecText(in ? in->mouseScrollDelta() : eng::Vec2{}));
    Row::DrawInfoRow("Any Key", BoolText(in && in->anyKey()));
    Row::DrawInfoRow("Any Key Down", BoolText(in && in->anyKeyDown()));
    Row::DrawInfoRow("Input String", in ? in->inputString() : std::string());
    Row::DrawInfoRow("IME Is Selected", BoolText(in && in->textInputActive()));
    // The conditional covers the whole "in && active" test, so a null input object reads as
    // "Auto", the same as inactive text input.
    Row::DrawInfoRow("IME Composition Mode", in && in->textInputActive() ? "On" : "Auto");
    Row::DrawInfoRow("Compensate Sensors", BoolText(true));
    Row::DrawInfoRow("Composition Cursor Position", VecText(eng::Vec2{}));
    Row::DrawInfoRow("Composition String", in ? in->compositionString() : std::string());
    EndSection();
}

void InputTouchInformationWindow::DrawWindowContent() {
    eng::Input* in = eng::input();
    BeginSection("<b>Input Touch Information</b>");
    Row::DrawInfoRow("Touch Supported", BoolText(in && in->touchSupported()));
    Row::DrawInfoRow("Touch Pressure Supported", BoolText(false));
    Row::DrawInfoRow("Stylus Touch Supported", BoolText(false));
    Row::DrawInfoRow("Simulate Mouse With Touches", BoolText(in && in->phoneMode));
    Row::DrawInfoRow("Multi Touch Enabled", BoolText(in && in->multiTouchEnabled));
    Row::DrawInfoRow("Touch Count", Int(in ? in->touchCount() : 0));
    std::string touches;
    // Without an input object the loop is skipped, and the row below still appears with empty
    // text.
    if (in)
        for (auto& t : in->touches()) {
            if (!touches.empty()) touches += "; ";
            // Each touch is written as position, delta, raw position, pressure and phase. Commas
            // also occur inside the vectors, so "; " is what marks where one touch ends and the
            // next begins.
            touches +=
                fmt::format("{}, {}, {}, {}, {}", VecText(t.position), VecText(t.deltaPosition),
                            VecText(t.rawPosition), FloatText(t.pressure), TouchPhaseName(t.phase));
        }
    Row::DrawInfoRow("Touches", touches);
    EndSection();
}

void InputLocationInformationWindow::DrawWindowContent() {
    BeginSection("<b>Input Location Information</b>");
    bool want = status == Status::Running || status == Status::Initializing;
    // The status changes only on a click; otherwise it carries over from the previous draw. The
    // returned flag is needed for this, because want is also true or false when nobody touched the
    // buttons.
    if (EnableDisableRow(want))
        // Starting finds no location service on this device.
        status = want ? Status::Failed : Status::Stopped;
    // Indexed by the numeric value of status, so the names must stay in the order of the
    // enumerators, with values running from 0 to 3. A new enumerator needs a name here too, or the
    // lookup runs past the end.
    static constexpr const char* names[] = {"Stopped", "Initializing", "Running", "Failed"};
    Row::DrawInfoRow("Is Enabled By User", BoolText(false));
    Row::DrawInfoRow("Status", names[static_cast<int>(status)]);
    if (status == Status::Running) {
        for (const char* label : {"Horizontal Accuracy", "Vertical Accuracy", "Longitude",
                                  "Latitude", "Altitude", "Timestamp"})
            Row::DrawInfoRow(label, "0");
    }
    EndSection();
}

void InputAccelerationInformationWindow::DrawWindowContent() {
    // One reading serves all three rows, so the vector in the event text matches the one in the
    // first row.
    const auto r = eng::system::readSensor(eng::system::SensorKind::Accelerometer);
    BeginSection("<b>Input Acceleration Information</b>");
    const eng::Vec3 a{r.values[0], r.values[1], r.values[2]};
    Row::DrawInfoRow("Acceleration", VecText(a));
    // The enabled flag is presented as an event list: an enabled sensor counts as one event, made
    // of the current vector and a 0, and a disabled one as no events. The vector row itself does
    // not depend on the flag.
    Row::DrawInfoRow("Acceleration Event Count", Int(r.enabled ? 1 : 0));
    Row::DrawInfoRow("Acceleration Events",
                     r.enabled ? fmt::format("{}, {}", VecText(a), FloatText(0)) : std::string());
    EndSection();
}

void InputGyroscopeInformationWindow::DrawWindowContent() {
    using eng::system::SensorKind;
    BeginSection("<b>Input Gyroscope Information</b>");
    // The flag starts from the sensor's present state, and the sensor is switched only after a
    // click. Without that condition, the page would send the state back to the sensor on each
    // draw.
    bool want = eng::system::readSensor(SensorKind::Gyroscope).enabled;
    if (EnableDisableRow(want)) eng::system::setSensorEnabled(SensorKind::Gyroscope, want);
    // Read again after the buttons were handled, so a click on Enable or Disable can already show
    // in the rows of this same call. Reusing the reading from above would show the state from
    // before the click.
    const auto r = eng::system::readSensor(SensorKind::Gyroscope);
    Row::DrawInfoRow("Enabled", BoolText(r.enabled));
    if (r.enabled) {
        // Both rate rows show this vector; attitude, gravity and user acceleration are fixed at
        // zero.
        const eng::Vec3 rate{r.values[0], r.values[1], r.values[2]};
        Row::DrawInfoRow("Update Interval", FloatText(0.0166667f));
        Row::DrawInfoRow("Attitude", VecText(eng::Vec3{Wrap360(0), Wrap360(0), Wrap360(0)}));
        Row::DrawInfoRow("Gravity", VecText(eng::Vec3{}));
        Row::DrawInfoRow("Rotation Rate", VecText(rate));
        Row::DrawInfoRow("Rotation Rate Unbiased", VecText(rate));
        Row::DrawInfoRow("User Acceleration", VecText(eng::Vec3{}));
    }
    EndSection();
}

void InputCompassInformationWindow::DrawWindowContent() {
    BeginSection("<b>Input Compass Information</b>");
    // The window's own field is passed by reference, so a click changes it directly and the return
    // value is not needed. The flag decides only whether the rows below appear; their values are
    // constants.
    EnableDisableRow(enabled);
    Row::DrawInfoRow("Enabled", BoolText(enabled));
    if (enabled) {
        Row::DrawInfoRow("Heading Accuracy", FloatText(0));
        Row::DrawInfoRow("Magnetic Heading", FloatText(0));
        Row::DrawInfoRow("Raw Vector", VecText(eng::Vec3{}));
        Row::DrawInfoRow("Timestamp", FloatText(0));
        Row::DrawInfoRow("True Heading", FloatText(0));
    }
    EndSection();
}

void SceneInformationWindow::DrawWindowContent() {
    BeginSection("<b>Scene Information</b>");
    // The world is touched only past this point. The section has to be closed before returning
    // early, because BeginSection has already opened a vertical group that would otherwise stay
    // open around whatever is drawn next.
    if (!eng::Player::hasCurrent()) {
        EndSection();
        return;
    }
    auto& world = eng::world();
    // Counts the scenes in the world's list except the persistent one, which is recognised by
    // address rather than by name. A list holding the persistent scene and two others gives 2.
    int loaded = 0;
    for (auto& s : world.scenes())
        if (s.get() != &world.persistentScene()) ++loaded;
    Row::DrawInfoRow("Scene Count", Int(loaded));
    Row::DrawInfoRow("Scene Count In Build Settings", Int(1));
    auto& active = world.activeScene();
    // The build index is derived from the name alone: the scene called "GameFrameLoad" reads as 0
    // and any other as -1. Renaming that scene means changing this string as well.
    const int build = active.name() == "GameFrameLoad" ? 0 : -1;
    Row::DrawInfoRow("Active Scene Name", active.name());
    Row::DrawInfoRow("Active Scene Path", active.path());
    Row::DrawInfoRow("Active Scene Build Index", Int(build));
    Row::DrawInfoRow("Active Scene Is Dirty", BoolText(false));
    Row::DrawInfoRow("Active Scene Is Loaded", BoolText(active.isLoaded()));
    Row::DrawInfoRow("Active Scene Is Valid", BoolText(true));
    Row::DrawInfoRow("Active Scene Root Count", Int(static_cast<long long>(active.rootCount())));
    EndSection();
}

void PathInformationWindow::DrawWindowContent() {
    // Without a player, all path rows stay on the page with empty text.
    const auto* app = App();
    BeginSection("<b>Path Information</b>");
    Row::DrawInfoRow("Data Path", app ? app->dataPath().string() : std::string());
    Row::DrawInfoRow("Persistent Data Path",
                     app ? app->persistentDataPath().string() : std::string());
    Row::DrawInfoRow("Streaming Assets Path",
                     app ? app->streamingAssetsPath().string() : std::string());
    Row::DrawInfoRow("Temporary Cache Path",
                     app ? app->temporaryCachePath().string() : std::string());
    Row::DrawInfoRow("Console Log Path", app ? app->consoleLogPath().string() : std::string());
    EndSection();
}

void TimeInformationWindow::DrawWindowContent() {
    // A local copy of the clock, or a default one without a player, so the rows all belong to the
    // same moment and eng::time() is not called when there is no player to ask.
    const eng::Time t = eng::Player::hasCurrent() ? eng::time() : eng::Time{};
    BeginSection("<b>Time Information</b>");
    Row::DrawInfoRow("Time Scale", TimeScaleText(t.timeScale));
    Row::DrawInfoRow("Realtime Since Startup",
                     FloatText(static_cast<float>(t.realtimeSinceStartup)));
    Row::DrawInfoRow("Time Since Level Load", FloatText(static_cast<float>(t.timeSinceLevelLoad)));
    Row::DrawInfoRow("Time", FloatText(static_cast<float>(t.time)));
    Row::DrawInfoRow("Fixed Time", FloatText(static_cast<float>(t.fixedTime)));
    Row::DrawInfoRow("Unscaled Time", FloatText(static_cast<float>(t.unscaledTime)));
    // Shows the same source as the "Fixed Time" row, so the two cannot differ. Further down, the
    // smooth delta, the particle maximum and the rendered frame count likewise repeat deltaTime,
    // maximumDeltaTime and frameCount.
    Row::DrawInfoRow("Fixed Unscaled Time", FloatText(static_cast<float>(t.fixedTime)));
    Row::DrawInfoRow("Delta Time", FloatText(t.deltaTime));
    Row::DrawInfoRow("Fixed Delta Time", FloatText(t.fixedDeltaTime));
    Row::DrawInfoRow("Unscaled Delta Time", FloatText(t.unscaledDeltaTime));
    Row::DrawInfoRow("Fixed Unscaled Delta Time", FloatText(t.fixedDeltaTime));
    Row::DrawInfoRow("Smooth Delta Time", FloatText(t.deltaTime));
    Row::DrawInfoRow("Maximum Delta Time", FloatText(t.maximumDeltaTime));
    Row::DrawInfoRow("Maximum Particle Delta Time", FloatText(t.maximumDeltaTime));
    Row::DrawInfoRow("Frame Count", Int(t.frameCount));
    Row::DrawInfoRow("Rendered Frame Count", Int(t.frameCount));
    Row::DrawInfoRow("Capture Framerate", Int(0));
    Row::DrawInfoRow("Capture Delta Time", FloatText(0));
    Row::DrawInfoRow("In Fixed Time Step", BoolText(t.inFixedStep));
    EndSection();
}

void QualityInformationWindow::DrawWindowContent() {
    auto& q = eng::system::Quality::instance();
    BeginSection("<b>Quality Level</b>");
    // The level is used directly as an index, so it must lie within the list of names. This row is
    // drawn before the grid and therefore still names the old level during the call that handles a
    // click.
    Row::DrawInfoRow("Current Quality Level", q.names()[static_cast<std::size_t>(q.level())]);
    // The toggle comes before the grid so that its value is settled by the time setLevel receives
    // it below.
    m_ApplyExpensiveChanges =
        gui::toggle(m_ApplyExpensiveChanges, "Apply expensive changes on quality level change.");
    gui::Gui* g = gui::current();
    // Lays the level names out three to a row and returns the selected index. The skin's toggle
    // style is used when a GUI is current; otherwise a null style is passed.
    const int chosen = gui::selectionGrid(q.level(), q.names(), 3, g ? &g->skin().toggle : nullptr);
    // The level is set only when the selection differs from the current one. Without the
    // comparison it would be applied again on each draw of the page.
    if (chosen != q.level()) q.setLevel(chosen, m_ApplyExpensiveChanges);
    EndSection();

    // Fetched after the grid has been handled, so the sections below describe the newly chosen
    // level. Moving this above setLevel would make the rows depend on whether the reference still
    // refers to the active settings.
    const auto& s = q.settings();
    BeginSection("<b>Rendering Information</b>");
    Row::DrawInfoRow("Active Color Space", "Gamma");
    Row::DrawInfoRow("Desired Color Space", "Gamma");
    Row::DrawInfoRow("Max Queued Frames", Int(q.maxQueuedFrames));
    Row::DrawInfoRow("Pixel Light Count", Int(s.pixelLightCount));
    Row::DrawInfoRow("Master Texture Limit", Int(s.masterTextureLimit));
    Row::DrawInfoRow("Anisotropic Filtering", s.anisotropicFiltering);
    Row::DrawInfoRow("Anti Aliasing", Int(s.antiAliasing));
    Row::DrawInfoRow("Soft Particles", BoolText(s.softParticles));
    Row::DrawInfoRow("Soft Vegetation", BoolText(s.softVegetation));
    Row::DrawInfoRow("Realtime Reflection Probes", BoolText(s.realtimeReflectionProbes));
    Row::DrawInfoRow("Billboards Face Camera Position", BoolText(s.billboardsFaceCameraPosition));
    Row::DrawInfoRow("Resolution Scaling Fixed DPI Factor",
                     FloatText(s.resolutionScalingFixedDPIFactor));
    Row::DrawInfoRow("Texture Streaming Enabled", BoolText(s.streamingMipmapsActive));
    Row::DrawInfoRow("Texture Streaming Add All Cameras",
                     BoolText(s.streamingMipmapsAddAllCameras));
    Row::DrawInfoRow("Texture Streaming Memory Budget", FloatText(s.streamingMipmapsMemoryBudget));
    Row::DrawInfoRow("Texture Streaming Renderers Per Frame",
                     Int(s.streamingMipmapsRenderersPerFrame));
    Row::DrawInfoRow("Texture Streaming Max Level Reduction",
                     Int(s.streamingMipmapsMaxLevelReduction));
    Row::DrawInfoRow("Texture Streaming Max File IO Requests",
                     Int(s.streamingMipmapsMaxFileIORequests));
    EndSection();

    BeginSection("<b>Shadows Information</b>");
    Row::DrawInfoRow("Shadowmask Mode", s.shadowmaskMode);
    Row::DrawInfoRow("Shadow Quality", s.shadows);
    Row::DrawInfoRow("Shadow Resolution", s.shadowResolution);
    Row::DrawInfoRow("Shadow Projection", s.shadowProjection);
    Row::DrawInfoRow("Shadow Distance", FloatText(s.shadowDistance));
    Row::DrawInfoRow("Shadow Near Plane Offset", FloatText(s.shadowNearPlaneOffset));
    Row::DrawInfoRow("Shadow Cascades", Int(s.shadowCascades));
    Row::DrawInfoRow("Shadow Cascade 2 Split", FloatText(s.shadowCascade2Split));
    // The three split values are packed into one vector only to print them on a single row with
    // two decimals each.
    Row::DrawInfoRow("Shadow Cascade 4 Split",
                     VecText(eng::Vec3{s.shadowCascade4Split[0], s.shadowCascade4Split[1],
                                       s.shadowCascade4Split[2]}));
    EndSection();

    BeginSection("<b>Other Information</b>");
    Row::DrawInfoRow("Skin Weights", s.skinWeights);
    Row::DrawInfoRow("VSync Count", Int(s.vSyncCount));
    Row::DrawInfoRow("LOD Bias", FloatText(s.lodBias));
    Row::DrawInfoRow("Maximum LOD Level", Int(s.maximumLODLevel));
    Row::DrawInfoRow("Particle Raycast Budget", Int(s.particleRaycastBudget));
    Row::DrawInfoRow("Async Upload Time Slice", fmt::format("{} ms", s.asyncUploadTimeSlice));
    Row::DrawInfoRow("Async Upload Buffer Size", fmt::format("{} MB", s.asyncUploadBufferSize));
    Row::DrawInfoRow("Async Upload Persistent Buffer", BoolText(s.asyncUploadPersistentBuffer));
    EndSection();
}

void WebPlayerInformationWindow::DrawWindowContent() {
    BeginSection("<b>Web Player Information</b>");
    Row::DrawInfoRow("Absolute URL", "");
    EndSection();
}

void ProfilerInformationWindow::DrawWindowContent() {
    const auto h = eng::system::heap();
    const auto f = eng::system::facts();
    BeginSection("<b>Profiler Information</b>");
    Row::DrawInfoRow("Supported", BoolText(true));
    Row::DrawInfoRow("Enabled", BoolText(false));
    Row::DrawInfoRow("Enable Binary Log", "False");
    Row::DrawInfoRow("Area Count", Int(0));
    // The process figures are in kilobytes while FormatByteSize expects bytes, hence the factor. A
    // peak of 2048 KB becomes 2097152 and shows as "2.00 MB". The heap figures are already passed
    // as bytes and must not be scaled.
    Row::DrawInfoRow("Max Used Memory", FormatByteSize(f.processPeakKB * 1024));
    Row::DrawInfoRow("Heap Used Size", FormatByteSize(h.usedBytes));
    Row::DrawInfoRow("Heap Size", FormatByteSize(h.reservedBytes));
    Row::DrawInfoRow("Used Heap Size", FormatByteSize(f.processResidentKB * 1024));
    Row::DrawInfoRow("Total Allocated Memory", FormatByteSize(h.usedBytes));
    Row::DrawInfoRow("Total Reserved Memory", FormatByteSize(h.reservedBytes));
    // Both operands come from the same heap reading, so the difference is consistent with the two
    // rows above it. If used bytes ever exceeded reserved bytes, the negative result would print
    // as a plain byte count.
    Row::DrawInfoRow("Total Unused Reserved Memory", FormatByteSize(h.reservedBytes - h.usedBytes));
    Row::DrawInfoRow("Allocated Memory For Graphics Driver", FormatByteSize(0));
    Row::DrawInfoRow("Temp Allocator Size", FormatByteSize(0));
    EndSection();
}

void OperationsWindow::DrawWindowContent() {
    BeginSection("<b>Operations</b>");
    gui::label("<b>敬请期待</b>");
    EndSection();
}

void ReferencePoolInformationWindow::DrawWindowContent() {
    BeginSection("<b>Reference Pool Information</b>");
    Row::DrawInfoRow("Enable Strict Check", BoolText(gf::ReferencePool::EnableStrictCheck()));
    Row::DrawInfoRow("Reference Pool Count", Int(gf::ReferencePool::Count()));
    EndSection();
    m_ShowFullClassName = gui::toggle(m_ShowFullClassName, "Show Full Class Name");
    // The groups live in a field that outlasts the call, so they are emptied before being filled
    // again. Without this, each draw would append another copy of every pool to its assembly's
    // list.
    m_ReferencePoolInfos.clear();
    for (auto& info : gf::ReferencePool::GetAllReferencePoolInfos())
        m_ReferencePoolInfos[info.assemblyName].push_back(info);
    // The same fixed width is used for the six headings and the six counts, which keeps the number
    // columns lined up from row to row.
    const gui::Size cell{.width = 60};
    for (auto& [assembly, infos] : m_ReferencePoolInfos) {
        BeginSection(fmt::format("<b>Assembly: {}</b>", assembly));
        gui::beginHorizontal();
        gui::label(m_ShowFullClassName ? "<b>Full Class Name</b>" : "<b>Class Name</b>");
        for (const char* h : {"<b>Unused</b>", "<b>Using</b>", "<b>Acquire</b>", "<b>Release</b>",
                              "<b>Add</b>", "<b>Remove</b>"})
            gui::label(h, nullptr, cell);
        gui::endHorizontal();
        if (infos.empty()) {
            gui::label("<i>Reference Pool is Empty ...</i>");
        } else {
            // Sorts by the name that is on display, so switching the toggle also changes the
            // order. The lists were just rebuilt in the order the pool reported them, which is why
            // sorting is repeated on each draw.
            std::sort(infos.begin(), infos.end(), [&](const auto& a, const auto& b) {
                return m_ShowFullClassName ? a.typeFullName < b.typeFullName
                                           : a.typeName < b.typeName;
            });
            for (auto& i : infos) {
                gui::beginHorizontal();
                gui::label(m_ShowFullClassName ? i.typeFullName : i.typeName);
                // The counts carry no labels of their own, so their order must match the headings
                // above: unused, using, acquire, release, add, remove. A new column has to be
                // added at the same position in both lists.
                for (int v :
                     {i.unusedReferenceCount, i.usingReferenceCount, i.acquireReferenceCount,
                      i.releaseReferenceCount, i.addReferenceCount, i.removeReferenceCount})
                    gui::label(Int(v), nullptr, cell);
                gui::endHorizontal();
            }
        }
        EndSection();
    }
}

}  // namespace game
