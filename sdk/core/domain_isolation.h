// The domain isolation table of the mini-game native mode: the server domains of the game's
// businesses, of the shared SDK services, of the cloud-storage buckets and of the publisher's
// privacy pages, from the built-in text asset "Domain". Outside that mode it is not loaded:
// the SDK and publisher lookups answer that the channel has no domain isolation.
//
//   sdk::DomainIsolationMgr::LoadDomainCongfig();                       // once, at start-up
//   std::string host = sdk::DomainIsolationMgr::GetGameDonmain("tesk-u-cn-android", "area");
//
// Lookups never throw: a failure is a log line and an empty (or absent) answer. Main thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct DomainDefine {
    static constexpr const char* DomainFileName = "Domain";
    static constexpr const char* DefaultBiz = "default";
};

// The shared SDK business keys, written by these names as keys of the table's "sdk" map.
enum class XYXSDKBiz {
    adscfg = 0,
    Event = 1,
    remotecfg = 2,
    pay = 3,
    rn = 4,
    feedback = 5,
    codeman = 6,
    bestword = 7,
    bvcfg = 8,
    datatrack = 9,
    announcement = 10,
    utils = 11,
    utils4 = 12,
    adsreport = 13,
};
const char* XYXSDKBizName(XYXSDKBiz biz);

struct GameDonmainInfo {
    struct Publish {
        std::string keyword, name, domain;
    };
    struct Game {
        struct Domains {
            std::string biz, domain;
            int port = 0;
            std::string protocol;
        };
        std::string game_key;
        std::vector<Domains> domains;
    };
    struct SdkDomain {
        std::string biz, domain, accelerate, ip;
    };
    struct CDNDomain {
        std::string cdn_key, domain;
    };

    std::string group;
    Publish publish;
    std::vector<Game> game;
    std::map<std::string, SdkDomain> sdk;
    std::map<std::string, CDNDomain> cdn;

    // The table of a text; nullopt with the reason for text that is not a JSON object.
    // Members of the wrong kind keep their defaults.
    static std::optional<GameDonmainInfo> Parse(const std::string& text, std::string* error);
    // Writes the table to the log; the SDK and CDN entries only for logLv <= 0.
    void Log(int logLv) const;
};

class DomainIsolationMgr {
public:
    static void LoadDomainCongfig();
    // Loads from the given text instead of the built-in asset (nullopt: the asset is missing).
    static void LoadDomainText(const std::optional<std::string>& text);
    // The domain of business bizKey ("default" when empty) of game gameKey, or "".
    static std::string GetGameDonmain(const std::string& gameKey, const std::string& bizKey);
    // The "sdk" domain of each key ("" for a missing one); nullopt outside the mode or unloaded.
    static std::optional<std::vector<std::string>> GetSDKDomain(
        const std::vector<std::string>& sdkBiz);
    static std::optional<std::vector<std::string>> GetSDKDomain(
        const std::vector<XYXSDKBiz>& sdkBizes);
    static std::optional<std::string> GetPubliish();

    static bool IsUse() { return isUse_; }
    static const GameDonmainInfo* DonmainInfo() { return m_DonmainInfo.get(); }
    // Forgets the table and the mode, as at a fresh start.
    static void Reset();

private:
    static inline std::shared_ptr<GameDonmainInfo> m_DonmainInfo;
    static inline bool isUse_ = false;
};

}  // namespace sdk
