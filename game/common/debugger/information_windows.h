// The debugger's read-only information windows: rows of label and value, read at every pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/kernel/core/reference_pool.h"
#include "game/common/debugger/debugger_window.h"

namespace game {

#define GAME_INFO_WINDOW(Name)                         \
    class Name : public ScrollableDebuggerWindowBase { \
    protected:                                         \
        void DrawWindowContent() override;             \
    };

GAME_INFO_WINDOW(SystemInformationWindow)
GAME_INFO_WINDOW(ScreenInformationWindow)
GAME_INFO_WINDOW(GraphicsInformationWindow)
GAME_INFO_WINDOW(InputSummaryInformationWindow)
GAME_INFO_WINDOW(InputTouchInformationWindow)
GAME_INFO_WINDOW(InputAccelerationInformationWindow)
GAME_INFO_WINDOW(SceneInformationWindow)
GAME_INFO_WINDOW(PathInformationWindow)
GAME_INFO_WINDOW(TimeInformationWindow)
GAME_INFO_WINDOW(WebPlayerInformationWindow)
GAME_INFO_WINDOW(ProfilerInformationWindow)
GAME_INFO_WINDOW(OperationsWindow)
#undef GAME_INFO_WINDOW

// Builds no style of its own: the system window's registration builds the shared one.
class EnvironmentInformationWindow : public ScrollableDebuggerWindowBase {
public:
    void Initialize(const gf::Args&) override {}

protected:
    void DrawWindowContent() override;
};

// The location service as this device offers it: none on the desktop, so starting it fails.
class InputLocationInformationWindow : public ScrollableDebuggerWindowBase {
public:
    enum class Status { Stopped, Initializing, Running, Failed };
    Status status = Status::Stopped;

protected:
    void DrawWindowContent() override;
};

class InputGyroscopeInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void DrawWindowContent() override;
};

// No magnetometer: switched on, it reads zeros, as a device without one does.
class InputCompassInformationWindow : public ScrollableDebuggerWindowBase {
public:
    bool enabled = false;

protected:
    void DrawWindowContent() override;
};

class QualityInformationWindow : public ScrollableDebuggerWindowBase {
public:
    bool m_ApplyExpensiveChanges = false;

protected:
    void DrawWindowContent() override;
};

class ReferencePoolInformationWindow : public ScrollableDebuggerWindowBase {
public:
    void Initialize(const gf::Args&) override {}
    bool m_ShowFullClassName = false;

protected:
    void DrawWindowContent() override;

private:
    std::map<std::string, std::vector<gf::ReferencePoolInfo>> m_ReferencePoolInfos;
};

// "{0} [{1}]" with Pause, Slower, Normal or Faster.
std::string TimeScaleText(float timeScale);
// The battery row: "Unavailable" for a negative level, else a whole percentage.
std::string BatteryLevelText(float level);

}  // namespace game
