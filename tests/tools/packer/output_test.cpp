/*
 * Runs the packer through the fixture and reads the written files back with the engine's bundle
 * and list readers and with the file cipher. Each test sets options first, calls run(), and
 * asserts r.ok before it opens a file, because a failed build may leave nothing to read; joined(r)
 * then gives the reason. Ordinary bundles are opened past a 512-byte header, data bundles are
 * deciphered whole, and the bundle list supplies the seed, sizes and digests that the files on
 * disk are compared with. The plain build is the counter-case, where the same readers work from
 * offset 0.
 */
#include "fixture.h"

namespace {

TEST_F(PackerTest, OrdinaryBundlesCarryTheHeaderAndOpenAt512) {
    auto r = run();
    ASSERT_TRUE(r.ok) << joined(r);
    for (auto* name : {"ui/card.prefab.bundle", "uiatlas/icons.spriteatlas.bundle",
                       "scene/hall.scene.bundle", "audio/once/tap.bundle", "proj_tesk"}) {
        auto bytes = bytesOf(bundleFile(name));
        // Strictly more than 512, so begin() + 512 below stays inside the vector and the container
        // after the header isn't empty.
        ASSERT_GT(bytes.size(), 512u) << name;
        std::vector<std::uint8_t> body(bytes.begin() + 512, bytes.end());
        // The header is the cipher of the container's own MD5, and nothing else precedes it.
        auto header = gf::FileCipher::BundleHeader(gf::digest::md5Hex(body), "");
        EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin())) << name;
        std::string error;
        auto b = eng::Bundle::openFile(bundleFile(name), 512, error);
        ASSERT_TRUE(b) << name << ": " << error;
        EXPECT_EQ(b->name(), name);
        // Offset 0 has to fail, which shows that a reader must know about the header to find the
        // container.
        EXPECT_FALSE(eng::Bundle::openFile(bundleFile(name), 0, error)) << name;
    }
    std::string error;
    auto atlas = eng::Bundle::openFile(bundleFile("uiatlas/icons.spriteatlas.bundle"), 512, error)
                     ->load<eng::SpriteAtlas>("Icons", &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->getSprite("cup")->nativeSize(), (eng::Vec2{40, 32}));
    EXPECT_EQ(atlas->getSprite("frame")->border, (eng::Vec4{4, 4, 4, 4}));
    EXPECT_EQ(atlas->getSprite("star")->nativeSize(), (eng::Vec2{16, 16}));
}

TEST_F(PackerTest, DataBundlesRoundTripThroughTheWholeFileCipher) {
    // Both seed forms go through one test: a given seed and the empty one. options.seed has to be
    // set before run(), and the bytes are read again after each build.
    for (std::string seed : {"s33d", ""}) {
        options.seed = seed;
        auto r = run();
        ASSERT_TRUE(r.ok) << joined(r);
        auto bytes = bytesOf(bundleFile("data/config.bundle"));
        std::string error;
        EXPECT_FALSE(eng::Bundle::openBytes(bytes, error))
            << "seed '" << seed << "': stored in the clear";
        // Empty seed: the configuration key.
        auto plain = gf::FileCipher::DecryptConfigBytes(bytes, seed);
        ASSERT_TRUE(plain) << "seed '" << seed << "'";
        auto b = eng::Bundle::openBytes(*plain, error);
        ASSERT_TRUE(b) << "seed '" << seed << "': " << error;
        auto table = b->load<eng::TextAsset>("ItemConfig", &error);
        ASSERT_TRUE(table) << error;
        EXPECT_NE(table->text().find("\"cup\""), std::string::npos);
        // No header on data bundles: deciphering the whole file is all it takes.
        auto other = gf::FileCipher::DecryptConfigBytes(bytes, seed.empty() ? "s33d" : "");
        // Deciphers with the key of the other round. A wrong key may be refused at once or may
        // yield bytes that are no bundle; either result passes, so the test doesn't depend on
        // where the mismatch is noticed.
        EXPECT_FALSE(other && eng::Bundle::openBytes(*other, error)) << "seed '" << seed << "'";
    }
}

TEST_F(PackerTest, BundleListReadsBackWithItsSeedSizesAndDigests) {
    auto r = run();
    ASSERT_TRUE(r.ok) << joined(r);
    auto enciphered = bytesOf(bundleFile("ABFiles.txt"));
    auto text = gf::FileCipher::DecryptToString(enciphered);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    std::string error;
    auto list = eng::BundleList::parse(*text, error);
    ASSERT_TRUE(list) << error;
    EXPECT_TRUE(list->enciphered);  // a four-field header
    EXPECT_EQ(list->seed, "s33d");
    EXPECT_EQ(list->resourceVersion, 1);
    for (auto* name :
         {"proj_tesk", "data/config.bundle", "ui/card.prefab.bundle",
          "uiatlas/icons.spriteatlas.bundle", "scene/hall.scene.bundle", "audio/once/tap.bundle"}) {
        // The list is searched by bundle name, but the file is opened through the entry's
        // fileName, so the digest and size are those of the file the list points to.
        auto* e = list->find(name);
        ASSERT_TRUE(e) << name;
        auto digest = gf::digest::md5File(bundleFile(e->fileName));
        ASSERT_TRUE(digest) << name;
        EXPECT_EQ(e->md5, digest->md5) << name;
        EXPECT_EQ(e->size, digest->size) << name;
    }
    EXPECT_FALSE(list->find("builtin.bundle"));
    // The keyword table is enciphered with the same key.
    auto keywords =
        gf::FileCipher::DecryptToString(bytesOf(options.outDir / "Android" / "buildpackege"));
    ASSERT_TRUE(keywords);
    EXPECT_EQ(*keywords, "proj_tesk|proj_tesk\n");
    EXPECT_TRUE(fs::exists(options.outDir / "ProjectSetting.json"));
}

TEST_F(PackerTest, PlainBuildWritesATwoFieldListAndBareBundles) {
    // Both switches have to be off before run(): this test needs bundles without a header and a
    // list stored as plain text.
    options.encipher = false;
    options.releaseList = false;
    auto r = run();
    ASSERT_TRUE(r.ok) << joined(r);
    auto bytes = bytesOf(bundleFile("ABFiles.txt"));
    std::string text(bytes.begin(), bytes.end()), error;
    // Cuts the text at its first newline, so only the list's header line is compared: two fields,
    // against the four of the enciphered list.
    EXPECT_EQ(text.substr(0, text.find('\n')), "1|1.0.0");
    auto list = eng::BundleList::parse(text, error);
    ASSERT_TRUE(list) << error;
    EXPECT_FALSE(list->enciphered);
    EXPECT_TRUE(eng::Bundle::openFile(bundleFile("ui/card.prefab.bundle"), 0, error)) << error;
    EXPECT_TRUE(eng::Bundle::openFile(bundleFile("data/config.bundle"), 0, error)) << error;
}

TEST_F(PackerTest, ManifestHoldsEveryBundleAndItsDependencies) {
    auto r = run();
    ASSERT_TRUE(r.ok) << joined(r);
    std::string error;
    // The manifest travels in a bundle named like the output folder, and that bundle carries the
    // 512-byte header too.
    auto b = eng::Bundle::openFile(bundleFile("proj_tesk"), 512, error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->mainAssetName(), "AssetBundleManifest");
    auto m = b->load<eng::BundleManifest>("AssetBundleManifest", &error);
    ASSERT_TRUE(m) << error;
    // One less than the six names the list test looks up: proj_tesk, which carries the manifest,
    // isn't counted among its bundles.
    EXPECT_EQ(m->bundles.size(), 5u);
    auto deps = m->getAllDependencies("ui/card.prefab.bundle");
    // Sorted so that the comparison checks which bundles are named, not the order in which they
    // are returned.
    std::sort(deps.begin(), deps.end());
    EXPECT_EQ(deps, (std::vector<std::string>{"audio/once/tap.bundle",
                                              "uiatlas/icons.spriteatlas.bundle"}));
    EXPECT_EQ(m->getAllDependencies("scene/hall.scene.bundle"),
              std::vector<std::string>{"uiatlas/icons.spriteatlas.bundle"});
    EXPECT_TRUE(m->getAllDependencies("audio/once/tap.bundle").empty());
}

}  // namespace
