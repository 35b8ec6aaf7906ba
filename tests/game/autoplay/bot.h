// The autoplay bot: plays the shipped game headless as a player does, one decision of the
// policy (policy.h) whenever the board has settled, and records a transcript of every decision
// and outcome, so one seed gives one transcript. A level ends as a win (every order served),
// stuck (the game's no-move popup), soft-lock (no decision, no stock, no offer the budget can
// take) or hang (the board never settled within the frame bound; the probe is dumped).
//
// The decisions reach the game as taps through the engine's input on the level-play window's
// box overlays, cup, trash and deal button; the second tap of a move waits until the lifted
// run has risen, as a player's would. The offers' popups (extra cards, clear, the order's
// reward) are answered by taps on their buttons: the video while its budget lasts, else the
// decline; a video that fails leaves the popup open, and the bot then declines it.
//
// The bot's phone answers at once: when the bot is made, "bot-profile.json" of the device
// profiles (content/device) is laid over the run's profile, so videos and interstitials take
// no time and the bot never waits out a video's real length.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tests/game/autoplay/policy.h"
#include "tests/game/start/game_fixture.h"

namespace game::autoplay {

enum class End { Win, Stuck, SoftLock, Hang };
const char* EndName(End end);

struct Budget {
    int tools = 3;   // uses of each tool (magnet, arrange) per level
    int videos = 3;  // rewarded videos per level for each offer (order reward, extra cards, clear)
    // A count of its own for one board offer; -1 takes videos.
    int extraCardVideos = -1, clearVideos = -1;
    int ExtraCardVideos() const { return extraCardVideos < 0 ? videos : extraCardVideos; }
    int ClearVideos() const { return clearVideos < 0 ? videos : clearVideos; }
};

// Lays a device profile of content/device over the run's phone; false (with the reason) when
// the file cannot be read.
bool UseDeviceProfile(test::GameRun& run, const std::string& file, std::string& error);

struct LevelResult {
    End end = End::Hang;
    int ordersServed = 0;
    int ordersReached = 1;  // the last order index the level got to
    int decisions = 0, moves = 0, deals = 0, cups = 0, trashes = 0, tools = 0, videos = 0;
    int extraCards = 0, clears = 0;  // the board offers granted
    int failedVideos = 0;
    int frames = 0;
    std::vector<int> milkTeas;  // of the level's orders, in order
    std::string dump;           // the board when it ended other than by a win
};

class Bot {
public:
    explicit Bot(test::GameRun& run, Budget budget = {});

    // From the start menu: a fresh level, its first deal, then play until it ends.
    LevelResult PlayFreshLevel();
    // Plays the level in progress until it ends.
    LevelResult PlayLevel();
    // From the start menu of a first run: the guide level, its forced-guide steps by taps on
    // what each step shows (the hole's target, or anywhere on a step with a text panel), then
    // the rest of the level. guideSteps counts the steps played; a guide that stalls on a step
    // ends as a hang with that step in the dump.
    LevelResult PlayGuideLevel();
    int guideSteps = 0;

    std::vector<std::string> transcript;
    int settleFrames = 4000;  // the bound of one wait for a settled board
    int maxDecisions = 3000;  // per level
    int stopAfterOrders = 0;  // > 0: the level counts as won once that many orders are served

private:
    void Frame();
    bool SettleForDecision();
    void Apply(const Decision& d);
    bool StuckPopupOpen() const;
    bool AnswerOrderPopup();
    // An open extra-cards or clear popup, answered; false when none is open.
    bool AnswerOffer();
    enum class Watch { Granted, Failed, Refused };
    // Taps a video button (or a tool's tap area) until a video plays, since the buttons'
    // cool-downs may refuse a tap, and steps frames until it is answered: granted once done()
    // holds (the popup went away, the tool runs).
    Watch WatchVideo(eng::Object& button, const std::function<bool()>& done);

    test::GameRun& run_;
    Budget budget_;
    std::function<void()> second_;
    static constexpr int kLiftFrames = 3;
    // Frames a video may play before its answer, beside a clock.
    static constexpr int kToolFrames = 900;
    int magnetsUsed_ = 0, arrangesUsed_ = 0, videosUsed_ = 0;
    int extraCardsUsed_ = 0, clearsUsed_ = 0;
    // The offer popup a decision opens (or waits for), until it shows.
    std::string awaitedOffer_;
    std::string stalled_;  // an offer popup that would not close
    std::string lost_;     // a decision whose first tap lifted nothing
    std::string lastDecision_;
    int liftWait_ = 0;
    LevelResult result_;
};

}  // namespace game::autoplay
