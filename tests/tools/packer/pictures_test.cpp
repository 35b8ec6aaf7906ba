// The pictures a player looks at, as the game ships them: every milk tea of the tables has a
// drawn picture of its own that shows its formulations, every brand a mark drawn from its row,
// and every sheet's sprites are real pictures (a few colours that each cover some of it,
// something opaque) that no other sprite of the sheet repeats or nearly repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/assets/assets.h"
#include "game/play/level/level_control.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(GF_GAME_CONTENT_DIR) / "Android" / "proj_tesk";
const fs::path kSource = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";

nlohmann::json Rows(const std::string& table) {
    std::ifstream in(kSource / "bundles/tables/data/config" / (table + ".json"));
    return nlohmann::json::parse(in)["Datas"];
}

std::string Source(const fs::path& file) {
    std::ifstream in(kSource / file);
    EXPECT_TRUE(in) << file;
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

template <class T>
std::shared_ptr<T> Shipped(const std::string& bundlePath, const std::string& asset) {
    std::string error;
    const fs::path file = kShipped / bundlePath;
    // A release build enciphers its bundles behind a 512-byte head.
    auto bundle = eng::Bundle::openFile(file, 0, error);
    if (!bundle) bundle = eng::Bundle::openFile(file, 512, error);
    EXPECT_TRUE(bundle) << error;
    auto loaded = bundle ? bundle->load<T>(asset, &error) : nullptr;
    EXPECT_TRUE(loaded) << asset << ": " << error;
    return loaded;
}

std::shared_ptr<eng::SpriteAtlas> Sheet(const std::string& tag) {
    return Shipped<eng::SpriteAtlas>(eng::paths::atlasBundle(tag), tag);
}

// A sprite's pixels as the game cuts them: RGBA rows of a width.
struct Picture {
    std::string name;
    int width = 0;
    std::vector<std::uint8_t> px;
};

Picture Pixels(const std::string& name, const eng::Texture& t, const eng::Rect& r) {
    return {name, int(r.width), t.getPixels(int(r.x), int(r.y), int(r.width), int(r.height))};
}

// Colours (3 bits a channel) that each cover at least 1/200 of the opaque pixels: a flat tile
// with a letter on it has two or three, a drawing more.
int MainColours(const Picture& p) {
    std::map<int, int> count;
    int opaque = 0;
    for (std::size_t i = 0; i + 3 < p.px.size(); i += 4) {
        if (p.px[i + 3] < 128) continue;
        ++opaque;
        ++count[(p.px[i] >> 5) << 6 | (p.px[i + 1] >> 5) << 3 | p.px[i + 2] >> 5];
    }
    int main = 0;
    for (const auto& [colour, n] : count) main += n * 100 >= opaque;
    return main;
}

// Pixels of two same-sized pictures that differ plainly (a channel by more than 32).
double Differing(const Picture& a, const Picture& b) {
    if (a.px.size() != b.px.size() || a.width != b.width) return 1.0;
    int differ = 0;
    for (std::size_t i = 0; i + 3 < a.px.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(a.px[i + c]) - int(b.px[i + c])) > 32) {
                ++differ;
                break;
            }
    return double(differ) / double(a.px.size() / 4);
}

// Every picture of a sheet has something opaque and is no other; a drawing has a few main
// colours and is not nearly another. Card faces are the tinted ground the card's icon and label
// are laid on: only an exact repeat is a fault there.
void ExpectRealPicturesOfTheirOwn(const std::string& sheet, const std::vector<Picture>& pics,
                                  bool drawings = true) {
    for (std::size_t i = 0; i < pics.size(); ++i) {
        const Picture& p = pics[i];
        std::set<std::uint32_t> colours;
        int opaque = 0;
        for (std::size_t k = 0; k + 3 < p.px.size(); k += 4) {
            colours.insert(p.px[k] << 16 | p.px[k + 1] << 8 | p.px[k + 2]);
            opaque += p.px[k + 3] > 200;
        }
        EXPECT_GT(colours.size(), 8u) << sheet << "/" << p.name << " is blank";
        if (drawings) {
            EXPECT_GT(MainColours(p), 3) << sheet << "/" << p.name << " is a flat tile";
        }
        EXPECT_GT(opaque, int(p.px.size() / 4 / 10)) << sheet << "/" << p.name;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Differing(p, pics[j]), drawings ? 0.02 : 0.0)
                << sheet << "/" << p.name << " repeats " << pics[j].name;
    }
}

TEST(GamePictures, EveryMilkTeaIsDrawnFromItsOwnFormulations) {
    for (const auto& tea : Rows("MilkTeaConfig")) {
        const std::string name = tea["imgName"];
        const fs::path svg = kSource / "bundles/atlases/milkTea" / (name + ".svg");
        std::ifstream in(svg);
        ASSERT_TRUE(in) << svg << ": every milk tea is vector art";
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string ids;
        for (const auto& f : tea["formulationIDs"])
            ids += (ids.empty() ? "" : ",") + std::to_string(f.get<int>());
        EXPECT_NE(text.find("data-formulations=\"" + ids + "\""), std::string::npos)
            << name << " is not drawn from its row's formulations " << ids
            << ": run tools/art/milk_tea_art.py";
    }
    for (const auto& e : fs::directory_iterator(kSource / "bundles/atlases/milkTea"))
        EXPECT_NE(e.path().extension(), ".emoji") << e.path() << ": no stand-in for a drink";
}

// The brand sheet is drawn from the tables: cells 1-13 the first milk teas (the ranking rows),
// cell brandIndex + 13 each brand's mark, named by its row and its Chinese name.
TEST(GamePictures, EveryBrandCellIsDrawnFromItsOwnRow) {
    const std::string svg = Source("bundles/textures/Brand/LogoSheet.svg");
    std::map<std::string, nlohmann::json> lang;
    for (const auto& row : Rows("LanguageConfig")) lang[row["id"]] = row;
    std::set<int> cells;
    for (const auto& brand : Rows("BrandsConfig")) {
        const int cell = brand["brandIndex"].get<int>() + 13;
        EXPECT_TRUE(cell >= 14 && cell <= 30 && cells.insert(cell).second)
            << "brand " << brand["id"] << " has no cell of its own: " << cell;
        const std::string name = lang[brand["name"]].value("zh_cn", "");
        const std::string mark = "data-cell=\"" + std::to_string(cell) + "\" data-brand=\"" +
                                 std::to_string(brand["id"].get<int>()) + "\" data-name=\"" + name +
                                 "\"";
        EXPECT_NE(svg.find(mark), std::string::npos)
            << "brand " << brand["id"] << " (" << name << ") is not drawn in cell " << cell
            << ": run tools/art/brand_logo_art.py";
    }
    const auto teas = Rows("MilkTeaConfig");
    for (int cell = 1; cell <= 13 && cell <= int(teas.size()); ++cell) {
        const auto& tea = teas[cell - 1];
        std::string ids;
        for (const auto& f : tea["formulationIDs"])
            ids += (ids.empty() ? "" : ",") + std::to_string(f.get<int>());
        const std::string id = std::to_string(tea["id"].get<int>());
        const auto at =
            svg.find("data-cell=\"" + std::to_string(cell) + "\" data-milk-tea=\"" + id);
        EXPECT_TRUE(at != std::string::npos &&
                    svg.find("data-milk-tea=\"" + id + "\" data-formulations=\"" + ids + "\"",
                             at) != std::string::npos)
            << "ranking cell " << cell << " is not milk tea " << id
            << " as its row is: run tools/art/brand_logo_art.py";
    }
}

TEST(GamePictures, EverySpriteOfTheDrinkIngredientAndBrandSheetsIsARealPictureOfItsOwn) {
    struct Need {
        std::string sheet;
        std::vector<std::string> sprites;
        bool drawings = true;
    };
    Need teas{"milkTea", {}}, forms{"formulationIcon", {}}, faces{"formulationIcon", {}, false};
    for (const auto& t : Rows("MilkTeaConfig")) teas.sprites.push_back(t["imgName"]);
    for (const auto& f : Rows("FormulationConfig")) {
        const std::string img = f["imgName"];
        forms.sprites.push_back(img);
        faces.sprites.push_back("kapian_" + img.substr(img.find('_') + 1));
    }
    for (const Need& need : {teas, forms, faces}) {
        auto atlas = Sheet(need.sheet);
        ASSERT_TRUE(atlas);
        std::vector<Picture> pics;
        for (const auto& name : need.sprites) {
            auto sprite = atlas->getSprite(name);
            ASSERT_TRUE(sprite) << need.sheet << "/" << name;
            pics.push_back(Pixels(name, *sprite->texture, sprite->rect));
        }
        ExpectRealPicturesOfTheirOwn(need.sheet, pics, need.drawings);
    }
    // The brand sheet, cut where the game cuts it: every ranking cell and every brand's cell.
    auto logos = Shipped<eng::Texture>(eng::paths::textureBundle("Brand/LogoSheet"), "LogoSheet");
    ASSERT_TRUE(logos);
    auto cut = [&](const std::string& name, eng::Rect uv) {
        return Pixels(name, *logos,
                      {uv.x * float(logos->width), uv.y * float(logos->height),
                       uv.width * float(logos->width), uv.height * float(logos->height)});
    };
    std::vector<Picture> cells;
    for (int n = 1; n <= 13; ++n)
        cells.push_back(
            cut("ranking " + std::to_string(n), game::LevelControl::GetBrandShowUVRect(n, false)));
    for (const auto& brand : Rows("BrandsConfig"))
        cells.push_back(cut("brand " + std::to_string(brand["id"].get<int>()),
                            game::LevelControl::GetBrandShowUVRect(brand["brandIndex"], true)));
    ExpectRealPicturesOfTheirOwn("LogoSheet", cells);
}

}  // namespace
