#include "framework/net/http_url.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/net/http_types.h"

namespace gf {

void HttpUrl::BuildUrls() {
    builtUrls_.clear();
    for (int id = 2; id <= 17; ++id)
        builtUrls_[id] = fmt::format("{0}{1}", baseUrl, ProtocolPath(id));
}

std::string HttpUrl::GetUrl(int protocolId) {
    if (protocolId >= 2 && protocolId <= 17) {
        auto it = builtUrls_.find(protocolId);
        return it == builtUrls_.end() ? std::string() : it->second;
    }
    auto it = addedUrls.find(protocolId);
    return it == addedUrls.end() ? std::string() : it->second;
}

void HttpUrl::AddUrl(int protocolId, const std::string& url, bool withBaseUrl) {
    if (addedUrls.contains(protocolId)) {
        CLog::Error("重复定义的协议Url", protocolId);
        return;
    }
    addedUrls[protocolId] = withBaseUrl ? baseUrl + url : url;
}

}  // namespace gf
