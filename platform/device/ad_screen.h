// What the simulated phone shows over the game: a rewarded video or an interstitial, full
// screen, for a while. The device starts a show when the game asks for one; the show ends by
// itself on unscaled time (virtual when headless), and then the device sends its answer. An
// overlay that draws the show listens here.
//
//   auto& screen = plat::AdScreen::of(player);
//   int id = screen.listen([](const plat::AdShow* show) { ... });   // nullptr: the show ended
//   if (const plat::AdShow* s = screen.current()) draw(s->kind, s->what, screen.remaining());
//
// One show at a time: a new one replaces the one on screen (whose end action still runs).
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Player;
}

namespace plat {

enum class AdKind { RewardedVideo, Interstitial };

struct AdShow {
    AdKind kind = AdKind::RewardedVideo;
    std::string what;  // the video flag, or the interstitial's placement and kind
    double startedAt = 0, endsAt = 0;
};

class AdScreen {
public:
    using Listener = std::function<void(const AdShow* show)>;

    explicit AdScreen(eng::Player& player);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // The player's screen, made on first use.
    static AdScreen& of(eng::Player& player);

    // Shows `what` for `seconds`; `onEnd` runs when the show is over (or replaced).
    void show(AdKind kind, std::string what, double seconds, std::function<void()> onEnd = {});
    // Ends the show on screen now, as its end would (the overlay's close button).
    void close();
    const AdShow* current() const { return current_ ? &*current_ : nullptr; }
    double remaining() const;
    // Every show so far, in order.
    const std::vector<AdShow>& history() const { return history_; }

    int listen(Listener listener);
    void unlisten(int id);

private:
    void tick();
    void end();
    void notify();

    eng::Player& player_;
    int system_ = 0;
    std::optional<AdShow> current_;
    std::function<void()> onEnd_;
    std::vector<AdShow> history_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
};

const char* AdKindName(AdKind kind);

}  // namespace plat
