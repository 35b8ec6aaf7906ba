// A headless player with renderer, input and UI, plus helpers to build UI trees in code.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace uitest {

inline std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_ui_tests";
    std::filesystem::create_directories(d);
    return d;
}

// Fills the texture with w * h equal RGBA pixels, four bytes each, so row order does not matter to
// a test.
inline std::shared_ptr<eng::Texture> solidTexture(int w, int h, eng::Color c) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w, t->height = h;
    auto b = eng::Color32::from(c);
    for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {b.r, b.g, b.b, b.a});
    return t;
}

// The rect spans the whole texture, whose size is read here, so the texture must not be null and
// its size must already be set.
inline std::shared_ptr<eng::Sprite> sprite(std::shared_ptr<eng::Texture> t, eng::Vec4 border = {}) {
    auto s = std::make_shared<eng::Sprite>();
    s->texture = t;
    s->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    s->border = border;
    return s;
}

// The player is declared first because members are built in that order and the references below
// come from calls that take it. It is also destroyed last, after the canvas handle.
struct UiFixture {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& renderer;
    eng::Input& input;
    eng::UiSystem& ui;
    eng::Ref<eng::Object> canvasObj;
    eng::Canvas* canvas = nullptr;

    explicit UiFixture(int w = 400, int h = 400)
        : renderer(eng::startRenderer(player, {.headless = true, .width = w, .height = h})),
          input(eng::startInput(player)),
          ui(eng::startUi(player)) {
        canvasObj = eng::Object::create("Canvas");
        canvas = &canvasObj->add<eng::Canvas>();
        canvasObj->add<eng::GraphicRaycaster>();
        eng::Object::create("EventSystem")->add<eng::EventSystem>();
    }

    // A child with a rect at (x, y) size (w, h) from the parent's bottom-left corner.
    eng::Object& box(const std::string& name, eng::Object* parent, eng::Rect r) {
        // A null parent means the canvas. The reference returned does not keep the object alive;
        // its place in the tree has to.
        eng::Object& o = *eng::Object::create(name, parent ? parent : canvasObj.get()).get();
        auto& rt = o.add<eng::RectTransform>();
        // With both anchors and the pivot at the bottom-left, the size delta is the plain size and
        // the position is the lower corner. A rect of {10, 20, 30, 40} reaches from (10, 20) to
        // (40, 60) in the parent.
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta(r.size());
        rt.setAnchoredPosition(r.min());
        return o;
    }
    eng::Image& image(const std::string& name, eng::Object* parent, eng::Rect r, eng::Color c) {
        auto& img = box(name, parent, r).add<eng::Image>();
        img.setColor(c);
        return img;
    }
    // Pixel colour at a point given bottom-left up, as the UI sees the screen.
    eng::Color at(float x, float y) const {
        // Rows count from the top here, so y is flipped: at height 400, y 0 reads row 399 and y
        // 399 reads row 0. Fractions are cut off, and y has to stay below the height.
        return renderer.pixel(static_cast<int>(x), renderer.height() - 1 - static_cast<int>(y));
    }
};

}  // namespace uitest
