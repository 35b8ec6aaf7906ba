// Only web pages are handed to the system's opener: any other scheme could start a program or
// open a local file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/system/system.h"

namespace {

TEST(OpenUrl, AnythingButHttpOrHttpsIsRefusedWithAWarning) {
    std::vector<std::string> warnings;
    const auto listener = eng::log::listen([&](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Warning) warnings.push_back(e.message);
    });
    const char* refused[] = {"file:///etc/passwd",   "javascript:alert(1)",  "ftp://example.org/",
                             "mailto:a@example.org", " https://example.org", "",
                             "example.org",          "smb://host/share",     "data:text/html,x"};
    for (const char* url : refused) {
        warnings.clear();
        EXPECT_FALSE(eng::system::openUrl(url)) << url;
        ASSERT_EQ(warnings.size(), 1u) << url;
        EXPECT_NE(warnings[0].find("only http and https"), std::string::npos) << warnings[0];
    }
    eng::log::unlisten(listener);
}

}  // namespace
