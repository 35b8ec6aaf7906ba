/*
 * Checks how a channel string becomes a kind and a number, how the channel record is read, and
 * when a series of taps switches the gesture on. The parsing tests are plain input and output
 * tables, with a log recorder where a warning matters. The gesture tests feed timed taps through
 * Play, which compares the recogniser's answer after each step, so firing too early fails just
 * like not firing.
 */
#include <gtest/gtest.h>

#include "sdk/core/channel_info.h"
#include "sdk/core/test_mode_gesture.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

TEST(AppChannel, KindAndNumber) {
    struct Case {
        const char* channel;
        int kind, number;
    };
    // The channel word is matched anywhere and by case, and the text left once it is taken out is
    // read as an integer, or 0 if it is not one. "oppo1oppo2" leaves "12", "xiaomi-3" leaves "-3"
    // and "vivo_a" leaves "_a", so 0. In "googleoppo" oppo wins over google.
    const Case cases[] = {
        {"oppo12", 1, 12},    {"huawei", 4, 0},  {"vivo_a", 2, 0},     {"xiaomi-3", 3, -3},
        {"googleoppo", 1, 0}, {"google7", 5, 7}, {"toutiao 5 ", 6, 5}, {"oppo1oppo2", 1, 12},
        {"OPPO3", 0, 0},      {"apple", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAppChannel(std::string(c.channel)), std::make_pair(c.kind, c.number))
            << c.channel;
}

TEST(AppChannel, EmptyChannelIsLoggedUnknownIsNot) {
    test::LogRecorder log;
    EXPECT_EQ(ParseAppChannel(std::string("apple")), std::make_pair(0, 0));
    EXPECT_FALSE(log.Has("AppInfo:APPChannel为空"));
    EXPECT_EQ(ParseAppChannel(std::nullopt), std::make_pair(0, 0));
    EXPECT_EQ(ParseAppChannel(std::string()), std::make_pair(0, 0));
    // Two lines for two calls: a missing channel and an empty one are each reported.
    EXPECT_EQ(log.Count("AppInfo:APPChannel为空"), 2);
}

TEST(AppChannel, RecordFieldsDefaultToEmpty) {
    ChannelInfo c = ReadChannelInfo(std::string(R"({"chnlAzb":"a","chnlFlag":3})"));
    EXPECT_EQ(c.chnlAzb, "a");
    EXPECT_EQ(c.chnlAb, "");
    EXPECT_EQ(c.chnlFlag, "3");
    EXPECT_EQ(ReadChannelInfo(std::nullopt).chnlCountry, "");
}

// One tap per step: (y of the tap or -1 for none, seconds since start) -> fired?
struct Tap {
    float y;
    double at;
    bool fires;
};

// Starts a new recogniser for a screen 1920 high, so no count carries over between sequences.
void Play(const std::vector<Tap>& taps, const char* name) {
    TestModeGesture g(1920);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        // A negative y becomes "no touch", while 0 is passed on as a real value; the last sequence
        // relies on this to test how Step itself treats 0.
        auto y = taps[i].y < 0 ? std::nullopt : std::optional<float>(taps[i].y);
        EXPECT_EQ(g.Step(y, taps[i].at), taps[i].fires) << name << " step " << i;
    }
}

TEST(TestModeGesture, TapSequences) {
    Play({{50, 0.1, false},
          {50, 0.2, false},
          {50, 0.3, false},
          {50, 0.4, false},
          {50, 0.5, true},
          {50, 0.6, false}},
         "five bottom taps fire once; a sixth starts a new count");
    Play({{1850, 0.1, false},
          {20, 0.2, false},
          {1820, 0.3, false},
          {100, 0.4, false},
          {1900, 0.5, true}},
         "top and bottom bands mix; 100 and height-100 are edge taps");
    Play({{50, 0.1, false},
          {50, 0.2, false},
          {50, 0.3, false},
          {50, 0.4, false},
          {960, 0.45, false},
          {50, 0.5, false},
          {50, 0.6, false},
          {50, 0.7, false},
          {50, 0.8, false},
          {50, 0.9, true}},
         "a middle tap resets the count");
    Play({{50, 0.1, false},
          {50, 0.2, false},
          {50, 0.3, false},
          {50, 0.4, false},
          {101, 0.5, false},
          {50, 0.6, false}},
         "101 pixels is the middle band");
    // From 0.1 to 1.2 is 1.1 s, just over the limit, although no gap between two taps is longer
    // than 0.3 s.
    Play({{50, 0.1, false}, {50, 0.3, false}, {50, 0.6, false}, {50, 0.9, false}, {50, 1.2, false}},
         "five taps spread over more than a second do not fire");
    Play({{-1, 0.0, false},
          {0, 0.1, false},
          {0, 0.2, false},
          {0, 0.3, false},
          {0, 0.4, false},
          {0, 0.5, false}},
         "y 0 counts as no touch");
}

}  // namespace
}  // namespace sdk
