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
    std::string powerState;   // "unknown", "battery", "no battery", "charging", "charged"
    int batteryPercent = -1;  // -1: unknown
};
Facts facts();

// An identifier of this installation: made once from random bytes and kept in the stored
// preferences under "System.UniqueDeviceId", so it stays the same across runs.
std::string uniqueDeviceId(Prefs& prefs);

}  // namespace eng::system
