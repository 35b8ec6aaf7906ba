// Compares two folders of screenshots picture by picture (same file names): how many pixels
// differ, by how much at most and on average, and how many by more than one grey level.
//   gf_shotdiff BEFORE_DIR AFTER_DIR        exit 1 when a picture is missing or of another size
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/media.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file into memory first. A file that cannot be opened gives an empty buffer,
// which the decoder then judges; on failure the reason goes to stderr and the caller gets no
// value.
std::optional<eng::media::Image> load(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto img = eng::media::decodeImage(bytes, error);
    if (!img) std::fprintf(stderr, "%s: %s\n", p.c_str(), error.c_str());
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gf_shotdiff BEFORE_DIR AFTER_DIR\n");
        return 2;
    }
    const fs::path before = argv[1], after = argv[2];
    std::vector<fs::path> names;
    std::error_code ec;
    // The first folder decides which pictures are compared. Names are kept relative to it so that
    // the same name can be looked up under the second folder.
    for (auto& e : fs::recursive_directory_iterator(before, ec))
        if (e.is_regular_file() && e.path().extension() == ".png")
            names.push_back(fs::relative(e.path(), before));
    // Directory order is unspecified; sorting makes two reports comparable line by line.
    std::sort(names.begin(), names.end());
    int failures = 0, pictures = 0;
    std::int64_t allPixels = 0, allDiffer = 0, allOverOne = 0;
    int worst = 0;
    std::printf("%-56s %9s %9s %6s %9s\n", "picture", "differ", ">1 level", "max", "mean");
    for (auto& name : names) {
        auto a = load(before / name), b = load(after / name);
        // Equal sizes matter beyond the report, because the pixel loop below indexes both buffers
        // with one offset.
        if (!a || !b || a->width != b->width || a->height != b->height) {
            std::printf("%-56s missing or of another size\n", name.c_str());
            ++failures;
            continue;
        }
        std::int64_t differ = 0, overOne = 0, sum = 0;
        int max = 0;
        // A pixel is judged by its largest channel difference m, while sum adds up all four
        // channels. For (10,20,30,255) against (11,20,33,255) the differences are 1, 0, 3, 0: m is
        // 3, sum grows by 4, and the pixel counts in both differ and overOne.
        for (std::size_t i = 0; i + 3 < a->rgba.size(); i += 4) {
            int m = 0;
            for (int k = 0; k < 4; ++k) {
                const int d = std::abs(int(a->rgba[i + k]) - int(b->rgba[i + k]));
                m = std::max(m, d);
                sum += d;
            }
            differ += m > 0;
            overOne += m > 1;
            max = std::max(max, m);
        }
        // The mean is per channel, not per pixel: two pixels with a sum of 4 give 4 / 8 = 0.5.
        const std::int64_t pixels = std::int64_t(a->width) * a->height;
        std::printf("%-56s %9lld %9lld %6d %9.5f\n", name.c_str(), (long long)differ,
                    (long long)overOne, max, double(sum) / double(pixels * 4));
        ++pictures;
        allPixels += pixels, allDiffer += differ, allOverOne += overOne;
        worst = std::max(worst, max);
    }
    std::printf(
        "%d pictures, %lld pixels: %lld differ (%.4f %%), %lld by more than one level, "
        "at most %d levels\n",
        pictures, (long long)allPixels, (long long)allDiffer,
        allPixels ? 100.0 * double(allDiffer) / double(allPixels) : 0.0, (long long)allOverOne,
        worst);
    // Differing pixels alone do not fail the run.
    return failures ? 1 : 0;
}
