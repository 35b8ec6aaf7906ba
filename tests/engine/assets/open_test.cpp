/*
 * Checks how bundles open from a file, from memory and from behind a leading header, and how
 * broken ones are refused. The tests start from the bytes of sampleBundle, wrap, cut or alter
 * them, and write them under dir_ where a file is needed. A refusal is a null result with a
 * message in the error string. Damage to the container must stop the open, while damage inside one
 * entry must show only when that entry is loaded.
 */
#include "fixture.h"

namespace {

class OpenTest : public AssetsTest {};

TEST_F(OpenTest, OpensAFileAtAnOffset) {
    auto bytes = sampleBundle();
    // The filler is nonzero and not the start of a bundle, so reading from offset 0 has to fail
    // below. The bundle proper begins at byte 512.
    std::vector<std::uint8_t> withHeader(512 + bytes.size(), 0xA5);
    std::copy(bytes.begin(), bytes.end(), withHeader.begin() + 512);
    writeFile(dir_ / "h.bundle", withHeader);
    writeFile(dir_ / "plain.bundle", bytes);

    std::string error;
    auto b = eng::Bundle::openFile(dir_ / "h.bundle", 512, error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->load<eng::TextAsset>("Readme")->text(), "hello, 奶茶");
    EXPECT_TRUE(b->load<eng::SpriteAtlas>("Common"));
    EXPECT_FALSE(eng::Bundle::openFile(dir_ / "h.bundle", 0, error));

    // The service tells the two forms apart by themselves.
    EXPECT_TRUE(eng::Assets::openFileBundle(dir_ / "h.bundle", error)) << error;
    EXPECT_TRUE(eng::Assets::openFileBundle(dir_ / "plain.bundle", error)) << error;
}

TEST_F(OpenTest, MemoryCopiesAreIndependentOfTheirSource) {
    auto bytes = sampleBundle();
    std::string error;
    auto b = eng::Bundle::openMemory(bytes, error);
    ASSERT_TRUE(b) << error;
    // Wiping the source after the open would spoil the load that follows if the bundle still read
    // from the caller's buffer.
    std::fill(bytes.begin(), bytes.end(), 0);
    EXPECT_TRUE(b->load<eng::TextAsset>("Readme"));
}

TEST_F(OpenTest, BrokenContainersFailCleanly) {
    auto good = sampleBundle();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"first half", std::vector<std::uint8_t>(
                           good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"last byte cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::Bundle::openBytes(c.bytes, error)) << c.what;
        EXPECT_NE(error.find("bundle"), std::string::npos) << c.what << ": " << error;
        writeFile(dir_ / "f.bundle", c.bytes);
        // Cleared so that the next check can only pass on text written by openFile, which must
        // name the file.
        error.clear();
        EXPECT_FALSE(eng::Bundle::openFile(dir_ / "f.bundle", 0, error)) << c.what;
        EXPECT_NE(error.find("f.bundle"), std::string::npos) << c.what << ": " << error;
        // The same behind a 512-byte header, and a file that ends inside its header.
        std::vector<std::uint8_t> headed(512 + c.bytes.size(), 0xA5);
        std::copy(c.bytes.begin(), c.bytes.end(), headed.begin() + 512);
        writeFile(dir_ / "h.bundle", headed);
        EXPECT_FALSE(eng::Bundle::openFile(dir_ / "h.bundle", 512, error)) << c.what;
        EXPECT_FALSE(eng::Assets::openFileBundle(dir_ / "h.bundle", error)) << c.what;
    }
    // 300 bytes end before the 512-byte offset, so this must be reported as a file that is too
    // short, not as a bad bundle.
    writeFile(dir_ / "short.bundle", std::vector<std::uint8_t>(good.begin(), good.begin() + 300));
    std::string shortError;
    EXPECT_FALSE(eng::Bundle::openFile(dir_ / "short.bundle", 512, shortError));
    EXPECT_NE(shortError.find("shorter than its offset"), std::string::npos) << shortError;
    std::string error;
    EXPECT_FALSE(eng::Bundle::openFile(dir_ / "absent.bundle", 0, error));
    EXPECT_NE(error.find("absent.bundle"), std::string::npos);
}

TEST_F(OpenTest, DamagedEntryFailsItsLoadOnly) {
    auto bytes = sampleBundle();
    // Flip bytes inside the stored PNG of the page (stored, so its bytes appear verbatim).
    auto png = eng::media::encodePng(gradient(8, 8));
    // Finding the page relies on encodePng giving the same bytes for the same picture, as
    // sampleBundle stored this very gradient. The check after it stops the test before an end
    // iterator is written through.
    auto at = std::search(bytes.begin(), bytes.end(), png.begin(), png.end());
    ASSERT_NE(at, bytes.end());
    // Inverts one byte in the middle of the picture. The container still opens, and the damage
    // comes out at the texture's load, with the entry's name in the error.
    at[static_cast<long>(png.size() / 2)] ^= 0xFF;
    std::string error;
    auto b = eng::Bundle::openBytes(bytes, error);
    ASSERT_TRUE(b) << error;
    EXPECT_FALSE(b->load<eng::Texture>("Common.page0", &error));
    EXPECT_NE(error.find("Common.page0"), std::string::npos) << error;
    EXPECT_TRUE(b->load<eng::TextAsset>("Readme"));
}

}  // namespace
