// What a download helper and the download manager report, checked where they are made.
#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <string>

namespace gf {

struct DownloadAgentHelperUpdateBytesEventArgs {
    std::span<const std::uint8_t> Bytes;
    int Offset = 0;
    int Length = 0;
    // Throws GameFrameException for an empty array, an offset or length outside it.
    static DownloadAgentHelperUpdateBytesEventArgs Create(std::span<const std::uint8_t> bytes,
                                                          int offset, int length);
};

struct DownloadAgentHelperUpdateLengthEventArgs {
    int DeltaLength = 0;
    static DownloadAgentHelperUpdateLengthEventArgs Create(int deltaLength);
};

struct DownloadAgentHelperCompleteEventArgs {
    std::int64_t Length = 0;
    static DownloadAgentHelperCompleteEventArgs Create(std::int64_t length);
};

struct DownloadAgentHelperErrorEventArgs {
    bool DeleteDownloading = false;
    std::string ErrorMessage;
};

struct DownloadBaseEventArgs {
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::int64_t CurrentLength = 0;
    std::any UserData;
};
struct DownloadStartEventArgs : DownloadBaseEventArgs {};
struct DownloadUpdateEventArgs : DownloadBaseEventArgs {};
struct DownloadSuccessEventArgs : DownloadBaseEventArgs {};
struct DownloadFailureEventArgs : DownloadBaseEventArgs {
    std::string ErrorMessage;
};

}  // namespace gf
