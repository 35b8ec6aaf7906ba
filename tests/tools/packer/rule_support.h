// Shared by the content-rule tests: a scratch folder per test and a search of the error lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace packer::test {

// A folder under the test temp dir named after the running test, so parallel tests never share.
inline std::filesystem::path PerTestDir(const std::string& prefix) {
    return std::filesystem::path(::testing::TempDir()) /
           (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

inline bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace packer::test
