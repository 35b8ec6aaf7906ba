/*
 * Builds the values a download helper reports, throwing GameFrameException for a bad argument so
 * that listeners need not repeat the checks. The bytes event holds a view, not a copy, so the
 * buffer must outlive its use.
 */
#include "framework/kernel/download/download_events.h"

#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

DownloadAgentHelperUpdateBytesEventArgs DownloadAgentHelperUpdateBytesEventArgs::Create(
    std::span<const std::uint8_t> bytes, int offset, int length) {
    if (bytes.data() == nullptr)
        throw GameFrameException(
            "Create DownloadAgentHelperUpdateBytesEventArgs: Bytes is invalid.");
    // An empty span with a non-null pointer is caught here, since no offset lies below a size of
    // zero.
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size())
        throw GameFrameException(
            "Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid.");
    // The sum is taken in size_t to avoid int overflow. With 10 bytes and offset 4, length 6
    // passes and 7 throws.
    if (length <= 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size())
        throw GameFrameException(
            "Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid.");
    return {bytes, offset, length};
}

DownloadAgentHelperUpdateLengthEventArgs DownloadAgentHelperUpdateLengthEventArgs::Create(
    int deltaLength) {
    if (deltaLength <= 0)
        throw GameFrameException(
            "Create DownloadAgentHelperUpdateLengthEventArgs: Delta length is invalid.");
    return {deltaLength};
}

DownloadAgentHelperCompleteEventArgs DownloadAgentHelperCompleteEventArgs::Create(
    std::int64_t length) {
    // Zero is accepted here, unlike in the delta event.
    if (length < 0)
        throw GameFrameException("DownloadAgentHelperCompleteEventArgs下载的长度是无效的");
    return {length};
}

}  // namespace gf
