// DebuggerSystem: the in-game debugger's host. One per process, on the main scene's "Debugger"
// object, kept across scene loads. Draws a small frame-rate icon or the full window with one
// toolbar per window group; a release package draws nothing until the test-mode gesture and
// the GM gate allow it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "framework/kernel/core/args.h"
#include "game/common/debugger/debugger_manager.h"
#include "game/common/debugger/fps_counter.h"
#include "game/common/debugger/log_viewer_window.h"

namespace game {

struct PendingDebuggerWindow {
    std::string path;
    std::shared_ptr<IDebuggerWindow> debuggerWindow;
    gf::Args args;
};

class DebuggerSystem : public eng::Component {
    ENG_COMPONENT(DebuggerSystem)
public:
    DebuggerSystem();
    ~DebuggerSystem() override;

    static DebuggerSystem* I();
    static bool HasInstance();
    static eng::Rect DefaultIconRect();
    static eng::Rect DefaultWindowRect();
    static constexpr float DefaultWindowScale = 1;

    bool ActiveWindow() const { return m_DebuggerManager && m_DebuggerManager->ActiveWindow; }
    void SetActiveWindow(bool active) {
        if (m_DebuggerManager) m_DebuggerManager->ActiveWindow = active;
    }
    bool ShowFullWindow() const { return m_ShowFullWindow; }
    void SetShowFullWindow(bool v) { m_ShowFullWindow = v; }
    const eng::Rect& IconRect() const { return m_IconRect; }
    void SetIconRect(const eng::Rect& r) { m_IconRect = r; }
    const eng::Rect& WindowRect() const { return m_WindowRect; }
    void SetWindowRect(const eng::Rect& r) { m_WindowRect = r; }
    float WindowScale() const { return m_WindowScale; }
    void SetWindowScale(float s) { m_WindowScale = s; }
    int ElementHeight() const { return m_ElementHeight; }

    void Initialize();
    void RegisterDebuggerWindow(const std::string& path, std::shared_ptr<IDebuggerWindow> window,
                                const gf::Args& args = gf::Args::Empty());
    bool UnregisterDebuggerWindow(const std::string& path);
    IDebuggerWindow* GetDebuggerWindow(const std::string& path) const;
    bool SelectDebuggerWindow(const std::string& path);
    void ResetLayout();
    // Kept for callers of the stand-alone console's interface; they leave the list as it is.
    template <class List>
    void GetRecentLogs(List&) const {}
    template <class List>
    void GetRecentLogs(List&, int) const {}

    LogViewerWindow& ConsoleWindow() { return *m_ConsoleWindow; }
    const FpsCounter& Fps() const { return m_FpsCounter; }
    DebuggerManager* Manager() { return m_DebuggerManager.get(); }
    const std::vector<PendingDebuggerWindow>& PendingWindows() const { return m_PendingWindows; }
    const std::string& VersionLabel() const { return m_VersionLabel; }
    // The text of the icon's frame-rate button.
    std::string FpsButtonText() const;
    // The created-but-unregistered reference-pool window.
    IDebuggerWindow* ReferencePoolWindow() const { return m_ReferencePoolWindow.get(); }
    // The built-in skin asset the host draws with.
    static constexpr const char* kSkinAsset = "Debugger/Skin";
    const eng::gui::Skin& Skin() const { return m_Skin; }
    // The skin came from the content (false: the GUI's own look, the asset being absent).
    bool SkinFromContent() const { return m_SkinFromContent; }

    // The debugger's stored preferences changed: they are written once they rest for
    // kPrefsSaveDelay seconds of real time (a slider drag writes once), and at quit.
    void PrefsChanged();
    static constexpr double kPrefsSaveDelay = 1;

    void OnAppChangeTestMode(const gf::Args& args);
    void SetDebuggerActive(bool active);

    void fields(eng::Fields& f) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onQuit() override;

private:
    void SavePrefsWhenDue();
    eng::Routine CheckGmPermissionAsync();
    void RegisterAllDebuggerWindows();
    // The console's icons and row backgrounds from the built-in resources.
    void LoadConsoleImages();
    // The skin and font of all debugger drawing, from the built-in skin asset.
    void LoadSkin();
    void LogFpsAndMemory();
    void OnGui();
    void DrawDebuggerWindowIcon();
    void DrawDebuggerWindow();
    void DrawDebuggerWindowGroup(DebuggerWindowGroup& group, bool root);

    bool m_IsInitialized = false;
    eng::Rect m_DragRect{0, 0, 3.4e38f, 30};
    eng::Rect m_IconRect{};
    eng::Rect m_WindowRect{};
    float m_WindowScale = DefaultWindowScale;
    eng::gui::Skin m_Skin;
    bool m_SkinFromContent = false;
    bool m_ShowFullWindow = false;
    int m_ElementHeight = 50;
    std::shared_ptr<LogViewerWindow> m_ConsoleWindow;
    FpsCounter m_FpsCounter{0.5f};
    std::string m_VersionLabel = "0";
    bool m_BuiltInWindowsRegistered = false;
    bool m_EnterSelectedPending = true;
    eng::Rect m_FpsButtonRect{};
    float m_MemoryLogInterval = 120;
    float m_NextMemoryLogTime = 0;
    std::vector<PendingDebuggerWindow> m_PendingWindows;
    std::unique_ptr<DebuggerManager> m_DebuggerManager;
    std::vector<std::shared_ptr<IDebuggerWindow>> m_BuiltInWindows;
    std::shared_ptr<IDebuggerWindow> m_ReferencePoolWindow;
    eng::gui::Pass m_Pass;
    std::vector<std::string> m_ToolbarNames;  // reused per pass
    std::string m_FpsText;                    // the icon's button text, kept between passes
    float m_ShownFps = -1;
    bool m_ShownRed = false;
    double m_PrefsChangedAt = -1;  // real time of the last unsaved change, -1: none
};

}  // namespace game
