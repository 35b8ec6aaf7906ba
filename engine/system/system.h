// The desktop around the player: clipboard, opening web pages, and facts about the machine.
//
//   eng::system::setClipboard("code 123");
//   std::string s = eng::system::clipboard();
//   eng::system::openUrl("https://example.org");      // http(s) only, never through a shell
//   eng::system::Facts f = eng::system::facts();
//
// Without a window (headless players, tests) the clipboard is the process's own, so copy and
// paste still round-trip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Prefs;
}

namespace eng::system {

void setClipboard(const std::string& text);
std::string clipboard();

// Opens an http:// or https:// page in the desktop's browser; other schemes are refused and
// logged. Returns whether it was handed over.
bool openUrl(const std::string& url);

struct Facts {
    std::string osName;       // "Linux"
    std::string osText;       // kernel release line from /proc
    std::string deviceModel;  // vendor and product of the machine, or "Desktop" when unknown
    std::string cpuModel;     // from /proc/cpuinfo
    int cpuCount = 0;
    int cpuMHz = 0;
    int systemMemoryMB = 0;
    std::int64_t processResidentKB = 0;  // this process, from /proc/self/status
    std::int64_t processPeakKB = 0;
    std::string powerState;     // "unknown", "battery", "no battery", "charging", "charged"
    int batteryPercent = -1;    // -1: unknown
    bool audioStarted = false;  // the audio subsystem is up in this process
};
Facts facts();

// An identifier of this installation: made once from random bytes and kept in the stored
// preferences under "System.UniqueDeviceId", so it stays the same across runs.
std::string uniqueDeviceId(Prefs& prefs);
// The allocator's figures, read without forcing anything: bytes handed out and held.
struct HeapInfo {
    std::int64_t usedBytes = 0;      // in use by the program
    std::int64_t reservedBytes = 0;  // taken from the system (in use + free in the heap)
    std::int64_t mappedBytes = 0;    // of which large blocks mapped on their own
};
HeapInfo heap();

// The display and the video driver as SDL reports them; without a video subsystem (headless
// runs) the fields keep their defaults and `available` is false.
struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;
};
struct DisplayInfo {
    bool available = false;
    DisplayMode current;
    float dpi = 0;  // diagonal DPI, 0: not reported
    std::vector<DisplayMode> modes;
    bool cursorVisible = true;
    bool cursorLocked = false;  // relative mouse mode
    bool fullScreen = false;
    std::string orientation = "Unknown";
    std::string videoDriver;
};
DisplayInfo display();

// The renderer the player draws with, as SDL describes it.
struct GraphicsInfo {
    bool available = false;
    std::string name = "N/A";
    int maxTextureWidth = 0, maxTextureHeight = 0;
    bool accelerated = false, vsync = false, targetTexture = false;
};
GraphicsInfo graphics();

// Sensors SDL knows of; a switched-off sensor reads nothing.
struct SensorReading {
    bool present = false;
    bool enabled = false;
    float values[3] = {0, 0, 0};
    std::uint64_t timestampMicros = 0;
};
enum class SensorKind { Accelerometer, Gyroscope };
bool sensorPresent(SensorKind kind);
// Opens or closes the first sensor of the kind; false when there is none.
bool setSensorEnabled(SensorKind kind, bool on);
SensorReading readSensor(SensorKind kind);

}  // namespace eng::system
