// Web requests and downloads: http(s) and file:// URLs, on a worker thread, finished in the
// frame loop.
//
//   auto op = eng::web::send({.url = "https://example.org/a.json"});
//   ...every frame: if (op->isDone()) use(op->response());
//
//   op->onDone([](const eng::web::Response& r) { if (r.ok()) parse(r.body); });
//
//   eng::web::Request req{.url = url, .timeout = 30};                  // in a routine; a named
//   eng::web::Response r = co_await eng::web::fetch(std::move(req));   // request, as g++ 12
//                                                                      // frees a braced one twice
//
//   eng::web::send({.url = url, .file = "cache/pack.zip", .resume = true});  // download to file
//
// Nothing blocks the main thread: transfers run on one worker thread (libcurl multi), and every
// result, progress figure, streamed chunk and callback reaches the caller in the Events phase of
// a later frame, on the main thread. A request that reads a local file finishes in a later frame
// like a remote one. TLS peers and host names are always verified; redirects go to http(s) only,
// and those of an https request to https only. Give maxBody for any answer from outside: the
// worker then never holds more than that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/web/form.h"

namespace eng {
class Player;
}

namespace eng::web {

enum class Method { Get, Post, Put };

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    // http://, https://, file:///… or a bare absolute path (read as a file URL).
    std::string url;
    Method method = Method::Get;
    Headers headers;
    std::string body;  // sent with POST and PUT
    // Whole transfer, in real seconds; 0: no limit. Callers own their time-outs.
    double timeout = 0;
    double connectTimeout = 15;
    // When set, the body is written to this file instead of memory. It arrives in
    // "<file>.part" and is moved into place only once complete, so a cut download never
    // leaves a file that looks whole.
    std::filesystem::path file;
    // With file: continue a cut download from the size of "<file>.part" (Range: bytes=N-).
    bool resume = false;
    // When set, the body is handed over in pieces as it arrives instead of being kept.
    std::function<void(std::string_view chunk)> onChunk;
    // The largest answer body taken, in bytes (to memory, file or chunks); 0: no limit. A
    // longer one is refused by its announced length before it is read, or cut off as soon as
    // it passes the limit; the request then fails with tooLarge set.
    std::uint64_t maxBody = 0;
    // When not empty, posted as this form instead of body (method Post is implied).
    Form form;
};

enum class Status { Pending, Done, NetworkError, HttpError, Aborted };

struct Response {
    Status status = Status::Pending;
    long code = 0;      // HTTP status; 0 for file URLs and when nothing was answered
    std::string error;  // network or HTTP error text; empty on success
    std::string body;   // the body unless it went to a file or to onChunk
    Headers headers;    // of the last response, after redirects
    // Bytes of the body received by this request (not counting a resumed part).
    std::uint64_t received = 0;
    // Where a resumed download started.
    std::uint64_t resumedFrom = 0;
    // The answer passed Request::maxBody; the body is empty.
    bool tooLarge = false;

    bool ok() const { return status == Status::Done; }
    bool isNetworkError() const { return status == Status::NetworkError; }
    bool isHttpError() const { return status == Status::HttpError; }
    // Case-insensitive; empty when absent.
    std::string header(std::string_view name) const;
};

struct Progress {
    std::uint64_t received = 0, expected = 0;  // expected 0: unknown
    std::uint64_t sent = 0, toSend = 0;
};

class Web;
class Worker;
struct Shared;

// A request in flight. Its state changes only in the frame loop, so it reads the same for the
// whole frame. Main thread only.
class Operation : public AsyncOp {
public:
    explicit Operation(Request request);
    ~Operation() override;

    bool isDone() const override { return response_.status != Status::Pending; }
    // Download progress, 0..1 (0 while the size is unknown).
    float progress() const override;
    float uploadProgress() const;
    const Progress& transferred() const { return progress_; }
    const Response& response() const { return response_; }
    const Request& request() const { return request_; }

    // Called once, in the frame loop, when the request finishes (also when aborted).
    void onDone(std::function<void(const Response&)> fn) { onDone_ = std::move(fn); }
    void onProgress(std::function<void(const Progress&)> fn) { onProgress_ = std::move(fn); }

    // Stops the transfer: isDone() is true at once with Status::Aborted; onDone follows in the
    // next frame. A partial ".part" file is kept for a later resume.
    void abort();

private:
    friend class Web;
    // Takes what the worker produced; returns true once finished and reported.
    bool sync();

    Request request_;
    std::shared_ptr<Shared> shared_;
    std::weak_ptr<Worker> worker_;
    Response response_;
    Progress progress_;
    std::function<void(const Response&)> onDone_;
    std::function<void(const Progress&)> onProgress_;
    bool reported_ = false;
};

// The player's web service: owns the worker thread and finishes requests in Phase::Events.
class Web {
public:
    explicit Web(Player& player);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // The player's service, made on first use.
    static Web& of(Player& player);

    std::shared_ptr<Operation> send(Request request);
    std::size_t inFlight() const { return live_.size(); }

    // The certificates https peers are checked against, for requests sent from now on; empty
    // (the default): the system's. Peer and host-name checks stay on either way.
    void setCaFile(std::filesystem::path file) { caFile_ = std::move(file); }
    const std::filesystem::path& caFile() const { return caFile_; }

private:
    void pump();

    Player& player_;
    std::shared_ptr<Worker> worker_;
    std::vector<std::shared_ptr<Operation>> live_;
    std::filesystem::path caFile_;
    int system_ = 0;
};

// On the current player's web service.
std::shared_ptr<Operation> send(Request request);
// Awaitable from a routine; failures are in the response, never thrown.
Task<Response> fetch(Request request);

}  // namespace eng::web
