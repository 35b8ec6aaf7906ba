/*
 * Builds the list of atlas and sprite pairs that game code asks for, afresh on each call. The
 * names come from constants and helpers of the classes themselves, so a changed value there
 * reaches this list without an edit.
 */
#include "game/play/board/card.h"
#include "game/registry/register_all.h"
#include "game/windows/dy_province_item.h"
#include "game/windows/illustrate_items.h"
#include "game/windows/material_mesh_item.h"
#include "game/windows/pizza_com_item.h"

namespace game {

std::vector<CodeSprite> CodeSprites() {
    using namespace MainMenu;
    // The tab sprites are listed in both looks, chosen and plain, since either can be asked for at
    // run time.
    std::vector<CodeSprite> out = {
        {Card::kIconAtlas, "", "Card::SetData"},
        {materialMeshItem::kIconAtlas, "", "materialMeshItem::SetData"},
        {DyProvinceItem::kFlagAtlas, "", "DyProvinceItem::OnRenderer"},
        {gradeItem::kTabAtlas, gradeItem::kAllChosen, "gradeItem::setItem"},
        {gradeItem::kTabAtlas, gradeItem::kAllPlain, "gradeItem::setItem"},
        {gradeItem::kTabAtlas, gradeItem::kStarChosen, "gradeItem::setItem(star)"},
        {gradeItem::kTabAtlas, gradeItem::kStarPlain, "gradeItem::setItem(star)"},
    };
    // A day holds at most eight orders, one summary row each.
    for (int row = 0; row < 8; ++row) {
        // Rows count from 0 to 7 and add two entries each, so the result holds 7 + 16 = 23.
        out.push_back(
            {PizzaComItem::kRowAtlas, PizzaComItem::NumberSprite(row), "PizzaComItem::OnRenderer"});
        out.push_back(
            {PizzaComItem::kRowAtlas, PizzaComItem::PhotoSprite(row), "PizzaComItem::OnRenderer"});
    }
    return out;
}

}  // namespace game
