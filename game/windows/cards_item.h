// CardsItem: the overlay of one box of the board on the level-play window. It turns a tap on
// the box's screen area into a board tap, shows whether the box is open, and for a box that
// opens by video carries the video badge and its rewarded-video button.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/window/base_item.h"

namespace sdk {
class UIVideoBtn;
}

namespace game {

class EventPermeate;

class CardsItem : public gf::BaseItem {
public:
    void InitializeComponent() override;
    // Forgets the window's place object without destroying it; late video answers are dropped.
    void Dispose() override;

    void SetData(int index);
    void RefreshState();
    void Unlock();
    eng::RectTransform* canClickRect() const;

    // Tap handlers, with the pointer's screen position.
    void OnOpenClick(eng::Vec2 screenPoint);
    void OnLockedClick(eng::Vec2 screenPoint);
    void OnMaskClick(eng::Vec2 screenPoint);
    void OnUnlockVideoClick(bool ready);
    void OnUnlockVideoResult(bool success);

    eng::Image* canPlayce = nullptr;
    eng::Image* noPlayce = nullptr;
    eng::Object* objVideoUnlock = nullptr;
    eng::Ref<sdk::UIVideoBtn> btnVideoUnlock;
    eng::Image* imgVideoUnlockMask = nullptr;
    int boxIndex = 0;
    eng::Ref<EventPermeate> maskPermeate;

private:
    // Handlers bound to objects that outlive this item check it first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
