// Every test executable's main: the process gets a temporary folder of its own, which both the
// standard library and the test framework hand out as "the" temporary folder, and which is
// removed when the tests end, so no run leaves folders behind in the system's one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "gf-test-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (made) {
        ::setenv("TMPDIR", made, 1);
        ::setenv("TEST_TMPDIR", made, 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    if (made) fs::remove_all(made, ec);
    return rc;
}
