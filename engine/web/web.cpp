/*
 * Hands requests to the worker and brings their results back into the frame loop. An operation and
 * the worker share a Shared block: the worker fills it under its mutex, and pump() calls sync() on
 * the live operations to take from it and run the callbacks. What callers read from an operation
 * therefore changes in sync() or abort(), not whenever the worker makes headway. An operation
 * stays in the live list until sync() has reported it, so it outlives a caller that drops its
 * pointer.
 */
#include "engine/web/web.h"

#include <strings.h>

#include <chrono>
#include <thread>

#include "engine/core/player.h"
#include "engine/web/shared.h"
#include "engine/web/worker.h"

namespace eng::web {

std::string Response::header(std::string_view name) const {
    // A name that occurs twice yields its first value.
    for (auto& [n, v] : headers)
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return v;
    return {};
}

Operation::Operation(Request request)
    : request_(std::move(request)), shared_(std::make_shared<Shared>()) {}

Operation::~Operation() {
    // Nobody can read the result any more: let the worker drop the transfer.
    if (!isDone()) shared_->abort = true;
}

float Operation::progress() const {
    if (isDone()) return 1.f;
    return progress_.expected ? static_cast<float>(progress_.received) / progress_.expected : 0.f;
}

float Operation::uploadProgress() const {
    if (isDone() || request_.body.empty()) return isDone() ? 1.f : 0.f;
    return progress_.toSend ? static_cast<float>(progress_.sent) / progress_.toSend : 0.f;
}

// The response is settled here without waiting for the worker; the next sync() just reports it.
// The wake lets the worker drop the transfer promptly, and is skipped when the worker is already
// gone.
void Operation::abort() {
    if (isDone()) return;
    shared_->abort = true;
    response_.status = Status::Aborted;
    response_.error = "Request aborted";
    if (auto worker = worker_.lock()) worker->wake();
}

bool Operation::sync() {
    if (reported_) return true;
    std::string chunks;
    Progress progress;
    bool progressChanged = false, finished = false;
    Response result;
    {
        // The lock covers just the hand-over, so slow callbacks below do not hold up the worker.
        // Swapping out the chunks and clearing the flag keeps the next frame from delivering them
        // again.
        std::lock_guard lock(shared_->mutex);
        chunks.swap(shared_->chunks);
        progress = shared_->progress;
        progressChanged = std::exchange(shared_->progressChanged, false);
        finished = shared_->finished;
        if (finished) result = std::move(shared_->result);
    }
    const bool aborted = response_.status == Status::Aborted;
    if (!aborted) {
        if (progressChanged) {
            progress_ = progress;
            if (onProgress_) onProgress_(progress_);
        }
        if (!chunks.empty() && request_.onChunk) request_.onChunk(chunks);
        if (!finished) return false;
        response_ = std::move(result);
    }
    reported_ = true;
    if (onDone_) onDone_(response_);
    return true;
}

Web::Web(Player& player) : player_(player), worker_(std::make_shared<Worker>()) {
    system_ = player_.addSystem(
        Phase::Events, [this] { pump(); }, -100);
}

Web::~Web() {
    // The system's lambda captures this, so it must be removed before the members go.
    player_.removeSystem(system_);
}

Web& Web::of(Player& player) {
    if (Web* web = player.get<Web>()) return *web;
    return player.set(std::make_shared<Web>(player));
}

std::shared_ptr<Operation> Web::send(Request request) {
    auto op = std::make_shared<Operation>(std::move(request));
    op->worker_ = worker_;
    worker_->start(op->request_, op->shared_, caFile_);
    live_.push_back(op);
    return op;
}

namespace {
bool isLocal(const std::string& url) {
    return url.starts_with("file://") || (!url.empty() && url.front() == '/');
}

// Headless frames last no real time: a local file read finishes by the next frame, as on a
// device whose frames are longer than such reads, so a headless run replays frame for frame.
// Bounded, so a stuck read only costs time.
void awaitLocal(const Request& request, Shared& shared) {
    if (!isLocal(request.url)) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        {
            // Locked in its own scope: the worker needs this mutex to publish, so it must be free
            // during the sleep.
            std::lock_guard lock(shared.mutex);
            if (shared.finished) return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}
}  // namespace

void Web::pump() {
    if (player_.options().headless)
        for (auto& op : live_)
            if (!op->isDone()) awaitLocal(op->request_, *op->shared_);
    // Callbacks may send new requests; they are picked up next frame.
    auto batch = live_;
    // batch holds its own pointers, so erasing from live_ disturbs neither this loop nor the
    // operation in hand.
    for (auto& op : batch)
        if (op->sync()) std::erase(live_, op);
}

std::shared_ptr<Operation> send(Request request) {
    return Web::of(Player::current()).send(std::move(request));
}

Task<Response> fetch(Request request) {
    TaskSource<Response> done;
    auto op = send(std::move(request));
    // Attaching the callback after send() is in time, because it runs from a later pump().
    op->onDone([done](const Response& r) mutable { done.set(r); });
    return done.task();
}

}  // namespace eng::web
