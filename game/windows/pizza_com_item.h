// PizzaComItem: one photo row of the day summary: the milk tea's picture placed and turned by
// its row and kind, its name, the date and the row's number.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "framework/ui/list/dynamic_list_provider.h"
#include "game/windows/finish_order_ui.h"

namespace game::MainMenu {

// Keeps no row data itself: OnRenderer reads the row from provider by index, so whatever a row
// shows comes from Data or from the tables here. The tables share that index, and supporting a
// ninth row would take a new entry in each of them.
class PizzaComItem : public gf::DynamicBaseItem {
public:
    struct Data {
        // The day summary fills this by position, in the order name, imgName, imgAtlaName,
        // dataStr. All four are strings, so reordering them would still compile and show the wrong
        // texts. An empty imgName leaves the picture's current sprite in place.
        std::string name, imgName, imgAtlaName, dataStr;
        FoodShowType foodShowType = FoodShowType::Hambage;
        bool operator==(const Data&) const = default;
    };
    using Provider = gf::DynamicListProvider<Data>;

    // The row's number and photo frame, by row index 0..7.
    static constexpr const char* kRowAtlas = "finishTodayOrderUI";
    // Index 0 gives "img_num1" and index 7 gives "img_num8".
    static std::string NumberSprite(int index) { return "img_num" + std::to_string(index + 1); }
    // The zero is part of the literal, so index 0 gives "wcdd_zhaopian01" and index 7 ends in 08;
    // the two-digit form holds only up to index 8.
    static std::string PhotoSprite(int index) {
        return "wcdd_zhaopian0" + std::to_string(index + 1);
    }

    // Degrees about z. OnRenderer takes its row limit from this table's size alone and then
    // indexes the others unchecked, so they must be at least as long.
    static constexpr std::array<float, 8> bgAngles{2, -1, -4, 3, -3, 5, -2, 3};
    static constexpr std::array<float, 8> iconAngles{10, -10, 10, -10, 10, -10, 10, -10};
    // Offsets from iconHome_, scaled by kPlaceScale before use: row 0 moves the picture by (-164 *
    // 0.35, 94 * 0.35) = (-57.4, 32.9). This table serves each kind other than CirclePizzle and
    // RectPizzle.
    static constexpr std::array<eng::Vec2, 8> burgerPositions{{{-164, 94},
                                                               {-92, -78},
                                                               {0, -110},
                                                               {106, -48},
                                                               {216, 88},
                                                               {-200, 36},
                                                               {-118, -56},
                                                               {12, -114}}};
    static constexpr std::array<eng::Vec2, 8> circlePizzaPositions{{{-164, 114},
                                                                    {-84, -58},
                                                                    {0, -138},
                                                                    {114, -58},
                                                                    {198, 110},
                                                                    {-192, 126},
                                                                    {-84, -58},
                                                                    {0, -138}}};
    static constexpr std::array<eng::Vec2, 8> rectPizzaPositions{{{-146, 118},
                                                                  {-90, -64},
                                                                  {8, -150},
                                                                  {106, -62},
                                                                  {214, 108},
                                                                  {-176, 48},
                                                                  {-130, -66},
                                                                  {30, -166}}};

    void InitializeComponent() override;
    // The cast yields null for a provider of another row type, and OnRenderer then returns at
    // once. The pointer does not own the provider, which has to outlive the item.
    void OnCreate(gf::IDynamicListProvider* p) override { provider = dynamic_cast<Provider*>(p); }
    void OnRenderer(int index) override;

    eng::Image *imgIcon = nullptr, *imgIndex = nullptr, *imgIconBg = nullptr;
    eng::Object *texName = nullptr, *texDate = nullptr;
    eng::RectTransform* imgBg = nullptr;
    Provider* provider = nullptr;

private:
    // Read once in InitializeComponent; offsets are added to it and not to the current position,
    // so drawing an item again does not make the picture drift.
    eng::Vec2 iconHome_;  // the template's place of the picture in its photo
};

}  // namespace game::MainMenu
