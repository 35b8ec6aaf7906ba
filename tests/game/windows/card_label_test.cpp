// The ingredient cards of a level on a phone and a tablet: every ingredient's name, in every
// language the game carries, on a top card of the board stays on the card, inside its frame and
// below its picture (a long name wraps to a second line). Leaves a picture of the board with the
// longest names per shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/meshtext/mesh_text.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/media/lang/lang_module.h"
#include "game/play/board/box.h"
#include "game/play/board/card.h"
#include "game/play/board/game_control.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

struct Box2 {
    float left, bottom, right, top;
};

// A local rectangle of an object in world units (cards are not turned).
Box2 WorldBox(const eng::Object& o, const eng::Rect& r) {
    eng::Mat4 m = o.transform().localToWorld();
    eng::Vec3 a = m.point({r.x, r.y, 0}), b = m.point({r.xMax(), r.yMax(), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string Describe(const Box2& b) {
    return "[" + std::to_string(b.left) + "," + std::to_string(b.bottom) + " - " +
           std::to_string(b.right) + "," + std::to_string(b.top) + "]";
}

// The top card of every open box that has one.
std::vector<Card*> TopCards() {
    std::vector<Card*> out;
    if (GameControl* board = GameControl::I())
        for (const auto& box : board->boxes)
            if (box && !box->cards.empty())
                if (Card* c = box->cards.back().get()) out.push_back(c);
    return out;
}

void ExpectNameOnItsCard(Card& card, const std::string& what) {
    eng::MeshText* name = card.texName.get();
    eng::SpriteRenderer* face = card.iconBg.get();
    eng::SpriteRenderer* icon = card.icon.get();
    ASSERT_TRUE(name && face && icon);
    name->forceMeshUpdate();
    EXPECT_TRUE(name->fitsBox()) << what << "\"" << name->text() << "\" is cut";
    Box2 text = WorldBox(name->object(), name->bounds());
    Box2 card_ = WorldBox(face->object(), face->localBounds());
    Box2 picture = WorldBox(icon->object(), icon->localBounds());
    // The face's frame runs round its edge, a tenth of its width in.
    float inset = (card_.right - card_.left) * 0.09f;
    EXPECT_GE(text.left, card_.left + inset) << what << Describe(text) << Describe(card_);
    EXPECT_LE(text.right, card_.right - inset) << what << Describe(text) << Describe(card_);
    EXPECT_GE(text.bottom, card_.bottom + inset * 0.5f) << what << Describe(text);
    EXPECT_LE(text.top, picture.bottom + 0.02f) << what << Describe(text) << Describe(picture);
}

struct Shape {
    const char* name;
    int width, height;
};

TEST(CardLabels, EveryIngredientNameStaysOnItsCardInEveryLanguage) {
    const int longest[] = {7, 5, 15, 12, 4, 10};  // the longest English names first
    for (const Shape& shape : {Shape{"720x1280", 720, 1280}, Shape{"900x1200", 900, 1200}}) {
        SCOPED_TRACE(shape.name);
        TempDir dir(std::string("card-labels-") + shape.name);
        GameRun run(dir.path, true, 7, shape.width, shape.height);
        ScriptedPlayer player(run);
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        std::vector<Card*> tops = TopCards();
        ASSERT_FALSE(tops.empty());
        auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
        for (gf::ELangType l : {gf::ELangType::ZH_CN, gf::ELangType::ZH_TW, gf::ELangType::EN}) {
            lang.SetLangType(l);
            for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation) {
                tops.front()->SetData(id);
                ExpectNameOnItsCard(*tops.front(),
                                    std::to_string(int(l)) + " " + std::to_string(id) + " ");
            }
        }
        // The longest names on the board, as a player would see them.
        for (std::size_t i = 0; i < tops.size(); ++i)
            tops[i]->SetData(longest[i % std::size(longest)]);
        run.Frames(3);
        run.Shot(std::string("board_card_labels_") + shape.name + ".png");
    }
}

}  // namespace
}  // namespace game::test
