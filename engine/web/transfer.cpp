/*
 * Runs one request through a curl easy handle. The constructor turns the Request into options and
 * opens the partial file if the body goes to disk; curl then calls the static callbacks, which
 * collect headers, route the body to memory, file or shared chunks, and report progress. finish()
 * converts curl's result code into a Response, settles the file and publishes last. What crosses
 * to the main thread goes through Shared under its mutex. Errors met along the way are parked in
 * members until finish() picks the one to report.
 */
#include "engine/web/transfer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace eng::web {

namespace {

std::string fileUrl(const std::string& url) {
    // A bare absolute path reads as a local file.
    if (!url.empty() && url.front() == '/') return "file://" + url;
    return url;
}

bool isHttps(std::string_view url) {
    return url.size() >= 8 &&
           std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Header lines arrive with their line ending, so "gzip\r\n" becomes "gzip".
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
        s.remove_suffix(1);
    return std::string(s);
}

// "bytes 100-199/200" -> first = 100, total = 200; "bytes */200" -> total = 200.
struct ContentRange {
    // -1 means not given, which no real offset or size can equal.
    std::int64_t first = -1, total = -1;
};
ContentRange parseContentRange(std::string_view v) {
    ContentRange r;
    if (!v.starts_with("bytes ")) return r;
    v.remove_prefix(6);
    auto slash = v.find('/');
    if (slash == std::string_view::npos) return r;
    auto range = v.substr(0, slash), total = v.substr(slash + 1);
    std::from_chars(total.data(), total.data() + total.size(), r.total);
    if (range != "*") {
        auto dash = range.find('-');
        std::from_chars(range.data(),
                        range.data() + (dash == std::string_view::npos ? range.size() : dash),
                        r.first);
    }
    return r;
}

}  // namespace

// curl_ is created through lib_, so lib_ has to be declared before it in the class. A failure here
// does not throw: it leaves setupError_ set, which finish() reports ahead of anything else.
Transfer::Transfer(const Request& request, std::shared_ptr<Shared> shared,
                   const std::filesystem::path& caFile)
    : shared_(std::move(shared)),
      curl_(lib_.easy_init()),
      url_(fileUrl(request.url)),
      body_(request.body),
      file_(request.file),
      streaming_(static_cast<bool>(request.onChunk)),
      maxBody_(request.maxBody) {
    if (!curl_) {
        setupError_ = "could not create a transfer";
        return;
    }
    lib_.easy_setopt(curl_, CURLOPT_URL, url_.c_str());
    // curl keeps this pointer, the ones given to the callbacks and the error buffer's address, so
    // the object must stay at one address as long as the handle lives.
    lib_.easy_setopt(curl_, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for its timeouts, which would be unsafe with several threads.
    lib_.easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    lib_.easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    // Local files are allowed for the request's own URL only; the narrower redirect list below
    // leaves them out.
    lib_.easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https,file");
    lib_.easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
    lib_.easy_setopt(curl_, CURLOPT_MAXREDIRS, 10L);
    // A secure request stays secure: its redirects may only lead to https.
    lib_.easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url_) ? "https" : "http,https");
    lib_.easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    lib_.easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) lib_.easy_setopt(curl_, CURLOPT_CAINFO, caFile.c_str());
    lib_.easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    lib_.easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout * 1000));
    // Without a positive timeout the option stays unset and curl puts no limit on the whole
    // transfer.
    if (request.timeout > 0)
        lib_.easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout * 1000));

    // curl does not copy this list, so it is kept in a member until the handle is gone.
    for (auto& [name, value] : request.headers)
        headerList_ = lib_.slist_append(headerList_, (name + ": " + value).c_str());
    if (headerList_) lib_.easy_setopt(curl_, CURLOPT_HTTPHEADER, headerList_);

    Method method = request.method;
    const bool form = !request.form.empty();
    // A form turns a Get into a Post but leaves a Put as it is. A form without files replaces the
    // request's body; one with files is attached further down.
    if (form) {
        if (method == Method::Get) method = Method::Post;
        if (!request.form.multipart()) body_ = request.form.encoded();
    }
    switch (method) {
        case Method::Get:
            break;
        case Method::Put:
            // Changes only the verb; the body is then sent the same way as for a Post.
            lib_.easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "PUT");
            [[fallthrough]];
        case Method::Post:
            // curl reads the body from this buffer during the transfer, so body_ must not change
            // until it ends. The explicit size lets the body contain zero bytes.
            lib_.easy_setopt(curl_, CURLOPT_POSTFIELDS, body_.data());
            lib_.easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body_.size()));
            break;
    }
    // Has to follow the switch: the body option set last wins, so the multipart body replaces the
    // plain one while a Put keeps its verb.
    if (form && request.form.multipart()) {
        mime_ = lib_.mime_init(curl_);
        for (const Form::Part& p : request.form.parts()) {
            curl_mimepart* part = lib_.mime_addpart(mime_);
            lib_.mime_name(part, p.name.c_str());
            lib_.mime_data(part, p.data.data(), p.data.size());
            if (!p.file) continue;
            // The file name is what marks a part as a file for the receiver, so the field's name
            // stands in when none was given.
            lib_.mime_filename(part, (p.fileName.empty() ? p.name : p.fileName).c_str());
            lib_.mime_type(part,
                           p.mimeType.empty() ? "application/octet-stream" : p.mimeType.c_str());
        }
        lib_.easy_setopt(curl_, CURLOPT_MIMEPOST, mime_);
    }
    // An announced length over the limit is refused before any of the body is read; a body
    // without one is cut off in write().
    if (maxBody_ > 0)
        lib_.easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));

    lib_.easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    lib_.easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    lib_.easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    lib_.easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    lib_.easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    lib_.easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    lib_.easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);

    // The body is written beside the target, "map.bin" as "map.bin.part", and takes the final name
    // only on success. A resumed request asks for the rest: with 100 bytes present the range is
    // "100-" and the file is opened for appending.
    if (!file_.empty()) {
        part_ = file_;
        part_ += ".part";
        std::error_code ec;
        if (request.resume && std::filesystem::is_regular_file(part_, ec))
            offset_ = std::filesystem::file_size(part_, ec);
        if (offset_ > 0)
            lib_.easy_setopt(curl_, CURLOPT_RANGE, (std::to_string(offset_) + "-").c_str());
        if (!openFile(offset_ > 0)) return;
    }
}

// The handle goes before the form and header list because it still refers to them. Both of those
// frees accept null.
Transfer::~Transfer() {
    closeFile();
    if (curl_) lib_.easy_cleanup(curl_);
    lib_.mime_free(mime_);
    lib_.slist_free_all(headerList_);
}

bool Transfer::openFile(bool append) {
    // Also called in mid-transfer to start the part over, when an earlier stream is still open.
    closeFile();
    std::error_code ec;
    // A failure to create the directory is not reported here; the fopen() below then fails and
    // gives the reason.
    if (part_.has_parent_path()) std::filesystem::create_directories(part_.parent_path(), ec);
    out_ = std::fopen(part_.c_str(), append ? "ab" : "wb");
    if (!out_) {
        setupError_ =
            "cannot write " + part_.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    return true;
}

void Transfer::closeFile() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

// Decides where the body goes once the status is known.
bool Transfer::beginBody() {
    bodyStarted_ = true;
    long code = 0;
    lib_.easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 400) return true;  // an error page is kept in memory for its text
    bodyToMemory_ = !streaming_ && file_.empty();
    if (file_.empty() || offset_ == 0) return true;
    if (code == 206) {
        // The server must continue exactly where the part ends: with offset_ 100, "bytes
        // 100-199/200" is accepted. A missing header parses to -1 and is refused, since appending
        // at an unknown position would corrupt the file. Header names are compared without regard
        // to case.
        auto range = parseContentRange([&] {
            for (auto& [n, v] : headers_)
                if (lib_.strequal(n.c_str(), "Content-Range")) return v;
            return std::string();
        }());
        if (range.first != static_cast<std::int64_t>(offset_)) {
            writeError_ = "server resumed at the wrong offset";
            return false;
        }
        return true;
    }
    // The server ignored the range and sends the whole file: start the part over.
    offset_ = 0;
    return openFile(false);
}

// Takes one piece of the body; false makes curl end the transfer.
bool Transfer::write(const char* data, size_t n) {
    if (!bodyStarted_ && !beginBody()) return false;
    long code = 0;
    lib_.easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    // Checked before the piece is stored: with a limit of 100 and 90 bytes received, 10 more pass
    // and 20 more do not. The swap gives the memory back at once, which clear() would not.
    if (maxBody_ > 0 && receivedBytes_ + n > maxBody_) {
        tooLarge_ = true;
        std::string().swap(received_);
        return false;
    }
    receivedBytes_ += n;
    if (code >= 400 || bodyToMemory_) {
        // Under a limit the buffer is made once, for the announced length or the limit: its
        // pages become resident only as the body fills them, and no copies are left behind by
        // growing.
        if (maxBody_ > 0 && received_.capacity() == 0) {
            curl_off_t length = -1;
            lib_.easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            const std::uint64_t size =
                length >= 0 && std::uint64_t(length) < maxBody_ ? std::uint64_t(length) : maxBody_;
            received_.reserve(static_cast<std::size_t>(std::max<std::uint64_t>(size, n)));
        }
        received_.append(data, n);
    } else if (out_) {
        // A short count means the write failed, for instance on a full disk.
        if (std::fwrite(data, 1, n, out_) != n) {
            writeError_ =
                "cannot write " + part_.string() + ": " + std::generic_category().message(errno);
            return false;
        }
    } else if (streaming_) {
        // The main thread takes chunks while the transfer runs, so the append needs the lock.
        std::lock_guard lock(shared_->mutex);
        shared_->chunks.append(data, n);
    }
    return true;
}

// Any return other than the number of bytes offered makes curl fail the transfer with a write
// error.
size_t Transfer::onWrite(char* data, size_t size, size_t count, void* self) {
    size_t n = size * count;
    return static_cast<Transfer*>(self)->write(data, n) ? n : 0;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // curl does not end the line with a zero, so its length has to be carried along.
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): forget the previous one's headers.
        t->headers_.clear();
        auto sp = line.find(' ');
        // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". A
        // status line without one leaves it empty.
        sp = sp == std::string_view::npos ? sp : line.find(' ', sp + 1);
        t->reason_ = sp == std::string_view::npos ? std::string() : trim(line.substr(sp + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon only, so a value such as a URL keeps its own. The blank line
        // that ends the headers has no colon and is skipped.
        t->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return n;
}

int Transfer::onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                         curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(self);
    {
        std::lock_guard lock(t->shared_->mutex);
        Progress p{static_cast<std::uint64_t>(dlNow), static_cast<std::uint64_t>(dlTotal),
                   static_cast<std::uint64_t>(ulNow), static_cast<std::uint64_t>(ulTotal)};
        auto& old = t->shared_->progress;
        // curl calls this repeatedly even when nothing moved; the comparison keeps progressChanged
        // from being set without news.
        if (p.received != old.received || p.expected != old.expected || p.sent != old.sent ||
            p.toSend != old.toSend) {
            old = p;
            t->shared_->progressChanged = true;
        }
    }
    // A non-zero return makes curl abort the transfer.
    return t->abortRequested() ? 1 : 0;
}

void Transfer::finishFile(Response& r) {
    // Closing flushes what is still buffered, so the size and the rename below see the complete
    // file.
    closeFile();
    std::error_code ec;
    if (r.code == 416 && offset_ > 0) {
        // Asked to resume past the end: whole when the server's size is the part's size.
        auto range = parseContentRange(r.header("Content-Range"));
        if (range.total != static_cast<std::int64_t>(offset_)) {
            std::filesystem::remove(part_, ec);
            r.status = Status::HttpError;
            r.error =
                "HTTP 416 " + reason_ + ": the partial file " + part_.string() + " was discarded";
            return;
        }
        r.error.clear();
        r.status = Status::Done;
    }
    if (r.status != Status::Done) {
        // Keep a part worth resuming; an empty one is only litter.
        if (std::filesystem::file_size(part_, ec) == 0) std::filesystem::remove(part_, ec);
        return;
    }
    // Replaces an existing target in one step, so a reader finds either the old file or the
    // complete new one. If it fails, the part stays where it is.
    std::filesystem::rename(part_, file_, ec);
    if (ec) {
        r.status = Status::NetworkError;
        r.error = "cannot move " + part_.string() + " to " + file_.string() + ": " + ec.message();
    }
}

// The order of the tests matters. Stopping in write() reaches this point as a general curl write
// error, so the specific causes recorded in members are looked at before the code itself.
void Transfer::finish(CURLcode code) {
    Response r;
    lib_.easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &r.code);
    r.headers = std::move(headers_);
    // Counts only this transfer's bytes; those already in the part are reported by resumedFrom.
    r.received = receivedBytes_;
    r.resumedFrom = offset_;
    if (!setupError_.empty()) {
        r.status = Status::NetworkError;
        r.error = setupError_;
    } else if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        r.status = Status::NetworkError;
        r.tooLarge = true;
        r.error = "answer larger than " + std::to_string(maxBody_) + " bytes";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && isHttps(url_)) {
        // The request itself was https, so only a redirect can have asked for another scheme.
        r.status = Status::NetworkError;
        r.error = "redirect from https to a non-https URL refused";
        if (errorBuffer_[0]) r.error += std::string(" (") + errorBuffer_ + ")";
    } else if (code != CURLE_OK) {
        r.status = Status::NetworkError;
        r.error = !writeError_.empty() ? writeError_
                  : errorBuffer_[0]    ? errorBuffer_
                                       : lib_.easy_strerror(code);
    } else if (r.code >= 400) {
        // curl ends an HTTP error with CURLE_OK here, so the status code has to be tested
        // separately.
        r.status = Status::HttpError;
        r.error = "HTTP " + std::to_string(r.code) + (reason_.empty() ? "" : " " + reason_);
    } else {
        r.status = Status::Done;
    }
    // An error page's text stays readable even when the body was meant for a file.
    r.body = std::move(received_);
    if (!file_.empty()) finishFile(r);
    // Comes last so that the file already has its final name when the main thread sees the request
    // as finished.
    publish(std::move(r));
}

void Transfer::publish(Response r) {
    std::lock_guard lock(shared_->mutex);
    // Result and flag change under one lock, so whoever sees finished while holding the mutex also
    // sees the whole result.
    shared_->result = std::move(r);
    shared_->finished = true;
}

}  // namespace eng::web
