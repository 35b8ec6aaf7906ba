// The application around the game: folders, identity, focus and pause, screen, quit.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace eng {

struct AppIdentity {
    std::string productName = "Milk Tea Sort";
    std::string companyName = "Quorvel";
    std::string identifier = "com.quorvel.milktea";
    std::string version = "1.0.0";
    std::string engineVersion = "0.1.0";
    // The platform the game believes it runs on; the simulated device is a phone.
    std::string platform = "Android";
    bool isMobile = true;
};

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 0;  // may be 0: unknown
    Rect safeArea{0, 0, 1080, 1920};
    int notchPixels = 0;  // simulated cut-out at the top
};

class Application {
public:
    Application(AppIdentity identity, std::filesystem::path contentDir,
                std::filesystem::path persistentDir);

    const AppIdentity& identity() const { return identity_; }
    AppIdentity& identity() { return identity_; }

    // Read-only content the build packed.
    const std::filesystem::path& contentPath() const { return content_; }
    // Same folder, as the streaming content of a phone build.
    std::filesystem::path streamingAssetsPath() const { return content_; }
    std::string streamingAssetsUrl() const;
    // Writable per-user folder (the XDG data home by default).
    const std::filesystem::path& persistentDataPath() const { return persistent_; }
    // The folder beside the executable's data; desktop builds put "LocalFile/" in its parent.
    std::filesystem::path dataPath() const { return persistent_ / "Data"; }
    std::filesystem::path temporaryCachePath() const;
    std::filesystem::path consoleLogPath() const { return persistent_ / "Player.log"; }

    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }
    // Notifies every component (and sets the state) when it changes.
    void setFocus(bool focused);
    void setPause(bool paused);

    ScreenInfo& screen() { return screen_; }
    const ScreenInfo& screen() const { return screen_; }
    void setScreenSize(int width, int height);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool runInBackground = true;

    static std::filesystem::path defaultPersistentDir(const AppIdentity& id);

private:
    AppIdentity identity_;
    std::filesystem::path content_;
    std::filesystem::path persistent_;
    ScreenInfo screen_;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
