// The ranking's server query: its address (https only, TLS verified by the web layer), the
// empty request, and the transmitter whose answer goes out as "QueryRankResponse".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/net/http_net_transmitter.h"
#include "framework/net/http_types.h"

namespace game {

inline constexpr int kRankQueryProtocol = 8080;
inline constexpr const char* kRankQueryPath = "/mini-area/area/rank/query";
inline constexpr const char* kRankGameName = "tesk-u-cn-android";
inline constexpr const char* kRankBusinessName = "area";

// The domain kind of the online parameter "NetDType": 1 when empty or absent, its number
// otherwise; a text that is not a number reads as 1 with a warning.
int ParseNetDType(const std::optional<std::string>& param);
// A host name or address without scheme, port, path or credentials.
bool IsBareHost(const std::string& domain);
// "https://<domain>:<port>/mini-area/area/rank/query" for a bare host (port 20089, or 20090
// on the iOS release platform); a domain answer that is no bare host is refused with an error
// line; without a domain the fallback address, when it is https.
std::string RankQueryUrl(const std::optional<std::string>& netDType, bool iosRelease,
                         const std::function<std::string(int dType)>& domainFor,
                         const std::string& fallback);

class QueryRankRequestData : public gf::IRequesData {
public:
    std::string ToJson() const override { return "{}"; }
    std::string_view RecordName() const override { return "QueryRankRequestData"; }
};

class CustomTransmitter : public gf::BaseHttpNetTransmitter {
public:
    // Registers the query under the given address.
    void InitProtocol() override;
    void QueryRankRequestDataRequest(const QueryRankRequestData* request);
    void SendHttpData(int protocolId, const gf::IRequesData* request);
    std::string url;
};

}  // namespace game
