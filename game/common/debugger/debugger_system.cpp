/*
 * Runs the debugger from scene start to quit: awake claims the single instance, start builds the
 * window manager, and SetDebuggerActive adds the GUI pass and registers the windows that were
 * waiting. While the debugger is inactive, registrations go to a pending list and lookups find
 * nothing. A GUI pass draws either the icon or the full window, the latter walking the group tree
 * from the root. Preference changes are only timestamped; update saves them after a quiet spell,
 * and onQuit saves without waiting.
 */
#include "game/common/debugger/debugger_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/assets/gui_skin.h"
#include "engine/assets/service.h"
#include "engine/assets/types.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/system/system.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "game/common/debugger/builtin_windows.h"
#include "game/common/debugger/debugger_screen.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/services/report/report_manager.h"

namespace game {

namespace gui = eng::gui;

namespace {
DebuggerSystem*& Instance() {
    static DebuggerSystem* i = nullptr;
    return i;
}
bool& HasInstanceFlag() {
    static bool has = false;
    return has;
}
eng::Rect& DefaultWindowRectStorage() {
    // Holds until Initialize replaces it with the full screen size.
    static eng::Rect r{10, 10, 640, 600};
    return r;
}
// Adding and removing the listener both build their handler here, so the two calls name the same
// host and method.
gf::MsgDispatcher::EventHandler TestModeHandler(DebuggerSystem* host) {
    return gf::MsgDispatcher::EventHandler::Bind(host, &DebuggerSystem::OnAppChangeTestMode);
}
}  // namespace

// Made this early because fields(), ConsoleWindow() and FpsButtonText() dereference it without a
// check, possibly before start.
DebuggerSystem::DebuggerSystem() : m_ConsoleWindow(std::make_shared<LogViewerWindow>()) {}

DebuggerSystem::~DebuggerSystem() {
    if (Instance() == this) Instance() = nullptr;
}

DebuggerSystem* DebuggerSystem::I() {
    return Instance();
}

bool DebuggerSystem::HasInstance() {
    return HasInstanceFlag();
}

eng::Rect DebuggerSystem::DefaultIconRect() {
    // Only the vertical position follows the screen: at the fallback height of 1920 the icon sits
    // at y = 480.
    return {10, 0.25f * DeviceScreenHeight(), 100, 100};
}

eng::Rect DebuggerSystem::DefaultWindowRect() {
    return DefaultWindowRectStorage();
}

void DebuggerSystem::fields(eng::Fields& f) {
    f.field("consoleSize", m_ConsoleWindow->size);
    f.field("consoleMaxSize", m_ConsoleWindow->maxSize);
}

void DebuggerSystem::awake() {
    // Initialize is public and may have run before awake; a second run would add the event
    // listener again.
    if (!m_IsInitialized) Initialize();
}

void DebuggerSystem::Initialize() {
    // A second host destroys its whole object and never claims the instance. The Instance() checks
    // in start, onDestroy and onQuit then turn it away, so it cannot disturb the first host.
    if (HasInstanceFlag() && Instance() && Instance() != this) {
        eng::log::warning("场景里面有多个日志系统，删除后创建的一个");
        eng::destroy(&object());
        return;
    }
    HasInstanceFlag() = true;
    Instance() = this;
    m_IsInitialized = true;
    DefaultWindowRectStorage() = {0, 0, DeviceScreenWidth(), DeviceScreenHeight()};
    gf::MsgDispatcher::AddEventListener("AppChangeTestMode", TestModeHandler(this));
    object().keepAcrossLoads();
}

void DebuggerSystem::onDestroy() {
    if (Instance() != this) return;
    gf::MsgDispatcher::RemoveEventListener("AppChangeTestMode", TestModeHandler(this));
    // The pass's callback captures this, so it is dropped while the host still exists.
    m_Pass.reset();
    Instance() = nullptr;
    // A later host of a new run may initialise again.
    HasInstanceFlag() = false;
}

void DebuggerSystem::start() {
    if (Instance() != this) return;
    m_VersionLabel = gf::AppSetting::appBuildTestApkVer;
    LoadConsoleImages();
    LoadSkin();
    m_DebuggerManager = std::make_unique<DebuggerManager>();
    // Goes straight to the manager, because the host's own method would queue the window while the
    // debugger is inactive. Being registered first, it takes index 0, the initially selected
    // entry.
    m_DebuggerManager->RegisterDebuggerWindow("游戏日志", m_ConsoleWindow, gf::Args::Empty());
    // In a release version this passes false: no pass is added, and windows registered by other
    // code keep waiting in the pending list.
    SetDebuggerActive(!gf::GlobalData::IsReleaseVersion());
}

void DebuggerSystem::LoadConsoleImages() {
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (!assets) return;
    auto load = [&](const char* name) -> std::shared_ptr<eng::Texture> {
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(
            assets->builtin(std::string("Debugger/") + name, eng::Sprite::kKind));
        // A missing or differently typed asset leaves just that one image null; the others still
        // load.
        return sprite ? sprite->texture : nullptr;
    };
    auto& i = m_ConsoleWindow->images;
    i.clearImage = load("clear");
    i.collapseImage = load("collapse");
    i.clearOnNewSceneImage = load("clearOnNewScene");
    i.showTimeImage = load("showTime");
    i.showSceneImage = load("showScene");
    i.showMemoryImage = load("showMemory");
    i.showFpsImage = load("showFps");
    i.saveLogsImage = load("saveLogs");
    i.copyImage = load("copy");
    i.logImage = load("log");
    i.warningImage = load("warning");
    i.errorImage = load("error");
    i.barImage = load("bar");
    i.button_activeImage = load("button_active");
    i.even_logImage = load("even_log");
    i.odd_logImage = load("odd_log");
    i.selectedImage = load("selected");
}

void DebuggerSystem::LoadSkin() {
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    auto skin = assets ? std::dynamic_pointer_cast<eng::GuiSkinAsset>(
                             assets->builtin(kSkinAsset, eng::GuiSkinAsset::kKind))
                       : nullptr;
    if (!skin) {
        static bool told = false;  // one line per process, however many hosts a run makes
        if (!told)
            eng::log::warning("Debugger: no skin ", kSkinAsset,
                              "; drawing with the GUI's own look");
        told = true;
        return;
    }
    m_Skin = gui::makeSkin(*skin);
    m_ConsoleWindow->images.logViewerScrollerSkin = m_Skin;
    m_SkinFromContent = true;
    if (auto* g = gui::current(); g && m_Skin.font) g->setFont(m_Skin.font, m_Skin.fontSize);
}

void DebuggerSystem::SetDebuggerActive(bool active) {
    // A release version is announced and reported here but not refused. The permission question is
    // asked earlier, in CheckGmPermissionAsync, so a direct caller passing true does activate the
    // debugger.
    if (active && gf::GlobalData::IsReleaseVersion()) {
        if (auto* tools = sdk::SDKToolManager::Instance())
            tools->ShowToast("警告！，正式包开了非正式模式");
        if (auto* reports = sdk::ReportManager::Instance()) reports->ReportGMToolOpen();
    }
    // Before start there is no manager to hold the flag, so the request has no lasting effect and
    // the method returns at the ActiveWindow check below.
    if (m_DebuggerManager) m_DebuggerManager->ActiveWindow = active;
    m_FpsCounter = FpsCounter(0.5f);
    // Switching off leaves an existing pass in place, since OnGui returns early while inactive. A
    // later switch on finds m_Pass set and does not add a second one.
    if (!ActiveWindow()) return;
    // A player without the GUI (some tools and tests) keeps the debugger without drawing it.
    if (!m_Pass && gui::current()) m_Pass = gui::addPass([this] { OnGui(); });
    // Must run only while active. Otherwise RegisterDebuggerWindow would find each path already
    // pending and do nothing, and the clear that follows would drop the windows.
    RegisterAllDebuggerWindows();
}

void DebuggerSystem::OnAppChangeTestMode(const gf::Args& args) {
    if (args.IsNull() || args.Size() == 0) return;
    std::optional<int> v;
    // An argument of the wrong kind may show up as an exception or as an empty value; either way a
    // warning is logged and the state stays unchanged.
    try {
        v = args.Get<int>(0);
    } catch (const std::exception& e) {
        eng::log::warning("AppChangeTestMode: the argument is not an integer (", e.what(), ")");
        return;
    }
    if (!v) {
        eng::log::warning("AppChangeTestMode: the argument is not an integer");
        return;
    }
    eng::log::info("收到消息改变APP测试模式:", *v);
    // Only the value 1 has an effect, and only while inactive; 0 does not switch a running
    // debugger off.
    if (!ActiveWindow() && *v == 1) startRoutine(CheckGmPermissionAsync());
}

eng::Routine DebuggerSystem::CheckGmPermissionAsync() {
    auto* tools = sdk::SDKToolManager::Instance();
    if (!tools) co_return;
    const bool allowed = co_await tools->IsCanShowGM();
    // The state is tested again after the wait: two messages carrying 1 can each start a routine,
    // and the one that finishes second must not activate again.
    if (allowed && !ActiveWindow()) SetDebuggerActive(true);
}

void DebuggerSystem::RegisterDebuggerWindow(const std::string& path,
                                            std::shared_ptr<IDebuggerWindow> window,
                                            const gf::Args& args) {
    if (ActiveWindow()) {
        m_DebuggerManager->RegisterDebuggerWindow(path, std::move(window), args);
        return;
    }
    // While pending, the first registration of a path wins and later ones are silently ignored.
    // Once active, a duplicate path throws instead.
    const bool pending =
        std::any_of(m_PendingWindows.begin(), m_PendingWindows.end(),
                    [&](const PendingDebuggerWindow& p) { return p.path == path; });
    if (!pending) m_PendingWindows.push_back({path, std::move(window), args});
}

bool DebuggerSystem::UnregisterDebuggerWindow(const std::string& path) {
    if (ActiveWindow()) return m_DebuggerManager->UnregisterDebuggerWindow(path);
    std::erase_if(m_PendingWindows, [&](const PendingDebuggerWindow& p) { return p.path == path; });
    if (m_PendingWindows.size() > 100) m_PendingWindows.clear();
    // False even if a pending entry was just removed: true is kept for a registered window that
    // was taken out and shut down.
    return false;
}

IDebuggerWindow* DebuggerSystem::GetDebuggerWindow(const std::string& path) const {
    return ActiveWindow() ? m_DebuggerManager->GetDebuggerWindow(path) : nullptr;
}

bool DebuggerSystem::SelectDebuggerWindow(const std::string& path) {
    return ActiveWindow() && m_DebuggerManager->SelectDebuggerWindow(path);
}

void DebuggerSystem::ResetLayout() {
    m_IconRect = DefaultIconRect();
    m_WindowRect = DefaultWindowRect();
    m_WindowScale = DefaultWindowScale;
}

// Registration order is toolbar order, so the log window comes first, then the windows that were
// waiting, then the built-in ones.
void DebuggerSystem::RegisterAllDebuggerWindows() {
    // A registration error stops here with the pending map untouched.
    for (auto& p : m_PendingWindows) RegisterDebuggerWindow(p.path, p.debuggerWindow, p.args);
    m_PendingWindows.clear();
    if (m_BuiltInWindowsRegistered) return;
    // Activation can happen repeatedly, but the built-in windows are created once; a second
    // registration of their paths would throw.
    m_BuiltInWindowsRegistered = true;
    auto windows = CreateBuiltInWindows();
    m_ReferencePoolWindow = CreateReferencePoolWindow();
    for (auto& w : windows) {
        // The host keeps its own reference, so a built-in window outlives its removal from the
        // tree.
        m_BuiltInWindows.push_back(w.window);
        RegisterDebuggerWindow(w.path, w.window, gf::Args::Empty());
    }
}

void DebuggerSystem::PrefsChanged() {
    // Each change restarts the wait. Changes at 5.0 s and 5.8 s lead to one save, at the first
    // update from 6.8 s on.
    if (eng::Player::hasCurrent()) m_PrefsChangedAt = eng::Player::current().realtime();
}

void DebuggerSystem::SavePrefsWhenDue() {
    // Zero is a possible real time, so the marker for "nothing to save" is negative.
    if (m_PrefsChangedAt < 0 || !eng::Player::hasCurrent()) return;
    eng::Player& player = eng::Player::current();
    if (player.realtime() - m_PrefsChangedAt < kPrefsSaveDelay) return;
    m_PrefsChangedAt = -1;
    player.prefs().save();
}

void DebuggerSystem::onQuit() {
    if (Instance() != this || !eng::Player::hasCurrent()) return;
    // The layout as the tester leaves it, whichever window is selected, then to disk.
    if (ActiveWindow())
        if (IDebuggerWindow* settings = GetDebuggerWindow("Other/Settings"))
            settings->OnUpdate(0, 0);
    // Cancels the delayed save, since the next line writes everything now.
    m_PrefsChangedAt = -1;
    eng::Player::current().prefs().save();
}

void DebuggerSystem::update() {
    // Comes before the active check, so a change made just before the debugger is switched off
    // still reaches the disk.
    SavePrefsWhenDue();
    if (!ActiveWindow()) return;
    const auto& t = eng::time();
    // Updated ahead of the log call below, so the logged rate includes this frame.
    m_FpsCounter.Update(t.deltaTime, t.unscaledDeltaTime);
    m_DebuggerManager->Update(t.deltaTime, t.unscaledDeltaTime);
    LogFpsAndMemory();
}

void DebuggerSystem::LogFpsAndMemory() {
    const float now = static_cast<float>(eng::Player::current().realtime());
    // The limit starts at 0, so the first active update after time zero logs at once. If that
    // happens at 3 s, the next line follows after 123 s.
    if (!(now > m_NextMemoryLogTime)) return;
    // Counted from now rather than from the old limit, so a long inactive stretch is followed by
    // one line, not a burst.
    m_NextMemoryLogTime = now + m_MemoryLogInterval;
    const auto heap = eng::system::heap();
    eng::log::info(fmt::format("QEVID: FPS:{:.2f} 游戏内存:{} /{}", m_FpsCounter.CurrentFps(),
                               heap.usedBytes, heap.reservedBytes));
}

void DebuggerSystem::OnGui() {
    if (!ActiveWindow()) return;
    if (!gui::current()) return;
    {
        gui::SkinScope skin(m_Skin);
        gui::ScaleScope scale(m_WindowScale);
        if (m_ShowFullWindow) {
            // Set before the window call because DrawDebuggerWindow, run from its callback,
            // reserves this height at the top. The icon branch writes the same field, so each
            // branch must set its own value.
            m_DragRect.height = 10;
            m_WindowRect = gui::window(
                0, m_WindowRect, "<b>游戏日志系统</b>", [this] { DrawDebuggerWindow(); }, nullptr,
                m_DragRect);
        } else {
            // The default icon height of 100 gives a drag strip of 30. The rect returned by the
            // window call is stored, which is how a drag carries over to the next pass.
            m_DragRect.height = 0.3f * m_IconRect.height;
            m_IconRect = gui::window(
                0, m_IconRect, "<b>帧率</b>", [this] { DrawDebuggerWindowIcon(); }, nullptr,
                m_DragRect);
        }
    }
}

std::string DebuggerSystem::FpsButtonText() const {
    const bool red = m_ConsoleWindow->numOfLogsError > 0;
    const int g = red ? 0 : 255, b = red ? 0 : 255;
    // The channels are red, green, blue and alpha: #ffffffff normally, #ff0000ff once the console
    // has counted an error.
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}><b>FPS: {:.2f}</b></color>", 255, g, b,
                       255, m_FpsCounter.CurrentFps());
}

void DebuggerSystem::DrawDebuggerWindowIcon() {
    // The skin may give the stamp a style of its own, small enough to clear the button.
    gui::label(m_VersionLabel, m_Skin.find("versionLabel"));
    gui::space(5);
    const float h = m_IconRect.height, w = m_IconRect.width;
    // Scales with the icon: at 100 by 100 the button lies at (10, 40) and measures 80 by 55, below
    // the drag strip of 30.
    m_FpsButtonRect = {0.1f * h, 0.4f * h, 0.8f * w, 0.55f * h};
    // The text changes twice a second at most: made again only then.
    const bool red = m_ConsoleWindow->numOfLogsError > 0;
    const float fps = m_FpsCounter.CurrentFps();
    if (fps != m_ShownFps || red != m_ShownRed || m_FpsText.empty()) {
        m_ShownFps = fps;
        m_ShownRed = red;
        m_FpsText = FpsButtonText();
    }
    // Takes effect on the next pass, as OnGui has already chosen the icon branch for this one.
    if (gui::button(m_FpsButtonRect, m_FpsText)) m_ShowFullWindow = true;
}

void DebuggerSystem::DrawDebuggerWindow() {
    gui::space(m_DragRect.height);
    DrawDebuggerWindowGroup(m_DebuggerManager->DebuggerWindowRoot(), true);
}

void DebuggerSystem::DrawDebuggerWindowGroup(DebuggerWindowGroup& group, bool root) {
    // The name list is shared by all levels, and the recursive call below clears it. This level
    // must therefore be done with it before descending.
    m_ToolbarNames.clear();
    for (auto& n : group.GetDebuggerWindowNames()) m_ToolbarNames.push_back("<b>" + n + "</b>");
    if (root) m_ToolbarNames.push_back("<b>关闭</b>");
    const int t = gui::toolbar(group.SelectedIndex(), m_ToolbarNames, nullptr,
                               {.width = 0, .height = static_cast<float>(m_ElementHeight)});
    // The root's extra close entry sits one past the last window: with three windows the indices 0
    // to 2 select and 3 closes. The selected index is left alone, so reopening shows the same
    // window.
    if (t >= group.DebuggerWindowCount()) {
        m_ShowFullWindow = false;
        return;
    }
    IDebuggerWindow* selected = group.SelectedWindow();
    if (!selected) return;
    // The pending flag makes the first draw enter the window that is already selected, which no
    // click would do. That window gets OnLeave before its first OnEnter, so windows must tolerate
    // this order. One flag serves all levels, because a group passes OnEnter on to its own
    // selected entry.
    if (t != group.SelectedIndex() || m_EnterSelectedPending) {
        selected->OnLeave();
        group.SetSelectedIndex(t);
        // Read again because the index has just changed; the old pointer still names the window
        // that was left.
        selected = group.SelectedWindow();
        selected->OnEnter();
        m_EnterSelectedPending = false;
    }
    // A group draws its own toolbar beneath this one and then its selected entry. Its OnDraw is
    // empty, so the call below matters only for plain windows.
    if (auto* sub = dynamic_cast<DebuggerWindowGroup*>(selected))
        DrawDebuggerWindowGroup(*sub, false);
    selected->OnDraw();
}

}  // namespace game
