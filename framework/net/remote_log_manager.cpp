#include "framework/net/remote_log_manager.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/data/json.h"
#include "framework/data/secret_mask.h"
#include "framework/media/time/local_clock.h"
#include "framework/media/time/time_helper.h"
#include "framework/net/net_hooks.h"

#ifndef GF_LOG_COLLECT_HOST
#define GF_LOG_COLLECT_HOST ""
#endif

namespace gf {

std::string RemoteLogManager::Host = GF_LOG_COLLECT_HOST;

namespace {

// "yyyy-MM-dd HH:mm:ss", local time. A thread formats each second once: converting to local
// time is the dearest step of taking a line.
const std::string& LineTime() {
    thread_local std::time_t cached = -1;
    thread_local std::string text;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != cached) {
        std::tm tm{};
        localtime_r(&now, &tm);
        char buffer[24];
        std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
        text.assign(buffer, n);
        cached = now;
    }
    return text;
}

// The names the collection service files lines under.
std::string_view TypeName(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info:
            return "Log";
        case eng::LogLevel::Warning:
            return "Warning";
        case eng::LogLevel::Error:
            return "Error";
        case eng::LogLevel::Assert:
            return "Assert";
        case eng::LogLevel::Exception:
            return "Exception";
    }
    return "Log";
}

void AppendMember(std::string& out, const char* name, const std::string& value, bool first) {
    if (!first) out += ',';
    out += '"';
    out += name;
    out += "\":";
    json_text::appendString(out, value);
}

}  // namespace

RemoteLogManager& RemoteLogManager::Instance() {
    if (auto* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("RemoteLogManager");
    if (!object) object = eng::Object::create("RemoteLogManager").get();
    object->keepAcrossLoads();
    auto& manager = object->getOrAdd<RemoteLogManager>();
    instance_ = eng::Ref<RemoteLogManager>(&manager);
    return manager;
}

void RemoteLogManager::awake() {
    inbox_->versionName = NetLinks::VersionName();
    inbox_->packageName = NetLinks::PackageName();
    inbox_->deviceId = NetLinks::DeviceId();
    // Lines go to a server: only a verified https host is used.
    hostOk_ = Host.starts_with("https://");
    url_ = Host + Path;
    if (!hostOk_) eng::log::error("远程日志：日志地址必须是https地址:", Host);
    listener_ = eng::log::listen([inbox = inbox_](const eng::LogEntry& e) { inbox->Take(e); });
}

void RemoteLogManager::onDestroy() {
    if (listener_) eng::log::unlisten(listener_);
    listener_ = 0;
    inbox_->active = false;
    if (instance_.get() == this) instance_.reset();
}

void RemoteLogManager::Inbox::Take(const eng::LogEntry& entry) {
    if (!CLog::IsShowLog() || !active.load()) return;
    // The text is composed outside the lock, in a buffer of this thread that trades places
    // with the record's, so capacities circulate instead of being allocated.
    thread_local std::string message;
    message.assign(Prefix);
    message += TypeName(entry.level);
    message += entry.message;
    message += entry.stackTrace.text();  // named here: only warnings and above carry frames
    message += '\n';
    const std::string& time = LineTime();
    std::lock_guard lock(mutex);
    std::unique_ptr<Record> record;
    if (pending.size() - pendingHead >= MaxPendingRecords) {
        // Offline for long: the oldest line makes room for the newest.
        record = std::move(pending[pendingHead++]);
        dropped.fetch_add(1, std::memory_order_relaxed);
        if (pendingHead >= MaxPendingRecords) {
            pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(pendingHead));
            pendingHead = 0;
        }
    } else if (!pool.empty()) {
        record = std::move(pool.back());
        pool.pop_back();
    } else {
        record = std::make_unique<Record>();
        record->dev_id = deviceId;
        record->appver = versionName;
        record->pkg = packageName;
        ++made;
    }
    record->time.assign(time);
    record->message.swap(message);
    pending.push_back(std::move(record));
}

std::size_t RemoteLogManager::PendingCount() {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->pending.size() - inbox_->pendingHead;
}

std::size_t RemoteLogManager::RecordsMade() {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->made;
}

void RemoteLogManager::update() {
    // The device id may reach the SDK after the collector was made.
    if (!started_ && inbox_->deviceId.empty()) inbox_->deviceId = NetLinks::DeviceId();
    if (!inbox_->deviceId.empty() && !started_ && hostOk_) {
        inbox_->active = true;
        started_ = true;
    }
    if (!inbox_->active) return;
    const double now = eng::time().time;
    SendTick(now);
    StopCheck(now);
}

void RemoteLogManager::SendTick(double now) {
    if (inFlightCount_ > MaxInFlight) {
        eng::log::warning("远程日志：发送数据过多");
        return;
    }
    if (now < nextSendTime_) return;
    nextSendTime_ = now + sendInterval_;
    StoredBatch batch;
    if (!failedBatches_.empty()) {
        // A batch in flight is out of the queue; a failure stores it again at the front.
        batch = std::move(failedBatches_.front());
        failedBatches_.pop_front();
        storedFailures_ -= batch.failures;
    } else {
        batch.body = BuildBatch();
    }
    ++inFlightCount_;
    Upload(std::move(batch));
}

std::string RemoteLogManager::NewUuid() {
    const std::uint64_t a = random_(), b = random_();
    return fmt::format("{:016x}{:016x}{}", a, b, TimeHelper::ToTimestampLong(LocalClock::Now()));
}

std::string RemoteLogManager::BuildBatch() {
    Inbox& in = *inbox_;
    {
        std::lock_guard lock(in.mutex);
        for (std::size_t i = in.pendingHead; i < in.pending.size(); ++i)
            batch_.push_back(std::move(in.pending[i]));
        in.pending.clear();
        in.pendingHead = 0;
    }
    body_.clear();
    body_ += "{\"uuid\":";
    json_text::appendString(body_, NewUuid());
    body_ += ",\"data\":[";
    for (std::size_t i = 0; i < batch_.size(); ++i) {
        const Record& r = *batch_[i];
        if (i) body_ += ',';
        body_ += '{';
        AppendMember(body_, "time", r.time, true);
        AppendMember(body_, "appver", r.appver, false);
        AppendMember(body_, "pkg", r.pkg, false);
        AppendMember(body_, "dev_id", r.dev_id, false);
        AppendMember(body_, "message", r.message, false);
        body_ += '}';
    }
    body_ += "]}";
    {
        std::lock_guard lock(in.mutex);
        for (auto& r : batch_) in.pool.push_back(std::move(r));
    }
    batch_.clear();
    return body_;
}

void RemoteLogManager::Upload(StoredBatch batch) {
    eng::web::Request request{.url = url_,
                              .method = eng::web::Method::Post,
                              .headers = {{"Content-Type", "application/json"}},
                              .body = batch.body,
                              .timeout = 30,
                              .maxBody = MaxAnswerBytes};
    eng::Ref<RemoteLogManager> self(this);
    auto op = eng::web::send(std::move(request));
    op->onDone([self, batch = std::move(batch)](const eng::web::Response& r) mutable {
        if (auto* m = self.get()) m->OnUploaded(std::move(batch), r);
    });
}

void RemoteLogManager::OnUploaded(StoredBatch batch, const eng::web::Response& r) {
    --inFlightCount_;
    if (!r.ok()) {
        // An answer over the limit was never read: only its size goes into the line.
        eng::log::error("远程日志：发送失败Error:", r.error);
        return Failed(std::move(batch));
    }
    const std::string& answer = r.body;
    eng::log::info("收到后台返回的结果：", MaskSecrets(answer));
    JsonTree tree = JsonTree::parse(answer, nullptr, false);
    auto code = tree.is_object() ? tree.find("code") : tree.end();
    auto msg = tree.is_object() ? tree.find("msg") : tree.end();
    const bool readable = tree.is_object() && code != tree.end() && code->is_string() &&
                          (msg == tree.end() || msg->is_null() || msg->is_string());
    if (!readable) {
        eng::log::error("远程日志：解析回执错误：", MaskSecrets(answer));
        return Failed(std::move(batch));
    }
    const bool ok = code->get<std::string>() == "0" &&
                    (msg == tree.end() || msg->is_null() || msg->get<std::string>().empty());
    if (ok) {
        failureCapReached_ = false;
        return;
    }
    Failed(std::move(batch));
}

void RemoteLogManager::Failed(StoredBatch batch) {
    const bool stored = batch.failures > 0;  // a stored batch sent again
    if (storedFailures_ + batch.failures < MaxStoredFailures) {
        ++batch.failures;
        storedFailures_ += batch.failures;
        if (stored)
            failedBatches_.push_front(std::move(batch));
        else
            failedBatches_.push_back(std::move(batch));
        return;
    }
    if (!failureCapReached_) {
        failureCapReached_ = true;
        stopDeadline_ = eng::time().time + StopDelay;
    }
    eng::log::error("远程日志：已经超过最大失败存储容量");
    // Full: a new batch is dropped, a stored one keeps its place and its count.
    if (stored) {
        storedFailures_ += batch.failures;
        failedBatches_.push_front(std::move(batch));
    }
}

void RemoteLogManager::StopCheck(double now) {
    if (failureCapReached_ && now > stopDeadline_) {
        eng::log::warning("远程日志:发送消息失败次数过多，停止远程日志模块");
        inbox_->active = false;
    }
}

}  // namespace gf
