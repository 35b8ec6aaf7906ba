#include "game/windows/pizza_com_item.h"

#include "engine/core/transform.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "game/windows/window_common.h"

namespace game::MainMenu {

namespace {
void Turn(eng::Component* c, float degrees) {
    if (c) c->object().transform().setLocalAngles({0, 0, degrees});
}

// The place tables were laid out round a photo twice the size of ours: scaled into it, each
// row's drink keeps its spot in the collage and stays inside its photo, clear of the name.
constexpr float kPlaceScale = 0.35f;
}  // namespace

void PizzaComItem::InitializeComponent() {
    imgIcon = Get<eng::Image>("imgIcon");
    texName = Get("texName");
    texDate = Get("texDate");
    imgIndex = Get<eng::Image>("imgIndex");
    imgIconBg = Get<eng::Image>("imgIconBg");
    imgBg = Get<eng::RectTransform>("imgBg");
    if (auto* rt = imgIcon ? imgIcon->object().get<eng::RectTransform>() : nullptr)
        iconHome_ = rt->anchoredPosition();
}

void PizzaComItem::OnRenderer(int index) {
    if (!provider || index < 0 || index >= provider->GetListCount()) return;
    const Data& data = provider->GetData(index);
    SetText(texDate, data.dataStr);
    SetText(texName, data.name);
    gf::AtlasExtension::SetSpriteNew(imgIndex, NumberSprite(index), kRowAtlas, false);
    if (imgIcon && !data.imgName.empty())
        gf::AtlasExtension::SetSpriteNew(imgIcon, data.imgName, data.imgAtlaName, false);
    gf::AtlasExtension::SetSpriteNew(imgIconBg, PhotoSprite(index), kRowAtlas, false);
    // The day holds at most eight orders: rows past the tables keep their template pose.
    if (index >= int(bgAngles.size())) return;
    std::size_t i = std::size_t(index);
    Turn(imgBg, bgAngles[i]);
    Turn(imgIcon, iconAngles[i]);
    auto* iconRect = imgIcon ? imgIcon->object().get<eng::RectTransform>() : nullptr;
    if (!iconRect) return;
    eng::Vec2 place = burgerPositions[i];
    if (data.foodShowType == FoodShowType::CirclePizzle) place = circlePizzaPositions[i];
    if (data.foodShowType == FoodShowType::RectPizzle) place = rectPizzaPositions[i];
    iconRect->setAnchoredPosition(iconHome_ + place * kPlaceScale);
}

}  // namespace game::MainMenu
