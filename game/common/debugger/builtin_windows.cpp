/*
 * Makes the debugger's built-in windows and pairs each with the slash-separated path it goes
 * under. The result is an ordered list, so moving a row changes the registration order. Each call
 * makes new instances: calling twice gives two independent sets, not two views of one. The
 * reference-pool window comes from its own function because it has no path to be listed with.
 */
#include "game/common/debugger/builtin_windows.h"

#include "game/common/debugger/information_windows.h"
#include "game/common/debugger/runtime_memory_windows.h"
#include "game/common/debugger/settings_window.h"

namespace game {

std::vector<BuiltInWindow> CreateBuiltInWindows() {
    // Ten memory pages share one window class and differ only in these arguments. The "All" page
    // passes an empty kind, and Mesh, Shader and 序列化 pass false for engineHasKind; the other rows
    // take the default true.
    auto memory = [](const char* kind, const char* name, bool engineHasKind = true) {
        return std::make_shared<RuntimeMemoryInformationWindow>(kind, name, engineHasKind);
    };
    // The braces form an initializer_list, whose elements are copied into the vector. Copying a
    // shared_ptr shares the window instead of duplicating it; a unique_ptr member would not
    // compile here.
    return {
        {"Information/System", std::make_shared<SystemInformationWindow>()},
        {"Information/Environment", std::make_shared<EnvironmentInformationWindow>()},
        {"Information/Screen", std::make_shared<ScreenInformationWindow>()},
        {"Information/Graphics", std::make_shared<GraphicsInformationWindow>()},
        {"Information/Input/Summary", std::make_shared<InputSummaryInformationWindow>()},
        {"Information/Input/Touch", std::make_shared<InputTouchInformationWindow>()},
        {"Information/Input/Location", std::make_shared<InputLocationInformationWindow>()},
        {"Information/Input/Acceleration", std::make_shared<InputAccelerationInformationWindow>()},
        {"Information/Input/Gyroscope", std::make_shared<InputGyroscopeInformationWindow>()},
        {"Information/Input/Compass", std::make_shared<InputCompassInformationWindow>()},
        {"Information/Other/Scene", std::make_shared<SceneInformationWindow>()},
        {"Information/Other/Path", std::make_shared<PathInformationWindow>()},
        {"Information/Other/Time", std::make_shared<TimeInformationWindow>()},
        {"Information/Other/Quality", std::make_shared<QualityInformationWindow>()},
        {"Information/Other/Web Player", std::make_shared<WebPlayerInformationWindow>()},
        {"Profiler/Summary", std::make_shared<ProfilerInformationWindow>()},
        {"Profiler/Memory/总览", std::make_shared<RuntimeMemorySummaryWindow>()},
        {"Profiler/Memory/All", memory("", "Object")},
        {"Profiler/Memory/贴图", memory("texture", "Texture")},
        {"Profiler/Memory/Mesh", memory("mesh", "Mesh", false)},
        {"Profiler/Memory/材质", memory("material", "Material")},
        {"Profiler/Memory/Shader", memory("shader", "Shader", false)},
        {"Profiler/Memory/动画", memory("animation", "AnimationClip")},
        {"Profiler/Memory/音频", memory("audio", "AudioClip")},
        {"Profiler/Memory/Font", memory("font", "Font")},
        {"Profiler/Memory/Text", memory("text", "TextAsset")},
        {"Profiler/Memory/序列化", memory("scriptable", "ScriptableObject", false)},
        {"Other/Settings", std::make_shared<SettingsWindow>()},
        {"Other/Operations", std::make_shared<OperationsWindow>()},
    };
}

std::shared_ptr<IDebuggerWindow> CreateReferencePoolWindow() {
    // Returned as the interface, so callers need only the base window header and the concrete
    // window classes stay known to this source alone.
    return std::make_shared<ReferencePoolInformationWindow>();
}

}  // namespace game
