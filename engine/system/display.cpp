/*
 * Answers questions about the display, the drawing renderer and the motion sensors by asking SDL
 * at each call. display() and graphics() fill a fresh struct and return it early, mostly defaults,
 * when SDL has nothing to report, so callers check available first. The sensor functions share one
 * map of open handles: setSensorEnabled() adds and removes entries, and readSensor() takes values
 * only from a sensor that is in it.
 */
#include <SDL.h>

#include <map>

#include "engine/system/system.h"

namespace eng::system {

DisplayInfo display() {
    DisplayInfo d;
    // Set before the early return, so a driver name is reported even when no display is found; SDL
    // gives null when no video driver is initialised.
    d.videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1) return d;
    d.available = true;
    SDL_DisplayMode m{};
    if (SDL_GetCurrentDisplayMode(0, &m) == 0) d.current = {m.w, m.h, m.refresh_rate};
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) d.dpi = ddpi;
    const int count = SDL_GetNumDisplayModes(0);
    // SDL returns a negative count on failure, which leaves modes empty.
    for (int i = 0; i < count; ++i)
        if (SDL_GetDisplayMode(0, i, &m) == 0) d.modes.push_back({m.w, m.h, m.refresh_rate});
    const int shown = SDL_ShowCursor(SDL_QUERY);
    d.cursorVisible = shown == SDL_ENABLE;
    d.cursorLocked = SDL_GetRelativeMouseMode() == SDL_TRUE;
    // The mask also matches SDL_WINDOW_FULLSCREEN_DESKTOP, which contains this bit. Without mouse
    // focus fullScreen stays false.
    if (SDL_Window* w = SDL_GetMouseFocus())
        d.fullScreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:
            d.orientation = "LandscapeLeft";
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            d.orientation = "LandscapeRight";
            break;
        case SDL_ORIENTATION_PORTRAIT:
            d.orientation = "Portrait";
            break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            d.orientation = "PortraitUpsideDown";
            break;
        default:
            d.orientation = "Unknown";
    }
    return d;
}

GraphicsInfo graphics() {
    GraphicsInfo g;
    // The window comes from input focus, so with neither mouse nor keyboard focus the result stays
    // unavailable.
    SDL_Window* w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return g;
    g.available = true;
    g.name = info.name ? info.name : "N/A";
    g.maxTextureWidth = info.max_texture_width;
    g.maxTextureHeight = info.max_texture_height;
    g.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    g.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    g.targetTexture = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    return g;
}

namespace {

SDL_SensorType ToSdl(SensorKind k) {
    return k == SensorKind::Accelerometer ? SDL_SENSOR_ACCEL : SDL_SENSOR_GYRO;
}

// Opened sensors, main thread only.
std::map<SensorKind, SDL_Sensor*>& Opened() {
    static std::map<SensorKind, SDL_Sensor*> open;
    return open;
}

int FindSensor(SensorKind k) {
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return -1;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == ToSdl(k)) return i;
    return -1;
}

}  // namespace

bool sensorPresent(SensorKind kind) {
    return FindSensor(kind) >= 0;
}

bool setSensorEnabled(SensorKind kind, bool on) {
    auto& open = Opened();
    auto it = open.find(kind);
    if (!on) {
        if (it != open.end()) {
            SDL_SensorClose(it->second);
            open.erase(it);
        }
        return true;
    }
    // A second enable keeps the handle already held; opening again would overwrite it in the map
    // without closing it.
    if (it != open.end()) return true;
    const int index = FindSensor(kind);
    if (index < 0) return false;
    SDL_Sensor* s = SDL_SensorOpen(index);
    if (!s) return false;
    open[kind] = s;
    return true;
}

SensorReading readSensor(SensorKind kind) {
    SensorReading r;
    // Presence is looked up apart from enabled: a sensor that exists but was not opened gives
    // present true, enabled false and zeros.
    r.present = sensorPresent(kind);
    auto it = Opened().find(kind);
    if (it == Opened().end()) return r;
    r.enabled = true;
    SDL_SensorUpdate();
    SDL_SensorGetData(it->second, r.values, 3);
    return r;
}

}  // namespace eng::system
