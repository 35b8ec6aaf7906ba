/*
 * Reads and writes the bundle list, a text of fields parted by bars: a header line, then a line
 * for each bundle. The number of fields carries meaning in both, deciding whether the list is
 * enciphered and where an entry's version comes from. Parsing reports a reason on failure, and
 * formatted text must parse back to the same list.
 */
#include <gtest/gtest.h>

#include "engine/assets/bundle_list.h"

namespace {

// A failed parse is recorded and gives an empty list, so the caller has no null to dereference.
eng::BundleList parse(const std::string& text) {
    std::string error;
    auto list = eng::BundleList::parse(text, error);
    EXPECT_TRUE(list) << error;
    return list ? *list : eng::BundleList{};
}

TEST(BundleList, HeaderOfTwoOrFourFields) {
    auto plain = parse("12|v1.2\nui/a.bundle|a.bin|0123|2048\n");
    EXPECT_EQ(plain.resourceVersion, 12);
    EXPECT_EQ(plain.resourceVersionData, "v1.2");
    EXPECT_FALSE(plain.enciphered);
    auto* a = plain.find("ui/a.bundle");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->fileName, "a.bin");
    EXPECT_EQ(a->md5, "0123");
    EXPECT_EQ(a->size, 2048u);
    // The line has no version of its own, so it takes the header's 12.
    EXPECT_EQ(a->version, 12);

    auto ciphered = parse("3|data|ignored|s33d\n");
    EXPECT_TRUE(ciphered.enciphered);
    EXPECT_EQ(ciphered.seed, "s33d");
    // The trailing bar alone makes a fourth field, and its presence marks the list as enciphered;
    // three fields don't.
    EXPECT_EQ(parse("3|d|x|\n").seed, "");
    EXPECT_TRUE(parse("3|d|x|\n").enciphered);
    EXPECT_FALSE(parse("3|d|x\n").enciphered);
}

TEST(BundleList, LinesOfFourFiveAndSixFields) {
    auto list = parse(
        "12|d\n"
        "four|f4|m|1\n"
        "five|f5|m|2|15\n"
        "six|f6|m|3|15|extra\n"
        "three|f3|m\n"
        "\n");
    // The line of three fields and the blank line are skipped without an error.
    EXPECT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.find("four")->version, 12);
    EXPECT_EQ(list.find("five")->version, 15);
    // The fifth field is a version only in a line of exactly five; with six, the 15 is passed over
    // for the header's 12.
    EXPECT_EQ(list.find("six")->version, 12);
    EXPECT_EQ(list.find("six")->size, 3u);
    EXPECT_FALSE(list.find("three"));
    // Numbers may have spaces around them and a leading plus or minus.
    EXPECT_EQ(parse("1|d\nsigned|f| m | +7 | -2 \n").find("signed")->version, -2);
    EXPECT_EQ(parse("1|d\nsigned|f| m | +7 | -2 \n").find("signed")->size, 7u);
}

TEST(BundleList, MalformedListsFailWithTheReason) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Unlike a line that is too short, a bad number or a repeated name fails the whole list.
    for (auto& c : std::vector<Case>{{"12", "two fields"},
                                     {"", "two fields"},
                                     {"x|d", "not a number"},
                                     {"1|d\na|b|c|big", "size is not a number"},
                                     {"1|d\na|b|c|1|v", "version is not a number"},
                                     {"1|d\na|b|c|1\na|b|c|2", "listed twice"}}) {
        std::string error;
        EXPECT_FALSE(eng::BundleList::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
}

TEST(BundleList, FormatReadsBack) {
    eng::BundleList list;
    list.resourceVersion = 4;
    list.resourceVersionData = "1.0.0";
    list.headerNote = "stamp";
    list.enciphered = true;
    list.seed = "seed";
    list.add({"proj_tesk", "proj_tesk", "abc", 10, 4});
    list.add({"data/config.bundle", "data/config.bundle", "def", 20, 5});
    auto text = list.format();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(0, text.find('\n')), "4|1.0.0|stamp|seed");
    auto back = parse(text);
    EXPECT_TRUE(back.enciphered);
    EXPECT_EQ(back.seed, "seed");
    ASSERT_EQ(back.entries().size(), 2u);
    EXPECT_EQ(back.entries()[1].name, "data/config.bundle");
    EXPECT_EQ(back.entries()[1].version, 5);
    // The seed is still set, but the flag decides: the header must not get a fourth field, or it
    // would read back as enciphered.
    list.enciphered = false;
    EXPECT_FALSE(parse(list.format()).enciphered);
}

}  // namespace
