/*
 * Works out the address of the ranking query and sends the query through the HTTP layer.
 * RankQueryUrl chooses the address from the online parameter, the SDK's domain and a fallback.
 * CustomTransmitter registers it and turns the reply text into a "QueryRankResponse" message,
 * which RankControl listens for.
 */
#include "game/play/ranking/rank_query.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "game/play/ranking/rank_data.h"

namespace game {

int ParseNetDType(const std::optional<std::string>& param) {
    gf::CLog::Log("域名隔离——在线参数NetDType：", param.value_or(""));
    int type = 1;
    if (param && !param->empty()) {
        int v = 0;
        auto [end, ec] = std::from_chars(param->data(), param->data() + param->size(), v);
        // The whole text has to be used up: "2" gives 2, but "2x" stops early and keeps 1.
        if (ec == std::errc() && end == param->data() + param->size())
            type = v;
        else
            gf::CLog::Warning("域名隔离——在线参数NetDType不是数字：", *param);
    }
    gf::CLog::Log(fmt::format("域名隔离——dType：{0}", type));
    return type;
}

bool IsBareHost(const std::string& domain) {
    // 253 characters is the longest a DNS name can be in text form.
    if (domain.empty() || domain.size() > 253) return false;
    return std::all_of(domain.begin(), domain.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

std::string RankQueryUrl(const std::optional<std::string>& netDType, bool iosRelease,
                         const std::function<std::string(int dType)>& domainFor,
                         const std::string& fallback) {
    int type = ParseNetDType(netDType);
    int port = iosRelease ? 20090 : 20089;
    gf::CLog::Log(fmt::format("域名隔离——gameName：{0}  businessName:{1} port:{2}", kRankGameName,
                              kRankBusinessName, port));
    std::string domain = domainFor ? domainFor(type) : std::string();
    gf::CLog::Log("域名隔离——", domain);
    if (!domain.empty()) {
        if (IsBareHost(domain))
            return fmt::format("https://{0}:{1}{2}", domain, port, kRankQueryPath);
        gf::CLog::Error("排行榜域名不是主机名，不发送查询：", domain);
        // A refused domain does not turn to the fallback; the empty address keeps StartQuery from
        // sending.
        return {};
    }
    return fallback.rfind("https://", 0) == 0 ? fallback : std::string();
}

void CustomTransmitter::InitProtocol() {
    gf::BaseHttpNetTransmitter::InitProtocol();
    AddHttpProtocol(
        kRankQueryProtocol, url, gf::NetHandler([](const std::string& text) {
            gf::MsgDispatcher::SendMessage(
                "QueryRankResponse",
                gf::Args::Of(std::optional<RankRequestDataArray>(ParseRankResponse(text))));
        }));
}

void CustomTransmitter::QueryRankRequestDataRequest(const QueryRankRequestData* request) {
    SendHttpData(kRankQueryProtocol, request);
}

void CustomTransmitter::SendHttpData(int protocolId, const gf::IRequesData* request) {
    if (!request) return;
    Send(protocolId, request);
}

}  // namespace game
