/*
 * Turns picture sources into RGBA images and packs the sprites of an atlas folder into square
 * pages. renderArt picks a path by file extension: PNGs are decoded directly, while SVG and emoji
 * results go through a disk cache named by content and size. packAtlas renders each sprite through
 * renderArt, then fills pages round by round until none is left, carrying over what did not fit.
 * Failures come back as an empty optional with the reason in the caller's error string.
 */
#include "tools/packer/art.h"

#include <spawn.h>
#include <stb_rect_pack.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/md5.h"
#include "tools/packer/plan.h"

extern char** environ;

namespace packer {

namespace {

using eng::media::Image;
using json = nlohmann::json;

// Runs a program with arguments, no shell in between.
bool run(const std::vector<std::string>& argv, std::string& error) {
    // posix_spawnp takes mutable pointers ending in a null. They point into the strings of argv,
    // which outlive the call.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        error = "cannot start " + argv[0];
        return false;
    }
    // Waiting here means the output file is finished when run returns. A program ended by a signal
    // counts as failed, just like a non-zero exit code.
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed on " + argv.back();
        return false;
    }
    return true;
}

std::optional<Image> readPng(const fs::path& file, std::string& error) {
    auto bytes = gf::fileio::readBytes(file, &error);
    if (!bytes) return std::nullopt;
    auto img = eng::media::decodeImage(*bytes, error);
    if (!img) error = file.string() + ": " + error;
    return img;
}

// Scales by the tighter side, so the aspect ratio holds and nothing is cropped. A 200x100 picture
// in a 50x50 box gets scale 0.25, becomes 50x25 and lands at offset (0, 12). A box without a
// positive width and height returns the picture unchanged.
Image fit(const Image& img, Size box) {
    if (box.width <= 0 || box.height <= 0) return img;
    float scale = std::min(static_cast<float>(box.width) / img.width,
                           static_cast<float>(box.height) / img.height);
    // Truncation can reach zero for thin pictures: 1000x2 in a 100x100 box has scale 0.1 and
    // height 0.2, which is raised to 1.
    int w = std::max(1, static_cast<int>(img.width * scale)),
        h = std::max(1, static_cast<int>(img.height * scale));
    Image scaled = eng::media::resize(img, w, h);
    // The vector starts zero-filled, so the margins around the centred picture stay fully
    // transparent.
    Image out{box.width, box.height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(box.width) * box.height * 4)};
    int ox = (box.width - w) / 2, oy = (box.height - h) / 2;
    for (int y = 0; y < h; ++y)
        std::copy_n(scaled.rgba.begin() + static_cast<long>(y) * w * 4, w * 4,
                    out.rgba.begin() + (static_cast<long>(y + oy) * box.width + ox) * 4);
    return out;
}

// Accepts only an array of exactly two integers. Anything else, including the null that stands for
// an absent key, gives the fallback.
Size sizeOf(const json& j, Size fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer())
        return {j[0].get<int>(), j[1].get<int>()};
    return fallback;
}

}  // namespace

std::optional<Image> renderArt(const ArtTools& tools, const fs::path& source, Size size,
                               std::string& error) {
    auto ext = source.extension().string();
    if (ext == ".png") {
        auto img = readPng(source, error);
        // A PNG is stretched to the exact size, without the centring an emoji gets, and is not
        // written to the cache.
        if (img && size.width > 0 && (img->width != size.width || img->height != size.height))
            return eng::media::resize(*img, size.width, size.height);
        return img;
    }
    auto bytes = gf::fileio::readBytes(source, &error);
    if (!bytes) return std::nullopt;
    // The key is built from the file's bytes, not its path, so an edited source gets a new cache
    // entry and identical files share one. A 64x64 SVG ends in "-.svg-64x64".
    std::string key = gf::digest::md5Hex(*bytes) + "-" + ext + "-" + std::to_string(size.width) +
                      "x" + std::to_string(size.height);
    fs::path cached = tools.cacheDir / "art" / (key + ".png");
    if (fs::exists(cached)) return readPng(cached, error);
    fs::create_directories(cached.parent_path());
    std::optional<Image> img;
    if (ext == ".svg") {
        // The converter writes to a temporary name that is renamed only after success. Otherwise
        // an interrupted run could leave a partial file that the exists test above would accept
        // next time.
        std::vector<std::string> argv = {tools.rsvgConvert, "-f", "png", "-o",
                                         cached.string() + ".tmp"};
        if (size.width > 0)
            argv.insert(argv.end(),
                        {"-w", std::to_string(size.width), "-h", std::to_string(size.height)});
        // The source goes last because run names the last argument in its error message.
        argv.push_back(source.string());
        if (!run(argv, error)) return std::nullopt;
        fs::rename(cached.string() + ".tmp", cached);
        return readPng(cached, error);
    }
    if (ext == ".emoji") {
        std::string text(bytes->begin(), bytes->end());
        // Drops the trailing newline editors add, so it is not passed on as part of the glyph
        // text. For blank text the search gives npos, npos + 1 wraps to 0, and the whole text is
        // erased.
        text.erase(text.find_last_not_of(" \t\r\n") + 1);
        // Colour emoji fonts hold one bitmap size; 109 is the size their strikes are drawn at.
        img = eng::media::renderGlyph(tools.emojiFont, text, 109, error);
        if (!img) {
            error = source.string() + ": " + error;
            return std::nullopt;
        }
        img = fit(*img, size);
    } else {
        error = source.string() + ": not a picture (.svg, .png or .emoji)";
        return std::nullopt;
    }
    gf::fileio::writeBytes(cached, eng::media::encodePng(*img));
    return img;
}

std::optional<PackedAtlas> packAtlas(const ArtTools& tools, const fs::path& folder,
                                     const std::vector<std::string>& sprites, std::string& error) {
    std::ifstream in(folder / "atlas.json");
    json desc = json::parse(in, nullptr, false);
    if (!desc.is_object()) {
        error = (folder / "atlas.json").string() + ": malformed JSON";
        return std::nullopt;
    }
    Size defaultSize = sizeOf(desc.value("size", json()), {0, 0});
    int padding = desc.value("padding", 2);
    int maxPage = desc.value("maxPage", 2048);
    json perSprite = desc.value("sprites", json::object());

    // Each name in sprites needs a source file in this folder, since files.at throws for an
    // unknown name.
    std::map<std::string, fs::path> files;
    for (auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && isSpriteSource(e.path())) files[spriteName(e.path())] = e.path();
    std::vector<Image> images;
    for (auto& name : sprites) {
        json opts = perSprite.value(name, json::object());
        auto img = renderArt(tools, files.at(name), sizeOf(opts.value("size", json()), defaultSize),
                             error);
        if (!img) return std::nullopt;
        // Padding counts on both sides: with the defaults 2 and 2048 the largest sprite side is
        // 2044.
        if (img->width + 2 * padding > maxPage || img->height + 2 * padding > maxPage) {
            error = files.at(name).string() + ": larger than an atlas page (" +
                    std::to_string(maxPage) + ")";
            return std::nullopt;
        }
        images.push_back(std::move(*img));
    }

    PackedAtlas out;
    // Holds indices of sprites not yet placed. One index serves images, sprites and the rect id,
    // so the vectors must keep the same order.
    std::vector<std::size_t> left(images.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (!left.empty()) {
        // The smallest power-of-two page that holds everything left, else a full page.
        int page = 64;
        std::vector<stbrp_rect> rects;
        for (;;) {
            rects.clear();
            for (auto i : left)
                rects.push_back({static_cast<int>(i), images[i].width + 2 * padding,
                                 images[i].height + 2 * padding, 0, 0, 0});
            // With as many nodes as the page is wide, stb_rect_pack works at full width resolution
            // without rounding widths up.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(page));
            stbrp_context ctx;
            stbrp_init_target(&ctx, page, page, nodes.data(), page);
            bool all = stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
            if (all || page >= maxPage) break;
            page *= 2;
        }
        Image pageImg{page, page,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(page) * page * 4)};
        std::vector<std::size_t> next;
        for (auto& r : rects) {
            auto i = static_cast<std::size_t>(r.id);
            // Only the last, largest attempt can leave rects unpacked; they wait for the next
            // page.
            if (!r.was_packed) {
                next.push_back(i);
                continue;
            }
            const Image& img = images[i];
            // The packed rect includes the padding, so the picture itself starts inside it.
            int x = r.x + padding, y = r.y + padding;
            for (int row = 0; row < img.height; ++row)
                std::copy_n(img.rgba.begin() + static_cast<long>(row) * img.width * 4,
                            img.width * 4,
                            pageImg.rgba.begin() + (static_cast<long>(y + row) * page + x) * 4);
            json opts = perSprite.value(sprites[i], json::object());
            // The page index is the current count because the page is pushed after this loop. Rows
            // run from the top here, so y is flipped: on a 128 page, y 2 and height 30 give 128 -
            // 2 - 30 = 96.
            json s = {{"name", sprites[i]},
                      {"page", out.pages.size()},
                      // Rects count from the bottom-left of the page.
                      {"rect", {x, page - y - img.height, img.width, img.height}},
                      {"pivot", opts.value("pivot", json::array({0.5, 0.5}))},
                      {"border", opts.value("border", json::array({0, 0, 0, 0}))},
                      {"ppu", opts.value("ppu", 100)}};
            out.sprites.push_back(std::move(s));
        }
        // A round that placed nothing would repeat forever, so it ends as an error.
        if (next.size() == left.size()) {
            error = folder.string() + ": sprites do not fit an atlas page";
            return std::nullopt;
        }
        out.pages.push_back(std::move(pageImg));
        left = std::move(next);
    }
    return out;
}

}  // namespace packer
