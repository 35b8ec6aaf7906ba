/*
 * Loads the game's config tables from their source JSON into typed dictionaries, then checks
 * ranges, numbering and the links between tables. checkGameTables creates one Checker; its Run
 * indexes the config bundle's texts by name, loads the tables and only then starts checking,
 * because many checks look into other tables. Problems are added to the Checker's report, which
 * goes on to the media and video button checks and is then returned. A row that cannot be mapped
 * is reported and left out, so a link to it may be reported later as well.
 */
#include "tools/packer/table_check.h"
#include "engine/assets/paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "framework/kernel/config/config_dict.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/config/game_configs.h"
#include "tools/packer/media_check.h"
#include "tools/packer/sprite_check.h"
#include "tools/packer/video_btn_check.h"

namespace packer {

namespace {

using json = gf::JsonTree;
using namespace gf;

// The plan puts the files of tables/data/config/ into this bundle, one text asset per table.
const std::string kConfigBundle = eng::paths::genericBundle("data/config");
constexpr int kMaxOrders = 8;
constexpr int kMaxFormulationsPerTea = 10;
constexpr int kBrandCells = 17;
// A count, so the known steps are 0 to 5.
constexpr int kGuideSteps = 6;

// Collects the JSON names of a row type's fields. JsonFields() gives a tuple, and the fold
// expression inserts the name of each entry, so a field added to the row type is accepted here
// without another change.
template <class T>
std::set<std::string> FieldNames() {
    std::set<std::string> names;
    std::apply([&](const auto&... f) { (names.insert(f.name), ...); }, T::JsonFields());
    return names;
}

// Splits "12_5" into 12 and 5. There must be exactly one underscore and each half must be a whole
// number to its last character, so "1_2_3", "_5", "1_" and "1_5x" give nothing, as does a number
// too large for int. A minus sign is accepted: "1_-5" gives 1 and -5, and the caller has to judge
// the sign.
std::optional<std::pair<int, int>> PairOf(const std::string& text) {
    auto us = text.find('_');
    if (us == std::string::npos || text.find('_', us + 1) != std::string::npos) return std::nullopt;
    int a = 0, b = 0;
    auto r1 = std::from_chars(text.data(), text.data() + us, a);
    auto r2 = std::from_chars(text.data() + us + 1, text.data() + text.size(), b);
    if (r1.ec != std::errc() || r1.ptr != text.data() + us || r2.ec != std::errc() ||
        r2.ptr != text.data() + text.size())
        return std::nullopt;
    return std::pair{a, b};
}

// The whole text must be one number. from_chars ignores the locale and skips no blanks, so "0.5"
// passes while "0,5", " 0.5" and an empty text fail.
bool IsDecimal(const std::string& text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The state of one run. `tables` points into the plan, which must outlive the checker. The
// dictionaries hold only rows that could be mapped, and `setting` stays empty when its table fails
// to load, so each check has to cope with absent data.
struct Checker {
    const Plan& plan;
    fs::path contentDir;
    TableReport report;
    std::map<std::string, const PlannedAsset*> tables;

    ConfigDict<int, BrandsConfig> brands;
    ConfigDict<int, AreaConfig> areas;
    ConfigDict<int, GuideConfig> guides;
    ConfigDict<int, RefreshTimeRuleConfig> bands;
    ConfigDict<int, RankCountryConfig> countries;
    ConfigDict<int, TitleConfigConfig> titles;
    ConfigDict<int, OrdersConfig> orders;
    ConfigDict<int, MilkTeaConfig> teas;
    ConfigDict<int, FormulationConfig> formulations;
    std::optional<SettingConfig> setting;

    // Gives the path shown in messages, relative to the content folder, or the bare table name
    // when the table was not planned.
    std::string FileOf(const std::string& table) const {
        auto it = tables.find(table);
        return it == tables.end() ? table
                                  : fs::relative(it->second->source, contentDir).generic_string();
    }
    void Error(const std::string& table, const std::string& what) {
        report.errors.push_back(FileOf(table) + ": " + what);
    }
    void Warn(const std::string& table, const std::string& what) {
        report.warnings.push_back(FileOf(table) + ": " + what);
    }

    // Returns nothing after reporting a missing table or a syntax error. This parse call throws on
    // purpose: the exception text is used as the error.
    std::optional<json> Load(const std::string& table) {
        auto it = tables.find(table);
        if (it == tables.end()) {
            report.errors.push_back("tables/data/config/" + table + ".json: the table is missing");
            return std::nullopt;
        }
        std::ifstream in(it->second->source, std::ios::binary);
        try {
            return json::parse(in);
        } catch (const json::exception& e) {
            Error(table, e.what());
            return std::nullopt;
        }
    }

    // Maps a row, reporting fields that are not the row type's.
    template <class T>
    std::optional<T> Map(const std::string& table, const json& node, const std::string& where) {
        if (!node.is_object()) {
            Error(table, where + ": a row is an object");
            return std::nullopt;
        }
        // Built once per row type, on the first row. An unknown field is an error, yet the row is
        // still mapped, so the later checks see its other values.
        static const std::set<std::string> known = FieldNames<T>();
        for (auto& [key, value] : node.items())
            if (!known.contains(key)) Error(table, where + ": unknown field \"" + key + "\"");
        T row{};
        try {
            // A value the reader refuses costs the whole row: it is reported and does not reach
            // the dictionary.
            json_detail::read(node, row);
        } catch (const json_detail::MapError& e) {
            Error(table, where + ": " + e.what);
            return std::nullopt;
        }
        return row;
    }

    // Fills one dictionary from the table named after its row type. The file must be an object
    // with a "Datas" array; anything else gives one error and leaves the dictionary empty.
    template <class T>
    void Rows(ConfigDict<int, T>& out) {
        const std::string table = ConfigRead::TableName<T>();
        auto doc = Load(table);
        if (!doc) return;
        if (!doc->is_object() || !doc->contains("Datas") || !(*doc)["Datas"].is_array()) {
            Error(table, "a table is {\"Datas\": [rows]}");
            return;
        }
        const json& rows = (*doc)["Datas"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto row = Map<T>(table, rows[i], "row " + std::to_string(i));
            // Map has already reported why the row failed, so the loop just moves on to the next
            // one. Messages count rows from 0.
            if (!row) continue;
            if (!out.TryAdd(row->UniqueID(), *row))
                Error(table, fmt::format("row {}: id {} is used twice", i, row->UniqueID()));
        }
    }

    // The settings table is a single object, not a list in "Datas", so it does not go through
    // Rows.
    void Setting() {
        auto doc = Load("SettingConfig");
        if (!doc) return;
        setting = Map<SettingConfig>("SettingConfig", *doc, "the settings object");
    }

    // The code loads a table's sprites from the atlas data asset "UIAtlas/<atlas>.asset".
    std::set<std::string> missingAtlases;
    void Sprite(const std::string& table, const std::string& where, const std::string& atlas,
                const std::string& sprite) {
        const PlannedAsset* a = codeAtlas(plan, atlas);
        if (!a) {
            // The set is shared by all tables, so a missing atlas is reported once per run, at the
            // first row that needs it.
            if (missingAtlases.insert(atlas).second)
                Error(table, fmt::format("{}: atlas \"UIAtlas/{}.asset\" is not in the content "
                                         "(an atlas folder with \"asset\": true)",
                                         where, atlas));
            return;
        }
        if (std::find(a->sprites.begin(), a->sprites.end(), sprite) == a->sprites.end())
            Error(table, where + ": sprite \"" + sprite + "\" is not in atlas " + atlas);
    }

    // Collects the star levels that have at least one milk tea. The set is ordered, which the gap
    // test in CheckMilkTeas relies on.
    std::set<int> Stars() const {
        std::set<int> stars;
        for (auto& [id, tea] : teas) stars.insert(tea.startRank);
        return stars;
    }

    void CheckOrders() {
        const std::string t = "OrdersConfig";
        int n = int(orders.Count());
        if (n < 1 || n > kMaxOrders)
            Error(t, fmt::format("{} orders; a level has 1 to {}", n, kMaxOrders));
        // Dictionary keys are unique, so n orders that include each of 1..n can hold no other id.
        // With the ids 1, 2 and 4, n is 3 and the error names 3.
        for (int id = 1; id <= n; ++id)
            if (!orders.ContainsKey(id))
                Error(t, fmt::format("order ids run 1..{}: {} is missing", n, id));
        const auto stars = Stars();
        // Counts, per star, the entries with a weight above 0, to compare them below with the
        // number of milk teas that have this star.
        std::map<int, int> ordersPerStar;
        for (auto& [id, o] : orders) {
            std::string w = fmt::format("order {}", id);
            int sum = 0;
            for (auto& entry : o.starWeight) {
                auto p = PairOf(entry);
                if (!p) {
                    Error(t, w + ": starWeight \"" + entry + "\" is not \"star_weight\"");
                    continue;
                }
                auto [star, weight] = *p;
                if (weight < 0)
                    Error(t, w + ": starWeight \"" + entry + "\" has a negative weight");
                if (!stars.contains(star))
                    Error(t, fmt::format("{}: star {} has no milk tea", w, star));
                // A negative weight counts as 0, so it cannot cancel a good one: -5 and 3 add up
                // to 3. The total must be above 0, or no star could be picked by weight.
                sum += std::max(weight, 0);
                if (weight > 0) ++ordersPerStar[star];
            }
            if (sum <= 0) Error(t, w + ": the star weights add up to nothing");
            // The size is tested first, so element 0 is read only when the list has three entries.
            // The tests on other lists in this class follow the same order.
            if (o.cardWeight.size() != 3 || o.cardWeight[0] <= 0)
                Error(t, w + ": cardWeight is 3 weights, the first above 0");
            if (o.oneFoodReward < 0 || o.moreFoodReward < o.oneFoodReward)
                Error(t, w + ": rewards need 0 <= oneFoodReward <= moreFoodReward");
            if (o.limiKindNum < 0 || o.limiKindNum2 < 0) Error(t, w + ": kind limits are >= 0");
        }
        for (auto& [star, count] : ordersPerStar) {
            auto have = teas.Empty() ? 0 : std::count_if(teas.begin(), teas.end(), [&](auto& kv) {
                return kv.second.startRank == star;
            });
            // A warning and not an error, since the level can still be filled. Three milk teas of
            // star 2 and five orders that allow star 2 give the warning. A star without any milk
            // tea is left out because it was reported as an error above.
            if (have > 0 && have < count)
                Warn(t, fmt::format("star {} has {} milk teas for {} orders: 1001 will repeat",
                                    star, have, count));
        }
    }

    void CheckMilkTeas() {
        const std::string t = "MilkTeaConfig";
        if (!teas.ContainsKey(1001)) Error(t, "milk tea 1001 (the fallback order) is missing");
        auto stars = Stars();
        int expect = 1;
        // The set is ascending, so each value must equal a running counter: with 1, 2, 4 the
        // counter stands at 3 when 4 arrives. The loop stops there because after one gap all later
        // values would be off too. Titles, guide steps and area ranks are tested in the same way.
        for (int s : stars)
            if (s != expect++) {
                Error(t, "stars run 1..S without a gap");
                break;
            }
        for (auto& [id, tea] : teas) {
            std::string w = fmt::format("milk tea {}", id);
            if (tea.formulationIDs.empty() ||
                int(tea.formulationIDs.size()) > kMaxFormulationsPerTea)
                Error(t, fmt::format("{}: 1 to {} formulations", w, kMaxFormulationsPerTea));
            // Starts empty for each milk tea: two teas may share a formulation, but one tea may
            // not list it twice.
            std::set<int> seen;
            for (int f : tea.formulationIDs) {
                if (!seen.insert(f).second) Error(t, fmt::format("{}: formulation {} twice", w, f));
                if (!formulations.ContainsKey(f))
                    Error(t, fmt::format("{}: formulation {} does not exist", w, f));
            }
            if (tea.showType < 0 || tea.showType > 2) Error(t, w + ": showType is 0, 1 or 2");
            if (tea.imgName.empty() || tea.imgAtlaName.empty())
                Error(t, w + ": imgName and imgAtlaName are needed");
            else
                Sprite(t, w, tea.imgAtlaName, tea.imgName);
        }
    }

    void CheckFormulations() {
        const std::string t = "FormulationConfig";
        for (auto& [id, f] : formulations) {
            std::string w = fmt::format("formulation {}", id);
            if (id <= 0) Error(t, w + ": ids are above 0 (0 is no card)");
            // The underscore needs text on both sides, so "_b" and "a_" are refused. Only a
            // well-formed name goes on to the sprite tests, which cut it at that point.
            auto us = f.imgName.find('_');
            if (us == std::string::npos || us == 0 || us + 1 == f.imgName.size())
                Error(t, w + ": imgName \"" + f.imgName + "\" is \"a_b\"");
            else {
                Sprite(t, w, "formulationIcon", f.imgName);
                // Each name needs two sprites: itself, and a card face built from the part between
                // the first and second underscore. "1_tea_big" leaves "tea_big" and asks for
                // "kapian_tea"; with "1_tea", find gives npos and the whole rest is used.
                std::string face = f.imgName.substr(us + 1);
                Sprite(t, w, "formulationIcon", "kapian_" + face.substr(0, face.find('_')));
            }
            // Both colours go through one test by pointer: exactly three values, each from 0 to
            // 255.
            for (auto* colour : {&f.texColor, &f.boardColor})
                if (colour->size() != 3 || std::any_of(colour->begin(), colour->end(),
                                                       [](int c) { return c < 0 || c > 255; }))
                    Error(t, w + ": colours are 3 values in 0..255");
        }
    }

    void CheckBrandsAndTitles() {
        for (auto& [id, b] : brands)
            if (b.brandIndex < 1 || b.brandIndex > kBrandCells)
                Error("BrandsConfig",
                      fmt::format("brand {}: brandIndex is 1..{}", id, kBrandCells));
        // Sorts the titles by sequence instead of id, so that the loop below compares each title
        // with the one just before it in rank. Of two titles with the same sequence the first is
        // kept and the other reported.
        std::map<int, const TitleConfigConfig*> bySequence;
        for (auto& [id, title] : titles)
            if (!bySequence.emplace(title.sequence, &title).second)
                Error("TitleConfigConfig",
                      fmt::format("sequence {} is used twice", title.sequence));
        int expect = 1, need = 0;
        for (auto& [seq, title] : bySequence) {
            if (seq != expect++) {
                Error("TitleConfigConfig", "sequences run 1..T without a gap");
                break;
            }
            // `need` holds the previous title's number. Equal numbers pass, a lower one does not:
            // with 0, 5, 3 the third title is reported. The first title has nothing to be compared
            // with.
            if (seq > 1 && title->needNum < need)
                Error("TitleConfigConfig", fmt::format("title {}: needNum goes down", title->id));
            // A title that asks for more milk teas than the table holds could not be reached.
            if (title->needNum > int(teas.Count()))
                Error("TitleConfigConfig", fmt::format("title {}: needs {} of {} milk teas",
                                                       title->id, title->needNum, teas.Count()));
            need = title->needNum;
        }
    }

    // Box numbers count from 0, and the code 0 means the box starts open. The size test guards the
    // index. When the settings failed to load, no box counts as open.
    bool OpenBox(int box) const {
        return setting && box >= 0 && box < int(setting->initBoxState.size()) &&
               setting->initBoxState[box] == 0;
    }

    void CheckGuide() {
        const std::string t = "GuideConfig";
        std::set<int> steps;
        for (auto& [id, g] : guides) {
            std::string w = fmt::format("guide {}", id);
            if (!steps.insert(g.guideStep).second)
                Error(t, fmt::format("{}: step {} is used twice", w, g.guideStep));
            // Below 100 the target is a box number and that box must start open; from 100 upwards
            // only 101 to 104 pass. So 3 depends on the state of box 3, 103 is accepted and 100 is
            // refused.
            if (g.guideTarParam < 100 ? !OpenBox(g.guideTarParam)
                                      : g.guideTarParam < 101 || g.guideTarParam > 104)
                Error(t, fmt::format("{}: target {} is neither an open box nor 101..104", w,
                                     g.guideTarParam));
            if (g.guideAnimIndex < 0 || g.guideAnimIndex > 5)
                Error(t, w + ": the animation index is 0..5");
            if (g.guideTex.empty()) Error(t, w + ": guideTex is needed");
        }
        // Steps count from 0, unlike the other numberings here, which start at 1.
        int expect = 0;
        for (int s : steps)
            if (s != expect++) {
                Error(t, "steps run 0..K-1 without a gap");
                break;
            }
        // Extra steps give only a warning. With kGuideSteps at 6, a seventh step triggers it.
        if (int(steps.size()) > kGuideSteps)
            Warn(t, fmt::format("{} steps; the guide knows steps 0..{}", steps.size(),
                                kGuideSteps - 1));
    }

    // Works on RankCountryConfig; its messages call a row an area, but AreaConfig is not touched
    // here.
    void CheckAreas() {
        const std::string t = "RankCountryConfig";
        if (countries.Empty()) Error(t, "at least one area is needed");
        std::set<std::string> codes;
        std::set<int> ranks;
        for (auto& [id, c] : countries) {
            std::string w = fmt::format("area {}", id);
            std::string code = c.countryCode;
            // Lowered before the tests, so "US" and "us" count as the same code and the search for
            // "cn" below finds any spelling.
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            if (code.size() != 2 || !std::all_of(code.begin(), code.end(), ::isalpha))
                Error(t, w + ": countryCode \"" + c.countryCode + "\" is two letters");
            if (!codes.insert(code).second) Error(t, w + ": countryCode \"" + code + "\" twice");
            if (!ranks.insert(c.rankIndex).second)
                Error(t, fmt::format("{}: rankIndex {} twice", w, c.rankIndex));
            if (c.weightRag.size() != 2 || c.weightRag[0] < 0 || c.weightRag[0] > c.weightRag[1])
                Error(t, w + ": weightRag is [min, max] with 0 <= min <= max");
            // The flag sprite is named after the row id, not the country code: area 7 needs a
            // sprite "7" in the atlas CountryFlg.
            Sprite(t, w, "CountryFlg", std::to_string(id));
        }
        // An empty table was already reported above, so this does not add a second error for the
        // same cause.
        if (!countries.Empty() && !codes.contains("cn"))
            Error(t, "the area \"cn\" is needed (tw, hk and mo devices map to it)");
        int expect = 1;
        for (int r : ranks)
            if (r != expect++) {
                Error(t, "rankIndex runs 1..A without a gap");
                break;
            }
    }

    void CheckTimeBands() {
        const std::string t = "RefreshTimeRuleConfig";
        // Starts below any valid time, so a first band that ends at [0, 0] is accepted.
        int last = -1;
        for (auto& [id, b] : bands) {
            std::string w = fmt::format("band {}", id);
            const auto& r = b.refreshTimeRange;
            if (r.size() != 2 || r[0] < 0 || r[0] > 23 || r[1] < 0 || r[1] > 59) {
                Error(t, w + ": refreshTimeRange is [hour, minute]");
                // A malformed range leaves `last` as it was, so the next band is compared with the
                // last readable one.
                continue;
            }
            // Minutes since midnight: [12, 30] becomes 750. A band has only an end, so each one
            // reaches from the previous end to its own, and the ends must rise in the order in
            // which the dictionary is walked.
            int end = r[0] * 60 + r[1];
            if (end <= last) Error(t, w + ": band ends are strictly ascending");
            last = end;
            const auto& u = b.upValueRange;
            if (u.size() != 2 || u[0] < 0 || u[0] > u[1] || u[1] > 100)
                Error(t, w + ": upValueRange is [min, max] with 0 <= min <= max <= 100");
        }
        // 23 * 60 + 59 is 1439, the last minute of the day, so the bands leave no time uncovered
        // at the end. An empty table is reported here too, as `last` is still -1.
        if (last != 23 * 60 + 59) Error(t, "the last band ends at [23, 59]");
    }

    void CheckSetting() {
        const std::string t = "SettingConfig";
        // A missing or unreadable settings table was reported when it was loaded.
        if (!setting) return;
        const SettingConfig& s = *setting;
        int n = int(orders.Count());
        int open = 0, passBoxes = 0;
        if (s.initBoxState.empty()) Error(t, "initBoxState: one code per box");
        for (std::size_t i = 0; i < s.initBoxState.size(); ++i) {
            int code = s.initBoxState[i];
            // The comparisons add 0 or 1, which counts the boxes that start open and those that
            // open by passing.
            open += code == 0;
            passBoxes += code == -2;
            // A code above 0 is an order number, so the upper limit is the number of orders: with
            // five orders, 5 passes and 6 does not.
            if (code < -2 || code > n)
                Error(t, fmt::format("initBoxState[{}]: {} is 0, -1, -2 or an order 1..{}", i, code,
                                     n));
        }
        if (open < 1) Error(t, "initBoxState: at least one box starts open");
        // The codes belong to boxes by position, so their number must match the boxes in the level
        // scene.
        CheckBoxCount(int(s.initBoxState.size()));
        if (passBoxes > 1) Error(t, "initBoxState: at most one box opens by passing");
        // These settings are numbers stored as texts, so the row mapping cannot tell whether they
        // are numeric. The pointers avoid copies and let one loop report each setting by name.
        const std::pair<const char*, const std::string*> decimals[] = {
            {"cardUpT", &s.cardUpT},         {"cardDownT", &s.cardDownT},
            {"cardUpValue", &s.cardUpValue}, {"cardMoveT", &s.cardMoveT},
            {"moveCurH", &s.moveCurH},       {"cardScaleV", &s.cardScaleV}};
        for (auto& [name, text] : decimals)
            if (!IsDecimal(*text))
                Error(t, std::string(name) + ": \"" + *text + "\" is not a number");
        if (s.putMaxNum < 10) Error(t, "putMaxNum: a box holds at least 10 cards");
        if (s.perAddPutMaxNum < 1) Error(t, "perAddPutMaxNum: at least 1");
        if (s.sameProbConfigs.empty() ||
            std::any_of(s.sameProbConfigs.begin(), s.sameProbConfigs.end(),
                        [](int p) { return p < 0 || p > 100; }))
            Error(t, "sameProbConfigs: percentages 0..100, at least one");
        const auto& p = s.passParem;
        if (p.size() != 2 || p[0] < 0 || p[0] > p[1] || p[1] > 100)
            Error(t, "passParem: [min, max] with 0 <= min <= max <= 100");
        int waits = int(s.fnishToday_waitTime.size());
        // There may be at most one pause per order. std::max keeps the limit at 1 when no order
        // was loaded, so that a single pause is not reported on top of the orders error.
        if (waits < 1 || waits > std::max(n, 1))
            Error(t, fmt::format("fnishToday_waitTime: 1 to {} pauses", n));
        // Between w pauses lie w - 1 scrolls: four pauses need at least three scroll times. Extra
        // scroll times are accepted.
        if (int(s.fnishToday_ScrollTime.size()) < waits - 1)
            Error(t, "fnishToday_ScrollTime: one scroll between two pauses");
        // The values are held as double, so whole and fractional settings can share one list and
        // one test. A new setting that must be above 0 only needs a line here.
        const std::pair<const char*, double> positives[] = {
            {"perLevelWaitCardNum", s.perLevelWaitCardNum},
            {"foodRemind_addFoodNum", s.foodRemind_addFoodNum},
            {"clearCd", s.clearCd},
            {"clearCardNum", s.clearCardNum},
            {"rejectTextShowTime", s.rejectTextShowTime},
            {"failRemind_canClearNum", s.failRemind_canClearNum},
            {"noAnyOperatCD", s.noAnyOperatCD},
            {"remindComitCard", s.remindComitCard},
            {"guideRemindCardMoveTimer", s.guideRemindCardMoveTimer},
            {"rewardRemindUI_rejectShowTime", s.rewardRemindUI_rejectShowTime},
            {"clearUIFWTimer", s.clearUIFWTimer},
            {"magnetAnimGap", s.magnetAnimGap},
            {"arrangeAnimGap", s.arrangeAnimGap},
            {"ad_everyNum", s.ad_everyNum},
        };
        for (auto& [name, v] : positives)
            if (v <= 0) Error(t, std::string(name) + ": above 0");
        if (s.AnimdifferentNum < 1 || s.AnimdifferentNum > 12)
            Error(t, "AnimdifferentNum: 1..12 logos per row");
        if (!teas.ContainsKey(s.guideMilkID))
            Error(t, fmt::format("guideMilkID: milk tea {} does not exist", s.guideMilkID));
        for (auto& entry : s.guideCardData) {
            // "0_12_3" reads as box 0, formulation 12, three cards. Searching from both ends finds
            // the two underscores; equal positions mean there is only one.
            auto first = entry.find('_'), second = entry.rfind('_');
            int box = 0, id = 0, count = 0;
            // The chain stops at the first failure, so the pointer sums are formed only when both
            // underscores exist.
            bool ok =
                first != std::string::npos && second != first &&
                std::from_chars(entry.data(), entry.data() + first, box).ec == std::errc() &&
                std::from_chars(entry.data() + first + 1, entry.data() + second, id).ec ==
                    std::errc() &&
                std::from_chars(entry.data() + second + 1, entry.data() + entry.size(), count).ec ==
                    std::errc();
            if (!ok) {
                Error(t, "guideCardData: \"" + entry + "\" is \"box_formulationId_count\"");
                // An entry that cannot be read is skipped, because the checks below would work on
                // numbers that were not filled in.
                continue;
            }
            if (!OpenBox(box))
                Error(t, fmt::format("guideCardData \"{}\": box {} is not open", entry, box));
            if (!formulations.ContainsKey(id))
                Error(t, fmt::format("guideCardData \"{}\": formulation {} does not exist", entry,
                                     id));
            if (count < 1) Error(t, fmt::format("guideCardData \"{}\": at least one card", entry));
        }
    }

    // Every text key a table names has a row in the language table.
    void CheckLanguageKeys() {
        // The language table is optional at this point: without it no key is checked.
        if (!tables.contains("LanguageConfig")) return;
        auto doc = Load("LanguageConfig");
        if (!doc || !doc->is_object() || !(*doc)["Datas"].is_array()) return;
        std::set<std::string> ids;
        // Rows without a text id are passed over; this set only serves the lookups below.
        for (auto& row : (*doc)["Datas"])
            if (row.is_object() && row.contains("id") && row["id"].is_string())
                ids.insert(row["id"].get<std::string>());
        // Reports a key that has no row, naming the table and row that use it. An empty key is
        // looked up like any other. A table with a new text field needs its own call below.
        auto need = [&](const std::string& table, int id, const char* field,
                        const std::string& key) {
            if (!ids.contains(key))
                Error(table,
                      fmt::format("row {}: {} \"{}\" has no LanguageConfig row", id, field, key));
        };
        for (auto& [id, t] : teas) {
            need("MilkTeaConfig", id, "name", t.name);
            need("MilkTeaConfig", id, "introContent", t.introContent);
        }
        for (auto& [id, f] : formulations) need("FormulationConfig", id, "name", f.name);
        for (auto& [id, b] : brands) need("BrandsConfig", id, "name", b.name);
        for (auto& [id, t] : titles) need("TitleConfigConfig", id, "name", t.name);
        for (auto& [id, g] : guides) need("GuideConfig", id, "guideTex", g.guideTex);
        for (auto& [id, c] : countries) need("RankCountryConfig", id, "countryName", c.countryName);
    }

    // The level scene holds one box per code of initBoxState (the board reads them by index).
    void CheckBoxCount(int codes) {
        // Without a planned level scene there is nothing to compare, and the scene check is the
        // one that demands it.
        const PlannedBundle* scene = plan.bundleFor("scene/levelscene.scene.bundle");
        if (!scene || scene->assets.empty()) return;
        std::ifstream in(scene->assets.front().source);
        auto data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_discarded()) return;  // the scene check reports a broken file
        int boxes = 0;
        // A std::function, because the lambda has to call itself for the children. It counts "Box"
        // components at any depth, the same mark by which the scene check finds boxes.
        std::function<void(const nlohmann::json&)> count = [&](const nlohmann::json& node) {
            if (!node.is_object()) return;
            if (auto c = node.find("components"); c != node.end() && c->is_array())
                for (auto& comp : *c)
                    if (comp.is_object() && comp.value("type", "") == "Box") ++boxes;
            if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
                for (auto& child : *ch) count(child);
        };
        if (auto roots = data.find("roots"); roots != data.end() && roots->is_array())
            for (auto& r : *roots) count(r);
        // A difference in either direction is an error: six codes for five boxes as much as five
        // codes for six.
        if (boxes != codes)
            Error("SettingConfig",
                  fmt::format("initBoxState: {} codes, LevelScene has {} boxes", codes, boxes));
    }

    // Every language image names an atlas that exists and a sprite it holds; rows are
    // [sprite, atlas] per language column, as the image component reads them.
    void CheckLanguageImages() {
        if (!tables.contains("MLanguageImageConfig")) return;
        auto doc = Load("MLanguageImageConfig");
        if (!doc || !doc->is_object() || !(*doc)["Datas"].is_array()) return;
        // Indexed by content path, so an atlas in either packed form counts, while Sprite()
        // insists on the asset form. If both forms are packed they share the path and the sprite
        // list, so it does not matter which entry stays.
        std::map<std::string, const PlannedAsset*> atlases;
        for (auto& [name, b] : plan.bundles)
            for (auto& a : b.assets)
                if (a.kind == "atlas") atlases[a.logicalPath] = &a;
        for (auto& row : (*doc)["Datas"]) {
            if (!row.is_object()) continue;
            std::string id = row.value("id", std::string());
            for (auto& [column, pair] : row.items()) {
                // Columns that do not hold at least two texts, such as the id, are not image
                // references and are skipped.
                if (!pair.is_array() || pair.size() < 2 || !pair[0].is_string() ||
                    !pair[1].is_string())
                    continue;
                std::string sprite = pair[0].get<std::string>(), atlas = pair[1].get<std::string>();
                // An empty atlas name refers to no atlas, so the column is passed over.
                if (atlas.empty()) continue;
                // The table names the atlas without its folder prefix: "Common" is looked up as
                // "UIAtlas/Common".
                auto it = atlases.find("UIAtlas/" + atlas);
                if (it == atlases.end()) {
                    Error(
                        "MLanguageImageConfig",
                        fmt::format("row {}: {}: atlas \"{}\" does not exist", id, column, atlas));
                    continue;
                }
                const auto& sprites = it->second->sprites;
                if (std::find(sprites.begin(), sprites.end(), sprite) == sprites.end())
                    Error("MLanguageImageConfig",
                          fmt::format("row {}: {}: atlas \"{}\" has no sprite \"{}\"", id, column,
                                      atlas, sprite));
            }
        }
    }

    void Run() {
        const PlannedBundle* config = plan.bundleFor(kConfigBundle);
        if (!config) return;
        // Only text assets are tables. The pointers lead into the plan's vector, which stays
        // unchanged through the const reference held here.
        for (auto& a : config->assets)
            if (a.kind == "text") tables[a.name] = &a;
        if (!tables.contains("MilkTeaConfig")) return;  // not the game's content
        // All tables are loaded before the first check, since the checks depend on each other's
        // data: orders need the milk teas, the guide needs the settings and the settings need
        // orders, milk teas and formulations.
        Rows(brands);
        // No check below reads this dictionary; loading it still reports a wrong shape, unknown
        // fields and repeated ids.
        Rows(areas);
        Rows(guides);
        Rows(bands);
        Rows(countries);
        Rows(titles);
        Rows(orders);
        Rows(teas);
        Rows(formulations);
        Setting();
        CheckOrders();
        CheckMilkTeas();
        CheckFormulations();
        CheckBrandsAndTitles();
        CheckGuide();
        CheckAreas();
        CheckTimeBands();
        CheckSetting();
        CheckLanguageKeys();
        CheckLanguageImages();
    }
};

}  // namespace

// The two empty braces stand for the report and the table index; the remaining members start empty
// by default. The media and video button checks are called even when Run left early, and they add
// to the same report, so their findings follow those of the tables.
TableReport checkGameTables(const Plan& plan, const fs::path& contentDir) {
    Checker c{plan, contentDir, {}, {}};
    c.Run();
    checkMediaTables(plan, contentDir, c.report);
    checkVideoButtonTable(plan, contentDir, c.report);
    return c.report;
}

}  // namespace packer
