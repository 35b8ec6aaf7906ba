/*
 * Runs web requests on one background thread and leaves each outcome in the request's Shared
 * block. start() queues a plain local read in local_ and turns other requests into a Transfer in
 * incoming_. The loop in run() serves the local reads, moves waiting transfers into active_ as
 * slots free up, drives curl and finishes what is done. mutex_ guards the queues and the creation
 * of the multi handle; active_ needs no lock because other threads leave it alone until the thread
 * is joined.
 */
#include "engine/web/worker.h"

#include <algorithm>
#include <mutex>

#include "engine/web/local_read.h"

namespace eng::web {

namespace {
// Transfers running at once; the rest wait their turn here. We queue them ourselves rather
// than through curl's connection limits, whose queued transfers can stall for a second.
constexpr std::size_t kMaxActive = 8;
// The longest single wait for curl activity; wake() ends it early.
constexpr int kPollMs = 100;

// Result and finished flag change under one lock, so a reader that sees finished also sees the
// whole result. Zero counts, as for an empty file, raise no progress report.
void publish(Shared& shared, Response r, const Progress* progress = nullptr) {
    std::lock_guard lock(shared.mutex);
    if (progress && (progress->received || progress->expected)) {
        shared.progress = *progress;
        shared.progressChanged = true;
    }
    shared.result = std::move(r);
    shared.finished = true;
}
}  // namespace

// thread_ is declared last, so the other members exist before run() starts using them.
Worker::Worker() : thread_([this] { run(); }) {}

Worker::~Worker() {
    stop_ = true;
    wake();
    // Joining comes first: active_ belongs to the thread until then. libcurl also wants the easy
    // handles detached before the multi handle is cleaned up.
    thread_.join();
    std::lock_guard lock(mutex_);
    if (!multi_) return;
    const CurlLibrary& lib = CurlLibrary::loaded();
    for (auto& t : active_) lib.multi_remove_handle(multi_, t->handle());
    active_.clear();
    incoming_.clear();
    lib.multi_cleanup(multi_);
}

// Called from start() and, for a local path that needs curl, from the worker thread; the lock held
// throughout keeps the two from making two handles. A failure is not remembered, so the next
// request tries again.
CURLM* Worker::multi(std::string& error) {
    std::lock_guard lock(mutex_);
    if (multi_) return multi_;
    const CurlLibrary* lib = CurlLibrary::get(error);
    if (!lib) return nullptr;
    multi_ = lib->multi_init();
    if (!multi_) error = "could not create a transfer";
    return multi_;
}

void Worker::start(const Request& request, std::shared_ptr<Shared> shared,
                   const std::filesystem::path& caFile) {
    if (auto path = plainLocalRead(request)) {
        {
            std::lock_guard lock(mutex_);
            local_.push_back(
                {std::move(*path), request.maxBody, request, std::move(shared), caFile});
        }
        // Called outside the block above, since wake() locks the same non-recursive mutex.
        wake();
        return;
    }
    startTransfer(request, std::move(shared), caFile);
}

void Worker::startTransfer(const Request& request, std::shared_ptr<Shared> shared,
                           const std::filesystem::path& caFile) {
    std::string error;
    if (!multi(error)) {
        Response r;
        r.status = Status::NetworkError;
        r.error = error;
        publish(*shared, std::move(r));
        return;
    }
    auto transfer = std::make_unique<Transfer>(request, std::move(shared), caFile);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    wake();
}

void Worker::wake() {
    std::lock_guard lock(mutex_);
    // The flag keeps a wake that comes before the thread starts waiting from being lost. Once curl
    // runs, multi_wakeup interrupts the poll instead.
    wakeSeen_ = true;
    if (multi_) CurlLibrary::loaded().multi_wakeup(multi_);
    woken_.notify_one();
}

void Worker::readLocal() {
    std::vector<LocalRead> batch;
    {
        std::lock_guard lock(mutex_);
        // The jobs are taken out so that no lock is held during disk reads, and because
        // startTransfer() locks mutex_ itself.
        batch.swap(local_);
    }
    for (LocalRead& job : batch) {
        if (job.shared->abort) continue;
        Progress progress;
        if (auto r = web::readLocal(job.path, job.maxBody, progress))
            publish(*job.shared, std::move(*r), &progress);
        else  // not a regular file: curl answers as it always has
            startTransfer(job.request, std::move(job.shared), job.caFile);
    }
}

void Worker::adoptNew() {
    std::vector<std::unique_ptr<Transfer>> batch;
    {
        std::lock_guard lock(mutex_);
        const std::size_t room = active_.size() < kMaxActive ? kMaxActive - active_.size() : 0;
        // With 6 active and 5 waiting, room is 2, so two move over and three stay queued in order.
        const std::size_t n = std::min(room, incoming_.size());
        batch.assign(std::make_move_iterator(incoming_.begin()),
                     std::make_move_iterator(incoming_.begin() + n));
        incoming_.erase(incoming_.begin(), incoming_.begin() + n);
    }
    for (auto& t : batch) {
        if (t->abortRequested()) continue;
        // A transfer that failed to set up is reported at once and never takes a slot.
        if (!t->setupError().empty()) {
            t->finish(CURLE_FAILED_INIT);
            continue;
        }
        CurlLibrary::loaded().multi_add_handle(multi_, t->handle());
        active_.push_back(std::move(t));
    }
}

// Detaches the handle before erase_if destroys its transfer. No result is published: an aborted
// operation has already set its own response.
void Worker::dropAborted() {
    std::erase_if(active_, [&](const std::unique_ptr<Transfer>& t) {
        if (!t->abortRequested()) return false;
        CurlLibrary::loaded().multi_remove_handle(multi_, t->handle());
        return true;
    });
}

bool Worker::collectFinished() {
    const CurlLibrary& lib = CurlLibrary::loaded();
    bool any = false;
    int left = 0;
    while (CURLMsg* msg = lib.multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Both values are copied out first, because the message does not survive
        // multi_remove_handle.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](auto& t) { return t->handle() == easy; });
        if (it == active_.end()) continue;
        lib.multi_remove_handle(multi_, easy);
        (*it)->finish(code);
        active_.erase(it);
        any = true;
    }
    return any;
}

void Worker::run() {
    while (!stop_) {
        readLocal();
        {
            // Until the first transfer needs curl, the thread sleeps until woken.
            std::unique_lock lock(mutex_);
            if (!multi_) {
                woken_.wait(lock, [&] { return wakeSeen_ || stop_; });
                wakeSeen_ = false;
                // Goes back to readLocal(), which serves the job behind the wake and may itself
                // create the multi handle.
                continue;
            }
        }
        adoptNew();
        dropAborted();
        int running = 0;
        const CurlLibrary& lib = CurlLibrary::loaded();
        lib.multi_perform(multi_, &running);
        // A finished transfer frees a connection for a queued one: go round again at once.
        if (!collectFinished()) lib.multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
}

}  // namespace eng::web
