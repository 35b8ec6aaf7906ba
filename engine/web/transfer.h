// One transfer on the worker: the curl handle and everything it writes to. Made only once the
// library has loaded (CurlLibrary::get).
#pragma once

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/web/curl_library.h"
#include "engine/web/shared.h"

namespace eng::web {

class Transfer {
public:
    Transfer(const Request& request, std::shared_ptr<Shared> shared,
             const std::filesystem::path& caFile = {});
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return curl_; }
    bool abortRequested() const { return shared_->abort.load(); }
    // Empty when the transfer can start; otherwise why not (reported by finish()).
    const std::string& setupError() const { return setupError_; }
    // Builds the response, moves a complete file into place and hands the result over.
    void finish(CURLcode code);

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);
    bool write(const char* data, size_t n);
    bool beginBody();
    bool openFile(bool append);
    void closeFile();
    void finishFile(Response& r);
    void publish(Response r);

    const CurlLibrary& lib_ = CurlLibrary::loaded();
    std::shared_ptr<Shared> shared_;
    CURL* curl_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string url_;
    std::string body_;  // request body; curl reads it in place
    std::filesystem::path file_, part_;
    bool streaming_ = false;
    std::FILE* out_ = nullptr;
    std::uint64_t offset_ = 0;  // bytes of the part file we asked the server to skip
    bool bodyStarted_ = false;
    bool bodyToMemory_ = true;
    std::string received_;
    std::uint64_t receivedBytes_ = 0;
    std::string reason_;  // reason phrase of the last status line
    Headers headers_;
    std::string writeError_;
    std::string setupError_;
    std::uint64_t maxBody_ = 0;
    bool tooLarge_ = false;
    curl_mime* mime_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace eng::web
