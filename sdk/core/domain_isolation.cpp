/*
 * Turns the JSON domain table into typed records and answers domain lookups from them. Loading
 * asks the app setting whether the mode applies, fetches the text and passes it through the
 * parser; the result lives in one static shared pointer, beside a static flag for the mode. The
 * SDK and publisher lookups test the flag first and the table second, while the game lookup tests
 * only the table. A load therefore has to come before the lookups, and Reset clears both pieces of
 * state.
 */
#include "sdk/core/domain_isolation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"

namespace sdk {

namespace {

using json = nlohmann::json;

// A missing key and a value of another kind look the same to the caller: both give empty text, and
// a number is not converted.
std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only a JSON integer counts: 443 gives 443, while "443" and 443.0 both give 0.
int Int(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
// The kind is one of json's own type tests, such as &json::is_array. The pointer returned points
// into j, so it is good only while j lives unchanged.
const json* Member(const json& j, const char* key, bool (json::*kind)() const noexcept) {
    auto it = j.find(key);
    return it != j.end() && ((*it).*kind)() ? &*it : nullptr;
}

constexpr const char* kNotSupported = "当前渠道不支持框架控制域名隔离";

}  // namespace

const char* XYXSDKBizName(XYXSDKBiz biz) {
    // The position in this list is the enum value, so both must keep the same order: pay = 3 reads
    // names[3], "pay".
    static constexpr const char* names[] = {
        "adscfg",   "Event", "remotecfg", "pay",          "rn",    "feedback", "codeman",
        "bestword", "bvcfg", "datatrack", "announcement", "utils", "utils4",   "adsreport"};
    // A negative value turns into a huge unsigned one, so the single upper bound check below
    // covers both ends.
    const auto i = static_cast<std::size_t>(biz);
    return i < std::size(names) ? names[i] : "";
}

std::optional<GameDonmainInfo> GameDonmainInfo::Parse(const std::string& text, std::string* error) {
    // The depth test comes before the parse, so text that fails it never reaches the parser.
    if (!eng::nestingWithin(text)) {
        if (error) *error = "nested too deeply";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    GameDonmainInfo info;
    info.group = Text(j, "group");
    if (const json* p = Member(j, "publish", &json::is_object))
        info.publish = {Text(*p, "keyword"), Text(*p, "name"), Text(*p, "domain")};
    if (const json* games = Member(j, "game", &json::is_array))
        for (const auto& g : *games) {
            // One bad entry is dropped without failing the table. A game with no usable "domains"
            // array is still added, with an empty list.
            if (!g.is_object()) continue;
            Game game{Text(g, "game_key"), {}};
            if (const json* ds = Member(g, "domains", &json::is_array))
                for (const auto& d : *ds)
                    if (d.is_object())
                        game.domains.push_back({Text(d, "biz"), Text(d, "domain"), Int(d, "port"),
                                                Text(d, "protocol")});
            info.game.push_back(std::move(game));
        }
    // The map key is the JSON member name, not the "biz" field inside the entry; GetSDKDomain
    // searches by that member name.
    if (const json* sdk = Member(j, "sdk", &json::is_object))
        for (const auto& [key, v] : sdk->items())
            if (v.is_object())
                info.sdk[key] = {Text(v, "biz"), Text(v, "domain"), Text(v, "accelerate"),
                                 Text(v, "ip")};
    if (const json* cdn = Member(j, "cdn", &json::is_object))
        for (const auto& [key, v] : cdn->items())
            if (v.is_object()) info.cdn[key] = {Text(v, "cdn_key"), Text(v, "domain")};
    return info;
}

// LoadDomainText passes 1, so a normal load logs the group, publisher and games but leaves out the
// SDK and CDN parts.
void GameDonmainInfo::Log(int logLv) const {
    eng::log::info("==========================当前游戏的域名信息=================================");
    eng::log::info("当前域名组：", group);
    eng::log::info("隐私协议信息: 主体key[", publish.keyword, "] 主体名称[", publish.name,
                   "] 域名[", publish.domain, "]");
    for (const auto& g : game) {
        eng::log::info(
            fmt::format("游戏[{0}]使用到如下[{1}]个域名:", g.game_key, g.domains.size()));
        for (const auto& d : g.domains)
            eng::log::info(
                fmt::format("游戏名称[{0}] 业务名称[{1}] 域名[{2}] 端口[{3}] 协议类型[{4}]",
                            g.game_key, d.biz, d.domain, d.port, d.protocol));
    }
    if (logLv <= 0) {
        eng::log::info(fmt::format("游戏使用到如下[{0}]个公共SDK域名:", sdk.size()));
        for (const auto& [key, s] : sdk)
            eng::log::info("SDK业务名[", s.biz, "] 域名[", s.domain, "] 加速[", s.accelerate,
                           "] Ip[", s.ip, "]");
        eng::log::info(fmt::format("游戏使用到如下[{0}]个云存储CDN:", cdn.size()));
        for (const auto& [key, c] : cdn)
            eng::log::info("CDNKey[", c.cdn_key, "] 域名[", c.domain, "]");
    }
    eng::log::info("=============================================================================");
}

void DomainIsolationMgr::LoadDomainCongfig() {
    isUse_ = false;
    if (!gf::AppSetting::IsXYXNativeMode()) return;
    // Set before the text is fetched, so when the asset is missing the lookups report a missing
    // table and not an unsupported channel.
    isUse_ = true;
    std::optional<std::string> text;
    // Any step may come up empty: no current player, no assets, or an asset of another type. The
    // text then stays absent, and LoadDomainText is still called so that the failure is logged.
    if (eng::Player::hasCurrent())
        if (auto* assets = eng::player().get<eng::Assets>())
            if (auto asset = std::dynamic_pointer_cast<eng::TextAsset>(
                    assets->builtin(DomainDefine::DomainFileName, eng::TextAsset::kKind)))
                text = asset->text();
    LoadDomainText(text);
}

// Leaves isUse_ alone. After this call by itself GetGameDonmain can answer, but the SDK and
// publisher lookups still depend on the mode flag.
void DomainIsolationMgr::LoadDomainText(const std::optional<std::string>& text) {
    gf::CLog::Log("加载域名隔离文件");
    if (!text) {
        gf::CLog::Error("域名文件加载异常:the built-in text asset \"Domain\" is missing");
        return;
    }
    eng::log::info(*text);
    gf::CLog::Log("完成加载域名隔离文件：" + *text);
    std::string error;
    auto info = GameDonmainInfo::Parse(*text, &error);
    if (!info) {
        gf::CLog::Error("域名文件加载异常:" + error);
        return;
    }
    // Reached only after a successful parse, so a failed load keeps the table that was there
    // before.
    m_DonmainInfo = std::make_shared<GameDonmainInfo>(std::move(*info));
    m_DonmainInfo->Log(1);
}

std::string DomainIsolationMgr::GetGameDonmain(const std::string& gameKey,
                                               const std::string& bizKey) {
    const std::string biz = bizKey.empty() ? DomainDefine::DefaultBiz : bizKey;
    if (!m_DonmainInfo) {
        gf::CLog::Error("获取域名失败：域名信为空");
        return {};
    }
    // The search goes on after a game entry that lacks the business, so a second entry with the
    // same game_key can still supply it. The first match wins.
    for (const auto& g : m_DonmainInfo->game) {
        if (g.game_key != gameKey) continue;
        for (const auto& d : g.domains)
            if (d.biz == biz) return d.domain;
    }
    gf::CLog::Error("未找到[" + gameKey + "]游戏对应[" + biz + "]业务的游戏域名");
    return {};
}

std::optional<std::vector<std::string>> DomainIsolationMgr::GetSDKDomain(
    const std::vector<std::string>& sdkBiz) {
    if (!isUse_) {
        eng::log::info(kNotSupported);
        return std::nullopt;
    }
    if (!m_DonmainInfo) {
        gf::CLog::Error("获取SDK公共域名失败：域名信为空");
        return std::nullopt;
    }
    // The answer runs parallel to the request: for two keys of which only the first is known, it
    // holds that domain and then an empty text. Callers can rely on the index.
    std::vector<std::string> out;
    out.reserve(sdkBiz.size());
    for (const auto& key : sdkBiz) {
        auto it = m_DonmainInfo->sdk.find(key);
        if (it != m_DonmainInfo->sdk.end()) {
            out.push_back(it->second.domain);
        } else {
            out.emplace_back();
            gf::CLog::Error("未找到[" + key + "]公共SDK对应域名");
        }
    }
    return out;
}

std::optional<std::vector<std::string>> DomainIsolationMgr::GetSDKDomain(
    const std::vector<XYXSDKBiz>& sdkBizes) {
    if (!isUse_) {
        eng::log::info(kNotSupported);
        return std::nullopt;
    }
    std::vector<std::string> keys;
    for (XYXSDKBiz b : sdkBizes) keys.emplace_back(XYXSDKBizName(b));
    return GetSDKDomain(keys);
}

std::optional<std::string> DomainIsolationMgr::GetPubliish() {
    if (!isUse_) {
        eng::log::info(kNotSupported);
        return std::nullopt;
    }
    if (!m_DonmainInfo) {
        gf::CLog::Error("获取主体隐私域名失败：域名信为空");
        return std::nullopt;
    }
    gf::CLog::Log("获取[" + m_DonmainInfo->publish.keyword + "]主体隐私域名[" +
                  m_DonmainInfo->publish.domain + "]");
    return m_DonmainInfo->publish.domain;
}

// Dropping the pointer frees the table, so a pointer taken from DonmainInfo() must not be kept
// across this call or a reload.
void DomainIsolationMgr::Reset() {
    m_DonmainInfo.reset();
    isUse_ = false;
}

}  // namespace sdk
