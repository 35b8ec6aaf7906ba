// materialMeshItem: one ingredient slot of the current order on the level-play window: the
// formulation's icon on the formulation's colour, ticked once the ingredient is delivered; an
// empty slot shows a pale background only.
#pragma once

#include <optional>

#include "engine/ui/image.h"
#include "framework/kernel/config/game_configs.h"
#include "framework/ui/window/base_item.h"

namespace game {

class materialMeshItem : public gf::BaseItem {
public:
    // The background of a slot without a formulation.
    static constexpr eng::Color kEmptyColor{253.0f / 255, 253.0f / 255, 198.0f / 255, 1};
    static constexpr const char* kIconAtlas = "formulationIcon";

    void InitializeComponent() override;

    // An empty slot.
    void SetData();
    void SetData(int formulationId);
    void RefreshState();
    // Back to the level's object pool, when the object still exists.
    void Recycle();

    eng::Image* meshBg = nullptr;
    eng::Image* gou = nullptr;
    eng::Image* imgIcon = nullptr;
    std::optional<gf::FormulationConfig> formulation;

private:
    void HideIconAndTick();
};

}  // namespace game
