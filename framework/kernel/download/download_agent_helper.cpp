/*
 * Runs one web request at a time and turns its progress into handler calls. The Download overloads
 * lead to Send, which passes chunks on as they arrive, while update polls for the end and reports
 * completion or an error. Send and Reset both raise generation_, so a chunk callback left from an
 * earlier transfer no longer matches and is ignored.
 */
#include "framework/kernel/download/download_agent_helper.h"

#include "framework/data/clog.h"

namespace gf {

bool WebDownloadAgentHelper::HandlersReady() const {
    if (DownloadAgentHelperUpdateBytes && DownloadAgentHelperUpdateLength &&
        DownloadAgentHelperComplete && DownloadAgentHelperError)
        return true;
    CLog::Error("Download agent helper handler is invalid.");
    return false;
}

void WebDownloadAgentHelper::Download(const std::string& downloadUri, std::any) {
    if (HandlersReady()) Send(downloadUri, {});
}

void WebDownloadAgentHelper::Download(const std::string& downloadUri, int fromPosition, std::any) {
    // An open-ended range: a fromPosition of 500 gives "bytes=500-", from that byte to the end.
    if (HandlersReady()) Send(downloadUri, "bytes=" + std::to_string(fromPosition) + "-");
}

void WebDownloadAgentHelper::Download(const std::string& downloadUri, int fromPosition,
                                      int toPosition, std::any) {
    // Both ends of an HTTP range are included, so 0 and 499 ask for 500 bytes.
    if (HandlersReady())
        Send(downloadUri,
             "bytes=" + std::to_string(fromPosition) + "-" + std::to_string(toPosition));
}

void WebDownloadAgentHelper::Send(const std::string& uri, std::string range) {
    Reset();  // one transfer at a time: an earlier one would keep feeding the handlers
    eng::web::Request request{.url = uri};
    if (!range.empty()) request.headers.emplace_back("Range", std::move(range));
    // The callback can outlive this component, so it holds a reference that reads empty after
    // destruction.
    eng::Ref<WebDownloadAgentHelper> self(this);
    int generation = ++generation_;
    request.onChunk = [self, generation](std::string_view chunk) {
        auto* helper = self.get();
        if (!helper || helper->generation_ != generation || chunk.empty()) return;
        // Counted before the handlers run, because a failed write in one of them calls Reset,
        // which sets the count back to 0.
        helper->received_ += chunk.size();
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(chunk.data()),
                                            chunk.size());
        int length = static_cast<int>(chunk.size());
        // Bytes go before the length, so a progress callback already sees them in SavedLength.
        if (helper->DownloadAgentHelperUpdateBytes)
            helper->DownloadAgentHelperUpdateBytes(
                DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 0, length));
        if (helper->DownloadAgentHelperUpdateLength)
            helper->DownloadAgentHelperUpdateLength(
                DownloadAgentHelperUpdateLengthEventArgs::Create(length));
    };
    received_ = 0;
    request_ = eng::web::send(std::move(request));
}

void WebDownloadAgentHelper::update() {
    if (!request_ || !request_->isDone()) return;
    // Moved out first, so the result is delivered once and a handler may start a new transfer. The
    // local pointer keeps the response alive meanwhile.
    auto request = std::move(request_);
    const auto& response = request->response();
    // Aborting is a deliberate stop, so no handler is told.
    if (response.status == eng::web::Status::Aborted) return;
    if (!response.ok()) {
        // The first value asks the agent to delete its partial file: 416 means the requested range
        // does not fit the file on the server.
        if (DownloadAgentHelperError)
            DownloadAgentHelperError(
                {response.code == RangeNotSatisfiableErrorCode, response.error});
        return;
    }
    if (DownloadAgentHelperComplete)
        DownloadAgentHelperComplete(
            DownloadAgentHelperCompleteEventArgs::Create(static_cast<std::int64_t>(received_)));
}

void WebDownloadAgentHelper::Reset() {
    ++generation_;  // what an aborted transfer still hands over is dropped
    if (request_) request_->abort();
    request_.reset();
    received_ = 0;
}

void WebDownloadAgentHelper::Shutdown() {
    Reset();
    // Destroys the whole scene object, so the helper cannot be used again.
    eng::destroy(&object());
}

}  // namespace gf
