// The UI system: solves rect transforms every frame (Phase::Layout), draws canvases through
// the renderer, and walks canvases front to back for raycasts. One per player (startUi).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

class EventSystem;
class Player;

// One graphic as the walk met it.
struct GraphicHit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas it sorts with
    SortKey key;                     // its canvas item's key
    int order = 0;                   // walk order inside the item
};

class UiSystem {
public:
    explicit UiSystem(Player& player);
    static UiSystem& of(Player& player);

    // Layout of every root canvas (scaler, canvas rect, anchors, layout components).
    void layout();
    // Rects the last layout pass wrote (a still window: none).
    std::size_t rectsSolved() const { return solved_; }
    // Draw items of every canvas into the queue.
    void draw(RenderQueue& queue);
    // What draw would add now, as a stamp (equal: the same items): the world's tree, rect and
    // draw versions, the glyph atlas, the screen, and the canvases', groups', masks' and their
    // cameras' settings.
    std::uint64_t drawStamp();
    // Raycast-target graphics under a screen point, front to back.
    std::vector<GraphicHit> raycast(Vec2 screen);
    // Every drawn graphic in draw order, for tests.
    std::vector<GraphicHit> drawOrder();

    Vec2 screenSize() const;
    EventSystem* eventSystem() const;
    void setEventSystem(EventSystem* es);

private:
    struct Walk;
    struct Ctx;
    void walk(Walk& w);
    void visit(Walk& w, Object& o, Ctx ctx);
    void rootCanvases(std::vector<Canvas*>& out);
    Player& player_;
    Ref<Component> eventSystem_;
    // Kept from walk to walk.
    std::vector<Canvas*> roots_;
    std::size_t solved_ = 0;
    std::vector<SortKey> keys_;
    std::vector<Convex> clips_;
    // Per clip: a mask (a reverse-masked graphic draws outside those) or a rectangular clip
    // (which clips every graphic below it).
    std::vector<std::uint8_t> clipIsMask_;
    Convex quad_;
    std::vector<Convex> holes_;
    std::vector<Vertex> tris_, scratch_;
    ClipBuffers clipBuffers_;
};

// Starts the UI system: layout in Phase::Layout, canvases as a renderer source, and the event
// system's pointer processing in Phase::Input.
UiSystem& startUi(Player& player);

}  // namespace eng
