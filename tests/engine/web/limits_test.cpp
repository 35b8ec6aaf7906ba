// What an answer from outside can make the client do: a body over the limit is refused unread
// (by its announced length, or cut off as it arrives), a certificate for another host name is
// refused, and forms go out as the server's form parser reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "local_server.h"
#include "tests/support/test_ca.h"

namespace fs = std::filesystem;
using eng::web::Status;

namespace {

// This is 4194304 bytes, the number the error text below has to name.
constexpr std::uint64_t kLimit = 4 * 1024 * 1024;
// Ten times the limit, so an answer that was read whole could not be mistaken for one that was
// cut.
constexpr std::size_t kHuge = 40 * 1024 * 1024;

class WebLimits : public ::testing::Test {
protected:
    WebLimits()
        : dir_(fs::temp_directory_path() / ("web_limits_" + std::to_string(::getpid()))),
          player_(eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false}) {
    }
    ~WebLimits() override { fs::remove_all(dir_); }
    // Runs frames until the request is done, for at most 20 seconds. The reference points into
    // op_, which the next Run replaces, so finish with one response before asking for another.
    const eng::web::Response& Run(eng::web::Request request) {
        op_ = eng::web::send(std::move(request));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!op_->isDone() && std::chrono::steady_clock::now() < end) {
            player_.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(op_->isDone());
        return op_->response();
    }
    // Declared before player_, whose initialiser reads it.
    fs::path dir_;
    eng::Player player_;
    std::shared_ptr<eng::web::Operation> op_;
};

// A body of n bytes in 64 KB pieces without a length, as a streaming server sends it.
void Chunked(httplib::Response& res, std::size_t n) {
    // The offset counts the bytes sent so far, and the last piece is shortened to what is left.
    // The limit of 4 MB is 64 full pieces, after which the offset equals n and the stream ends.
    res.set_chunked_content_provider(
        "application/json", [n](std::size_t offset, httplib::DataSink& sink) {
            static const std::string piece(64 * 1024, 'x');
            if (offset >= n) {
                sink.done();
                return true;
            }
            return sink.write(piece.data(), std::min(piece.size(), n - offset));
        });
}

TEST_F(WebLimits, AnAnswerOverTheLimitIsRefusedUnread) {
    LocalServer server;
    const std::string huge(kHuge, 'x');
    // set_content announces the length, so this answer can be refused from its headers alone.
    server->Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(huge, "application/json");
    });
    server->Get("/stream",
                [](const httplib::Request&, httplib::Response& res) { Chunked(res, kHuge); });
    // The size has to win over the status: this must come back as a network error and not as an
    // HTTP 500.
    server->Get("/error-page", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        Chunked(res, kHuge);
    });
    // Exactly the limit and with no announced length, so the count made on arrival may refuse only
    // what goes beyond it.
    server->Get("/at-limit",
                [](const httplib::Request&, httplib::Response& res) { Chunked(res, kLimit); });
    for (const char* path : {"/sized", "/stream", "/error-page"}) {
        SCOPED_TRACE(path);
        const auto& r = Run({.url = server.url(path), .maxBody = kLimit});
        EXPECT_EQ(r.status, Status::NetworkError);
        EXPECT_TRUE(r.tooLarge);
        EXPECT_EQ(r.error, "answer larger than 4194304 bytes");
        EXPECT_TRUE(r.body.empty());
        EXPECT_LE(r.received, kLimit);
    }
    const auto& whole = Run({.url = server.url("/at-limit"), .maxBody = kLimit});
    EXPECT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.body.size(), kLimit);
    EXPECT_FALSE(whole.tooLarge);
}

TEST_F(WebLimits, ACertificateForAnotherHostNameIsRefused) {
    testsupport::TestCa ca(dir_ / "ca", "web");  // signed for 127.0.0.1 only
    LocalServer server(std::make_unique<httplib::SSLServer>(ca.ServerCert(), ca.ServerKey()));
    server->Get("/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    // With the CA trusted, the second request can fail only over the host name.
    eng::web::Web::of(player_).setCaFile(ca.CaFile());
    const std::string port = std::to_string(server.port());
    // Goes first to show that the certificate and its CA are accepted under the right name.
    const auto& right = Run({.url = "https://127.0.0.1:" + port + "/x"});
    EXPECT_TRUE(right.ok()) << right.error;
    // The same trusted certificate, reached under a name it was not made for (still loopback).
    const auto& wrong = Run({.url = "https://localhost:" + port + "/x"});
    EXPECT_EQ(wrong.status, Status::NetworkError);
    EXPECT_TRUE(wrong.body.empty());
    EXPECT_NE(wrong.error.find("localhost"), std::string::npos) << wrong.error;
}

TEST_F(WebLimits, FormsArePostedAsTheServerReadsThem) {
    LocalServer server;
    std::string seen;
    server->Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        // 19 characters are the whole of "multipart/form-data", which cuts off the boundary after
        // it. The other form type is shortened to "application/x-www-f".
        seen = req.get_header_value("Content-Type").substr(0, 19) + "|";
        // The parser keeps params and files in maps sorted by name, so what is seen follows the
        // names and not the order of adding.
        for (const auto& [name, value] : req.params) seen += name + "=" + value + ";";
        for (const auto& [name, file] : req.files)
            seen += name + ":" + file.filename + ":" + file.content_type + ":" + file.content + ";";
        res.set_content("ok", "text/plain");
    });
    eng::web::Form plain;
    plain.addField("name", "Li Hua & co=1");
    plain.addField("tea", "奶茶");
    // A space goes out as %20 and not as a plus. & and = are escaped inside a value, and each
    // Chinese character becomes its three UTF-8 bytes.
    EXPECT_EQ(plain.encoded(), "name=Li%20Hua%20%26%20co%3D1&tea=%E5%A5%B6%E8%8C%B6");
    EXPECT_TRUE(Run({.url = server.url("/form"), .form = plain}).ok());
    EXPECT_EQ(seen, "application/x-www-f|name=Li Hua & co=1;tea=奶茶;");

    eng::web::Form files;
    files.addField("uid", "42");
    // The length 6 is given because the data holds a zero byte. Without it the string would end
    // after four bytes.
    files.addBinaryData("shot", std::string("\x89PNG\0\1", 6), "shot.png", "image/png");
    // Given neither file name nor type, the part goes out with its field name as the file name and
    // as application/octet-stream.
    files.addBinaryData("raw", "abc");
    EXPECT_TRUE(Run({.url = server.url("/form"), .form = files}).ok());
    // The plain field uid arrives among the files too, with file name and type empty, hence the
    // three colons.
    EXPECT_EQ(seen, "multipart/form-data|" + std::string("raw:raw:application/octet-stream:abc;") +
                        "shot:shot.png:image/png:" + std::string("\x89PNG\0\1", 6) + ";" +
                        "uid:::42;");
}

}  // namespace
