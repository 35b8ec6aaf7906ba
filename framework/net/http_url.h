// The URLs of the protocol numbers: 2-17 built from the base URL and their paths, any other
// number added by hand. A URL is the base URL followed directly by the path.
#pragma once

#include <map>
#include <string>

namespace gf {

class HttpUrl {
public:
    static inline std::string baseUrl;
    static inline std::map<int, std::string> addedUrls;

    static void BuildUrls();
    // The URL of the number; empty when there is none.
    static std::string GetUrl(int protocolId);
    static void AddUrl(int protocolId, const std::string& url, bool withBaseUrl);
    static void ClearUrls() { addedUrls.clear(); }
    // Forgets the base URL and every URL, as at a fresh start of the program.
    static void Reset() {
        baseUrl.clear();
        addedUrls.clear();
        builtUrls_.clear();
    }

private:
    static inline std::map<int, std::string> builtUrls_;
};

}  // namespace gf
