// Every text of the game's windows follows the language: on the English test phone no window
// shows a Chinese character (the texts the window draws, as laid out, after it opened), and
// switched to traditional Chinese they show the table's traditional texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "framework/media/lang/lang_module.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "game/windows/prop_remind_ui.h"
#include "game/windows/setting_ui.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

// A code point of the CJK scripts (ideographs, their punctuation, full-width forms).
bool IsCjk(char32_t cp) {
    // The second range runs from the extension A ideographs through the main block, so "设"
    // (U+8BBE) is caught there. Kana and Hangul lie outside all four ranges, as do ideographs
    // above U+FFFF.
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Decodes UTF-8 by hand and stops at the first CJK code point; an empty string has none.
bool HasCjk(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow. For "设" (E8 AE BE) it is 2, the
        // mask 0x3F >> 2 keeps 8 from E8, and the two 6-bit steps give 0x22E and then 0x8BBE.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra ? c & (0x3F >> extra) : c;
        // The bound on i + k keeps a sequence cut off at the end of the string from reading past
        // it.
        for (int k = 1; k <= extra && i + std::size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(extra) + 1;
        if (IsCjk(cp)) return true;
    }
    return false;
}

// The texts of the window that are on screen.
std::vector<std::string> ShownTexts(const gf::BaseUI& window) {
    // Texts on inactive objects and empty texts are dropped, so a hidden label neither fails the
    // Chinese check nor satisfies a label check.
    std::vector<std::string> out;
    if (!window.gameObject) return out;
    for (eng::Text* t : window.gameObject->getAllInChildren<eng::Text>())
        if (t->object().activeInHierarchy() && !t->text().empty()) out.push_back(t->text());
    return out;
}

// Returns the offending text itself rather than a flag, so a failed comparison with "" prints what
// was found.
std::string ChineseIn(const gf::BaseUI& window) {
    for (const auto& t : ShownTexts(window))
        if (HasCjk(t)) return t;
    return {};
}

// The whole text has to match: "Setting" would not be found in a window that shows "Settings".
bool Shows(const gf::BaseUI& window, const std::string& text) {
    for (const auto& t : ShownTexts(window))
        if (t == text) return true;
    return false;
}

class WindowLanguage : public PopupTest {};

TEST_F(WindowLanguage, AnEnglishPhoneSeesNoChineseInTheGamesWindows) {
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    // The expected labels below are English literals, so the test stops here if the phone starts
    // in another language.
    ASSERT_EQ(lang.LangType(), gf::ELangType::EN) << "the test phone speaks English";

    // The settings window over the level, with its level buttons.
    auto settings = Open<MainMenu::settingUI>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(ChineseIn(*settings), "");
    // These labels also prove that the window has drawn texts; the Chinese check alone would pass
    // on a window without any.
    for (const char* label : {"Settings", "Sound", "Music", "Vibration", "Restart", "Home"})
        EXPECT_TRUE(Shows(*settings, label)) << label;
    UI().CloseForName("settingUI");
    run.Frames(3);

    auto prop = Open<MainMenu::propRemindUI>();
    ASSERT_TRUE(prop);
    EXPECT_EQ(ChineseIn(*prop), "");
    for (const char* label : {"Magnet", "Sort", "Restart"}) EXPECT_TRUE(Shows(*prop, label));
    UI().CloseForName("propRemindUI");
    run.Frames(3);

    auto fail = Open<MainMenu::FailRemindUI>();
    ASSERT_TRUE(fail);
    EXPECT_EQ(ChineseIn(*fail), "");
    UI().CloseForName("FailRemindUI");
    run.Frames(3);

    auto clear = Open<MainMenu::clearRemindUI>();
    ASSERT_TRUE(clear);
    EXPECT_EQ(ChineseIn(*clear), "");
    UI().CloseForName("clearRemindUI");
    run.Frames(3);

    auto food = Open<MainMenu::foodRemindUI>();
    ASSERT_TRUE(food);
    EXPECT_EQ(ChineseIn(*food), "");
    UI().CloseForName("foodRemindUI");
    run.Frames(3);
    // The streamed front() is evaluated only when the check fails, hence never on an empty list.
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

TEST_F(WindowLanguage, TheSettingsAndStuckToolsTextsFollowALanguageSwitch) {
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    auto settings = Open<MainMenu::settingUI>();
    auto prop = Open<MainMenu::propRemindUI>();
    // Both windows stay open through all the switches, so the same instances have to change their
    // texts; nothing is reopened.
    ASSERT_TRUE(settings && prop);
    struct Case {
        gf::ELangType lang;
        const char *title, *home, *magnet;
    } cases[] = {{gf::ELangType::ZH_TW, "設定", "返回首頁", "磁鐵"},
                 {gf::ELangType::ZH_CN, "设置", "返回主页", "磁铁"},
                 {gf::ELangType::EN, "Settings", "Home", "Magnet"}};
    // English comes last on purpose: the checks after the loop then find any Chinese text that a
    // switch back left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.lang));
        lang.SetLangType(c.lang);
        // A switch has one frame to reach the open windows.
        run.Frames(1);
        EXPECT_TRUE(Shows(*settings, c.title));
        EXPECT_TRUE(Shows(*settings, c.home));
        EXPECT_TRUE(Shows(*prop, c.magnet));
    }
    EXPECT_EQ(ChineseIn(*settings), "");
    EXPECT_EQ(ChineseIn(*prop), "");
}

// The start menu with its ranking rows (the area names) and the settings window opened over
// it, on phones of each language.
TEST(WindowLanguageStartMenu, AreaNamesAndTheMenusSettingsSpeakThePhonesLanguage) {
    // Locale 0 expects English, 1 simplified and 2 traditional Chinese. The flag limits the search
    // for stray Chinese to the English phone.
    struct Case {
        int locale;
        const char *area, *title;
        bool chinese;
    } cases[] = {
        {0, "China", "Settings", false}, {1, "中国", "设置", true}, {2, "中國", "設定", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        TempDir dir("window-language-menu-" + std::to_string(c.locale));
        // Each case plays a run of its own in its own folder, so no language choice carries over
        // from the case before.
        GameRun run(dir.path, false, 5);
        // The locale has to be in the profile before the run goes to the start menu, because the
        // menu's texts are expected in that language without a later switch.
        plat::Device::of(*run.player)
            ->patchProfile({{"values", {{"getLocaleLanguageCode", c.locale}}}});
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.Frames(5);
        auto menu = run.StartMenu();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(Shows(*menu, c.area));
        if (!c.chinese) {
            EXPECT_EQ(ChineseIn(*menu), "");
        }
        auto settings = run.OpenWindow<MainMenu::settingUI>("settingUI", 2);
        ASSERT_TRUE(settings);
        EXPECT_TRUE(Shows(*settings, c.title));
        if (!c.chinese) {
            EXPECT_EQ(ChineseIn(*settings), "");
        }
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test
