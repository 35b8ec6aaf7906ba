// A secure request never leaves https by a redirect; a redirect to another https peer is followed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "local_server.h"
#include "tests/support/test_ca.h"

namespace fs = std::filesystem;

namespace {

class RedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the directory is emptied first in
        // case an earlier run left one under the same id.
        dir_ = fs::temp_directory_path() / ("web_redirect_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ca_ = std::make_unique<testsupport::TestCa>(dir_, "redirect");
        player_ = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false});
        // The CA must exist by now, since the player is handed the path of its file.
        eng::web::Web::of(*player_).setCaFile(ca_->CaFile());
    }
    void TearDown() override {
        // The player goes first, as it was set up with both the CA file and the directory.
        player_.reset();
        ca_.reset();
        fs::remove_all(dir_);
    }
    // Every server made here uses the same certificate from the trusted CA, so a refused redirect
    // cannot be put down to verification.
    std::unique_ptr<httplib::SSLServer> tlsServer() {
        auto s = std::make_unique<httplib::SSLServer>(ca_->ServerCert(), ca_->ServerKey());
        EXPECT_TRUE(s->is_valid());
        return s;
    }
    // Returns the response by value, because the operation ends with this call.
    eng::web::Response fetch(const std::string& url) {
        auto op = eng::web::send({.url = url, .timeout = 10});
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!op->isDone() && std::chrono::steady_clock::now() < end) {
            player_->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(op->isDone()) << "request did not finish: " << url;
        return op->response();
    }

    fs::path dir_;
    std::unique_ptr<testsupport::TestCa> ca_;
    std::unique_ptr<eng::Player> player_;
};

TEST_F(RedirectTest, HttpsFollowsOnlyToHttps) {
    // Atomic because the handlers count on the server threads while the test reads on its own.
    std::atomic<int> plainHits = 0, secureHits = 0;
    LocalServer plain;
    plain->Get("/land", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("plain", "text/plain");
    });
    LocalServer other(tlsServer());
    other->Get("/land", [&](const httplib::Request&, httplib::Response& res) {
        ++secureHits;
        res.set_content("secure", "text/plain");
    });
    LocalServer origin(tlsServer());
    // A target's port is known only once its server is bound, so both targets are started before
    // the redirects are written.
    const std::string toPlain = plain.url("/land"), toSecure = other.url("/land", "https");
    origin->Get("/to-http", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(toPlain);
    });
    origin->Get("/to-https", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(toSecure);
    });

    auto refused = fetch(origin.url("/to-http", "https"));
    EXPECT_TRUE(refused.isNetworkError());
    EXPECT_TRUE(refused.body.empty());
    EXPECT_NE(refused.error.find("redirect from https"), std::string::npos) << refused.error;
    // An error alone could also come after the plain server had answered. No hits means the
    // request never reached it.
    EXPECT_EQ(plainHits, 0);

    auto followed = fetch(origin.url("/to-https", "https"));
    EXPECT_TRUE(followed.ok()) << followed.error;
    // The code is that of the final answer, not of the redirect that led to it.
    EXPECT_EQ(followed.code, 200);
    EXPECT_EQ(followed.body, "secure");
    EXPECT_EQ(secureHits, 1);
}

}  // namespace
