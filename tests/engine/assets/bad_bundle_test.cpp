// Bundles with bad bytes (the fuzz regression inputs): each open or load fails with its reason,
// quickly and without allocating what the bytes only claim.
#include <fstream>
#include <iterator>

#include "fixture.h"

namespace {

std::vector<std::uint8_t> corpus(const std::string& name) {
    auto folder = std::filesystem::path(GF_TEST_DATA_DIR).parent_path() / "fuzz" / "corpus";
    std::ifstream in(folder / "bundle_bytes" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BadBundle, WrongTypedIndexIsRefusedWithThePlace) {
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"index-name-number", "index.json: bundle: expected a text"},
        {"index-kind-number", "index.json: assets[0].kind: expected a text"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::Bundle::openBytes(corpus(c.file), error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(BadBundle, BadAssetsFailTheirLoadWithTheReason) {
    struct Case {
        const char* file;
        const char* asset;
        const char* error;
    } cases[] = {
        {"claims-4gb", "t", "damaged entry e"},
        {"claims-200mb", "t", "damaged entry e"},  // under the cap: read as the bytes arrive
        {"font-size-huge", "f", "size: expected an integer from 1 to 4096"},
        {"material-types", "m", "effect: expected a text"},
        {"atlas-types", "a", "tag: expected a text"},
        {"sprite-ppu", "s", ""},
        {"deep-template", "Root", "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto bundle = eng::Bundle::openBytes(corpus(c.file), error);
        ASSERT_TRUE(bundle) << c.file << ": " << error;
        EXPECT_FALSE(bundle->load(c.asset, "", &error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
}

TEST(BadBundle, WavChunkSizeNearFourGigabytesEndsTheWalk) {
    std::string error;
    auto bundle = eng::Bundle::openBytes(corpus("wav-size-wrap"), error);
    ASSERT_TRUE(bundle) << error;
    // The chunk walk stops at the wrapping chunk: not a PCM WAV, and no length in the index.
    EXPECT_FALSE(bundle->load("clip", "audio", &error));
    EXPECT_NE(error.find("neither PCM WAV"), std::string::npos) << error;
}

}  // namespace
