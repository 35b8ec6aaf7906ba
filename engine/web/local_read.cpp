/*
 * Serves simple reads of local files with plain system calls. plainLocalRead() decides from the
 * request alone whether it qualifies and yields the path; readLocal() then opens that path and
 * builds the Response. An empty optional from either one means the request still has to go through
 * curl, while a failed read is a filled Response with an error.
 */
#include "engine/web/local_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace eng::web {

namespace {
// The headers curl reports for a local file: its length, ranges, and its time as HTTP writes
// it (English names whatever the locale).
Headers fileHeaders(const struct stat& st) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    const std::time_t when = st.st_mtime;
    ::gmtime_r(&when, &t);
    char date[40];
    // tm_year counts from 1900, so 94 prints as 1994. The result has the form "Sun, 06 Nov 1994
    // 08:49:37 GMT".
    std::snprintf(date, sizeof date, "%s, %02d %s %4d %02d:%02d:%02d GMT", kDays[t.tm_wday % 7],
                  t.tm_mday, kMonths[t.tm_mon % 12], t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return {{"Content-Length", std::to_string(st.st_size)},
            {"Accept-ranges", "bytes"},
            {"Last-Modified", date}};
}
}  // namespace

std::optional<std::string> plainLocalRead(const Request& r) {
    if (r.method != Method::Get || !r.body.empty() || !r.form.empty() || !r.file.empty() ||
        r.onChunk)
        return std::nullopt;
    std::string path;
    if (!r.url.empty() && r.url.front() == '/')
        path = r.url;
    else if (r.url.starts_with("file:///"))
        path = r.url.substr(7);
    else
        return std::nullopt;
    // Escapes, a query or a fragment: curl's reading of the URL decides.
    if (path.find_first_of("%?#") != std::string::npos) return std::nullopt;
    return path;
}

std::optional<Response> readLocal(const std::string& path, std::uint64_t maxBody,
                                  Progress& progress) {
    Response r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.status = Status::NetworkError;
        r.error = "Couldn't open file " + path;
        return r;
    }
    // Closes the descriptor on every return below.
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer concerns the very file that is
    // read. A directory opens for reading without error and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    progress.expected = size;
    r.headers = fileHeaders(st);
    // A maxBody of 0 means no limit, and a file of exactly maxBody bytes passes.
    if (maxBody > 0 && size > maxBody) {
        r.status = Status::NetworkError;
        r.tooLarge = true;
        r.error = "answer larger than " + std::to_string(maxBody) + " bytes";
        return r;
    }
    r.body.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // read() may deliver less than asked, so it repeats until the size taken from fstat is filled;
    // bytes appended to the file after that are not read.
    while (got < r.body.size()) {
        const ssize_t n = ::read(fd, r.body.data() + got, r.body.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.body.clear();
            r.status = Status::NetworkError;
            r.error = "Couldn't read file " + path;
            return r;
        }
        if (n == 0) break;  // the file shrank while it was read: what was there stands
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that resize() put in where the file turned out shorter.
    r.body.resize(got);
    r.status = Status::Done;
    r.received = got;
    progress.received = got;
    return r;
}

}  // namespace eng::web
