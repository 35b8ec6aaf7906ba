// Every text of every game window template, item and card, in every language the game carries,
// with every text it can show: its language row, or each value the code writes into it (every
// drink, ingredient, brand, area and title name, every guide sentence, the formatted counts at
// their largest). Each is laid out with the shipped font in its rectangle as the canvas lays it
// out on a phone and a tablet, and must fit: no line cut off, nothing wider than the rectangle.
// A failure names the template, the text, the key, the language and the overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/meshtext/mesh_text.h"
#include "engine/ui/image.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/ui/widgets/lang_components.h"
#include "game/windows/window_text_keys.h"
#include "tests/game/start/game_fixture.h"
#include "tests/game/windows/window_fit.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using MainMenu::WindowTextKeys;

// One value to lay out. Only the text is measured; the key goes into the failure message, where an
// empty one prints as "(none)".
struct Shown {
    std::string key;  // the language key it comes from, or "" for a number or a literal
    std::string text;
};

// CheckShape lays out each value once per entry here. A language added to this list also needs its
// own branch in LanguageTag, which answers "en" for whatever is not one of the two Chinese
// variants.
const gf::ELangType kLanguages[] = {gf::ELangType::ZH_CN, gf::ELangType::ZH_TW, gf::ELangType::EN};

const char* LanguageTag(gf::ELangType l) {
    return l == gf::ELangType::ZH_CN ? "zh-CN" : l == gf::ELangType::ZH_TW ? "zh-TW" : "en";
}

// What one language gives: rows by key, formats with their largest arguments.
class Rows {
public:
    // The language is passed along with each lookup, so rows of several languages can be read in
    // turn without switching the language the game itself runs in.
    explicit Rows(gf::ELangType lang)
        : lang_(lang), module_(gf::GameFrameEntry::GetModule<gf::LangModule>()) {}
    Shown Row(const std::string& key) const {
        std::string t = module_.Get(key, lang_);
        // Language rows spell a line break as a backslash followed by "n". Each such pair becomes
        // one real newline, so "a\nb" shrinks from four characters to three and is measured as two
        // lines. The loop ends because a replacement never forms a new pair.
        for (std::size_t at; (at = t.find("\\n")) != std::string::npos;) t.replace(at, 2, "\n");
        return {key, t};
    }
    Shown Format(const std::string& key, const std::vector<std::string>& args) const {
        return {key, module_.GetFormatTexts(key, lang_, args)};
    }
    // The field is a pointer to the member that holds a language key, so one config table can
    // supply its names or its descriptions. The result has one entry per table row; an empty table
    // gives no values, and then nothing from it is measured.
    template <class Table, class Field>
    std::vector<Shown> Every(const Table& table, Field field) const {
        std::vector<Shown> out;
        for (const auto& [id, row] : table) out.push_back(Row(row.*field));
        return out;
    }

private:
    gf::ELangType lang_;
    gf::LangModule& module_;
};

using Values = std::function<std::vector<Shown>(const Rows&)>;

// Values without a language key, the same in each language. An empty list is meaningful too: it
// marks a text as known to CheckShape while adding nothing to measure, as the entry for the guide
// panel's backing does.
std::vector<Shown> Literal(std::initializer_list<const char*> texts) {
    std::vector<Shown> out;
    for (const char* t : texts) out.push_back({"", t});
    return out;
}

// The first list is taken by value, since it is extended and returned; its values stay ahead of
// the second's.
std::vector<Shown> Join(std::vector<Shown> a, const std::vector<Shown>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Stands in for trying each order's number: the largest has the most digits. Rewards of 5, 12 and
// 8 give 12. The search starts at 0, so an empty table also gives 0.
int MaxOf(const std::function<int(const gf::OrdersConfig&)>& f) {
    int m = 0;
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicOrders) m = std::max(m, f(row));
    return m;
}

// The texts the code writes, by template and the text's path below the template's root.
const std::map<std::string, Values>& CodeTexts() {
    // The lambdas below refer to the config object itself, not to this local name, so they stay
    // usable from the static map after the function has returned. They read the tables when they
    // are called, not when the map is built.
    const auto& cfg = gf::ConfigMgr::Instance();
    // Each table has one lambda, shared by the entries that show its values, so a row added to the
    // table is measured in each listed place without touching the map.
    auto teaNames = [&cfg](const Rows& r) {
        return r.Every(cfg.dicMilkTea, &gf::MilkTeaConfig::name);
    };
    auto teaIntros = [&cfg](const Rows& r) {
        return r.Every(cfg.dicMilkTea, &gf::MilkTeaConfig::introContent);
    };
    auto brandNames = [&cfg](const Rows& r) {
        return r.Every(cfg.dicBrands, &gf::BrandsConfig::name);
    };
    auto areaNames = [&cfg](const Rows& r) {
        return r.Every(cfg.dicRankCountry, &gf::RankCountryConfig::countryName);
    };
    auto titleNames = [&cfg](const Rows& r) {
        return r.Every(cfg.dicTitleConfig, &gf::TitleConfigConfig::name);
    };
    auto kinds = [](const Rows& r) {
        return std::vector<Shown>{r.Row("finishOrderUI_burger"), r.Row("finishOrderUI_pizza")};
    };
    auto rank = [](const Rows& r) {
        return std::vector<Shown>{r.Format(WindowTextKeys::orignalStartUI_rankText, {"34"})};
    };
    // Plain numbers, from one digit to three, that ignore the language passed in.
    auto counts = [](const Rows&) { return Literal({"0", "9", "99", "999"}); };
    // Built on the first call only. A key is the template's file name, a colon and the path of the
    // text below the root, and must match what CheckShape builds character for character. A
    // misspelt key shows up as a listed text that no template has.
    static const std::map<std::string, Values> texts = {
        {"card:Face/Name",
         [&cfg](const Rows& r) {
             return r.Every(cfg.dicFormulation, &gf::FormulationConfig::name);
         }},
        {"card:Face/Num",
         [](const Rows&) {
             return Literal({"1", "10", "99"});
         }},
        {"FailRemindUI:Panel/logoText",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format(WindowTextKeys::failRemindUI_logoText, {"9"})};
         }},
        {"clearRemindUI:Panel/logoText",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format(WindowTextKeys::clearRemindUI_logoText, {"9"})};
         }},
        {"foodRemindUI:Panel/addFoodText",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format(WindowTextKeys::foodRemindUI_addFoodText, {"99"})};
         }},
        {"foodRemindUI:Panel/foodTransportBtn/foodTransportNum", counts},
        // The guide panel's backing: the code sizes and shows it, and never writes its text.
        {"ForceGuideUI:texBg", [](const Rows&) { return Literal({}); }},
        {"ForceGuideUI:texBg/texContentShow",
         [&cfg](const Rows& r) { return r.Every(cfg.dicGuide, &gf::GuideConfig::guideTex); }},
        {"ForceGuideUI:texContent",
         [&cfg](const Rows& r) { return r.Every(cfg.dicGuide, &gf::GuideConfig::guideTex); }},
        {"IllustrateUI:imgTop/deTitleText", titleNames},
        {"IllustrateUI:imgTop/dontGet",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format(WindowTextKeys::illustrateUI_donGet, {"24", "24"})};
         }},
        {"IllustrateUI:Viewport/Content/MilkPage/grade/tab0/objNoChoosed/NoChooseed",
         [](const Rows& r) { return std::vector<Shown>{r.Row("illustrateUI_all")}; }},
        {"IllustrateUI:Viewport/Content/MilkPage/grade/tab0/Choosed/chooseText",
         [](const Rows& r) { return std::vector<Shown>{r.Row("illustrateUI_all")}; }},
        {"IllustrateUI:texDownTip",
         [](const Rows& r) {
             return std::vector<Shown>{r.Row("illustrateUI_downTipPizza"),
                                       r.Row("illustrateUI_downTipCharacter")};
         }},
        {"IllustrateUI:DetailPage/Panel/texType", kinds},
        {"IllustrateUI:DetailPage/Panel/detailName", teaNames},
        {"IllustrateUI:DetailPage/Panel/detailDescriptText", teaIntros},
        {"NewTitleUI:Panel/titleBg/titleText", titleNames},
        {"PizaFinishTodayOrderUI:List/Viewport/Content/Row/imgBg/texName", teaNames},
        {"PizaFinishTodayOrderUI:List/Viewport/Content/Row/texDate",
         [](const Rows&) { return Literal({"2024.12.28"}); }},
        {"PizaFinishTodayOrderUI:rankText", rank},
        {"collectionUI:Panel/collectingName", brandNames},
        {"finishOrderUI:Panel/texType", kinds},
        {"finishOrderUI:Panel/showFoodNameText", teaNames},
        {"finishOrderUI:Panel/showFoodDetailText", teaIntros},
        {"finishOrderUI:Panel/showGetFoodBtn/GetTwoFoodBtn/vedioGetFoodText",
         [](const Rows& r) {
             // Taken from the orders table at the time of measuring, so a raised reward is covered
             // without an edit here. If the largest were 20, the caption would be laid out with
             // "20".
             int n = MaxOf([](const gf::OrdersConfig& o) { return o.moreFoodReward; });
             return std::vector<Shown>{
                 r.Format(WindowTextKeys::finishOrderUI_getTwoText, {std::to_string(n)})};
         }},
        {"finishOrderUI:Panel/showGetFoodBtn/GetOneFoodBtn/normalGetFoodText",
         [](const Rows& r) {
             int n = MaxOf([](const gf::OrdersConfig& o) { return o.oneFoodReward; });
             return std::vector<Shown>{
                 r.Format(WindowTextKeys::finishOrderUI_getOneText, {std::to_string(n)})};
         }},
        {"finishTodayOrderUI:TodayTimeText",
         [](const Rows& r) {
             return std::vector<Shown>{
                 r.Format(WindowTextKeys::finishTodayOrderUI_todayText, {"12", "28"})};
         }},
        {"finishTodayOrderUI:rankText",
         [](const Rows& r) {
             return std::vector<Shown>{
                 r.Format(WindowTextKeys::finishTodayOrderUI_rankText, {"34"})};
         }},
        {"mainLevelPlayUI:cardsContent/UpContent/OrderBar/finishRecordText",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format("mainLevelPlayUI_T", {"8", "8"})};
         }},
        {"mainLevelPlayUI:cardsContent/DownContent/clearFW/timerText",
         [](const Rows& r) {
             return std::vector<Shown>{r.Format(WindowTextKeys::mainLevelPlayUI_Timer, {"99"})};
         }},
        {"mainLevelPlayUI:cardsContent/DownContent/foodTransportBtn/foodTransportNum", counts},
        {"noCardUI:bg/logoText",
         [](const Rows& r) {
             // One text serves several tips, so each of them is listed. The last is a literal
             // without a key: it is measured unchanged in each language pass and reported with the
             // key "(none)".
             return Join({r.Row("Tip_NoCard"), r.Row("Tip_NoBox"), r.Row("Tip_NoMargent"),
                          r.Row("orignalStartUI_NoAreaTip"), r.Row("guide_1007")},
                         Literal({"佩戴成功"}));
         }},
        {"orignalStartUI:TopBar/ncxt", titleNames},
        {"orignalStartUI:TopBar/Marquee/ReortText",
         [](const Rows& r) {
             return std::vector<Shown>{
                 r.Format(WindowTextKeys::orignalStartUI_ReportText, {"99999", "99999"})};
         }},
        {"orignalStartUI:LeftRect/ListFrame/listScroll/dynamicList/Row/rankShow/rankShowText",
         [](const Rows&) {
             return Literal({"33", "34"});
         }},
        {"orignalStartUI:LeftRect/ListFrame/listScroll/dynamicList/Row/rank",
         [](const Rows&) {
             return Literal({"1", "34"});
         }},
        {"orignalStartUI:LeftRect/ListFrame/listScroll/dynamicList/Row/provinceName", areaNames},
        {"orignalStartUI:LeftRect/ListFrame/listScroll/dynamicList/Row/Count/provinceDescript",
         [](const Rows&) { return Literal({"9999"}); }},
        {"orignalStartUI:LeftRect/PosistionBtn/posText",
         [](const Rows& r) {
             // The button's caption changes with its state, from finding the player's area to
             // going back to the top, and both captions have to fit the same rectangle.
             return std::vector<Shown>{r.Row(WindowTextKeys::orignalStartUI_whereIamText),
                                       r.Row(WindowTextKeys::orignalStartUI_backToTop)};
         }},
        {"illustrateteaitem:ActiveImage/activeText",
         [=](const Rows& r) { return Join(teaNames(r), brandNames(r)); }},
        {"provincenameitem:noChoose", areaNames},
        {"provincenameitem:choosed/provinceName", areaNames},
    };
    // Returning the same map each time matters: CheckShape compares an iterator from one call with
    // end() from another, which is valid only within a single container.
    return texts;
}

// Templates no code of the game opens (a test window with no behaviour).
bool Skipped(const std::string& name) {
    // The name is compared without folder or extension. A template skipped here must have no entry
    // in CodeTexts, because its texts are never marked as used and the entry would be reported as
    // stale.
    return name == "GameCollectionTestUI";
}

fs::path TemplatesDir() {
    // Goes two folders up from the test data: /repo/tests/data leads to
    // /repo/content/bundles/templates. The macro must not end in a slash, as the first parent_path
    // would then remove only the empty last part.
    return fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content" / "bundles" /
           "templates";
}

// The content path of every window template, list item and the card.
std::vector<std::string> TemplatePaths() {
    // The paths are relative to the templates folder and lack ".json", the form in which
    // CheckShape hands them to the bundle loader. Subfolders are not searched.
    std::vector<std::string> out;
    for (const char* folder : {"UI/MainMenu", "ui/items"})
        for (const auto& e : fs::directory_iterator(TemplatesDir() / folder))
            if (e.path().extension() == ".json")
                out.push_back(std::string(folder) + "/" + e.path().stem().string());
    out.push_back("prefabs/card");
    // A directory iterator promises no order; sorting keeps the failures in the same order from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The place is "template:path" for a text, or just the content path when the template did not
// load.
struct Failure {
    std::string where;
    std::string message;
};

// Numbers are rounded to whole units, each on its own: a need of 130.4 in 120 reads "130 in 120
// (10 over)".
std::string Over(float need, float have) {
    std::ostringstream s;
    s.precision(0);
    s << std::fixed << need << " in " << have << " (" << need - have << " over)";
    return s.str();
}

// The UI text with this value: the overflow, or "" when it fits.
std::string MeasureText(eng::Text& text, const std::string& value) {
    text.setText(value);
    const eng::TextLayout& layout = text.cachedLayout();
    eng::Rect r = text.rectTransform().rect();
    // Both ends start at the rectangle's edges and move only outwards, so short text leaves them
    // alone. In a rectangle from -100 to 100, a glyph corner at 109 moves x1 to 109, beyond the
    // allowed 106, and the report reads "209 in 200 (9 over)".
    float x0 = r.x, x1 = r.xMax();
    for (const auto& q : layout.quads)
        for (const auto& c : q.corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    // A glyph's side bearing may reach a little past the rectangle.
    constexpr float bearing = 6;
    // A layout can fail to fit for more than one reason, so the measurable ones are tried first:
    // height here, then width and glyph reach below. Only when none of them explains it is the
    // failure put down to a split word, with the font size that was used.
    if (!layout.fits) {
        float needH = text.preferredHeight();
        if (needH > r.height + 0.5f) return "lines cut: height " + Over(needH, r.height);
    }
    if (layout.width > r.width + 0.5f) return "width " + Over(layout.width, r.width);
    if (x0 < r.x - bearing || x1 > r.xMax() + bearing) return "glyphs " + Over(x1 - x0, r.width);
    if (!layout.fits) return "a word cut in two at " + std::to_string(layout.fontSizeUsed);
    return {};
}

std::string MeasureMesh(eng::MeshText& text, const std::string& value) {
    text.setText(value);
    // No frame passes between two values, so the mesh is rebuilt at once; the fit and the bounds
    // read below must belong to this value and not to the one before.
    text.forceMeshUpdate();
    if (!text.fitsBox()) return "a word cut in two or lines beyond the box";
    eng::Rect b = text.bounds();
    constexpr float slack = 0.02f;
    // Sizes here are small fractions, so they are multiplied by 100 for Over, which prints whole
    // numbers. A width of 1.50 in a box of 1.45 reads "150 in 145 (5 over)", and the slack of 0.02
    // equals 2 on that scale.
    if (b.width > text.size->x + slack) return "width " + Over(b.width * 100, text.size->x * 100);
    if (b.height > text.size->y + slack)
        return "height " + Over(b.height * 100, text.size->y * 100);
    return {};
}

struct Shape {
    const char* name;
    int width, height;
};

// Phone, tall phone (the narrowest UI root) and tablet.
const Shape kShapes[] = {{"16x9", 720, 1280}, {"20x9", 720, 1600}, {"3x4", 900, 1200}};

// Starts one game in this shape and loads, measures and destroys the templates one after another.
// Failures are collected instead of ending the test, so a single run lists all the texts that need
// work.
std::vector<Failure> CheckShape(const Shape& shape) {
    std::vector<Failure> failures;
    TempDir dir(std::string("text-fit-") + shape.name);
    GameRun run(dir.path, false, 7, shape.width, shape.height);
    EXPECT_GT(run.RunToStartMenu(), 0);
    eng::RectTransform* root = LevelControl::I().UIRoot();
    EXPECT_NE(root, nullptr);
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence EXPECT with an explicit return. Without a root there is nothing to lay the templates
    // out in.
    if (!root) return failures;
    auto& bundles = gf::GameFrameEntry::GetModule<gf::AssetbundleModule>();
    // Collects the CodeTexts entries that matched a text in some template; what is absent at the
    // end is reported as stale.
    std::set<std::string> used;
    for (const std::string& path : TemplatePaths()) {
        std::string name = fs::path(path).filename().string();
        if (Skipped(name)) continue;
        eng::Ref<eng::Object> instance;
        bool done = false;
        bundles.SynLoadPrefab(path, [&](eng::Ref<eng::Object> o) {
            instance = o;
            done = true;
        });
        // The prefab arrives through the callback, possibly some frames later, so the game runs
        // until it does or the limit is reached. No callback and an empty object both leave
        // instance null, which is recorded before moving on to the next template.
        run.RunUntil([&] { return done; }, 300);
        if (!instance) {
            failures.push_back({path, "the template does not load"});
            continue;
        }
        // The rectangles are measured under the real UI root, whose size follows the shape, and
        // after a frame has run with the template in place.
        instance->setParent(&root->object(), false);
        run.Frames(1);
        auto check = [&](eng::Object& o,
                         const std::function<std::string(const std::string&)>& measure,
                         const std::string& authored) {
            // For example "clearRemindUI:Panel/logoText", the same form as the keys of CodeTexts.
            std::string where = name + ":" + PathOf(o, *instance);
            std::string key;
            if (auto* l = o.get<gf::UILangText>()) key = l->Key();
            if (auto* l = o.get<gf::MeshLangText>()) key = l->Key();
            bool lang = !key.empty();
            auto code = CodeTexts().find(where);
            if (code != CodeTexts().end()) used.insert(where);
            // A text with no language key, no listed values and nothing authored would otherwise
            // pass unmeasured. Reporting it makes whoever adds such a text list what the code can
            // write there.
            if (!lang && code == CodeTexts().end() && authored.empty()) {
                failures.push_back({where, "the code fills it: list the values it can show"});
                return;
            }
            for (gf::ELangType l : kLanguages) {
                Rows rows(l);
                std::vector<Shown> values;
                // A language row and listed values add up, while the authored text counts only
                // when there is neither. A text with a key and the four values of counts is laid
                // out five times per language, fifteen times per shape.
                if (lang) values.push_back(rows.Row(key));
                if (code != CodeTexts().end()) values = Join(values, code->second(rows));
                if (!lang && code == CodeTexts().end()) values.push_back({"", authored});
                for (const Shown& v : values) {
                    std::string over = measure(v.text);
                    if (over.empty()) continue;
                    failures.push_back({where, std::string("[") + LanguageTag(l) + "] key " +
                                                   (v.key.empty() ? "(none)" : v.key) + " \"" +
                                                   v.text + "\": " + over});
                }
            }
        };
        for (eng::Text* t : instance->getAllInChildren<eng::Text>(true)) {
            // Copied before the check, because measuring overwrites the text with each value in
            // turn.
            std::string authored = t->text();
            check(
                t->object(), [t](const std::string& v) { return MeasureText(*t, v); }, authored);
        }
        for (eng::MeshText* t : instance->getAllInChildren<eng::MeshText>(true)) {
            std::string authored = t->text();
            check(
                t->object(), [t](const std::string& v) { return MeasureMesh(*t, v); }, authored);
        }
        // The template is removed before the next one is loaded, so the windows do not pile up
        // under the root.
        eng::destroy(instance.get());
        run.Frames(1);
    }
    // A listed text that no template has any more is a stale entry.
    for (const auto& [where, values] : CodeTexts())
        if (!used.count(where)) failures.push_back({where, "listed, but no template has it"});
    return failures;
}

// Each shape gets a fresh game. The trace names the shape for the EXPECT failures inside
// CheckShape, which do not mention it themselves.
TEST(TextFit, EveryTemplateTextFitsEveryLanguageItCanShow) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        for (const Failure& f : CheckShape(shape))
            ADD_FAILURE() << shape.name << " " << f.where << ": " << f.message;
    }
}

}  // namespace
}  // namespace game::test
