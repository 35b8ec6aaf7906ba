/*
 * Gathers facts about the machine and this process from SDL, /proc and /sys, keeps a stored
 * installation id, and passes web addresses to the desktop. facts() rereads its sources at each
 * call and caches nothing. The small text helpers turn a missing file or key into an empty string
 * or 0, so an unreadable source leaves a blank field and does not stop the rest.
 */
#include <SDL.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/system/system.h"

namespace eng::system {

namespace {

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value after "key:" in a /proc text of "key: value" lines.
std::string procValue(const char* path, std::string_view key) {
    // Matches by prefix and stops at the first hit, so for /proc/cpuinfo the value is that of the
    // first processor listed.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

// Stops at the first character that is not part of a whole number: "2400.5" gives 2400 and "1234
// kB" gives 1234. Empty text gives 0.
std::int64_t leadingNumber(const std::string& s) {
    std::istringstream in(s);
    std::int64_t n = 0;
    in >> n;
    return n;
}

std::string trimmed(std::string s) {
    // For all-blank text find_first_not_of returns npos, so this erases everything; below, npos +
    // 1 wraps to 0, which is a valid position in the empty string.
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t") + 1);
    return s;
}

std::string machineModel() {
    std::string vendor = trimmed(firstLine("/sys/devices/virtual/dmi/id/sys_vendor"));
    std::string product = trimmed(firstLine("/sys/devices/virtual/dmi/id/product_name"));
    std::string model = vendor.empty()    ? product
                        : product.empty() ? vendor
                                          : vendor + " " + product;
    return model.empty() ? "Desktop" : model;
}

}  // namespace

std::string uniqueDeviceId(Prefs& prefs) {
    static constexpr const char* key = "System.UniqueDeviceId";
    // A stored but empty id counts as missing.
    if (!prefs.has(key) || prefs.getString(key).empty()) {
        std::random_device rd;
        std::string id;
        // Each digit carries 4 random bits, so 32 digits give 128.
        for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[rd() % 16];
        prefs.setString(key, id);
        // Saved at once so that the next run finds the same id.
        prefs.save();
    }
    return prefs.getString(key);
}

bool openUrl(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        log::warning("Refused to open '", url, "': only http and https pages are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warning("Could not open '", url, "': ", SDL_GetError());
        return false;
    }
    return true;
}

Facts facts() {
    Facts f;
    f.osName = SDL_GetPlatform();
    f.audioStarted = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    f.osText = firstLine("/proc/version");
    f.deviceModel = machineModel();
    f.cpuModel = procValue("/proc/cpuinfo", "model name");
    f.cpuCount = SDL_GetCPUCount();
    f.cpuMHz = static_cast<int>(leadingNumber(procValue("/proc/cpuinfo", "cpu MHz")));
    f.systemMemoryMB = SDL_GetSystemRAM();
    f.processResidentKB = leadingNumber(procValue("/proc/self/status", "VmRSS"));
    f.processPeakKB = leadingNumber(procValue("/proc/self/status", "VmHWM"));
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
        case SDL_POWERSTATE_ON_BATTERY:
            f.powerState = "battery";
            break;
        case SDL_POWERSTATE_NO_BATTERY:
            f.powerState = "no battery";
            break;
        case SDL_POWERSTATE_CHARGING:
            f.powerState = "charging";
            break;
        case SDL_POWERSTATE_CHARGED:
            f.powerState = "charged";
            break;
        default:
            f.powerState = "unknown";
            break;
    }
    f.batteryPercent = percent;
    return f;
}

}  // namespace eng::system
