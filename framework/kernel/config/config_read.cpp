/*
 * Takes a table from its name to parsed rows: TableText fetches the text, Rows chooses the array
 * or object form and has Parse read the JSON value, and the header's templates map the result onto
 * row types. KeyedText is a separate path that splits plain text without JSON. The bundle, the
 * form flag and the read counters are static, so all readers share them.
 */
#include "framework/kernel/config/config_read.h"

#include <sstream>

#include "engine/core/json_read.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"

namespace gf {

namespace {

// The form is chosen anew by every run: the module shutdown between runs resets it.
bool& UseNewRes() {
    // The initialiser runs once, at the first table read: it registers the hook and fixes the
    // setting for the rest of the process, so a later change of AppSetting::UseNewRes is not seen
    // here.
    static bool useNewRes = [] {
        GameFrameEntry::SetShutdownHook("ConfigRead",
                                        [] { ConfigRead::IsUserJsonUtility = false; });
        return AppSetting::UseNewRes;
    }();
    return useNewRes;
}

std::string Trim(std::string_view s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    // A blank string ends here, since substr() from npos would throw.
    if (begin == std::string_view::npos) return {};
    auto end = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(begin, end - begin + 1));
}

}  // namespace

std::optional<std::string> ConfigRead::TableText(const std::string& name, bool checkRes,
                                                 bool logMissing) {
    // In this mode the bundle is not consulted, so checkRes has no effect and an unset loader
    // reads as a missing table.
    if (UseNewRes()) {
        auto text = newResTextLoader ? newResTextLoader(name) : std::nullopt;
        if (!text && logMissing) CLog::Error("配置文件不存在" + std::string(name));
        return text;
    }
    // A bundle can be unloaded while this pointer still holds it, so both states are tested.
    if (!configRes || configRes->isUnloaded()) {
        // Nothing to read from: answered as a missing table.
        if (checkRes) {
            CLog::Error("ResourcesInfo为NULL");
            return std::nullopt;
        }
        if (logMissing) CLog::Error("配置文件不存在" + std::string(name));
        return std::nullopt;
    }
    std::string why;
    // Looking the name up first keeps load() from being called for an absent asset; both failures
    // end as a null asset.
    auto asset = configRes->find(name, eng::TextAsset::kKind)
                     ? configRes->load<eng::TextAsset>(name, &why)
                     : nullptr;
    if (!asset) {
        if (logMissing) CLog::Error("配置文件不存在" + std::string(name));
        return std::nullopt;
    }
    return asset->text();
}

std::optional<JsonTree> ConfigRead::Parse(const std::string& name, const std::string& text,
                                          char open) {
    auto at = text.find(open);
    if (at == std::string::npos) {
        CLog::Error(fmt::format("配置文件[{}]格式错误: 没有\"{}\"", name, open));
        return std::nullopt;
    }
    // Tested on the text before a tree is built, so input nested too deeply ends in a log line.
    if (!eng::nestingWithin(std::string_view(text).substr(at))) {
        CLog::Error(fmt::format("配置文件[{}]格式错误: 嵌套超过{}层", name, eng::kMaxJsonDepth));
        return std::nullopt;
    }
    // Stream extraction stops after one value, whereas json::parse would reject trailing text.
    std::istringstream in(text.substr(at));
    JsonTree tree;
    try {
        in >> tree;  // reads one value and leaves what follows it
    } catch (const nlohmann::json::exception& e) {
        CLog::Error(fmt::format("配置文件[{}]格式错误: {}", name, e.what()));
        return std::nullopt;
    }
    return tree;
}

std::optional<JsonTree> ConfigRead::Rows(const std::string& name, const std::string& text,
                                         bool objectForm) {
    auto tree = Parse(name, text, objectForm ? '{' : '[');
    if (!tree) return std::nullopt;
    if (!objectForm) {
        if (tree->is_array()) return tree;
        CLog::Error(fmt::format("配置文件[{}]格式错误: 不是数组", name));
        return std::nullopt;
    }
    auto datas = tree->find("Datas");
    // An absent or null "Datas" counts as an empty table: the caller gets zero rows and nothing is
    // logged.
    if (datas == tree->end() || datas->is_null()) return JsonTree::array();
    if (!datas->is_array()) {
        CLog::Error(fmt::format("配置文件[{}]格式错误: Datas不是数组", name));
        return std::nullopt;
    }
    return *datas;
}

ConfigDict<std::string, std::string> ConfigRead::KeyedText(const std::string& name,
                                                           const std::string& text) {
    ConfigDict<std::string, std::string> out;
    // Text behind the last "^" is dropped: "a^b^c" holds the rows "a" and "b", and text without
    // "^" gives an empty map.
    auto last = text.rfind('^');
    if (last == std::string::npos) return out;
    std::size_t begin = 0;
    // While begin is before the last separator, find() below must succeed, so end is never npos.
    while (begin < last) {
        auto end = text.find('^', begin);
        std::string row = text.substr(begin, end - begin);
        begin = end + 1;
        if (Trim(row).empty()) continue;
        auto colon = row.find(':');
        auto comma = row.find(',');
        std::string key;
        // In the row "id":"7","name":"x" the colon is at 4 and the comma at 8, so the key is "7"
        // and loses its quotes below. The size test keeps a lone quote from counting as a pair.
        if (colon != std::string::npos && comma != std::string::npos && colon < comma) {
            key = Trim(std::string_view(row).substr(colon + 1, comma - colon - 1));
            if (key.size() >= 2 && key.front() == '"' && key.back() == '"')
                key = key.substr(1, key.size() - 2);
        }
        if (key.empty()) {
            CLog::Error("配置文件" + name + " 中数据[" + row + "]不合法");
            continue;
        }
        if (out.ContainsKey(key)) {
            // A table with two rows of one key is broken from there on: keep what was read.
            LogDuplicate(name, key);
            break;
        }
        // The value is the whole untrimmed row, key included.
        out.TryAdd(key, row);
    }
    return out;
}

void ConfigRead::LogDuplicate(const std::string& name, const std::string& key) {
    CLog::Error(fmt::format("表[{0}]中有相同键({1})", name, key));
}

eng::Routine ConfigRead::waitLoadComplate() {
    // The counters are equal when no counted read is under way, so with none started the condition
    // holds at once. ReadCount raises the end counter in its destructor, so reads that return
    // early are counted too.
    co_await eng::wait::until([] { return readStartCount == readEndCount; });
}

// Leaves newResTextLoader and the mode fixed by UseNewRes() as they are.
void ConfigRead::Reset() {
    IsUserJsonUtility = false;
    configRes.reset();
    readStartCount = 0;
    readEndCount = 0;
}

}  // namespace gf
