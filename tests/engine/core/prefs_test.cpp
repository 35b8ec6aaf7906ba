/*
 * Exercises preferences kept in a file and the atomic file write. Values are saved by one instance
 * and read by another, so they have to pass through the disk. The failure cases check what is left
 * on disk afterwards: an unreadable preferences file is renamed and kept, and a write that cannot
 * finish leaves the earlier content in place.
 */
#include <fstream>

#include "engine/core/files/atomic_write.h"
#include "fixture.h"

namespace {

class PrefsTest : public PlayerTest {};

TEST_F(PrefsTest, SavedValuesComeBackTyped) {
    auto file = dir() / "p.json";
    {
        // Lives in its own block, so it is gone before the second instance opens the same file.
        eng::Prefs p(file);
        p.setInt("ELangType", 3);
        p.setFloat("volume", 0.5f);
        p.setString("LogViewer_filter", "a \"quoted\" \\ text");
        ASSERT_TRUE(p.save());
    }
    eng::Prefs p(file);
    EXPECT_EQ(p.getInt("ELangType"), 3);
    EXPECT_FLOAT_EQ(p.getFloat("volume"), 0.5f);
    EXPECT_EQ(p.getString("LogViewer_filter"), "a \"quoted\" \\ text");
    EXPECT_EQ(p.getInt("volume", -1), -1);  // wrong type reads as the fallback
    EXPECT_FALSE(p.has("missing"));
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideNotEmptiedInPlace) {
    auto file = dir() / "p.json";
    std::filesystem::create_directories(dir());
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before Prefs reads it.
    std::ofstream(file) << "{ not json";
    eng::Prefs p(file);
    EXPECT_FALSE(p.has("x"));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The name's ending varies, so the moved file is found by its prefix; exactly one must exist.
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir()))
        if (e.path().filename().string().starts_with("p.json.corrupt-")) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(PrefsTest, FailedAtomicWriteLeavesOldFileWhole) {
    auto file = dir() / "keep.txt";
    ASSERT_TRUE(eng::writeFileAtomic(file, "old"));
    // A directory where the temporary file would go makes the write fail before the rename.
    std::filesystem::create_directories(dir() / "keep.txt.tmp");
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomic(file, "new", &error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "old");
}

}  // namespace
