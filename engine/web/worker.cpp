#include "engine/web/worker.h"

#include <algorithm>
#include <mutex>

namespace eng::web {

namespace {
// Transfers running at once; the rest wait their turn here. We queue them ourselves rather
// than through curl's connection limits, whose queued transfers can stall for a second.
constexpr std::size_t kMaxActive = 8;
constexpr int kPollMs = 100;
}  // namespace

Worker::Worker() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

Worker::~Worker() {
    stop_ = true;
    wake();
    thread_.join();
    for (auto& t : active_) curl_multi_remove_handle(multi_, t->handle());
    active_.clear();
    incoming_.clear();
    curl_multi_cleanup(multi_);
}

void Worker::start(const Request& request, std::shared_ptr<Shared> shared,
                   const std::filesystem::path& caFile) {
    auto transfer = std::make_unique<Transfer>(request, std::move(shared), caFile);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    wake();
}

void Worker::wake() {
    curl_multi_wakeup(multi_);
}

void Worker::adoptNew() {
    std::vector<std::unique_ptr<Transfer>> batch;
    {
        std::lock_guard lock(mutex_);
        const std::size_t room = active_.size() < kMaxActive ? kMaxActive - active_.size() : 0;
        const std::size_t n = std::min(room, incoming_.size());
        batch.assign(std::make_move_iterator(incoming_.begin()),
                     std::make_move_iterator(incoming_.begin() + n));
        incoming_.erase(incoming_.begin(), incoming_.begin() + n);
    }
    for (auto& t : batch) {
        if (t->abortRequested()) continue;
        if (!t->setupError().empty()) {
            t->finish(CURLE_FAILED_INIT);
            continue;
        }
        curl_multi_add_handle(multi_, t->handle());
        active_.push_back(std::move(t));
    }
}

void Worker::dropAborted() {
    std::erase_if(active_, [&](const std::unique_ptr<Transfer>& t) {
        if (!t->abortRequested()) return false;
        curl_multi_remove_handle(multi_, t->handle());
        return true;
    });
}

bool Worker::collectFinished() {
    bool any = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](auto& t) { return t->handle() == easy; });
        if (it == active_.end()) continue;
        curl_multi_remove_handle(multi_, easy);
        (*it)->finish(code);
        active_.erase(it);
        any = true;
    }
    return any;
}

void Worker::run() {
    while (!stop_) {
        adoptNew();
        dropAborted();
        int running = 0;
        curl_multi_perform(multi_, &running);
        // A finished transfer frees a connection for a queued one: go round again at once.
        if (!collectFinished()) curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
}

}  // namespace eng::web
