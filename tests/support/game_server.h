// A stand-in for the game's account and data server and the log collector: cpp-httplib's TLS
// server on 127.0.0.1 at a free port, its certificate for 127.0.0.1 signed by a CA made for
// the run. Any user id gets a uid and a token (a test peer: the protocol carries no proof),
// data is kept per user with versions that rise with each update, data paths check the token
// (1004 none, 1006 unknown, 1019 replaced by a later login), faults are scripted per path and
// every exchange is written to a transcript.
//
//   testsupport::GameServer server(dir);
//   eng::web::Web::of(player).setCaFile(server.CaFile());
//   http.Init(server.BaseUrl(), nullptr);
//   server.Script("/data/private/update", testsupport::Fault::Http500);
//   auto t = server.Transcript();   // method, path, headers, JSON body, answer
#pragma once

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_ca.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

enum class Fault {
    None,
    ErrorCode,   // {"code": <code>, "msg": "scripted"}
    NotJson,     // an HTML page
    CodeAsText,  // the right answer with "code" as a text
    WrongTypes,  // the right answer with every member of "data" of another JSON type
    Http500,
    NoAnswer,    // held until ReleaseHeld (or the server stops)
    NoVersions,  // the right answer with an empty "version" map in "data"
    NoData,      // the right answer without its "data" member
    Oversized,   // a 40 MB envelope (a token inside, then padding), streamed without a length
};

inline constexpr std::size_t kOversizedBytes = 40 * 1024 * 1024;

struct Exchange {
    std::string method, path, contentType, token;
    nlohmann::ordered_json body;  // null for no body; the raw text as a JSON string when not JSON
    int status = 0;
    std::string answer;
};

class GameServer {
public:
    explicit GameServer(const std::filesystem::path& dir);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::string BaseUrl() const;
    const std::filesystem::path& CaFile() const { return ca_.CaFile(); }
    int Port() const { return port_; }

    // The next `times` requests of the path (-1: all) get the fault.
    void Script(const std::string& path, Fault fault, int times = -1, int code = 1006);
    void ClearScripts();
    // Lets every held request answer, as its path is scripted then (NoAnswer scripts end).
    void ReleaseHeld();
    int HeldCount();

    std::vector<Exchange> Transcript();
    void ClearTranscript();
    // The bodies posted to "/api/logs/collect", parsed.
    std::vector<nlohmann::json> LogBatches();

    // Server-side data of a user id (the account's text id), and its versions.
    std::map<std::string, std::string> UserData(const std::string& userId);
    std::map<std::string, int> UserVersions(const std::string& userId);
    void SetUserData(const std::string& userId, const std::string& key, const std::string& json,
                     int version);

private:
    struct Script_ {
        Fault fault = Fault::None;
        int times = -1;
        int code = 0;
    };
    struct User {
        std::int64_t uid = 0;
        std::string token;
        std::map<std::string, std::string> data;
        std::map<std::string, int> versions;
        bool isNew = true;
    };

    void Handle(const httplib::Request& req, httplib::Response& res);
    nlohmann::json Answer(const std::string& path, const nlohmann::json& body,
                          const std::string& token, int& status);
    User* ByToken(const std::string& token, int& code);
    User& ByUserId(const std::string& userId);
    std::string NewToken();

    TestCa ca_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    int held_ = 0;
    std::map<std::string, Script_> scripts_;
    std::vector<Exchange> transcript_;
    std::vector<nlohmann::json> logBatches_;
    std::map<std::string, User> users_;            // by user id
    std::map<std::string, std::string> replaced_;  // old token -> user id
    std::int64_t nextUid_ = 10001;
    std::uint64_t tokenCounter_ = 0;
};

}  // namespace testsupport
