// The language module: lookups, formats, table loading, switching, the start-up choice, and the
// built-in framework texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/service.h"
#include "engine/core/core.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/media/lang/locale_map.h"

namespace gf {
namespace {

using L = ELangType;

// Much of the language state is static and outlives a test, so the constructor sets it to a known
// start and the destructor puts most of it back. Tests install their hooks before the lookup or
// initialisation that reads them.
class LangTest : public ::testing::Test {
protected:
    LangTest() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        // Drops a module left initialised by an earlier test, so that Module() initialises it
        // anew.
        GameFrameEntry::Shutdown();
        AppSetting::PSetting.reset();
        LangModule::hooks() = {};
        // This hook and the next capture the fixture, so the destructor clears them before the
        // fixture goes.
        LangModule::hooks().reportClientError = [this](int code, const std::string& text) {
            reports.push_back(std::to_string(code) + ":" + text);
        };
        LangModule::hooks().refreshWindows = [this] { ++refreshes; };
        LangModule::LangTypeStatic = L::ZH_CN;
        // CheckIsChinaPhone can turn this flag off but does not turn it on again, so each test has
        // to begin with true.
        LangModule::IsChinaPhone = true;
    }
    ~LangTest() override {
        GameFrameEntry::Shutdown();
        GameFrameLang::Reset();
        LangModule::hooks() = {};
        LangModule::LangTypeStatic = L::ZH_CN;
        // Ended by hand before unlisten, so that what the player logs on its way out still reaches
        // the listener.
        player.reset();
        eng::log::unlisten(listener_);
    }
    // Initialises on the first call only, so a test can set hooks or statics first and have the
    // start-up see them. Later calls give the same module.
    LangModule& Module() {
        auto& m = GameFrameEntry::GetModule<LangModule>();
        if (!m.IsInit) GameFrameEntry::Initialize(m);
        return m;
    }
    // Fills two columns and leaves the others empty. The English text is derived from the Chinese,
    // so "你好" gives "en:你好" and a test can tell which column was read. Of two equal ids the later
    // row would stay.
    static LangTable Table(std::vector<std::pair<std::string, std::string>> zhRows) {
        LangTable t;
        for (auto& [id, zh] : zhRows) {
            auto row = std::make_shared<LangData>();
            row->id = id;
            row->texts[static_cast<std::size_t>(L::ZH_CN)] = zh;
            row->texts[static_cast<std::size_t>(L::EN)] = "en:" + zh;
            t[id] = row;
        }
        return t;
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int Logged(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    // Reads from the content folder two levels above the test data. A file that can't be opened
    // gives an empty string, which the JSON parser then rejects by throwing.
    static std::string Source(const std::string& rel) {
        std::ifstream in(std::filesystem::path(GF_TEST_DATA_DIR).parent_path().parent_path() /
                         "content" / rel);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<std::string> lines, reports;
    int refreshes = 0;
    // One folder per test name, emptied first, so preferences saved by another test or an earlier
    // run can't decide the language here. It has to stand before player, whose options read it.
    std::string dir = [] {
        auto d = std::filesystem::path(::testing::TempDir()) /
                 ("lang-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(d);
        return d.string();
    }();
    std::unique_ptr<eng::Player> player = std::make_unique<eng::Player>(eng::PlayerOptions{
        .headless = true, .contentDir = GF_CONTENT_DIR, .persistentDir = dir, .logToFile = false});

private:
    std::uint64_t listener_ = 0;
};

TEST_F(LangTest, LookupTable) {
    auto& m = Module();
    auto table = Table({{"Tip_Hello", "你好"}, {"Tip_Empty", ""}, {"Tip_Lines", "上\\n下"}});
    // The key is present but its row is null, which is a different case from a key the table
    // lacks.
    table["Tip_Null"] = nullptr;
    m.SetLangData(table);
    struct Case {
        std::string key, plain, lines;
    };
    for (const Case& c : std::vector<Case>{{"Tip_Hello", "你好", "你好"},
                                           {"Tip_Empty", "", ""},  // the empty text, not the key
                                           {"Tip_NoCard", "Tip_NoCard", "Tip_NoCard"},
                                           {"", "", ""},
                                           {"Tip_Lines", "上\\n下", "上\n下"}}) {
        // Asking for a language by name gives the stored text, where the break is still a
        // backslash and an n. The lookup without a language, on the next line, turns that pair
        // into a real newline.
        EXPECT_EQ(m.Get(c.key, L::ZH_CN), c.plain) << c.key;
        EXPECT_EQ(m.Get(c.key), c.lines) << c.key;
    }
    EXPECT_EQ(Lang("Tip_Lines").GetValue(L::ZH_CN), "上\\n下");
    EXPECT_EQ(Lang("Tip_Lines").Value(), "上\n下");
    EXPECT_EQ(m.Get("Tip_Hello", L::EN), "en:你好");
    // 40 lies outside the language columns, and the key comes back instead of a read past the end.
    EXPECT_EQ(m.Get("Tip_Hello", static_cast<L>(40)), "Tip_Hello");
    // Checked before the null row is looked up: neither an unknown key nor an unknown language
    // counts as a client error, while a null row does.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(m.Get("Tip_Null"), "Tip_Null");
    EXPECT_EQ(reports, std::vector<std::string>{"1004:多语言配置为空，当前语种ZH_CN"});
}

TEST_F(LangTest, Formats) {
    auto& m = Module();
    // Row B lacks its closing brace on purpose. Row N has both a stored line break and two
    // placeholders, so one lookup has to handle both.
    m.SetLangData(Table({{"T", "{0} cups"}, {"E", ""}, {"B", "{0 cups"}, {"N", "{0}\\n{1}"}}));
    EXPECT_EQ(m.GetFormat("T", 5), "5 cups");
    EXPECT_EQ(m.GetFormat("E", 5), "");
    EXPECT_EQ(m.GetFormat("N", 1, "x"), "1\nx");
    EXPECT_EQ(m.GetFormatIn("T", L::EN, 3), "en:3 cups");
    // A typo in a translation shows the text as it is, with a warning.
    EXPECT_EQ(m.GetFormat("B", 5), "{0 cups");
    // Without arguments the placeholder stays in the text.
    EXPECT_EQ(m.GetFormat("T"), "{0} cups");
    EXPECT_EQ(Logged("多语言格式错误[B]"), 1);
}

TEST_F(LangTest, TablesLoadOnFirstLookupOnceTheBundleIsThere) {
    auto& m = Module();
    // Empty until the test fills it, which plays a bundle that has not arrived yet.
    std::optional<std::string> text;
    int asked = 0;
    LangModule::hooks().configTables = [&](const std::string& table) -> std::optional<std::string> {
        ++asked;
        // Other tables are answered as present but without rows, so that just the language table
        // is missing.
        if (table != "LanguageConfig") return std::string(R"({"Datas": []})");
        return text;
    };
    EXPECT_EQ(m.Get("k"), "k");
    EXPECT_EQ(Logged("Lang:配置文件AB资源为null"), 1);
    text = R"({"Datas": [{"id": "k", "zh_cn": "第一"}, {"id": "k", "zh_cn": "第二"}]})";
    EXPECT_EQ(m.Get("k"), "第一");  // tried again; the first of two equal keys wins
    EXPECT_EQ(Logged("表[语言表]中有相同键(k)"), 1);
    m.Get("k");
    // One request failed and one succeeded; the third lookup used the loaded table. This has to be
    // checked before GetImageData, since the counter goes up for whichever table is asked for.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m.GetImageData("unknown"), (ImagePair{"", ""}));
    m.Shutdown();
    // The hook would still answer "第一", so getting the key back shows that the table was not
    // loaded a second time.
    EXPECT_EQ(m.Get("k"), "k");  // emptied, not read again
}

TEST_F(LangTest, LookupBeforeInitReportsTheMissingTable) {
    // Made directly and not through Module(), so it has not been initialised and has no table at
    // all. The lookup still answers the key, but reports it under 1003, not the 1004 of a null
    // row.
    LangModule m;
    EXPECT_EQ(m.Get("Tip_NoCard"), "Tip_NoCard");
    EXPECT_EQ(reports, std::vector<std::string>{"1003:多语言集合为空"});
}

TEST_F(LangTest, ShippedTablesFillEveryColumn) {
    auto& m = Module();
    LangModule::hooks().configTables = [&](const std::string& table) -> std::optional<std::string> {
        return Source("bundles/tables/data/config/" + table + ".json");
    };
    auto rows =
        nlohmann::json::parse(Source("bundles/tables/data/config/LanguageConfig.json"))["Datas"];
    // Without this an empty table would pass, because the loop below would check nothing.
    ASSERT_GT(rows.size(), 10u);
    std::regex placeholder(R"(\{\d+\})");
    for (auto& row : rows) {
        auto marks = [&](const std::string& s) {
            // A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0}/{1}", while
            // "{0} {0}" does not match "{0}". Translations may reorder the placeholders but not
            // drop or double one.
            std::multiset<std::string> out;
            for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder);
                 it != std::sregex_iterator(); ++it)
                out.insert(it->str());
            return out;
        };
        auto en = row["en"].get<std::string>();
        for (auto column : LangColumns()) {
            ASSERT_TRUE(row.contains(column)) << row["id"] << " " << column;
            auto text = row[std::string(column)].get<std::string>();
            EXPECT_FALSE(text.empty()) << row["id"] << " " << column;
            EXPECT_EQ(marks(text), marks(en)) << row["id"] << " " << column;
        }
    }
    EXPECT_EQ(m.Get("ui_common_confirm", L::ZH_CN), "确认");
    EXPECT_EQ(m.Get("ui_common_confirm", L::ZH_TW), "確認");
    EXPECT_EQ(m.Get("ui_common_confirm", L::Fi), "OK");  // untranslated: English
    EXPECT_EQ(m.GetFormatIn("mainLevelPlayUI_T", L::EN, 3, 10), "Orders 3/10");
}

TEST_F(LangTest, SwitchingLanguage) {
    auto& m = Module();
    LangModule::defaultLangType = L::EN;
    // One bit per language the app carries. JA is left out, so that asking for it below takes the
    // default path.
    LangModule::localLangLibrary = LangBit(L::ZH_CN) | LangBit(L::EN);
    m.SetLangType(L::ZH_CN);  // the current one
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(player->prefs().has("ELangType"));
    m.SetLangType(L::JA);  // not carried: the default, nothing refreshed or stored
    EXPECT_EQ(m.LangType(), L::EN);
    // On the default path the module and the static value part: the module now says EN while the
    // static one still says ZH_CN.
    EXPECT_EQ(LangModule::LangTypeStatic, L::ZH_CN);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(player->prefs().has("ELangType"));
    // The module is on EN after the refused JA, so this is a real change, unlike the same call at
    // the top.
    m.SetLangType(L::ZH_CN);
    EXPECT_EQ(refreshes, 1);
    // ZH_CN is stored as 0, so the fallback is -1 to tell a stored 0 from a missing entry.
    EXPECT_EQ(player->prefs().getInt("ELangType", -1), 0);
    EXPECT_EQ(Logged("主动设置语言=ZH_CN"), 1);
}

TEST_F(LangTest, LocaleCodes) {
    // An empty entry is a code with no language of its own, for which the start-up choice uses the
    // default. 6 and 7 both give SP, and 40 and -1 lie outside the range of codes.
    std::map<int, std::optional<L>> expected = {
        {0, L::EN}, {1, L::ZH_CN}, {2, L::ZH_TW}, {3, L::Fr},  {4, L::It},  {5, L::Ge},
        {6, L::SP}, {7, L::SP},    {8, L::Nl},    {9, L::RU},  {10, L::KO}, {11, L::JA},
        {12, {}},   {13, L::Po},   {14, L::AR},   {15, L::Nb}, {16, L::PL}, {17, L::Tr},
        {18, {}},   {19, L::Ro},   {20, {}},      {21, {}},    {22, L::In}, {23, L::Vi},
        {24, {}},   {25, L::Ma},   {26, L::Th},   {27, L::Sv}, {28, L::Fi}, {29, {}},
        {40, {}},   {-1, {}}};
    for (auto& [code, lang] : expected) EXPECT_EQ(LocaleCodeToLang(code), lang) << code;
}

TEST_F(LangTest, StartUpChoice) {
    struct Case {
        int saved;  // -1: none
        int code;
        LocalELangLibrary library;
        L defaultLang, result;
    };
    // Ors the bits together from an empty set, so lib({EN, JA}) carries exactly those two.
    auto lib = [](std::initializer_list<L> ls) {
        LocalELangLibrary out{};
        for (L l : ls) out = out | LangBit(l);
        return out;
    };
    // A saved choice wins, then the locale's language if the library carries it, then the default.
    // Code 11 is JA: it is taken when JA is carried and becomes EN when it is not. Code 12 has no
    // language, so that case ends on its default, JA.
    for (const Case& c : std::vector<Case>{
             {-1, 11, lib({L::EN, L::JA}), L::EN, L::JA},
             {-1, 11, lib({L::EN}), L::EN, L::EN},
             {-1, 1, lib({L::EN, L::ZH_TW}), L::EN, L::ZH_TW},
             {-1, 12, lib({L::EN, L::JA}), L::JA, L::JA},
             {-1, 40, lib({L::ZH_CN}), L::ZH_CN, L::ZH_CN},
             {3, 0, lib({L::EN}), L::EN, L::JA},  // a saved choice is taken as it is
             {-1, 6, lib({L::EN, L::SP}), L::EN, L::SP},
             {-1, 7, lib({L::EN, L::SP}), L::EN, L::SP},
         }) {
        if (c.saved >= 0)
            player->prefs().setInt("ELangType", c.saved);
        else
            player->prefs().remove("ELangType");
        LangModule::hooks().localeLanguageCode = [&] { return c.code; };
        EXPECT_EQ(LangModule::GetAPPLangType(c.library, c.defaultLang), c.result) << c.code;
        EXPECT_EQ(LangModule::LangTypeStatic, c.result);
    }
    // The SDK switched off: code 0 and region 0.
    player->prefs().remove("ELangType");
    // The hook refers to the loop's case, which is gone by now. An empty hook also stands for the
    // switched-off SDK.
    LangModule::hooks().localeLanguageCode = {};
    auto& m = Module();
    m.SetLocalLangLibrary(lib({L::ZH_CN, L::EN}), L::ZH_CN);
    // Code 0 means EN and the library carries it, so the default ZH_CN is not needed, though it is
    // still recorded as the app's default.
    EXPECT_EQ(m.LangType(), L::EN);
    EXPECT_EQ(GlobalData::appDefaultLangType, L::ZH_CN);
    EXPECT_FALSE(LangModule::IsChinaPhone);
    // Choosing a language at start-up is not a switch, so no window is refreshed.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(LangTest, ChinaPhoneNeedsRegionAndLanguage) {
    LangModule::hooks().systemRegion = [] { return 1; };
    LangModule::LangTypeStatic = L::ZH_CN;
    EXPECT_TRUE(LangModule::CheckIsChinaPhone());
    LangModule::LangTypeStatic = L::ZH_TW;
    EXPECT_FALSE(LangModule::CheckIsChinaPhone());
    LangModule::LangTypeStatic = L::ZH_CN;
    // Region and language both fit again, yet the answer stays false: one failed check is
    // remembered in IsChinaPhone.
    EXPECT_FALSE(LangModule::CheckIsChinaPhone());  // never set back
}

TEST_F(LangTest, BuiltInFrameworkTexts) {
    // Counts the leading spaces, which are part of the stored texts and differ by language: 19 for
    // TimeOutTipes in ZH_CN, 16 in EN.
    auto leading = [](const std::string& s) { return s.find_first_not_of(' '); };
    LangModule::LangTypeStatic = L::ZH_TW;
    EXPECT_EQ(GameFrameLang::Get(GameFrameLangKey::Login_Reconnect), "重新連接)");
    EXPECT_EQ(GameFrameLang::Get(GameFrameLangKey::AntiAddictionTips), "");
    EXPECT_EQ(leading(GameFrameLang::Get(GameFrameLangKey::Login_LoginTimeOut)), 10u);
    LangModule::LangTypeStatic = L::ZH_CN;
    EXPECT_EQ(GameFrameLang::Get(GameFrameLangKey::True), "确认");
    EXPECT_EQ(GameFrameLang::Get(GameFrameLangKey::Fasle), "取消");
    EXPECT_EQ(leading(GameFrameLang::Get(GameFrameLangKey::TimeOutTipes)), 19u);
    LangModule::LangTypeStatic = L::EN;
    EXPECT_EQ(leading(GameFrameLang::Get(GameFrameLangKey::TimeOutTipes)), 16u);
    LangModule::LangTypeStatic = L::RU;
    EXPECT_EQ(GameFrameLang::Get(GameFrameLangKey::True), "Yes");
    // 30 is no known key, and the answer is an empty text. The lookups by string key answer the
    // key itself instead.
    EXPECT_EQ(GameFrameLang::Get(static_cast<GameFrameLangKey>(30)), "");
}

TEST_F(LangTest, KeyedFrameworkTextsFromTheBuiltInTable) {
    // Without the built-in resources every key answers itself, with one error line.
    EXPECT_EQ(GameFrameLang::Get(std::string(GFLangKey::Iap_AlreadyBuy)), "Iap.AlreadyBuy");
    EXPECT_EQ(Logged("GFLanguageConfig配置文件不存在"), 1);
    // Clears what the failed read left behind, so the next lookup starts afresh with the assets
    // installed below.
    GameFrameLang::Reset();
    eng::Assets::install(*player);
    LangModule::LangTypeStatic = L::ZH_CN;
    EXPECT_EQ(GameFrameLang::Get("Iap.AlreadyBuy"), "已购买");
    EXPECT_EQ(GameFrameLang::Get("Sdk_Policy", L::ZH_TW), "隱私權政策");
    EXPECT_EQ(GameFrameLang::Get("Sdk_Policy", L::Th), "Privacy policy");  // Th reads EN
    EXPECT_EQ(GameFrameLang::Get("Sdk_Policy", L::JA), "Privacy policy");  // untranslated: English
    EXPECT_EQ(GameFrameLang::Get("no.such.key", L::EN), "no.such.key");
    for (auto* key :
         {"Sdk_UserProtocol", "Sdk_And", "Sdk_NoAdsTips", "GF.SaveDataError", "Logout.uninstall",
          "EvaluateUI.Title", "EvaluateUI.Des", "EvaluateUI.xunwenTitle"})
        EXPECT_NE(GameFrameLang::Get(key, L::EN), key);
}

}  // namespace
}  // namespace gf
