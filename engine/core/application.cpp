/*
 * Keeps the application's folders, screen size and focus and pause state, and passes focus and
 * pause changes to the current player's world.
 */
#include "engine/core/application.h"

#include <cstdlib>

#include "engine/core/player.h"

namespace eng {

Application::Application(AppIdentity identity, std::filesystem::path contentDir,
                         std::filesystem::path persistentDir)
    : identity_(std::move(identity)), content_(std::move(contentDir)), persistent_(std::move(persistentDir)) {
    // With an error code the call reports failure without throwing, so construction completes even
    // if the folder cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(persistent_, ec);
}

std::string Application::streamingAssetsUrl() const { return "file://" + content_.string(); }

std::filesystem::path Application::temporaryCachePath() const {
    std::error_code ec;
    auto p = std::filesystem::temp_directory_path(ec) / (identity_.identifier + "-cache");
    std::filesystem::create_directories(p, ec);
    return p;
}

std::filesystem::path Application::defaultPersistentDir(const AppIdentity& id) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // An empty variable counts as unset. With only HOME=/home/u, the base is /home/u/.local/share.
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / id.companyName / id.productName;
}

void Application::setFocus(bool focused) {
    if (focused_ == focused) return;
    // Stored before the broadcast, so a hook reading isFocused() sees the new value.
    focused_ = focused;
    if (Player::hasCurrent()) world().broadcastFocus(focused);
}

void Application::setPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (Player::hasCurrent()) world().broadcastPause(paused);
}

void Application::setScreenSize(int width, int height) {
    screen_.width = width;
    screen_.height = height;
    // A height of 1920 with notchPixels 80 leaves 1840; changing notchPixels later does not update
    // this.
    screen_.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height - screen_.notchPixels)};
}

}  // namespace eng
