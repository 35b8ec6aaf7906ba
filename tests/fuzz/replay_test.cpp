// Every input that ever made a reader fail, replayed through its target on every test run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace {

const std::filesystem::path kCorpus = GF_FUZZ_CORPUS;

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpus, EveryTargetHasACorpusFolder) {
    ASSERT_FALSE(gf_fuzz::targets().empty());
    for (auto& [name, entry] : gf_fuzz::targets())
        EXPECT_TRUE(std::filesystem::is_directory(kCorpus / name)) << name;
}

TEST(FuzzCorpus, ReplaysEveryInputOfEveryTarget) {
    std::size_t inputs = 0;
    for (auto& [name, entry] : gf_fuzz::targets()) {
        if (!std::filesystem::is_directory(kCorpus / name)) continue;
        for (auto& file : std::filesystem::directory_iterator(kCorpus / name)) {
            if (!file.is_regular_file()) continue;
            SCOPED_TRACE(file.path().string());
            auto bytes = readAll(file.path());
            EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
        // The empty input is always part of the replay.
        EXPECT_EQ(entry(nullptr, 0), 0) << name;
    }
    EXPECT_GT(inputs, 0u);
}

}  // namespace
