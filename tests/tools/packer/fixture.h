// A small content tree written per test, packed into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "tools/packer/packer.h"

namespace fs = std::filesystem;

// Gives each packer test a private folder with content, output and cache below it, and a small but
// complete set of inputs to pack. The constructor registers the render and audio components, fills
// the options and writes the sample. A test may then add or replace files with put and putPng or
// change the options, call run, and look at the result through bundleFile, bytesOf and joined.
// Output and cache survive from one run to the next within a test, so repeated packing can be
// observed.
class PackerTest : public ::testing::Test {
protected:
    PackerTest() {
        eng::log::setConsole(false);
        eng::registerRenderComponents(registry);
        eng::registerAudioComponents(registry);
        options.contentDir = dir / "content";
        options.outDir = dir / "out";
        options.cacheDir = dir / "cache";
        // Copied from the value set just above, so the order matters; a test that moves the cache
        // later has to change both.
        options.art.cacheDir = options.cacheDir;
        options.seed = "s33d";
        // The callback holds this, so a copy of the options must not be used after the fixture is
        // gone.
        options.progress = [this](const std::string& line) { progress.push_back(line); };
        writeSample();
    }
    ~PackerTest() override { fs::remove_all(dir); }

    // Creates the folders on the way and replaces an existing file. Binary mode keeps PNG bytes
    // and line ends as they are given.
    void put(const std::string& rel, const std::string& text) {
        fs::path p = options.contentDir / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void putPng(const std::string& rel, int w, int h, std::uint8_t red) {
        // Four bytes per pixel, all 255 at first, so the image is opaque; 24 by 24 gives 2304
        // bytes. The cast comes first so that the product is computed as size_t, not int.
        eng::media::Image img{w, h,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 1] = red;
        auto png = eng::media::encodePng(img);
        put(rel, std::string(png.begin(), png.end()));
    }

    // A template whose sprite comes from an atlas, a scene, a table, a sound.
    void writeSample() {
        // Lists just "frame", to give it a border; "cup" and "star" exist as image files alone,
        // yet the template and the scene refer to them.
        put("bundles/atlases/Icons/atlas.json",
            R"({"sprites": {"frame": {"border": [4, 4, 4, 4]}}})");
        putPng("bundles/atlases/Icons/frame.png", 24, 24, 10);
        putPng("bundles/atlases/Icons/cup.png", 40, 32, 20);
        put("bundles/atlases/Icons/star.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="7" fill="#fc0"/></svg>)");
        put("bundles/templates/UI/Card.json", R"({"name": "Card", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "UIAtlas/Icons#frame"}},
              {"type": "AudioSource", "fields": {"clip": "Audio/Once/tap"}}],
            "children": [{"name": "Icon", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "UIAtlas/Icons#cup"}}]}]})");
        put("bundles/scenes/Hall.json",
            R"({"name": "Hall", "roots": [{"name": "Star", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "UIAtlas/Icons#star"}}]}]})");
        put("bundles/tables/data/config/ItemConfig.json",
            R"({"Datas": [{"id": 1, "name": "cup"}]})");
        // The path below "sounds" without its ".sfx.json" ending is the clip name the Card
        // template uses, so the two must change together.
        put("bundles/sounds/Audio/Once/tap.sfx.json",
            R"({"voices": [{"wave": "sine", "length": 0.05, "freq": 900}]})");
        put("root/ProjectSetting.json", R"({"langLibrary":7,"defaultLang":2})");
        put("root/Android/buildpackege.enc", "proj_tesk|proj_tesk\n");
    }

    packer::PackResult run() {
        // Leaves the lines of the latest run alone in progress, so a test can tell a second run
        // from the first.
        progress.clear();
        return packer::pack(options, registry);
    }
    fs::path bundleFile(const std::string& name) const {
        return options.outDir / "Android" / "proj_tesk" / name;
    }
    // A file that cannot be read yields an empty vector, so two missing files compare as equal;
    // check that the file exists before comparing.
    std::vector<std::uint8_t> bytesOf(const fs::path& p) const {
        return gf::fileio::readBytes(p).value_or(std::vector<std::uint8_t>{});
    }
    // One error per line, for use as a failure message; empty when there were none.
    std::string joined(const packer::PackResult& r) const {
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        return all;
    }

    // The process id keeps parallel test processes apart and the test name keeps tests of one
    // process apart. gtest reports a current test only while one is running, so the fixture cannot
    // be built outside a test.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("packer-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::ComponentRegistry registry;
    packer::PackOptions options;
    std::vector<std::string> progress;
};
