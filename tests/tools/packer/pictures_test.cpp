// The pictures a player looks at, as the game ships them: every milk tea of the tables has a
// drawn picture of its own that shows its formulations, and every sheet's sprites are real
// pictures (more than a few colours, something opaque) that no other sprite repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/assets/assets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(GF_GAME_CONTENT_DIR) / "Android" / "proj_tesk";
const fs::path kSource = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";

nlohmann::json Rows(const std::string& table) {
    std::ifstream in(kSource / "bundles/tables/data/config" / (table + ".json"));
    return nlohmann::json::parse(in)["Datas"];
}

std::shared_ptr<eng::SpriteAtlas> Sheet(const std::string& tag) {
    std::string error;
    const fs::path file = kShipped / eng::paths::atlasBundle(tag);
    // A release build enciphers its bundles behind a 512-byte head.
    auto bundle = eng::Bundle::openFile(file, 0, error);
    if (!bundle) bundle = eng::Bundle::openFile(file, 512, error);
    EXPECT_TRUE(bundle) << error;
    auto atlas = bundle ? bundle->load<eng::SpriteAtlas>(tag, &error) : nullptr;
    EXPECT_TRUE(atlas) << tag << ": " << error;
    return atlas;
}

std::vector<std::uint8_t> Pixels(const eng::Sprite& s) {
    return s.texture->getPixels(int(s.rect.x), int(s.rect.y), int(s.rect.width),
                                int(s.rect.height));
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

TEST(GamePictures, EverySpriteOfTheDrinkAndIngredientSheetsIsARealPictureOfItsOwn) {
    struct Need {
        std::string sheet;
        std::vector<std::string> sprites;
    };
    Need teas{"milkTea", {}}, forms{"formulationIcon", {}};
    for (const auto& t : Rows("MilkTeaConfig")) teas.sprites.push_back(t["imgName"]);
    for (const auto& f : Rows("FormulationConfig")) {
        const std::string img = f["imgName"];
        forms.sprites.push_back(img);
        forms.sprites.push_back("kapian_" + img.substr(img.find('_') + 1));
    }
    for (const Need& need : {teas, forms}) {
        auto atlas = Sheet(need.sheet);
        ASSERT_TRUE(atlas);
        std::set<std::vector<std::uint8_t>> seen;
        for (const auto& name : need.sprites) {
            auto sprite = atlas->getSprite(name);
            ASSERT_TRUE(sprite) << need.sheet << "/" << name;
            const auto px = Pixels(*sprite);
            std::set<std::uint32_t> colours;
            int opaque = 0;
            for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
                colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
                opaque += px[i + 3] > 200;
            }
            EXPECT_GT(colours.size(), 8u) << need.sheet << "/" << name << " is blank";
            EXPECT_GT(opaque, int(px.size() / 4 / 10)) << need.sheet << "/" << name;
            EXPECT_TRUE(seen.insert(px).second) << need.sheet << "/" << name << " repeats";
        }
    }
}

}  // namespace
