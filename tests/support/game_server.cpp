/*
 * Answers the game's HTTP calls for tests from accounts kept in memory, and bends answers on
 * request. Each GET or POST goes through Handle on a pool thread: it parses the body, takes a
 * scripted fault for the path, may wait, lets Answer read and change the accounts, then alters the
 * JSON and records the exchange. One mutex guards scripts, accounts, transcript and log batches;
 * Answer and the account and token helpers take no lock and need the caller to hold it. The port
 * is bound before the listening thread starts, and held requests must be released before the
 * server stops.
 */
#include "tests/support/game_server.h"

#include <httplib.h>

#include <chrono>

namespace testsupport {

using nlohmann::json;

namespace {

bool IsDataPath(const std::string& path) {
    return path.starts_with("/data/");
}

// Every member of an object (and every entry of an object member) of another JSON type.
json WrongTyped(const json& data) {
    // Swaps strings for 7 and everything else for "x", so {"uid": 10001, "token": "t"} becomes
    // {"uid": "x", "token": 7}. Arrays are replaced whole.
    json out = json::object();
    for (auto& [key, value] : data.items()) {
        // The object itself stays an object, so a reader gets as far as its entries: {"version":
        // {"a": 0}} becomes {"version": {"a": "x"}}.
        if (value.is_object()) {
            json inner = json::object();
            for (auto& [k, v] : value.items()) inner[k] = v.is_string() ? json(7) : json("x");
            out[key] = inner;
        } else if (value.is_string()) {
            out[key] = 7;
        } else {
            out[key] = "x";
        }
    }
    return out;
}

json Envelope(int code, const std::string& msg) {
    return json{{"code", code}, {"msg", msg}};
}

}  // namespace

GameServer::GameServer(const std::filesystem::path& dir) : ca_(dir, "game-server") {
    // ca_ is declared before server_, so the certificate and key exist by now and outlive the
    // server.
    server_ = std::make_unique<httplib::SSLServer>(ca_.ServerCert(), ca_.ServerKey());
    if (!server_->is_valid()) throw std::runtime_error("the TLS server did not start");
    // Held requests each keep a worker; the collector may have twenty-odd in flight.
    server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
    // One request per connection: an idle kept-alive connection would otherwise occupy a pool
    // worker.
    server_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Handle(req, res);
    };
    server_->Get(R"(/.*)", handler);
    server_->Post(R"(/.*)", handler);
    // Binding here rather than in the thread means port_ is set before BaseUrl or NewToken can
    // read it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping a server that is not running yet has no effect, and the destructor's join would
    // then wait on; so the constructor waits for the listener, at most ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

GameServer::~GameServer() {
    // The listening thread ends only after its pool workers do, and a held one may sleep for up to
    // 120 seconds, so they are woken first.
    ReleaseHeld();
    server_->stop();
    thread_.join();
}

std::string GameServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void GameServer::Script(const std::string& path, Fault fault, int times, int code) {
    std::lock_guard lock(mutex_);
    // Replaces the path's whole entry, including what was left of an earlier count. With times 2
    // the next two requests get the fault and the third is answered normally.
    scripts_[path] = {fault, times, code};
}

void GameServer::ClearScripts() {
    std::lock_guard lock(mutex_);
    // Does not wake held requests; once woken they find no script and are answered normally.
    scripts_.clear();
}

void GameServer::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // The wait in Handle tests this flag, so a wake-up without it would put the request back
        // to sleep. Nothing sets it back to false.
        release_ = true;
        for (auto& [path, s] : scripts_)
            if (s.fault == Fault::NoAnswer) s = {};  // later requests answer at once
    }
    // Notified after the lock is gone, so the woken threads can take the mutex at once.
    released_.notify_all();
}

int GameServer::HeldCount() {
    std::lock_guard lock(mutex_);
    // Goes down as each handler wakes, so it can still be above zero right after ReleaseHeld
    // returns.
    return held_;
}

std::vector<Exchange> GameServer::Transcript() {
    std::lock_guard lock(mutex_);
    // A copy made under the lock, which the test can read while requests go on adding exchanges.
    return transcript_;
}

void GameServer::ClearTranscript() {
    std::lock_guard lock(mutex_);
    transcript_.clear();
}

std::vector<json> GameServer::LogBatches() {
    std::lock_guard lock(mutex_);
    return logBatches_;
}

std::map<std::string, std::string> GameServer::UserData(const std::string& userId) {
    std::lock_guard lock(mutex_);
    // Looked up with find, as ByUserId would create the account and use up a uid.
    auto it = users_.find(userId);
    return it == users_.end() ? std::map<std::string, std::string>{} : it->second.data;
}

std::map<std::string, int> GameServer::UserVersions(const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? std::map<std::string, int>{} : it->second.versions;
}

void GameServer::SetUserData(const std::string& userId, const std::string& key,
                             const std::string& text, int version) {
    std::lock_guard lock(mutex_);
    // Creates the account if needed without logging it in: the first login still reports
    // isNewPlayer true, but isDataUploaded true as well. A later update counts on from the given
    // version, 5 to 6.
    User& u = ByUserId(userId);
    u.data[key] = text;
    u.versions[key] = version;
}

std::string GameServer::NewToken() {
    // The counter keeps tokens apart within one server, the port between servers running side by
    // side.
    return "tok-" + std::to_string(port_) + "-" + std::to_string(++tokenCounter_);
}

GameServer::User& GameServer::ByUserId(const std::string& userId) {
    // Inserts only when the id is absent, so an account keeps its uid: the first gets 10001, the
    // next 10002. Map nodes do not move, so the returned reference survives later inserts.
    auto [it, added] = users_.try_emplace(userId);
    if (added) it->second.uid = nextUid_++;
    return it->second;
}

GameServer::User* GameServer::ByToken(const std::string& token, int& code) {
    // Must come before the search: an account made by SetUserData has an empty token until it logs
    // in, and a request without a token would match it.
    if (token.empty()) {
        code = 1004;
        return nullptr;
    }
    for (auto& [id, u] : users_)
        if (u.token == token) return &u;
    // code is written only when the result is null.
    code = replaced_.contains(token) ? 1019 : 1006;
    return nullptr;
}

void GameServer::Handle(const httplib::Request& req, httplib::Response& res) {
    Exchange ex;
    ex.method = req.method;
    ex.path = req.path;
    ex.contentType = req.get_header_value("Content-Type");
    ex.token = req.get_header_value("token");
    json body;  // what the server reads; the transcript keeps the members' order
    if (!req.body.empty()) {
        // Parsed without exceptions, so bad JSON comes back as a discarded value; the transcript
        // then keeps the raw text.
        ex.body = nlohmann::ordered_json::parse(req.body, nullptr, false);
        if (ex.body.is_discarded()) ex.body = req.body;
        body = json::parse(req.body, nullptr, false);
        // As null, a bad body reads like a missing one in Answer, whose object checks then find no
        // members.
        if (body.is_discarded()) body = nullptr;
    }
    // Held to the end except while waiting, so requests are handled one at a time and the
    // transcript follows that order.
    std::unique_lock lock(mutex_);
    Script_ script;
    // A count of 2 goes to 1, then 0, after which the entry is ignored; -1 is never counted down.
    // The script is copied because the entry may change during a wait.
    if (auto it = scripts_.find(req.path); it != scripts_.end() && it->second.times != 0) {
        script = it->second;
        if (it->second.times > 0) --it->second.times;
    }
    if (script.fault == Fault::NoAnswer) {
        ++held_;
        // Waiting gives up the mutex, so other requests and the test's own calls go on meanwhile.
        released_.wait_for(lock, std::chrono::seconds(120), [this] { return release_; });
        --held_;
        // Answered as the path is scripted now (a test may make the held ones fail).
        script = {};
        // A fault scripted in the meantime spends one of its own counts on this request.
        if (auto it = scripts_.find(req.path); it != scripts_.end() && it->second.times != 0) {
            script = it->second;
            if (it->second.times > 0) --it->second.times;
        }
    }
    int status = 200;
    std::string text;
    if (req.path == "/api/logs/collect") {
        // Logs need no token and their code is a text. The batch is stored before any fault is
        // applied, so one answered with a scripted error is still in LogBatches.
        if (body.is_object()) logBatches_.push_back(body);
        text = json{{"code", "0"}, {"msg", ""}}.dump();
    } else {
        // A request that fails on the way (error code, portal page, 500) changes nothing here.
        const bool applied = script.fault == Fault::None || script.fault == Fault::CodeAsText ||
                             script.fault == Fault::WrongTypes ||
                             script.fault == Fault::NoVersions || script.fault == Fault::NoData;
        json answer = applied ? Answer(req.path, body, ex.token, status) : json::object();
        switch (script.fault) {
            case Fault::ErrorCode:
                // The error is in the envelope only; the HTTP status stays 200.
                answer = Envelope(script.code, "scripted");
                break;
            case Fault::CodeAsText:
                // A failed answer is converted too: 1006 becomes "1006".
                answer["code"] = std::to_string(answer.value("code", 0));
                break;
            case Fault::WrongTypes:
                // An error envelope has no data object and passes unchanged.
                if (answer.contains("data") && answer["data"].is_object())
                    answer["data"] = WrongTyped(answer["data"]);
                break;
            case Fault::NoData:
                answer.erase("data");
                break;
            case Fault::NoVersions:
                if (answer.contains("data") && answer["data"].is_object())
                    answer["data"]["version"] = json::object();
                break;
            default:
                break;
        }
        text = answer.dump();
    }
    if (script.fault == Fault::NotJson) text = "<html><body>portal</body></html>";
    // The log branch skips the switch above, so its error envelope is built here, with the code as
    // a text like its normal answer.
    if (script.fault == Fault::ErrorCode && req.path == "/api/logs/collect")
        text = json{{"code", std::to_string(script.code)}, {"msg", "scripted"}}.dump();
    if (script.fault == Fault::Http500) {
        status = 500;
        text = "server error";
    }
    if (script.fault == Fault::Oversized) {
        ex.status = status;
        ex.answer = "(oversized)";
        transcript_.push_back(ex);
        lock.unlock();
        // Static because the provider runs after Handle has returned, when locals would be gone.
        static const std::string head =
            R"({"code":0,"msg":"","data":{"token":"oversized-secret","pad":")";
        static const std::string pad(64 * 1024, 'x');
        res.set_chunked_content_provider(
            "application/json", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the payload bytes sent so far: at 0 the head goes out, then
                // blocks of 65536, the last cut so that the total is exactly kOversizedBytes, and
                // then three bytes that close the JSON.
                if (offset == 0) return sink.write(head.data(), head.size());
                if (offset >= kOversizedBytes) {
                    sink.write("\"}}", 3);
                    sink.done();
                    return true;
                }
                return sink.write(pad.data(), std::min(pad.size(), kOversizedBytes - offset));
            });
        return;
    }
    ex.status = status;
    ex.answer = text;
    // Recorded before the answer is sent, so a client that has its answer finds the exchange in
    // the transcript.
    transcript_.push_back(ex);
    lock.unlock();
    res.status = status;
    res.set_content(text, "application/json");
}

json GameServer::Answer(const std::string& path, const json& body, const std::string& token,
                        int& status) {
    // A missing member and one of another type both read as an empty text.
    auto text = [&](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string()
                   ? body[key].get<std::string>()
                   : std::string();
    };
    auto keys = [&] {
        std::vector<std::string> out;
        if (body.is_object() && body.contains("keys") && body["keys"].is_array())
            for (const auto& k : body["keys"])
                if (k.is_string()) out.push_back(k.get<std::string>());
        return out;
    };
    if (path == "/sys/nowTime") {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        return json{{"code", 0}, {"msg", ""}, {"data", {{"nowTime", ms}}}};
    }
    // These come before the token check, so "/data/bind" works without a token despite its prefix.
    if (path == "/auth/login" || path == "/data/bind" || path == "/auth/unsafe/bind") {
        const std::string userId = text("userId");
        if (userId.empty()) return Envelope(1, "userId missing");
        User& u = ByUserId(userId);
        // Remembering the old token lets ByToken tell a replaced login (1019) from an unknown one
        // (1006).
        if (!u.token.empty()) replaced_[u.token] = userId;
        u.token = NewToken();
        // Read before it is cleared, so just the first login or bind sees true.
        const bool isNew = u.isNew;
        u.isNew = false;
        if (path != "/auth/login")
            return json{{"code", 0},
                        {"msg", ""},
                        {"data", {{"uid", u.uid}, {"userId", userId}, {"token", u.token}}}};
        return json{{"code", 0},
                    {"msg", ""},
                    {"data",
                     {{"uid", u.uid},
                      {"shortId", "s" + std::to_string(u.uid)},
                      {"isNewPlayer", isNew},
                      {"isDataUploaded", !u.data.empty()},
                      {"isNewDevice", false},
                      {"userId", userId},
                      {"attachment", ""},
                      {"token", u.token},
                      {"userExt", ""},
                      {"openId", ""},
                      {"lobby", 0},
                      {"haroute", json::array()},
                      {"lobbyHost", ""},
                      {"param", ""}}}};
    }
    // Checked before the token: an unknown path outside "/data/" gets 404, while one inside it
    // gets 1004 when no token is sent.
    if (!IsDataPath(path)) {
        status = 404;
        return Envelope(404, "no such path");
    }
    int code = 0;
    User* u = ByToken(token, code);
    if (!u) return Envelope(code, "token");
    if (path == "/data/private/update") {
        json versions = json::object();
        if (body.is_object() && body.contains("Datas") && body["Datas"].is_object())
            for (auto& [key, value] : body["Datas"].items()) {
                if (!value.is_string()) continue;
                u->data[key] = value.get<std::string>();
                // Starting at -1 makes the first stored version 0 and the next 1. The reply lists
                // just the keys of this update.
                auto [it, added] = u->versions.try_emplace(key, -1);
                versions[key] = ++it->second;
            }
        return json{{"code", 0}, {"msg", ""}, {"data", {{"version", versions}}}};
    }
    if (path == "/data/private/get") {
        json data = json::object(), versions = json::object();
        // Keys without data are left out of both maps rather than sent as empty.
        for (const auto& k : keys())
            if (u->data.contains(k)) {
                data[k] = u->data[k];
                versions[k] = u->versions[k];
            }
        return json{{"code", 0}, {"msg", ""}, {"data", {{"data", data}, {"version", versions}}}};
    }
    if (path == "/data/private/version") {
        json versions = json::object();
        for (const auto& k : keys())
            if (u->versions.contains(k)) versions[k] = u->versions[k];
        return json{{"code", 0}, {"msg", ""}, {"data", {{"version", versions}}}};
    }
    if (path == "/data/visit/get") {
        // The caller's token is checked, but the data read is that of the account with this uid. 0
        // matches nobody, as uids start at 10001.
        std::int64_t other = body.is_object() ? body.value("uid", std::int64_t(0)) : 0;
        json data = json::object();
        for (auto& [id, user] : users_)
            if (user.uid == other)
                for (const auto& k : keys())
                    if (user.data.contains(k)) data[k] = user.data[k];
        return json{{"code", 0}, {"msg", ""}, {"data", {{"uid", other}, {"data", data}}}};
    }
    // Changes nothing: the account, its data and its token stay usable.
    if (path == "/data/unreg")
        return json{{"code", 0},
                    {"msg", ""},
                    {"data",
                     {{"timeUnReg", 1700000000000LL},
                      {"uid", u->uid},
                      {"state", 1},
                      {"userId", text("userId")}}}};
    if (path == "/data/attachment/get")
        return json{{"code", 0},
                    {"msg", ""},
                    {"data", {{"list", json::array({{{"attachment", "a1"}, {"userId", "u1"}}})}}}};
    // The rest (user ext, uploaded, getall, delete, public data, exists): the envelope.
    return Envelope(0, "");
}

}  // namespace testsupport
