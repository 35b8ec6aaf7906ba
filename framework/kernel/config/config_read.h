// ConfigRead: configuration tables, JSON text assets named after their row type, read from the
// loaded configuration bundle into lists, keyed maps or single objects.
//
//   gf::ConfigRead::configRes = bundle;                  // the loaded "data/config"
//   gf::ConfigDict<int, BrandsConfig> brands;
//   gf::ConfigRead::readConfigByEngineJson<BrandsConfig>(brands);   // {"Datas": [rows]}
//   auto setting = gf::ConfigRead::readConfigVByEngineJson<SettingConfig>();  // one object
//   co_await gf::ConfigRead::waitLoadComplate();
//
// Table text forms: the array form is everything from the first "[" on, a JSON array of rows;
// the object form everything from the first "{" on, an object whose "Datas" holds the rows.
// Text in front of the bracket is ignored, and so is text behind the value. The keyed text form
// (readConfigB) is rows separated by "^", each keyed by the text between its first ":" and
// its first ",".
//
// Failures never raise: a missing table logs "配置文件不存在" and answers nothing (a map is left
// as it was); a repeated key logs "表[<table>]中有相同键(<key>)" and keeps the first row; an unset
// bundle logs "ResourcesInfo为NULL" and reads as a missing table. Main thread only.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/core/routine.h"
#include "framework/data/clog.h"
#include "framework/data/json.h"
#include "framework/kernel/config/base_config.h"
#include "framework/kernel/config/config_dict.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

class ConfigRead {
public:
    // Selects the object form for readConfigByName; set by the game's table holder, cleared by
    // every GameFrameEntry::Shutdown.
    static inline bool IsUserJsonUtility = false;
    // The loaded configuration bundle.
    static inline std::shared_ptr<eng::Bundle> configRes;
    static inline int readStartCount = 0;
    static inline int readEndCount = 0;
    static constexpr std::string_view configAssetbundle = "Data/Config";
    // The asset-package mode's synchronous load of one table's text (that mode is not run by
    // this build; unset reads as a missing table).
    static inline std::function<std::optional<std::string>(const std::string& name)>
        newResTextLoader;

    // The table's simple name: the row type without its namespace.
    template <class T>
    static std::string TableName() {
        return std::string(ShortTypeName(TypeName<T>()));
    }

    // The rows (array form); nothing when the table is missing.
    template <class T>
    static std::optional<std::vector<T>> readConfig() {
        const std::string name = TableName<T>();
        auto text = TableText(name, false, true);
        if (!text) return std::nullopt;
        auto rows = Rows(name, *text, false);
        if (!rows) return std::nullopt;
        return MapRows<T>(name, *rows);
    }

    // The rows of table `name`, in the form IsUserJsonUtility selects; nothing (and no log)
    // when the table is missing.
    template <class T>
    static std::optional<std::vector<T>> readConfigByName(const std::string& name) {
        auto text = TableText(name, false, false);
        if (!text) return std::nullopt;
        auto rows = Rows(name, *text, IsUserJsonUtility);
        if (!rows) return std::nullopt;
        return MapRows<T>(name, *rows);
    }

    // Adds the rows (array form) to `map` by their key. Counted.
    template <KeyedRow T>
    static void readConfig(ConfigDict<RowKey<T>, T>& map) {
        ReadCount count;
        Fill<T>(map, false);
    }

    // Empties `map`, then adds the rows (array form). Not counted.
    template <KeyedRow T>
    static void ReloadConfig(ConfigDict<RowKey<T>, T>& map) {
        map.Clear();
        Fill<T>(map, false);
    }

    // Adds the rows of the object form to `map` by their key. Counted.
    template <KeyedRow T>
    static void readConfigByEngineJson(ConfigDict<RowKey<T>, T>& map) {
        ReadCount count;
        Fill<T>(map, true);
    }

    // The first row of the array form; nothing for an empty array or a missing table.
    template <class T>
    static std::optional<T> readConfigV() {
        const std::string name = TableName<T>();
        auto text = TableText(name, true, true);
        if (!text) return std::nullopt;
        auto rows = Rows(name, *text, false);
        if (!rows || rows->empty()) return std::nullopt;
        auto mapped = MapRows<T>(name, JsonTree::array({rows->front()}));
        if (mapped.empty()) return std::nullopt;
        return std::move(mapped.front());
    }

    // A single-object table, parsed from the first "{" on.
    template <class T>
    static std::optional<T> readConfigVByEngineJson() {
        const std::string name = TableName<T>();
        auto text = TableText(name, true, true);
        if (!text) return std::nullopt;
        auto tree = Parse(name, *text, '{');
        if (!tree) return std::nullopt;
        auto mapped = MapRows<T>(name, JsonTree::array({*tree}));
        if (mapped.empty()) return std::nullopt;
        return std::move(mapped.front());
    }

    // Key -> row text of the keyed text form. Counted.
    template <class T>
    static std::optional<ConfigDict<std::string, std::string>> readConfigB() {
        ReadCount count;
        const std::string name = TableName<T>();
        auto text = TableText(name, true, true);
        if (!text) return std::nullopt;
        return KeyedText(name, *text);
    }

    // Finishes in the first frame in which every counted read has ended.
    static eng::Routine waitLoadComplate();

    // The text of table `name`, or nothing. checkRes: log an unset bundle; logMissing: log a
    // missing table.
    static std::optional<std::string> TableText(const std::string& name, bool checkRes,
                                                bool logMissing);
    // The rows of one table text: the array form, or "Datas" of the object form.
    static std::optional<JsonTree> Rows(const std::string& name, const std::string& text,
                                        bool objectForm);
    // The JSON value from the first `open` bracket on; trailing text is ignored.
    static std::optional<JsonTree> Parse(const std::string& name, const std::string& text,
                                         char open);
    static ConfigDict<std::string, std::string> KeyedText(const std::string& name,
                                                          const std::string& text);
    static void LogDuplicate(const std::string& name, const std::string& key);
    // Forgets the bundle, the counters and the form, as at a fresh start.
    static void Reset();

private:
    struct ReadCount {
        ReadCount() { ++readStartCount; }
        ~ReadCount() { ++readEndCount; }
        ReadCount(const ReadCount&) = delete;
        ReadCount& operator=(const ReadCount&) = delete;
    };

    template <class T>
    static std::vector<T> MapRows(const std::string& name, const JsonTree& rows) {
        std::vector<T> out;
        out.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            T row{};
            try {
                if (!json_detail::read(rows[i], row)) {
                    CLog::Error(fmt::format("配置文件[{}]第{}行不是对象", name, i));
                    continue;
                }
            } catch (const json_detail::MapError& e) {
                CLog::Error(fmt::format("配置文件[{}]第{}行数据错误: {}", name, i, e.what));
                continue;
            }
            out.push_back(std::move(row));
        }
        return out;
    }

    template <KeyedRow T>
    static void Fill(ConfigDict<RowKey<T>, T>& map, bool objectForm) {
        const std::string name = TableName<T>();
        auto text = TableText(name, true, true);
        if (!text) return;
        auto rows = Rows(name, *text, objectForm);
        if (!rows) return;
        for (auto& row : MapRows<T>(name, *rows)) {
            auto key = row.UniqueID();
            if (map.ContainsKey(key)) {
                LogDuplicate(name, CLog::ObjectsToString(key));
                continue;
            }
            map.TryAdd(std::move(key), std::move(row));
        }
    }
};

}  // namespace gf
