/*
 * Runs the web client against servers in the same process and against local files, and checks what
 * an operation reports and in which frame. Sending only starts a request; the tests then run
 * player frames, in which chunks and done callbacks arrive on the main thread. WebTest supplies
 * the player, a fresh directory and finish(), the loop that waits for an operation. The download
 * tests add RangeServer, which cuts its first full answer and records the ranges asked for, so
 * that a file can be followed from its .part to the finished target.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "local_server.h"

namespace fs = std::filesystem;
using eng::web::Status;

namespace {

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path as well as the process id, so no test finds the
        // downloads or parts of another.
        dir_ = fs::temp_directory_path() /
               ("web_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        player_ = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false});
    }
    void TearDown() override {
        // The player was given this directory, so it is gone before the directory is removed.
        player_.reset();
        fs::remove_all(dir_);
    }
    // Frames until the request is done, with a wall-clock guard.
    void finish(const eng::web::Operation& op, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!op.isDone() && std::chrono::steady_clock::now() < end) {
            // One frame and then a short sleep: the frame delivers what has arrived, and the sleep
            // leaves time for the transfer instead of spinning.
            player_->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this function. The calling test goes on and reads an
        // unfinished response.
        ASSERT_TRUE(op.isDone()) << "request did not finish";
    }

    fs::path dir_;
    std::unique_ptr<eng::Player> player_;
};

TEST_F(WebTest, GetReturnsBodyStatusAndHeadersInALaterFrame) {
    LocalServer server;
    server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Kind", "greeting");
        res.set_content("hi there", "text/plain");
    });
    bool called = false;
    auto op = eng::web::send({.url = server.url("/hello")});
    // Registering after send() loses nothing, because completion is reported from a frame and none
    // has run yet.
    op->onDone([&](const eng::web::Response& r) {
        called = true;
        EXPECT_TRUE(player_->isMainThread());
        EXPECT_EQ(r.body, "hi there");
    });
    EXPECT_FALSE(op->isDone());  // never inside the call
    finish(*op);
    EXPECT_TRUE(called);
    EXPECT_EQ(op->response().status, Status::Done);
    EXPECT_EQ(op->response().code, 200);
    // Sent as X-Kind and asked for in lower case, so the lookup must ignore case.
    EXPECT_EQ(op->response().header("x-kind"), "greeting");
    EXPECT_EQ(op->progress(), 1.f);
}

TEST_F(WebTest, PostAndPutSendBodyAndHeaders) {
    LocalServer server;
    // Puts method, type, token and body into one line, so a single comparison covers all that was
    // sent.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                            req.get_header_value("token") + "|" + req.body,
                        "text/plain");
    };
    server->Post("/echo", echo);
    server->Put("/echo", echo);
    struct Case {
        eng::web::Method method;
        const char* expected;
    } cases[] = {{eng::web::Method::Post, "POST|application/json;charset=UTF-8|abc|{\"a\":1}"},
                 {eng::web::Method::Put, "PUT|application/json;charset=UTF-8|abc|{\"a\":1}"}};
    for (auto& c : cases) {
        auto op = eng::web::send(
            {.url = server.url("/echo"),
             .method = c.method,
             .headers = {{"Content-Type", "application/json;charset=UTF-8"}, {"token", "abc"}},
             .body = "{\"a\":1}"});
        finish(*op);
        EXPECT_EQ(op->response().body, c.expected);
        EXPECT_EQ(op->uploadProgress(), 1.f);
    }
}

TEST_F(WebTest, HttpErrorKeepsCodeAndTextApartFromNetworkErrors) {
    LocalServer server;
    server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such thing", "text/plain");
    });
    auto op = eng::web::send({.url = server.url("/missing")});
    finish(*op);
    EXPECT_TRUE(op->response().isHttpError());
    EXPECT_EQ(op->response().code, 404);
    EXPECT_EQ(op->response().error, "HTTP 404 Not Found");
    // The server's text stays in the body of a failed request, while error holds the client's own
    // wording.
    EXPECT_EQ(op->response().body, "no such thing");

    // A port nobody listens on: bind one, then close it.
    int port;
    {
        // The inner block ends the server and gives its port up, while the number is kept for the
        // request below.
        LocalServer closed;
        port = closed.port();
    }
    auto refused = eng::web::send({.url = "http://127.0.0.1:" + std::to_string(port) + "/"});
    finish(*refused);
    EXPECT_TRUE(refused->response().isNetworkError());
    // No HTTP answer came at all, so there is no code. This is what tells it from the 404 above.
    EXPECT_EQ(refused->response().code, 0);
    EXPECT_FALSE(refused->response().error.empty());
}

TEST_F(WebTest, TimeOutEndsASlowRequestAsNetworkError) {
    LocalServer server;
    server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Four times the 0.15 seconds the request allows, so the answer cannot arrive in time.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        res.set_content("late", "text/plain");
    });
    auto op = eng::web::send({.url = server.url("/slow"), .timeout = 0.15});
    finish(*op);
    EXPECT_TRUE(op->response().isNetworkError());
    EXPECT_NE(op->response().error.find("timed out"), std::string::npos) << op->response().error;
}

TEST_F(WebTest, AbortFinishesAtOnceAndReportsNextFrame) {
    LocalServer server;
    server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    auto op = eng::web::send({.url = server.url("/slow")});
    // Starts as Pending, so that the last check can pass only if the callback really ran.
    Status reported = Status::Pending;
    op->onDone([&](const eng::web::Response& r) { reported = r.status; });
    // Lets the request get under way, so that the abort meets a running transfer.
    player_->frame();
    op->abort();
    // The operation is done at once, but its callback waits for the next frame, as with any other
    // ending.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->response().status, Status::Aborted);
    player_->frame();
    EXPECT_EQ(reported, Status::Aborted);
}

TEST_F(WebTest, FileUrlsAndBarePathsFinishInALaterFrame) {
    fs::path local = dir_ / "local.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // request reads it.
    std::ofstream(local) << "local bytes";
    for (std::string url : {"file://" + local.string(), local.string()}) {
        auto op = eng::web::send({.url = url});
        // A local file could be answered on the spot, yet it must keep to the same rule as a
        // server and finish in a later frame.
        EXPECT_FALSE(op->isDone());
        finish(*op);
        EXPECT_TRUE(op->response().ok()) << op->response().error;
        EXPECT_EQ(op->response().body, "local bytes");
    }
    auto missing = eng::web::send({.url = "file://" + (dir_ / "nope").string()});
    finish(*missing);
    EXPECT_TRUE(missing->response().isNetworkError());
}

// Plain local reads are served without curl and answer as curl does for the same file (its
// answer is reached through an escaped path, which only curl reads): bytes, code, headers,
// progress, the error for a missing file, the size limit. The process never loads curl for
// them (checked in a fresh process, since other tests here load it).
TEST_F(WebTest, LocalReadsAnswerAsCurlWouldWithoutLoadingIt) {
    // The space gives the path two spellings: as it is for the direct read, and as %20 for the one
    // curl serves.
    const fs::path local = dir_ / "a b.txt";
    std::ofstream(local) << "local bytes";
    const std::string escaped = "file://" + dir_.string() + "/a%20b.txt";
    struct Case {
        const char* name;
        std::string local, curl;
        std::uint64_t maxBody;
    };
    // Each row pairs a plain path with an escaped one for the same file. In the missing row %6F is
    // the letter o, so both name "nope". The limit of 4 is below the 11 bytes of "local bytes".
    const Case cases[] = {
        {"whole", local.string(), escaped, 0},
        {"file URL", "file://" + local.string(), escaped, 0},
        {"over the limit", local.string(), escaped, 4},
        {"missing", (dir_ / "nope").string(), "file://" + dir_.string() + "/n%6Fpe", 0},
    };
    // Returns copies of the response and the progress, since the operation ends with the lambda.
    auto answer = [&](const std::string& url, std::uint64_t maxBody) {
        auto op = eng::web::send({.url = url, .maxBody = maxBody});
        finish(*op);
        return std::make_pair(op->response(), op->progress());
    };
    // In this style the child starts the test program anew and runs only this test, instead of
    // forking a process in which curl may already be loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // RTLD_NOLOAD never loads the library, it only finds one that is already there. The child
    // exits with 1 if the local reads brought curl in and with 0 otherwise.
    EXPECT_EXIT(
        {
            for (const Case& c : cases) answer(c.local, c.maxBody);
            std::exit(::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "a local read loaded curl";
    // This loop has to stay below the exit check. The child runs the test from its top, and the
    // escaped paths here would load curl before the check was reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [mine, myProgress] = answer(c.local, c.maxBody);
        const auto [theirs, theirProgress] = answer(c.curl, c.maxBody);
        EXPECT_EQ(mine.status, theirs.status);
        EXPECT_EQ(mine.code, theirs.code);
        EXPECT_EQ(mine.body, theirs.body);
        EXPECT_EQ(mine.headers, theirs.headers);
        EXPECT_EQ(mine.received, theirs.received);
        EXPECT_EQ(mine.tooLarge, theirs.tooLarge);
        EXPECT_EQ(myProgress, theirProgress);
        // Only the first 19 characters have to agree. For the size limit that is "answer larger
        // than " up to the number.
        EXPECT_EQ(mine.error.substr(0, 19), theirs.error.substr(0, 19)) << mine.error;
    }
}

TEST_F(WebTest, ChunksStreamOnTheMainThreadBeforeDone) {
    LocalServer server;
    const std::string payload(100000, 'x');
    server->Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(payload, "application/octet-stream");
    });
    std::string streamed;
    bool doneAfterChunks = false;
    // With a chunk handler the body goes to the handler alone, and the response's own body stays
    // empty.
    auto op = eng::web::send({.url = server.url("/big"), .onChunk = [&](std::string_view c) {
                                  EXPECT_TRUE(player_->isMainThread());
                                  streamed.append(c);
                              }});
    op->onDone([&](const eng::web::Response& r) {
        // Compared inside the done callback, because the order is the point: the last chunk must
        // have been handed over before it.
        doneAfterChunks = streamed.size() == payload.size();
        EXPECT_TRUE(r.body.empty());
    });
    finish(*op);
    EXPECT_EQ(streamed, payload);
    EXPECT_TRUE(doneAfterChunks);
}

// Serves a file of known bytes; the server answers ranges itself (206 and 416). The first full
// request is cut halfway.
struct RangeServer {
    // The halves use different letters, so a resume that starts at the wrong place or repeats the
    // first half does not match.
    std::string content = std::string(64 * 1024, 'a') + std::string(64 * 1024, 'b');
    // One entry for each request to /file, empty when it carried no Range header.
    std::vector<std::string> ranges;
    bool cutFirst = true;
    // Declared last and so destroyed first: its thread has stopped before the members its handler
    // uses are gone.
    LocalServer server;
    RangeServer() {
        server->Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
            std::string range = req.get_header_value("Range");
            ranges.push_back(range);
            // The flag is cleared only when the range is empty. A ranged request leaves it set,
            // and the first full one is still cut.
            if (range.empty() && std::exchange(cutFirst, false)) {
                // Half the body, then the connection drops.
                res.set_content_provider(content.size(), "application/octet-stream",
                                         [this](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The first call, at offset 0, writes 65536 bytes.
                                             // The second arrives at 65536 and returns false,
                                             // which drops the connection although 131072 bytes
                                             // were announced.
                                             if (offset >= content.size() / 2) return false;
                                             sink.write(content.data(), content.size() / 2);
                                             return true;
                                         });
                return;
            }
            // Always hands over the whole content; the library cuts out the asked range and sets
            // the code.
            res.set_content(content, "application/octet-stream");
        });
    }
};

TEST_F(WebTest, CutDownloadResumesWithRangeAndLandsWhole) {
    RangeServer rs;
    // The folder "dl" is not created here, so the client has to make it.
    fs::path target = dir_ / "dl" / "pack.bin";
    auto first = eng::web::send({.url = rs.server.url("/file"), .file = target, .resume = true});
    finish(*first);
    EXPECT_TRUE(first->response().isNetworkError());
    EXPECT_FALSE(fs::exists(target)) << "a cut download must not look complete";
    // The += works on a copy, so target keeps its name. The 65536 bytes that arrived must stay in
    // the part, as the next request builds on them.
    ASSERT_EQ(fs::file_size(fs::path(target) += ".part"), rs.content.size() / 2);

    // The same request again. It finds the part of 65536 bytes, asks for "bytes=65536-" and gets
    // the second half as a 206.
    auto second = eng::web::send({.url = rs.server.url("/file"), .file = target, .resume = true});
    finish(*second);
    ASSERT_TRUE(second->response().ok()) << second->response().error;
    EXPECT_EQ(second->response().code, 206);
    EXPECT_EQ(second->response().resumedFrom, rs.content.size() / 2);
    EXPECT_EQ(rs.ranges.back(), "bytes=" + std::to_string(rs.content.size() / 2) + "-");
    // The first half comes from the part and the second from the new answer, so this proves that
    // they were joined at the right byte.
    EXPECT_EQ(readFile(target), rs.content);
    EXPECT_FALSE(fs::exists(fs::path(target) += ".part"));
}

TEST_F(WebTest, RangeNotSatisfiableCompletesAWholePartOrDiscardsAWrongOne) {
    // The content is 131072 bytes, which is 128 * 1024. A part of that size has nothing left to
    // fetch and is complete; one of 204800 bytes cannot belong to this file.
    struct Case {
        size_t partSize;
        bool ok;
    } cases[] = {{128 * 1024, true}, {200 * 1024, false}};
    for (auto& c : cases) {
        RangeServer rs;
        fs::path target = dir_ / ("t" + std::to_string(c.partSize));
        fs::path part = fs::path(target) += ".part";
        // Fills up with z behind the real content: none in the first case, 73728 in the second.
        // The subtraction is unsigned, so partSize must not be smaller than the content.
        std::ofstream(part, std::ios::binary)
            << rs.content << std::string(c.partSize - rs.content.size(), 'z');
        auto op = eng::web::send({.url = rs.server.url("/file"), .file = target, .resume = true});
        finish(*op);
        // Both cases get the same 416 from the server. Only the size of the part decides between
        // success and failure.
        EXPECT_EQ(op->response().code, 416);
        EXPECT_EQ(op->response().ok(), c.ok) << op->response().error;
        EXPECT_EQ(fs::exists(target), c.ok);
        // The part is gone either way: it became the target, or it was thrown away so that the
        // next try starts from nothing.
        EXPECT_FALSE(fs::exists(part));
        if (c.ok) {
            EXPECT_EQ(readFile(target), rs.content);
        }
    }
}

TEST_F(WebTest, ServerIgnoringRangeRestartsThePart) {
    LocalServer server;
    // The test server always honours ranges; make it forget the request's range, as a server
    // without range support would.
    server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        const_cast<httplib::Request&>(req).ranges.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server->Get("/plain", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fresh content", "text/plain");
    });
    fs::path target = dir_ / "plain.txt";
    // The answer to this request starts at byte 0, so adding it to the part would give "stalefresh
    // content".
    std::ofstream(fs::path(target) += ".part") << "stale";
    auto op = eng::web::send({.url = server.url("/plain"), .file = target, .resume = true});
    finish(*op);
    ASSERT_TRUE(op->response().ok()) << op->response().error;
    EXPECT_EQ(readFile(target), "fresh content");
}

struct Host : eng::Component {
    ENG_COMPONENT(Host)
public:
    // Left empty until the routine has its response, which is what the waiting loop in the test
    // looks at.
    std::string got;
};

// A throw-away self-signed certificate for 127.0.0.1.
struct SelfSigned {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now and for 3600 seconds, so a refusal is not a matter of dates.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last, because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST_F(WebTest, SelfSignedCertificateFailsVerification) {
    SelfSigned ss;
    // The name in the certificate fits the address and no CA file is set, so what is left to
    // object to is that nobody known signed it.
    auto ssl = std::make_unique<httplib::SSLServer>(ss.cert, ss.key);
    ASSERT_TRUE(ssl->is_valid());
    ssl->Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    LocalServer server(std::move(ssl));
    auto op = eng::web::send({.url = server.url("/secret", "https")});
    finish(*op);
    EXPECT_TRUE(op->response().isNetworkError());
    // Verification fails during the handshake, before the request is sent, so the handler's text
    // must not turn up.
    EXPECT_TRUE(op->response().body.empty());
    EXPECT_NE(op->response().error.find("certificate"), std::string::npos) << op->response().error;
}

TEST_F(WebTest, FetchResumesARoutineWithTheResponse) {
    LocalServer server;
    server->Get("/n", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("42", "text/plain");
    });
    auto obj = eng::Object::create("host");
    auto& host = obj->add<Host>();
    std::string url = server.url("/n");
    // The lambda captures nothing on purpose. Parameters are copied into the coroutine's frame,
    // whereas captures would go with the lambda at the end of this statement, while the routine is
    // still waiting.
    host.startRoutine([](Host& h, std::string u) -> eng::Routine {
        eng::web::Request req{.url = u};
        eng::web::Response r = co_await eng::web::fetch(std::move(req));
        h.got = r.body;
    }(host, url));
    // There is no operation here to give to finish(), so the loop watches the routine's result
    // instead. An empty body would look like no answer and run into the 5 seconds.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (host.got.empty() && std::chrono::steady_clock::now() < end) player_->frame();
    EXPECT_EQ(host.got, "42");
}

}  // namespace
