// The outlined texts of the game's windows as a player sees them, drawn headless: inside each
// text's rectangle the text's own colour shows, ringed by its outline's colour. A text whose
// glyphs come from the glyph atlas's top row used to draw nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "framework/ui/effects/my_outline.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

class Picture {
public:
    explicit Picture(eng::Renderer& r)
        : width_(r.width()), height_(r.height()), px_(r.readPixels()) {}
    // Near the colour, channel by channel (rgb only: the frame is opaque).
    bool Near(int x, int y, eng::Color c, float slack) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return std::fabs(p[0] / 255.f - c.r) <= slack && std::fabs(p[1] / 255.f - c.g) <= slack &&
               std::fabs(p[2] / 255.f - c.b) <= slack;
    }
    int height() const { return height_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> px_;
};

struct Counts {
    int face = 0;    // pixels of the text's own colour
    int ringed = 0;  // pixels of the outline colour next to the face
};

// Counted over the text's rectangle (screen pixels, top row 0).
Counts CountIn(const Picture& pic, const eng::Text& text, const gf::MyOutline& outline) {
    eng::Vec2 c[4];
    text.rectTransform().screenCorners(c);
    int left = int(std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x})));
    int right = int(std::ceil(std::max({c[0].x, c[1].x, c[2].x, c[3].x})));
    int top = pic.height() - int(std::ceil(std::max({c[0].y, c[1].y, c[2].y, c[3].y})));
    int bottom = pic.height() - int(std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y})));
    eng::Color own = text.color() * text.tint();
    const int reach = int(std::ceil(outline.outlineWidth)) + 2;
    Counts n;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (pic.Near(x, y, own, 0.06f)) ++n.face;
            if (!pic.Near(x, y, outline.outlineColor, 0.06f)) continue;
            bool nextToFace = false;
            for (int dy = -reach; dy <= reach && !nextToFace; ++dy)
                for (int dx = -reach; dx <= reach && !nextToFace; ++dx)
                    nextToFace = pic.Near(x + dx, y + dy, own, 0.06f);
            if (nextToFace) ++n.ringed;
        }
    return n;
}

// Every outlined text of the window with something to show draws its face and its ring.
void ExpectOutlinedTextsDrawn(GameRun& run, eng::Object& window, int atLeast) {
    Picture pic(*run.renderer);
    int checked = 0;
    for (eng::Text* t : window.getAllInChildren<eng::Text>(false)) {
        auto* outline = t->object().get<gf::MyOutline>();
        if (!outline || !outline->isActiveAndEnabled() || t->text().empty()) continue;
        SCOPED_TRACE(t->object().name() + " \"" + t->text() + "\"");
        ++checked;
        Counts n = CountIn(pic, *t, *outline);
        EXPECT_GE(n.face, 40) << "the text's own colour is missing";
        EXPECT_GE(n.ringed, 40) << "no outline around the glyphs";
    }
    EXPECT_GE(checked, atLeast);
}

TEST(OutlinedTexts, StartMenuAndAPopupDrawTheFaceRingedInTheOutlineColour) {
    TempDir dir("outlined-texts");
    GameRun run(dir.path, true, 7, 720, 1280);
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.Frames(30);
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu && menu->gameObject);
    // The title, the area button and the three bottom buttons.
    {
        SCOPED_TRACE("start menu");
        ExpectOutlinedTextsDrawn(run, *menu->gameObject, 5);
    }
    // A popup over it: the ribbon's title and the two buttons.
    auto tips = run.OpenWindow<MainMenu::LevelTipsUI>("LevelTipsUI", 30);
    ASSERT_TRUE(tips && tips->gameObject);
    {
        SCOPED_TRACE("level tips");
        ExpectOutlinedTextsDrawn(run, *tips->gameObject, 3);
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
